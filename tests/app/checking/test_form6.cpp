// The checking window: the winning column from the archive, a run over each kind of column set
// with its counts and list, the prize boxes and the total, the full list, "Salva esito" with the
// ledger window, "memorizza", "Errori", hiding versus unloading, and Escape on the report and the
// ledger.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "app/checking/form10.h"
#include "app/checking/form18.h"
#include "app/checking/form6.h"
#include "app/checking/form8.h"
#include "app/checking/registro_vincite.h"
#include "app/core/contesto.h"
#include "archive/ambiente_archivio.h"
#include "engine/core/formato.h"
#include "support/modale.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Writes the seven boxes of the winning column from the list in order; QStringList::value gives an
// empty string past the end, so a six-item list leaves the seventh box, the jolly, empty.
void Colonna(Form6* f, const QStringList& numeri) {
    for (int i = 0; i < 7; ++i) f->Text1[static_cast<std::size_t>(i)]->setText(numeri.value(i));
}

// Collects the text of every point counter in lblPunti order; the comparisons below expect eight
// of them.
QStringList Contatori(Form6* f) {
    QStringList l;
    for (QLabel* x : f->lblPunti) l << x->text();
    return l;
}

// Returns every line of Form8's List1, the list a run fills with its winning columns; Form8 is
// reached through the context's carica, like every other window here.
QStringList Righe(Contesto& c) {
    QStringList l;
    const auto* lista = c.carica<Form8>()->List1;
    for (int i = 0; i < lista->count(); ++i) l << lista->item(i)->text();
    return l;
}

// Sizes the table to one column per inner vector, then writes rows 1..t.righe() of each column
// with 1-based row and column indexes, row r taking element r-1; each inner vector must hold at
// least t.righe() values.
void Riempi(TabellaColonne& t, const std::vector<std::vector<int>>& colonne) {
    t.dimensiona(static_cast<std::int32_t>(colonne.size()));
    for (std::size_t c = 0; c < colonne.size(); ++c)
        for (int r = 1; r <= t.righe(); ++r) t.imposta(r, static_cast<std::int32_t>(c + 1), colonne[c][static_cast<std::size_t>(r - 1)]);
}

// Reads the winnings ledger from the archive; on a read error the running test is marked failed
// with the error text, and the default record is still returned to the caller.
RegistroVincite Registro() {
    RegistroVincite r;
    QString errore;
    if (!LeggiRegistroVincite(r, errore)) QTest::qFail(qPrintable(errore), __FILE__, __LINE__);
    return r;
}

} // namespace

class TestForm6 : public QObject {
    Q_OBJECT
private slots:
    void loadsTheLastDrawAndResetEnablesMemorizza();
    void anEmptyBoxStopsTheRunBeforeAnythingChanges();
    void runOverConditionedColumnsListsBySlip();
    void runOverMergedColumnsListsSevenLines();
    void prizeBoxesAndTotal();
    void fullListAnsweredNoKeepsTheCountsSoFar();
    void salvaEsitoAddsTheOutcomeAndTheLedgerShowsIt();
    void salvaEsitoRefusesABoxThatIsNotAnAmount();
    void memorizzaStoresAValidColumnOnly();
    void memorizzaRefusesADrawingAlreadyArchived();
    void memorizzaRefusesAClockBehindTheArchive();
    void erroriListsTheFailedConditions();
    void erroriAndTheLedgerAfterEscapeShowWhatIsTrueNow();
    void chiudiHidesAndTheCloseBoxUnloads();

private:
    // Today is one fixed day for the whole run.
    quintora::prova::GiornoFisso giorno_;
};

// On load the boxes show the last archived draw, "memorizza" (axButton5) starts disabled, the
// progress bar is hidden and the first prize box reads 0,00; "resetta" (axButton4) empties the
// boxes and enables "memorizza".
void TestForm6::loadsTheLastDrawAndResetEnablesMemorizza() {
    ArchivioProva a;
    MessaggiFinti m;
    Contesto c;
    // Taken before the window loads, so the expected numbers come from the same archive rows the
    // window reads.
    const Riga ultima = ArchivioProva::righe().back();
    auto* f = c.carica<Form6>();
    QCOMPARE(f->windowTitle(), QStringLiteral("Spoglio colonne vincenti"));
    for (int i = 0; i < 7; ++i) QCOMPARE(f->Text1[static_cast<std::size_t>(i)]->text(), QString::number(ultima.num[static_cast<std::size_t>(i)]));
    QVERIFY(!f->axButton5->isEnabled());
    QVERIFY(f->ARProgressBar1->isHidden());
    QCOMPARE(f->txtCifre[0]->text(), QStringLiteral("0,00"));
    f->axButton4_Click();
    for (QLineEdit* t : f->Text1) QVERIFY(t->text().isEmpty());
    QVERIFY(f->axButton5->isEnabled());
    // Unloading is needed here: while Form6 stays loaded, carica hands back the same window with
    // its old boxes, so the emptied archive would never be read.
    c.scarica<Form6>();

    // An empty archive leaves the boxes empty and "memorizza" enabled.
    ArchivioProva::svuota();
    f = c.carica<Form6>();
    QVERIFY(f->Text1[0]->text().isEmpty());
    QVERIFY(f->axButton5->isEnabled());
}

// A run with a box of the six left empty shows one critical message, puts focus on that box
// (Text1[3]), and leaves the counters at 0 and the run button enabled.
void TestForm6::anEmptyBoxStopsTheRunBeforeAnythingChanges() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    Sistema& s = c.sistema();
    impostaCondizionate(s, {{1, 2, 3, 4, 5, 6}});
    auto* f = c.carica<Form6>();
    // The window is shown and made active because the focus check at the end asks QApplication,
    // which reports focus only within the active window.
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    Colonna(f, {"1", "2", "3", "", "5", "6", "7"});
    // One answer is queued for each message a step is expected to show; DoppioInterfaccia records
    // every message in mostrati.
    ui.risposte << Risposta::OK;
    f->axButton1_Click();
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Bisogna inserire almeno i 6 numeri della colonna vincente!"));
    QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("Attenzione"));
    QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
    QCOMPARE(QApplication::focusWidget(), f->Text1[3]);
    QCOMPARE(Contatori(f), QStringList(8, QStringLiteral("0")));
    QVERIFY(f->axButton1->isEnabled());
}

// Winning column 6 5 4 3 2 1 with jolly 7 scores the six columns 6, 5+1, 5, 4, 3 and 2 points, so
// six counters read 1 and the list has one line per column.
void TestForm6::runOverConditionedColumnsListsBySlip() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    Sistema& s = c.sistema();
    // Six columns on two slips: (1,1)..(1,4), (2,1), (2,2).
    impostaCondizionate(s, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 8}, {1, 2, 3, 4, 80, 81},
                            {1, 2, 3, 70, 80, 81}, {1, 2, 60, 70, 80, 81}});
    auto* f = c.carica<Form6>();
    Colonna(f, {"6", "5", "4", "3", "2", "1", "7"});
    // The total is each prize box times its counter: only this box has a value, and its counter is
    // 1, so the total is 1 × 25,50.
    f->txtCifre[4]->setText(QStringLiteral("25,50"));
    f->axButton1_Click();
    QVERIFY(ui.mostrati.isEmpty());
    // The lines are expected in their text order: "5+1." comes before "5." because '+' sorts
    // before '.'.
    QCOMPARE(Contatori(f), (QStringList{"1", "1", "1", "1", "1", "1", "0", "0"}));
    QCOMPARE(s.NumSchede, 2);
    QCOMPARE(Righe(c), (QStringList{"2.    Schedina n° 2          sestina n°  2", "3.    Schedina n° 2          sestina n°  1",
                                   "4.    Schedina n° 1          sestina n°  4", "5+1.  Schedina n° 1          sestina n°  2",
                                   "5.    Schedina n° 1          sestina n°  3", "6.    Schedina n° 1          sestina n°  1"}));
    QCOMPARE(f->lblTotale->text(), QStringLiteral("25,50"));
    QVERIFY(f->ARProgressBar1->isHidden());
    // Once the run ends the progress bar is hidden again and the run, "Errori", close and save
    // buttons are all enabled.
    for (QPushButton* b : {f->axButton1, f->axButton2[0], f->axButton2[1], f->axButton2[2], f->axButton3}) QVERIFY(b->isEnabled());

    // With no column in any set: nothing listed, every counter 0, the total 0,00.
    impostaCondizionate(s, {});
    f->axButton1_Click();
    QCOMPARE(Contatori(f), QStringList(8, QStringLiteral("0")));
    QVERIFY(Righe(c).isEmpty());
    QCOMPARE(f->lblTotale->text(), QStringLiteral("0,00"));
}

// Settine holds merged columns of seven numbers; the run is checked against the lines they give
// rather than only the conditioned set.
void TestForm6::runOverMergedColumnsListsSevenLines() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    Sistema& s = c.sistema();
    impostaCondizionate(s, {{1, 2, 3, 4, 5, 6}});
    Riempi(s.Settine, {{10, 20, 30, 40, 50, 60, 0}, {1, 2, 3, 4, 5, 7, 80}});
    auto* f = c.carica<Form6>();
    Colonna(f, {"1", "2", "3", "4", "5", "6", "7"});
    // The seven lines match the seven six-number picks of column 2 (1 2 3 4 5 7 80): dropping 80
    // gives five hits plus the jolly 7, dropping 7 gives five hits, and dropping any of 1..5 gives
    // four hits, five times.
    f->axButton1_Click();
    // The merged column with row 7 = 0 is checked once; the other gives 5+1, 5 and five 4s.
    QCOMPARE(Contatori(f), (QStringList{"0", "1", "1", "5", "0", "0", "0", "1"}));
    const QStringList righe = Righe(c);
    QCOMPARE(righe.size(), 7);
    QCOMPARE(righe.count(QStringLiteral("4.    Schedina n° 1          colonna n°  2")), 5);
    QCOMPARE(righe[5], QStringLiteral("5+1.  Schedina n° 1          sestina n°  2"));
    QCOMPARE(righe[6], QStringLiteral("5.    Schedina n° 1          colonna n°  2"));
}

// Four identical columns 1 2 3 70 80 81 against 1..6 jolly 7 score three points each, so the
// three-point counter is 4 and every total below is four times the three-point box.
void TestForm6::prizeBoxesAndTotal() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    Sistema& s = c.sistema();
    impostaCondizionate(s, std::vector<std::array<int, 6>>(4, {1, 2, 3, 70, 80, 81}));
    auto* f = c.carica<Form6>();
    Colonna(f, {"1", "2", "3", "4", "5", "6", "7"});
    f->axButton1_Click();
    QCOMPARE(f->lblPunti[Punti3]->text(), QStringLiteral("4"));
    // The window is shown and activated so that setFocus really moves focus and the boxes' enter
    // and leave handling runs.
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));

    // Entering a box rewrites it without grouping; a point is typed as a comma; leaving formats it.
    QLineEdit* ai3 = f->txtCifre[Punti3];
    ai3->setText(QStringLiteral("1.234,50"));
    ai3->setFocus();
    QCOMPARE(ai3->text(), QStringLiteral("1234,50"));
    ai3->selectAll();
    QTest::keyClicks(ai3, QStringLiteral("1.5"));
    QCOMPARE(ai3->text(), QStringLiteral("1,5"));
    // The total follows each change of text, before the box is left: 4 × 1,5 = 6,00.
    QCOMPARE(f->lblTotale->text(), QStringLiteral("6,00"));
    f->txtCifre[0]->setFocus();
    QCOMPARE(ai3->text(), QStringLiteral("1,50"));
    // 4 columns of 3 points at 25,50.
    ai3->setText(QStringLiteral("25,50"));
    QCOMPARE(f->lblTotale->text(), QStringLiteral("102,00"));
    // Letters add nothing and stay as they are on entering and leaving.
    ai3->setText(QStringLiteral("abc"));
    // With letters in the only nonzero box the total falls to 0,00; the other boxes still hold
    // 0,00 from the load.
    QCOMPARE(f->lblTotale->text(), QStringLiteral("0,00"));
    ai3->setFocus();
    f->txtCifre[0]->setFocus();
    QCOMPARE(ai3->text(), QStringLiteral("abc"));
}

// Ten three-point columns against a list that holds only four lines, with every three-point win
// worth 2: answering No to the full-list question ends the run at the fifth column, which is
// counted but not listed.
void TestForm6::fullListAnsweredNoKeepsTheCountsSoFar() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    Sistema& s = c.sistema();
    impostaCondizionate(s, std::vector<std::array<int, 6>>(10, {1, 2, 3, 70, 80, 81}));
    auto* f = c.carica<Form6>();
    // The list capacity is lowered so ten columns are enough to fill it.
    f->capacitaElenco = 4;
    Colonna(f, {"1", "2", "3", "4", "5", "6", "7"});
    f->txtCifre[Punti3]->setText(QStringLiteral("2"));
    ui.risposte << Risposta::No;
    f->axButton1_Click();
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo,
             QStringLiteral("Attenzione il numero di colonne vincenti non può essere memorizzato oltre. \rProseguendo "
                            "l'elaborazione non sarà possibile visualizzare le colonne vincenti fin'ora trovate.\rProseguire?"));
    QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("ATTENZIONE"));
    QCOMPARE(ui.mostrati[0].pulsanti, Pulsanti::YesNo);
    QCOMPARE(ui.mostrati[0].icona, Icona::Information);
    // Five counted at 2 each gives the 10,00 total; the four listed lines are the first four
    // columns.
    QCOMPARE(f->lblPunti[Punti3]->text(), QStringLiteral("5"));
    QCOMPARE(Righe(c).size(), 4);
    QCOMPARE(f->lblTotale->text(), QStringLiteral("10,00"));
    QVERIFY(f->axButton1->isEnabled());

    // Yes each time: the list restarts with the refused line; the counts cover every column.
    ui.risposte << Risposta::Yes << Risposta::Yes;
    // Trace with capacity 4: columns 1-4 fill the list, column 5 asks and restarts it, 6-8 bring
    // it to 4, column 9 asks again and restarts it, column 10 makes 2 lines; so two Yes answers
    // are consumed and all ten are counted.
    f->axButton1_Click();
    QCOMPARE(f->lblPunti[Punti3]->text(), QStringLiteral("10"));
    QCOMPARE(Righe(c).size(), 2);
}

// Saving adds the run's counters and amounts to the ledger row; the spending charged is the number
// of columns played times CostoColonna.
void TestForm6::salvaEsitoAddsTheOutcomeAndTheLedgerShowsIt() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    Sistema& s = c.sistema();
    s.CostoColonna = UnEuro;
    // 300 conditioned columns and 120 reduced ones: the counters 1 + 119 sum to 120, so the run
    // checks the reduced set when it is filled.
    std::vector<std::array<int, 6>> condizionate(300, {40, 41, 42, 43, 44, 45});
    impostaCondizionate(s, condizionate);
    Riempi(s.Ridotte, std::vector<std::vector<int>>(120, {40, 41, 42, 43, 44, 45}));
    s.ImpostaPannello(3, "Ridotte:  120");
    s.Ridotte.imposta(1, 1, 1);  // column 1 becomes 1 41 42 43 44 45: 4 points, the others 3
    auto* f = c.carica<Form6>();
    // Against 1 2 3 41 42 43, column 1 hits 1, 41, 42 and 43 and the other 119 hit 41, 42 and 43.
    Colonna(f, {"1", "2", "3", "41", "42", "43", "7"});
    f->axButton1_Click();
    QCOMPARE(f->lblPunti[Punti4]->text(), QStringLiteral("1"));
    QCOMPARE(f->lblPunti[Punti3]->text(), QStringLiteral("119"));
    f->txtCifre[Punti4]->setText(QStringLiteral("300,00"));
    f->txtCifre[Punti3]->setText(QStringLiteral("1.234,50"));
    const RegistroVincite prima = Registro();
    ui.risposte << Risposta::OK;
    f->axButton3_Click();
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Salvataggio eseguito con successo."));
    QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("Salva esito"));
    QCOMPARE(ui.mostrati[0].icona, Icona::Information);
    const RegistroVincite dopo = Registro();
    QCOMPARE(dopo.conteggi[Punti4], prima.conteggi[Punti4] + 1);
    QCOMPARE(dopo.conteggi[Punti3], prima.conteggi[Punti3] + 119);
    // The winnings grow by each box times its counter, 1 × 300,00 plus 119 × 1.234,50; the grouped
    // "1.234,50" typed in the box is read as that amount.
    QCOMPARE(dopo.sommavinta, prima.sommavinta + 300 * UnEuro + 119 * 12345000);
    // Spending is the 120 reduced columns at one euro each, not the 300 conditioned ones.
    QCOMPARE(dopo.sommaspesa, prima.sommaspesa + 120 * UnEuro);

    // Not reduced: the conditioned count is charged (a check of the system as it is now first).
    s.Ridotte.svuota(6);
    s.ImpostaPannello(3, PannelloRidotteVuoto);
    // The run is repeated after emptying Ridotte so the save charges what the system holds now.
    f->axButton1_Click();
    ui.risposte << Risposta::OK;
    f->axButton3_Click();
    QCOMPARE(Registro().sommaspesa, dopo.sommaspesa + 300 * UnEuro);

    // The ledger window: counts grouped, amounts in euro, the balance red when negative.
    ArchivioProva::esegui(QStringLiteral("UPDATE Vincite SET sei = 0, cinquepiuuno = 0, cinque = 2, quattro = 1234, tre = 7, "
                                         "sommavinta = 10.5, sommaspesa = 10.51"));
    auto* f18 = c.carica<Form18>();
    QCOMPARE(f18->windowTitle(), QStringLiteral("STATISTICHE SULLE VINCITE"));
    QCOMPARE(f18->lblPunti4->text(), QStringLiteral("1.234"));
    QCOMPARE(f18->lblPunti5->text(), QStringLiteral("2"));
    QCOMPARE(f18->lblVincite->text(), QStringLiteral("10,50"));
    QCOMPARE(f18->lblSpese->text(), QStringLiteral("10,51"));
    // The balance is winnings minus spending, 10,50 − 10,51 = −0,01, shown red; at exactly 0,00 it
    // is not red, so red marks only a negative balance.
    QCOMPARE(f18->lblTotale->text(), QStringLiteral("-0,01"));
    QCOMPARE(f18->lblTotale->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Its button unloads the ledger window, so the next carica builds it again from the updated
    // row.
    f18->axButton1_Click();
    QVERIFY(!c.caricata<Form18>());
    ArchivioProva::esegui(QStringLiteral("UPDATE Vincite SET sommavinta = 10.5, sommaspesa = 10.5"));
    f18 = c.carica<Form18>();
    QCOMPARE(f18->lblTotale->text(), QStringLiteral("0,00"));
    QVERIFY(f18->lblTotale->palette().color(QPalette::WindowText) != QColor(Qt::red));
}

// An amount the box cannot parse stops the save with a critical message naming it, and neither the
// counts nor the spending in the ledger change.
void TestForm6::salvaEsitoRefusesABoxThatIsNotAnAmount() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    impostaCondizionate(c.sistema(), {{1, 2, 3, 4, 5, 6}});
    auto* f = c.carica<Form6>();
    Colonna(f, {"1", "2", "3", "4", "5", "6", "7"});
    f->axButton1_Click();
    f->txtCifre[2]->setText(QStringLiteral("dieci"));
    const RegistroVincite prima = Registro();
    ui.risposte << Risposta::OK;
    f->axButton3_Click();
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QStringLiteral("Si è verificato l'errore seguente: l'importo \"dieci\" non è valido"));
    QCOMPARE(ui.mostrati[0].titolo, QStringLiteral("Salva esito"));
    QCOMPARE(ui.mostrati[0].icona, Icona::Critical);
    const RegistroVincite dopo = Registro();
    QCOMPARE(dopo.sommaspesa, prima.sommaspesa);
    QCOMPARE(dopo.conteggi, prima.conteggi);
    QVERIFY(f->axButton3->isEnabled());  // nothing was saved: the check may be saved once the box is mended

    // A missing row is an error too, and nothing is written.
    ArchivioProva::esegui(QStringLiteral("DELETE FROM Vincite"));
    f->txtCifre[2]->setText(QStringLiteral("0,00"));
    ui.risposte << Risposta::OK;
    f->axButton3_Click();
    QVERIFY(ui.mostrati[1].testo.startsWith(QStringLiteral("Si è verificato l'errore seguente: ")));
    QCOMPARE(ArchivioProva::intero(QStringLiteral("SELECT count(*) FROM Vincite")), 0);
}

// "memorizza" appends the typed column to the archive as today's draw; it needs six distinct
// numbers 1..90 and a jolly 1..90 not among them.
void TestForm6::memorizzaStoresAValidColumnOnly() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    auto* f = c.carica<Form6>();
    f->axButton4_Click();  // "resetta" enables "memorizza"
    const auto prima = ArchivioProva::righe();
    // One of the six boxes empty: nothing happens, nothing is said.
    Colonna(f, {"34", "7", "90", "", "1", "55", "8"});
    f->axButton5_Click();
    QVERIFY(ui.mostrati.isEmpty());
    // Anything but six distinct numbers 1..90 and a jolly 1..90 not among them is refused.
    for (const QStringList& colonna : {QStringList{"34", "7", "91", "12", "1", "55", "8"}, QStringList{"34", "7", "7", "12", "1", "55", "8"},
                                       QStringList{"34", "7", "x", "12", "1", "55", "8"}, QStringList{"34", "7", "90", "12", "1", "55", "7"},
                                       QStringList{"34", "7", "90", "12", "1", "55", "0"}}) {
        Colonna(f, colonna);
        ui.risposte << Risposta::OK;
        f->axButton5_Click();
        QCOMPARE(ui.mostrati.last().testo, QString::fromUtf8(MsgColonnaNonValida));
        QCOMPARE(ui.mostrati.last().icona, Icona::Critical);
    }
    QCOMPARE(ArchivioProva::righe().size(), prima.size());

    Colonna(f, {"34", "7", "90", "12", "1", "55", "8"});
    ui.risposte << Risposta::OK;
    f->axButton5_Click();
    QCOMPARE(ui.mostrati.last().testo, QStringLiteral("La colonna è stata memorizzata con successo."));
    QCOMPARE(ui.mostrati.last().titolo, QStringLiteral("FINESTRA INFORMATIVA"));
    QCOMPARE(ui.mostrati.last().icona, Icona::Exclamation);
    const Riga r = ArchivioProva::righe().back();
    QCOMPARE(r.id, prima.back().id + 1);
    // The six are stored sorted with the jolly last; parity and sum cover only the six: evens 12,
    // 34, 90, odds 1, 7, 55, and 1+7+12+34+55+90 = 199.
    QCOMPARE(r.num, (std::array<int, 7>{1, 7, 12, 34, 55, 90, 8}));
    QCOMPARE(r.pari, 3);
    QCOMPARE(r.dispari, 3);
    QCOMPARE(r.somma, 199);
    QCOMPARE(r.data, Oggi().toString(Qt::ISODate));
    // Stored once: "memorizza" goes off, as after the window's load, so a second click stores nothing.
    QVERIFY(!f->axButton5->isEnabled());
    const auto mostrati = ui.mostrati.size();
    // A real mouse click on the disabled button reaches no handler, so no message is added.
    QTest::mouseClick(f->axButton5, Qt::LeftButton);
    QCOMPARE(ui.mostrati.size(), mostrati);
    // A click that got through all the same (a double click) is refused: one draw per date.
    ui.risposte << Risposta::OK;
    // Calling the handler directly skips the disabled state; the one-draw-per-date rule still
    // refuses it and no row is added.
    f->axButton5_Click();
    QCOMPARE(ui.mostrati.last().testo, QStringLiteral("L'archivio ha già l'estrazione del %1:\r1 7 12 34 55 90 jolly 8.\r"
                                                      "L'archivio tiene una sola estrazione per data.")
                                           .arg(Oggi().toString(QStringLiteral("dd/MM/yyyy"))));
    QCOMPARE(ui.mostrati.last().titolo, QStringLiteral("Attenzione"));
    QCOMPARE(ui.mostrati.last().icona, Icona::Exclamation);
    QCOMPARE(ArchivioProva::righe().size(), prima.size() + 1);
    // "resetta" gives it back.
    f->axButton4_Click();
    QVERIFY(f->axButton5->isEnabled());

    // The jolly box empty: stored as 0; an empty archive starts at id 1.
    ArchivioProva::svuota();
    // An empty jolly box is accepted and stored as 0, while a typed 0 was refused above.
    Colonna(f, {"34", "7", "90", "12", "1", "55", ""});
    ui.risposte << Risposta::OK;
    f->axButton5_Click();
    const auto righe = ArchivioProva::righe();
    QCOMPARE(righe.size(), std::size_t{1});
    QCOMPARE(righe[0].id, 1);
    QCOMPARE(righe[0].num[6], 0);
}

// The drawing the update archived last night, stored again this morning: the archive keeps each
// drawing once, whether the jolly was typed or its box left empty, here or when it was archived. The
// same numbers archived eight days ago, or with another jolly, are another drawing.
void TestForm6::memorizzaRefusesADrawingAlreadyArchived() {
    // Each case rewrites the archive's last row to 1 7 12 34 55 90 with the case's date and jolly,
    // then types the same six: a row 1 to 7 days back is refused, 8 days back is stored, an empty
    // or 0 jolly on either side matches, and jolly 9 against 8 is stored.
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    const QDate oggi = Oggi();
    struct Caso { int giorniFa; const char* jolly; int jollyArchiviato; bool rifiutata; };
    for (const Caso k : {Caso{1, "8", 8, true}, Caso{7, "8", 8, true}, Caso{8, "8", 8, false}, Caso{1, "", 8, true},
                         Caso{7, "", 8, true}, Caso{8, "", 8, false}, Caso{1, "8", 0, true}, Caso{1, "", 0, true},
                         Caso{1, "9", 8, false}}) {
        const QString nome = QStringLiteral("%1 giorni fa, jolly \"%2\", archiviato %3").arg(k.giorniFa).arg(k.jolly).arg(k.jollyArchiviato);
        ArchivioProva::esegui("update sestine set estrazione = ?, num1 = 1, num2 = 7, num3 = 12, num4 = 34, num5 = 55, "
                              "num6 = 90, num7 = ? where id = (select max(id) from sestine)",
                              {oggi.addDays(-k.giorniFa).toString(Qt::ISODate), k.jollyArchiviato});
        // Any row dated today is removed first, so a refusal can come only from the repeat rule
        // and not from the one-draw-per-date rule.
        ArchivioProva::esegui("delete from sestine where estrazione = ?", {oggi.toString(Qt::ISODate)});
        const auto prima = ArchivioProva::righe();
        auto* f = c.carica<Form6>();
        f->axButton4_Click();
        Colonna(f, {"34", "7", "90", "12", "1", "55", k.jolly});
        ui.risposte << Risposta::OK;
        f->axButton5_Click();
        if (k.rifiutata) {
            QVERIFY2(ui.mostrati.last().testo ==
                         QStringLiteral("L'archivio ha già questa estrazione, con la data del %1:\r1 7 12 34 55 90 jolly %2.\r"
                                        "L'archivio tiene ogni estrazione una volta sola.")
                             .arg(oggi.addDays(-k.giorniFa).toString(QStringLiteral("dd/MM/yyyy")))
                             .arg(k.jollyArchiviato),
                     qPrintable(nome + QLatin1String(": ") + ui.mostrati.last().testo));
            QCOMPARE(ui.mostrati.last().icona, Icona::Exclamation);
            QCOMPARE(ArchivioProva::righe().size(), prima.size());
        } else {
            QVERIFY2(ui.mostrati.last().testo == QStringLiteral("La colonna è stata memorizzata con successo."), qPrintable(nome));
            QCOMPARE(ArchivioProva::righe().size(), prima.size() + 1);
            // A stored case adds today's row; removing it keeps the next case's archive the same
            // as this one's.
            ArchivioProva::esegui("delete from sestine where estrazione = ?", {oggi.toString(Qt::ISODate)});
        }
        // Unloading makes the next case load a fresh window that reads the rewritten archive.
        c.scarica<Form6>();
    }
}

// "memorizza" dates the column by the computer's clock: a clock behind the archive's last draw, or
// before the game began, would store it out of the archive's order, so it is refused, saying why.
void TestForm6::memorizzaRefusesAClockBehindTheArchive() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    const QDate oggi = Oggi();
    struct Orologio {
        QDate giusto;
        // The destructor sets the clock back when the test returns, also when a failed QCOMPARE
        // returns early, so a wrong clock never reaches other tests.
        ~Orologio() { ImpostaOggi(giusto); }
    } orologio{oggi};
    const QDate ultima = QDate::fromString(ArchivioProva::righe().back().data, Qt::ISODate);
    struct Caso { QDate orologio; QString motivo; };
    const QString fine = QStringLiteral(".\rControllare la data e l'ora del computer.");
    const Caso casi[] = {
        {ultima.addDays(-1), QStringLiteral("La colonna non è stata memorizzata: la data di oggi del computer, %1, è anteriore "
                                            "all'ultima estrazione dell'archivio (%2)")
                                 .arg(ultima.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")),
                                      ultima.toString(QStringLiteral("dd/MM/yyyy"))) + fine},
        {QDate(1980, 1, 1), QStringLiteral("La colonna non è stata memorizzata: la data di oggi del computer, 01/01/1980, è "
                                           "anteriore alla prima estrazione del gioco (03/12/1997)") + fine},
    };
    const auto prima = ArchivioProva::righe();
    // Each case sets the clock before loading the window, types a valid column and expects a
    // critical refusal; "memorizza" stays enabled and no row is added.
    for (const Caso& k : casi) {
        ImpostaOggi(k.orologio);
        auto* f = c.carica<Form6>();
        f->axButton4_Click();
        Colonna(f, {"34", "7", "90", "12", "1", "55", "8"});
        ui.risposte << Risposta::OK;
        f->axButton5_Click();
        QCOMPARE(ui.mostrati.last().testo, k.motivo);
        QCOMPARE(ui.mostrati.last().titolo, QStringLiteral("Attenzione"));
        QCOMPARE(ui.mostrati.last().icona, Icona::Critical);
        QVERIFY(f->axButton5->isEnabled());  // nothing was stored: the column may be stored once the clock is right
        QCOMPARE(ArchivioProva::righe().size(), prima.size());
        c.scarica<Form6>();
    }
}

// "Errori" (axButton2 with 1) fills ColonnaCorrente from the six boxes and opens the report; the
// two lists are read in the quandoVisibile callback, which then closes the report so the call can
// return.
void TestForm6::erroriListsTheFailedConditions() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    Sistema& s = c.sistema();
    s.NumeriPronostico = {0, 1, 2, 3, 4, 10, 20, 30};
    ParametriCondizioni& p = c.parametri();
    p.CondizioneAttiva[CondSomma] = true;
    p.ParSomma = {0, 150, 200};
    p.CondizioneAttiva[CondNumeriFissi] = true;
    p.NumeriFissi = {0, 7, 12};
    auto* f = c.carica<Form6>();
    // Against forecast 1 2 3 4 10 20 30, the numbers 40 and 50 fall outside, the fixed 7 and 12
    // are missing, and the sum 4+3+40+2+1+50 = 100 lies outside 150..200.
    Colonna(f, {"4", "3", "40", "2", "1", "50", ""});
    QStringList condizioni, pronostico;
    quandoVisibile<Form10>(c, [&](Form10* f10) {
        QCOMPARE(f10->windowTitle(), QStringLiteral("Errori commessi dal sistema"));
        for (int i = 0; i < f10->List2->count(); ++i) condizioni << f10->List2->item(i)->text();
        for (int i = 0; i < f10->List1->count(); ++i) pronostico << f10->List1->item(i)->text();
        f10->axButton1->click();
    });
    f->axButton2_Click(1);
    QCOMPARE(condizioni, (QStringList{"Numero fisso errato: 7", "Numero fisso errato: 12", "Somma"}));
    QCOMPARE(pronostico, QStringList{"Numeri non in pronostico: 2"});
    // The six are stored sorted, after a 0 in element 0.
    QCOMPARE(s.ColonnaCorrente, (std::array<std::int16_t, 7>{0, 1, 2, 3, 4, 40, 50}));
    // Closing the report through its button also unloads it.
    QVERIFY(!c.caricata<Form10>());

    // Nothing active: the single line.
    p.CondizioneAttiva.fill(false);
    condizioni.clear();
    quandoVisibile<Form10>(c, [&](Form10* f10) {
        for (int i = 0; i < f10->List2->count(); ++i) condizioni << f10->List2->item(i)->text();
        f10->close();
    });
    f->axButton2_Click(1);
    QCOMPARE(condizioni, QStringList{"Nessuna condizione errata."});

    // The boxes are not validated: an empty box, or one that does not begin with a number, counts as 0.
    p.CondizioneAttiva[CondSomma] = true;
    // The six boxes read as 4, 0, 7, 0, 2, 1: "7a" gives 7 and "xy" and the empty box give 0; the
    // sum 14 fails 150..200, and no message is shown, since 0 twice is not refused.
    Colonna(f, {"4", "", "7a", "xy", "2", "1"});
    condizioni.clear();
    pronostico.clear();
    quandoVisibile<Form10>(c, [&](Form10* f10) {
        for (int i = 0; i < f10->List2->count(); ++i) condizioni << f10->List2->item(i)->text();
        for (int i = 0; i < f10->List1->count(); ++i) pronostico << f10->List1->item(i)->text();
        f10->close();
    });
    const auto prima = ui.mostrati.size();
    f->axButton2_Click(1);
    QCOMPARE(ui.mostrati.size(), prima);
    QCOMPARE(condizioni, QStringList{"Somma"});
    QCOMPARE(pronostico, QStringList{"Numeri non in pronostico: 3"});
    QCOMPARE(s.ColonnaCorrente, (std::array<std::int16_t, 7>{0, 0, 0, 1, 2, 4, 7}));

    // Numbers outside 0..90, or a number 1..90 in two boxes, are refused before the report opens.
    for (const QStringList& colonna : {QStringList{"4", "3", "95", "2", "1", "50"}, QStringList{"4", "3", "3", "2", "1", "50"},
                                       QStringList{"4", "3", "-5", "2", "1", "50"}}) {
        Colonna(f, colonna);
        ui.risposte << Risposta::OK;
        f->axButton2_Click(1);
        QCOMPARE(ui.mostrati.last().testo, QString::fromUtf8(MsgNumeriNonValidi));
        QVERIFY(!c.caricata<Form10>());
    }
}

// Escape takes the report and the ledger away as their close boxes do: each opening after it reads
// the boxes, the conditions and the ledger as they are then.
void TestForm6::erroriAndTheLedgerAfterEscapeShowWhatIsTrueNow() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    Sistema& s = c.sistema();
    s.NumeriPronostico = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    impostaCondizionate(s, {{1, 2, 3, 4, 5, 6}});
    ParametriCondizioni& p = c.parametri();
    p.CondizioneAttiva[CondSomma] = true;
    p.ParSomma = {0, 15, 30};
    // Escape goes to the focused widget when there is one, else to the dialog itself.
    const auto esc = [](QDialog* f) { QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_Escape); };
    auto* f = c.carica<Form6>();

    // The report's lines (forecast, then conditions) for the column typed, left with Escape.
    const auto errori = [&](const QStringList& colonna) {
        Colonna(f, colonna);
        QStringList righe;
        quandoVisibile<Form10>(c, [&](Form10* f10) {
            for (QListWidget* lista : {f10->List1, f10->List2})
                for (int i = 0; i < lista->count(); ++i) righe << lista->item(i)->text();
            esc(f10);
        });
        f->axButton2[1]->click();
        distruggiSospese();
        return righe;
    };
    // With forecast 1..12 and sum 15..30, "fuori" has 90 outside the forecast and sum 105, while
    // "dentro" sums 21 with every number in; alternating them shows each opening reads the boxes
    // afresh.
    const QStringList fuori = {"1", "2", "3", "4", "5", "90"};
    const QStringList dentro = {"1", "2", "3", "4", "5", "6"};
    QCOMPARE(errori(fuori), (QStringList{"Numeri non in pronostico: 1", "Somma"}));
    QVERIFY(!c.caricata<Form10>());
    QCOMPARE(errori(dentro), (QStringList{"Tutti i numeri sono in pronostico", "Nessuna condizione errata."}));
    QCOMPARE(errori(fuori), (QStringList{"Numeri non in pronostico: 1", "Somma"}));

    // The ledger: its six-point count, the window left with Escape.
    const auto registro = [&] {
        QString sei;
        quandoVisibile<Form18>(c, [&](Form18* f18) {
            sei = f18->lblPunti6->text();
            esc(f18);
        });
        MostraStatisticheVincite(c);
        distruggiSospese();
        return sei;
    };
    const std::int64_t prima = Registro().conteggi[Punti6];
    QCOMPARE(registro(), QString::fromStdString(FormatoMigliaia(prima)));
    QVERIFY(!c.caricata<Form18>());
    Colonna(f, {"1", "2", "3", "4", "5", "6", "7"});
    // Winning 1..6 jolly 7 against the single column 1..6 gives one six, which the save adds to
    // the ledger before the second opening.
    f->axButton1_Click();
    QCOMPARE(f->lblPunti[Punti6]->text(), QStringLiteral("1"));
    ui.risposte << Risposta::OK;
    f->axButton3_Click();
    QCOMPARE(ui.mostrati.last().testo, QStringLiteral("Salvataggio eseguito con successo."));
    QCOMPARE(registro(), QString::fromStdString(FormatoMigliaia(prima + 1)));
}

// "Chiudi" (axButton2 with 2) only hides the window: it stays loaded, carica returns the same
// object, and the counters and the list survive.
void TestForm6::chiudiHidesAndTheCloseBoxUnloads() {
    ArchivioProva a;
    DoppioInterfaccia ui;
    Contesto c;
    impostaCondizionate(c.sistema(), {{1, 2, 3, 4, 5, 6}});
    auto* f = c.carica<Form6>();
    Colonna(f, {"1", "2", "3", "4", "5", "6", "7"});
    f->axButton1_Click();
    f->show();
    f->axButton2_Click(2);
    QVERIFY(f->isHidden());
    QVERIFY(c.caricata<Form6>());
    QCOMPARE(c.carica<Form6>(), f);
    QCOMPARE(f->lblPunti[Punti6]->text(), QStringLiteral("1"));
    QCOMPARE(Righe(c).size(), 1);
    // The close box unloads it and Form8 with it; the next load reads the archive again.
    f->show();
    f->close();
    // Pending deletions run here, so the two caricata checks see the unloaded windows.
    distruggiSospese();
    QVERIFY(!c.caricata<Form6>());
    QVERIFY(!c.caricata<Form8>());
    f = c.carica<Form6>();
    QCOMPARE(f->Text1[0]->text(), QString::number(ArchivioProva::righe().back().num[0]));
}

QTEST_MAIN(TestForm6)
#include "test_form6.moc"
