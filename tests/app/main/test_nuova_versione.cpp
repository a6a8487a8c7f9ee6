// The main window's new-version check (Timer1) with the key of the shipped database, and the zip
// extraction as the windows use it, with the message double.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <sodium.h>
#include <zip.h>

#include "app/main/avvio.h"
#include "app/main/frmownmnu.h"
#include "app/core/servizi_programma.h"
#include "engine/core/versione.h"
#include "platform/database.h"
#include "support/server_http.h"
#include "support/supporto.h"

using namespace quintora;
using prova::ServerHTTP;

namespace {

void scrivi(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

QByteArray leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

struct Chiavi {
    unsigned char pubblica[crypto_sign_PUBLICKEYBYTES];
    unsigned char segreta[crypto_sign_SECRETKEYBYTES];
    Chiavi() { crypto_sign_keypair(pubblica, segreta); }
    QString pubblicaHex() const {
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pubblica), sizeof pubblica).toHex());
    }
    QByteArray fileVersione(const QByteArray& versione, const QByteArray& installatore) const {
        const QByteArray hash = QCryptographicHash::hash(installatore, QCryptographicHash::Sha256).toHex();
        const QByteArray corpo = QByteArray::fromStdString(ComponiContenutoVersione(versione.toStdString(), hash.toStdString()));
        unsigned char f[crypto_sign_BYTES];
        crypto_sign_detached(f, nullptr, reinterpret_cast<const unsigned char*>(corpo.constData()),
                             static_cast<unsigned long long>(corpo.size()), segreta);
        return corpo + "firma=" + QByteArray(reinterpret_cast<const char*>(f), sizeof f).toHex() + "\r\n";
    }
};

// The installer leaves a mark next to itself, so that the test sees it has really been started.
const QByteArray Installatore = "#!/bin/sh\necho avviato > \"$(dirname \"$0\")/avviato.txt\"\n";

void creaZip(const QString& percorso, const QList<QPair<QByteArray, QByteArray>>& voci) {
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    QVERIFY(z);
    for (const auto& [nome, dati] : voci) {
        zip_source_t* s = zip_source_buffer(z, dati.constData(), static_cast<zip_uint64_t>(dati.size()), 0);
        QVERIFY(zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) >= 0);
    }
    QVERIFY(zip_close(z) == 0);
}

} // namespace

class TestNuovaVersione : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(sodium_init() >= 0); }
    void init() { QVERIFY(server.avvia()); }
    void cleanup() { server.rinnova(); }

    void timer1_data() {
        QTest::addColumn<QByteArray>("servito");  // version on the server; "-": no update.txt
        QTest::addColumn<bool>("chiave");         // the key set in the database (else as shipped: empty)
        QTest::addColumn<bool>("manomesso");
        QTest::addColumn<bool>("risposta");       // answer to the question, when asked
        QTest::addColumn<bool>("chiesto");
        QTest::newRow("senza update.txt") << QByteArray("-") << true << false << true << false;
        QTest::newRow("chiave non impostata") << QByteArray("3.3.56") << false << false << true << false;
        QTest::newRow("stessa versione") << QByteArray("3.3.55") << true << false << true << false;
        QTest::newRow("versione precedente") << QByteArray("3.2.0") << true << false << true << false;
        QTest::newRow("file manomesso") << QByteArray("3.3.56") << true << true << true << false;
        QTest::newRow("nuova, no") << QByteArray("3.3.56") << true << false << false << true;
        QTest::newRow("nuova, sì") << QByteArray("3.3.56") << true << false << true << true;
    }
    void timer1() {
        QFETCH(QByteArray, servito);
        QFETCH(bool, chiave);
        QFETCH(bool, manomesso);
        QFETCH(bool, risposta);
        QFETCH(bool, chiesto);

        prova::Ambiente amb;
        const Chiavi chiavi;
        const QString cartella = amb.cartella();
        if (servito != "-") {
            scrivi(cartella + QStringLiteral("/update.txt"), (server.base() + QStringLiteral("/q.upd\r\nquintora\r\n")).toLatin1());
            QByteArray file = chiavi.fileVersione(servito, Installatore);
            if (manomesso) file.replace("versione=" + servito, "versione=9.9.9");
            server.pagina(QStringLiteral("/q.upd"), file);
        }
        scrivi(cartella + QStringLiteral("/update"), Installatore);
        QVERIFY(QFile::setPermissions(cartella + QStringLiteral("/update"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (chiave) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("chiave"));
            db.setDatabaseName(amb.percorsoDb());
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("update impostazioni set valore = ? where chiave = 'chiave_pubblica_versione'"));
            q.addBindValue(chiavi.pubblicaHex());
            QVERIFY(q.exec());
            QCOMPARE(q.numRowsAffected(), 1);  // the shipped row
        }
        QSqlDatabase::removeDatabase(QStringLiteral("chiave"));

        int fine = 0;
        Impostazioni imp;
        imp.saltaPausaSplash = true;
        // As the program's end does: leaving the event loop closes every window still on screen.
        imp.allaFineProgramma = [&fine] {
            ++fine;
            QApplication::closeAllWindows();
        };
        Contesto c(imp);
        QVERIFY(AvviaProgramma(c));
        auto* m = c.trova<frmOwnMnu>();
        QVERIFY(m);
        prova::spunta(m, {7, 21});  // an unsaved system: no save question all the same

        prova::DoppioInterfaccia ui;
        if (chiesto) ui.risposte << (risposta ? Risposta::Yes : Risposta::No);
        m->Timer1_Timer();

        QVERIFY(!m->Timer1->isActive());
        if (!chiesto) {
            QVERIFY(ui.mostrati.isEmpty());
            QCOMPARE(fine, 0);
            if (servito == "-") QVERIFY(server.richieste.isEmpty());
            return;
        }
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, QStringLiteral("nuova versione disponibile di Quintora3\r\nAggiornare adesso?"));
        QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("Quintora3"));
        QCOMPARE(ui.mostrati[0].pulsanti, Pulsanti::YesNo);
        QCOMPARE(ui.mostrati[0].icona, Icona::Nessuna);
        if (!risposta) {
            QCOMPARE(fine, 0);
            QVERIFY(!QFile::exists(cartella + QStringLiteral("/avviato.txt")));
            return;
        }
        // Yes: the installer runs and the program ends at once, skipping every step of the exit.
        QCOMPARE(fine, 1);
        QCOMPARE(ui.mostrati.size(), 1);  // no save question on the way out
        // The installer is a process of its own: wait for its trace as long as a busy machine needs.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cartella + QStringLiteral("/avviato.txt")), 120000);
        QVERIFY(c.caricata<frmOwnMnu>());
        QVERIFY(DbArchivioAperto());
        QVERIFY(!c.sistema().SistemaSalvato);
    }

    void decomprimiZip() {
        prova::DoppioInterfaccia ui;
        QTemporaryDir dir;
        const QString zip = dir.filePath(QStringLiteral("matrici.zip"));
        const QString cartella = dir.filePath(QStringLiteral("matrici"));

        // No archive: the folder is made, nothing is said.
        QCOMPARE(DecomprimiZip(zip, cartella), EsitoZip::ArchivioAssente);
        QVERIFY(QFileInfo(cartella).isDir());

        // Existing files are replaced without a question.
        scrivi(cartella + QStringLiteral("/m7.txt"), "vecchio contenuto");
        creaZip(zip, {{"m7.txt", "nuovo"}, {"ridotti/m8.txt", "otto"}});
        QCOMPARE(DecomprimiZip(zip, cartella), EsitoZip::Estratto);
        QCOMPARE(leggi(cartella + QStringLiteral("/m7.txt")), QByteArray("nuovo"));
        QCOMPARE(leggi(cartella + QStringLiteral("/ridotti/m8.txt")), QByteArray("otto"));
        QVERIFY(ui.mostrati.isEmpty());

        // An entry leaving the folder: the whole archive is refused, with the message.
        creaZip(zip, {{"buono.txt", "b"}, {"../x", "fuori"}});
        ui.risposte << Risposta::OK;
        QCOMPARE(DecomprimiZip(zip, cartella), EsitoZip::Fallito);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x"))));
        QVERIFY(!QFile::exists(cartella + QStringLiteral("/buono.txt")));
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Impossibile effettuare unzip!"));
        QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("Quintora3"));
        QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
        QCOMPARE(ui.mostrati[0].pulsanti, Pulsanti::OK);

        // A folder whose parent is missing.
        ui.risposte << Risposta::OK;
        QCOMPARE(DecomprimiZip(zip, dir.filePath(QStringLiteral("a/b"))), EsitoZip::Fallito);
        QCOMPARE(ui.mostrati.size(), 2);
        QCOMPARE(ui.mostrati[1].testo, QStringLiteral("Impossibile effettuare unzip!"));
    }

private:
    ServerHTTP server;
};

QTEST_MAIN(TestNuovaVersione)
#include "test_nuova_versione.moc"
