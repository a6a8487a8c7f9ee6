// Services of the program folder: downloads, zip extraction, the signed version file and the
// new-version check, against a local HTTP server.
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sodium.h>
#include <sys/stat.h>
#include <functional>
#include <memory>
#include <vector>
#include <zip.h>

#include "engine/core/versione.h"
#include "platform/aggiornamenti.h"
#include "platform/archivio_zip.h"
#include "platform/cartella.h"
#include "platform/rete.h"
#include "support/server_http.h"

using namespace quintora;
using prova::ServerHTTP;

namespace {

// Returns the whole file, or the marker "<assente>" when it can't be opened, so a missing file
// fails every comparison in these tests rather than passing as empty content.
QByteArray leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

// WriteOnly truncates, so an existing file is replaced whole. A failed QVERIFY here marks the test
// failed but returns only from this helper, so the caller goes on.
void scrivi(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

// One entry of a test archive. nome is stored exactly as given, so names that climb out, are
// absolute or hold odd characters reach the extractor unchanged. When collegamento is set, the
// entry becomes a Unix symbolic link whose stored content, dati, is its target.
struct VoceZip {
    QByteArray nome;
    QByteArray dati;
    bool collegamento = false;
};

// Builds a zip archive with libzip; directory entries end with '/'.
void creaZip(const QString& percorso, const QList<VoceZip>& voci) {
    // ZIP_TRUNCATE empties an archive already at the path, because several tests rebuild the same
    // p.zip.
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    QVERIFY(z);
    for (const VoceZip& v : voci) {
        if (v.nome.endsWith('/')) {
            // A name ending in '/' becomes a directory entry with no data, for example "ridotti/"
            // or "b/".
            QVERIFY(zip_dir_add(z, v.nome.constData(), ZIP_FL_ENC_UTF_8) >= 0);
            continue;
        }
        // freep is 0, so libzip does not take over the buffer and reads it only at zip_close.
        // v.dati lives in voci, which outlives the whole function.
        zip_source_t* s = zip_source_buffer(z, v.dati.constData(), static_cast<zip_uint64_t>(v.dati.size()), 0);
        // Returns the new entry's index, which the symbolic-link marking below needs.
        // ZIP_FL_OVERWRITE replaces an earlier entry of the same name instead of failing.
        const zip_int64_t i = zip_file_add(z, v.nome.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        QVERIFY(i >= 0);
        // The upper 16 bits of the external attributes carry the Unix mode. S_IFLNK | 0777
        // therefore makes an extractor that reads Unix attributes see a symbolic link.
        if (v.collegamento)
            QVERIFY(zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                                     static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16) == 0);
    }
    // The archive is written to disk only here, so a failure in any step above shows up at this
    // point.
    QVERIFY(zip_close(z) == 0);
}

} // namespace
// Lets QTest data columns hold QList<VoceZip>. The macro must be used at global scope, which is
// why the anonymous namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(QList<VoceZip>)
namespace {

// Each object holds a fresh Ed25519 key pair from libsodium, so two objects never share keys;
// fileVersione uses this for its "altra chiave" case. sodium_init must already have run, which
// initTestCase ensures.
struct Chiavi {
    unsigned char pubblica[crypto_sign_PUBLICKEYBYTES];
    unsigned char segreta[crypto_sign_SECRETKEYBYTES];
    Chiavi() { crypto_sign_keypair(pubblica, segreta); }
    // Lower-case hex of the public key, the form the version checks take as chiavePubblicaHex.
    QString pubblicaHex() const {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pubblica), sizeof pubblica).toHex());
    }
    // Detached signature over exactly the bytes of contenuto, returned as hex text so it fits on a
    // text line of the version file.
    QByteArray firma(const QByteArray& contenuto) const {
        unsigned char f[crypto_sign_BYTES];
        crypto_sign_detached(f, nullptr, reinterpret_cast<const unsigned char*>(contenuto.constData()),
                             static_cast<unsigned long long>(contenuto.size()), segreta);
        return QByteArray(reinterpret_cast<const char*>(f), sizeof f).toHex();
    }
    // A complete version file for `versione` and the installer content.
    QByteArray fileVersione(const QByteArray& versione, const QByteArray& installatore) const {
        // The installer's SHA-256 as hex. The check compares it against the "update" file in the
        // program folder.
        const QByteArray hash = QCryptographicHash::hash(installatore, QCryptographicHash::Sha256).toHex();
        // The body is built by the program's own composer, so the test signs the same layout the
        // program parses.
        const QByteArray corpo = QByteArray::fromStdString(ComponiContenutoVersione(versione.toStdString(), hash.toStdString()));
        // The signature covers only the body and follows it as the last line. Changing any byte of
        // the body or of the hex breaks verification, and cutting at "firma=" leaves an unsigned
        // body.
        return corpo + "firma=" + firma(corpo) + "\r\n";
    }
};

// Written as "update" in each program folder. Only version files carrying this content's hash can
// lead to it being started.
const QByteArray Installatore = "#!/bin/sh\necho installatore\n";
// The exact question the check must ask. The tests expect it paired with the title "Quintora3".
const QString Domanda = QStringLiteral("nuova versione disponibile di Quintora3\r\nAggiornare adesso?");

} // namespace

// Each test runs against a server started in init and renewed in cleanup, so routes and time
// limits set by one test don't carry over.
class TestServiziProgramma : public QObject {
    Q_OBJECT

private slots:
    // sodium_init returns 0, or 1 when already initialised, and -1 on failure. It must succeed
    // before any Chiavi object is built.
    void initTestCase() { QVERIFY(sodium_init() >= 0); }
    // Starts each test from the wide time limits, because several tests lower them with
    // ImpostaTimeoutRete and ImpostaScadenzaRete.
    void init() {
        ServerHTTP::TempiLarghi();
        QVERIFY(server.avvia());
    }
    void cleanup() { server.rinnova(); }

    // Checks the plain download: it follows a redirect and sends no-cache. On failure the earlier
    // file stays in place, and the target's folder must already exist.
    void scaricaFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("matrici.zip"));
        // 300,000 bytes, well under the limit of 1,000,000 set below, so size plays no part in
        // these cases.
        server.pagina(QStringLiteral("/pacchetto"), QByteArray(300'000, 'm'));
        server.imposta(QStringLiteral("/vecchio"), ServerHTTP::conStato(301, "/pacchetto"));
        server.imposta(QStringLiteral("/muto"), ServerHTTP::muta());

        const qint64 limite = 1'000'000;
        QVERIFY(ScaricaFile(server.url(QStringLiteral("/vecchio")), file, limite));
        QCOMPARE(leggi(file), QByteArray(300'000, 'm'));
        // The first recorded request is the one for /vecchio, before the 301 redirect is followed.
        QVERIFY(server.intestazioni.first().toLower().contains("cache-control: no-cache"));

        // Failures leave the earlier file as it was and no stray temporary file.
        server.pagina(QStringLiteral("/pacchetto"), "nuovo");
        // A 300 ms silence limit makes the /muto case fail quickly instead of waiting for the wide
        // default.
        ImpostaTimeoutRete(300);
        // The cases are a missing path (404), a server that never answers, loopback port 1 with no
        // listener, and a file: scheme. Each must fail before the earlier file is touched.
        for (const QString& url : {server.url(QStringLiteral("/manca")), server.url(QStringLiteral("/muto")),
                                   QStringLiteral("http://127.0.0.1:1/x"), QStringLiteral("file:///etc/hostname")}) {
            QVERIFY2(!ScaricaFile(url, file, limite), qPrintable(url));
            QCOMPARE(leggi(file), QByteArray(300'000, 'm'));
        }
        // Only the target is listed, so no temporary file was left behind by any of the four
        // failures.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("matrici.zip")});
        // The download does not create missing folders: a target under the absent "manca" fails.
        QVERIFY(!ScaricaFile(server.url(QStringLiteral("/pacchetto")), dir.filePath(QStringLiteral("manca/x")), limite));

        // Always afresh: a second download sees the new content.
        QVERIFY(ScaricaFile(server.url(QStringLiteral("/pacchetto")), file, limite));
        // The content served was changed to "nuovo" above. Seeing it here shows the download was
        // not answered from an earlier copy.
        QCOMPARE(leggi(file), QByteArray("nuovo"));
    }

    // Downloads that end early, never end or outgrow their limit fail, leave the earlier file and
    // no temporary file, and are stopped while the bytes arrive.
    void scaricaFileGuasti() {
        // Every case below must fail, keep "precedente" and leave no other file, whatever the
        // server sends.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("quintora3_matrici.zip"));
        scrivi(file, "precedente");
        // The limit is 64 KiB. The "dichiarato" case declares 65,537 bytes, one over it, and the
        // endless one passes it after five 16 KiB pieces.
        const qint64 limite = 64 * 1024;
        struct Caso {
            const char* nome;
            ServerHTTP::Risposta risposta;
        };
        const Caso casi[] = {
            {"troncato", ServerHTTP::tronca(QByteArray(1000, 'z'), 2000)},
            {"oltre il limite dichiarato", ServerHTTP::html(QByteArray(limite + 1, 'z'), "application/zip")},
            {"oltre il limite senza lunghezza", ServerHTTP::senzaFine(QByteArray(16 * 1024, 'z'))},
            // 100 bytes at 50 ms each take 5 s, far beyond the deadline of 200 ms.
            {"un byte ogni 50 ms", ServerHTTP::lenta(QByteArray(100, 'z'), 50)},
        };
        // The 500 ms silence limit is longer than the 50 ms gaps of the slow case, so only the 200
        // ms deadline can stop that one.
        ImpostaTimeoutRete(500);
        ImpostaScadenzaRete(200);
        for (const Caso& c : casi) {
            server.imposta(QStringLiteral("/pacchetto"), c.risposta);
            // Reset before each case so the bound below measures only this case's transfer.
            server.byteInviati = 0;
            QVERIFY2(!ScaricaFile(server.url(QStringLiteral("/pacchetto")), file, limite), c.nome);
            QCOMPARE(leggi(file), QByteArray("precedente"));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("quintora3_matrici.zip")});
            // Far below what one second of an endless loopback transfer sends, above what the
            // kernel may buffer on both sides after the client stopped reading.
            QVERIFY2(server.byteInviati < 64 * 1024 * 1024, c.nome);
        }
        // Exactly at the limit is allowed (with a deadline no loaded machine reaches).
        ServerHTTP::TempiLarghi();
        // Exactly limite bytes with a declared length: the limit itself is allowed.
        server.imposta(QStringLiteral("/pacchetto"), ServerHTTP::html(QByteArray(limite, 'y'), "application/zip"));
        QVERIFY(ScaricaFile(server.url(QStringLiteral("/pacchetto")), file, limite));
        QCOMPARE(leggi(file), QByteArray(limite, 'y'));
    }

    // A package that came compressed is written inflated, whole; one that inflates beyond the limit
    // (a small bomb of zeros, by its length or chunked) is refused as over it, leaving the earlier
    // file and no temporary file.
    void scaricaFileCompresso() {
        // A compressed package must reach the disk inflated and whole. An oversized one fails with
        // the limit in its message and leaves the folder as it was.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("quintora3_matrici.zip"));
        const qint64 limite = 1024 * 1024;
        QByteArray pacchetto;
        // Builds at least 300,000 bytes of varied numbers. For example, i = 9 gives 71271 % 65521
        // = 5750, appended as "5750 ". The loop stops at the first size of 300,000 or more, so the
        // result may run a few bytes over.
        for (int i = 0; pacchetto.size() < 300'000; ++i) pacchetto += QByteArray::number(i * 7919 % 65521) + ' ';
        auto gzip = [](ServerHTTP::Risposta r) {
            r.codifica = "gzip";
            return r;
        };
        // Served gzip-compressed and chunked, so no length is declared. The file must hold the
        // inflated bytes, which are under the 1 MiB limit.
        server.imposta(QStringLiteral("/pacchetto"), gzip(ServerHTTP::aPezzi(prova::Gzip(pacchetto))));
        QVERIFY(ScaricaFile(server.url(QStringLiteral("/pacchetto")), file, limite));
        QCOMPARE(leggi(file), pacchetto);

        // Inflates to 64 MiB, 64 times the limit, from a small compressed body.
        const QByteArray bomba = prova::GzipDiZeri(64 * limite);
        for (const ServerHTTP::Risposta& r : {gzip(ServerHTTP::html(bomba, "application/zip")), gzip(ServerHTTP::aPezzi(bomba))}) {
            server.imposta(QStringLiteral("/pacchetto"), r);
            const RisultatoScaricamento esito = ScaricaFile(server.url(QStringLiteral("/pacchetto")), file, limite);
            QCOMPARE(esito.esito, EsitoScaricamento::NonScaricato);
            // The limit is 1024 × 1024 = 1,048,576, written with dots as thousands separators.
            QCOMPARE(esito.errore, QStringLiteral("risposta oltre il limite di 1.048.576 byte"));
            QCOMPARE(leggi(file), pacchetto);
            // Hidden entries are listed too, so a hidden temporary file would also fail the
            // comparison.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("quintora3_matrici.zip")});
        }
    }

    // A server that stops sending, or drips its bytes: the download gives up when nothing arrives
    // for the silence time-out, and at its deadline however the bytes trickle; the other limit is
    // set to ten minutes each time, so that only the one under test can end the download.
    void scaricaFileFermoOLento() {
        // Each case must end as NonScaricato while "precedente" stays untouched.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("quintora3_matrici.zip"));
        scrivi(file, "precedente");
        struct Caso {
            const char* nome;
            ServerHTTP::Risposta risposta;
            int silenzio, scadenza;
        };
        const Caso casi[] = {
            {"tace dopo l'intestazione", ServerHTTP::lenta(QByteArray(100, 'z'), 600'000), 300, 600'000},
            {"un byte ogni 50 ms", ServerHTTP::lenta(QByteArray(1000, 'z'), 50), 600'000, 300},
        };
        for (const Caso& c : casi) {
            server.imposta(QStringLiteral("/pacchetto"), c.risposta);
            ImpostaTimeoutRete(c.silenzio);
            ImpostaScadenzaRete(c.scadenza);
            const RisultatoScaricamento r = ScaricaFile(server.url(QStringLiteral("/pacchetto")), file, 64 * 1024);
            QVERIFY2(r.esito == EsitoScaricamento::NonScaricato, c.nome);
            QCOMPARE(leggi(file), QByteArray("precedente"));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("quintora3_matrici.zip")});
        }
    }

    // The user's stop, asked while the download waits (as a stop button's handler runs) or before
    // it begins: the download ends at once, stopped, and the earlier file stays.
    void scaricaFileInterrotto() {
        // Ten minutes each, so neither time limit can end the download before the stop does.
        ImpostaTimeoutRete(600'000);
        ImpostaScadenzaRete(600'000);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("quintora3_matrici.zip"));
        scrivi(file, "precedente");
        // 1000 bytes at one every 20 ms, about 20 s, leave ample time to stop in the middle.
        server.imposta(QStringLiteral("/pacchetto"), ServerHTTP::lenta(QByteArray(1000, 'z'), 20));
        InterruzioneRete interruzione;
        QList<qint64> ricevuti;
        OpzioniScaricamento opzioni;
        opzioni.interruzione = &interruzione;
        // The expected size is always the 1000 declared bytes. r counts the bytes received so far.
        opzioni.avanzamento = [&](qint64 r, qint64 attesi) {
            QCOMPARE(attesi, 1000);
            ricevuti << r;
            // The stop is not made inside the callback. A zero-delay timer fires it from the event
            // loop while the download waits, as a stop button's handler would.
            if (ricevuti.size() == 3) QTimer::singleShot(0, &interruzione, &InterruzioneRete::interrompi);
        };
        const RisultatoScaricamento r = ScaricaFile(server.url(QStringLiteral("/pacchetto")), file, 64 * 1024, opzioni);
        QCOMPARE(r.esito, EsitoScaricamento::Interrotto);
        // At least three reports and fewer than 1000 bytes at the last one: the transfer was cut
        // short, not finished.
        QVERIFY(ricevuti.size() >= 3 && ricevuti.last() < 1000);
        QCOMPARE(leggi(file), QByteArray("precedente"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("quintora3_matrici.zip")});
        // Asked before: nothing is requested.
        server.richieste.clear();
        QCOMPARE(ScaricaFile(server.url(QStringLiteral("/pacchetto")), file, 64 * 1024, opzioni).esito, EsitoScaricamento::Interrotto);
        QVERIFY(server.richieste.isEmpty());
    }

    // A download writes only a file it makes itself: a symbolic link in the target's place (to a
    // file outside the folder, to a file not there yet, to a named pipe), a named pipe or a folder
    // is refused before anything is requested, and stays as it was with what it points to.
    void scaricaFileNonScriveAttraversoCollegamenti() {
        // dir is the folder being written; fuori holds what the obstacles point to, outside it.
        QTemporaryDir dir, fuori;
        const QString file = dir.filePath(QStringLiteral("quintora3_matrici.zip"));
        const QString vero = fuori.filePath(QStringLiteral("vero.zip")), tubo = fuori.filePath(QStringLiteral("tubo"));
        scrivi(vero, "di un altro");
        // A named pipe outside the folder. Opening it for writing would wait for a reader.
        QCOMPARE(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
        server.pagina(QStringLiteral("/pacchetto"), "scaricato");
        struct Caso {
            const char* nome;
            std::function<bool()> prepara;
            const char* errore;
        };
        const Caso casi[] = {
            {"collegamento a un file fuori", [&] { return QFile::link(vero, file); }, "Accesso negato al percorso/file"},
            {"collegamento a un file che non c'è",
             [&] { return QFile::link(fuori.filePath(QStringLiteral("nuovo.zip")), file); }, "Accesso negato al percorso/file"},
            {"collegamento a un tubo", [&] { return QFile::link(tubo, file); }, "Accesso negato al percorso/file"},
            {"tubo", [&] { return ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0; }, "Accesso negato al percorso/file"},
            {"cartella", [&] { return QDir().mkdir(file); }, "Il percorso indica una cartella, non un file"},
        };
        for (const Caso& c : casi) {
            // Puts this case's obstacle at the target's path. A false return means the setup
            // itself failed.
            QVERIFY2(c.prepara(), c.nome);
            // Taken before the call and compared after it: the obstacle's kind and target must not
            // change.
            const QFileInfo prima(file);
            server.richieste.clear();
            const RisultatoScaricamento r = ScaricaFile(server.url(QStringLiteral("/pacchetto")), file, 1024);
            QVERIFY2(r.esito == EsitoScaricamento::Rifiutato, c.nome);
            QCOMPARE(r.errore, QString::fromUtf8(c.errore));
            // An empty request list shows the path was refused before any byte was asked for.
            QVERIFY2(server.richieste.isEmpty(), c.nome);
            const QFileInfo dopo(file);
            QVERIFY2(dopo.isSymLink() == prima.isSymLink() && dopo.isDir() == prima.isDir() &&
                         dopo.symLinkTarget() == prima.symLinkTarget(), c.nome);
            // System is included so a named pipe is listed too. The folder must hold only the
            // obstacle, with no temporary file beside it.
            QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("quintora3_matrici.zip")});
            // A link or pipe is removed as a file, a folder with rmdir, so the next case starts
            // from an empty folder.
            QVERIFY2(QFile::remove(file) || QDir().rmdir(file), c.nome);
        }
        // After all the cases: the outside file is unchanged, the dangling link's target was never
        // created, and the pipe is still a pipe.
        QCOMPARE(leggi(vero), QByteArray("di un altro"));
        QVERIFY(!QFileInfo::exists(fuori.filePath(QStringLiteral("nuovo.zip"))));
        QVERIFY(QFileInfo(tubo).exists() && !QFileInfo(tubo).isFile());
        // Nothing in the way: the file is made.
        QVERIFY(ScaricaFile(server.url(QStringLiteral("/pacchetto")), file, 1024));
        QCOMPARE(leggi(file), QByteArray("scaricato"));
    }

    void decomprimiZip() {
        QTemporaryDir dir;
        QStringList messaggi;
        // Records each report as "testo|titolo", so the tests check both the text and the title.
        const SegnalaErrore segnala = [&](const QString& testo, const QString& titolo) { messaggi << testo + u'|' + titolo; };
        const QString zip = dir.filePath(QStringLiteral("matrici.zip"));
        const QString cartella = dir.filePath(QStringLiteral("matrici"));

        // A missing archive: the folder is created, nothing is said.
        QCOMPARE(DecomprimiZip(zip, cartella, segnala), EsitoZip::ArchivioAssente);
        QVERIFY(QFileInfo(cartella).isDir());
        QVERIFY(messaggi.isEmpty());

        // Covers a plain file, a directory entry, a file inside it, and a name with a leading "./"
        // that must land under "dritto".
        creaZip(zip, {{"leggimi.txt", "uno"}, {"ridotti/", {}}, {"ridotti/m7.txt", "sette"}, {"./dritto/a.txt", "a"}});
        // The old content is longer than "uno". Reading back exactly "uno" shows the file is
        // replaced whole, not overwritten in place with an old tail left behind.
        scrivi(cartella + QStringLiteral("/leggimi.txt"), "vecchio contenuto, più lungo del nuovo");
        QCOMPARE(DecomprimiZip(zip, cartella, segnala), EsitoZip::Estratto);
        QCOMPARE(leggi(cartella + QStringLiteral("/leggimi.txt")), QByteArray("uno"));
        QCOMPARE(leggi(cartella + QStringLiteral("/ridotti/m7.txt")), QByteArray("sette"));
        QCOMPARE(leggi(cartella + QStringLiteral("/dritto/a.txt")), QByteArray("a"));
        QVERIFY(messaggi.isEmpty());
    }

    // Each row is an archive to refuse whole. In "risale" the good entry comes first and must not
    // be written either. The last row sets a 64-byte limit against a 100-byte entry.
    void decomprimiZipRifiuta_data() {
        QTest::addColumn<QList<VoceZip>>("voci");
        QTest::addColumn<qint64>("limite");
        QTest::newRow("risale") << QList<VoceZip>{{"buono.txt", "b"}, {"../x", "fuori"}} << LimiteZipPredefinito;
        QTest::newRow("risale dentro") << QList<VoceZip>{{"a/../../x", "fuori"}} << LimiteZipPredefinito;
        QTest::newRow("barra inversa") << QList<VoceZip>{{"..\\x", "fuori"}} << LimiteZipPredefinito;
        QTest::newRow("assoluto") << QList<VoceZip>{{"/tmp/quintora-x", "fuori"}} << LimiteZipPredefinito;
        QTest::newRow("unità") << QList<VoceZip>{{"C:x", "fuori"}} << LimiteZipPredefinito;
        QTest::newRow("collegamento") << QList<VoceZip>{{"x", "/etc", true}} << LimiteZipPredefinito;
        QTest::newRow("troppo grande") << QList<VoceZip>{{"buono.txt", "b"}, {"grande", QByteArray(100, 'g')}} << qint64(64);
    }
    void decomprimiZipRifiuta() {
        QFETCH(QList<VoceZip>, voci);
        QFETCH(qint64, limite);
        QTemporaryDir dir;
        QStringList messaggi;
        const QString zip = dir.filePath(QStringLiteral("p.zip"));
        // The target sits inside "dentro", so an entry climbing one level would land beside it.
        // The check below that "dentro" holds only "matrici" catches that.
        const QString cartella = dir.filePath(QStringLiteral("dentro/matrici"));
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("dentro"))));
        creaZip(zip, voci);
        const auto esito = DecomprimiZip(zip, cartella, [&](const QString& t, const QString& ti) { messaggi << t + u'|' + ti; }, limite);
        QCOMPARE(esito, EsitoZip::Fallito);
        // One report, with this exact text and title, whatever the cause of refusal.
        QCOMPARE(messaggi, QStringList{QStringLiteral("Impossibile effettuare unzip!|Quintora3")});
        // Nothing written anywhere: the whole archive is refused before extraction.
        QVERIFY(QDir(cartella).isEmpty());
        QCOMPARE(QDir(dir.filePath(QStringLiteral("dentro"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("matrici")});
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/quintora-x")));
    }

    // The cap on the entries counts those the filter keeps, folders among them: as many as the cap
    // are written, one more refuses the archive before anything is written.
    void estraiZipContaLeVoci() {
        // Counts only entries the filter keeps, against a cap of 2. The first archive keeps
        // "a.mtr" and "b/" and passes. The second keeps three entries, so nothing is written.
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("p.zip"));
        // Keeps every entry except those whose names start with "leggimi".
        const auto matrici = [](const QString& nome) { return !nome.startsWith(QLatin1String("leggimi")); };
        for (const auto& [voci, estratto] : {std::pair{QList<VoceZip>{{"a.mtr", "a"}, {"b/", {}}, {"leggimi1", "x"}, {"leggimi2", "x"}}, true},
                                             std::pair{QList<VoceZip>{{"a.mtr", "a"}, {"b/", {}}, {"c.mtr", "c"}, {"leggimi", "x"}}, false}}) {
            // A separate folder per case, so the refused case's folder can be checked empty. The
            // zip path is reused and emptied by creaZip.
            const QString cartella = dir.filePath(estratto ? QStringLiteral("si") : QStringLiteral("no"));
            QVERIFY(QDir().mkdir(cartella));
            creaZip(zip, voci);
            QCOMPARE(EstraiZip(zip, cartella, {LimiteZipPredefinito, LimiteZipPredefinito, 2}, matrici), estratto);
            QCOMPARE(QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     estratto ? (QStringList{QStringLiteral("a.mtr"), QStringLiteral("b")}) : QStringList{});
        }
    }

    // Only the entries chosen by their names as stored are written, each under that name; and the
    // names of the entries, as stored.
    void estraiZipScelte() {
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("p.zip"));
        creaZip(zip, {{"cima/", {}}, {"a.mtr", "a"}, {"cima/b.mtr", "b"}, {"leggimi", "x"}});
        QStringList nomi;
        // Names come back in stored order and as stored, directory entries with their trailing
        // '/'.
        QVERIFY(NomiVociZip(zip, nomi));
        QCOMPARE(nomi, (QStringList{QStringLiteral("cima/"), QStringLiteral("a.mtr"), QStringLiteral("cima/b.mtr"),
                                    QStringLiteral("leggimi")}));
        const QString cartella = dir.filePath(QStringLiteral("dentro"));
        QVERIFY(QDir().mkdir(cartella));
        ErroreZip errore;
        // "cima/" does not end in ".mtr", yet "cima" appears below because "cima/b.mtr" needs it.
        QVERIFY(EstraiZip(zip, cartella, {LimiteZipPredefinito, LimiteZipPredefinito},
                          [](const QString& nome) { return nome.endsWith(QLatin1String(".mtr")); }, &errore));
        QCOMPARE(QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("a.mtr"), QStringLiteral("cima")}));
        QVERIFY(QFile::exists(cartella + "/cima/b.mtr"));
        // A success leaves both fields of errore empty.
        QVERIFY(errore.voce.isEmpty() && errore.motivo.isEmpty());
    }

    // Every failure says why: the entry at fault as stored (none when the archive is), and what.
    void estraiZipDicePerche_data() {
        QTest::addColumn<QList<VoceZip>>("voci");
        // The cap on one entry's extracted size, the second figure in the limits passed below.
        QTest::addColumn<qint64>("voce");
        // The cap on the number of entries to extract, the third figure in the limits.
        QTest::addColumn<qint64>("voci_");
        // Expected as "entry|reason". An empty part before '|' means the archive as a whole is at
        // fault.
        QTest::addColumn<QString>("perche");
        const qint64 L = LimiteZipPredefinito;
        QTest::newRow("risale") << QList<VoceZip>{{"buono.txt", "b"}, {"../x", "fuori"}} << L << L
                                << QStringLiteral("../x|porta fuori dalla cartella");
        QTest::newRow("assoluto") << QList<VoceZip>{{"/tmp/quintora-x", "fuori"}} << L << L
                                  << QStringLiteral("/tmp/quintora-x|porta fuori dalla cartella");
        QTest::newRow("risale da una cartella") << QList<VoceZip>{{"a/../../x", "fuori"}} << L << L
                                                << QStringLiteral("a/../../x|porta fuori dalla cartella");
        QTest::newRow("risale con barre inverse") << QList<VoceZip>{{"a\\..\\..\\x", "fuori"}} << L << L
                                                  << QStringLiteral("a\\..\\..\\x|porta fuori dalla cartella");
        QTest::newRow("due punti") << QList<VoceZip>{{"buono.txt", "b"}, {"a:10N_G3.mtr", "x"}} << L << L
                                   << QStringLiteral("a:10N_G3.mtr|nome non ammesso per un file");
        QTest::newRow("un carattere di controllo") << QList<VoceZip>{{"a\nb.mtr", "x"}} << L << L
                                                   << QStringLiteral("a\nb.mtr|nome non ammesso per un file");
        // This name stays inside the folder once resolved, yet it is refused as a name, not as
        // leading outside.
        QTest::newRow("risale restando dentro") << QList<VoceZip>{{"a/../b.mtr", "x"}} << L << L
                                                << QStringLiteral("a/../b.mtr|nome non ammesso per un file");
        QTest::newRow("collegamento") << QList<VoceZip>{{"x", "/etc", true}} << L << L
                                      << QStringLiteral("x|è un collegamento simbolico");
        QTest::newRow("una voce troppo grande") << QList<VoceZip>{{"buono.txt", "b"}, {"grande", QByteArray(100, 'g')}}
                                                << qint64(64) << L << QStringLiteral("grande|più di 64 byte");
        // One byte over 1 MiB. The message gives the limit as "1 MiB", where the 64-byte row above
        // gives bytes.
        QTest::newRow("una voce di 1 MiB e un byte") << QList<VoceZip>{{"grande", QByteArray(1024 * 1024 + 1, 'g')}}
                                                     << qint64(1024 * 1024) << L << QStringLiteral("grande|più di 1 MiB");
        // Three entries against a cap of 2 fault the archive, not any single entry.
        QTest::newRow("troppe voci") << QList<VoceZip>{{"a", "a"}, {"b", "b"}, {"c", "c"}} << L << qint64(2)
                                     << QStringLiteral("|più di 2 file da estrarre");
        QTest::newRow("non un archivio") << QList<VoceZip>{} << L << L << QStringLiteral("|non è un archivio zip leggibile");
    }
    void estraiZipDicePerche() {
        QFETCH(QList<VoceZip>, voci);
        QFETCH(qint64, voce);
        QFETCH(qint64, voci_);
        QFETCH(QString, perche);
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("p.zip"));
        // An empty list means the archive is replaced by bytes that start like a zip but are not
        // one.
        if (voci.isEmpty())
            scrivi(zip, "PK non proprio");
        else
            creaZip(zip, voci);
        const QString cartella = dir.filePath(QStringLiteral("dentro"));
        QVERIFY(QDir().mkdir(cartella));
        ErroreZip errore;
        QVERIFY(!EstraiZip(zip, cartella, {LimiteZipPredefinito, voce, voci_}, {}, &errore));
        QCOMPARE(errore.voce + u'|' + errore.motivo, perche);
        // After every failure the target folder stays empty.
        QVERIFY(QDir(cartella).isEmpty());
    }

    // Entries each within their cap but past the archive's in all: the archive is at fault.
    void estraiZipOltreIlTotale() {
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("p.zip"));
        // Each 40-byte entry is within the 64-byte per-entry cap, but together they make 80 bytes,
        // over the 64-byte total.
        creaZip(zip, {{"a", QByteArray(40, 'a')}, {"b", QByteArray(40, 'b')}});
        const QString cartella = dir.filePath(QStringLiteral("dentro"));
        QVERIFY(QDir().mkdir(cartella));
        ErroreZip errore;
        QVERIFY(!EstraiZip(zip, cartella, {64, 64}, {}, &errore));
        QCOMPARE(errore.voce + u'|' + errore.motivo, QStringLiteral("|più di 64 byte una volta estratto"));
    }

    void decomprimiZipFallimenti() {
        QTemporaryDir dir;
        QStringList messaggi;
        // Keeps only the text, so the count checked at the end is one per reported failure.
        const SegnalaErrore segnala = [&](const QString& t, const QString&) { messaggi << t; };
        // The parent folder must exist.
        QCOMPARE(DecomprimiZip(dir.filePath(QStringLiteral("p.zip")), dir.filePath(QStringLiteral("a/b")), segnala),
                 EsitoZip::Fallito);
        // Not a zip archive.
        scrivi(dir.filePath(QStringLiteral("rotto.zip")), "PK non proprio");
        QCOMPARE(DecomprimiZip(dir.filePath(QStringLiteral("rotto.zip")), dir.filePath(QStringLiteral("m")), segnala),
                 EsitoZip::Fallito);
        // A link already in the folder that points outside is not followed.
        QTemporaryDir fuori;
        // c/sub is a link to a folder outside. The entry "sub/x.txt" would land in that folder if
        // the link were followed.
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("c"))));
        QVERIFY(QFile::link(fuori.path(), dir.filePath(QStringLiteral("c/sub"))));
        creaZip(dir.filePath(QStringLiteral("s.zip")), {{"sub/x.txt", "x"}});
        QCOMPARE(DecomprimiZip(dir.filePath(QStringLiteral("s.zip")), dir.filePath(QStringLiteral("c")), segnala),
                 EsitoZip::Fallito);
        QVERIFY(!QFile::exists(fuori.filePath(QStringLiteral("x.txt"))));
        // Sizes declared by hand (zip64): "a.txt" 1 byte, then "b.txt" 2^63 - 1 bytes, each holding
        // one byte. Refused without summing the sizes past the 64-bit range.
        scrivi(dir.filePath(QStringLiteral("enorme.zip")), QByteArray::fromHex(
            "504b03042d0000000000000021008316dc8cffffffffffffffff05001400612e74787401001000010000000000000001"
            "0000000000000078504b03042d0000000000000021001526dbfbffffffffffffffff05001400622e74787401001000ff"
            "ffffffffffff7f010000000000000079504b01022d002d0000000000000021008316dc8cffffffffffffffff05001400"
            "0000000000000000000000000000612e7478740100100001000000000000000100000000000000504b01022d002d0000"
            "000000000021001526dbfbffffffffffffffff050014000000000000000000000038000000622e74787401001000ffff"
            "ffffffffff7f0100000000000000504b050600000000020002008e000000700000000000"));
        // The target "e" does not exist before this call. Afterwards it must be there and empty.
        QCOMPARE(DecomprimiZip(dir.filePath(QStringLiteral("enorme.zip")), dir.filePath(QStringLiteral("e")), segnala),
                 EsitoZip::Fallito);
        QVERIFY(QDir(dir.filePath(QStringLiteral("e"))).isEmpty());
        // An entry that declares 10 bytes and holds 200,000: the bytes actually written count
        // against the limit, and nothing of it stays in the folder.
        scrivi(dir.filePath(QStringLiteral("bugiardo.zip")), QByteArray::fromHex(
            "504b0304140000000800456e8e5d947d2336d40000000a0000000a0000006772616e64652e6d7472edc13101000000c2a04aeb9fce0cfe40"
            + QByteArray("01") + QByteArray(386, '0') +
            "af01504b01021403140000000800456e8e5d947d2336d40000000a0000000a00000000000000000000008001000000006772616e6465"
            "2e6d7472504b0506000000000100010038000000fc0000000000"));
        // The fourth argument sets a 1000-byte limit, which the 200,000 bytes actually held
        // exceed.
        QCOMPARE(DecomprimiZip(dir.filePath(QStringLiteral("bugiardo.zip")), dir.filePath(QStringLiteral("b")), segnala, 1000),
                 EsitoZip::Fallito);
        QVERIFY(QDir(dir.filePath(QStringLiteral("b"))).isEmpty());
        // Five calls failed, at the missing parent, the broken archive, the link, the huge sizes
        // and the liar. Each failure gives exactly one report.
        QCOMPARE(messaggi.size(), 5);
    }

    void fileVersione() {
        QTemporaryDir dir;
        // Two distinct key pairs: altre signs nothing and serves only as the wrong key.
        const Chiavi chiavi, altre;
        const QString upd = dir.filePath(QStringLiteral("q.upd"));
        const QByteArray buono = chiavi.fileVersione("3.3.56", Installatore);

        scrivi(upd, buono);
        // Both readers accept the good file. LeggiVersioneFile gives just the version,
        // VerificaFileVersione also the installer's hash.
        QCOMPARE(LeggiVersioneFile(upd, chiavi.pubblicaHex()), QStringLiteral("3.3.56"));
        const auto v = VerificaFileVersione(upd, chiavi.pubblicaHex());
        QVERIFY(v.has_value());
        QCOMPARE(v->sha256Update, QString::fromLatin1(QCryptographicHash::hash(Installatore, QCryptographicHash::Sha256).toHex()));

        struct Caso { const char* nome; QByteArray contenuto; QString chiave; };
        QByteArray manomesso = buono;
        // Changes the body after signing, so the signature no longer matches it.
        manomesso.replace("versione=3.3.56", "versione=9.9.99");
        QByteArray firmaAlterata = buono;
        // Flips the first hex digit of the signature: 'a' becomes 'b', anything else becomes 'a'.
        // The result always differs from the original and stays valid hex.
        firmaAlterata[firmaAlterata.indexOf("firma=") + 6] = firmaAlterata[firmaAlterata.indexOf("firma=") + 6] == 'a' ? 'b' : 'a';
        // Keeps the whole body and drops the "firma=" line.
        const QByteArray senzaFirma = buono.left(buono.indexOf("firma="));
        const Caso casi[] = {
            {"senza firma", senzaFirma, chiavi.pubblicaHex()},
            {"versione manomessa", manomesso, chiavi.pubblicaHex()},
            {"firma alterata", firmaAlterata, chiavi.pubblicaHex()},
            {"altra chiave", buono, altre.pubblicaHex()},
            {"chiave non valida", buono, QStringLiteral("xyz")},
            {"chiave vuota", buono, QString()},
            {"eseguibile", QByteArray("MZ\x90\x00\x03", 5), chiavi.pubblicaHex()},
        };
        for (const Caso& c : casi) {
            scrivi(upd, c.contenuto);
            // Each case must fail both readers: the full check finds nothing, and the plain reader
            // gives no version.
            QVERIFY2(!VerificaFileVersione(upd, c.chiave).has_value(), c.nome);
            QVERIFY2(LeggiVersioneFile(upd, c.chiave).isEmpty(), c.nome);
        }
        // A missing file gives no version, with no error raised.
        QVERIFY(LeggiVersioneFile(dir.filePath(QStringLiteral("assente.upd")), chiavi.pubblicaHex()).isEmpty());
    }

    void controllaAggiornamenti_data() {
        QTest::addColumn<QByteArray>("updateTxt");   // "-" for no file; %1 stands for the server
        QTest::addColumn<QByteArray>("servito");     // the version file on the server; empty: 404
        QTest::addColumn<QByteArray>("precedente");  // a .upd already in the folder
        QTest::addColumn<bool>("risposta");
        QTest::addColumn<int>("esito");
        QTest::addColumn<bool>("chiesto");

        // Three lines: the version file's URL, with %1 replaced by the server base, the name
        // "quintora" that also names the local "quintora.upd", and a notes line.
        const QByteArray txt = "%1/v.upd\r\nquintora\r\nnote\r\n";
        using E = EsitoControlloAggiornamenti;
        // Kept as int because the QTest column is declared int.
        const int nessuna = static_cast<int>(E::NessunaOfferta);
        QTest::newRow("senza update.txt") << QByteArray("-") << QByteArray("NUOVA") << QByteArray() << true << nessuna << false;
        QTest::newRow("quattro righe") << QByteArray(txt + "altro\r\n") << QByteArray("NUOVA") << QByteArray() << true << nessuna << false;
        QTest::newRow("nome con cartella") << QByteArray("%1/v.upd\r\n../quintora\r\n") << QByteArray("NUOVA") << QByteArray() << true << nessuna << false;
        QTest::newRow("una riga") << QByteArray("%1/v.upd\r\n") << QByteArray("NUOVA") << QByteArray() << true << nessuna << false;
        // 3.3.55 equals versioneProgramma below, and 3.2.99 is older: neither is offered.
        QTest::newRow("stessa versione") << txt << QByteArray("UGUALE") << QByteArray() << true << nessuna << false;
        QTest::newRow("versione precedente") << txt << QByteArray("VECCHIA") << QByteArray() << true << nessuna << false;
        QTest::newRow("senza firma") << txt << QByteArray("NONFIRMATA") << QByteArray() << true << nessuna << false;
        QTest::newRow("manomessa") << txt << QByteArray("MANOMESSA") << QByteArray() << true << nessuna << false;
        // Newer, but its hash is that of "altro programma", not of the "update" file in the
        // folder.
        QTest::newRow("installatore diverso") << txt << QByteArray("ALTRO-INSTALLATORE") << QByteArray() << true << nessuna << false;
        QTest::newRow("versione illeggibile") << txt << QByteArray("ILLEGGIBILE") << QByteArray() << true << nessuna << false;
        // An endless answer in place of the version file is stopped at its 64 KiB limit.
        QTest::newRow("file senza fine") << txt << QByteArray("SENZAFINE") << QByteArray() << true << nessuna << false;
        // A 404 with no version file in the folder leaves nothing to offer.
        QTest::newRow("download fallito") << txt << QByteArray() << QByteArray() << true << nessuna << false;
        // The download fails, but a signed 3.3.56 file already in the folder still leads to the
        // offer and the start.
        QTest::newRow("download fallito, file precedente") << txt << QByteArray() << QByteArray("NUOVA") << true
                                                          << static_cast<int>(E::InstallatoreAvviato) << true;
        QTest::newRow("nuova, no") << txt << QByteArray("NUOVA") << QByteArray() << false
                                   << static_cast<int>(E::OffertaRifiutata) << true;
        // The server's 3.3.56 replaces the older local 3.2.99, and the answer yes starts the
        // installer.
        QTest::newRow("nuova, sì") << txt << QByteArray("NUOVA") << QByteArray("VECCHIA") << true
                                   << static_cast<int>(E::InstallatoreAvviato) << true;
    }
    void controllaAggiornamenti() {
        QFETCH(QByteArray, updateTxt);
        QFETCH(QByteArray, servito);
        QFETCH(QByteArray, precedente);
        QFETCH(bool, risposta);
        QFETCH(int, esito);
        QFETCH(bool, chiesto);

        const Chiavi chiavi;
        // Maps each row's name to the version file content. Unknown names, and the empty one, give
        // nothing.
        auto versione = [&](const QByteArray& quale) -> QByteArray {
            if (quale == "NUOVA") return chiavi.fileVersione("3.3.56", Installatore);
            if (quale == "UGUALE") return chiavi.fileVersione("3.3.55", Installatore);
            if (quale == "VECCHIA") return chiavi.fileVersione("3.2.99", Installatore);
            if (quale == "ILLEGGIBILE") return chiavi.fileVersione("tre", Installatore);
            if (quale == "ALTRO-INSTALLATORE") return chiavi.fileVersione("3.4.0", "altro programma");
            if (quale == "NONFIRMATA")
                return QByteArray::fromStdString(ComponiContenutoVersione(
                    "3.3.56", QCryptographicHash::hash(Installatore, QCryptographicHash::Sha256).toHex().toStdString()));
            // Signed as 3.3.54, then altered to 3.3.64, newer than 3.3.55, so only the signature
            // can refuse it.
            if (quale == "MANOMESSA") return chiavi.fileVersione("3.3.54", Installatore).replace("3.3.54", "3.3.64");
            return {};
        };

        QTemporaryDir dir;
        // "-" means no update.txt at all. Otherwise %1 becomes the server's base address.
        if (updateTxt != "-") scrivi(dir.filePath(QStringLiteral("update.txt")), QString::fromLatin1(updateTxt).arg(server.base()).toLatin1());
        // The endless row serves a valid file that never ends. An empty servito sets no route, so
        // the server answers 404.
        if (servito == "SENZAFINE")
            server.imposta(QStringLiteral("/v.upd"), ServerHTTP::senzaFine(versione("NUOVA")));
        else if (!servito.isEmpty())
            server.pagina(QStringLiteral("/v.upd"), versione(servito));
        // A local version file already present, named from update.txt's second line.
        if (!precedente.isEmpty()) scrivi(dir.filePath(QStringLiteral("quintora.upd")), versione(precedente));
        // Always present, with the content whose hash the signed files carry.
        scrivi(dir.filePath(QStringLiteral("update")), Installatore);

        QStringList domande, avviati;
        ParametriControlloAggiornamenti p;
        p.cartellaProgramma = dir.path();
        p.versioneProgramma = QStringLiteral("3.3.55");
        p.chiavePubblicaHex = chiavi.pubblicaHex();
        // Records every question asked and gives the row's answer.
        p.chiedi = [&](const QString& testo, const QString& titolo) {
            domande << testo + u'|' + titolo;
            return risposta;
        };
        // Records what would be started and reports success without running anything.
        p.avvia = [&](const QString& programma) {
            avviati << programma;
            return true;
        };
        QCOMPARE(static_cast<int>(ControllaAggiornamenti(p)), esito);
        // The question is asked exactly once when expected, with the title "Quintora3", and never
        // otherwise.
        QCOMPARE(domande, chiesto ? QStringList{Domanda + QStringLiteral("|Quintora3")} : QStringList{});
        // The installer from the program folder is started only when the outcome says so.
        QCOMPARE(avviati, esito == static_cast<int>(EsitoControlloAggiornamenti::InstallatoreAvviato)
                              ? QStringList{dir.filePath(QStringLiteral("update"))}
                              : QStringList{});
        // When update.txt is missing or lacks three lines, including the two-line one naming a
        // folder, the server must not be reached.
        if (updateTxt == "-" || updateTxt.count('\n') != 3) QVERIFY(server.richieste.isEmpty());
        // Even the endless answer must stop well below 8 MiB sent.
        QVERIFY(server.byteInviati < 8 * 1024 * 1024);
        // The endless answer must not leave a version file behind.
        if (servito == "SENZAFINE") QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("quintora.upd"))));
    }

    // update.txt, the version file or the installer that is not a file (a named pipe waits for a
    // writer when opened) or is far larger than it can be: the check ends at once, offering nothing.
    void fileDelProgrammaNonFile() {
        const Chiavi chiavi;
        struct Caso {
            const char* nome;
            const char* file;  // in the program folder
            bool tubo;         // a named pipe, else a sparse file of 1 GB
            // Requests expected: none when update.txt or the version file is the obstacle, one
            // when only the installer is, since the version file is fetched first.
            int richieste;
        };
        const Caso casi[] = {
            {"update.txt named pipe", "update.txt", true, 0},
            {"update.txt of 1 GB", "update.txt", false, 0},
            {"version file named pipe", "quintora.upd", true, 0},
            {"installer named pipe", "update", true, 1},
        };
        for (const Caso& c : casi) {
            server.richieste.clear();
            QTemporaryDir dir;
            const QString percorso = dir.filePath(QString::fromLatin1(c.file));
            // Writes a valid update.txt unless it is the file under test, and likewise the
            // installer below.
            if (c.file != QByteArray("update.txt"))
                scrivi(dir.filePath(QStringLiteral("update.txt")), (server.base() + QStringLiteral("/v.upd\r\nquintora\r\n")).toLatin1());
            if (c.file != QByteArray("update")) scrivi(dir.filePath(QStringLiteral("update")), Installatore);
            server.pagina(QStringLiteral("/v.upd"), chiavi.fileVersione("3.3.56", Installatore));
            if (c.tubo) {
                QCOMPARE(::mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
            } else {
                // Starts the file with valid update.txt text, then extends it to 2^30 =
                // 1,073,741,824 bytes. Only its size can refuse it.
                QFile f(percorso);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write((server.base() + QStringLiteral("/v.upd\r\nquintora\r\n")).toLatin1());
                QVERIFY(f.resize(1LL << 30));
            }
            ParametriControlloAggiornamenti p;
            p.cartellaProgramma = dir.path();
            p.versioneProgramma = QStringLiteral("3.3.55");
            p.chiavePubblicaHex = chiavi.pubblicaHex();
            bool chiesto = false;
            // Records whether the question was ever asked; the answer would be yes.
            p.chiedi = [&](const QString&, const QString&) { return chiesto = true; };
            p.avvia = [](const QString&) { return true; };
            QVERIFY2(ControllaAggiornamenti(p) == EsitoControlloAggiornamenti::NessunaOfferta, c.nome);
            QVERIFY2(!chiesto, c.nome);
            QVERIFY2(server.richieste.size() == c.richieste, c.nome);
            // The pipe is still a pipe after the check, neither replaced nor removed.
            if (c.tubo) QVERIFY2(QFileInfo(percorso).exists() && !QFileInfo(percorso).isFile(), c.nome);
        }
    }

    // Why a file of the program folder can't be opened, in the player's words: never a size or a
    // kind of file it doesn't have, never the system's English text.
    void fileDelProgrammaPerche() {
        QTemporaryDir dir;
        const QString pieno = dir.filePath(QStringLiteral("pieno"));
        // 100 bytes: too large for a maximum of 99, accepted with a maximum of 100.
        scrivi(pieno, QByteArray(100, 'x'));
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("tubo"))).constData(), 0600) == 0);
        // A link pointing to itself, so resolving it never ends.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("anello")), dir.filePath(QStringLiteral("anello"))));
        struct Caso { const char* nome; QString percorso; qint64 massimo; QString perche; };
        const Caso casi[] = {
            {"missing", dir.filePath(QStringLiteral("assente")), 1000, QStringLiteral("Percorso non trovato")},
            {"inside a file", pieno + QStringLiteral("/dentro"), 1000, QStringLiteral("Percorso non trovato")},
            {"a link to itself", dir.filePath(QStringLiteral("anello")), 1000, QStringLiteral("Troppi collegamenti simbolici nel percorso")},
            {"named pipe", dir.filePath(QStringLiteral("tubo")), 1000, QStringLiteral("Il percorso non indica un file")},
            {"folder", dir.path(), 1000, QStringLiteral("Il percorso non indica un file")},
            {"too large", pieno, 99, QStringLiteral("Il file supera 99 byte")},
        };
        for (const Caso& c : casi) {
            QFile f;
            QString perche;
            // Each case fails with its own reason, filled into perche.
            QVERIFY2(!ApriFileProgramma(f, c.percorso, c.massimo, &perche), c.nome);
            QCOMPARE(perche, c.perche);
        }
        QFile f;
        // A file exactly the size of the maximum opens, and reads back all 100 bytes.
        QVERIFY(ApriFileProgramma(f, pieno, 100));
        QCOMPARE(f.readAll().size(), 100);
    }

    // A link named like the version file, to a file outside the program folder: the download
    // does not write through it, and what it points to stays as it was.
    void fileVersioneCollegamento() {
        const Chiavi chiavi;
        QTemporaryDir dir, fuori;
        scrivi(dir.filePath(QStringLiteral("update.txt")), (server.base() + QStringLiteral("/v.upd\r\nquintora\r\n")).toLatin1());
        scrivi(dir.filePath(QStringLiteral("update")), Installatore);
        server.pagina(QStringLiteral("/v.upd"), chiavi.fileVersione("3.3.56", Installatore));
        const QString vero = fuori.filePath(QStringLiteral("vero"));
        scrivi(vero, "di un altro");
        // The link takes the name of the local version file, "quintora" plus ".upd".
        QVERIFY(QFile::link(vero, dir.filePath(QStringLiteral("quintora.upd"))));
        ParametriControlloAggiornamenti p;
        p.cartellaProgramma = dir.path();
        p.versioneProgramma = QStringLiteral("3.3.55");
        p.chiavePubblicaHex = chiavi.pubblicaHex();
        // Would refuse the offer; avvia is left unset.
        p.chiedi = [](const QString&, const QString&) { return false; };
        QCOMPARE(ControllaAggiornamenti(p), EsitoControlloAggiornamenti::NessunaOfferta);
        // The link is found before any download, so nothing is requested.
        QVERIFY(server.richieste.isEmpty());
        QCOMPARE(leggi(vero), QByteArray("di un altro"));
        // The link stays a link, not replaced by a downloaded file.
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("quintora.upd"))).isSymLink());
    }

    // A version server that accepts the connection and then sends nothing: the check gives up by
    // its own short deadline, far sooner than the network's general time-outs (set here to ten
    // minutes, so that only the check's deadline can end it).
    void serverDellaVersioneFermo() {
        // A bare listener that accepts connections and never writes anything.
        QTcpServer fermo;
        QVERIFY(fermo.listen(QHostAddress::LocalHost, 0));
        std::vector<std::unique_ptr<QTcpSocket>> connessioni;
        // The accepted sockets are kept, so each connection stays open and the request hangs
        // unanswered.
        connect(&fermo, &QTcpServer::newConnection, &fermo, [&] {
            while (QTcpSocket* s = fermo.nextPendingConnection()) connessioni.emplace_back(s);
        });
        // Ten minutes each, so only the check's own deadline can end the request.
        ImpostaTimeoutRete(600'000);
        ImpostaScadenzaRete(600'000);
        const Chiavi chiavi;
        QTemporaryDir dir;
        // update.txt points at the silent listener's port.
        scrivi(dir.filePath(QStringLiteral("update.txt")),
               QStringLiteral("http://127.0.0.1:%1/v.upd\r\nquintora\r\n").arg(fermo.serverPort()).toLatin1());
        scrivi(dir.filePath(QStringLiteral("update")), Installatore);
        ParametriControlloAggiornamenti p;
        p.cartellaProgramma = dir.path();
        p.versioneProgramma = QStringLiteral("3.3.55");
        p.chiavePubblicaHex = chiavi.pubblicaHex();
        bool chiesto = false;
        p.chiedi = [&](const QString&, const QString&) { return chiesto = true; };
        QElapsedTimer orologio;
        orologio.start();
        QCOMPARE(ControllaAggiornamenti(p), EsitoControlloAggiornamenti::NessunaOfferta);
        const qint64 durata = orologio.elapsed();
        QVERIFY(!chiesto);
        QVERIFY(!connessioni.empty());  // the server was reached and held the request
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("quintora.upd"))));
        // The deadline ends it; a minute is room enough for any load and far below the time-outs.
        QVERIFY2(durata < 60'000, qPrintable(QString::number(durata)));
    }

    // The installer is overwritten while the question is shown. The check must not start it, even
    // after a yes, because its content no longer matches the verified hash.
    void installatoreCambiatoDuranteLaDomanda() {
        const Chiavi chiavi;
        QTemporaryDir dir;
        // Lines ended by "\n" alone are read like "\r\n" ones.
        scrivi(dir.filePath(QStringLiteral("update.txt")), (server.base() + QStringLiteral("/v.upd\nquintora\n")).toLatin1());
        // 4.0.0 is newer than 3.3.55, so the question is reached.
        server.pagina(QStringLiteral("/v.upd"), chiavi.fileVersione("4.0.0", Installatore));
        scrivi(dir.filePath(QStringLiteral("update")), Installatore);
        ParametriControlloAggiornamenti p;
        p.cartellaProgramma = dir.path();
        p.versioneProgramma = QStringLiteral("3.3.55");
        p.chiavePubblicaHex = chiavi.pubblicaHex();
        bool avviato = false;
        p.chiedi = [&](const QString&, const QString&) {
            scrivi(dir.filePath(QStringLiteral("update")), "sostituito");
            return true;
        };
        p.avvia = [&](const QString&) { return avviato = true; };
        // The outcome is no offer and the installer is not started, despite the yes.
        QCOMPARE(ControllaAggiornamenti(p), EsitoControlloAggiornamenti::NessunaOfferta);
        QVERIFY(!avviato);
    }

private:
    ServerHTTP server;
};

QTEST_MAIN(TestServiziProgramma)
#include "test_servizi_programma.moc"
