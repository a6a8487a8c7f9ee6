// The reduction dialog: its look, its option logic, "Annulla", the confirmations, the reductions it
// runs and what a stop leaves.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QGroupBox>
#include <QTest>
#include <QTimer>
#include <utility>

#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/reduction/form4.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Snapshot of the outcome box (Form5) taken by avvia just before it is closed, so tests can check
// its labels after the run has returned.
struct Esito {
    // The texts of the five count labels, copied as shown; percRidotte has the form "1: N", for
    // example "1: 7" when 28 integral columns reduce to 4.
    QString integrali, condizionate, ridotte, perCondizionate, percRidotte;
    QString interruzione;   // the line of a stopped run (empty: none shown)
};

// Must match the outcome box's interruption line character for character; interruzioni compares it
// with QCOMPARE.
const QString LineaRiduzioneInterrotta = QString::fromUtf8("Riduzione interrotta dall'utente: il risultato è incompleto.");

// Rebuilds the forecast as a 1-based array: slot 0 holds a 0, then 1..n follow, so n=8 gives
// {0,1,2,...,8}, nine entries; assign(1, 0) first drops whatever an earlier call left.
void Pronostico(Sistema& s, int n) {
    s.NumeriPronostico.assign(1, 0);
    for (int i = 1; i <= n; ++i) s.NumeriPronostico.push_back(static_cast<std::int16_t>(i));
}

// Reads reduced columns 1..capacita() in table order, so comparing with an expected list also
// checks the order the reduction chose.
std::vector<std::vector<int>> Colonne(const TabellaColonne& t) {
    std::vector<std::vector<int>> v;
    for (std::int32_t k = 1; k <= t.capacita(); ++k) v.push_back(colonnaDi(t, k));
    return v;
}

// True when every conditioned column 1..NumCondizionate shares at least `punti` numbers with some
// reduced column; with no conditioned columns it is true. The 6x6 comparison counts equal pairs,
// which is the overlap when each column holds distinct numbers: {1,2,3,4,5,6} against
// {1,2,3,4,7,8} gives 4, enough for 4 points but not for 5.
bool Copre(const Sistema& s, int punti) {
    for (std::int32_t c = 1; c <= s.NumCondizionate; ++c) {
        bool coperta = false;
        // The scan of reduced columns stops at the first one that covers this conditioned column.
        for (std::int32_t r = 1; r <= s.Ridotte.capacita() && !coperta; ++r) {
            int comuni = 0;
            for (int i = 1; i <= 6; ++i)
                for (int j = 1; j <= 6; ++j) comuni += s.Condizionate(i, c) == s.Ridotte(j, r);
            coperta = comuni >= punti;
        }
        // One uncovered conditioned column is enough to fail; the remaining ones are not checked.
        if (!coperta) return false;
    }
    return true;
}

} // namespace

// Qt Test case for Form4; every slot below runs as a separate test, and init/cleanup give each one
// its own context.
class TestForm4 : public QObject {
    Q_OBJECT
private slots:
    // A new context per test, so options, system state and loaded forms never carry over between
    // tests.
    void init() { c = nuovoContesto(); }
    void cleanup() {
        // The context is released first, then distruggiSospese runs, in this order.
        c.reset();
        distruggiSospese();
    }

    void aspettoIniziale();
    void logicaOpzioni();
    void livelliCompressione();
    void annullaNonCambiaNulla();
    void risultati_data();
    void risultati();
    void conferme_data();
    void conferme();
    void garanzieAl100_data();
    void garanzieAl100();
    void interruzioni_data();
    void interruzioni();
    void cicloEventiAlPrimoPunto();

private:
    // Clicks "Avvia" and returns what the outcome box showed (closing it).
    Esito avvia(Form4* f) {
        // The handler must be registered before the click, because clicking "Avvia" runs the whole
        // reduction and shows the outcome box before the click returns; the handler copies the
        // labels, then clicks the box's axButton1 to close it.
        Esito e;
        quandoVisibile<Form5>(*c, [&](Form5* f5) {
            e = {f5->lblIntegrali->text(), f5->lblCondizionate->text(), f5->lblRidotte->text(),
                 f5->lblPerCondizionate->text(), f5->lblPercRidotte->text(), lineaInterruzione(f5)};
            f5->axButton1->click();
        });
        f->axButton1->click();
        return e;
    }
    // Owned context, replaced in init and released in cleanup.
    std::unique_ptr<Contesto> c;
};

void TestForm4::aspettoIniziale() {
    // A non-zero level set before loading, so the check below proves that loading the dialog
    // resets it to 0.
    c->parametriRiduzione().LivelloCompressione = 19;
    auto* f = c->carica<Form4>();
    QCOMPARE(c->parametriRiduzione().LivelloCompressione, std::int16_t{0});
    QCOMPARE(f->windowTitle(), QString("Impostazione tipo di riduzione"));
    // Kept as a list because it is reused below to check that no caption is clipped.
    const QList<QPair<QPushButton*, QString>> didascalie = {
        {f->Option1, "Garanzia 5 punti"}, {f->Option2, "Garanzia 4 punti"}, {f->Option3, "Garanzia 3 punti"},
        {f->Option11, "Garanzia 2 punti"}, {f->Option4, "metodo 1"}, {f->Option5, "metodo 2"},
        {f->Option6, "metodo 3"}, {f->Option7, "metodo 4"}, {f->Check1, "100%"}, {f->Option8, "Minima"},
        {f->Option9, "Media"}, {f->Option10, "Massima"}, {f->Option12, "Ultra"}, {f->axButton1, "Avvia"},
        {f->axButton2, "Annulla"}};
    for (const auto& [b, testo] : didascalie) QCOMPARE(b->text(), testo);
    QCOMPARE(f->Frame2->title(), QString("Compressione"));
    QVERIFY(f->Frame1->title().isEmpty());
    // Defaults: 5 points, method 1, "100%" and "Media".
    for (QPushButton* b : {f->Option1, f->Option4, f->Check1, f->Option9}) QVERIFY(b->isChecked());
    for (QPushButton* b : {f->Option2, f->Option3, f->Option11, f->Option5, f->Option6, f->Option7, f->Option8,
                           f->Option10, f->Option12})
        QVERIFY(!b->isChecked());
    QVERIFY(f->Check1->isEnabled());
    // Hidden because "100%" starts checked; "Ultra" is hidden because method 4 is not selected.
    QVERIFY(f->Frame2->isHidden());
    QVERIFY(f->Option12->isHidden());

    // Layout: guarantees stacked on top, methods below on the left, "100%" on their right with the
    // compression under it, "Avvia" bottom left and "Annulla" bottom right; nothing clipped.
    f->show();
    // Method 4 is chosen before exposure so that the compression frame and "Ultra" are visible for
    // the layout checks.
    f->Option7->setChecked(true);
    QVERIFY(QTest::qWaitForWindowExposed(f));
    // Maps each widget's origin into dialog coordinates, so widgets inside different group boxes
    // can be compared.
    auto in = [f](QWidget* w) { return w->mapTo(f, QPoint(0, 0)); };
    QVERIFY(in(f->Option1).y() < in(f->Option2).y());
    QVERIFY(in(f->Option2).y() < in(f->Option3).y());
    QVERIFY(in(f->Option3).y() < in(f->Option11).y());
    QVERIFY(in(f->Option11).y() < in(f->Frame1).y());
    QVERIFY(in(f->Frame1).x() + f->Frame1->width() <= in(f->Check1).x());
    QVERIFY(in(f->Check1).y() + f->Check1->height() <= in(f->Frame2).y());
    // One pixel of tolerance on the left alignment of the compression frame under "100%".
    QVERIFY(in(f->Frame2).x() >= in(f->Check1).x() - 1);
    QVERIFY(in(f->axButton1).x() < in(f->axButton2).x());
    QVERIFY(in(f->axButton1).y() >= in(f->Frame1).y() + f->Frame1->height());
    QVERIFY(in(f->axButton1).y() >= in(f->Frame2).y() + f->Frame2->height());
    // Each button is at least as wide as its size hint; the caption is the failure message.
    for (const auto& [b, testo] : didascalie) QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(testo));
    // Fixed size, the same whether the compression shows or not.
    const QSize dimensione = f->size();
    // Back to method 1 hides the frame again; the short wait lets the resulting events run before
    // the size is compared.
    f->Option4->setChecked(true);
    QTest::qWait(1);
    QCOMPARE(f->size(), dimensione);
    QVERIFY(!f->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!f->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

void TestForm4::logicaOpzioni() {
    auto* f = c->carica<Form4>();
    // setChecked fires the toggle handling just as a click does, so the frame reacts to it.
    f->Check1->setChecked(false);   // "100%" off: the compression shows
    QVERIFY(!f->Frame2->isHidden());
    f->Check1->setChecked(true);
    QVERIFY(f->Frame2->isHidden());
    f->Option7->click();   // method 4: "100%" down and disabled, compression and "Ultra" shown
    QVERIFY(f->Check1->isChecked() && !f->Check1->isEnabled());
    QVERIFY(!f->Frame2->isHidden() && !f->Option12->isHidden());
    f->Option12->click();
    // "Ultra" had been clicked; switching to method 2 hides it even so.
    f->Option5->click();   // method 2 hides "Ultra", enables "100%", hides the frame (100% is down)
    QVERIFY(f->Option12->isHidden() && f->Check1->isEnabled() && f->Frame2->isHidden());
    QCOMPARE(f->Scelta().metodo, 2);
    // Unchecks "100%" under method 2, which brings the compression frame back.
    f->Check1->click();
    QVERIFY(!f->Frame2->isHidden());
    f->Option6->click();   // method 3: "100%" down and disabled, the frame hidden
    QVERIFY(f->Check1->isChecked() && !f->Check1->isEnabled() && f->Frame2->isHidden() && f->Option12->isHidden());
    // Method 1 enables "100%" again; it is still checked from method 3, so the frame stays hidden.
    f->Option4->click();
    QVERIFY(f->Check1->isEnabled() && f->Frame2->isHidden());
    // "Garanzia 2 punti" sets Scelta().punti to 2; the other guarantees map 3, 4, 5 in the same
    // way.
    f->Option11->click();
    QCOMPARE(f->Scelta().punti, 2);
}

void TestForm4::livelliCompressione() {
    auto* f = c->carica<Form4>();
    auto& livello = c->parametriRiduzione().LivelloCompressione;
    // Unchecks "100%" so the compression buttons are reachable.
    f->Check1->click();
    f->Option8->click();
    // Levels under method 1: Minima 2, Media 5, Massima 10; under method 2: Minima 40, Media 19,
    // Massima 2.
    QCOMPARE(livello, std::int16_t{2});    // "Minima" under method 1
    // Changing method recomputes the level from the compression button that is currently checked.
    f->Option5->click();
    QCOMPARE(livello, std::int16_t{40});   // switching to method 2 keeps "Minima"
    f->Option4->click();
    QCOMPARE(livello, std::int16_t{2});
    f->Option9->click();
    QCOMPARE(livello, std::int16_t{5});
    f->Option10->click();
    QCOMPARE(livello, std::int16_t{10});
    f->Option5->click();
    QCOMPARE(livello, std::int16_t{2});    // "Massima" under method 2
    f->Option9->click();
    QCOMPARE(livello, std::int16_t{19});
    // Under method 4 neither "Minima" nor "Ultra" writes the level, so it keeps the 19 left by
    // method 2 "Media".
    f->Option7->click();
    f->Option8->click();
    QCOMPARE(livello, std::int16_t{19});   // unchanged under method 4
    f->Option12->click();
    QCOMPARE(livello, std::int16_t{19});
}

void TestForm4::annullaNonCambiaNulla() {
    // Records the message boxes that get shown (mostrati) and answers them from the queued
    // risposte; none are queued here.
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    Pronostico(s, 8);
    condizionateDalPronostico(s);
    // Marker values checked afterwards: two Settine and the panel snapshot must survive a cancel.
    s.Settine.dimensiona(2);
    const auto pannelli = s.StatoSistema;
    auto* f = c->carica<Form4>();
    // Runs once the dialog is visible, inside the modal loop that MostraModale starts below.
    quandoVisibile<Form4>(*c, [](Form4* f) {
        f->Option7->click();
        f->Option12->click();
        f->axButton2->click();
    });
    f->MostraModale();
    // "Annulla" unloads the dialog; MostraModale has returned by this point.
    QVERIFY(!c->caricata<Form4>());
    QVERIFY(s.Ridotte.vuota());
    QCOMPARE(s.Settine.capacita(), 2);
    QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
    QVERIFY(s.SistemaSalvato);
    QVERIFY(s.StatoSistema == pannelli);
    // Cancelling asks nothing.
    QVERIFY(ui.mostrati.isEmpty());
}

void TestForm4::risultati_data() {
    QTest::addColumn<int>("numeri");
    QTest::addColumn<QString>("garanzia");
    QTest::addColumn<QString>("compressione");
    QTest::addColumn<QList<QList<int>>>("attese");
    QTest::addColumn<QString>("rapporto");
    // The phase lines shown at the progress points, in order, each change once.
    QTest::addColumn<QStringList>("fasi");
    const QStringList tre = {"Calcolo in corso...(fase 2 di 3)", "Calcolo in corso...(fase 3 di 3)"};
    const QStringList due = {"Calcolo in corso...(fase 1 di 2)", "Calcolo in corso...(fase 2 di 2)"};
    // The ratio is integral columns per reduced column: 1..8 gives C(8,6)=28 columns, 28/4 = 7,
    // hence "1: 7"; likewise 84/3 = 28, 210/2 = 105 and 7/1 = 7 in the rows below.
    QTest::newRow("method 4 Massima, 1..8, 5 points")
        << 8 << "Option1" << "Option10"
        << QList<QList<int>>{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 7, 8}, {1, 2, 5, 6, 7, 8}, {3, 4, 5, 6, 7, 8}} << "1: 7" << tre;
    QTest::newRow("Ultra, 1..8, 5 points")
        << 8 << "Option1" << "Option12"
        << QList<QList<int>>{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 7, 8}, {1, 2, 5, 6, 7, 8}, {1, 3, 4, 5, 6, 7}} << "1: 7" << due;
    QTest::newRow("method 4 Massima, 1..9, 4 points")
        << 9 << "Option2" << "Option10" << QList<QList<int>>{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {4, 5, 6, 7, 8, 9}}
        << "1: 28" << tre;
    QTest::newRow("Ultra, 1..9, 4 points")
        << 9 << "Option2" << "Option12" << QList<QList<int>>{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {1, 2, 4, 5, 6, 7}}
        << "1: 28" << due;
    QTest::newRow("Ultra, 1..10, 3 points")
        << 10 << "Option3" << "Option12" << QList<QList<int>>{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}} << "1: 105" << due;
    QTest::newRow("Ultra, 1..7, 2 points") << 7 << "Option11" << "Option12" << QList<QList<int>>{{1, 2, 3, 4, 5, 6}}
                                           << "1: 7" << due.mid(0, 1);
}

void TestForm4::risultati() {
    QFETCH(int, numeri);
    QFETCH(QString, garanzia);
    QFETCH(QString, compressione);
    QFETCH(QList<QList<int>>, attese);
    QFETCH(QString, rapporto);
    QFETCH(QStringList, fasi);
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    // With this cost per column the cost panel shows the column count followed by ",00", for
    // example "4,00" for four columns.
    s.CostoColonna = 10000;
    Pronostico(s, numeri);
    condizionateDalPronostico(s);
    // Three Settine and the flag below are set so the checks at the end can show that a run clears
    // them.
    s.Settine.dimensiona(3);
    s.PercentualiCalcolate = true;
    auto* f = c->carica<Form4>();
    // Buttons are found by object name, which matches the member name; the guarantee is set before
    // the method.
    f->findChild<QPushButton*>(garanzia)->click();
    f->Option7->click();
    f->findChild<QPushButton*>(compressione)->click();
    // Consecutive duplicates are dropped, so a phase shown at many points is listed once.
    QStringList viste;   // the phase line at the progress points, each change once
    auto osservatore = adOgniPunto([&](Form2* f2) {
        if (viste.isEmpty() || viste.last() != f2->Label1->text()) viste << f2->Label1->text();
    });
    const Esito e = avvia(f);
    QCOMPARE(viste, fasi);
    std::vector<std::vector<int>> atteso;
    for (const auto& col : attese) atteso.emplace_back(col.begin(), col.end());
    QVERIFY(Colonne(s.Ridotte) == atteso);
    // Option1 stands for N-1, so 5 points; Option2 gives 4, Option3 gives 3 and Option11 gives 2.
    const int punti = 6 - (garanzia == "Option1" ? 1 : garanzia == "Option2" ? 2 : garanzia == "Option3" ? 3 : 4);
    QCOMPARE(s.DescrizioneSistema, DescrizioneGaranzia(punti));
    const QString r = QString::number(atteso.size());
    // The panel text has two spaces after the colon.
    QCOMPARE(QString::fromStdString(s.Pannello(3)), "Ridotte:  " + r);
    QCOMPARE(QString::fromStdString(s.Pannello(4)), "Costo Sistema (€): " + r + ",00");
    QCOMPARE(e.ridotte, r);
    QCOMPARE(e.condizionate, QString::number(s.NumCondizionate));
    // The integral count equals the conditioned count because the conditioned set is the full
    // development of the forecast.
    QCOMPARE(e.integrali, QString::number(s.NumCondizionate));
    QCOMPARE(e.perCondizionate, QString("1: 1"));
    QCOMPARE(e.percRidotte, rapporto);
    QVERIFY(e.interruzione.isEmpty());   // a run that was not stopped says nothing of a stop
    // A finished run empties Settine, marks the system unsaved, clears PercentualiCalcolate and
    // unloads the progress dialog.
    QVERIFY(s.Settine.vuota());
    QVERIFY(!s.SistemaSalvato);
    QVERIFY(!s.PercentualiCalcolate);
    QVERIFY(!c->caricata<Form2>());
    QVERIFY(ui.mostrati.isEmpty());
}

void TestForm4::conferme_data() {
    // Method 4 asks for confirmation above 70,000 conditioned columns, "Ultra" above 10,000; each
    // threshold is tested at the limit and one above it.
    QTest::addColumn<bool>("ultra");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("risposta");   // 0: no question, 1: Yes, 2: No
    QTest::newRow("method 4, 70.000") << false << 70000 << 0;
    QTest::newRow("method 4, 70.001, No") << false << 70001 << 2;
    QTest::newRow("method 4, 70.001, Yes") << false << 70001 << 1;
    QTest::newRow("Ultra, 10.000") << true << 10000 << 0;
    QTest::newRow("Ultra, 10.001, No") << true << 10001 << 2;
    QTest::newRow("Ultra, 10.001, Yes") << true << 10001 << 1;
}

void TestForm4::conferme() {
    QFETCH(bool, ultra);
    QFETCH(int, colonne);
    QFETCH(int, risposta);
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    // 23 numbers give C(23,6)=100,947 columns; NumCondizionate below then keeps only the first
    // `colonne` of them.
    Pronostico(s, 23);   // 100.947 columns, the first ones kept
    condizionateDalPronostico(s);
    s.NumCondizionate = colonne;
    s.Settine.dimensiona(1);
    const auto pannelli = s.StatoSistema;
    // A single queued answer; with risposta 0 nothing is queued, so any question shown fails the
    // count check below.
    if (risposta == 1) ui.risposte << Risposta::Yes;
    if (risposta == 2) ui.risposte << Risposta::No;
    bool apertoDopo = false;
    auto* f = c->carica<Form4>();
    quandoVisibile<Form4>(*c, [&](Form4* f) {
        f->Option11->click();
        f->Option7->click();
        f->findChild<QPushButton*>(ultra ? "Option12" : "Option9")->click();
        // On "No" the dialog must stay loaded and visible; "Annulla" then closes it so that
        // MostraModale returns.
        if (risposta == 2) {
            f->axButton1->click();
            apertoDopo = f->isVisible() && c->caricata<Form4>();
            f->axButton2->click();
        } else {
            // Covers both the Yes case and the no-question case: the reduction runs and the
            // outcome box is closed.
            avvia(f);
        }
    });
    f->MostraModale();
    QCOMPARE(ui.mostrati.size(), risposta == 0 ? 0 : 1);
    if (risposta != 0) {
        QCOMPARE(ui.mostrati[0].testo, QString("L'elaborazione potrebbe richiedere del tempo.\rProcedere?"));
        QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
        QCOMPARE(ui.mostrati[0].icona, Icona::Question);
        QCOMPARE(ui.mostrati[0].pulsanti, Pulsanti::YesNo);
        QCOMPARE(ui.mostrati[0].predefinito, 2);
    }
    if (risposta == 2) {
        QVERIFY(apertoDopo);
        QVERIFY(s.Ridotte.vuota());
        QCOMPARE(s.Settine.capacita(), 1);
        QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));
        QVERIFY(s.SistemaSalvato);
        QVERIFY(s.StatoSistema == pannelli);
    } else {
        QVERIFY(!s.Ridotte.vuota());
        // Whether confirmed or never asked, the result must hold the 2-point guarantee over the
        // truncated set.
        QVERIFY(Copre(s, 2));
        QCOMPARE(s.DescrizioneSistema, std::string("N-4 (2 punti), al 100%"));
    }
    QVERIFY(!c->caricata<Form4>());
}

// Every reduction the dialog makes at 100% keeps its guarantee.
void TestForm4::garanzieAl100_data() {
    // 4 guarantees times 7 settings gives 28 rows; methods 1 to 3 have no compression because
    // "100%" hides it.
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QString>("compressione");   // "" none
    QTest::addColumn<int>("punti");
    for (int p = 2; p <= 5; ++p) {
        const QString g = QString::number(p);
        QTest::newRow(qPrintable("method 1, " + g)) << "Option4" << "" << p;
        QTest::newRow(qPrintable("method 2, " + g)) << "Option5" << "" << p;
        QTest::newRow(qPrintable("method 3, " + g)) << "Option6" << "" << p;
        QTest::newRow(qPrintable("method 4 Minima, " + g)) << "Option7" << "Option8" << p;
        QTest::newRow(qPrintable("method 4 Media, " + g)) << "Option7" << "Option9" << p;
        QTest::newRow(qPrintable("method 4 Massima, " + g)) << "Option7" << "Option10" << p;
        QTest::newRow(qPrintable("Ultra, " + g)) << "Option7" << "Option12" << p;
    }
}

void TestForm4::garanzieAl100() {
    QFETCH(QString, metodo);
    QFETCH(QString, compressione);
    QFETCH(int, punti);
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    // 12 numbers give C(12,6)=924 integral columns; keeping k = 1, 4, 7, ... leaves 308.
    Pronostico(s, 12);
    // A conditioned set with gaps: every third column of the integral development.
    condizionateDalPronostico(s);
    std::vector<std::array<int, 6>> cond;
    for (std::int32_t k = 1; k <= s.NumCondizionate; k += 3) {
        std::array<int, 6> col{};
        // Row r+1 of the conditioned table goes to index r of the array.
        for (int r = 0; r < 6; ++r) col[static_cast<std::size_t>(r)] = s.Condizionate(r + 1, k);
        cond.push_back(col);
    }
    impostaCondizionate(s, cond);
    auto* f = c->carica<Form4>();
    // Indexed by points: 2 is Option11, 3 Option3, 4 Option2, 5 Option1; entries 0 and 1 are never
    // used.
    f->findChild<QPushButton*>(QStringList{"", "", "Option11", "Option3", "Option2", "Option1"}[punti])->click();
    f->findChild<QPushButton*>(metodo)->click();
    if (!compressione.isEmpty()) f->findChild<QPushButton*>(compressione)->click();
    const Esito e = avvia(f);
    QVERIFY(e.interruzione.isEmpty());
    QVERIFY(!s.Ridotte.vuota());
    // Strictly fewer columns, so the run really reduced rather than copying the conditioned set.
    QVERIFY(s.Ridotte.capacita() < s.NumCondizionate);
    QVERIFY(Copre(s, punti));
    QVERIFY(QString::fromStdString(s.DescrizioneSistema).endsWith(", al 100%"));
}

// A stop: the engine's methods leave nothing and no description of a reduction; method 4 stopped in
// its quick reduction likewise; "Ultra" keeps its first column and says it is not complete; method 4
// stopped in its greedy cover, and method 3 stopped in its completion, keep the columns chosen so
// far. Whatever is left, the outcome box says that the player stopped the reduction.
void TestForm4::interruzioni_data() {
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QString>("compressione");
    // Where the stop button is pressed: "" at the first progress point, "fase 3" at the first point of
    // phase 3, "completamento" at the first point of the progress dialog of method 3's completion.
    QTest::addColumn<QString>("dove");
    // When -1, the test only asks for at least one column left.
    QTest::addColumn<int>("ridotte");   // -1: the count is not checked
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<QString>("rapporto");   // "": not checked
    // With nothing kept the ratio reads "0: 0".
    QTest::newRow("method 1") << "Option4" << "" << "" << 0 << "Nessuna" << "0: 0";
    QTest::newRow("method 2") << "Option5" << "" << "" << 0 << "Nessuna" << "0: 0";
    QTest::newRow("method 3 in the engine") << "Option6" << "" << "" << 0 << "Nessuna" << "0: 0";
    QTest::newRow("method 3 in its completion") << "Option6" << "" << "completamento" << -1
                                                << "N-2 (4 punti), non completato" << "";
    QTest::newRow("method 4") << "Option7" << "Option10" << "" << 0 << "Nessuna" << "0: 0";
    QTest::newRow("method 4 in phase 3") << "Option7" << "Option10" << "fase 3" << -1
                                         << "N-2 (4 punti), non completato" << "";
    // "Ultra" keeps one column out of C(13,6)=1716, hence "1: 1716".
    QTest::newRow("Ultra") << "Option7" << "Option12" << "" << 1 << "N-2 (4 punti), non completato" << "1: 1716";
}

void TestForm4::interruzioni() {
    QFETCH(QString, metodo);
    QFETCH(QString, compressione);
    QFETCH(QString, dove);
    QFETCH(int, ridotte);
    QFETCH(QString, descrizione);
    QFETCH(QString, rapporto);
    DoppioInterfaccia ui;
    // Answers the stop question that the progress dialog asks after its stop button is pressed.
    ui.risposte << Risposta::Yes;   // "Interrompere l'elaborazione?"
    Sistema& s = c->sistema();
    Pronostico(s, 13);   // 1716 columns
    condizionateDalPronostico(s);
    auto* f = c->carica<Form4>();
    // 4 points, which is why the partial descriptions read "N-2 (4 punti)".
    f->Option2->click();
    f->findChild<QPushButton*>(metodo)->click();
    if (!compressione.isEmpty()) f->findChild<QPushButton*>(compressione)->click();
    bool premuto = false;  // the stop button, pressed once at the point chosen
    QPointer<Form2> primo;   // the progress dialog of the first point (null once unloaded)
    bool primoVisto = false;
    auto ferma = adOgniPunto([&](Form2* f2) {
        // Remembers only the first progress dialog; std::exchange makes this happen once.
        if (!std::exchange(primoVisto, true)) primo = f2;
        // For "completamento", any dialog other than the first counts; this includes the case
        // where the first has been unloaded and primo has become null.
        const bool qui = dove.isEmpty() || (dove == "fase 3" && f2->Label1->text() == Form2::TestoFase(3, 3)) ||
                         (dove == "completamento" && f2 != primo.data());
        // The stop button is pressed at most once, even though the observer runs at every point.
        if (qui && !std::exchange(premuto, true)) f2->axButton1->click();
    });
    const Esito e = avvia(f);
    QVERIFY(premuto);
    if (ridotte >= 0) QCOMPARE(s.Ridotte.capacita(), ridotte);
    else QVERIFY(s.Ridotte.capacita() > 0);
    QCOMPARE(QString::fromStdString(s.DescrizioneSistema), descrizione);
    QCOMPARE(e.ridotte, QString::number(s.Ridotte.capacita()));
    if (!rapporto.isEmpty()) QCOMPARE(e.percRidotte, rapporto);
    QCOMPARE(e.interruzione, LineaRiduzioneInterrotta);
    // 1716 columns are below both confirmation limits, so the stop question is the only message
    // box.
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Interrompere l'elaborazione?"));
}

// The event loop runs at the first progress point of a reduction, and then every 20 ms: an event
// posted at the first point is handled while the run goes on, not once it is over.
void TestForm4::cicloEventiAlPrimoPunto() {
    DoppioInterfaccia ui;
    Sistema& s = c->sistema();
    Pronostico(s, 13);
    condizionateDalPronostico(s);
    auto* f = c->carica<Form4>();
    f->Option7->click();
    f->Option12->click();   // "Ultra"
    int punti = 0, puntoGestito = 0;
    auto osservatore = adOgniPunto([&](Form2*) {
        // A zero-delay timer posted at the first point records the point count when it runs; 1
        // means it ran before the second point did.
        if (punti++ == 0) QTimer::singleShot(0, [&] { puntoGestito = punti; });
    });
    const Esito e = avvia(f);
    // More than two points show that the run went on after the event was handled.
    QVERIFY(punti > 2);
    QCOMPARE(puntoGestito, 1);   // handled within the first point, the run still going
    QCOMPARE(e.ridotte, QString::number(s.Ridotte.capacita()));
}

// Creates the application object and runs every private slot above as a test.
QTEST_MAIN(TestForm4)
#include "test_form4.moc"
