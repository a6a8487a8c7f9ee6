// The update of the archive from the results pages: page parsing and the whole flow on a temporary
// SQLite database against a local HTTP server (the transfers themselves: test_rete).
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>
#include <new>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/archive/aggiorna_archivio.h"
#include "platform/pagina_risultati.h"
#include "platform/rete.h"
#include "support/pagine_risultati.h"
#include "support/server_http.h"
#include "support/supporto.h"

using namespace quintora;
using prova::Gzip;
using prova::ServerHTTP;

namespace {

using prova::PaginaDiProva;

QString riga(const EstrazioneLetta& e) {
    QStringList p{QString::fromStdString(e.estrazione)};
    for (auto n : e.numeri) p << QString::number(n);
    p << QString::number(e.jolly) << QString::number(e.ottavo);
    return p.join(QLatin1Char(' '));
}

using prova::PercorsoAnno;

// A temporary program folder with a database holding the draw tables and the settings table.
class Archivio {
public:
    explicit Archivio(const QString& server) {
        QVERIFY2(cartella.isValid(), "cartella temporanea");
        nome = QStringLiteral("prova_%1").arg(++contatore);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(cartella.filePath(QStringLiteral("archivio.db")));
        QVERIFY(db.open());
        const QString campi = QStringLiteral("(id INTEGER, estrazione TEXT, num1 INTEGER, num2 INTEGER, num3 INTEGER, "
                                             "num4 INTEGER, num5 INTEGER, num6 INTEGER, num7 INTEGER, Pari INTEGER, "
                                             "DisPari INTEGER, somma INTEGER)");
        esegui(QStringLiteral("create table sestine ") + campi);
        esegui(QStringLiteral("create table sestineTMP ") + campi);
        esegui(QStringLiteral("create table impostazioni (chiave TEXT PRIMARY KEY, valore TEXT)"));
        if (!server.isNull()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into impostazioni values ('indirizzo_risultati', ?)"));
            q.addBindValue(server);
            QVERIFY(q.exec());
        }
    }
    ~Archivio() {
        QSqlDatabase::database(nome, false).close();
        QSqlDatabase::removeDatabase(nome);
    }
    void esegui(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(nome));
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    // id|date|numbers and jolly|Pari DisPari somma, in id order.
    QStringList sestine(const QString& tabella = QStringLiteral("sestine")) const {
        QStringList righe;
        QSqlQuery q(QSqlDatabase::database(nome));
        q.exec(QStringLiteral("select id, estrazione, num1, num2, num3, num4, num5, num6, num7, Pari, DisPari, somma from ") +
               tabella + QStringLiteral(" order by id"));
        while (q.next()) {
            QStringList p;
            for (int k = 0; k < 12; ++k) p << (q.value(k).isNull() ? QStringLiteral("-") : q.value(k).toString());
            righe << p.mid(0, 2).join(QLatin1Char('|')) + QLatin1Char('|') + p.mid(2, 7).join(QLatin1Char(' ')) +
                         QLatin1Char('|') + p.mid(9).join(QLatin1Char(' '));
        }
        return righe;
    }
    void scriviImport(const QByteArray& contenuto) {
        QFile f(cartella.filePath(QStringLiteral("tmp.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    }
    bool importPresente() const { return QFile::exists(cartella.filePath(QStringLiteral("tmp.txt"))); }

    QTemporaryDir cartella;
    QString nome;
    static inline int contatore = 0;
};

// Two archived draws of late 2024; the second still lacks its parameters.
void semina(Archivio& a) {
    a.esegui(QStringLiteral("insert into sestine values (1, '2024-12-28', 4, 15, 26, 37, 48, 59, 70, 3, 3, 189)"));
    a.esegui(QStringLiteral("insert into sestine values (2, '2024-12-31', 1, 2, 3, 4, 5, 6, 7, NULL, NULL, NULL)"));
}

const QStringList archivioSeminato = {
    QStringLiteral("1|2024-12-28|4 15 26 37 48 59 70|3 3 189"),
    QStringLiteral("2|2024-12-31|1 2 3 4 5 6 7|3 3 21"),
};
const QStringList nuove2025 = {
    QStringLiteral("3|2025-12-11|12 23 34 45 56 67 78|3 3 237"),
    QStringLiteral("4|2025-12-13|5 10 22 36 81 90 1|4 2 244"),
    QStringLiteral("5|2025-12-27|2 8 19 41 55 70 33|3 3 195"),
    QStringLiteral("6|2025-12-30|3 14 27 45 60 88 9|3 3 237"),
};
const QStringList nuove2026 = {
    QStringLiteral("7|2026-01-03|1 13 24 35 46 57 68|2 4 176"),
    QStringLiteral("8|2026-01-05|6 17 28 39 50 61 72|3 3 201"),
};

using prova::Note2025;
QString quante(int n) { return n == 0 ? QStringLiteral("nessuna") : QString::number(n); }
// The closing message of a completed update; `daFile` the draws that came from tmp.txt, when read.
QString completato(int aggiunte, const QString& note = {}, std::optional<int> daFile = std::nullopt) {
    return (note.isEmpty() ? QStringLiteral("Aggiornamento completato con successo!") : QStringLiteral("Aggiornamento completato.")) +
           QStringLiteral("\rEstrazioni aggiunte: %1.").arg(quante(aggiunte)) +
           (daFile ? QStringLiteral("\rDal file tmp.txt: %1.").arg(quante(*daFile)) : QString()) + note;
}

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

struct Registro {
    QList<int> massimi;
    QList<int> valori;
    QList<int> attese;  // the years whose page was awaited
    AvanzamentoAggiornamento avanzamento() {
        return {[this](int m) { massimi << m; }, [this](int v) { valori << v; }, [this](int anno) { attese << anno; }};
    }
};

} // namespace

class TestAggiornaArchivio : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ServerHTTP::TempiLarghi();
        QVERIFY(server.avvia());
    }
    void cleanup() { server.rinnova(); }

    void paginaRisultati() {
        const auto lette = ParseSuperEnalottoHTML(QString::fromUtf8(PaginaDiProva(QStringLiteral("archivio-2025.html"))));
        QStringList righe;
        for (const auto& e : lette) righe << riga(e);
        // Skipped: six numbers only, a date not "dd/mm/yyyy", 31 November, a first number that is
        // not a number, a repeated number, no date, a class that only begins with "lottoDraws".
        QCOMPARE(righe, (QStringList{QStringLiteral("2025-12-30 3 14 27 45 60 88 9 71"),
                                     QStringLiteral("2025-12-27 2 8 19 41 55 70 33 0"),
                                     QStringLiteral("2025-12-13 5 10 22 36 81 90 1 0"),
                                     QStringLiteral("2025-12-11 12 23 34 45 56 67 78 89")}));
        for (const QString& nonPagina : {QString(), QStringLiteral("non html \x01\x02 <<<"),
                                         QStringLiteral("<div class='lottoDraws'>")})
            QVERIFY(ParseSuperEnalottoHTML(nonPagina).empty());
        QCOMPARE(IndirizzoPaginaRisultati(QStringLiteral(" https://esempio.it/ "), 2026),
                 QStringLiteral("https://esempio.it/superenalotto/risultati/archivio-superenalotto-2026"));
    }

    void aggiornaPiuAnni() {
        server.pagina(PercorsoAnno + QStringLiteral("2024"), PaginaDiProva(QStringLiteral("archivio-2024.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2025"), PaginaDiProva(QStringLiteral("archivio-2025.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026.html")));
        Archivio a(server.base() + QStringLiteral("/"));
        semina(a);
        Registro reg;

        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), reg.avanzamento(), 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::Completato);
        QCOMPARE(r.aggiunte, 6);
        // 2024 holds nothing new; 2025 and 2026 enter in date order.
        QCOMPARE(server.richieste, (QStringList{PercorsoAnno + QStringLiteral("2024"), PercorsoAnno + QStringLiteral("2025"),
                                                PercorsoAnno + QStringLiteral("2026")}));
        QCOMPARE(a.sestine(), archivioSeminato + nuove2025 + nuove2026);
        QVERIFY(a.sestine(QStringLiteral("sestineTMP")).isEmpty());
        QCOMPARE(reg.attese, (QList<int>{2024, 2025, 2026}));
        QCOMPARE(reg.massimi, (QList<int>{2, 4, 2}));
        QCOMPARE(reg.valori, (QList<int>{1, 2, 1, 2, 3, 4, 1, 2}));
        // The malformed elements of the 2025 page are told, by date.
        const auto m = MessaggioFineAggiornamento(r);
        QCOMPARE(m.testo, completato(6, Note2025));
        QCOMPARE(m.titolo, QStringLiteral("FINE AGGIORNAMENTO"));
        QCOMPARE(m.icona, Icona::Exclamation);

        // A second run (from 2026) appends nothing, and says so.
        const auto di_nuovo = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(di_nuovo.esito, EsitoAggiornamento::Completato);
        QCOMPARE(di_nuovo.aggiunte, 0);
        QCOMPARE(a.sestine(), archivioSeminato + nuove2025 + nuove2026);
        const auto m2 = MessaggioFineAggiornamento(di_nuovo);
        QCOMPARE(m2.testo, QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: nessuna."));
        QCOMPARE(m2.icona, Icona::Information);
    }

    void unaEstrazionePerData() {
        // The page repeats its 05/01 draw with another jolly, republished.
        QByteArray pagina = PaginaDiProva(QStringLiteral("archivio-2026.html"));
        pagina.replace("</section>", "<article class=\"lottoDraws\"><strong>05/01/2026</strong><ol>"
                                     "<li class=\"ball\">6</li><li class=\"ball\">17</li><li class=\"ball\">28</li>"
                                     "<li class=\"ball\">39</li><li class=\"ball\">50</li><li class=\"ball\">61</li>"
                                     "<li class=\"ball\">73</li></ol></article></section>");
        server.pagina(PercorsoAnno + QStringLiteral("2026"), pagina);
        Archivio a(server.base());
        // The page's 03/01 draw archived with another jolly; the 05/01 numbers on another date.
        a.esegui(QStringLiteral("insert into sestine values (1, '2026-01-03', 1, 13, 24, 35, 46, 57, 69, 2, 4, 176)"));
        a.esegui(QStringLiteral("insert into sestine values (2, '2026-01-04', 6, 17, 28, 39, 50, 61, 72, 3, 3, 201)"));
        const QStringList prima = a.sestine();
        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::Completato);
        QCOMPARE(r.aggiunte, 0);
        // 05/01, listed twice with other numbers, is taken neither way (nor is the 04/01 draw moved
        // to it); the 03/01 draw that differs from the archived one is told, the archive keeps its own.
        QCOMPARE(a.sestine(), prima);
        QCOMPARE(MessaggioFineAggiornamento(r).testo,
                 completato(0, QStringLiteral("\r\rEstrazioni non aggiunte:"
                                              "\r05/01/2026: è riportata due volte con numeri diversi sulla pagina."
                                              "\r\rEstrazioni diverse da quelle in archivio (l'archivio le tiene com'erano):"
                                              "\r03/01/2026: in archivio 1 13 24 35 46 57 jolly 69, sulla pagina 1 13 24 35 46 57 jolly 68.")));
        // Said again by the next update, never archived half-way.
        const auto ancora = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(MessaggioFineAggiornamento(ancora).testo, MessaggioFineAggiornamento(r).testo);
        QCOMPARE(a.sestine(), prima);
    }

    // A drawing stored by hand a day late (the checking window's "memorizza" the morning after):
    // the page's draw of the real day moves that row to its day instead of coming in again; ids
    // stay 1..N in date order. A later day the page lists is another drawing and stays.
    void estrazioneMemorizzataIlGiornoDopo() {
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026-data-errata.html")));
        struct Caso {
            const char* nome;
            QStringList archivio;  // values of the rows, ids 1, 2, …
            int aggiunte;
            QStringList date;      // id|date afterwards
            QString spostate;      // the section of the message
        };
        const QString del5Il6 = QStringLiteral("'2026-01-06', 6, 17, 28, 39, 50, 61, 72, 3, 3, 201");
        const QString del3Il4 = QStringLiteral("'2026-01-04', 1, 13, 24, 35, 46, 57, 68, 2, 4, 176");
        const QString del9 = QStringLiteral("'2026-01-09', 9, 18, 27, 36, 45, 54, 63, 2, 4, 189");
        const QString sezione = QStringLiteral("\r\rEstrazioni che erano in archivio con un'altra data:");
        const Caso casi[] = {
            {"05/01 stored on 06/01", {del5Il6, del9}, 3, {"1|2026-01-03", "2|2026-01-04", "3|2026-01-05", "4|2026-01-09", "5|2026-01-10"},
             sezione + QStringLiteral("\r06/01/2026 spostata al 05/01/2026, la data dell'estrazione.")},
            // The page lists 04/01 with other numbers: the 04/01 row is another drawing and stays.
            {"03/01 stored on 04/01, a date the page lists", {del3Il4}, 3, {"1|2026-01-03", "2|2026-01-04", "3|2026-01-05", "4|2026-01-10"},
             QStringLiteral("\r\rEstrazioni diverse da quelle in archivio (l'archivio le tiene com'erano):"
                            "\r04/01/2026: in archivio 1 13 24 35 46 57 jolly 68, sulla pagina 2 12 22 32 42 52 jolly 62.")},
        };
        for (const Caso& c : casi) {
            Archivio a(server.base());
            for (int i = 0; i < c.archivio.size(); ++i)
                a.esegui(QStringLiteral("insert into sestine values (%1, %2)").arg(i + 1).arg(c.archivio[i]));
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            QVERIFY2(r.esito == EsitoAggiornamento::Completato, c.nome);
            QCOMPARE(r.aggiunte, c.aggiunte);
            QStringList date;
            for (const QString& riga : a.sestine()) date << riga.section(QLatin1Char('|'), 0, 1);
            QCOMPARE(date, c.date);
            const auto m = MessaggioFineAggiornamento(r);
            QVERIFY2(m.testo.contains(c.spostate), qPrintable(m.testo));
            QVERIFY2(m.testo.contains(QStringLiteral("\r13/10/2006: è sulla pagina del 2026, non su quella del suo anno.")),
                     qPrintable(m.testo));
        }
    }

    // A page draw of its year that the archive lacks goes in at its date's place, also before the
    // archive's last draw (the 04/01 draw that came too late); one of another year (the typo
    // 13/10/2006 on the 2026 page) is not taken, and told; one already archived is neither.
    void buchiRiempitiDallaPagina() {
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026-data-errata.html")));
        const QString vecchia = QStringLiteral("'2006-10-13', 9, 19, 29, 39, 49, 59, 69, 0, 6, 204");
        const QString del4 = QStringLiteral("'2026-01-04', 2, 12, 22, 32, 42, 52, 62, 6, 0, 162");
        const QString del3 = QStringLiteral("'2026-01-03', 1, 13, 24, 35, 46, 57, 68, 2, 4, 176");
        const QString del5 = QStringLiteral("'2026-01-05', 6, 17, 28, 39, 50, 61, 72, 3, 3, 201");
        const QString del10 = QStringLiteral("2026-01-10|7 18 29 40 51 62 73|3 3 207");
        struct Caso {
            const char* nome;
            QStringList archivio;  // values of the rows, ids 1, 2, …
            int aggiunte;
            QStringList dopo;
            QString messaggio;
        };
        const Caso casi[] = {
            {"a hole before the last draw", {del3, del5}, 2,
             {QStringLiteral("1|2026-01-03|1 13 24 35 46 57 68|2 4 176"), QStringLiteral("2|2026-01-04|2 12 22 32 42 52 62|6 0 162"),
              QStringLiteral("3|2026-01-05|6 17 28 39 50 61 72|3 3 201"), QStringLiteral("4|") + del10},
             completato(2, QStringLiteral("\r\rEstrazioni non aggiunte:"
                                          "\r13/10/2006: è sulla pagina del 2026, non su quella del suo anno."))},
            {"every date already archived", {vecchia, del3, del4, del5}, 1,
             {QStringLiteral("1|2006-10-13|9 19 29 39 49 59 69|0 6 204"), QStringLiteral("2|2026-01-03|1 13 24 35 46 57 68|2 4 176"),
              QStringLiteral("3|2026-01-04|2 12 22 32 42 52 62|6 0 162"), QStringLiteral("4|2026-01-05|6 17 28 39 50 61 72|3 3 201"),
              QStringLiteral("5|") + del10},
             completato(1)},
        };
        for (const Caso& c : casi) {
            Archivio a(server.base());
            for (int i = 0; i < c.archivio.size(); ++i)
                a.esegui(QStringLiteral("insert into sestine values (%1, %2)").arg(i + 1).arg(c.archivio[i]));
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            QVERIFY2(r.esito == EsitoAggiornamento::Completato, c.nome);
            QCOMPARE(r.aggiunte, c.aggiunte);
            QCOMPARE(a.sestine(), c.dopo);
            const auto m = MessaggioFineAggiornamento(r);
            QCOMPARE(m.testo, c.messaggio);
            QCOMPARE(m.titolo, QStringLiteral("FINE AGGIORNAMENTO"));
        }
    }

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
        QStringList idEDate;
        for (const QString& riga : righe) idEDate << riga.section(QLatin1Char('|'), 0, 1);
        QCOMPARE(idEDate, (QStringList{"1|2006-10-13", "2|2024-12-20", "3|2024-12-28", "4|2024-12-31", "5|2025-01-02",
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
            a.esegui(QStringLiteral("insert into sestine values (1, %1)").arg(c.archiviata));
            a.scriviImport(c.import);
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            QVERIFY2(r.esito == EsitoAggiornamento::Completato, c.nome);
            QCOMPARE(r.aggiunte, c.aggiunte);
            QCOMPARE(r.aggiunteDaFile, c.daFile);
            QCOMPARE(server.richieste, c.pagine);
            QVERIFY(!a.importPresente());
            QStringList date;
            for (const QString& riga : a.sestine()) date << riga.section(QLatin1Char('|'), 0, 1);
            QCOMPARE(date, c.date);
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
    // it. Every draw goes in and the file goes; a file with a line beyond its header that is no draw
    // is kept, and the update says where, never that it succeeded.
    void formeDiTmpTxt() {
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026.html")));
        const QByteArray d1 = "07/01/2026\t1\t2\t3\t4\t5\t6\t7", d2 = "2026-01-08\t10\t20\t30\t40\t50\t60\t70";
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
            {"text after the header", "h1\nh2\nnon una estrazione\n" + d1 + "\n", -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 3: ha meno di otto colonne.")},
            {"a faulty draw among the first two lines", "07/01/2026\t1\t2\t3\t4\t5\t5\t7\n" + d2 + "\n", -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 1: un numero è ripetuto.")},
            {"CR line ends, a faulty line", "h1\rh2\r" + d1 + "\r\r07/01/2026 1 2\r", -1,
             QStringLiteral("Il file tmp.txt ha un errore alla riga 5: ha meno di otto colonne.")},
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
                QVERIFY2(a.importPresente(), c.nome);
                QCOMPARE(a.sestine().size(), 1);
                continue;
            }
            QVERIFY2(r.esito == EsitoAggiornamento::Completato, c.nome);
            QVERIFY2(!a.importPresente(), c.nome);
            QCOMPARE(r.aggiunteDaFile, c.daFile);
            QCOMPARE(a.sestine().size(), 1 + 1 + c.daFile);  // 03/01 from the page
            QCOMPARE(testo, completato(1 + c.daFile, {}, c.daFile > 0 ? std::optional<int>(c.daFile) : std::nullopt));
        }
    }

    // Page draws of a past date that can't be taken are told by date and why, unless the archive
    // has their date; a draw announced for a later day without its numbers is not. Once the page is
    // mended, the next update puts them in their places.
    void estrazioniDellaPaginaNonPrese() {
        auto elemento = [](const char* data, const char* numeri) {
            QByteArray e = QByteArray("<article class=\"lottoDraws\"><strong>") + data + "</strong><ol>";
            for (const QByteArray& n : QByteArray(numeri).split(' ')) e += "<li class=\"ball\">" + n + "</li>";
            return e + "</ol></article>\n";
        };
        const QByteArray buone = elemento("24/10/2026", "5 15 25 35 45 55 65") + elemento("10/10/2026", "1 2 3 4 5 6 7");
        const QByteArray guaste = elemento("22/10/2026", "3 4 5 6 7 8 9") + elemento("20/10/2026", "6 10 20 30 40 50 95") +
                                  elemento("17/10/2026", "1 2 3 4 5 6 3") + elemento("15/10/2026", "1 2 3 4 5 91 7") +
                                  elemento("31/09/2026", "1 2 3 4 5 6 7") + elemento("13/10/2026", "1 1 3 4 5 6 7") +
                                  elemento("08/10/2026", "9 19 29 39 49 59 9") + elemento("12/10/2026", "1 2 3 4 5 6");
        // Today's draw and a later one announced without their numbers are not draws lost.
        const prova::GiornoFisso oggi(QDate(2026, 10, 25));
        auto pagina = [&elemento](const QByteArray& corpo) {
            return "<html><body><section>\n" + elemento("30/10/2026", "") + elemento("25/10/2026", "") + corpo +
                   "</section></body></html>";
        };
        server.pagina(PercorsoAnno + QStringLiteral("2026"), pagina(buone + guaste));
        Archivio a(server.base());
        a.esegui(QStringLiteral("insert into sestine values (1, '2026-10-08', 2, 12, 22, 32, 42, 52, 62, 6, 0, 162)"));
        a.esegui(QStringLiteral("insert into sestine values (2, '2026-10-22', 3, 4, 5, 6, 7, 8, 9, 3, 3, 42)"));
        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::Completato);
        QCOMPARE(r.aggiunte, 2);
        const auto m = MessaggioFineAggiornamento(r);
        QCOMPARE(m.testo, completato(2, QStringLiteral("\r\rEstrazioni non aggiunte:"
                                                       "\r20/10/2026: il jolly non è tra 1 e 90."
                                                       "\r17/10/2026: il jolly è uno dei sei numeri."
                                                       "\r15/10/2026: un numero non è tra 1 e 90."
                                                       "\r31/09/2026: la data non esiste."
                                                       "\r13/10/2026: un numero è ripetuto."
                                                       "\r12/10/2026: mancano dei numeri.")));
        QCOMPARE(m.icona, Icona::Exclamation);

        // The page mended: the draws it lacked go in at their dates' places.
        server.pagina(PercorsoAnno + QStringLiteral("2026"),
                      pagina(buone + elemento("20/10/2026", "6 10 20 30 40 50 61") + elemento("17/10/2026", "1 2 3 4 5 6 8")));
        const auto mendata = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(mendata.aggiunte, 2);
        QCOMPARE(MessaggioFineAggiornamento(mendata).testo, completato(2));
        QStringList date;
        for (const QString& riga : a.sestine()) date << riga.section(QLatin1Char('|'), 0, 1);
        QCOMPARE(date, (QStringList{"1|2026-10-08", "2|2026-10-10", "3|2026-10-17", "4|2026-10-20", "5|2026-10-22",
                                    "6|2026-10-24"}));
    }

    // A long list is cut at MassimoRigheElenco lines and says how many more there are.
    void elencoLungo() {
        RisultatoAggiornamento r;
        r.esito = EsitoAggiornamento::Completato;
        r.aggiunte = 1234;
        for (int g = 1; g <= MassimoRigheElenco + 3; ++g)
            r.nonAggiunte << EstrazioneNonAggiunta{QStringLiteral("%1/10/2026").arg(g, 2, 10, QLatin1Char('0')),
                                                   QStringLiteral("mancano dei numeri")};
        r.diverse << EstrazioneDiversa{QStringLiteral("01/11/2026"), QStringLiteral("1 2 3 4 5 6 jolly 7"),
                                       QStringLiteral("1 2 3 4 5 6 jolly 8"), true};
        QString atteso = QStringLiteral("Aggiornamento completato.\rEstrazioni aggiunte: 1.234.\r\rEstrazioni non aggiunte:");
        for (int g = 1; g <= MassimoRigheElenco; ++g)
            atteso += QStringLiteral("\r%1/10/2026: mancano dei numeri.").arg(g, 2, 10, QLatin1Char('0'));
        atteso += QStringLiteral("\re altre 3"
                                 "\r\rEstrazioni diverse da quelle in archivio (l'archivio le tiene com'erano):"
                                 "\r01/11/2026: in archivio 1 2 3 4 5 6 jolly 7, nel file tmp.txt 1 2 3 4 5 6 jolly 8.");
        QCOMPARE(MessaggioFineAggiornamento(r).testo, atteso);

        RisultatoAggiornamento fallito;
        fallito.motivo = QStringLiteral("La pagina dei risultati del 2026 è arrivata incompleta.");
        fallito.aggiunte = 1;
        const auto m = MessaggioFineAggiornamento(fallito);
        QCOMPARE(m.testo, QStringLiteral("Aggiornamento NON effettuato!\rLa pagina dei risultati del 2026 è arrivata incompleta.\r"
                                         "L'estrazione aggiunta prima resta in archivio."));
        QCOMPARE(m.titolo, QStringLiteral("Attenzione"));
        QCOMPARE(m.icona, Icona::Critical);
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
        QCOMPARE(server.richieste, (QStringList{PercorsoAnno + QStringLiteral("2024"), PercorsoAnno + QStringLiteral("2025"),
                                                PercorsoAnno + QStringLiteral("2026")}));
        QCOMPARE(a.sestine().value(2), QStringLiteral("3|2025-01-02|3 10 21 44 62 87 50|3 3 227"));
        QCOMPARE(MessaggioFineAggiornamento(r).testo,
                 completato(7, Note2025 + QStringLiteral("\r\rLe estrazioni del file tmp.txt sono in archivio, ma il file non si "
                                                         "è potuto eliminare: toglierlo dalla cartella del programma."), 1));
    }

    // Each fault of the sources, served from the local server in the middle of a three-year
    // update: the archive afterwards holds every draw once, in date order, loses nothing, and the
    // update reports success only when every year was read.
    void guastiDelleFonti() {
        const QByteArray p2024 = PaginaDiProva(QStringLiteral("archivio-2024.html"));
        const QByteArray p2025 = PaginaDiProva(QStringLiteral("archivio-2025.html"));
        const QByteArray p2026 = PaginaDiProva(QStringLiteral("archivio-2026.html"));
        // The 2026 page cut inside the jolly 68 of its second draw, sent whole as it is.
        const QByteArray tagliata = p2026.left(p2026.indexOf("jolly\">68") + 8);
        QVERIFY(tagliata.endsWith(">6"));
        const QString anno2025 = PercorsoAnno + QStringLiteral("2025"), anno2026 = PercorsoAnno + QStringLiteral("2026");
        const QByteArray importFuturo = "h1\nh2\n02/01/2099\t1\t2\t3\t4\t5\t6\t7\n";
        const QByteArray importAnnoUno = "h1\nh2\n0001-01-01\t1\t2\t3\t4\t5\t6\t7\n";

        using Prepara = std::function<void(ServerHTTP&, Archivio&)>;
        struct Caso {
            const char* nome;
            Prepara prepara;
            EsitoAggiornamento esito;
            QStringList archivio;
            int pagine;        // pages requested
            QString messaggio; // the whole message, or its beginning when `inizio`
            bool inizio = false;
        };
        const QStringList fino2025 = archivioSeminato + nuove2025;
        const QString no = QStringLiteral("Aggiornamento NON effettuato!\r");
        const QString p25 = QStringLiteral("La pagina dei risultati del 2025 ");
        const QString scaricata25 = no + p25 + QStringLiteral("non si è potuta scaricare (");
        // The 2025 page compressed as a server sends it, asked or not.
        const QByteArray z2025 = Gzip(p2025);
        auto compressa = [&](ServerHTTP::Risposta r) {
            r.codifica = "gzip";
            return r;
        };
        const Caso casi[] = {
            {"2025: errore del server", [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, ServerHTTP::conStato(500)); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2,
             no + p25 + QStringLiteral("non è disponibile: il server ha risposto con l'errore 500.")},
            {"2025: pagina assente", [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, ServerHTTP::conStato(404)); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2,
             no + p25 + QStringLiteral("non è disponibile: il server ha risposto con l'errore 404.")},
            {"2025: pagina senza estrazioni", [&](ServerHTTP& s, Archivio&) { s.pagina(anno2025, "\x01\x02 non una pagina"); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, no + p25 + QStringLiteral("non riporta alcuna estrazione.")},
            {"2025: trasferimento troncato", [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, ServerHTTP::tronca(p2025, p2025.size() + 50)); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, scaricata25, true},
            {"2025: compressa, troncata prima della lunghezza dichiarata",
             [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, compressa(ServerHTTP::tronca(z2025.left(z2025.size() / 2), z2025.size()))); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, scaricata25, true},
            {"2025: compressa senza lunghezza, troncata",
             [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, compressa(ServerHTTP::senzaLunghezza(z2025.left(z2025.size() / 2)))); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2,
             scaricata25 + QStringLiteral("trasferimento interrotto: dati compressi senza la loro fine).")},
            {"2025: compressa a pezzi, troncata",
             [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, compressa(ServerHTTP::aPezzi(z2025.left(z2025.size() / 2), true))); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, scaricata25, true},
            {"2025: senza lunghezza, troncata",
             [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, ServerHTTP::senzaLunghezza(p2025.left(p2025.size() - 40))); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, no + p25 + QStringLiteral("è arrivata incompleta.")},
            // "</html>" early in the page (in a comment of its head) does not make a cut page whole.
            {"2025: senza lunghezza, troncata dopo un </html> in anticipo",
             [&](ServerHTTP& s, Archivio&) {
                 QByteArray p = p2025;
                 p.replace("<head>", "<head><!-- </html> -->");
                 QVERIFY(p.contains("<!-- </html> -->"));
                 s.imposta(anno2025, ServerHTTP::senzaLunghezza(p.left(p.size() / 2)));
             },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, no + p25 + QStringLiteral("è arrivata incompleta.")},
            {"2025: senza lunghezza e intera, righe vuote dopo la fine",
             [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, ServerHTTP::senzaLunghezza(p2025 + "\r\n\n  \t")); },
             EsitoAggiornamento::Completato, archivioSeminato + nuove2025 + nuove2026, 3, completato(6, Note2025)},
            {"2025: a pezzi, troncata",
             [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, ServerHTTP::aPezzi(p2025.left(p2025.size() - 40), true)); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, no + p25, true},
            {"2025: compressa e intera", [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, compressa(ServerHTTP::html(z2025))); },
             EsitoAggiornamento::Completato, archivioSeminato + nuove2025 + nuove2026, 3, completato(6, Note2025)},
            {"2025: compressa a pezzi e intera", [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, compressa(ServerHTTP::aPezzi(z2025))); },
             EsitoAggiornamento::Completato, archivioSeminato + nuove2025 + nuove2026, 3, completato(6, Note2025)},
            {"2025: senza lunghezza e intera", [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, ServerHTTP::senzaLunghezza(p2025)); },
             EsitoAggiornamento::Completato, archivioSeminato + nuove2025 + nuove2026, 3, completato(6, Note2025)},
            {"2025: un byte ogni 50 ms",
             [&](ServerHTTP& s, Archivio&) {
                 s.imposta(anno2025, ServerHTTP::lenta(p2025, 50));
                 ImpostaTimeoutRete(300);
                 ImpostaScadenzaRete(1'000);
             },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, scaricata25 + QStringLiteral("tempo scaduto).")},
            {"2025: pagina oltre 8 MiB", [&](ServerHTTP& s, Archivio&) { s.pagina(anno2025, p2025 + QByteArray(MassimoPagina, ' ')); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, scaricata25 + QStringLiteral("risposta "), true},
            {"2025: pagina senza fine", [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, ServerHTTP::senzaFine(p2025)); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, scaricata25 + QStringLiteral("risposta oltre il limite"), true},
            {"2026 corrente: pagina non ancora pubblicata", [&](ServerHTTP& s, Archivio&) { s.imposta(anno2026, ServerHTTP::conStato(404)); },
             EsitoAggiornamento::Completato, fino2025, 3,
             completato(4, Note2025 + QStringLiteral("\r\rLa pagina dei risultati del 2026 non è ancora pubblicata."))},
            {"2026 corrente: errore del server", [&](ServerHTTP& s, Archivio&) { s.imposta(anno2026, ServerHTTP::conStato(503)); },
             EsitoAggiornamento::NonEffettuato, fino2025, 3,
             no + QStringLiteral("La pagina dei risultati del 2026 non è disponibile: il server ha risposto con l'errore 503.\r"
                                 "Le 4 estrazioni aggiunte prima restano in archivio.") + Note2025},
            {"2026: documento tagliato dentro un numero", [&](ServerHTTP& s, Archivio&) { s.pagina(anno2026, tagliata); },
             EsitoAggiornamento::Completato, fino2025 + QStringList{QStringLiteral("7|2026-01-05|6 17 28 39 50 61 72|3 3 201")}, 3,
             completato(5, Note2025 + QStringLiteral("\r03/01/2026: la pagina finisce a metà dell'estrazione."))},
            {"estrazione della pagina nel futuro",
             [&](ServerHTTP& s, Archivio&) {
                 QByteArray p = p2026;
                 s.pagina(anno2026, p.replace("05/01/2026", "05/01/2099"));
             },
             EsitoAggiornamento::Completato, fino2025 + QStringList{QStringLiteral("7|2026-01-03|1 13 24 35 46 57 68|2 4 176")}, 3,
             completato(5, Note2025)},
            {"tmp.txt datato 2099", [&](ServerHTTP&, Archivio& a) { a.scriviImport(importFuturo); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 0,
             no + QStringLiteral("Il file tmp.txt ha un errore alla riga 3: la data 02/01/2099 è fuori dal periodo del gioco.")},
            {"tmp.txt datato 01/01/0001", [&](ServerHTTP&, Archivio& a) { a.scriviImport(importAnnoUno); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 0,
             no + QStringLiteral("Il file tmp.txt ha un errore alla riga 3: la data 01/01/0001 è fuori dal periodo del gioco.")},
            {"ultima estrazione datata 0001",
             [&](ServerHTTP&, Archivio& a) { a.esegui(QStringLiteral("update sestine set estrazione = '0001-01-01' where id = 2")); },
             EsitoAggiornamento::NonEffettuato, {}, 0,
             no + QStringLiteral("La data dell'ultima estrazione dell'archivio (01/01/0001) non è valida.")},
            {"ultima estrazione datata 2099",
             [&](ServerHTTP&, Archivio& a) { a.esegui(QStringLiteral("update sestine set estrazione = '2099-01-01' where id = 2")); },
             EsitoAggiornamento::NonEffettuato, {}, 0,
             no + QStringLiteral("La data dell'ultima estrazione dell'archivio (01/01/2099) non è valida.")},
        };
        for (const Caso& c : casi) {
            // Generous limits, so that a loaded machine does not fail a page that must arrive;
            // the slow page alone gets a deadline short enough to reach.
            ServerHTTP::TempiLarghi();
            server.pagina(PercorsoAnno + QStringLiteral("2024"), p2024);
            server.pagina(anno2025, p2025);
            server.pagina(anno2026, p2026);
            server.richieste.clear();
            Archivio a(server.base());
            semina(a);
            c.prepara(server, a);
            const QStringList prima = a.sestine();
            const bool conImport = a.importPresente();

            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            QVERIFY2(r.esito == c.esito, qPrintable(QString::fromUtf8(c.nome) + u' ' + r.dettaglio));
            const QString testo = MessaggioFineAggiornamento(r).testo;
            if (c.inizio)
                QVERIFY2(testo.startsWith(c.messaggio), qPrintable(QString::fromUtf8(c.nome) + u' ' + testo));
            else
                QCOMPARE(testo, c.messaggio);
            // Nothing lost; a damaged last date leaves the archive exactly as it was.
            QCOMPARE(a.sestine(), c.archivio.isEmpty() ? prima : c.archivio);
            // Pages asked for (Qt may ask again for a page whose connection closed early).
            QVERIFY2(QSet<QString>(server.richieste.begin(), server.richieste.end()).size() == c.pagine, c.nome);
            QCOMPARE(a.importPresente(), conImport);
            QVERIFY(a.sestine(QStringLiteral("sestineTMP")).isEmpty());
        }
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
                       "2025-01-04\t5\t6\t7\t8\t9\t10\t11\t99\r\n"
                       "\r\n"
                       "07/01/2025\t1\t2\t3\t4\t5\t6\t7\r\n");
        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::Completato);
        QVERIFY(!a.importPresente());
        QCOMPARE(server.richieste, (QStringList{PercorsoAnno + QStringLiteral("2024"), PercorsoAnno + QStringLiteral("2025"),
                                                PercorsoAnno + QStringLiteral("2026")}));
        const QStringList righe = a.sestine();
        const QStringList attese = archivioSeminato + QStringList{QStringLiteral("3|2025-01-02|3 10 21 44 62 87 50|3 3 227"),
                                                                  QStringLiteral("4|2025-01-04|5 6 7 8 9 10 11|3 3 45"),
                                                                  QStringLiteral("5|2025-01-07|1 2 3 4 5 6 7|3 3 21")};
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
            // A faulty line: nothing of the file enters, the file stays, the update stops; the
            // completion pass still fills the row that lacked its parameters.
            server.richieste.clear();
            Archivio a(server.base());
            semina(a);
            a.scriviImport("h1\nh2\n02/01/2025\t1\t2\t3\t4\t5\t6\t7\n03/01/2025\t1\t2\t3\t4\t5\t95\t7\n");
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            QCOMPARE(r.esito, EsitoAggiornamento::NonEffettuato);
            QVERIFY(a.importPresente());
            QCOMPARE(a.sestine(), archivioSeminato);
            QVERIFY(server.richieste.isEmpty());
            const auto m = MessaggioFineAggiornamento(r);
            QCOMPARE(m.testo, QStringLiteral("Aggiornamento NON effettuato!\rIl file tmp.txt ha un errore alla riga 4: "
                                             "un numero non è tra 1 e 90."));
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

    void richiestaFallita() {
        // 2025 arrives; the 2026 page never answers: the update stops after the time-out, the
        // draws of 2025 stay and get their parameters.
        server.pagina(PercorsoAnno + QStringLiteral("2024"), PaginaDiProva(QStringLiteral("archivio-2024.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2025"), PaginaDiProva(QStringLiteral("archivio-2025.html")));
        server.imposta(PercorsoAnno + QStringLiteral("2026"), ServerHTTP::muta());
        ImpostaTimeoutRete(300);
        Archivio a(server.base());
        semina(a);
        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::NonEffettuato);
        QCOMPARE(a.sestine(), archivioSeminato + nuove2025);
        QVERIFY(a.sestine(QStringLiteral("sestineTMP")).isEmpty());

        // No server address, or nobody listening: not done.
        Archivio senzaIndirizzo{QString()};
        semina(senzaIndirizzo);
        QCOMPARE(AggiornaArchivio(senzaIndirizzo.nome, senzaIndirizzo.cartella.path(), {}, 2026).esito,
                 EsitoAggiornamento::NonEffettuato);
        Archivio chiuso(QStringLiteral("http://127.0.0.1:1"));
        semina(chiuso);
        QCOMPARE(AggiornaArchivio(chiuso.nome, chiuso.cartella.path(), {}, 2026).esito, EsitoAggiornamento::NonEffettuato);
    }

    void erroreDatabaseAnnullaIlPasso() {
        // The staging table was left with a row by an earlier failure and the archive refuses a
        // write mid-step: the step is rolled back whole.
        server.pagina(PercorsoAnno + QStringLiteral("2025"), PaginaDiProva(QStringLiteral("archivio-2025.html")));
        Archivio a(server.base());
        a.esegui(QStringLiteral("insert into sestine values (1, '2025-01-02', 1, 2, 3, 4, 5, 6, 7, 3, 3, 21)"));
        a.esegui(QStringLiteral("insert into sestineTMP (id, estrazione, num1) values (9, '2020-01-01', 0)"));
        a.esegui(QStringLiteral("create trigger rifiuta before insert on sestine when new.estrazione = '2025-12-27' "
                                "begin select raise(abort, 'rifiutata'); end"));
        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2025);
        QCOMPARE(r.esito, EsitoAggiornamento::NonEffettuato);
        QVERIFY(r.dettaglio.contains(QStringLiteral("rifiutata")));
        QCOMPARE(a.sestine(), QStringList{QStringLiteral("1|2025-01-02|1 2 3 4 5 6 7|3 3 21")});
        QCOMPARE(a.sestine(QStringLiteral("sestineTMP")).size(), 1);  // as before the step
    }

    void casiLimite() {
        Archivio vuoto(server.base());
        const auto r = AggiornaArchivio(vuoto.nome, vuoto.cartella.path(), {}, 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::ArchivioVuoto);
        QCOMPARE(MessaggioFineAggiornamento(r).testo,
                 QStringLiteral("Aggiornamento NON effettuato!\rL'archivio non contiene alcuna estrazione da cui partire."));
        QVERIFY(server.richieste.isEmpty());

        // The last draw is later than the current year: no year step, the completion pass runs.
        Archivio futuro(server.base());
        semina(futuro);
        QCOMPARE(AggiornaArchivio(futuro.nome, futuro.cartella.path(), {}, 2023).esito, EsitoAggiornamento::Completato);
        QVERIFY(server.richieste.isEmpty());
        QCOMPARE(futuro.sestine(), archivioSeminato);
    }

    void parametriSestine() {
        Archivio a(server.base());
        a.esegui(QStringLiteral("insert into sestine values (NULL, '2024-01-09', 2, 4, 6, 8, 10, 13, 1, NULL, NULL, NULL)"));
        a.esegui(QStringLiteral("insert into sestine values (1, '2024-01-02', 1, 3, 5, 7, 9, 11, 2, 9, 9, 0)"));
        a.esegui(QStringLiteral("insert into sestine values (0, '2024-01-11', 10, 20, 30, 40, 50, 60, 5, 1, 1, 1)"));
        a.esegui(QStringLiteral("insert into sestine values (2, '2024-01-04', 2, 3, 5, 7, 9, 11, 3, 1, 5, 37)"));
        a.esegui(QStringLiteral("insert into sestine values (NULL, '2024-01-13', 1, 2, 3, 4, 5, 90, 6, 4, NULL, 105)"));
        // Damaged rows: 65565 is no number (a 16-bit reading took it for 29), nor are 0 or a repeat.
        a.esegui(QStringLiteral("insert into sestine values (3, '2024-01-06', 1, 2, 3, 4, 5, 65565, 6, NULL, NULL, NULL)"));
        a.esegui(QStringLiteral("insert into sestine values (4, '2024-01-08', 0, 2, 3, 4, 5, 6, 7, NULL, NULL, NULL)"));
        a.esegui(QStringLiteral("insert into sestine values (5, '2024-01-10', 2, 2, 3, 4, 5, 6, 7, NULL, NULL, 0)"));
        QString errore;
        QVERIFY2(AggiornaParametriSestine(a.nome, &errore), qPrintable(errore));
        QCOMPARE(a.sestine(), (QStringList{
                                  QStringLiteral("1|2024-01-02|1 3 5 7 9 11 2|0 6 36"),
                                  QStringLiteral("2|2024-01-04|2 3 5 7 9 11 3|1 5 37"),
                                  QStringLiteral("3|2024-01-06|1 2 3 4 5 65565 6|- - -"),
                                  QStringLiteral("4|2024-01-08|0 2 3 4 5 6 7|- - -"),
                                  QStringLiteral("5|2024-01-10|2 2 3 4 5 6 7|- - 0"),
                                  QStringLiteral("6|2024-01-09|2 4 6 8 10 13 1|5 1 43"),
                                  QStringLiteral("7|2024-01-13|1 2 3 4 5 90 6|3 3 105"),
                                  QStringLiteral("8|2024-01-11|10 20 30 40 50 60 5|1 1 1"),
                              }));
    }

private:
    ServerHTTP server;
};

QTEST_MAIN(TestAggiornaArchivio)
#include "test_aggiorna_archivio.moc"
