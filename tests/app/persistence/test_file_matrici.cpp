// Reading and writing matrix files with their windows: the message on errors, nothing changed by a
// failed reading, the export's header and positions read back by the matrix reader.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "app/core/contesto.h"
#include "app/core/form17.h"
#include "app/core/form2.h"
#include "app/persistence/file_matrici.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Stores the forecast with a zero in slot 0, so file position k reads NumeriPronostico[k]; with
// {2,4,...,14}, position 1 is 2 and position 7 is 14.
void pronostico(Sistema& s, std::initializer_list<int> numeri) {
    s.NumeriPronostico.assign(1, 0);
    for (int n : numeri) s.NumeriPronostico.push_back(static_cast<std::int16_t>(n));
}

void scrivi(const QString& percorso, const QByteArray& byte) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(byte);
}

// Yields an empty array when the file can't be opened, so a byte comparison against the expected
// contents fails instead of reading stale data.
QByteArray leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestFileMatrici : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and gives it a fresh context, while the temporary directory is one
    // member kept across all tests, so file names can be reused between them.
    void init() {
        c = nuovoContesto();
        QVERIFY(dir.isValid());
    }
    void cleanup() { c.reset(); }

    void letturaRiuscitaSviluppaIlPronostico();
    void rigaUnoDellaMatriceELibera();
    void letturaErrataMostraSoloErroreIOENonCambiaNulla_data();
    void letturaErrataMostraSoloErroreIOENonCambiaNulla();
    void esportazioneRilettaDaCaricaMatriceRiduzione();
    void esportazioneRifiutaNumeroFuoriPronostico();
    void percorsoVuotoNonScriveNulla();

private:
    std::unique_ptr<Contesto> c;
    QTemporaryDir dir;
};

void TestFileMatrici::letturaRiuscitaSviluppaIlPronostico() {
    // Its mostrati collects every message shown while it lives, so an empty list means the call
    // showed nothing.
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    pronostico(s, {2, 4, 6, 8, 10, 12, 14});
    // With Interrompi already raised, the reading is still expected to succeed and fill both
    // tables.
    s.Interrompi = true;
    const QString p = dir.filePath("7.cru");
    scrivi(p, "\"1 2 3 4 5 6\"\r\n\"7 6 5 4 3 2\"\r\n");
    QVERIFY(CaricaMatriceCruciverba(*c, p, "7x7", 4, 2));
    QVERIFY(ui.mostrati.isEmpty());
    QCOMPARE(s.Ridotte.capacita(), 2);
    // Positions 7 6 5 4 3 2 map through the forecast to 14 12 10 8 6 4, and the column comes back
    // in ascending order.
    QCOMPARE(colonnaDi(s.Ridotte, 2), (std::vector<int>{4, 6, 8, 10, 12, 14}));
    QCOMPARE(s.NumCondizionate, 7);
    QCOMPARE(colonnaDi(s.Condizionate, 7), (std::vector<int>{4, 6, 8, 10, 12, 14}));
    // A successful reading must not load either window.
    QVERIFY(!c->caricata<Form17>());
    QVERIFY(!c->caricata<Form2>());
}

// Line 1 is the list's text; the reader goes by the forecast in memory.
void TestFileMatrici::rigaUnoDellaMatriceELibera() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    pronostico(s, {2, 4, 6, 8, 10, 12, 14});
    for (const QByteArray& riga1 : {QByteArray("sette"), QByteArray("5"), QByteArray("91"), QByteArray()}) {
        const QString p = dir.filePath("m.mtr");
        scrivi(p, riga1 + "\r\n1\r\n3\r\n\"7 6 5 4 3 2\"\r\n");
        // The first-line value is passed as the failure message, so a failing case names which
        // value broke it.
        QVERIFY2(CaricaMatriceRiduzione(*c, p), riga1.constData());
        QVERIFY(ui.mostrati.isEmpty());
        QCOMPARE(s.Ridotte.capacita(), 1);
        QCOMPARE(colonnaDi(s.Ridotte, 1), (std::vector<int>{4, 6, 8, 10, 12, 14}));
    }
}

void TestFileMatrici::letturaErrataMostraSoloErroreIOENonCambiaNulla_data() {
    QTest::addColumn<QByteArray>("byte");
    // Position 8 points past a seven-number forecast.
    QTest::newRow("position beyond the forecast") << QByteArray("7\r\n1\r\n0\r\n\"1 2 3 4 5 8\"\r\n");
    QTest::newRow("more lines than stated") << QByteArray("7\r\n1\r\n0\r\n\"1 2 3 4 5 6\"\r\n\"1 2 3 4 5 7\"\r\n");
    QTest::newRow("fewer lines than stated") << QByteArray("7\r\n2\r\n3\r\n\"1 2 3 4 5 6\"\r\n");
    QTest::newRow("a named pipe") << QByteArray("fifo");
    QTest::newRow("five positions") << QByteArray("7\r\n1\r\n0\r\n\"1 2 3 4 5\"\r\n");
    // An empty value means no file is created at all.
    QTest::newRow("missing file") << QByteArray();
}

void TestFileMatrici::letturaErrataMostraSoloErroreIOENonCambiaNulla() {
    QFETCH(QByteArray, byte);
    DoppioInterfaccia ui;
    // Queues the answer to the single error message box each case expects.
    ui.risposte << Risposta::OK;
    Sistema& s = c->sistema();
    pronostico(s, {1, 2, 3, 4, 5, 6, 7});
    s.Ridotte = tabella({{1, 2, 3, 4, 5, 7}});
    impostaCondizionate(s, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}});
    s.DescrizioneSistema = "N-1 (5 punti), al 100%";
    const QString p = dir.filePath("m.mtr");
    // Removes the file left by an earlier row or test, since mkfifo fails on an existing path and
    // a missing-file row needs none.
    QFile::remove(p);
    if (byte == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
    else if (!byte.isEmpty()) scrivi(p, byte);
    QVERIFY(!CaricaMatriceRiduzione(*c, p));
    QCOMPARE(ui.mostrati.size(), 1);
    QVERIFY(ui.mostrati[0].testo.startsWith("Si è verificato l'errore seguente: "));
    QCOMPARE(ui.mostrati[0].titolo, QString("Errore di I/O"));
    QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
    // The previous tables and description must survive a failed reading untouched.
    QCOMPARE(s.Ridotte.capacita(), 1);
    QCOMPARE(colonnaDi(s.Ridotte, 1), (std::vector<int>{1, 2, 3, 4, 5, 7}));
    QCOMPARE(s.NumCondizionate, 2);
    QCOMPARE(s.DescrizioneSistema, std::string("N-1 (5 punti), al 100%"));
    QVERIFY(!c->caricata<Form17>());
}

void TestFileMatrici::esportazioneRilettaDaCaricaMatriceRiduzione() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    pronostico(s, {3, 8, 15, 22, 40, 41, 57, 90});
    s.Ridotte = tabella({{3, 8, 15, 22, 57, 90}, {8, 15, 22, 40, 41, 90}});
    s.DescrizioneSistema = "N-2 (4 punti), al 100%";
    const QString p = dir.filePath("e.mtr");
    QVERIFY(ScriviMatrice(*c, p));
    // The header holds 8 forecast numbers and 2 lines, and the 4 matches the points in the
    // description; each line lists forecast positions, so {3,8,15,22,57,90} becomes 1 2 3 4 7 8
    // and {8,15,22,40,41,90} becomes 2 3 4 5 6 8.
    QCOMPARE(leggi(p), QByteArray("8\r\n2\r\n4\r\n\"1 2 3 4 7 8\"\r\n\"2 3 4 5 6 8\"\r\n"));
    // Clears the table first, so the checks below can only pass through the reading.
    s.Ridotte.svuota(6);
    QVERIFY(CaricaMatriceRiduzione(*c, p));
    QCOMPARE(s.Ridotte.capacita(), 2);
    QCOMPARE(colonnaDi(s.Ridotte, 1), (std::vector<int>{3, 8, 15, 22, 57, 90}));
    QCOMPARE(colonnaDi(s.Ridotte, 2), (std::vector<int>{8, 15, 22, 40, 41, 90}));
    QCOMPARE(s.NumCondizionate, 28);
    QVERIFY(ui.mostrati.isEmpty());
}

void TestFileMatrici::esportazioneRifiutaNumeroFuoriPronostico() {
    DoppioInterfaccia ui;
    ui.risposte << Risposta::OK;
    Sistema& s = c->sistema();
    pronostico(s, {1, 2, 3, 4, 5, 6, 7});
    // 88 is not in the forecast, so it has no position to write.
    s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 88}});
    const QString p = dir.filePath("x.mtr");
    // Seeds the target with known bytes to show that a refused export leaves the old file as it
    // was.
    scrivi(p, "prima");
    QVERIFY(!ScriviMatrice(*c, p));
    QCOMPARE(ui.mostrati.size(), 1);
    QVERIFY(ui.mostrati[0].testo.contains("88"));
    QCOMPARE(ui.mostrati[0].titolo, QString("Errore di I/O"));
    QCOMPARE(leggi(p), QByteArray("prima"));
}

void TestFileMatrici::percorsoVuotoNonScriveNulla() {
    DoppioInterfaccia ui;
    c->sistema().Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
    // An empty path fails without showing any message.
    QVERIFY(!ScriviMatrice(*c, QString()));
    QVERIFY(ui.mostrati.isEmpty());
}

QTEST_MAIN(TestFileMatrici)
#include "test_file_matrici.moc"
