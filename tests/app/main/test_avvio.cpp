// Start-up: the normal start on the shipped database, and a database that can't be opened.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLayout>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "app/main/avvio.h"
#include "app/main/frmctrlschermo.h"
#include "app/main/frmownmnu.h"
#include "app/main/frmsplash.h"
#include "platform/database.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

// Not a ProgrammaAvviato: each test builds its own Ambiente and context, because starting the
// program is what is tested.
class TestAvvio : public QObject {
    Q_OBJECT
private slots:
    void avvioNormale();
    void databaseNonApribile_data();
    void databaseNonApribile();
    void costoDaTabella_data();
    void costoDaTabella();
};

void TestAvvio::avvioNormale() {
    Ambiente amb;
    // Sets 2.5 per column in the cost table, expected back as Denaro(25000), that is
    // ten-thousandths of a euro. The two quotesistema rows show that start-up leaves that table
    // with no rows.
    QVERIFY(amb.esegui("UPDATE costo SET costocol = 2.5"));
    QVERIFY(amb.esegui("INSERT INTO quotesistema DEFAULT VALUES"));
    QVERIFY(amb.esegui("INSERT INTO quotesistema DEFAULT VALUES"));
    DoppioInterfaccia ui;
    // A context with nothing loaded; AvviaProgramma then performs the whole start.
    auto c = nuovoContesto();
    // Whatever the parameters held, the main window's load starts with every condition off and no
    // fixed numbers.
    c->parametri().NumeriFissi = {0, 5, 17};
    c->parametri().CondizioneAttiva[1] = true;
    // Start-up succeeds with no box shown, and resets the fixed numbers and the condition at index
    // 1 that were set just above.
    QVERIFY(AvviaProgramma(*c));
    QVERIFY(ui.mostrati.isEmpty());
    QCOMPARE(c->parametri().numeroFissi(), 0);
    QVERIFY(!c->parametri().CondizioneAttiva[1]);

    auto* m = c->trova<frmOwnMnu>();
    QVERIFY(m);
    QVERIFY(m->isVisible());
    // After start only the main window remains; the screen-check and splash windows are unloaded.
    QVERIFY(!c->caricata<frmCtrlSchermo>());
    QVERIFY(!c->caricata<frmSplash>());
    QVERIFY(DbArchivioAperto());
    QCOMPARE(DbArchivio().connectionName(), QString("DbArchivio"));

    QCOMPARE(m->windowTitle(), QString("Quintora 3.0 - sistema senza nome"));
    QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  0"));
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  0"));
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  0"));
    QCOMPARE(m->testoPannello(4), QString::fromUtf8("Costo Sistema (€):  0"));
    QVERIFY(!m->Salva->isEnabled());
    QVERIFY(!m->pulsanteToolbar("salva")->isEnabled());
    QVERIFY(m->pulsanteToolbar("nuovo")->isEnabled());
    QVERIFY(m->Nuovo->isEnabled() && m->SalvaConNome->isEnabled() && m->Esci->isEnabled());
    QVERIFY(m->MenuPrincipaliAbilitati());
    QCOMPARE(m->lblVersion->text(), QString("3.3.55"));
    QCOMPARE(m->lblNumeri->text(), QString("0"));
    QCOMPARE(m->ListaCol->text(), QString("0"));
    for (QPushButton* b : m->chkPron) QVERIFY(!b->isChecked());
    QCOMPARE(m->chkPron[0]->text(), QString("1"));
    QCOMPARE(m->chkPron[89]->text(), QString("90"));
    QCOMPARE(m->chkPron[89]->objectName(), QString("chkPron_89"));

    const Sistema& s = c->sistema();
    QCOMPARE(s.CostoColonna, Denaro(25000));
    QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
    QVERIFY(s.SistemaSalvato);
    QVERIFY(!s.SviluppoDaRifare && !s.PercentualiCalcolate);
    QCOMPARE(s.dimensionePronostico(), 0);
    QCOMPARE(amb.righe("quotesistema"), 0);

    // The status bar stays at the bottom of the window, as wide as the window, on every resize.
    for (const QSize dimensione : {QSize(1000, 700), QSize(1300, 850)}) {
        m->resize(dimensione);
        // Posted resize and layout events are delivered and the central layout is activated, so
        // geometries are current before they are compared.
        QCoreApplication::sendPostedEvents();
        m->centralWidget()->layout()->activate();
        QCOMPARE(m->StatusBar1->width(), m->width());
        QCOMPARE(m->Frame4->geometry().bottom(), m->centralWidget()->rect().bottom());
        // The panels reach the window's bottom edge: no strip below them.
        for (int p = 1; p <= 4; ++p) {
            // pannelli is indexed from 1 to 4 here. Each panel's bottom edge, mapped into the
            // window, must equal the window's height.
            const QWidget* pannello = m->pannelli[static_cast<std::size_t>(p)];
            QCOMPARE(pannello->mapTo(m, QPoint(0, pannello->height())).y(), m->height());
        }
    }

    // The new-version timer: once, five seconds after the window was created; its tick stops it.
    QVERIFY(m->Timer1->isActive());
    QCOMPARE(m->Timer1->interval(), 5000);
    QVERIFY(m->Timer1->isSingleShot());
    // The tick is called directly instead of waiting five seconds, and it must show no box.
    m->Timer1_Timer();
    QVERIFY(!m->Timer1->isActive());
    QVERIFY(ui.mostrati.isEmpty());
}

void TestAvvio::databaseNonApribile_data() {
    // What is in place of the shipped database: no file, a file of given bytes, or the shipped
    // database after an SQL statement; and the words the message must carry.
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("testoMotore");
    QTest::newRow("mancante") << "mancante" << QString("Impossibile trovare il file");
    QTest::newRow("non un database") << "spazzatura" << QString("file is not a database");
    QTest::newRow("file vuoto") << "vuoto" << QString("manca la tabella sestine");
    QTest::newRow("senza sestine") << "DROP TABLE sestine" << QString("manca la tabella sestine");
    QTest::newRow("senza costo") << "DROP TABLE costo" << QString("manca la tabella costo");
    QTest::newRow("senza Vincite") << "DROP TABLE Vincite" << QString("manca la tabella Vincite");
}

void TestAvvio::databaseNonApribile() {
    QFETCH(QString, caso);
    QFETCH(QString, testoMotore);
    Ambiente amb;
    // DROP cases alter the shipped database through SQL. The others delete the file and, except
    // for mancante, write a new one: empty for vuoto, or 4096 'x' bytes for spazzatura.
    const bool esiste = caso != "mancante";
    if (caso.startsWith("DROP")) {
        QVERIFY(amb.esegui(caso));
    } else {
        QVERIFY(QFile::remove(amb.percorsoDb()));
        if (esiste) {
            QFile f(amb.percorsoDb());
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (caso == "spazzatura") f.write(QByteArray(4096, 'x'));
        }
    }
    DoppioInterfaccia ui;
    // One OK answers the error box.
    ui.risposte << Risposta::OK;
    auto c = nuovoContesto();
    QVERIFY(!AvviaProgramma(*c));

    QCOMPARE(ui.mostrati.size(), 1);
    const BoxMostrato& b = ui.mostrati[0];
    const QString inizio = QString::fromUtf8("Si è verificato l'errore seguente: ");
    const QString fine(" Se l'errore non è risolvibile contattare il fornitore del programma.");
    QVERIFY2(b.testo.startsWith(inizio), qPrintable(b.testo));
    QVERIFY2(b.testo.endsWith(QString::fromUtf8(" Se l'errore non è risolvibile contattare il fornitore del programma.")),
             qPrintable(b.testo));
    QVERIFY2(b.testo.contains(testoMotore), qPrintable(b.testo));
    // The engine's text sits between the fixed start and end, so the message must be longer than
    // the two together.
    QVERIFY(b.testo.size() > inizio.size() + fine.size());
    QCOMPARE(b.titolo, QString("Quintora3"));
    // The error box carries no icon and only an OK button.
    QCOMPARE(b.icona, Icona::Nessuna);
    QCOMPARE(b.pulsanti, Pulsanti::OK);

    QVERIFY(!c->caricata<frmOwnMnu>());
    // A failed start leaves no window loaded and the archive closed.
    QCOMPARE(c->registro().numeroCaricate(), 0);
    QVERIFY(!DbArchivioAperto());
    // A missing database is never created by the attempt.
    QCOMPARE(QFile::exists(amb.percorsoDb()), esiste);
}

// Cost values as written in the table, with the expected Denaro in ten-thousandths: 1.2345 gives
// 12345, 0.0001 gives 1, and 1000 gives 10000000.
void TestAvvio::costoDaTabella_data() {
    QTest::addColumn<QString>("valore");
    QTest::addColumn<qint64>("atteso");
    QTest::newRow("un euro") << "1.0" << qint64(10000);
    QTest::newRow("intero") << "3" << qint64(30000);
    QTest::newRow("decimi di euro") << "0.5" << qint64(5000);
    QTest::newRow("quattro decimali") << "1.2345" << qint64(12345);
    QTest::newRow("trenta centesimi") << "0.30" << qint64(3000);
    QTest::newRow("dodici euro") << "12" << qint64(120000);
    QTest::newRow("mille euro") << "1000" << qint64(10000000);
    QTest::newRow("un decimillesimo") << "0.0001" << qint64(1);
}

void TestAvvio::costoDaTabella() {
    QFETCH(QString, valore);
    QFETCH(qint64, atteso);
    Ambiente amb;
    QVERIFY(amb.esegui("UPDATE costo SET costocol = " + valore));
    DoppioInterfaccia ui;
    // avvia starts the program on this environment, and the result must be a valid context before
    // the cost is read.
    auto c = avvia(amb);
    QVERIFY(c);
    QCOMPARE(c->sistema().CostoColonna, Denaro(atteso));
}

QTEST_MAIN(TestAvvio)
#include "test_avvio.moc"
