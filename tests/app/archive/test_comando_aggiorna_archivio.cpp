// The command "Aggiorna archivio" on a copy of the shipped database against a local HTTP server:
// the progress box, the closing message and what reaches the archive. The years run up to the
// clock's current year; the current year's page, when it has no fixture, answers 404 and adds nothing.
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "app/archive/comando_aggiorna_archivio.h"
#include "app/checking/form6.h"
#include "app/core/form17.h"
#include "platform/database.h"
#include "platform/rete.h"
#include "support/pagine_risultati.h"
#include "support/server_http.h"
#include "support/supporto.h"

using namespace quintora;
using prova::ServerHTTP;

namespace {

using prova::PercorsoAnno;

using prova::PaginaDiProva;

// The message double that also notes whether the progress box was still loaded at each message.
class Doppio : public prova::DoppioInterfaccia {
public:
    explicit Doppio(Contesto& c) : c_(c) {}
    QList<bool> form17AlMessaggio;
    Risposta msgBox(const RichiestaMsgBox& r) override {
        form17AlMessaggio << c_.caricata<Form17>();
        return DoppioInterfaccia::msgBox(r);
    }

private:
    Contesto& c_;
};

// id|date|numbers and jolly|Pari DisPari somma, in id order.
QStringList sestine() {
    QStringList righe;
    QSqlQuery q(DbArchivio());
    q.exec(QStringLiteral("select id, estrazione, num1, num2, num3, num4, num5, num6, num7, Pari, DisPari, somma "
                          "from sestine order by id"));
    while (q.next()) {
        QStringList p;
        for (int k = 0; k < 12; ++k) p << (q.value(k).isNull() ? QStringLiteral("-") : q.value(k).toString());
        righe << p.mid(0, 2).join(u'|') + u'|' + p.mid(2, 7).join(u' ') + u'|' + p.mid(9).join(u' ');
    }
    return righe;
}

using prova::Note2025;

const QStringList Seminate = {
    QStringLiteral("1|2024-12-28|4 15 26 37 48 59 70|3 3 189"),
    QStringLiteral("2|2024-12-31|1 2 3 4 5 6 7|3 3 21"),
};
// The 2025 page lists 30/12 first; the archive gets its draws in date order.
const QStringList Nuove = {
    QStringLiteral("3|2025-12-11|12 23 34 45 56 67 78|3 3 237"),
    QStringLiteral("4|2025-12-13|5 10 22 36 81 90 1|4 2 244"),
    QStringLiteral("5|2025-12-27|2 8 19 41 55 70 33|3 3 195"),
    QStringLiteral("6|2025-12-30|3 14 27 45 60 88 9|3 3 237"),
    QStringLiteral("7|2026-01-03|1 13 24 35 46 57 68|2 4 176"),
    QStringLiteral("8|2026-01-05|6 17 28 39 50 61 72|3 3 201"),
};

} // namespace

class TestComandoAggiornaArchivio : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ServerHTTP::TempiLarghi();
        QVERIFY(server.avvia());
        server.pagina(PercorsoAnno + QStringLiteral("2024"), PaginaDiProva(QStringLiteral("archivio-2024.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2025"), PaginaDiProva(QStringLiteral("archivio-2025.html")));
        server.pagina(PercorsoAnno + QStringLiteral("2026"), PaginaDiProva(QStringLiteral("archivio-2026.html")));
        amb = std::make_unique<prova::Ambiente>();
        // The shipped archive gives way to two draws of late 2024 (the second without its
        // parameters); the shipped address row is pointed at the local server.
        QVERIFY(amb->esegui(QStringLiteral("delete from sestine")));
        QVERIFY(amb->esegui(QStringLiteral("insert into sestine values (1, '2024-12-28', 4, 15, 26, 37, 48, 59, 70, 3, 3, 189)")));
        QVERIFY(amb->esegui(QStringLiteral("insert into sestine values (2, '2024-12-31', 1, 2, 3, 4, 5, 6, 7, NULL, NULL, NULL)")));
        indirizzo(server.base());
        QString errore;
        QVERIFY2(ApriDbArchivio(amb->percorsoDb(), errore), qPrintable(errore));
        c = prova::nuovoContesto();
    }
    void cleanup() {
        c.reset();
        amb.reset();
        server.rinnova();
    }

    void aggiornaDueVolte() {
        Doppio ui(*c);
        ui.risposte << Risposta::OK << Risposta::OK;
        // While each page is awaited the box is on screen, its bar busy (no maximum).
        QStringList inAttesa;
        server.allaRichiesta = [&](const QString& percorso) {
            Form17* f = c->trova<Form17>();
            if (!f || !f->isVisible()) {
                inAttesa << percorso.right(4) + QStringLiteral("|nessun riquadro");
                return;
            }
            inAttesa << QStringLiteral("%1|%2|%3..%4")
                            .arg(percorso.right(4), f->Frame1->title())
                            .arg(f->ProgressBar1->minimum())
                            .arg(f->ProgressBar1->maximum());
        };

        const auto r = AggiornaArchivio_Click(*c);
        QCOMPARE(r.aggiunte, 6);
        QCOMPARE(sestine(), Seminate + Nuove);
        QCOMPARE(inAttesa, (QStringList{QStringLiteral("2024|Aggiornamento in corso|0..0"),
                                        QStringLiteral("2025|Aggiornamento in corso|0..0"),
                                        QStringLiteral("2026|Aggiornamento in corso|0..0")}));
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Aggiornamento completato.\rEstrazioni aggiunte: 6.") + Note2025);
        QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("FINE AGGIORNAMENTO"));
        QCOMPARE(ui.mostrati[0].icona, Icona::Exclamation);
        QCOMPARE(ui.mostrati[0].pulsanti, Pulsanti::OK);
        // The box was gone before the message.
        QCOMPARE(ui.form17AlMessaggio, QList<bool>{false});
        QVERIFY(!c->caricata<Form17>());

        // The second run finds nothing new.
        const auto di_nuovo = AggiornaArchivio_Click(*c);
        QCOMPARE(di_nuovo.aggiunte, 0);
        QCOMPARE(sestine(), Seminate + Nuove);
        QCOMPARE(ui.mostrati.size(), 2);
        QCOMPARE(ui.mostrati[1].testo, QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: nessuna."));
        QCOMPARE(ui.mostrati[1].titolo, QStringLiteral("FINE AGGIORNAMENTO"));
        QCOMPARE(ui.mostrati[1].icona, Icona::Information);
    }

    void fileImportAccantoAllePagine() {
        // tmp.txt of the program folder goes in first and is deleted; the pages are read from 2024 on as without it.
        const QString tmp = amb->cartella() + QStringLiteral("/tmp.txt");
        QFile f(tmp);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Data\tN1\tN2\tN3\tN4\tN5\tN6\tJolly\r\n----\r\n14/11/1998\t9\t19\t29\t39\t49\t59\t69\r\n"
                "2025-01-04\t5\t6\t7\t8\t9\t10\t11\r\n");
        f.close();
        Doppio ui(*c);
        ui.risposte << Risposta::OK;

        const auto r = AggiornaArchivio_Click(*c);
        QCOMPARE(r.aggiunte, 8);
        QVERIFY(!QFile::exists(tmp));
        QCOMPARE(server.pagineChieste(), (QStringList{PercorsoAnno + QStringLiteral("2024"), PercorsoAnno + QStringLiteral("2025"),
                                                PercorsoAnno + QStringLiteral("2026")}));
        QCOMPARE(sestine().value(0), QStringLiteral("1|1998-11-14|9 19 29 39 49 59 69|0 6 204"));
        QCOMPARE(sestine().value(3), QStringLiteral("4|2025-01-04|5 6 7 8 9 10 11|3 3 45"));
        QCOMPARE(sestine().size(), 10);
        QCOMPARE(ui.mostrati.value(0).testo,
                 QStringLiteral("Aggiornamento completato.\rEstrazioni aggiunte: 8.\rDal file tmp.txt: 2.") + Note2025);
    }

    // A drawing stored from the checking window the morning after, then the update: one row, at the
    // page's date, and the message says it moved.
    void memorizzataIlGiornoDopo() {
        const prova::GiornoFisso giorno(QDate(2026, 1, 6));
        Doppio ui(*c);
        auto* f6 = c->carica<Form6>();
        f6->show();
        f6->axButton4_Click();  // "resetta"
        const char* numeri[7] = {"50", "6", "17", "28", "39", "61", "72"};
        for (std::size_t i = 0; i < 7; ++i) f6->Text1[i]->setText(QString::fromLatin1(numeri[i]));
        ui.risposte << Risposta::OK;
        QTest::mouseClick(f6->axButton5, Qt::LeftButton);
        QTest::mouseClick(f6->axButton5, Qt::LeftButton);  // a second click stores nothing
        QCOMPARE(sestine().size(), 3);
        QCOMPARE(sestine().value(2), QStringLiteral("3|2026-01-06|6 17 28 39 50 61 72|3 3 201"));
        c->scarica<Form6>();

        // The update reads 2026, the year of the last archived draw: 03/01 comes in, 05/01 moves.
        ui.risposte << Risposta::OK;
        const auto r = AggiornaArchivio_Click(*c);
        QCOMPARE(r.aggiunte, 1);
        const QStringList attese = Seminate + QStringList{QStringLiteral("3|2026-01-03|1 13 24 35 46 57 68|2 4 176"),
                                                          QStringLiteral("4|2026-01-05|6 17 28 39 50 61 72|3 3 201")};
        QCOMPARE(sestine(), attese);
        QCOMPARE(ui.mostrati.size(), 2);
        QCOMPARE(ui.mostrati[1].testo, QStringLiteral("Aggiornamento completato con successo!\rEstrazioni aggiunte: 1."
                                                      "\r\rEstrazioni che erano in archivio con un'altra data:"
                                                      "\r06/01/2026 spostata al 05/01/2026, la data dell'estrazione."));
        QCOMPARE(ui.mostrati[1].icona, Icona::Information);
    }

    void nonEffettuato_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("messaggio");  // its beginning
        const QString no = QStringLiteral("Aggiornamento NON effettuato!\r");
        QTest::newRow("connessione rifiutata")
            << QStringLiteral("rifiutata")
            << no + QStringLiteral("La pagina dei risultati del 2024 non si è potuta scaricare (collegamento rifiutato dal server).");
        QTest::newRow("tempo scaduto") << QStringLiteral("muto")
                                       << no + QStringLiteral("La pagina dei risultati del 2025 non si è potuta scaricare (tempo scaduto).");
        QTest::newRow("indirizzo non impostato")
            << QStringLiteral("vuoto") << no + QStringLiteral("L'indirizzo del server dei risultati non è impostato.");
        QTest::newRow("archivio vuoto")
            << QStringLiteral("archivio vuoto") << no + QStringLiteral("L'archivio non contiene alcuna estrazione da cui partire.");
    }
    void nonEffettuato() {
        QFETCH(QString, caso);
        QFETCH(QString, messaggio);
        QStringList attese = Seminate;
        if (caso == QLatin1String("rifiutata")) {
            QTcpServer chiuso;  // a port with nobody listening
            QVERIFY(chiuso.listen(QHostAddress::LocalHost, 0));
            indirizzo(QStringLiteral("http://127.0.0.1:%1").arg(chiuso.serverPort()));
        } else if (caso == QLatin1String("muto")) {
            ImpostaTimeoutRete(300);
            server.imposta(PercorsoAnno + QStringLiteral("2025"), ServerHTTP::muta());
        } else if (caso == QLatin1String("vuoto")) {
            indirizzo(QStringLiteral(""));  // as shipped
        } else {
            QVERIFY(amb->esegui(QStringLiteral("delete from sestine")));
            attese.clear();
        }
        Doppio ui(*c);
        ui.risposte << Risposta::OK;

        const auto r = AggiornaArchivio_Click(*c);
        QCOMPARE(r.aggiunte, 0);
        QCOMPARE(ui.mostrati.size(), 1);
        QVERIFY2(ui.mostrati[0].testo.startsWith(messaggio), qPrintable(ui.mostrati[0].testo));
        QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("Attenzione"));
        QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
        QCOMPARE(ui.form17AlMessaggio, QList<bool>{false});
        // Nothing appended, the staging table empty, the archive consistent.
        QCOMPARE(sestine(), attese);
        QCOMPARE(amb->righe(QStringLiteral("sestineTMP")), 0);
        if (caso == QLatin1String("muto"))
            QCOMPARE(server.pagineChieste(), (QStringList{PercorsoAnno + QStringLiteral("2024"), PercorsoAnno + QStringLiteral("2025")}));
        if (caso == QLatin1String("archivio vuoto")) QVERIFY(server.richieste.isEmpty());
    }

private:
    // Points the shipped settings row at `valore`; fails the test if the row were missing.
    void indirizzo(const QString& valore) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("impostazioni"));
            db.setDatabaseName(amb->percorsoDb());
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("update impostazioni set valore = ? where chiave = 'indirizzo_risultati'"));
            q.addBindValue(valore);
            QVERIFY(q.exec());
            QCOMPARE(q.numRowsAffected(), 1);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("impostazioni"));
    }

    ServerHTTP server;
    std::unique_ptr<prova::Ambiente> amb;
    std::unique_ptr<Contesto> c;
};

QTEST_MAIN(TestComandoAggiornaArchivio)
#include "test_comando_aggiorna_archivio.moc"
