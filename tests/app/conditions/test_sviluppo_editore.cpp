// A development after "Accetta" filters with exactly the editor's settings: the editor is set
// through its widgets, a small forecast is developed by "SVILUPPO", and the accepted columns are
// compared with the plain, skip-free evaluator of the engine tests. A field of the editor that
// "Accetta" can't read stops the development before it starts.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/conditions/archivio_condizioni.h"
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
    void campoIllegibileNonSviluppa();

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

// "Precedenti sestine da considerare" typed negative while its kind was off ("Accetta" does not read
// it then), the kind switched on afterwards from the Condizioni menu; "Numero ultime estrazioni" in
// letters with every condition on, as an opened saved system may bring it. "SVILUPPO" refuses each
// with the editor's message and develops nothing; read as 0, as they used to be, the letters would
// have developed fewer columns than the 90 meant.
void TestSviluppoEditore::campoIllegibileNonSviluppa() {
    DoppioInterfaccia ui;
    ui.confermaAutomatica = true;
    spunta(m, {2, 5, 9, 14, 20, 27, 33, 38, 41, 47, 52, 58, 66, 71, 80, 88});
    Form3* f = c->carica<Form3>();
    f->txtNSestine = QStringLiteral("-5");
    QVERIFY(CliccaAccetta(*c));
    m->vociCondizioni[CondSestineRecenti]->trigger();
    QVERIFY(c->parametri().attiva(CondSestineRecenti));
    const bool daRifare = c->sistema().SviluppoDaRifare;
    auto sviluppa = [&] {
        ChiudiModali modali;
        m->axButton1->click();  // "SVILUPPO"
        return modali.chiuse;
    };
    QCOMPARE(sviluppa(), QStringList{});
    QCOMPARE(ui.messaggi().size(), 1);
    QCOMPARE(ui.messaggi()[0].testo, QStringLiteral("Il valore di 'Precedenti sestine da considerare' nella scheda 'Punti su "
                                                    "sestine' deve essere un numero intero da 0 a 9999."));
    QCOMPARE(ui.messaggi()[0].titolo, QStringLiteral("Attenzione"));
    QVERIFY(ui.messaggi()[0].icona == Icona::Critical);
    QCOMPARE(c->sistema().NumCondizionate, 0);
    QCOMPARE(c->sistema().SviluppoDaRifare, daRifare);

    f->txtNSestine = QStringLiteral("10");
    f->chkAttivo.fill(true);
    f->txtUltimeEstrazioni = QStringLiteral("abc");
    f->txtFrequenzaMin = QStringLiteral("5");
    QCOMPARE(sviluppa(), QStringList{});
    QCOMPARE(ui.messaggi().size(), 2);
    QCOMPARE(ui.messaggi()[1].testo, QStringLiteral("Il valore di 'Numero ultime estrazioni' nella scheda 'Rit/Frq' deve essere "
                                                    "un numero intero da 1 a 200."));
    QCOMPARE(c->sistema().NumCondizionate, 0);
    QVERIFY(!c->parametri().attiva(CondRitardoFrequenza));

    // The letters as they used to be read: 0, the frequencies of the latest draw alone. "Accetta"
    // refuses them now, so the other settings are accepted with a count that reads, and then the
    // figures of "Rit/Frq" are made again as a count of 0 makes them.
    ImpostazioniCondizioni comeLette = *f;
    comeLette.txtUltimeEstrazioni = QStringLiteral("90");
    ParametriCondizioni lette = c->parametri();
    StatisticheArchivio statistiche = c->statistiche();
    SorgenteDbArchivio archivio;
    const EsitoAccetta accettata = comeLette.Accetta(lette, statistiche, archivio);
    QVERIFY(accettata.applicata() && accettata.errori.isEmpty());
    QVERIFY(lette.attiva(CondRitardoFrequenza));
    comeLette.txtUltimeEstrazioni = QStringLiteral("0");
    QStringList errori;
    comeLette.ritardoFrequenza(lette, statistiche, archivio, errori);
    QVERIFY(errori.isEmpty());
    const auto conLeLettere = static_cast<std::int32_t>(SviluppoLetterale(c->sistema().NumeriPronostico, lette).accettate.size());

    f->txtUltimeEstrazioni = QStringLiteral("90");
    QCOMPARE(sviluppa(), QStringList{"Form5"});
    QCOMPARE(ui.messaggi().size(), 2);
    QVERIFY(c->parametri().attiva(CondRitardoFrequenza));
    const std::int32_t sviluppate = c->sistema().NumCondizionate;
    QCOMPARE(sviluppate, static_cast<std::int32_t>(SviluppoLetterale(c->sistema().NumeriPronostico, c->parametri()).accettate.size()));
    qInfo("16 numeri, ogni condizione attiva: %d colonne con 90 ultime estrazioni, %d con le lettere lette come 0", sviluppate,
          conLeLettere);
    QVERIFY(conLeLettere < sviluppate);
}

QTEST_MAIN(TestSviluppoEditore)
#include "test_sviluppo_editore.moc"
