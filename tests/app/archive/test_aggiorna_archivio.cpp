// The update of the archive from the results pages: page parsing and the whole flow on a temporary
// SQLite database against a local HTTP server (tmp.txt: test_import_archivio; the transfers
// themselves: test_rete).
#include <QFile>
#include <QSet>
#include <QTest>
#include <optional>

#include "app/archive/aggiorna_archivio.h"
#include "platform/pagina_risultati.h"
#include "platform/rete.h"
#include "archive/archivio_aggiornamento.h"
#include "support/server_http.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

QString riga(const EstrazioneLetta& e) {
    QStringList p{QString::fromStdString(e.estrazione)};
    for (auto n : e.numeri) p << QString::number(n);
    p << QString::number(e.jolly) << QString::number(e.ottavo);
    return p.join(QLatin1Char(' '));
}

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
        QCOMPARE(server.pagineChieste(), (QStringList{PercorsoAnno + QStringLiteral("2024"), PercorsoAnno + QStringLiteral("2025"),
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
        // to it); the 03/01 draw that differs from the archived one is told, the archive keeps its own;
        // the 04/01 draw, a day the page does not list, is named.
        QCOMPARE(a.sestine(), prima);
        QCOMPARE(MessaggioFineAggiornamento(r).testo,
                 completato(0, QStringLiteral("\r\rEstrazioni non aggiunte:"
                                              "\r05/01/2026: è riportata due volte con numeri diversi sulla pagina."
                                              "\r\rEstrazioni diverse da quelle in archivio (l'archivio le tiene com'erano; per avere quella della "
                                 "pagina, eliminarla con \"Elimina\" dalla finestra dell'archivio e aggiornare di nuovo):"
                                              "\r03/01/2026 (Sestina 1): in archivio 1 13 24 35 46 57 jolly 69, sulla pagina 1 13 24 35 46 57 jolly 68."
                                              "\r\rEstrazioni in archivio che la pagina dei loro giorni non riporta (forse "
                                              "scritte a mano con un errore: se sono sbagliate, eliminarle dalla finestra "
                                              "dell'archivio):"
                                              "\r04/01/2026 (Sestina 2): 6 17 28 39 50 61 jolly 72.")));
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
            // 04/01 is a drawing day too, which the page lists with its own numbers: the copy moves,
            // and 04/01's own draw goes in.
            {"03/01 stored on 04/01, a date the page lists", {del3Il4}, 3, {"1|2026-01-03", "2|2026-01-04", "3|2026-01-05", "4|2026-01-10"},
             sezione + QStringLiteral("\r04/01/2026 spostata al 03/01/2026, la data dell'estrazione.")},
        };
        for (const Caso& c : casi) {
            Archivio a(server.base());
            a.inserisci(c.archivio);
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            QVERIFY2(r.esito == EsitoAggiornamento::Completato, c.nome);
            QCOMPARE(r.aggiunte, c.aggiunte);
            QCOMPARE(a.idEDate(), c.date);
            const auto m = MessaggioFineAggiornamento(r);
            QVERIFY2(m.testo.contains(c.spostate), qPrintable(m.testo));
            QVERIFY2(m.testo.contains(QStringLiteral("\r13/10/2006: è sulla pagina del 2026, non su quella del suo anno.")),
                     qPrintable(m.testo));
        }
    }

    // An archive left by an older fault with two rows of one id: the drawing stored a day late
    // under one of them still moves, the other row stays, and the ids end 1..N in date order.
    void spostataConIdDoppio() {
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026.html")));
        Archivio a(server.base());
        a.esegui(QStringLiteral("insert into sestine values (1, '2026-01-02', 9, 19, 29, 39, 49, 59, 69, 0, 6, 264)"));
        a.esegui(QStringLiteral("insert into sestine values (2, '2026-01-04', 2, 12, 22, 32, 42, 52, 62, 6, 0, 162)"));
        a.esegui(QStringLiteral("insert into sestine values (2, '2026-01-06', 6, 17, 28, 39, 50, 61, 72, 3, 3, 201)"));
        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::Completato);
        QCOMPARE(a.idEDate(), (QStringList{"1|2026-01-02", "2|2026-01-03", "3|2026-01-04", "4|2026-01-05"}));
        QVERIFY(MessaggioFineAggiornamento(r).testo.contains(
            QStringLiteral("\r06/01/2026 spostata al 05/01/2026, la data dell'estrazione.")));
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
            a.inserisci(c.archivio);
            const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
            QVERIFY2(r.esito == EsitoAggiornamento::Completato, c.nome);
            QCOMPARE(r.aggiunte, c.aggiunte);
            QCOMPARE(a.sestine(), c.dopo);
            const auto m = MessaggioFineAggiornamento(r);
            QCOMPARE(m.testo, c.messaggio);
            QCOMPARE(m.titolo, QStringLiteral("FINE AGGIORNAMENTO"));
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
                      pagina(buone + elemento("22/10/2026", "3 4 5 6 7 8 9") + elemento("20/10/2026", "6 10 20 30 40 50 61") +
                             elemento("17/10/2026", "1 2 3 4 5 6 8")));
        const auto mendata = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(mendata.aggiunte, 2);
        QCOMPARE(MessaggioFineAggiornamento(mendata).testo, completato(2));
        QCOMPARE(a.idEDate(), (QStringList{"1|2026-10-08", "2|2026-10-10", "3|2026-10-17", "4|2026-10-20", "5|2026-10-22",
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
                                       QStringLiteral("1 2 3 4 5 6 jolly 8"), {"2026-11-01", {1, 2, 3, 4, 5, 6, 7}, 6540}, 0};
        QString atteso = QStringLiteral("Aggiornamento completato.\rEstrazioni aggiunte: 1.234.\r\rEstrazioni non aggiunte:");
        for (int g = 1; g <= MassimoRigheElenco; ++g)
            atteso += QStringLiteral("\r%1/10/2026: mancano dei numeri.").arg(g, 2, 10, QLatin1Char('0'));
        atteso += QStringLiteral("\re altre 3"
                                 "\r\rEstrazioni diverse da quelle in archivio (l'archivio le tiene com'erano; per avere quella della "
                                 "pagina, eliminarla con \"Elimina\" dalla finestra dell'archivio e aggiornare di nuovo):"
                                 "\r01/11/2026 (Sestina 6540): in archivio 1 2 3 4 5 6 jolly 7, sulla pagina 1 2 3 4 5 6 jolly 8.");
        QCOMPARE(MessaggioFineAggiornamento(r).testo, atteso);

        RisultatoAggiornamento fallito;
        fallito.motivo = QStringLiteral("La pagina dei risultati del 2026 non si è potuta scaricare (tempo scaduto).");
        fallito.aggiunte = 1;
        const auto m = MessaggioFineAggiornamento(fallito);
        QCOMPARE(m.testo, QStringLiteral("Aggiornamento NON effettuato!\rLa pagina dei risultati del 2026 non si è potuta "
                                         "scaricare (tempo scaduto).\r"
                                         "L'estrazione aggiunta prima resta in archivio."));
        QCOMPARE(m.titolo, QStringLiteral("Attenzione"));
        QCOMPARE(m.icona, Icona::Critical);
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
        // A past year's page that is not whole: the next update asks it again.
        auto nonIntera25 = [&](const char* perche) {
            return no + p25 + QStringLiteral("non è arrivata intera: %1. Il prossimo aggiornamento la chiederà di nuovo.")
                                  .arg(QString::fromUtf8(perche));
        };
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
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, nonIntera25("non riporta alcuna estrazione del 2025")},
            // A server that cuts the page and states the length of what it sends.
            {"2025: tagliata dentro un'estrazione, con la lunghezza",
             [&](ServerHTTP& s, Archivio&) { s.pagina(anno2025, p2025.left(p2025.indexOf("<strong>27/12/2025") + 60)); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2,
             nonIntera25("finisce a metà dell'estrazione del 27/12/2025")},
            {"2025: tagliata dopo un'estrazione intera, con la lunghezza",
             [&](ServerHTTP& s, Archivio&) { s.pagina(anno2025, p2025.left(p2025.lastIndexOf("</div>") + 6)); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, nonIntera25("non arriva fino alla sua fine")},
            {"2025: all'indirizzo del 2025 la pagina del 2026",
             [&](ServerHTTP& s, Archivio&) { s.pagina(anno2025, p2026); },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, nonIntera25("non riporta alcuna estrazione del 2025")},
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
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, nonIntera25("finisce a metà dell'estrazione del 11/12/2025")},
            // "</html>" early in the page (in a comment of its head) does not make a cut page whole.
            {"2025: senza lunghezza, troncata dopo un </html> in anticipo",
             [&](ServerHTTP& s, Archivio&) {
                 QByteArray p = p2025;
                 p.replace("<head>", "<head><!-- </html> -->");
                 QVERIFY(p.contains("<!-- </html> -->"));
                 s.imposta(anno2025, ServerHTTP::senzaLunghezza(p.left(p.size() / 2)));
             },
             EsitoAggiornamento::NonEffettuato, archivioSeminato, 2, nonIntera25("finisce a metà di un'estrazione")},
            {"2025: senza lunghezza e intera, righe vuote dopo la fine",
             [&](ServerHTTP& s, Archivio&) { s.imposta(anno2025, ServerHTTP::senzaLunghezza(p2025 + "\r\n\n  \t")); },
             EsitoAggiornamento::Completato, archivioSeminato + nuove2025 + nuove2026, 3, completato(6, Note2025)},
            // What caching layers of servers append after the page's end takes nothing away.
            {"2025: intera, con la lunghezza e un commento dopo </html>",
             [&](ServerHTTP& s, Archivio&) { s.pagina(anno2025, p2025 + "\n<!-- page cached 2026-12-16 10:00:01 -->\n"); },
             EsitoAggiornamento::Completato, archivioSeminato + nuove2025 + nuove2026, 3, completato(6, Note2025)},
            {"2025: intera, senza lunghezza, uno script dopo </html>",
             [&](ServerHTTP& s, Archivio&) {
                 s.imposta(anno2025, ServerHTTP::senzaLunghezza(p2025 + "<script>var t = '</html>';</script>\r\n"));
             },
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
             completato(5, Note2025 + QStringLiteral("\r\rLa pagina dei risultati del 2026 non è arrivata intera: finisce a metà "
                                                     "dell'estrazione del 03/01/2026. Il prossimo aggiornamento la chiederà di nuovo."))},
            // This year's page cut after a whole draw, its length stated: its draws go in, and the
            // message says the next update asks it again.
            {"2026 corrente: tagliata dopo un'estrazione intera, con la lunghezza",
             [&](ServerHTTP& s, Archivio&) { s.pagina(anno2026, p2026.left(p2026.lastIndexOf("</article>") + 10)); },
             EsitoAggiornamento::Completato, fino2025 + nuove2026, 3,
             completato(6, Note2025 + QStringLiteral("\r\rLa pagina dei risultati del 2026 non è arrivata intera: non arriva "
                                                     "fino alla sua fine. Il prossimo aggiornamento la chiederà di nuovo."))},
            {"2026 corrente: tagliata dopo un'estrazione intera, senza lunghezza",
             [&](ServerHTTP& s, Archivio&) {
                 s.imposta(anno2026, ServerHTTP::senzaLunghezza(p2026.left(p2026.lastIndexOf("</article>") + 10)));
             },
             EsitoAggiornamento::Completato, fino2025 + nuove2026, 3,
             completato(6, Note2025 + QStringLiteral("\r\rLa pagina dei risultati del 2026 non è arrivata intera: non arriva "
                                                     "fino alla sua fine. Il prossimo aggiornamento la chiederà di nuovo."))},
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

    // tmp.txt with a line that can't be read (2) and a draw the update refuses (5): one message
    // names both, nothing of the file goes in, no page is asked; corrected once, the file goes in.
    void importRigheDaCorreggere() {
        server.pagina(PercorsoAnno + QStringLiteral("2024"), PaginaDiProva(QStringLiteral("archivio-2024.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2025"), PaginaDiProva(QStringLiteral("archivio-2025.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026.html")));
        Archivio a(server.base());
        semina(a);
        const QByteArray intestazione = "Data N1 N2 N3 N4 N5 N6 Jolly\n";
        const QByteArray buone = "03/01/2025 11 22 33 44 55 66 77\n28/12/2024 4 15 26 37 48 59 70\n";
        a.scriviImport(intestazione + "02/01/2025 9 19 29 39 49 59\n" + buone + "31/12/2024 10 20 30 40 50 60 70\n");
        const auto r = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(r.esito, EsitoAggiornamento::NonEffettuato);
        QCOMPARE(MessaggioFineAggiornamento(r).testo,
                 QStringLiteral("Aggiornamento NON effettuato!\rIl file tmp.txt ha errori in 2 righe:\rriga 2: ha 7 campi invece di "
                                "otto (data, sei numeri e jolly, separati da tabulazioni, spazi, punti e virgola o virgole).\r"
                                "riga 5, 31/12/2024 10 20 30 40 50 60 jolly 70: l'archivio ha per questa data 1 2 3 4 5 6 jolly 7."));
        QCOMPARE(a.sestine(), archivioSeminato);
        QVERIFY(a.importPresente());
        QVERIFY(server.pagineChieste().isEmpty());

        a.scriviImport(intestazione + "02/01/2025 9 19 29 39 49 59 69\n" + buone);
        const auto corretto = AggiornaArchivio(a.nome, a.cartella.path(), {}, 2026);
        QCOMPARE(corretto.esito, EsitoAggiornamento::Completato);
        QCOMPARE(corretto.aggiunteDaFile, 2);
        QVERIFY(!a.importPresente());
        QCOMPARE(server.pagineChieste(), (QStringList{PercorsoAnno + QStringLiteral("2024"), PercorsoAnno + QStringLiteral("2025"),
                                                PercorsoAnno + QStringLiteral("2026")}));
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

    // Rows without an id (empty or 0) take their place in date order, the ids running 1..N again;
    // rows without their parameters get them, damaged rows are left as they are.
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
                                  QStringLiteral("5|2024-01-09|2 4 6 8 10 13 1|5 1 43"),
                                  QStringLiteral("6|2024-01-10|2 2 3 4 5 6 7|- - 0"),
                                  QStringLiteral("7|2024-01-11|10 20 30 40 50 60 5|1 1 1"),
                                  QStringLiteral("8|2024-01-13|1 2 3 4 5 90 6|3 3 105"),
                              }));
    }

private:
    ServerHTTP server;
};

QTEST_MAIN(TestAggiornaArchivio)
#include "test_aggiorna_archivio.moc"
