// The column grid: listing the active set and deleting listed rows or a whole set.
#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "app/core/form17.h"
#include "app/main/frmownmnu.h"
#include "app/core/modellocolonne.h"
#include "app/core/visualizzazione.h"
#include "engine/core/formato.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {
using Colonne = std::vector<std::array<int, 6>>;

// n distinct columns: {k, k+1, ..., k+5} for k = 1..n.
Colonne consecutive(int n) {
    // Each column k is {k, ..., k+5}, so its first number is k and no two columns are equal; for n
    // = 3 this gives {1..6}, {2..7}, {3..8}, which lets the tests name a surviving column by its
    // first number alone.
    Colonne v;
    for (int k = 1; k <= n; ++k) v.push_back({k, k + 1, k + 2, k + 3, k + 4, k + 5});
    return v;
}
// Builds the text the fourth status panel is expected to show for n columns: n times the cost of
// one column, formatted by FormatoEuro; for example, costo(s, 6) is compared with the panel after
// six columns are left.
QString costo(const Sistema& s, std::int64_t n) {
    return QString::fromStdString("Costo Sistema (€): " + FormatoEuro(n * s.CostoColonna));
}
} // namespace

// Each test starts the program in init and closes it in cleanup, so every slot begins with a fresh
// system and a fresh main window.
class TestColonne : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
        // The window must be shown so the grid has real geometry: clicRiga's visualRect and
        // colonneInteri's widths would otherwise not match what a user sees.
        m->show();
    }
    void cleanup() {
        chiudiProgramma();
    }

    void testoDiCella();
    void insiemeElencato();
    void nessunaColonna();
    void eliminaSelezione_data();
    void eliminaSelezione();
    void settineConSeiNumeri();
    void primaEliminazioneSenzaClic();
    void eliminaTuttoInsieme_data();
    void eliminaTuttoInsieme();
    void tutteLeRidotteSelezionate();
    void istantaneaNonSostituisceAltriInsiemi();
    void colonneInteri();

private:
    // Clicks the centre of the numbers cell (model column 1) of a 0-based row; with Shift the
    // click extends the selection from the previous one, as the range deletions need.
    void clicRiga(int riga, Qt::KeyboardModifiers tasti = {}) {
        const QRect r = m->MSFlexGrid1->visualRect(m->modelloColonne->index(riga, 1));
        QTest::mouseClick(m->MSFlexGrid1->viewport(), Qt::LeftButton, tasti, r.center());
    }
};

void TestColonne::testoDiCella() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    impostaCondizionate(s, {{3, 9, 10, 45, 67, 90}, {1, 2, 3, 4, 5, 6}});
    m->axButton4->click();
    // Each number takes three characters: one digit as " d ", two digits as " dd", so six numbers
    // make 18 characters and column 0 holds the 1-based ordinal.
    QCOMPARE(m->modelloColonne->testoCella(CalcolaIndiceCella(0, 1)), QString(" 3  9  10 45 67 90"));
    QCOMPARE(m->modelloColonne->testoCella(CalcolaIndiceCella(1, 1)), QString(" 1  2  3  4  5  6 "));
    QCOMPARE(m->modelloColonne->testoCella(CalcolaIndiceCella(1, 0)), QString("2"));
    QCOMPARE(m->ListaCol->text(), QString("2"));
    // Listing only two columns must not load the file progress box nor show any message box.
    QVERIFY(!c->caricata<Form17>());
    QVERIFY(ui.mostrati.isEmpty());
    // Read back by a deletion: the second row goes, the first keeps its six numbers.
    m->ImpostaSelezioneValida(true);
    clicRiga(1);
    m->axButton8->click();
    QCOMPARE(s.NumCondizionate, 1);
    QCOMPARE(colonnaDi(s.Condizionate, 1), (std::vector<int>{3, 9, 10, 45, 67, 90}));
    // Thousands in the count label.
    impostaCondizionate(s, consecutive(1200));
    m->axButton4->click();
    // The count label groups thousands with a dot, so 1200 reads "1.200".
    QCOMPARE(m->ListaCol->text(), QString("1.200"));
    QCOMPARE(m->modelloColonne->rowCount(), 1200);
}

void TestColonne::insiemeElencato() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    impostaCondizionate(s, consecutive(5));
    s.Settine.dimensiona(3);
    // Only the first of the three settine is filled, with 11..17; the count label still reads 3
    // because the table was sized to 3.
    for (int r = 1; r <= 7; ++r) s.Settine.imposta(r, 1, 10 + r);
    s.Ridotte = tabella({{20, 21, 22, 23, 24, 25}, {30, 31, 32, 33, 34, 35}});
    // Three different list commands are used, each after emptying the set listed before, so the
    // sets picked go Ridotte, then Settine, then Condizionate while each higher set is present.
    m->pulsanteToolbar("visualizza")->trigger();
    QCOMPARE(InsiemeElencato(*c), InsiemeColonne::Ridotte);
    QCOMPARE(m->ListaCol->text(), QString("2"));
    QCOMPARE(m->modelloColonne->testoCella(CalcolaIndiceCella(1, 1)), QString(" 30 31 32 33 34 35"));
    s.Ridotte.svuota();
    m->VisualizzaColonne->trigger();
    QCOMPARE(InsiemeElencato(*c), InsiemeColonne::Settine);
    QCOMPARE(m->modelloColonne->testoCella(1), QString(" 11 12 13 14 15 16 17"));
    QCOMPARE(m->ListaCol->text(), QString("3"));
    s.Settine.svuota();
    m->axButton4->click();
    QCOMPARE(InsiemeElencato(*c), InsiemeColonne::Condizionate);
    QCOMPARE(m->ListaCol->text(), QString("5"));
    // Listing leaves the system as it was.
    QCOMPARE(s.NumCondizionate, 5);
    QVERIFY(s.SistemaSalvato);
}

void TestColonne::nessunaColonna() {
    DoppioInterfaccia ui;
    impostaCondizionate(c->sistema(), consecutive(3));
    m->axButton4->click();
    QCOMPARE(m->ListaCol->text(), QString("3"));
    // Listing an empty set must empty the grid rather than keep the three rows listed before.
    impostaCondizionate(c->sistema(), {});
    m->axButton4->click();
    QCOMPARE(m->modelloColonne->rowCount(), 0);
    QCOMPARE(m->ListaCol->text(), QString("0"));
    QVERIFY(ui.mostrati.isEmpty());
}

void TestColonne::eliminaSelezione_data() {
    QTest::addColumn<int>("da");
    QTest::addColumn<int>("a");
    // Rows are 0-based: 6 and 3 are rows 7 and 4, and both directions select the same four rows.
    QTest::newRow("rows 7 to 4, bottom up") << 6 << 3;
    QTest::newRow("rows 4 to 7, top down") << 3 << 6;
}

void TestColonne::eliminaSelezione() {
    QFETCH(int, da);
    QFETCH(int, a);
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    impostaCondizionate(s, consecutive(10));
    s.SistemaSalvato = true;
    s.DescrizioneSistema = "Nessuna";
    m->axButton4->click();
    clicRiga(da);
    clicRiga(a, Qt::ShiftModifier);
    m->axButton8->click();
    QVERIFY(ui.mostrati.isEmpty());
    QCOMPARE(s.NumCondizionate, 6);
    // The deletion shrinks the table's capacity too, not only the count of conditioned columns.
    QCOMPARE(s.Condizionate.capacita(), 6);
    // The first numbers of the survivors: deleting rows 4..7 removes columns starting 4..7 out of
    // 1..10, leaving 1, 2, 3, 8, 9, 10, renumbered 1..6 in column 0.
    const std::vector<int> prime = {1, 2, 3, 8, 9, 10};
    for (int r = 0; r < 6; ++r) {
        QCOMPARE(s.Condizionate(1, r + 1), prime[static_cast<std::size_t>(r)]);
        QCOMPARE(m->modelloColonne->testoCella(CalcolaIndiceCella(r, 0)), QString::number(r + 1));
    }
    QCOMPARE(m->ListaCol->text(), QString("6"));
    QCOMPARE(m->testoPannello(2), QString("Condizionate: 6"));
    QCOMPARE(m->testoPannello(4), costo(s, 6));
    // After a deletion the highlighted rows stop counting, so the next deletion offers the whole
    // set, as primaEliminazioneSenzaClic shows.
    QVERIFY(!m->SelezioneValida());
    QVERIFY(!s.SistemaSalvato);  // the columns deleted are a change of the system
}

void TestColonne::settineConSeiNumeri() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    s.Settine.dimensiona(3);
    // The first settina has 0 in seventh place: it is listed like a sextuple, with a trailing
    // blank, while a full settina takes 7 × 3 = 21 characters.
    const int settine[3][7] = {{1, 2, 3, 4, 5, 6, 0}, {1, 2, 3, 4, 5, 6, 7}, {5, 15, 25, 35, 45, 55, 65}};
    for (int k = 0; k < 3; ++k)
        for (int r = 0; r < 7; ++r) s.Settine.imposta(r + 1, k + 1, settine[k][r]);
    m->axButton4->click();
    QCOMPARE(m->modelloColonne->testoCella(1), QString(" 1  2  3  4  5  6 "));
    QCOMPARE(m->modelloColonne->testoCella(3).size(), 21);
    clicRiga(1);
    m->axButton8->click();
    // Deleting the second settina keeps the others in order, the trailing 0 of the first included.
    QCOMPARE(s.Settine.capacita(), 2);
    QCOMPARE(colonnaDi(s.Settine, 1), (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    QCOMPARE(colonnaDi(s.Settine, 2), (std::vector<int>{5, 15, 25, 35, 45, 55, 65}));
    QCOMPARE(m->testoPannello(3), QString("Accorpate:  2"));
}

void TestColonne::primaEliminazioneSenzaClic() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    impostaCondizionate(s, consecutive(4));
    m->axButton4->click();
    // No click yet, so the current row, the first one, is deleted: the column starting 1 goes and
    // the new first column starts with 2.
    m->axButton8->click();  // no click in the grid: the current row, the first one
    QVERIFY(ui.mostrati.isEmpty());
    QCOMPARE(s.NumCondizionate, 3);
    QCOMPARE(s.Condizionate(1, 1), 2);
    // The No answer is queued before the click so the whole-set question is answered without a
    // real dialog; the three columns stay.
    ui.risposte << Risposta::No;
    m->axButton8->click();  // the marker is black now: the whole set is offered
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Si vogliono eliminare le colonne condizionate dalla memoria?"));
    QCOMPARE(s.NumCondizionate, 3);
    // A click in the grid makes the highlighted rows count again.
    m->MSFlexGrid1_GotFocus();
    QVERIFY(m->SelezioneValida());
}

void TestColonne::eliminaTuttoInsieme_data() {
    QTest::addColumn<bool>("ridotte");
    QTest::addColumn<bool>("si");
    QTest::newRow("conditioned, yes") << false << true;
    QTest::newRow("conditioned, no") << false << false;
    QTest::newRow("reduced, yes") << true << true;
    QTest::newRow("reduced, no") << true << false;
}

// Each row runs with the selection not counting, so the deletion always asks about the whole
// listed set: the reduced one when present, else the conditioned one.
void TestColonne::eliminaTuttoInsieme() {
    QFETCH(bool, ridotte);
    QFETCH(bool, si);
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    impostaCondizionate(s, consecutive(8));
    s.Settine.dimensiona(2);
    if (ridotte) {
        s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
        s.ImpostaPannello(3, "Ridotte:  1");
    }
    s.DescrizioneSistema = "N-1 (5 punti), al 100%";
    s.SistemaSalvato = true;
    s.PercentualiCalcolate = true;
    s.NumEsaminate = 28;
    // A copy of the panel texts, so the No case can prove the panels were left exactly as they
    // were.
    const auto panelli = s.StatoSistema;
    m->ImpostaSelezioneValida(false);
    ui.risposte << (si ? Risposta::Yes : Risposta::No);
    m->axButton8->click();
    QCOMPARE(ui.mostrati.size(), 1);
    const BoxMostrato& b = ui.mostrati[0];
    QCOMPARE(b.testo, ridotte ? QString("Si vogliono eliminare le colonne ridotte dalla memoria?")
                              : QString("Si vogliono eliminare le colonne condizionate dalla memoria?"));
    QCOMPARE(b.titolo, QString("Quintora3"));
    QCOMPARE(b.icona, Icona::Question);
    QCOMPARE(b.pulsanti, Pulsanti::YesNo);
    // Button 2, the No, is the default, so pressing Enter at the question deletes nothing.
    QCOMPARE(b.predefinito, 2);
    if (!si) {
        QVERIFY(s.StatoSistema == panelli);
        QCOMPARE(s.NumCondizionate, 8);
        QCOMPARE(s.Ridotte.capacita(), ridotte ? 1 : 0);
        QCOMPARE(s.Settine.capacita(), 2);
        QVERIFY(s.SistemaSalvato);
        QVERIFY(s.PercentualiCalcolate);
        return;
    }
    // The win percentages were of the columns deleted.
    QVERIFY(!s.PercentualiCalcolate);
    // The merged columns kept under the reduced ones are played from now on.
    QCOMPARE(m->testoPannello(3), ridotte ? QString("Accorpate:  2") : QString("Ridotte:  0"));
    QVERIFY(s.Ridotte.vuota());
    QCOMPARE(m->ListaCol->text(), QString("0"));
    // With reduced columns only they go: the eight conditioned columns stay and the two settine
    // become the played set, so the cost is that of 2 columns.
    if (ridotte) {
        QCOMPARE(s.NumCondizionate, 8);
        QCOMPARE(m->testoPannello(4), costo(s, 2));
        // Not reduced any more: no guarantee to claim.
        QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
        QVERIFY(!s.SistemaSalvato);
        QCOMPARE(s.Settine.capacita(), 2);
    } else {
        QCOMPARE(s.NumCondizionate, 0);
        QVERIFY(s.Condizionate.vuota() && s.Settine.vuota());
        QCOMPARE(m->testoPannello(2), QString("Condizionate:  0"));
        QCOMPARE(m->testoPannello(4), QString::fromUtf8("Costo Sistema (€): 0,00"));
        QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
        QVERIFY(!s.SistemaSalvato);
        QCOMPARE(s.NumEsaminate, 0);
        // Nothing left: a further deletion does nothing at all.
        m->axButton8->click();
        QCOMPARE(ui.mostrati.size(), 1);
    }
}

// Selecting both listed reduced rows by clicks and deleting them ends like deleting the whole
// reduced set: the panel, description and cost fall back to the five conditioned columns.
void TestColonne::tutteLeRidotteSelezionate() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    impostaCondizionate(s, consecutive(5));
    s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}});
    s.ImpostaPannello(3, "Ridotte:  2");
    m->axButton4->click();
    clicRiga(0);
    clicRiga(1, Qt::ShiftModifier);
    s.DescrizioneSistema = "N-2 (4 punti), al 100%";
    m->axButton8->click();
    QVERIFY(s.Ridotte.vuota());
    // Not reduced any more, as after deleting the whole reduced set: the unreduced panel, no
    // reduction described, the cost of the conditioned columns.
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  0"));
    QVERIFY(s.NonRidotto());
    QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
    QCOMPARE(m->testoPannello(4), costo(s, 5));
    QCOMPARE(s.NumCondizionate, 5);
}

// The grid keeps what it listed; a deletion rebuilds the listed set only, never another one that a
// command filled meanwhile.
void TestColonne::istantaneaNonSostituisceAltriInsiemi() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    impostaCondizionate(s, consecutive(6));
    m->axButton4->click();  // lists the conditioned columns
    QCOMPARE(InsiemeElencato(*c), InsiemeColonne::Condizionate);
    // Reduced columns appear without the grid being refilled.
    s.Ridotte = tabella({{40, 41, 42, 43, 44, 45}});
    s.ImpostaPannello(3, "Ridotte: 1");
    // Row 2 is the column starting 3; after it goes, the third column starts with 4, while the
    // reduced set filled meanwhile keeps its one column and its panel.
    clicRiga(2);
    m->axButton8->click();
    QCOMPARE(s.NumCondizionate, 5);
    QCOMPARE(s.Condizionate(1, 3), 4);
    QCOMPARE(s.Ridotte.capacita(), 1);
    QCOMPARE(colonnaDi(s.Ridotte, 1), (std::vector<int>{40, 41, 42, 43, 44, 45}));
    QCOMPARE(m->testoPannello(2), QString("Condizionate: 5"));
    QCOMPARE(m->testoPannello(3), QString("Ridotte: 1"));
    // The conditioned set shrinking behind the grid's back changes nothing the grid shows.
    impostaCondizionate(s, {});
    QCOMPARE(m->modelloColonne->rowCount(), 5);
    // The grid still shows its own copy: row 4 is the sixth column {6..11}, even though the system
    // now has no conditioned columns.
    QCOMPARE(m->modelloColonne->testoCella(CalcolaIndiceCella(4, 1)), QString(" 6  7  8  9  10 11"));
    // Emptying the grid forgets the listed set.
    SvuotaGriglia(*c);
    QCOMPARE(InsiemeElencato(*c), InsiemeColonne::Nessuno);
    QCOMPARE(m->ListaCol->text(), QString("0"));
}

// At the main window's opening size the grid shows both its columns whole: the largest ordinal and
// seven two-digit numbers fit their cells without being cut, and no horizontal scrolling is needed.
void TestColonne::colonneInteri() {
    // Resizing to the size hint stands for the window's opening size; processEvents lets the
    // layout apply before widths are read.
    m->resize(m->sizeHint());
    QApplication::processEvents();
    TabellaColonne settine(7);
    QVERIFY(settine.dimensiona(3));
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 7; ++r) settine.imposta(r, c, 83 + r);
    // Fills the model straight from a local table, leaving the system's own sets untouched.
    QVERIFY(m->modelloColonne->elenca(settine, 3, InsiemeColonne::Settine));
    QApplication::processEvents();
    QTableView* g = m->MSFlexGrid1;
    const QFontMetrics fm(g->font());
    // The test counts the focus frame margin plus one pixel on each side of a cell's text.
    const int margini = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    const QString numeri = m->modelloColonne->testoCella(CalcolaIndiceCella(0, 1));
    QCOMPARE(numeri.simplified(), QString("84 85 86 87 88 89 90"));
    QVERIFY2(fm.horizontalAdvance(numeri) + margini <= g->columnWidth(1), qPrintable(numeri));
    QVERIFY(fm.horizontalAdvance(QStringLiteral("40000000")) + margini <= g->columnWidth(0));
    QVERIFY2(g->viewport()->width() >= g->columnWidth(0) + g->columnWidth(1),
             qPrintable(QString("%1 < %2").arg(g->viewport()->width()).arg(g->columnWidth(0) + g->columnWidth(1))));
    // A maximum of 0 means the horizontal scroll bar has no range, so nothing is hidden sideways.
    QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
}

QTEST_MAIN(TestColonne)
#include "test_colonne.moc"
