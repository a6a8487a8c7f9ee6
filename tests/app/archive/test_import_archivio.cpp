// The import file tmp.txt in the archive update: read before the pages, whatever its line ends,
// empty lines and header; its draws at their dates' places; kept when it can't be read or holds a
// line that is no draw; the pages read after it as without it.
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>
#include <new>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "app/archive/aggiorna_archivio.h"
#include "archive/archivio_aggiornamento.h"
#include "support/server_http.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Caps this process's address space at what it uses now plus `margine` bytes, for its lifetime.
class LimiteIndirizzi {
public:
    explicit LimiteIndirizzi(rlim_t margine) {
        getrlimit(RLIMIT_AS, &prima_);
        QFile statm(QStringLiteral("/proc/self/statm"));
        const bool letto = statm.open(QIODevice::ReadOnly);
        const rlim_t usati = letto ? statm.readAll().split(' ').value(0).toULongLong() * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) : 0;
        rlimit limite = prima_;
        limite.rlim_cur = usati + margine;
        attivo_ = letto && usati > 0 && (prima_.rlim_max == RLIM_INFINITY || limite.rlim_cur <= prima_.rlim_max) &&
                  setrlimit(RLIMIT_AS, &limite) == 0;
    }
    ~LimiteIndirizzi() {
        if (attivo_) setrlimit(RLIMIT_AS, &prima_);
    }
    bool attivo() const { return attivo_; }

private:
    rlimit prima_{};
    bool attivo_ = false;
};

} // namespace

class TestImportArchivio : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ServerHTTP::TempiLarghi();
        QVERIFY(server.avvia());
    }
    void cleanup() { server.rinnova(); }

    // tmp.txt with old dates and out of order: every draw whose date the archive lacks goes in at
    // its date's place, the older ones included, and the pages of the following years go after.
    void buchiRiempitiDaTmpTxt() {
        server.pagina(PercorsoAnno + QStringLiteral("2024"), PaginaDiProva(QStringLiteral("archivio-2024.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2025"), PaginaDiProva(QStringLiteral("archivio-2025.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026.html")));
        Archivio a(server.base());
        semina(a);
        a.scriviImport("Data\tN1\tN2\tN3\tN4\tN5\tN6\tJolly\r\n"
                       "----\r\n"
                       "04/01/2025\t5\t6\t7\t8\t9\t10\t11\r\n"
                       "20/12/2024\t1\t12\t23\t34\t45\t56\t67\r\n"
                       "28/12/2024\t4\t15\t26\t37\t48\t59\t70\r\n"
                       "02/01/2025\t3\t10\t21\t44\t62\t87\t50\r\n"
                       "13/10/2006\t9\t19\t29\t39\t49\t59\t69\r\n");
        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::Completato);
        QVERIFY(!a.importPresente());
        QCOMPARE(r.aggiunte, 4 + 4 + 2);
        const QStringList righe = a.sestine();
        QCOMPARE(a.idEDate(), (QStringList{"1|2006-10-13", "2|2024-12-20", "3|2024-12-28", "4|2024-12-31", "5|2025-01-02",
                                           "6|2025-01-04", "7|2025-12-11", "8|2025-12-13", "9|2025-12-27", "10|2025-12-30",
                                           "11|2026-01-03", "12|2026-01-05"}));
        // A draw put in a hole has its parameters, and the row it pushed on keeps its own.
        QCOMPARE(righe.mid(1, 3), (QStringList{QStringLiteral("2|2024-12-20|1 12 23 34 45 56 67|3 3 171"),
                                               QStringLiteral("3|2024-12-28|4 15 26 37 48 59 70|3 3 189"),
                                               QStringLiteral("4|2024-12-31|1 2 3 4 5 6 7|3 3 21")}));
        QCOMPARE(MessaggioFineAggiornamento(r).testo, completato(10, Note2025, 4));
    }

    // tmp.txt holding only the latest draw (typed while the site was down), or an old draw the
    // archive lacks: its draws go in first, and the pages are read as without it, from the year of
    // the last draw archived before the update, in the same update.
    void tmpTxtAccantoAllePagine() {
        server.pagina(PercorsoAnno + QStringLiteral("2025"), PaginaDiProva(QStringLiteral("archivio-2025.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026-data-errata.html")));
        const QString del3 = QStringLiteral("'2026-01-03', 1, 13, 24, 35, 46, 57, 68, 2, 4, 176");
        const QString del30 = QStringLiteral("'2025-12-30', 3, 14, 27, 45, 60, 88, 9, 3, 3, 237");
        struct Caso {
            const char* nome;
            QString archiviata;
            QByteArray import;
            int aggiunte, daFile;
            QStringList pagine;
            QStringList date;  // id|date afterwards
        };
        const Caso casi[] = {
            {"the latest draw, within the current year", del3, "h1\nh2\n10/01/2026\t7\t18\t29\t40\t51\t62\t73\n", 3, 1,
             {PercorsoAnno + QStringLiteral("2026")}, {"1|2026-01-03", "2|2026-01-04", "3|2026-01-05", "4|2026-01-10"}},
            {"an old draw, within the current year", del3, "h1\nh2\n14/11/1998\t9\t19\t29\t39\t49\t59\t69\n", 4, 1,
             {PercorsoAnno + QStringLiteral("2026")}, {"1|1998-11-14", "2|2026-01-03", "3|2026-01-04", "4|2026-01-05", "5|2026-01-10"}},
            {"an old draw, the archive ending the year before", del30, "h1\nh2\n14/11/1998\t9\t19\t29\t39\t49\t59\t69\n", 1 + 3 + 4, 1,
             {PercorsoAnno + QStringLiteral("2025"), PercorsoAnno + QStringLiteral("2026")},
             {"1|1998-11-14", "2|2025-12-11", "3|2025-12-13", "4|2025-12-27", "5|2025-12-30", "6|2026-01-03", "7|2026-01-04",
              "8|2026-01-05", "9|2026-01-10"}},
        };
        for (const Caso& c : casi) {
            server.richieste.clear();
            Archivio a(server.base());
            a.inserisci({c.archiviata});
            a.scriviImport(c.import);
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            QVERIFY2(r.esito == EsitoAggiornamento::Completato, c.nome);
            QCOMPARE(r.aggiunte, c.aggiunte);
            QCOMPARE(r.aggiunteDaFile, c.daFile);
            QCOMPARE(server.pagineChieste(), c.pagine);
            QVERIFY(!a.importPresente());
            QCOMPARE(a.idEDate(), c.date);
            QVERIFY2(MessaggioFineAggiornamento(r).testo.startsWith(
                         QStringLiteral("Aggiornamento completato.\rEstrazioni aggiunte: %1.\rDal file tmp.txt: 1.\r\r").arg(c.aggiunte)),
                     c.nome);
        }
    }

    // A page that can't be read after tmp.txt's draws went in: they stay, and the message says both.
    void tmpTxtEPaginaFallita() {
        server.imposta(PercorsoAnno + QStringLiteral("2024"), ServerHTTP::conStato(500));
        Archivio a(server.base());
        semina(a);
        a.scriviImport("h1\nh2\n14/11/1998\t9\t19\t29\t39\t49\t59\t69\n20/12/2024\t1\t12\t23\t34\t45\t56\t67\n");
        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::NonEffettuato);
        QCOMPARE(r.aggiunte, 2);
        QVERIFY(!a.importPresente());
        QCOMPARE(a.sestine().size(), 4);
        QCOMPARE(MessaggioFineAggiornamento(r).testo,
                 QStringLiteral("Aggiornamento NON effettuato!\rLa pagina dei risultati del 2024 non è disponibile: il server ha "
                                "risposto con l'errore 500.\rLe 2 estrazioni aggiunte dal file tmp.txt restano in archivio."));
    }

    // The shapes a player gives tmp.txt: empty lines anywhere, a lone CR, no header or one line of
    // it, a spreadsheet's CSV, text copied from a web page, a Windows editor's "Unicode". Every draw
    // goes in and the file goes; a file with a line that is neither a header nor a draw is kept, the
    // update stops before any page and says where and why, never that it succeeded.
    void formeDiTmpTxt() {
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026.html")));
        const QByteArray d1 = "07/01/2026\t1\t2\t3\t4\t5\t6\t7", d2 = "2026-01-08\t10\t20\t30\t40\t50\t60\t70";
        const QString campi = QStringLiteral("invece di otto (data, sei numeri e jolly, separati da tabulazioni, spazi, punti e "
                                             "virgola o virgole).");
        // The text as a Windows editor saves it as "Unicode": UTF-16 with its BOM.
        const auto utf16 = [](const QString& testo, bool bigEndian) {
            QByteArray b = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
            for (const QChar c : testo) {
                const char alto = static_cast<char>(c.unicode() >> 8), basso = static_cast<char>(c.unicode() & 0xFF);
                b += bigEndian ? alto : basso;
                b += bigEndian ? basso : alto;
            }
            return b;
        };
        struct Caso {
            const char* nome;
            QByteArray testo;
            int daFile;       // draws in; -1: the update fails
            QString errore;   // the failure's message
        };
        const Caso casi[] = {
            {"empty line after the header", "Data\tN1\r\n----\r\n\r\n" + d1 + "\r\n" + d2 + "\r\n", 2, {}},
            {"empty lines everywhere", "\n\nh1\n\nh2\n\n" + d1 + "\n\n\n" + d2 + "\n\n", 2, {}},
            {"CR line ends", "h1\rh2\r" + d1 + "\r" + d2 + "\r", 2, {}},
            {"CR line ends, no last", "h1\rh2\r" + d1 + "\r" + d2, 2, {}},
            {"no header", d1 + "\n" + d2 + "\n", 2, {}},
            {"one header line", "Data\tN1\n" + d1 + "\n" + d2 + "\n", 2, {}},
            {"blanks on an empty line", "h1\nh2\n \t \n" + d1 + "\n", 1, {}},
            {"a header alone", "h1\r\nh2\r\n\r\n", 0, {}},
            {"empty", "", 0, {}},
            {"a trailing Ctrl-Z", "h1\r\n" + d1 + "\r\n\x1A", 1, {}},
            {"saved as UTF-8 with BOM, no header", "\xEF\xBB\xBF" + d1 + "\r\n" + d2 + "\r\n", 2, {}},
            {"dates written d/m/yyyy", "7/1/2026\t1\t2\t3\t4\t5\t6\t7\n8/1/2026 10 20 30 40 50 60 70\n", 2, {}},
            {"one line saved by a spreadsheet with ';'", "07/01/2026;1;2;3;4;5;6;7", 1, {}},
            {"a spreadsheet's CSV with ';', its header and empty columns",
             "Data;N1;N2;N3;N4;N5;N6;Jolly;;\r\n07/01/2026;1;2;3;4;5;6;7;;\r\n08/01/2026;10;20;30;40;50;60;70;;\r\n", 2, {}},
            {"a CSV with ',' and quotes", "\"07/01/2026\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\"\n", 1, {}},
            {"copied from a web page", "07/01/2026\xC2\xA0" "1\xC2\xA0" "2\xC2\xA0" "3\xC2\xA0" "4\xC2\xA0" "5\xC2\xA0" "6\xC2\xA0" "7\n", 1, {}},
            {"one line saved as UTF-16 with BOM", utf16(QString::fromLatin1(d1) + QStringLiteral("\r\n"), false), 1, {}},
            {"saved as UTF-16 big-endian with BOM and a header",
             utf16(QStringLiteral("Data N° Jolly\r\n07/01/2026,1,2,3,4,5,6,7\r\n2026-01-08,10,20,30,40,50,60,70\r\n"), true), 2, {}},
            {"saved as ANSI, its header with N°", "Data\tN\xB0" "1\tN\xB0" "2\tN\xB0" "3\tN\xB0" "4\tN\xB0" "5\tN\xB0" "6\tJolly\r\n" +
             d1 + "\r\n", 1, {}},
            {"a title with the year is not a header", "Estrazioni 2026\n" + d1 + "\n", -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 1: ha 2 campi ") + campi.chopped(1) +
                 QStringLiteral("; un'intestazione non può contenere numeri.")},
            {"a NUL", "h1\nh2\n07/01/2026\t1\t2" + QByteArray(1, '\0') + "\t3\t4\t5\t6\t7\n", -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 3: ha un carattere invisibile (NUL) alla colonna 15.")},
            {"a 0", "Data\n07/01/2026 1 2 3 4 5 6 0\n", -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 2: il jolly 0 non è tra 1 e 90.")},
            {"text after the header", "h1\nh2\nnon una estrazione\n" + d1 + "\n", -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 3: ha 3 campi ") + campi},
            {"a faulty draw among the first two lines", "07/01/2026\t1\t2\t3\t4\t5\t5\t7\n" + d2 + "\n", -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 1: un numero è ripetuto.")},
            {"a date in another form among the first two lines", "01.01.2026\t1\t2\t3\t4\t5\t6\t7\n" + d2 + "\n", -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 1: la data 01.01.2026 non è nella forma gg/mm/aaaa o "
                            "aaaa-mm-gg.")},
            {"a number split by a blank", "h1\n" + d1 + "\n08/01/2026\t10\t20\t30\t4 0\t50\t60\t70\n", -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 3: ha 9 campi ") + campi},
            {"CR line ends, a faulty line", "h1\rh2\r" + d1 + "\r\r07/01/2026 1 2\r", -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 5: ha 3 campi ") + campi},
            // Every faulty line at once, so that one correction of the file is enough.
            {"two faulty lines", "h1\n07/01/2026 1 2 3 4 5 6 0\n" + d2 + "\n08/01/2026 1 2 3 4 5 6 7 8\n", -1,
             QStringLiteral("Il file tmp.txt ha errori in 2 righe:\rriga 2: il jolly 0 non è tra 1 e 90.\rriga 4: ha 9 campi ") +
                 campi},
            {"saved as UTF-16 without its BOM", utf16(QStringLiteral("h1\r\n") + QString::fromLatin1(d1) + QStringLiteral("\r\n"), false).mid(2), -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 1: ha un carattere invisibile (NUL) alla colonna 2; il file "
                            "sembra salvato in UTF-16 senza BOM: salvarlo di nuovo in UTF-8, o in UTF-16 con il BOM.")},
        };
        for (const Caso& c : casi) {
            server.richieste.clear();
            Archivio a(server.base());
            a.esegui(QStringLiteral("insert into sestine values (1, '2026-01-05', 6, 17, 28, 39, 50, 61, 72, 3, 3, 201)"));
            a.scriviImport(c.testo);
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            const QString testo = MessaggioFineAggiornamento(r).testo;
            if (c.daFile < 0) {
                QVERIFY2(r.esito == EsitoAggiornamento::NonEffettuato, c.nome);
                QCOMPARE(testo, QStringLiteral("Aggiornamento NON effettuato!\r") + c.errore);
                QVERIFY2(server.richieste.isEmpty(), c.nome);
                QVERIFY2(a.importPresente(), c.nome);
                QCOMPARE(a.sestine().size(), 1);
                continue;
            }
            QVERIFY2(r.esito == EsitoAggiornamento::Completato, c.nome);
            QVERIFY2(!a.importPresente(), c.nome);
            QCOMPARE(r.aggiunteDaFile, c.daFile);
            QCOMPARE(a.sestine().size(), 1 + 1 + c.daFile);  // 03/01 from the page
            // A file without any draw is said removed.
            const QString note = c.daFile == 0 ? QStringLiteral("\r\rIl file tmp.txt non aveva alcuna estrazione ed è stato eliminato.")
                                               : QString();
            QCOMPARE(testo, completato(1 + c.daFile, note, c.daFile > 0 ? std::optional<int>(c.daFile) : std::nullopt));
        }
    }

    // tmp.txt is typed by hand: a line that would move an archived drawing, give one drawing two
    // dates or one date two drawings does not go in, and the file stays, its lines named with their
    // numbers, until the player mends it; the lines that went in are there already next time.
    void tmpTxtBattutoAMano() {
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026.html")));
        const QString resta = QStringLiteral("\r\rIl file tmp.txt resta nella cartella del programma: queste sue righe non "
                                             "sono entrate in archivio:");
        const QString del9 = QStringLiteral("l'archivio ha gli stessi sei numeri con la data del 09/01/2026: 9 18 27 36 45 54 jolly 63.");
        struct Caso {
            const char* nome;
            QByteArray testo;
            int daFile;
            QString righe;  // the lines named, after `resta`
            QStringList date;
        };
        const Caso casi[] = {
            {"09/01's drawing typed under 07/01", "Data\tNumeri\n07/01/2026\t9\t18\t27\t36\t45\t54\t63\n", 0,
             QStringLiteral("\rriga 2, 07/01/2026 9 18 27 36 45 54 jolly 63: ") + del9,
             {"1|2026-01-03", "2|2026-01-05", "3|2026-01-09"}},
            {"one drawing under two dates", "10/01/2026 1 2 3 4 5 6 7\n12/01/2026 1 2 3 4 5 6 7\n", 0,
             QStringLiteral("\rriga 1, 10/01/2026 1 2 3 4 5 6 jolly 7: gli stessi sei numeri sono anche alla riga 2 con un'altra data."
                            "\rriga 2, 12/01/2026 1 2 3 4 5 6 jolly 7: gli stessi sei numeri sono anche alla riga 1 con un'altra data."),
             {"1|2026-01-03", "2|2026-01-05", "3|2026-01-09"}},
            {"one date twice", "10/01/2026 1 2 3 4 5 6 7\n\n10/01/2026 11 12 13 14 15 16 17\n", 0,
             QStringLiteral("\rriga 1, 10/01/2026 1 2 3 4 5 6 jolly 7: la stessa data è anche alla riga 3 con altri numeri."
                            "\rriga 3, 10/01/2026 11 12 13 14 15 16 jolly 17: la stessa data è anche alla riga 1 con altri numeri."),
             {"1|2026-01-03", "2|2026-01-05", "3|2026-01-09"}},
            {"one line in, one not", "10/01/2026 1 2 3 4 5 6 7\n07/01/2026 9 18 27 36 45 54 63\n", 1,
             QStringLiteral("\rriga 2, 07/01/2026 9 18 27 36 45 54 jolly 63: ") + del9,
             {"1|2026-01-03", "2|2026-01-05", "3|2026-01-09", "4|2026-01-10"}},
            {"a date the archive holds with other numbers", "09/01/2026 9 18 27 36 45 54 64\n", 0,
             QStringLiteral("\rriga 1, 09/01/2026 9 18 27 36 45 54 jolly 64: l'archivio ha per questa data 9 18 27 36 45 54 jolly 63."),
             {"1|2026-01-03", "2|2026-01-05", "3|2026-01-09"}},
        };
        for (const Caso& c : casi) {
            Archivio a(server.base());
            a.inserisci({QStringLiteral("'2026-01-05', 6, 17, 28, 39, 50, 61, 72, 3, 3, 201"),
                          QStringLiteral("'2026-01-09', 9, 18, 27, 36, 45, 54, 63, 2, 4, 189")});
            a.scriviImport(c.testo);
            for (const bool ancora : {false, true}) {
                const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
                QVERIFY2(r.esito == EsitoAggiornamento::Completato, c.nome);
                QVERIFY2(a.importPresente(), c.nome);
                QCOMPARE(a.idEDate(), c.date);
                // Said again by the next update, which finds in the archive what went in.
                const int daFile = ancora ? 0 : c.daFile;
                QCOMPARE(MessaggioFineAggiornamento(r).testo, completato(daFile + (ancora ? 0 : 1), resta + c.righe, daFile));
            }
        }
    }

    // tmp.txt whose draws are stored but that can't be removed: the update is done and says that
    // the file stays; the pages of the later years are still read, not the file again.
    void tmpTxtNonEliminabile() {
        server.pagina(PercorsoAnno + QStringLiteral("2024"), PaginaDiProva(QStringLiteral("archivio-2024.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2025"), PaginaDiProva(QStringLiteral("archivio-2025.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026.html")));
        Archivio a(server.base());
        semina(a);
        a.scriviImport("h1\nh2\n02/01/2025\t3\t10\t21\t44\t62\t87\t50\n");
        const QString percorso = a.cartella.filePath(QStringLiteral("tmp.txt"));
        AvanzamentoAggiornamento avanzamento;
        // Once read, the file gives way to a folder that holds something: nothing can remove it.
        avanzamento.iniziaAnno = [&, fatto = false](int) mutable {
            if (std::exchange(fatto, true)) return;
            QVERIFY(QFile::remove(percorso));
            QVERIFY(QDir().mkpath(percorso + QStringLiteral("/dentro")));
        };
        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), avanzamento, 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::Completato);
        QVERIFY(r.importRimasto);
        QCOMPARE(r.aggiunte, 1 + 4 + 2);
        QCOMPARE(server.pagineChieste(), (QStringList{PercorsoAnno + QStringLiteral("2024"), PercorsoAnno + QStringLiteral("2025"),
                                                PercorsoAnno + QStringLiteral("2026")}));
        QCOMPARE(a.sestine().value(2), QStringLiteral("3|2025-01-02|3 10 21 44 62 87 50|3 3 227"));
        QCOMPARE(MessaggioFineAggiornamento(r).testo,
                 completato(7, Note2025 + QStringLiteral("\r\rLe estrazioni del file tmp.txt sono in archivio, ma il file non si "
                                                         "è potuto eliminare: toglierlo dalla cartella del programma."), 1));
    }

    void fileImport() {
        server.pagina(PercorsoAnno + QStringLiteral("2025"), PaginaDiProva(QStringLiteral("archivio-2025.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026.html")));
        Archivio a(server.base());
        semina(a);
        server.pagina(PercorsoAnno + QStringLiteral("2024"), PaginaDiProva(QStringLiteral("archivio-2024.html")));
        // Read before the pages, from 2024 on; an empty line does not end it.
        a.scriviImport("Data\tN1\tN2\tN3\tN4\tN5\tN6\tJolly\r\n"
                       "----\r\n"
                       "02/01/2025\t\t44\t\t3\t\t21\t\t62\t\t87\t\t10\t\t50\r\n"
                       "2025-01-04 5 6 7 8 9 10 11\r\n"
                       "\r\n"
                       "08/01/2025\t1\t2\t3\t4\t5\t6\t7\r\n");  // 31/12/2024's numbers, eight days later
        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::Completato);
        QVERIFY(!a.importPresente());
        QCOMPARE(server.pagineChieste(), (QStringList{PercorsoAnno + QStringLiteral("2024"), PercorsoAnno + QStringLiteral("2025"),
                                                PercorsoAnno + QStringLiteral("2026")}));
        const QStringList righe = a.sestine();
        const QStringList attese = archivioSeminato + QStringList{QStringLiteral("3|2025-01-02|3 10 21 44 62 87 50|3 3 227"),
                                                                  QStringLiteral("4|2025-01-04|5 6 7 8 9 10 11|3 3 45"),
                                                                  QStringLiteral("5|2025-01-08|1 2 3 4 5 6 7|3 3 21")};
        QCOMPARE(righe.mid(0, 5), attese);
        QCOMPARE(righe.size(), 5 + 6);
    }

    void fileImportVuotoEFallito() {
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026.html")));
        {
            // An empty import file is deleted and the page read.
            Archivio a(server.base());
            a.esegui(QStringLiteral("insert into sestine values (1, '2026-01-01', 1, 2, 3, 4, 5, 6, 7, 3, 3, 21)"));
            a.scriviImport({});
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            QCOMPARE(r.esito, EsitoAggiornamento::Completato);
            QCOMPARE(r.aggiunte, 2);
            QVERIFY(!a.importPresente());
        }
        {
            // A faulty line: nothing of the file enters, the good line neither (nor is it named),
            // the file stays, the update stops; the completion pass still fills the row that
            // lacked its parameters.
            server.richieste.clear();
            Archivio a(server.base());
            semina(a);
            a.scriviImport("h1\nh2\n02/01/2025\t11\t12\t13\t14\t15\t16\t17\n03/01/2025\t1\t2\t3\t4\t5\t95\t7\n");
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            QCOMPARE(r.esito, EsitoAggiornamento::NonEffettuato);
            QVERIFY(a.importPresente());
            QCOMPARE(a.sestine(), archivioSeminato);
            QVERIFY(server.richieste.isEmpty());
            const auto m = MessaggioFineAggiornamento(r);
            QCOMPARE(m.testo, QStringLiteral("Aggiornamento NON effettuato!\rIl file tmp.txt ha un errore alla riga 4: "
                                             "il numero 95 non è tra 1 e 90."));
            QCOMPARE(m.titolo, QStringLiteral("Attenzione"));
            QCOMPARE(m.icona, Icona::Critical);
        }
    }

    // An import file that is not a file, or far larger than any archive, is refused at once: the
    // update is not done, nothing is requested, the archive and the file stay as they were.
    void fileImportRifiutato() {
        const QByteArray inizio = "h1\nh2\n02/01/2025\t1\t2\t3\t4\t5\t6\t7\n";
        struct Caso {
            const char* nome;
            std::function<void(const QString& percorso)> crea;
            bool limiteIndirizzi = false;  // read under an address space far smaller than the file
            QString perche = QStringLiteral("il percorso non indica un file");
        };
        const QString troppoGrande = QStringLiteral("il file supera 8.388.608 byte");
        const Caso casi[] = {
            {"named pipe", [](const QString& p) { QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
            {"link to a named pipe",
             [](const QString& p) {
                 QCOMPARE(::mkfifo(QFile::encodeName(p + QStringLiteral(".tubo")).constData(), 0600), 0);
                 QVERIFY(QFile::link(p + QStringLiteral(".tubo"), p));
             }},
            {"folder", [](const QString& p) { QVERIFY(QDir().mkdir(p)); }},
            {"one byte over the bound",
             [&](const QString& p) {
                 QFile f(p);
                 QVERIFY(f.open(QIODevice::WriteOnly));
                 f.write(inizio);
                 QVERIFY(f.resize(MassimoFileImport + 1));
             },
             false, troppoGrande},
            {"sparse 3 GB",
             [&](const QString& p) {
                 QFile f(p);
                 QVERIFY(f.open(QIODevice::WriteOnly));
                 f.write(inizio);
                 QVERIFY(f.resize(3LL << 30));
             },
             true, troppoGrande},
        };
        for (const Caso& c : casi) {
            server.richieste.clear();
            Archivio a(server.base());
            semina(a);
            const QString percorso = a.cartella.filePath(QStringLiteral("tmp.txt"));
            c.crea(percorso);
            const QFileInfo prima(percorso);
            std::optional<LimiteIndirizzi> limite;
            if (c.limiteIndirizzi) {
                limite.emplace(rlim_t(1) << 30);
                QVERIFY2(limite->attivo(), "address space limit");
            }
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            limite.reset();
            QVERIFY2(r.esito == EsitoAggiornamento::NonEffettuato, c.nome);
            QCOMPARE(MessaggioFineAggiornamento(r).testo,
                     QStringLiteral("Aggiornamento NON effettuato!\rIl file tmp.txt non si può leggere: %1.").arg(c.perche));
            QVERIFY2(server.richieste.isEmpty(), c.nome);
            QCOMPARE(a.sestine(), archivioSeminato);
            const QFileInfo dopo(percorso);
            QVERIFY2(dopo.exists() == prima.exists() && dopo.isSymLink() == prima.isSymLink() && dopo.size() == prima.size(), c.nome);
        }
    }

    // Out of memory in the middle of a year step: the update is not done, the step is rolled back
    // and the import file stays.
    void memoriaEsaurita() {
        for (const bool allInizio : {true, false}) {
            Archivio a(server.base());
            semina(a);
            a.scriviImport("h1\nh2\n02/01/2025\t1\t2\t3\t4\t5\t6\t7\n04/01/2025\t5\t6\t7\t8\t9\t10\t11\n");
            const QStringList prima = a.sestine();
            AvanzamentoAggiornamento avanzamento;
            avanzamento.iniziaAnno = [allInizio](int) {
                if (allInizio) throw std::bad_alloc();
            };
            avanzamento.avanza = [](int valore) {
                if (valore == 2) throw std::bad_alloc();
            };
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), avanzamento, 2026);
            QCOMPARE(r.esito, EsitoAggiornamento::NonEffettuato);
            QCOMPARE(MessaggioFineAggiornamento(r).testo, QStringLiteral("Aggiornamento NON effettuato!\rLa memoria non è bastata."));
            QCOMPARE(a.sestine(), prima);
            QVERIFY(a.sestine(QStringLiteral("sestineTMP")).isEmpty());
            QVERIFY(a.importPresente());
            QVERIFY(server.richieste.isEmpty());
        }
    }

private:
    ServerHTTP server;
};

QTEST_MAIN(TestImportArchivio)
#include "test_import_archivio.moc"
