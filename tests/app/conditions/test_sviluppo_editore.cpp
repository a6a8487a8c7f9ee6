// A development after "Accetta" filters with exactly the editor's settings: the editor is set
// through its widgets, a small forecast is developed by "SVILUPPO", and the accepted columns are
// compared with the plain, skip-free evaluator of the engine tests.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/conditions/form3.h"
#include "app/main/frmownmnu.h"
#include "conditions/valutatore_letterale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

class TestSviluppoEditore : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
    }
    void cleanup() {
        chiudiProgramma();
    }
    void impostazioniDaiWidget_data();
    void impostazioniDaiWidget();

private:
};

void TestSviluppoEditore::impostazioniDaiWidget_data() {
    // Text boxes to type into (objectName=text, ...) and the "attiva" boxes (kind - 1) to tick.
    QTest::addColumn<QStringList>("campi");
    QTest::addColumn<QList<int>>("attive");
    QTest::newRow("sum") << QStringList{"txtSomma_0=120", "txtSomma_1=200"} << QList<int>{5};
    QTest::newRow("even numbers, max raised to min") << QStringList{"txtPariMin=4", "txtPariMax=2"} << QList<int>{6};
    QTest::newRow("even numbers") << QStringList{"txtPariMin=2", "txtPariMax=3"} << QList<int>{6};
    QTest::newRow("sum and even numbers with one failure allowed")
        << QStringList{"txtSomma_0=120", "txtSomma_1=170", "txtPariMin=3", "txtPariMax=3"} << QList<int>{5, 6, 13};
}

void TestSviluppoEditore::impostazioniDaiWidget() {
    QFETCH(QStringList, campi);
    QFETCH(QList<int>, attive);
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;
    spunta(m, {2, 5, 9, 14, 20, 27, 33, 38, 41, 47, 52, 58, 66, 71});

    // "CONDIZIONI" opens the editor modal; it is set through its widgets and closed by "Accetta".
    bool impostato = false;
    QTimer::singleShot(0, this, [&] {
        auto* f = c->trova<Form3>();
        QVERIFY(f && f->isVisible());
        for (const QString& campo : campi) {
            const QStringList kv = campo.split('=');
            auto* e = f->findChild<QLineEdit*>(kv[0]);
            QVERIFY2(e, qPrintable(kv[0]));
            e->selectAll();
            QTest::keyClicks(e, kv[1]);
        }
        for (int k : attive) {
            auto* b = f->findChild<QAbstractButton*>(QStringLiteral("chkAttivo_%1").arg(k));
            QVERIFY(b);
            if (!b->isChecked()) b->click();
        }
        f->findChild<QPushButton*>(QStringLiteral("axButton1"))->click();  // "Accetta"
        impostato = true;
    });
    m->axButton2->click();
    QVERIFY(impostato);
    QVERIFY(!c->trova<Form3>()->isVisible());

    {
        ChiudiModali modali;  // the outcome box
        m->axButton1->click();
        QCOMPARE(modali.chiuse, QStringList{"Form5"});
    }
    const Sistema& s = c->sistema();
    const EsitoLetterale atteso = SviluppoLetterale(s.NumeriPronostico, c->parametri());
    QVERIFY(!atteso.accettate.empty());
    QVERIFY(atteso.accettate.size() < 3003u);  // the settings really filter
    QCOMPARE(s.NumCondizionate, static_cast<std::int32_t>(atteso.accettate.size()));
    for (std::int32_t k = 1; k <= s.NumCondizionate; ++k)
        for (int r = 0; r < 6; ++r)
            QCOMPARE(int(s.Condizionate.colonna(k)[r]), int(atteso.accettate[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(r)]));
    for (int k : attive) QVERIFY(c->parametri().CondizioneAttiva[static_cast<std::size_t>(k + 1)]);
}

QTEST_MAIN(TestSviluppoEditore)
#include "test_sviluppo_editore.moc"
