// The shares of the system (table quotesistema) when the database can't be written or is locked
// by another program: opening, saving and the shares window through the main window's commands.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "app/core/quote_sistema.h"
#include "app/main/frmownmnu.h"
#include "app/persistence/comandi_file.h"
#include "app/persistence/sistema_salvato.h"
#include "platform/database.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

const QString Titolo = QStringLiteral("Quintora 3.0 - sistema: ");
const QString SolaLettura = QStringLiteral("l'archivio del programma è di sola lettura");
const QString Bloccato = QStringLiteral("l'archivio del programma è bloccato da un altro programma");
const QString ErroreLettura = QStringLiteral("Si è verificato l'errore seguente: impossibile leggere le quote del sistema: ");

QByteArray leggi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The share lines of a saved file: its count and the fields after it.
QList<QByteArray> quoteNelFile(const QByteArray& byte, int quante) {
    QList<QByteArray> r = byte.split('\n');
    r.removeLast();
    return r.mid(r.size() - 1 - 5 * quante);
}

// The program's connection opened again on the same file with `opzioni` (a short wait for a
// locked database, so that a lock held beyond it shows at once; read-only when asked).
void riapriArchivio(const QString& opzioni) {
    const QString percorso = DbArchivio().databaseName();
    ChiudiDbArchivio();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), NomeConnessioneArchivio);
    db.setDatabaseName(percorso);
    db.setConnectOptions(opzioni);
    QVERIFY(db.open());
}
const QString Breve = QStringLiteral("QSQLITE_BUSY_TIMEOUT=50");
const QString LetturaBreve = QStringLiteral("QSQLITE_BUSY_TIMEOUT=50;QSQLITE_OPEN_READONLY");

// Another program's connection holding a write lock ("IMMEDIATE": others may still read;
// "EXCLUSIVE": nobody else reads or writes) until it is destroyed.
class Blocco {
public:
    Blocco(const QString& percorso, const char* tipo) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Nome);
        db.setDatabaseName(percorso);
        ok_ = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN %1").arg(QLatin1String(tipo))) &&
              QSqlQuery(db).exec(QStringLiteral("INSERT INTO quotesistema (nominativo) VALUES ('altro programma')"));
    }
    ~Blocco() {
        {
            QSqlDatabase db = QSqlDatabase::database(Nome, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(Nome);
    }
    bool ok() const { return ok_; }

private:
    inline static const QString Nome = QStringLiteral("altro_programma");
    bool ok_ = false;
};

} // namespace

class TestQuoteSistema : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(dir.isValid());
        QVERIFY(avviaProgramma());
        riapriArchivio(Breve);
    }
    void cleanup() { chiudiProgramma(); }

    void aperturaSuArchivioDiSolaLettura();
    void aperturaConArchivioBloccato();
    void salvataggioConArchivioBloccato();
    void nuovoSistemaSuArchivioDiSolaLettura();

private:
    QString file(const QString& nome) const { return dir.filePath(nome); }
    // A developed system with two shares, saved to `nome`.
    void sistemaConDueQuote(const QString& nome);

    QTemporaryDir dir;
};

void TestQuoteSistema::sistemaConDueQuote(const QString& nome) {
    spuntaPrimi(m, 7);
    condizionateDalPronostico(c->sistema());
    QVERIFY(amb->esegui("INSERT INTO quotesistema VALUES ('4', 'Mario Rossi', '06 123', '3', '75,00')"));
    QVERIFY(amb->esegui("INSERT INTO quotesistema VALUES ('4', 'Anna', NULL, '1', '25,00')"));
    DoppioInterfaccia ui;
    ui.file << nome;
    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    QCOMPARE(quoteNelFile(leggi(nome), 2).first(), QByteArray("2\r"));
}

// The rows of another system stay in a table that can't be written: the shares of the file opened
// are kept in memory, said so, and saved with the system; the system is not saved meanwhile.
void TestQuoteSistema::aperturaSuArchivioDiSolaLettura() {
    const QString a = file("a.qsy");
    sistemaConDueQuote(a);
    m->Nuovo->trigger();
    QCOMPARE(amb->righe("quotesistema"), 0);
    QVERIFY(amb->esegui("INSERT INTO quotesistema VALUES ('9', 'Altro sistema', '', '9', '100,00')"));
    riapriArchivio(LetturaBreve);

    DoppioInterfaccia ui;
    ui.file << a;
    ui.risposte << Risposta::OK;
    m->Apri->trigger();
    QCOMPARE(ui.messaggi().size(), 1);
    QCOMPARE(ui.messaggi()[0].testo, MsgQuoteNonCaricate.arg(SolaLettura));
    QCOMPARE(ui.messaggi()[0].titolo, QString("Errore di I/O"));
    QCOMPARE(ui.messaggi()[0].icona, Icona::Critical);
    // The system is open, but not saved with its shares: leaving asks.
    QCOMPARE(c->sistema().dimensionePronostico(), 7);
    QCOMPARE(m->windowTitle(), Titolo + a);
    QVERIFY(!c->sistema().SistemaSalvato);
    QCOMPARE(amb->righe("quotesistema"), 1);
    ui.risposte << Risposta::Yes;
    ui.file << QString();
    m->Esci->trigger();
    QCOMPARE(ui.messaggi().last().testo, QString("Vuoi salvare il sistema in memoria?"));
    QVERIFY(c->caricata<frmOwnMnu>());

    // The shares window would show the other system's rows: it does not open.
    ui.risposte << Risposta::OK;
    m->DividiQuote->trigger();
    QCOMPARE(ui.messaggi().last().testo, MsgQuoteNonDisponibili.arg(SolaLettura));

    // Saved elsewhere, the system is the file it came from, shares included.
    ui.file << file("b.qsy");
    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    QCOMPARE(leggi(file("b.qsy")), leggi(a));
    QVERIFY(c->sistema().SistemaSalvato);

    // Once the database can be written the table takes them, at the next use.
    riapriArchivio(Breve);
    m->Salva->trigger();
    QCOMPARE(leggi(file("b.qsy")), leggi(a));
    QCOMPARE(amb->righe("quotesistema"), 2);
    QVERIFY(!c->QuoteInSospeso);
    QCOMPARE(ui.messaggi().size(), 3);
}

// A write lock held by another program beyond the wait: the same as a read-only database.
void TestQuoteSistema::aperturaConArchivioBloccato() {
    const QString a = file("a.qsy");
    sistemaConDueQuote(a);
    m->Nuovo->trigger();
    DoppioInterfaccia ui;
    ui.file << a;
    ui.risposte << Risposta::OK;
    {
        Blocco blocco(amb->percorsoDb(), "IMMEDIATE");
        QVERIFY(blocco.ok());
        m->Apri->trigger();
        QCOMPARE(ui.messaggi().size(), 1);
        QCOMPARE(ui.messaggi()[0].testo, MsgQuoteNonCaricate.arg(Bloccato));
        QVERIFY(!c->sistema().SistemaSalvato);
    }
    // Released: "Salva" stores them in the table and writes the file as it was.
    const QByteArray prima = leggi(a);
    m->Salva->trigger();
    QCOMPARE(ui.messaggi().size(), 1);
    QCOMPARE(leggi(a), prima);
    QCOMPARE(amb->righe("quotesistema"), 2);
    QVERIFY(c->sistema().SistemaSalvato);
}

// Shares that can't be read are not saved as none: no file is written, the old one stays whole,
// and the message names the cause.
void TestQuoteSistema::salvataggioConArchivioBloccato() {
    const QString a = file("a.qsy");
    sistemaConDueQuote(a);
    spunta(m, {8});
    const QByteArray prima = leggi(a);
    DoppioInterfaccia ui;
    {
        Blocco blocco(amb->percorsoDb(), "EXCLUSIVE");
        QVERIFY(blocco.ok());
        ui.risposte << Risposta::OK << Risposta::OK;
        m->Salva->trigger();
        ui.file << file("c.qsy");
        m->SalvaConNome->trigger();
        const auto msg = ui.messaggi();
        QCOMPARE(msg.size(), 2);
        for (const BoxMostrato& b : msg) {
            QCOMPARE(b.testo, ErroreLettura + Bloccato + ".");
            QCOMPARE(b.titolo, QString("Errore di I/O"));
            QCOMPARE(b.icona, Icona::Critical);
        }
    }
    QCOMPARE(leggi(a), prima);
    QVERIFY(!QFile::exists(file("c.qsy")));
    QVERIFY(QDir(dir.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(!c->sistema().SistemaSalvato);
    QCOMPARE(c->NomeFileSistema, a);
    QCOMPARE(m->windowTitle(), Titolo + a);
    // Released: the save goes through with both shares.
    m->Salva->trigger();
    QVERIFY(c->sistema().SistemaSalvato);
    const QByteArray dopo = leggi(a);
    QVERIFY(dopo.startsWith("1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n"));
    QCOMPARE(quoteNelFile(dopo, 2), quoteNelFile(prima, 2));
}

// "Nuovo sistema" can't empty a read-only table: the new system still has no shares.
void TestQuoteSistema::nuovoSistemaSuArchivioDiSolaLettura() {
    const QString a = file("a.qsy");
    sistemaConDueQuote(a);
    riapriArchivio(LetturaBreve);
    DoppioInterfaccia ui;
    m->Nuovo->trigger();
    QVERIFY(ui.mostrati.isEmpty());
    QCOMPARE(amb->righe("quotesistema"), 2);
    spuntaPrimi(m, 6);
    ui.file << file("n.qsy");
    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    QCOMPARE(quoteNelFile(leggi(file("n.qsy")), 0), QList<QByteArray>{"0\r"});
}

QTEST_MAIN(TestQuoteSistema)
#include "test_quote_sistema.moc"
