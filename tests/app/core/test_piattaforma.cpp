// The platform layers: database connection, file-dialog filters, and the test double itself.
#include <QFile>
#include <QSqlQuery>
#include <QTest>

#include "platform/cartella.h"
#include "platform/database.h"
#include "platform/messaggi.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

class TestPiattaforma : public QObject {
    Q_OBJECT
private slots:
    void database();
    void filtri_data();
    void filtri();
    void cartella();
    void doppio();
    void doppioSenzaRisposta();
};

void TestPiattaforma::database() {
    Ambiente amb;
    QString errore;
    QVERIFY(ApriDbArchivio(amb.percorsoDb(), errore));
    QVERIFY(DbArchivioAperto());
    QSqlQuery q(DbArchivio());
    QVERIFY(q.exec("SELECT count(*) FROM costo"));
    q.finish();
    ChiudiDbArchivio();
    QVERIFY(!DbArchivioAperto());
    ChiudiDbArchivio();  // closing twice does nothing

    const QString mancante = amb.cartella() + "/nessuno.db";
    QVERIFY(!ApriDbArchivio(mancante, errore));
    QVERIFY(errore.contains("nessuno.db"));
    QVERIFY(!QFile::exists(mancante));
    QVERIFY(!DbArchivioAperto());

    QVERIFY(!ApriDbArchivio(amb.cartella(), errore));  // a folder
    QVERIFY(!DbArchivioAperto());
}

void TestPiattaforma::filtri_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("qt");
    QTest::newRow("uno") << "Quintora files|*.qsy" << "Quintora files (*.qsy)";
    QTest::newRow("due") << "Matrici|*.mtr|Tutti i file|*.*" << "Matrici (*.mtr);;Tutti i file (*.*)";
    QTest::newRow("piu modelli") << "Testo|*.txt;*.csv" << "Testo (*.txt *.csv)";
    QTest::newRow("vuoto") << "" << "";
}

void TestPiattaforma::filtri() {
    QFETCH(QString, filtro);
    QFETCH(QString, qt);
    QCOMPARE(FiltroQt(filtro), qt);
}

void TestPiattaforma::cartella() {
    const QString propria = CartellaProgramma();
    QCOMPARE(propria, QCoreApplication::applicationDirPath());
    ImpostaCartellaProgramma("/tmp/altrove");
    QCOMPARE(PercorsoProgramma("archivio.db"), QString("/tmp/altrove/archivio.db"));
    ImpostaCartellaProgramma(QString());
    QCOMPARE(CartellaProgramma(), propria);
}

void TestPiattaforma::doppio() {
    DoppioInterfaccia ui;
    ui.risposte << Risposta::Yes << Risposta::Cancel;
    ui.testi << "100";
    ui.annullaInput();
    ui.file << "/tmp/a.qsy" << "";
    QCOMPARE(MsgBox("Domanda?", Pulsanti::YesNo, Icona::Question, "Attenzione", 2), Risposta::Yes);
    QCOMPARE(MsgBox("Avviso"), Risposta::Cancel);
    bool annullato = true;
    QCOMPARE(InputBox("Quante?", "Numero sestine", "", &annullato), QString("100"));
    QVERIFY(!annullato);
    QCOMPARE(InputBox("Quante?", "Numero sestine", "5", &annullato), QString());
    QVERIFY(annullato);
    RichiestaFile r;
    r.filtro = "Quintora files|*.qsy";
    QCOMPARE(DialogoSalvaFile(r), QString("/tmp/a.qsy"));
    QCOMPARE(DialogoApriFile(r), QString());

    QCOMPARE(ui.mostrati.size(), 6);
    QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
    QCOMPARE(ui.mostrati[0].predefinito, 2);
    QCOMPARE(ui.mostrati[1].titolo, QString("Quintora3"));  // the program's title by default
    QCOMPARE(ui.mostrati[1].icona, Icona::Nessuna);
    QCOMPARE(ui.mostrati[1].pulsanti, Pulsanti::OK);
    QCOMPARE(ui.mostrati[2].tipo, BoxMostrato::Tipo::Input);
    QCOMPARE(ui.mostrati[4].tipo, BoxMostrato::Tipo::Salva);
    QVERIFY(ui.mostrati[4].chiediSovrascrittura);
    QCOMPARE(ui.mostrati[5].tipo, BoxMostrato::Tipo::Apri);
    QCOMPARE(ui.messaggi().size(), 2);
}

void TestPiattaforma::doppioSenzaRisposta() {
    DoppioInterfaccia ui;
    // A box nobody scripted fails the test at once; it gets No and nothing hangs.
    QEXPECT_FAIL("", "an unscripted box fails the test", Continue);
    const Risposta r = MsgBox("Inatteso?", Pulsanti::YesNo, Icona::Question);
    QCOMPARE(r, Risposta::No);
    QCOMPARE(ui.mostrati.size(), 1);
}

QTEST_MAIN(TestPiattaforma)
#include "test_piattaforma.moc"
