// The back-test window: its boxes and checks, a run's lines and result line, "Stop", "Chiudi" and
// the close box during a run, and table Pronostico after a statistical run.
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include "app/core/contesto.h"
#include "app/forecasts/form14.h"
#include "app/forecasts/frmstatistiche.h"
#include "app/forecasts/pronostici.h"
#include "platform/database.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

void perdeFocus(QLineEdit* t) {
    QFocusEvent fuori(QEvent::FocusOut);
    QApplication::sendEvent(t, &fuori);
}

// Collects the texts of the list's items in display order.
QStringList righe(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

} // namespace

class TestFrmStatistiche : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
        // Every test function starts with the back-test window freshly opened and held in f.
        f = c->carica<frmStatistiche>();
    }
    void cleanup() { chiudiProgramma(); }

    void caricamento() {
        QCOMPARE(f->windowTitle(), QStringLiteral("Statistiche successo pronostici"));
        QCOMPARE(f->TotaleEstrazioni, 4280);
        QCOMPARE(f->Combo1->count(), 4);
        QCOMPARE(f->Combo1->itemText(0), QStringLiteral("Statistico medie freq/rit"));
        QCOMPARE(f->Combo1->itemText(1), QStringLiteral("Statistico posiz. ritardo num."));
        QCOMPARE(f->Combo1->itemText(2), QStringLiteral("Basato su freq e ritardi"));
        QCOMPARE(f->Combo1->itemText(3), QStringLiteral("Casuale"));
        QCOMPARE(f->Combo1->currentIndex(), 0);
        QCOMPARE(f->txtNumeri->text(), QStringLiteral("30"));
        QCOMPARE(f->txtPunti->text(), QStringLiteral("5"));
        QCOMPARE(f->Text5->text(), QStringLiteral("500"));
        QCOMPARE(f->Text4->text(), QStringLiteral("100"));
        // Text4 accepts at most three characters.
        QCOMPARE(f->Text4->maxLength(), 3);
        QCOMPARE(f->axButton2->text(), QStringLiteral("Avvia calcolo"));
        QCOMPARE(f->axButton1->text(), QStringLiteral("Chiudi"));
        // The progress bar stays hidden until a run starts.
        QVERIFY(f->ARProgressBar1->isHidden());
        // Frame1 for the statistical entries, Frame2 for "Basato su freq e ritardi", neither for "Casuale".
        const bool attesi[4][2] = {{true, false}, {true, false}, {false, true}, {false, false}};
        for (int i = 0; i < 4; ++i) {
            f->Combo1->setCurrentIndex(i);
            QCOMPARE(!f->Frame1->isHidden(), attesi[i][0]);
            QCOMPARE(!f->Frame2->isHidden(), attesi[i][1]);
        }
        // Text2 and Text3 sum to 100 here too.
        f->Text2->setText(QStringLiteral("30"));
        QCOMPARE(f->Text3->text(), QStringLiteral("70"));
    }

    // Every caption of the window, and nothing else, for each entry of the list.
    void testiDellaFinestra() {
        const QStringList comuni = {QStringLiteral("Statistiche successo pronostici"), QStringLiteral("Tipologia di pronostico"),
                                    QStringLiteral("Statistico medie freq/rit"), QStringLiteral("Statistico posiz. ritardo num."),
                                    QStringLiteral("Basato su freq e ritardi"), QStringLiteral("Casuale"),
                                    QStringLiteral("Numeri"), QStringLiteral("da pronosticare"), QStringLiteral("punti min"),
                                    QStringLiteral("Estraz. precedenti"), QStringLiteral("precedenti da verificare"),
                                    QStringLiteral("Avvia calcolo"), QStringLiteral("Chiudi")};
        const QStringList perVoce[4] = {
            {QStringLiteral("Estrazioni per il calcolo"), QStringLiteral("per routine calcolo")},
            {QStringLiteral("Estrazioni per il calcolo"), QStringLiteral("per routine calcolo")},
            {QStringLiteral("% num ritardo"), QStringLiteral("% num frequenti")},
            {}};
        for (int i = 0; i < 4; ++i) {
            f->Combo1->setCurrentIndex(i);
            // Captions common to every entry, plus those of the frame the current entry shows;
            // "Casuale" adds none.
            QStringList attesi = comuni + perVoce[i];
            attesi.sort();
            QCOMPARE(testiFinestra(f), attesi);
        }
    }

    void controlli() {
        struct Caso {
            QLineEdit* box;
            const char* testo;
            const char* atteso;
        };
        // The cases run in sequence on the same window. txtNumeri keeps 6..90, rounds 12.6 to 13
        // and turns text into 6; txtPunti keeps 2..6; Text5 keeps 10..4280, with 700 left as it
        // is.
        const Caso casi[] = {{f->txtNumeri, "4", "6"},   {f->txtNumeri, "95", "90"}, {f->txtNumeri, "12.6", "13"},
                             {f->txtNumeri, "x", "6"},   {f->txtPunti, "1", "2"},    {f->txtPunti, "7", "6"},
                             {f->Text5, "5", "10"},      {f->Text5, "99999", "4280"}, {f->Text5, "700", "700"}};
        for (const Caso& k : casi) {
            k.box->setText(QString::fromLatin1(k.testo));
            perdeFocus(k.box);
            QCOMPARE(k.box->text(), QString::fromLatin1(k.atteso));
        }
    }

    // N = 90 chooses every number: every step is a win, one draw after the previous one.
    void corsaCompleta() {
        // Entry 2 is "Basato su freq e ritardi".
        f->Combo1->setCurrentIndex(2);
        f->txtNumeri->setText(QStringLiteral("90"));
        // Twelve steps list draws 4268 through 4279, the twelve draws just below the total of
        // 4280; each wins at 6 points with a gap of 1, so the mean gap is 1.
        f->Text5->setText(QStringLiteral("12"));
        f->axButton2->click();
        const QStringList r = righe(f->List1);
        QCOMPARE(r.size(), 12);
        QCOMPARE(r.first(), QStringLiteral("Estrazione: 4268 - Punti: 6 - Numero estrazioni trascorse dalla precedente: 1"));
        QCOMPARE(r.last(), QStringLiteral("Estrazione: 4279 - Punti: 6 - Numero estrazioni trascorse dalla precedente: 1"));
        QCOMPARE(f->lblrisultato->text(),
                 QStringLiteral("Numero Vincite Effettuate: 12 - Media numero estrazioni tra una vincita e l'altra: 1"));
        QCOMPARE(f->axButton2->text(), QStringLiteral("Avvia calcolo"));
        QVERIFY(f->ARProgressBar1->isHidden());
        QVERIFY(!f->CalcoloInCorso());
        // A second run starts from an empty list.
        f->txtPunti->setText(QStringLiteral("7"));   // never reached: no win, no result line
        f->axButton2->click();
        // The list is cleared at the start of every run; with no win, the result line stays empty.
        QCOMPARE(f->List1->count(), 0);
        QCOMPARE(f->lblrisultato->text(), QString());
    }

    // A percentage typed outside 0..100 is brought into range, and shown so, before a step uses it:
    // the run is the run at 100 and 0 (a share of -50% would take every number not yet chosen).
    void percentualeFuoriIntervallo() {
        f->Combo1->setCurrentIndex(2);
        f->Text5->setText(QStringLiteral("40"));
        f->txtPunti->setText(QStringLiteral("2"));
        // A baseline run at 100% delay and 0% frequency, with 2 points needed.
        f->Text2->setText(QStringLiteral("100"));
        f->axButton2->click();
        const QStringList a100 = righe(f->List1);
        const QString risultato = f->lblrisultato->text();
        QVERIFY(!a100.isEmpty());
        // With 2 points needed, some steps win but not all 40.
        QVERIFY(a100.size() < 40);

        for (const char* testo : {"150", "-20"}) {
            // Typing into Text3 writes the unclamped complement into Text2: 150 gives -50, and -20
            // gives 120.
            f->Text3->setText(QString::fromLatin1(testo));
            const bool ritardoInEccesso = testo[0] == '-';
            QCOMPARE(f->Text2->text(), ritardoInEccesso ? QStringLiteral("120") : QStringLiteral("-50"));
            // The run clamps both boxes before using them: 120 becomes 100 and 0, and -50 becomes
            // 0 and 100.
            f->axButton2->click();
            QCOMPARE(f->Text2->text(), ritardoInEccesso ? QStringLiteral("100") : QStringLiteral("0"));
            QCOMPARE(f->Text3->text(), ritardoInEccesso ? QStringLiteral("0") : QStringLiteral("100"));
            if (ritardoInEccesso) {
                // The clamped -20 case must reproduce the baseline run's lines and result line
                // exactly.
                QCOMPARE(righe(f->List1), a100);
                QCOMPARE(f->lblrisultato->text(), risultato);
            } else {
                QVERIFY(righe(f->List1).size() < 40);
            }
        }
    }

    // Statistical runs: the same lines twice, and table Pronostico left as of draw T - 1.
    void statisticoRipetibile() {
        // Entries 0 and 1 are the two statistical methods.
        for (int tipo : {0, 1}) {
            f->Combo1->setCurrentIndex(tipo);
            f->Text5->setText(QStringLiteral("60"));
            f->txtPunti->setText(QStringLiteral("3"));
            f->axButton2->click();
            const QStringList prima = righe(f->List1);
            const QString risultato = f->lblrisultato->text();
            QVERIFY(!prima.isEmpty());
            // A second run must give identical lines and result line, so a run carries no state
            // into the next one.
            f->axButton2->click();
            QCOMPARE(righe(f->List1), prima);
            QCOMPARE(f->lblrisultato->text(), risultato);

            QString errore;
            const auto a = LeggiArchivioPronostici(errore);
            StatisticheArchivio s;
            // Expected rows for draw 4279 over 100 draws, the default of Text4.
            const StatistichePronostico st = CalcolaStatistichePronostico(s, *a, 4279, 100);
            QSqlQuery q(DbArchivio());
            // Rows are read ordered by Numeri so that row n is compared with the nth row of the
            // expected statistics.
            QVERIFY(q.exec(QStringLiteral("SELECT Numeri, posizioni_ritardo, frequenze_posizioni_ritardo, frequenze "
                                          "FROM Pronostico ORDER BY Numeri")));
            int n = 0;
            while (q.next()) {
                const RigaPronostico& r = st.righe[static_cast<std::size_t>(n++)];
                QCOMPARE(q.value(0).toInt(), r.Numeri);
                QCOMPARE(q.value(1).toInt(), r.posizioni_ritardo);
                QCOMPARE(q.value(2).toInt(), r.frequenze_posizioni_ritardo);
                QCOMPARE(q.value(3).toInt(), r.frequenze);
            }
            // The table must hold exactly 90 rows.
            QCOMPARE(n, 90);
        }
    }

    // "Stop" keeps the lines written so far and leaves the result line empty; a click on
    // "Avvia calcolo" before the stopped run has ended starts nothing.
    void stop() {
        // A "Casuale" run of 4000 steps on 90 numbers, long enough to be stopped partway through.
        f->Combo1->setCurrentIndex(3);
        f->txtNumeri->setText(QStringLiteral("90"));
        f->Text5->setText(QStringLiteral("4000"));
        int dopoLoStop = -1;
        // Once five lines are listed, the action clicks "Stop", checks that the caption is back to
        // "Avvia calcolo", clicks again and records the line count.
        auto t = quando([&] { return f->List1->count() >= 5; },
                        [&] {
                            f->axButton2->click();   // "Stop"
                            QCOMPARE(f->axButton2->text(), QStringLiteral("Avvia calcolo"));
                            f->axButton2->click();   // refused: the run is still ending
                            dopoLoStop = f->List1->count();
                        });
        // Starts the run; the checks that follow hold once this click has returned after the
        // stopped run ended.
        f->axButton2->click();
        QVERIFY(dopoLoStop >= 5);
        // Fewer than 4000 lines proves the run ended early; the count can only grow after the
        // stop, never shrink.
        QVERIFY(f->List1->count() < 4000);
        QVERIFY(f->List1->count() >= dopoLoStop);
        QCOMPARE(f->lblrisultato->text(), QString());
        QCOMPARE(f->axButton2->text(), QStringLiteral("Avvia calcolo"));
        QVERIFY(f->ARProgressBar1->isHidden());
        QVERIFY(!f->CalcoloInCorso());
    }

    // "Chiudi" and the close box during a run stop it; the window goes only once the run has ended.
    void chiusuraDuranteIlCalcolo_data() {
        QTest::addColumn<bool>("crocetta");
        QTest::newRow("Chiudi") << false;
        QTest::newRow("close box") << true;
    }
    void chiusuraDuranteIlCalcolo() {
        QFETCH(bool, crocetta);
        f->Combo1->setCurrentIndex(3);
        f->txtNumeri->setText(QStringLiteral("90"));
        f->Text5->setText(QStringLiteral("4000"));
        bool ancoraCaricata = false;
        auto t = quando([&] { return f->List1->count() >= 5; },
                        [&] {
                            // The close is requested while the run is going; the flag records
                            // that, right after the request, the window is still loaded and still
                            // computing.
                            if (crocetta) f->close();
                            else f->axButton1->click();
                            ancoraCaricata = c->caricata<frmStatistiche>() && f->CalcoloInCorso();
                        });
        // Queued so the run starts from inside the modal loop that MostraModale enters next; the
        // checks below run only after the window has gone.
        QTimer::singleShot(0, f, [&] { f->axButton2->click(); });
        f->MostraModale();
        QVERIFY(ancoraCaricata);
        QVERIFY(!c->caricata<frmStatistiche>());
    }

private:
    // Set anew by init for every test function.
    frmStatistiche* f = nullptr;
};

QTEST_MAIN(TestFrmStatistiche)
#include "test_frmstatistiche.moc"
