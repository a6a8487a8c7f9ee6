// A player's weeks with the archive: drawings on Tuesday, Thursday, Friday and Saturday, columns
// stored with "memorizza" the morning after (itself often a drawing day), the jolly's box left
// empty, a jolly mistyped, a new year, tmp.txt and a page that arrives cut. Each week runs through
// the real handlers on a copy of the shipped database, the day fixed, against a local results
// server; afterwards every drawing is archived once, at its own date, with the page's numbers.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <utility>

#include "app/archive/archivio.h"
#include "app/archive/comando_aggiorna_archivio.h"
#include "app/checking/form6.h"
#include "platform/database.h"
#include "platform/orologio.h"
#include "support/pagine_risultati.h"
#include "support/server_http.h"
#include "support/supporto.h"

using namespace quintora;
using prova::PercorsoAnno;
using prova::ServerHTTP;

namespace {

using Estrazioni = QList<std::pair<QString, QString>>;  // "dd/mm/yyyy", "n1 … n6 jolly"

// A year's results page listing `estrazioni`, the latest first as the site lists them.
QByteArray pagina(const Estrazioni& estrazioni) {
    QByteArray corpo = "<!DOCTYPE html>\n<html><body><section>\n";
    for (auto e = estrazioni.rbegin(); e != estrazioni.rend(); ++e) {
        corpo += "<article class=\"lottoDraws\"><strong>" + e->first.toLatin1() + "</strong><ol>";
        const QStringList numeri = e->second.split(u' ');
        for (int k = 0; k < numeri.size(); ++k)
            corpo += QByteArray(k == 6 ? "<li class=\"ball jolly\">" : "<li class=\"ball\">") + numeri[k].toLatin1() + "</li>";
        corpo += "</ol></article>\n";
    }
    return corpo + "</section></body></html>\n";
}

// "date|n1 … n6 jolly" of every archived row, in id order; ids are checked to run 1..N.
QStringList archivio() {
    QStringList righe;
    QSqlQuery q(DbArchivio());
    q.exec(QStringLiteral("select id, estrazione, num1, num2, num3, num4, num5, num6, num7 from sestine order by id"));
    int atteso = 0;
    while (q.next()) {
        if (q.value(0).toInt() != ++atteso) righe << QStringLiteral("id %1 fuori posto").arg(q.value(0).toInt());
        QStringList n;
        for (int k = 2; k < 9; ++k) n << q.value(k).toString();
        righe << QDate::fromString(q.value(1).toString(), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")) + u'|' +
                     n.join(u' ');
    }
    return righe;
}

QStringList righe(const Estrazioni& estrazioni) {
    QStringList r;
    for (const auto& [data, numeri] : estrazioni) r << data + u'|' + numeri;
    return r;
}

const QString Spostata = QStringLiteral("\r\rEstrazioni che erano in archivio con un'altra data:\r");
const QString NonConfermate = QStringLiteral("\r\rEstrazioni in archivio che la pagina dei loro giorni non riporta (forse scritte a "
                                             "mano con un errore: se sono sbagliate, eliminarle dalla finestra dell'archivio):\r");

} // namespace

class TestSettimane : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ServerHTTP::TempiLarghi();
        QVERIFY(server.avvia());
        amb = std::make_unique<prova::Ambiente>();
        QVERIFY(amb->esegui(QStringLiteral("delete from sestine")));
        QVERIFY(amb->esegui(QStringLiteral("update impostazioni set valore = '%1' where chiave = 'indirizzo_risultati'")
                                .arg(server.base())));
        QString errore;
        QVERIFY2(ApriDbArchivio(amb->percorsoDb(), errore), qPrintable(errore));
        c = prova::nuovoContesto();
        ui = std::make_unique<prova::DoppioInterfaccia>();
    }
    void cleanup() {
        ui.reset();
        c.reset();
        amb.reset();
        server.rinnova();
        ImpostaOggi(std::nullopt);
    }

    // Thursday's drawing stored on Friday morning, then the update after Friday's drawing, whose
    // page lists both: each drawing once, at its date, with the page's numbers. A right copy moves
    // to Thursday (also with the jolly's box left empty); a copy with a number or the jolly
    // mistyped, or Friday's own drawing typed with a typo, gives way to the page's Friday.
    void giovediMemorizzataVenerdi_data() {
        QTest::addColumn<QStringList>("caselle");
        QTest::addColumn<QString>("correzione");
        const QString spostata = QStringLiteral("\r\rEstrazioni che erano in archivio con un'altra data:\r19/12/2025 spostata al "
                                                "18/12/2025, la data dell'estrazione");
        const QString sostituita = QStringLiteral("\r\rEstrazioni scritte a mano che la pagina riporta con altri numeri (l'archivio "
                                                  "ora ha quelle della pagina):\r19/12/2025: scritta %1, sulla pagina 8 19 30 41 52 "
                                                  "63 jolly 74.");
        QTest::newRow("jolly scritto") << QStringList{"71", "5", "16", "27", "38", "49", "40"} << spostata + u'.';
        QTest::newRow("jolly lasciato vuoto") << QStringList{"71", "5", "16", "27", "38", "49", ""}
                                              << spostata + QStringLiteral(", con il jolly 40 della pagina.");
        QTest::newRow("jolly sbagliato") << QStringList{"71", "5", "16", "27", "38", "49", "41"}
                                         << sostituita.arg(QStringLiteral("5 16 27 38 49 71 jolly 41"));
        QTest::newRow("un numero sbagliato") << QStringList{"72", "5", "16", "27", "38", "49", "40"}
                                             << sostituita.arg(QStringLiteral("5 16 27 38 49 72 jolly 40"));
        // Friday evening, after its drawing.
        QTest::newRow("venerdì scritto con un errore") << QStringList{"8", "19", "30", "41", "52", "64", "74"}
                                                       << sostituita.arg(QStringLiteral("8 19 30 41 52 64 jolly 74"));
    }
    void giovediMemorizzataVenerdi() {
        QFETCH(QStringList, caselle);
        QFETCH(QString, correzione);
        const Estrazioni prima{{"13/12/2025", "3 14 25 36 47 58 69"}, {"16/12/2025", "2 13 24 35 46 57 68"}};
        archivia(prima, QStringLiteral("2025-12-16"));
        oggi(QDate(2025, 12, 19));
        memorizza(caselle);
        const Estrazioni pagina2025 = prima + Estrazioni{{"18/12/2025", "5 16 27 38 49 71 40"}, {"19/12/2025", "8 19 30 41 52 63 74"}};
        server.pagina(PercorsoAnno + QStringLiteral("2025"), pagina(pagina2025));

        oggi(QDate(2025, 12, 20));
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: 1.") + correzione);
        QCOMPARE(archivio(), righe(pagina2025));
        // Nothing left to say the next time.
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: nessuna."));
        QCOMPARE(archivio(), righe(pagina2025));
    }

    // Last year's page cut by the server inside a draw, with the length of what it sent stated:
    // nothing of that year is taken, the update says which page and that it will be asked again, and
    // the next update, with the page whole, asks that year again and takes every draw.
    void paginaDellAnnoScorsoTagliata() {
        const Estrazioni prima{{"30/09/2025", "3 14 25 36 47 58 69"}};
        archivia(prima, QStringLiteral("2025-09-30"));
        oggi(QDate(2026, 12, 16));
        const Estrazioni pagina2025 = prima + Estrazioni{{"02/10/2025", "1 12 23 34 45 56 67"},
                                                         {"13/11/2025", "2 13 24 35 46 57 68"},
                                                         {"15/11/2025", "5 16 27 38 49 71 40"},
                                                         {"30/12/2025", "9 18 27 36 45 54 63"}};
        const Estrazioni pagina2026{{"03/01/2026", "4 15 26 37 48 59 70"}, {"15/12/2026", "8 19 30 41 52 63 74"}};
        // The page lists the latest first: cut inside the 15/11 draw, after 30/12.
        const QByteArray intera2025 = pagina(pagina2025);
        const QByteArray tagliata2025 = intera2025.left(intera2025.indexOf("15/11/2025") + 40);
        server.pagina(PercorsoAnno + QStringLiteral("2025"), tagliata2025);
        server.pagina(PercorsoAnno + QStringLiteral("2026"), pagina(pagina2026));
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento NON effettuato!\rLa pagina dei risultati del 2025 non è arrivata intera: "
                                            "finisce a metà dell'estrazione del 15/11/2025. Il prossimo aggiornamento la "
                                            "chiederà di nuovo."));
        QCOMPARE(archivio(), righe(prima));

        server.pagina(PercorsoAnno + QStringLiteral("2025"), intera2025);
        server.richieste.clear();
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: 6."));
        QCOMPARE(server.pagineChieste(), (QStringList{PercorsoAnno + QStringLiteral("2025"), PercorsoAnno + QStringLiteral("2026")}));
        QCOMPARE(archivio(), righe(pagina2025 + pagina2026));
    }

    // Last year's page served stale, its draws up to October: they go in, the message says the page
    // ended early, and the next update asks that year again and takes November and December from
    // the page served whole; the update after that starts from this year.
    void paginaDellAnnoScorsoVecchia() {
        const Estrazioni prima{{"31/12/2024", "3 14 25 36 47 58 69"}};
        archivia(prima, QStringLiteral("2024-12-31"));
        oggi(QDate(2026, 12, 16));
        const Estrazioni ottobre{{"28/10/2025", "1 12 23 34 45 56 67"}, {"31/10/2025", "2 13 24 35 46 57 68"}};
        const Estrazioni dicembre{{"13/11/2025", "5 16 27 38 49 71 40"}, {"30/12/2025", "9 18 27 36 45 54 63"}};
        const Estrazioni pagina2026{{"03/01/2026", "4 15 26 37 48 59 70"}, {"15/12/2026", "8 19 30 41 52 63 74"}};
        const QString anno2024 = PercorsoAnno + QStringLiteral("2024"), anno2025 = PercorsoAnno + QStringLiteral("2025"),
                      anno2026 = PercorsoAnno + QStringLiteral("2026");
        server.pagina(anno2024, pagina(prima));
        server.pagina(anno2025, pagina(ottobre));
        server.pagina(anno2026, pagina(pagina2026));
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato.\rEstrazioni aggiunte: 4.\r\rLa pagina dei risultati del 2025 "
                                            "finisce con l'estrazione del 31/10/2025, prima degli ultimi giorni dell'anno: le sue "
                                            "estrazioni sono entrate, e il prossimo aggiornamento la chiederà di nuovo."));
        QCOMPARE(server.pagineChieste(), (QStringList{anno2024, anno2025, anno2026}));
        QCOMPARE(archivio(), righe(prima + ottobre + pagina2026));

        server.pagina(anno2025, pagina(ottobre + dicembre));
        server.richieste.clear();
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: 2."));
        QCOMPARE(server.pagineChieste(), (QStringList{anno2025, anno2026}));
        QCOMPARE(archivio(), righe(prima + ottobre + dicembre + pagina2026));

        server.richieste.clear();
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: nessuna."));
        QCOMPARE(server.pagineChieste(), QStringList{anno2026});
    }

    // tmp.txt whose line the page lists with other numbers: the line's draw goes in, the page's
    // replaces it, and the message says so and what became of the file. When the file stays for
    // another line, that line is named too, in the same message, so that one correction is enough.
    void rigaDiTmpTxtSostituitaDallaPagina_data() {
        QTest::addColumn<bool>("altraRigaErrata");
        QTest::newRow("il file va") << false;
        QTest::newRow("il file resta per un'altra riga") << true;
    }
    void rigaDiTmpTxtSostituitaDallaPagina() {
        QFETCH(bool, altraRigaErrata);
        const Estrazioni prima{{"16/12/2025", "2 13 24 35 46 57 68"}};
        archivia(prima, QStringLiteral("2025-12-16"));
        const QString percorso = amb->cartella() + QStringLiteral("/tmp.txt");
        const int riga = altraRigaErrata ? 2 : 1;
        scrivi(percorso, QByteArray(altraRigaErrata ? "16/12/2025 1 2 3 4 5 6 7\n" : "") + "19/12/2025 8 19 30 41 52 64 74\n");
        const Estrazioni pagina2025 = prima + Estrazioni{{"18/12/2025", "5 16 27 38 49 71 40"}, {"19/12/2025", "8 19 30 41 52 63 74"}};
        server.pagina(PercorsoAnno + QStringLiteral("2025"), pagina(pagina2025));
        oggi(QDate(2025, 12, 20));
        const QString sostituita = QStringLiteral("Aggiornamento completato.\rEstrazioni aggiunte: 2.\rDal file tmp.txt: nessuna.\r\r"
                                                  "Estrazioni scritte a mano che la pagina riporta con altri numeri (l'archivio ora ha "
                                                  "quelle della pagina):\r19/12/2025 (riga %1 del file tmp.txt): scritta 8 19 30 41 52 "
                                                  "64 jolly 74, sulla pagina 8 19 30 41 52 63 jolly 74.")
                                       .arg(riga);
        if (altraRigaErrata)
            QCOMPARE(aggiorna(), sostituita + QStringLiteral("\r\rIl file tmp.txt resta nella cartella del programma: queste sue righe "
                                                             "non sono entrate in archivio:\rriga 1, 16/12/2025 1 2 3 4 5 6 jolly 7: "
                                                             "l'archivio ha per questa data 2 13 24 35 46 57 jolly 68.\rriga 2, "
                                                             "19/12/2025 8 19 30 41 52 64 jolly 74: la pagina la riporta come 8 19 30 "
                                                             "41 52 63 jolly 74, che ora è in archivio."));
        else
            QCOMPARE(aggiorna(), sostituita + QStringLiteral("\r\rIl file tmp.txt è stato eliminato: le sue estrazioni sono in "
                                                             "archivio, quelle che la pagina riporta con altri numeri come le "
                                                             "riporta la pagina."));
        QCOMPARE(QFile::exists(percorso), altraRigaErrata);
        QCOMPARE(archivio(), righe(pagina2025));
    }

    // The archive ends on 23/12; on 2 January the player stores the drawing of 30/12 (2 January
    // is itself a drawing day); the update of 4 January reads both years: every drawing once.
    void capodanno() {
        const Estrazioni prima{{"20/12/2025", "3 14 25 36 47 58 69"}, {"23/12/2025", "2 13 24 35 46 57 68"}};
        archivia(prima, QStringLiteral("2025-12-23"));
        oggi(QDate(2026, 1, 2));
        memorizza({"5", "16", "27", "38", "49", "71", "40"});
        const Estrazioni pagina2025 = prima + Estrazioni{{"27/12/2025", "1 12 23 34 45 56 67"},
                                                         {"29/12/2025", "9 18 27 36 45 54 63"},
                                                         {"30/12/2025", "5 16 27 38 49 71 40"}};
        const Estrazioni pagina2026{{"02/01/2026", "8 19 30 41 52 63 74"}, {"03/01/2026", "4 15 26 37 48 59 70"}};
        server.pagina(PercorsoAnno + QStringLiteral("2025"), pagina(pagina2025));
        server.pagina(PercorsoAnno + QStringLiteral("2026"), pagina(pagina2026));

        oggi(QDate(2026, 1, 4));
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: 4.") + Spostata +
                                 QStringLiteral("02/01/2026 spostata al 30/12/2025, la data dell'estrazione."));
        QCOMPARE(server.pagineChieste(), (QStringList{PercorsoAnno + QStringLiteral("2025"), PercorsoAnno + QStringLiteral("2026")}));
        QCOMPARE(archivio(), righe(pagina2025 + pagina2026));
    }

    // The archive ends in May of last year; a column stored today does not hide the months between:
    // both years' pages are read and every draw goes in.
    void unaColonnaNonNascondeUnAnno() {
        const Estrazioni prima{{"31/05/2025", "3 14 25 36 47 58 69"}};
        archivia(prima, QStringLiteral("2025-05-31"));
        oggi(QDate(2026, 12, 16));
        memorizza({"7", "17", "27", "37", "47", "57", "67"});
        const Estrazioni pagina2025 = prima + Estrazioni{{"03/06/2025", "1 12 23 34 45 56 67"}, {"30/12/2025", "2 13 24 35 46 57 68"}};
        const Estrazioni pagina2026{{"03/01/2026", "4 15 26 37 48 59 70"}, {"15/12/2026", "8 19 30 41 52 63 74"}};
        server.pagina(PercorsoAnno + QStringLiteral("2025"), pagina(pagina2025));
        server.pagina(PercorsoAnno + QStringLiteral("2026"), pagina(pagina2026));
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: 4."));
        QCOMPARE(archivio(), righe(pagina2025 + pagina2026) << QStringLiteral("16/12/2026|7 17 27 37 47 57 67"));
        // The next update starts from this year's page, the last read whole.
        server.richieste.clear();
        aggiorna();
        QCOMPARE(server.pagineChieste(), QStringList{PercorsoAnno + QStringLiteral("2026")});
    }

    // tmp.txt with a draw of this year, and last year's page cut: the update fails, the file's draw
    // stays in; the next update, with the pages whole, starts again from last year.
    void tmpTxtEPaginaTagliata() {
        const Estrazioni prima{{"31/05/2025", "3 14 25 36 47 58 69"}};
        archivia(prima, QStringLiteral("2025-05-31"));
        oggi(QDate(2026, 1, 10));
        QFile tmp(amb->cartella() + QStringLiteral("/tmp.txt"));
        QVERIFY(tmp.open(QIODevice::WriteOnly));
        tmp.write("Data\tNumeri\n03/01/2026\t4\t15\t26\t37\t48\t59\t70\n");
        tmp.close();
        const Estrazioni pagina2025 = prima + Estrazioni{{"03/06/2025", "1 12 23 34 45 56 67"}, {"30/12/2025", "2 13 24 35 46 57 68"}};
        const Estrazioni pagina2026{{"03/01/2026", "4 15 26 37 48 59 70"}, {"08/01/2026", "8 19 30 41 52 63 74"}};
        const QByteArray intera2025 = pagina(pagina2025);
        server.imposta(PercorsoAnno + QStringLiteral("2025"), ServerHTTP::senzaLunghezza(intera2025.left(intera2025.size() / 2)));
        server.pagina(PercorsoAnno + QStringLiteral("2026"), pagina(pagina2026));
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento NON effettuato!\rLa pagina dei risultati del 2025 non è arrivata intera: "
                                            "finisce a metà dell'estrazione del 03/06/2025. Il prossimo aggiornamento la "
                                            "chiederà di nuovo.\rL'estrazione aggiunta dal file tmp.txt resta in archivio."));
        QVERIFY(!tmp.exists());
        QCOMPARE(archivio(), righe(prima) << QStringLiteral("03/01/2026|4 15 26 37 48 59 70"));

        server.pagina(PercorsoAnno + QStringLiteral("2025"), intera2025);
        server.richieste.clear();
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: 3."));
        QCOMPARE(server.pagineChieste(), (QStringList{PercorsoAnno + QStringLiteral("2025"), PercorsoAnno + QStringLiteral("2026")}));
        QCOMPARE(archivio(), righe(pagina2025 + pagina2026));
    }

    // Saturday's drawing stored on Sunday with a mistyped jolly: not the same drawing, so nothing
    // moves, but the next update names the Sunday row, which no page lists.
    void jollySbagliato() {
        const Estrazioni prima{{"11/12/2025", "3 14 25 36 47 58 69"}};
        archivia(prima, QStringLiteral("2025-12-11"));
        oggi(QDate(2025, 12, 14));
        memorizza({"5", "16", "27", "38", "49", "71", "41"});
        const Estrazioni pagina2025 = prima + Estrazioni{{"12/12/2025", "2 13 24 35 46 57 68"}, {"13/12/2025", "5 16 27 38 49 71 40"}};
        server.pagina(PercorsoAnno + QStringLiteral("2025"), pagina(pagina2025));
        oggi(QDate(2025, 12, 16));
        const QString atteso = QStringLiteral("Aggiornamento completato.\rEstrazioni aggiunte: 2.") + NonConfermate +
                               QStringLiteral("14/12/2025 (Sestina 4): 5 16 27 38 49 71 jolly 41.");
        QCOMPARE(aggiorna(), atteso);
        QCOMPARE(archivio(), righe(pagina2025) << QStringLiteral("14/12/2025|5 16 27 38 49 71 41"));
        // Named again until the player deletes it.
        QCOMPARE(aggiorna(), QString(atteso).replace(QStringLiteral("aggiunte: 2"), QStringLiteral("aggiunte: nessuna")));
    }

    // Thursday's drawing stored on Friday morning, and the same drawing written in tmp.txt under
    // Thursday: the file's line waits, since the archive holds those numbers on Friday; the page
    // then moves the copy to Thursday, so the line is in and the file goes. While the update waits
    // for the page, another copy of the program deletes the file first: nothing to report.
    void rigaDiTmpTxtPortataDallaPagina_data() {
        QTest::addColumn<bool>("unAltraCopia");
        QTest::newRow("il file resta fino alla fine") << false;
        QTest::newRow("un'altra copia lo cancella prima") << true;
    }
    void rigaDiTmpTxtPortataDallaPagina() {
        QFETCH(bool, unAltraCopia);
        const Estrazioni prima{{"16/12/2025", "2 13 24 35 46 57 68"}};
        archivia(prima, QStringLiteral("2025-12-16"));
        oggi(QDate(2025, 12, 19));
        memorizza({"71", "5", "16", "27", "38", "49", "40"});
        const QString percorso = amb->cartella() + QStringLiteral("/tmp.txt");
        scrivi(percorso, "18/12/2025 5 16 27 38 49 71 40\n");
        const Estrazioni pagina2025 = prima + Estrazioni{{"18/12/2025", "5 16 27 38 49 71 40"}, {"19/12/2025", "8 19 30 41 52 63 74"}};
        server.pagina(PercorsoAnno + QStringLiteral("2025"), pagina(pagina2025));
        if (unAltraCopia) server.allaRichiesta = [&](const QString&) { QFile::remove(percorso); };
        oggi(QDate(2025, 12, 20));
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: 1.\rDal file tmp.txt: "
                                            "nessuna.\r\rEstrazioni che erano in archivio con un'altra data:\r19/12/2025 spostata "
                                            "al 18/12/2025, la data dell'estrazione."));
        QVERIFY(!QFile::exists(percorso));
        QCOMPARE(archivio(), righe(pagina2025));
    }

    // A draw that came from a page and that the page now lists differently stays, and the message
    // says how to take the page's: deleted with "Elimina", the next update reads its year's page
    // again, although the pages were read into the next year since, and takes the page's draw.
    void diversaEliminataEPoiRipresa() {
        archivia({{"13/12/2025", "3 14 25 36 47 58 60"}, {"16/12/2025", "2 13 24 35 46 57 68"}}, QStringLiteral("2025-12-16"));
        oggi(QDate(2026, 1, 10));
        const Estrazioni pagina2025{{"13/12/2025", "3 14 25 36 47 58 69"}, {"16/12/2025", "2 13 24 35 46 57 68"},
                                    {"30/12/2025", "1 12 23 34 45 56 67"}};
        const Estrazioni pagina2026{{"03/01/2026", "4 15 26 37 48 59 70"}};
        server.pagina(PercorsoAnno + QStringLiteral("2025"), pagina(pagina2025));
        server.pagina(PercorsoAnno + QStringLiteral("2026"), pagina(pagina2026));
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato.\rEstrazioni aggiunte: 2.\r\rEstrazioni diverse da quelle in "
                                            "archivio (l'archivio le tiene com'erano; per avere quella della pagina, eliminarla "
                                            "con \"Elimina\" dalla finestra dell'archivio e aggiornare di nuovo):\r13/12/2025 (Sestina 1): in "
                                            "archivio 3 14 25 36 47 58 jolly 60, sulla pagina 3 14 25 36 47 58 jolly 69."));
        QString errore;
        QVERIFY2(EliminaEstrazione(1, errore), qPrintable(errore));
        server.richieste.clear();
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: 1."));
        QCOMPARE(server.pagineChieste(), (QStringList{PercorsoAnno + QStringLiteral("2025"), PercorsoAnno + QStringLiteral("2026")}));
        QCOMPARE(archivio(), righe(pagina2025 + pagina2026));
    }

    // Archives damaged by earlier versions end sound after one update: a date held twice ends once,
    // the page's, whatever the layout (its own draw and a copy of the day before's drawing, a wrong
    // row before or after the right one, out of date order, two wrong copies; before and after the
    // last page read, 16/12), each row taken away named as stored; a row without an id takes its
    // place in date order; a jolly left NULL reads as an empty box and takes the page's.
    void archiviGuastiPrima_data() {
        QTest::addColumn<QStringList>("archiviate");  // "id|date|n1 … n6 jolly", id and jolly may be NULL
        QTest::addColumn<QString>("correzioni");      // what the message says of them
        const QString tolte = QStringLiteral("\r\rRighe tolte dall'archivio, che aveva la loro data più di una volta (resta "
                                             "l'estrazione della pagina):\r");
        QTest::newRow("una data due volte") << QStringList{"1|2025-12-16|2 13 24 35 46 57 68", "2|2025-12-19|8 19 30 41 52 63 74",
                                                           "3|2025-12-19|5 16 27 38 49 71 40"}
                                            << Spostata + QStringLiteral("19/12/2025 spostata al 18/12/2025, la data dell'estrazione.");
        QTest::newRow("la riga sbagliata prima di quella giusta")
            << QStringList{"1|2025-12-16|2 13 24 35 46 57 68", "2|2025-12-19|8 19 30 41 52 64 74", "3|2025-12-19|8 19 30 41 52 63 74"}
            << tolte + QStringLiteral("19/12/2025: 8 19 30 41 52 64 jolly 74.");
        QTest::newRow("prima dell'ultima pagina letta, la riga sbagliata dopo e fuori ordine, un numero fuori intervallo")
            << QStringList{"1|2025-12-16|2 13 24 35 46 57 68", "2|2025-12-18|5 16 27 38 49 71 40", "3|2025-12-16|2 13 24 35 46 99 68"}
            << tolte + QStringLiteral("16/12/2025: 2 13 24 35 46 99 jolly 68.");
        QTest::newRow("la riga giusta dopo e fuori ordine")
            << QStringList{"1|2025-12-16|2 13 24 35 46 57 69", "2|2025-12-18|5 16 27 38 49 71 40", "3|2025-12-16|2 13 24 35 46 57 68"}
            << tolte + QStringLiteral("16/12/2025: 2 13 24 35 46 57 jolly 69.");
        QTest::newRow("due copie sbagliate scritte a mano")
            << QStringList{"1|2025-12-16|2 13 24 35 46 57 68", "2|2025-12-19|8 19 30 41 52 64 74", "3|2025-12-19|8 19 30 41 52 63 75"}
            << QStringLiteral("\r\rEstrazioni scritte a mano che la pagina riporta con altri numeri (l'archivio ora ha quelle della "
                              "pagina):\r19/12/2025: scritta 8 19 30 41 52 64 jolly 74, sulla pagina 8 19 30 41 52 63 jolly 74.") +
                   tolte + QStringLiteral("19/12/2025: 8 19 30 41 52 63 jolly 75.");
        QTest::newRow("la prima estrazione senza id") << QStringList{"0|2025-12-16|2 13 24 35 46 57 68",
                                                                    "1|2025-12-18|5 16 27 38 49 71 40"}
                                                      << QString();
        QTest::newRow("id vuoto") << QStringList{"NULL|2025-12-16|2 13 24 35 46 57 68", "1|2025-12-18|5 16 27 38 49 71 40"}
                                  << QString();
        QTest::newRow("jolly NULL") << QStringList{"1|2025-12-16|2 13 24 35 46 57 68", "2|2025-12-18|5 16 27 38 49 71 NULL"}
                                    << QStringLiteral("\r\rEstrazioni che erano in archivio senza il jolly:\r18/12/2025: jolly 40, "
                                                      "dalla pagina.");
    }
    void archiviGuastiPrima() {
        QFETCH(QStringList, archiviate);
        QFETCH(QString, correzioni);
        for (const QString& r : archiviate) {
            const QStringList c = r.split(u'|');
            QVERIFY(amb->esegui(QStringLiteral("insert into sestine (id, estrazione, num1, num2, num3, num4, num5, num6, num7) "
                                               "values (%1, '%2', %3)")
                                    .arg(c[0], c[1], c[2].split(u' ').join(u','))));
        }
        QVERIFY(amb->esegui(QStringLiteral("update impostazioni set valore = '2025-12-16' where chiave = 'ultima_estrazione_pagine'")));
        const Estrazioni pagina2025{{"16/12/2025", "2 13 24 35 46 57 68"},
                                    {"18/12/2025", "5 16 27 38 49 71 40"},
                                    {"19/12/2025", "8 19 30 41 52 63 74"}};
        server.pagina(PercorsoAnno + QStringLiteral("2025"), pagina(pagina2025));
        oggi(QDate(2025, 12, 20));
        const QString messaggio = aggiorna();
        QVERIFY2(messaggio.startsWith(QStringLiteral("Aggiornamento completato")), qPrintable(messaggio));
        QVERIFY2(messaggio.endsWith(QStringLiteral("aggiunte: 1.") + correzioni) ||
                     messaggio.endsWith(QStringLiteral("aggiunte: nessuna.") + correzioni),
                 qPrintable(messaggio));
        QCOMPARE(archivio(), righe(pagina2025));
        // Sound: the next update asks this year's page alone and finds nothing to say.
        server.richieste.clear();
        QCOMPARE(aggiorna(), QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: nessuna."));
        QCOMPARE(server.pagineChieste(), QStringList{PercorsoAnno + QStringLiteral("2025")});
    }

private:
    // The archive holds these draws, and the last page read ended with `ultimaDallePagine`.
    void archivia(const Estrazioni& estrazioni, const QString& ultimaDallePagine) {
        int id = 0;
        for (const auto& [data, numeri] : estrazioni) {
            const QStringList n = numeri.split(u' ');
            QVERIFY(amb->esegui(QStringLiteral("insert into sestine (id, estrazione, num1, num2, num3, num4, num5, num6, num7) "
                                               "values (%1, '%2', %3)")
                                    .arg(++id)
                                    .arg(QDate::fromString(data, QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate), n.join(u','))));
        }
        QVERIFY(amb->esegui(QStringLiteral("update impostazioni set valore = '%1' where chiave = 'ultima_estrazione_pagine'")
                                .arg(ultimaDallePagine)));
    }
    static void oggi(const QDate& giorno) { ImpostaOggi(giorno); }
    static void scrivi(const QString& percorso, const QByteArray& testo) {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    // "memorizza" in the checking window with the seven boxes as given.
    void memorizza(const QStringList& caselle) {
        auto* f = c->carica<Form6>();
        f->show();
        f->axButton4_Click();  // "resetta"
        for (std::size_t i = 0; i < 7; ++i) f->Text1[i]->setText(caselle[static_cast<qsizetype>(i)]);
        ui->risposte << Risposta::OK;
        QTest::mouseClick(f->axButton5, Qt::LeftButton);
        QCOMPARE(ui->mostrati.last().testo, QStringLiteral("La colonna è stata memorizzata con successo."));
        c->scarica<Form6>();
    }
    // "Aggiorna archivio": its closing message.
    QString aggiorna() {
        ui->risposte << Risposta::OK;
        const auto quanti = ui->mostrati.size();
        AggiornaArchivio_Click(*c);
        return ui->mostrati.size() == quanti + 1 ? ui->mostrati.last().testo : QStringLiteral("(nessun messaggio)");
    }

    ServerHTTP server;
    std::unique_ptr<prova::Ambiente> amb;
    std::unique_ptr<Contesto> c;
    std::unique_ptr<prova::DoppioInterfaccia> ui;
};

QTEST_MAIN(TestSettimane)
#include "test_settimane.moc"
