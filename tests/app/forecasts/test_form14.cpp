// The forecast dialog: its controls and their rules, "Ok" emptying the system in memory, and the
// numbers each method ticks on the main window's forecast grid over the shipped archive.
#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>
#include <set>

#include "app/archive/archivio.h"
#include "app/archive/form15.h"
#include "app/core/contesto.h"
#include "app/core/versione.h"
#include "app/forecasts/form14.h"
#include "app/forecasts/pronostici.h"
#include "engine/forecasts/generatore.h"
#include "app/main/frmownmnu.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Text of the box that every successful "Ok" ends with; the tests compare the shown message text
// against it exactly.
const QString Successo = QStringLiteral("Pronostico impostato con successo.");
// Shown before the success box when the chosen method cannot reach the requested count (see
// mancanza, which expects both boxes in that order).
const QString Mancanti = QStringLiteral("Impossibile impostare la quantità di numeri selezionati. Procedere manualmente");
// The same text appears when the dialog opens over an unreadable archive and when "Ok" fails on a
// method that queries the database, so tests tell the two cases apart by the number of boxes and
// their order.
const QString Errore = QStringLiteral(
    "Si è verificato un errore! Controllare che l'archivio delle colonne sia presente nella directory del progamma e "
    "che contenga un numero di sestine sufficiente a garantire l'elaborazione.");

// Sends a FocusOut event straight to the box so its focus-out correction runs without focus really
// moving; the tests call it after setText wherever they expect a typed value to be corrected.
void perdeFocus(QLineEdit* t) {
    QFocusEvent fuori(QEvent::FocusOut);
    QApplication::sendEvent(t, &fuori);
}

// Reads the archive into a fresh vector for building expected values; the error text is dropped,
// so the engine calls made on the result must do their own checks.
std::vector<Estrazione> archivioSpedito() {
    std::vector<Estrazione> a;
    QString errore;
    LeggiArchivio(a, errore);
    return a;
}

} // namespace

// Each slot runs between init and cleanup, so every test function starts from a freshly started
// program with no dialog open.
class TestForm14 : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    // A failed start fails the test here instead of letting the slot run against a half-started
    // program.
    void init() { QVERIFY(avviaProgramma()); }
    void cleanup() { chiudiProgramma(); }

    // Opening state of the dialog over the shipped archive, which holds 4280 draws.
    void caricamento() {
        auto* f = c->carica<Form14>();
        QCOMPARE(f->windowTitle(), QStringLiteral("IMPOSTAZIONE PRONOSTICO"));
        QCOMPARE(f->TotaleEstrazioni, 4280);
        struct Caso {
            QLineEdit* box;
            const char* testo;
            int lunghezza;
        };
        // Text1 to Text4 are capped at 2 or 3 characters, while Text5 keeps the QLineEdit default
        // of 32767 and starts at the archive size.
        const Caso casi[] = {{f->Text1, "20", 2}, {f->Text2, "50", 3}, {f->Text3, "50", 3}, {f->Text4, "100", 3},
                             {f->Text5, "4280", 32767}};
        for (const Caso& k : casi) {
            QCOMPARE(k.box->text(), QString::fromLatin1(k.testo));
            QCOMPARE(k.box->maxLength(), k.lunghezza);
        }
        QVERIFY(f->Check2->isChecked());
        QVERIFY(!f->Check1->isChecked() && !f->Check3->isChecked() && !f->Check4->isChecked());
        // Index 2 of Option1 is "rit/freq", the default statistical sub-method; index 0 is
        // "posizioni ritardo" and index 1 is "omogeneo".
        QVERIFY(f->Option1[2]->isChecked());
        QCOMPARE(f->Option1[0]->text(), QStringLiteral("posizioni ritardo"));
        QCOMPARE(f->Check4->text(), QStringLiteral("COMBINAZIONE MAGICA!!"));
        QCOMPARE(f->Command1->text(), QStringLiteral("Visualizza le statistiche per le tipologie di pronostico"));
    }

    // Every caption of the dialog, and nothing else: the count, the four numbered methods, the
    // statistics button, "Ok" and "Annulla".
    void testiDellaFinestra() {
        auto* f = c->carica<Form14>();
        QStringList attesi = {
            QStringLiteral("IMPOSTAZIONE PRONOSTICO"), QStringLiteral("Numeri da pronosticare (1/90)"),
            QStringLiteral("1"), QStringLiteral("PRONOSTICO SU RIT E FREQ"), QStringLiteral("Percentuale numeri in ritardo"),
            QStringLiteral("%"), QStringLiteral("Percentuale numeri + frequenti"), QStringLiteral("%"),
            QStringLiteral("2"), QStringLiteral("PRONOSTICO STATISTICO"), QStringLiteral("posizioni ritardo"),
            QStringLiteral("omogeneo"), QStringLiteral("rit/freq"), QStringLiteral("Estrazioni da esaminare"),
            QStringLiteral("Esamina fino all'estrazione"), QStringLiteral("3"), QStringLiteral("CASUALE"),
            QStringLiteral("4"), QStringLiteral("COMBINAZIONE MAGICA!!"),
            QStringLiteral("Visualizza le statistiche per le tipologie di pronostico"), QStringLiteral("Ok"),
            QStringLiteral("Annulla")};
        // Sorted so the comparison does not depend on widget order; "%" appears twice because both
        // percentage boxes carry it, so duplicates count.
        attesi.sort();
        QCOMPARE(testiFinestra(f), attesi);
    }

    // Text2 and Text3 always sum to 100: setting either one rewrites the other (30 gives 70, and
    // 100 gives 0).
    void percentualiComplementari() {
        auto* f = c->carica<Form14>();
        f->Text2->setText(QStringLiteral("30"));
        QCOMPARE(f->Text3->text(), QStringLiteral("70"));
        f->Text3->setText(QStringLiteral("100"));
        QCOMPARE(f->Text2->text(), QStringLiteral("0"));
        // The up button at 100 leaves both boxes unchanged, so the pair stays at 100 and 0.
        f->UpDown3_Su->click();
        QCOMPARE(f->Text3->text(), QStringLiteral("100"));
        QCOMPARE(f->Text2->text(), QStringLiteral("0"));
        // One step up on Text2 moves it from 0 to 1 and its partner from 100 to 99.
        f->UpDown2_Su->click();
        QCOMPARE(f->Text2->text(), QStringLiteral("1"));
        QCOMPARE(f->Text3->text(), QStringLiteral("99"));
        // The count's spin button keeps 6..90.
        f->Text1->setText(QStringLiteral("90"));
        // At the upper bound of 90 the up button does nothing.
        f->UpDown1_Su->click();
        QCOMPARE(f->Text1->text(), QStringLiteral("90"));
        f->Text1->setText(QStringLiteral("6"));
        // At the lower bound of 6 the down button does nothing; one step up from there gives 7.
        f->UpDown1_Giu->click();
        QCOMPARE(f->Text1->text(), QStringLiteral("6"));
        f->UpDown1_Su->click();
        QCOMPARE(f->Text1->text(), QStringLiteral("7"));
    }

    // Rules linking the four method checks to the other controls.
    void regoleDeiMetodi() {
        auto* f = c->carica<Form14>();
        // Ticking "COMBINAZIONE MAGICA!!" unticks the statistical method, forces the count to 6
        // and selects rit/freq. It also disables the other two sub-methods and both draw boxes,
        // but leaves the count box and rit/freq enabled.
        f->Check4->click();
        QVERIFY(f->Check4->isChecked() && !f->Check2->isChecked());
        QCOMPARE(f->Text1->text(), QStringLiteral("6"));
        QVERIFY(f->Option1[2]->isChecked());
        QVERIFY(!f->Option1[0]->isEnabled() && !f->Option1[1]->isEnabled());
        QVERIFY(!f->Text4->isEnabled() && !f->Text5->isEnabled());
        QVERIFY(f->Option1[2]->isEnabled() && f->Text1->isEnabled());
        // Unticked by hand: "6" and rit/freq again, no method ticked.
        f->Text1->setText(QStringLiteral("20"));
        // Enabled and selected by hand so the next click can be seen to put rit/freq back.
        f->Option1[0]->setEnabled(true);
        f->Option1[0]->setChecked(true);
        // Unticking magica resets the count from 20 to 6 and the selection to rit/freq, and does
        // not re-tick "PRONOSTICO STATISTICO", so no method is left ticked.
        f->Check4->click();
        QCOMPARE(f->Text1->text(), QStringLiteral("6"));
        QVERIFY(f->Option1[2]->isChecked());
        QVERIFY(!f->Check1->isChecked() && !f->Check2->isChecked() && !f->Check3->isChecked() && !f->Check4->isChecked());
        // "CASUALE" disables the percentages; another method enables them again.
        f->Check1->click();
        QVERIFY(!f->Text2->isEnabled() && !f->Text3->isEnabled());
        // The method checks are exclusive: ticking RIT E FREQ unticks CASUALE and re-enables the
        // percentage boxes.
        f->Check3->click();
        QVERIFY(!f->Check1->isChecked());
        QVERIFY(f->Text2->isEnabled() && f->Text3->isEnabled());
        // Re-ticking the statistical method unticks RIT E FREQ and re-enables the draw boxes and
        // the sub-method options.
        f->Check2->click();
        QVERIFY(!f->Check3->isChecked());
        QVERIFY(f->Text4->isEnabled() && f->Option1[0]->isEnabled());
    }

    // Focus-out corrections of Text4 (draws to examine) and Text5 (last draw). The cases run in
    // sequence on the same dialog, and Text4 is corrected before Text5 is typed.
    void controlliDelleEstrazioni() {
        auto* f = c->carica<Form14>();
        struct Caso {
            const char* text4;
            const char* text5;
            const char* atteso4;
            const char* atteso5;
        };
        // Traced in order: Text5 below Text4 is raised to Text4 (5 becomes 100); Text5 above the
        // archive size is clipped to 4280; Text4 below 10 becomes 10; 20 under a Text4 of 30
        // becomes 30; text that is not a number takes Text4's 100; 1234 is kept.
        const Caso casi[] = {{"100", "5", "100", "100"}, {"100", "99999", "100", "4280"}, {"5", "50", "10", "50"},
                             {"30", "20", "30", "30"},    {"100", "abc", "100", "100"}, {"100", "1234", "100", "1234"}};
        for (const Caso& k : casi) {
            f->Text4->setText(QString::fromLatin1(k.text4));
            perdeFocus(f->Text4);
            f->Text5->setText(QString::fromLatin1(k.text5));
            perdeFocus(f->Text5);
            QCOMPARE(f->Text4->text(), QString::fromLatin1(k.atteso4));
            QCOMPARE(f->Text5->text(), QString::fromLatin1(k.atteso5));
        }
    }

    // "PRONOSTICO SU RIT E FREQ": the most delayed of the whole archive, then the most frequent of
    // the 500 draws up to Text5 that are not among them.
    void ritardiEFrequenze_data() {
        QTest::addColumn<QString>("N");
        QTest::addColumn<QString>("ritardo");
        QTest::addColumn<int>("ritardati");
        QTest::addColumn<int>("frequenti");
        // A row of 15 at 50% yields 8 delayed and 7 frequent numbers, and a row of 58 yields 30
        // and 28. A row at 0% still takes 1 delayed number. So the split is not simply N times the
        // percentage, and the counts are given per row.
        QTest::newRow("20 50/50") << "20" << "50" << 10 << 10;
        QTest::newRow("15 50/50") << "15" << "50" << 8 << 7;
        QTest::newRow("58 50/50") << "58" << "50" << 30 << 28;
        QTest::newRow("29 0/100") << "29" << "0" << 1 << 28;
    }
    void ritardiEFrequenze() {
        QFETCH(QString, N);
        QFETCH(QString, ritardo);
        QFETCH(int, ritardati);
        QFETCH(int, frequenti);
        auto* f = c->carica<Form14>();
        // Ticks "PRONOSTICO SU RIT E FREQ"; Text5 at 4000 puts the 500-draw frequency window at
        // draws up to 4000.
        f->Check3->click();
        f->Text1->setText(N);
        f->Text2->setText(ritardo);
        f->Text5->setText(QStringLiteral("4000"));
        DoppioInterfaccia ui;
        // One scripted answer for the single success box; a second box would make the size check
        // fail.
        ui.risposte << Risposta::OK;
        f->axButton1->click();
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, Successo);
        QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("FINE OPERAZIONE"));
        QCOMPARE(ui.mostrati[0].icona, Icona::Exclamation);

        const auto a = archivioSpedito();
        StatisticheArchivio s;
        // Builds the expected set without the dialog: the top entries of column 2 of the delay
        // ranking over all 4280 draws.
        QVERIFY(ElaboraRitardi(s, a, Esamina::Ultime, 4280).has_value());
        std::set<int> attesi;
        for (int k = 1; k <= ritardati; ++k) attesi.insert(s.ClassificaNumeri(k, 2));
        QVERIFY(ElaboraClassificaFrequenze(s, a, 4000, 500));
        // Walks the frequency ranking from rank 1, skipping numbers already taken as delayed
        // (insert returns false for them), until the required count of new numbers has been added.
        for (int k = 1, presi = 0; presi < frequenti; ++k)
            if (attesi.insert(s.ConteggioNumeri[static_cast<std::size_t>(k)]).second) ++presi;
        const auto& p = c->sistema().NumeriPronostico;
        // Element 0 is left out of the comparison; as sets, the order in which numbers are ticked
        // does not matter.
        QCOMPARE(std::set<int>(p.begin() + 1, p.end()), attesi);
        // Checks that the two parts never overlap, so the total equals the requested count
        // exactly.
        QCOMPARE(int(attesi.size()), N.toInt());
    }

    // "Ok" with no method ticked still empties the system and reports success.
    void okSvuotaIlSistema() {
        // Fills the system as a saved file would: seven ticked numbers, two conditioned sixes, one
        // reduced six, a description, a panel line, a file name and the save controls enabled.
        Sistema& s = c->sistema();
        spunta(m, {1, 2, 3, 4, 5, 6, 7});
        impostaCondizionate(s, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}});
        s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
        s.DescrizioneSistema = "N-1 (5 punti), al 100%";
        s.ImpostaPannello(3, "Ridotte:  1");
        c->NomeFileSistema = QStringLiteral("/tmp/sistema.qsy");
        m->AbilitaSalva(true);
        m->ImpostaTitolo(QStringLiteral("Quintora 3.0 - sistema: /tmp/sistema.qsy"));
        s.SistemaSalvato = true;

        auto* f = c->carica<Form14>();
        // Check2 starts ticked, so one click leaves no method ticked.
        f->Check2->click();   // no method ticked
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        f->axButton1->click();
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, Successo);
        // On success the dialog closes itself.
        QVERIFY(!c->caricata<Form14>());
        QCOMPARE(s.dimensionePronostico(), 0);
        QCOMPARE(s.NumCondizionate, 0);
        QCOMPARE(s.Ridotte.capacita(), 0);
        QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
        QCOMPARE(s.Pannello(1), std::string("Sestine Integrali:  0"));
        QCOMPARE(s.Pannello(2), std::string("Condizionate:  0"));
        QCOMPARE(s.Pannello(3), std::string("Ridotte:  0"));
        QCOMPARE(s.Pannello(4), std::string("Costo Sistema (€):  0"));
        // After emptying, the development must be redone, the system counts as unsaved and the
        // percentages as not computed.
        QVERIFY(s.SviluppoDaRifare);
        QVERIFY(!s.SistemaSalvato);
        QVERIFY(!s.PercentualiCalcolate);
        QCOMPARE(c->NomeFileSistema, QStringLiteral("/tmp/sistema.qsy"));   // the current file stays
        QVERIFY(!m->Salva->isEnabled());
        QVERIFY(!m->pulsanteToolbar(QStringLiteral("salva"))->isEnabled());
        // The title falls back to the untitled one even though the file name is kept, and the save
        // menu and toolbar button are disabled.
        QCOMPARE(m->windowTitle(), TitoloSenzaNome);
        QCOMPARE(m->lblNumeri->text(), QStringLiteral("0"));
        for (int n = 1; n <= 90; ++n) QVERIFY(!m->chkPron[static_cast<std::size_t>(n - 1)]->isChecked());
    }

    // Each run after the first replaces a forecast not saved: the save question comes first.
    void casuale() {
        // The three runs share one program start. The first run sees the saved state left by
        // startup; each later run replaces the previous unsaved forecast.
        for (const char* N : {"6", "45", "90"}) {
            auto* f = c->carica<Form14>();
            f->Check1->click();
            f->Text1->setText(QString::fromLatin1(N));
            DoppioInterfaccia ui;
            // Read before the click, because the click changes it; when it is false the save
            // question comes first, and answering No lets the run go on.
            const bool salvato = c->sistema().SistemaSalvato;
            if (!salvato) ui.risposte << Risposta::No;
            ui.risposte << Risposta::OK;
            f->axButton1->click();
            QCOMPARE(ui.mostrati.size(), salvato ? 1 : 2);
            if (!salvato) QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Vuoi salvare il sistema in memoria?"));
            QCOMPARE(ui.mostrati.last().testo, Successo);
            const auto& p = c->sistema().NumeriPronostico;
            QCOMPARE(c->sistema().dimensionePronostico(), QString::fromLatin1(N).toInt());
            // The set drops duplicates, so a size equal to N proves N distinct numbers; its first
            // and last elements bound the range 1..90.
            const std::set<int> distinti(p.begin() + 1, p.end());
            QCOMPARE(int(distinti.size()), QString::fromLatin1(N).toInt());
            QVERIFY(*distinti.begin() >= 1 && *distinti.rbegin() <= 90);
        }
    }

    // The statistical methods tick the engine's golden selection and write the 90 rows.
    void statistico_data() {
        QTest::addColumn<int>("opzione");
        QTest::addColumn<bool>("magica");
        // Expected numbers for the default count of 20 over the shipped archive. The magica row
        // uses rit/freq plus Check4 and expects 6 numbers, because magica forces the count to 6.
        QTest::addColumn<QList<int>>("attesi");
        QTest::newRow("posizioni ritardo") << 0 << false
            << QList<int>{87, 80, 21, 74, 34, 22, 70, 28, 12, 18, 57, 2, 33, 73, 31, 76, 85, 1, 68, 63};
        QTest::newRow("omogeneo") << 1 << false
            << QList<int>{87, 80, 21, 74, 28, 2, 76, 85, 20, 16, 24, 7, 8, 47, 59, 23, 70, 72, 39, 64};
        QTest::newRow("rit/freq") << 2 << false
            << QList<int>{48, 50, 87, 80, 14, 13, 37, 46, 3, 6, 8, 17, 35, 40, 39, 47, 82, 7, 20, 59};
        QTest::newRow("magica") << 2 << true << QList<int>{87, 48, 80, 14, 13, 37};
    }
    void statistico() {
        QFETCH(int, opzione);
        QFETCH(bool, magica);
        QFETCH(QList<int>, attesi);
        // The table is emptied first, so finding 90 rows afterwards proves this run wrote them.
        amb->esegui(QStringLiteral("DELETE FROM Pronostico"));
        auto* f = c->carica<Form14>();
        f->Option1[static_cast<std::size_t>(opzione)]->setChecked(true);
        if (magica) f->Check4->click();
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        f->axButton1->click();
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, Successo);
        const auto& p = c->sistema().NumeriPronostico;
        QCOMPARE(std::set<int>(p.begin() + 1, p.end()), std::set<int>(attesi.begin(), attesi.end()));
        QCOMPARE(amb->righe(QStringLiteral("Pronostico")), 90);
    }

    void mancanza() {
        auto* f = c->carica<Form14>();
        // Asking for 90 numbers with "omogeneo" makes the method come up short.
        f->Option1[1]->setChecked(true);   // "omogeneo" cannot reach 90
        f->Text1->setText(QStringLiteral("90"));
        DoppioInterfaccia ui;
        // Two answers: one for the shortage box, which carries the program title and no icon, and
        // one for the success box that follows.
        ui.risposte << Risposta::OK << Risposta::OK;
        f->axButton1->click();
        QCOMPARE(ui.mostrati.size(), 2);
        QCOMPARE(ui.mostrati[0].testo, Mancanti);
        QCOMPARE(ui.mostrati[0].titolo, TitoloProgramma);
        QCOMPARE(ui.mostrati[0].icona, Icona::Nessuna);
        QCOMPARE(ui.mostrati[1].testo, Successo);
        // The numbers that were found are still ticked, so the size lies strictly between 0 and
        // 90.
        QVERIFY(c->sistema().dimensionePronostico() < 90);
        QVERIFY(c->sistema().dimensionePronostico() > 0);
    }

    // A count that is not a whole number in 6..90 is brought into range before any method runs.
    void conteggioFuoriIntervallo_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("N");
        QTest::newRow("3") << "3" << 6;
        QTest::newRow("vuoto") << "" << 6;
        QTest::newRow("lettere") << "ab" << 6;
        QTest::newRow("95") << "95" << 90;
        QTest::newRow("7.") << "7." << 7;
    }
    void conteggioFuoriIntervallo() {
        QFETCH(QString, testo);
        QFETCH(int, N);
        auto* f = c->carica<Form14>();
        // Uses CASUALE so the archive does not matter and the forecast size equals the corrected
        // count. Values below 6, empty or non-numeric become 6; 95 becomes 90; "7." is read as 7.
        f->Check1->click();
        f->Text1->setText(testo);
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        f->axButton1->click();
        QCOMPARE(c->sistema().dimensionePronostico(), N);
    }

    void percentualeFuoriIntervallo() {
        auto* f = c->carica<Form14>();
        f->Check3->click();
        // Typing 150 is not corrected on the spot; the partner box simply shows the complement,
        // -50.
        f->Text2->setText(QStringLiteral("150"));   // Text3 becomes -50
        QCOMPARE(f->Text3->text(), QStringLiteral("-50"));
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        f->axButton1->click();
        // The run still ticks the default 20 numbers despite the out-of-range percentages.
        QCOMPARE(c->sistema().dimensionePronostico(), 20);
    }

    // Without table Pronostico the methods that query it fail: the error box, no success, the
    // dialog stays. "rit/freq" never reads the table and makes its forecast all the same.
    void tabellaNonScrivibile_data() {
        QTest::addColumn<int>("opzione");
        QTest::addColumn<bool>("magica");
        QTest::addColumn<QList<int>>("attesi");
        // An empty list marks a row where failure is expected.
        QTest::newRow("posizioni ritardo") << 0 << false << QList<int>{};
        QTest::newRow("omogeneo") << 1 << false << QList<int>{};
        QTest::newRow("magica") << 2 << true << QList<int>{};
        QTest::newRow("rit/freq") << 2 << false
            << QList<int>{48, 50, 87, 80, 14, 13, 37, 46, 3, 6, 8, 17, 35, 40, 39, 47, 82, 7, 20, 59};
    }
    void tabellaNonScrivibile() {
        QFETCH(int, opzione);
        QFETCH(bool, magica);
        QFETCH(QList<int>, attesi);
        QVERIFY(amb->esegui(QStringLiteral("DROP TABLE Pronostico")));
        auto* f = c->carica<Form14>();
        f->Option1[static_cast<std::size_t>(opzione)]->setChecked(true);
        if (magica) f->Check4->click();
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        f->axButton1->click();
        // Exactly one box either way: the error box or the success box.
        QCOMPARE(ui.mostrati.size(), 1);
        const auto& p = c->sistema().NumeriPronostico;
        if (attesi.isEmpty()) {
            QCOMPARE(ui.mostrati[0].testo, Errore);
            QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("ERRORE"));
            QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
            QVERIFY(c->caricata<Form14>());
            // On failure the dialog stays open and the forecast stays empty.
            QCOMPARE(c->sistema().dimensionePronostico(), 0);
        } else {
            QCOMPARE(ui.mostrati[0].testo, Successo);
            QVERIFY(!c->caricata<Form14>());
            QCOMPARE(std::set<int>(p.begin() + 1, p.end()), std::set<int>(attesi.begin(), attesi.end()));
        }
    }

    // An archive that can't be read (no table, no draw): opening shows the archive error as the
    // delay window would; "Ok" with a method that works on the archive shows it again and changes
    // nothing: no success, no number ticked, the system and the main window as they were, the
    // dialog still open. "CASUALE" needs no archive.
    void archivioIlleggibile_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("metodo");   // 0..2: "rit/freq" sub-methods by index; 3 magica; 4 RIT E FREQ; 5 CASUALE
        const QList<std::pair<const char*, QString>> archivi = {{"senza tabella", QStringLiteral("DROP TABLE sestine")},
                                                               {"vuoto", QStringLiteral("DELETE FROM sestine")}};
        const QList<std::pair<const char*, int>> metodi = {{"posizioni ritardo", 0}, {"omogeneo", 1}, {"rit/freq", 2},
                                                          {"magica", 3}, {"RIT E FREQ", 4}, {"CASUALE", 5}};
        // Two broken archives times six methods gives twelve rows, named "archive, method".
        for (const auto& [archivio, sql] : archivi)
            for (const auto& [metodo, indice] : metodi)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(archivio), QLatin1String(metodo)))) << sql << indice;
    }
    void archivioIlleggibile() {
        QFETCH(QString, sql);
        QFETCH(int, metodo);
        // Same saved-system setup as okSvuotaIlSistema, without the reduced six, so any change
        // made by "Ok" would show.
        Sistema& s = c->sistema();
        spunta(m, {1, 2, 3, 4, 5, 6, 7});
        impostaCondizionate(s, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}});
        s.DescrizioneSistema = "N-1 (5 punti), al 100%";
        c->NomeFileSistema = QStringLiteral("/tmp/sistema.qsy");
        m->AbilitaSalva(true);
        m->ImpostaTitolo(QStringLiteral("Quintora 3.0 - sistema: /tmp/sistema.qsy"));
        s.SistemaSalvato = true;
        // The archive is broken after the setup but before the dialog opens, so the opening sees
        // it.
        QVERIFY(amb->esegui(sql));

        DoppioInterfaccia ui;
        // Two answers: one for the error box shown on opening, one for the box shown after "Ok".
        ui.risposte << Risposta::OK << Risposta::OK;
        auto* f = c->carica<Form14>();
        QCOMPARE(ui.mostrati.size(), 1);
        QCOMPARE(ui.mostrati[0].testo, Errore);
        // Maps the row's index to the control that selects that method.
        if (metodo <= 2) f->Option1[static_cast<std::size_t>(metodo)]->setChecked(true);
        if (metodo == 3) f->Check4->click();
        if (metodo == 4) f->Check3->click();
        if (metodo == 5) f->Check1->click();
        f->axButton1->click();
        // CASUALE ignores the archive and ticks the default 20 numbers in place of the 7. No save
        // question comes up because the system was marked saved.
        if (metodo == 5) {
            QCOMPARE(ui.mostrati.size(), 2);
            QCOMPARE(ui.mostrati[1].testo, Successo);
            QCOMPARE(s.dimensionePronostico(), 20);
            return;
        }
        QCOMPARE(ui.mostrati.size(), 2);
        QCOMPARE(ui.mostrati[1].testo, Errore);
        QCOMPARE(ui.mostrati[1].titolo, QStringLiteral("ERRORE"));
        QCOMPARE(ui.mostrati[1].icona, Icona::Critical);
        QVERIFY(c->caricata<Form14>());
        // Nothing changed: the original seven numbers are ticked on the main window, the
        // conditioned sixes and description are kept, and the saved flag, save menu and title are
        // untouched.
        QCOMPARE(s.dimensionePronostico(), 7);
        for (int n = 1; n <= 90; ++n) QCOMPARE(m->chkPron[static_cast<std::size_t>(n - 1)]->isChecked(), n <= 7);
        QCOMPARE(s.NumCondizionate, 2);
        QCOMPARE(s.DescrizioneSistema, std::string("N-1 (5 punti), al 100%"));
        QVERIFY(s.SistemaSalvato);
        QVERIFY(m->Salva->isEnabled());
        QCOMPARE(m->windowTitle(), QStringLiteral("Quintora 3.0 - sistema: /tmp/sistema.qsy"));
    }

    void statisticheModali() {
        auto* f = c->carica<Form14>();
        ChiudiModali modali;
        // The statistics button opens frmStatistiche modally; the helper records it as closed, and
        // Form14 is still loaded afterwards.
        f->Command1->click();
        QCOMPARE(modali.chiuse, QStringList{QStringLiteral("frmStatistiche")});
        QVERIFY(c->caricata<Form14>());
    }

    // Opened with the delay window closed, the dialog leaves that window's ranking of the whole
    // archive in the shared arrays; opened from the delay window, it leaves the window as it is and
    // still takes the whole archive's size.
    void dimensioneDellArchivio() {
        StatisticheArchivio& s = c->statistiche();
        // The shared arrays are cleared first, so finding them equal to a whole-archive ranking
        // proves the dialog's opening filled them.
        s.StatisticheNumeri.azzera();
        auto* f = c->carica<Form14>();
        StatisticheArchivio attese;
        QVERIFY(ElaboraRitardi(attese, archivioSpedito(), Esamina::Ultime, 4280).has_value());
        QVERIFY(s.StatisticheNumeri == attese.StatisticheNumeri);
        QVERIFY(s.ClassificaNumeri == attese.ClassificaNumeri);
        QVERIFY(!c->caricata<Form15>());
        // "Annulla" closes the dialog before the delay window is opened.
        f->axButton2->click();

        auto* f15 = c->carica<Form15>();
        f15->Text1->setText(QStringLiteral("100"));
        // The delay window is processed on 100 draws, which changes the shared arrays; a copy is
        // kept to check that reopening the dialog leaves them as they are.
        f15->Elabora();
        const StatisticheArchivio dellaFinestra = s;
        f = c->carica<Form14>();
        // Text5 still takes the size of the whole archive, not the 100 draws the delay window
        // used.
        QCOMPARE(f->Text5->text(), QStringLiteral("4280"));
        QVERIFY(s.StatisticheNumeri == dellaFinestra.StatisticheNumeri);
        f->Check1->click();
        DoppioInterfaccia ui;
        ui.risposte << Risposta::OK;
        // A CASUALE run leaves the delay window loaded and its box at 100.
        f->axButton1->click();
        QVERIFY(c->caricata<Form15>());
        QCOMPARE(f15->Text1->text(), QStringLiteral("100"));
    }

    void annulla() {
        spunta(m, {1, 2, 3, 4, 5, 6});
        auto* f = c->carica<Form14>();
        // "Annulla" closes the dialog and leaves the six ticked numbers as they were.
        f->axButton2->click();
        QVERIFY(!c->caricata<Form14>());
        QCOMPARE(c->sistema().dimensionePronostico(), 6);
    }

};

QTEST_MAIN(TestForm14)
#include "test_form14.moc"
