// The about box: the text of table commenti scrolling up, and a table without text.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "app/main/accorpa_comandi.h"
#include "app/system/form24.h"
#include "platform/database.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

// Sets up its own folder and context, without the main-window helpers. cleanup drops the context
// before the folder that holds its database.
class TestForm24 : public QObject {
    Q_OBJECT
private slots:
    void init() {
        amb = std::make_unique<Ambiente>();
        c = avvia(*amb);
        QVERIFY(c);
    }
    void cleanup() {
        c.reset();
        amb.reset();
    }

    void testoEScorrimento();
    void senzaTesto_data();
    void senzaTesto();
    void apriEChiudi();

private:
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<Contesto> c;
};

void TestForm24::testoEScorrimento() {
    QSqlQuery q(DbArchivio());
    // The expected text comes from the first row of commenti in the copied database, not from a
    // constant.
    QVERIFY(q.exec("SELECT commento3 FROM commenti ORDER BY rowid LIMIT 1") && q.next());
    const QString atteso = q.value(0).toString();
    QVERIFY(!atteso.isEmpty());

    auto* f = c->carica<Form24>();
    QCOMPARE(f->windowTitle(), QString("Informazioni sul programma"));
    QCOMPARE(f->Label1->text(), QString("Quintora3.0"));
    QCOMPARE(f->axButton1->text(), QString("Chiudi finestra"));
    QCOMPARE(f->Text1->toPlainText(), atteso);
    QVERIFY(f->Text1->isReadOnly() && !f->Text1->isEnabled());
    QVERIFY(f->Timer1->isActive());
    QCOMPARE(f->Timer1->interval(), 60);

    // 10 twips a tick from 600; below -1900 it starts again at 600 (the 251st tick).
    QCOMPARE(f->TopTwips(), 600);
    f->Timer1_Timer();
    QCOMPARE(f->TopTwips(), 590);
    // The widget's y is the twips value divided by 15 in integers: 590 / 15 = 39.
    QCOMPARE(f->Text1->y(), 590 / 15);
    for (int i = 2; i <= 250; ++i) f->Timer1_Timer();
    // 250 ticks of 10 from 600 reach 600 − 2500 = −1900. The next tick goes below that and
    // restarts at 600, which is y 40.
    QCOMPARE(f->TopTwips(), -1900);
    f->Timer1_Timer();
    QCOMPARE(f->TopTwips(), 600);
    QCOMPARE(f->Text1->y(), 40);

    // The timer moves it by itself (the wait ends at its first tick; the limit only bounds a failure).
    QTRY_VERIFY_WITH_TIMEOUT(f->TopTwips() < 590, 120000);
}

void TestForm24::senzaTesto_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("nessuna riga") << "DELETE FROM commenti";
    QTest::newRow("campo nullo") << "UPDATE commenti SET commento3 = NULL";
    QTest::newRow("campo vuoto") << "UPDATE commenti SET commento3 = ''";
    // Each row leaves the box with no text. The timer still runs and scrolls by 10 twips.
    QTest::newRow("nessuna tabella") << "DROP TABLE commenti";
}

void TestForm24::senzaTesto() {
    QFETCH(QString, sql);
    QSqlQuery q(DbArchivio());
    QVERIFY(q.exec(sql));
    auto* f = c->carica<Form24>();
    QVERIFY(f->Text1->toPlainText().isEmpty());
    QVERIFY(f->Timer1->isActive());
    f->Timer1_Timer();
    QCOMPARE(f->TopTwips(), 590);
}

void TestForm24::apriEChiudi() {
    QPointer<QTimer> timer;
    bool aperta = false;
    quandoVisibile<Form24>(*c, [&](Form24* f) {
        aperta = true;
        timer = f->Timer1;
        QCOMPARE(f->TopTwips(), 600);  // loaded afresh
        QTest::mouseClick(f->axButton1, Qt::LeftButton);
    });
    ApriInformazioniProgramma(*c);
    QVERIFY(aperta);
    QVERIFY(!c->caricata<Form24>());
    // After the close, the timer is stopped or already gone. Once the pending deletions run, the
    // window and its timer are destroyed, so the QPointer turns null.
    QVERIFY(!timer || !timer->isActive());
    distruggiSospese();
    QVERIFY(!timer);
}

QTEST_MAIN(TestForm24)
#include "test_form24.moc"
