// The shares of the system (table quotesistema) when the database can't be written or is locked
// by another program: opening, saving and the shares window through the main window's commands.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "app/core/quote_sistema.h"
#include "app/main/frmownmnu.h"
#include "app/persistence/comandi_file.h"
#include "app/persistence/sistema_salvato.h"
#include "app/printing/form23.h"
#include "app/printing/frmprintview.h"
#include "platform/database.h"
#include "printing/prova_stampa.h"
#include "support/modale.h"
#include "support/stampante_prova.h"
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
    void finestraDopoUnBlocco();
    void finestraSuArchivioDiSolaLettura();
    void finestraConArchivioBloccato();

private:
    QString file(const QString& nome) const { return dir.filePath(nome); }
    // Opens "Divisione in quote" from the menu and runs `azione` on the window, which then closes.
    void nellaFinestraQuote(const std::function<void(Form23*)>& azione);
    // A developed system with two shares, saved to `nome`.
    void sistemaConDueQuote(const QString& nome);

    QTemporaryDir dir;
};

void TestQuoteSistema::sistemaConDueQuote(const QString& nome) {
    spuntaPrimi(m, 7);
    condizionateDalPronostico(c->sistema());
    AllineaPannelli(c->sistema());  // the panels as a development leaves them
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
    QCOMPARE(ui.messaggi().size(), 2);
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

void TestQuoteSistema::nellaFinestraQuote(const std::function<void(Form23*)>& azione) {
    bool vista = false;
    quandoVisibile<Form23>(*c, [&](Form23* f) {
        vista = true;
        azione(f);
        f->axButton5->click();
    });
    m->DividiQuote->trigger();
    QVERIFY(vista);
    QVERIFY(!c->caricata<Form23>());
}

namespace {
QStringList nomi(const Form23* f) {
    QStringList r;
    for (const Partecipante& p : f->partecipanti()) r << p.nominativo;
    return r;
}
} // namespace

// A system opened while another program held the archive: once the lock is gone the window lists
// its two shares, and one more added there reaches the saved file.
void TestQuoteSistema::finestraDopoUnBlocco() {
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
        QCOMPARE(ui.messaggi().last().testo, MsgQuoteNonCaricate.arg(Bloccato));
    }
    QStringList visti;
    nellaFinestraQuote([&](Form23* f) {
        visti = nomi(f);
        QCOMPARE(f->Text1->text(), QString("4"));
        QCOMPARE(f->lblQuoteLibere->text(), QString(" 0"));
        // Anna gives her share to Zeno.
        f->DBGrid1->selectRow(0);
        ui.risposte << Risposta::Yes;
        f->axButton2->click();
        ui.testi << "Zeno Nuovo" << "333" << "1";
        f->axButton1->click();
        QCOMPARE(nomi(f), (QStringList{"Mario Rossi", "Zeno Nuovo"}));
    });
    QCOMPARE(visti, (QStringList{"Anna", "Mario Rossi"}));
    QCOMPARE(ui.messaggi().size(), 2);  // the opening's, the deletion's question
    m->Salva->trigger();
    QVERIFY(c->sistema().SistemaSalvato);
    QCOMPARE(quoteNelFile(leggi(a), 2),
             (QList<QByteArray>{"2\r", "\"4\"\r", "\"Mario Rossi\"\r", "\"06 123\"\r", "\"3\"\r", "\"75,00\"\r", "\"4\"\r",
                                "\"Zeno Nuovo\"\r", "\"333\"\r", "\"1\"\r", "\"25,00\"\r"}));
    QCOMPARE(amb->righe("quotesistema"), 2);
}

// The archive read-only with another system's share left in the table: the window shows, prints and
// resets the shares of the system opened, and what is added reaches the saved file.
void TestQuoteSistema::finestraSuArchivioDiSolaLettura() {
    const QString a = file("a.qsy");
    sistemaConDueQuote(a);
    m->Nuovo->trigger();
    QVERIFY(amb->esegui("INSERT INTO quotesistema VALUES ('9', 'Altro sistema', '', '9', '100,00')"));
    riapriArchivio(LetturaBreve);
    DoppioInterfaccia ui;
    ui.file << a;
    ui.risposte << Risposta::OK;
    m->Apri->trigger();
    StampanteRegistratrice stampante;
    QStringList visti;
    PaginaLetta pagina;
    nellaFinestraQuote([&](Form23* f) {
        visti = nomi(f);
        quandoVisibile<frmPrintView>(*c, [&](frmPrintView* v) {
            pagina = LeggiPagina(v->PrinterPreview1->documento(), 1);
            v->close();
        });
        f->axButton3->click();
        ui.risposte << Risposta::Yes;
        f->axButton4->click();
        QVERIFY(f->partecipanti().empty());
        QCOMPARE(f->DBGrid1->rowCount(), 0);
        f->Text1->setText("2");
        ui.testi << "Zeno Nuovo" << "333" << "1";
        f->axButton1->click();
        QCOMPARE(nomi(f), QStringList{"Zeno Nuovo"});
    });
    QCOMPARE(visti, (QStringList{"Anna", "Mario Rossi"}));
    QVERIFY(pagina.trova("Partecipanti al sistema: 2"));
    QVERIFY(pagina.trova("Numero di quote: 4"));
    QStringList stampati;
    for (const TestoStampato& t : pagina.testi)
        if (t.punto.y() >= 1670 && t.punto.y() < 3800) stampati << t.testo.left(12).trimmed();
    QCOMPARE(stampati, (QStringList{"Anna", "Mario Rossi"}));
    QCOMPARE(ui.messaggi().size(), 2);  // the opening's, the reset's question
    // The table could take nothing: the system's shares wait in memory and are saved with it.
    QCOMPARE(amb->righe("quotesistema"), 1);
    QVERIFY(!c->sistema().SistemaSalvato);
    ui.file << file("b.qsy");
    QCOMPARE(SalvaConNome(*c), EsitoSalvataggio::Salvato);
    QCOMPARE(quoteNelFile(leggi(file("b.qsy")), 1),
             (QList<QByteArray>{"1\r", "\"2\"\r", "\"Zeno Nuovo\"\r", "\"333\"\r", "\"1\"\r", "\"50,00\"\r"}));
}

// Shares that can't be read at all, with none waiting: the window says so and does not open. A
// table that can be read but not written: the changes wait in memory and reach the file.
void TestQuoteSistema::finestraConArchivioBloccato() {
    const QString a = file("a.qsy");
    sistemaConDueQuote(a);
    DoppioInterfaccia ui;
    {
        Blocco blocco(amb->percorsoDb(), "EXCLUSIVE");
        QVERIFY(blocco.ok());
        ui.risposte << Risposta::OK;
        m->DividiQuote->trigger();
        QCOMPARE(ui.messaggi().size(), 1);
        QCOMPARE(ui.messaggi()[0].testo, MsgQuoteNonDisponibili.arg(Bloccato));
        QCOMPARE(ui.messaggi()[0].titolo, QString("Errore di I/O"));
        QVERIFY(!c->caricata<Form23>());
        QVERIFY(c->sistema().SistemaSalvato);
    }
    {
        Blocco blocco(amb->percorsoDb(), "IMMEDIATE");
        QVERIFY(blocco.ok());
        nellaFinestraQuote([&](Form23* f) {
            QCOMPARE(nomi(f), (QStringList{"Anna", "Mario Rossi"}));
            f->DBGrid1->selectRow(1);
            ui.risposte << Risposta::Yes;
            f->axButton2->click();
            QCOMPARE(nomi(f), QStringList{"Anna"});
        });
        QVERIFY(c->QuoteInSospeso);
        QVERIFY(!c->sistema().SistemaSalvato);
    }
    m->Salva->trigger();
    QVERIFY(c->sistema().SistemaSalvato);
    QCOMPARE(quoteNelFile(leggi(a), 1).mid(0, 3), (QList<QByteArray>{"1\r", "\"4\"\r", "\"Anna\"\r"}));
    QCOMPARE(amb->righe("quotesistema"), 1);
    QVERIFY(!c->QuoteInSospeso);
}

QTEST_MAIN(TestQuoteSistema)
#include "test_quote_sistema.moc"
