// The forecast grid: every change of a box, by code, by click or by keyboard, rebuilds the forecast.
// The grid is one Tab stop; arrows move its focus mark, Space ticks.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/conditions/form3.h"
#include "app/conditions/preparazione.h"
#include "app/core/form2.h"
#include "app/main/frmownmnu.h"
#include "app/main/griglia_pronostico.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {
const QString Messaggio = QStringLiteral(
    "Ci sono delle condizioni attive, modificando il pronostico tali condizioni verranno disattivate.");

std::vector<int> pronostico(const Sistema& s) {
    return {s.NumeriPronostico.begin() + 1, s.NumeriPronostico.end()};
}
bool gialla(const QPushButton* b) { return b->styleSheet().contains("rgb(255, 255, 0)"); }
bool bianca(const QPushButton* b) { return b->styleSheet().contains("rgb(255, 255, 255)"); }

// Switches conditions on as the editor's acceptance would: flags, editor boxes and menu marks.
void attiva(Contesto& c, std::initializer_list<int> tipi) {
    auto* f3 = c.carica<Form3>();
    for (int k : tipi) {
        c.parametri().CondizioneAttiva[static_cast<std::size_t>(k)] = true;
        f3->chkAttivo[static_cast<std::size_t>(k - 1)] = true;
    }
    AggiornaMenuCondizioni(c);
}
} // namespace

class TestPronostico : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
    }
    void cleanup() {
        chiudiProgramma();
    }

    void codiceEClic();
    void unaSolaFermataDiTab();
    void frecceESpazio();
    void ordineIndifferente_data();
    void ordineIndifferente();
    void integrali_data();
    void integrali();
    void condizioniAttiveUnaVolta();
    void soloTipo15();
    void tipi1e15();
    void conForm2Mostrato();
    void lasciaColonneEPannelli();

private:
};

void TestPronostico::codiceEClic() {
    DoppioInterfaccia ui;
    QVERIFY(!c->caricata<Form3>());
    m->chkPron[24]->setChecked(true);                          // by code
    QTest::mouseClick(m->chkPron[2], Qt::LeftButton);          // by click
    QTest::mouseClick(m->chkPron[89], Qt::LeftButton);
    const Sistema& s = c->sistema();
    QCOMPARE(pronostico(s), (std::vector<int>{3, 25, 90}));
    QCOMPARE(m->lblNumeri->text(), QString("3"));
    QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  0"));
    QVERIFY(!s.SistemaSalvato);
    QVERIFY(gialla(m->chkPron[2]) && gialla(m->chkPron[24]) && gialla(m->chkPron[89]));
    QVERIFY(bianca(m->chkPron[3]));
    // The first change loads the conditions editor (it is prepared for the forecast).
    QVERIFY(c->caricata<Form3>());
    // The focus left the box: the field that takes it hands it to the grid, which shows no mark
    // after a click.
    QCOMPARE(m->focusWidget(), static_cast<QWidget*>(m->grigliaPronostico));
    QVERIFY(!m->grigliaPronostico->marcaVisibile());
    QVERIFY(m->txtNoFocus->size().isEmpty());  // the focus-only field shows nothing

    QTest::mouseClick(m->chkPron[24], Qt::LeftButton);         // untick
    QCOMPARE(pronostico(s), (std::vector<int>{3, 90}));
    QVERIFY(bianca(m->chkPron[24]));
    QCOMPARE(m->lblNumeri->text(), QString("2"));
    QVERIFY(ui.mostrati.isEmpty());
}

// Tab reaches the 90 boxes once, as one stop, with the mark on the first box; the invisible field
// and the single boxes never take the focus.
void TestPronostico::unaSolaFermataDiTab() {
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    GrigliaPronostico* g = m->grigliaPronostico;
    m->axButton1->setFocus(Qt::OtherFocusReason);
    QList<QWidget*> visti;
    for (int i = 0; i < 100 && visti.count(g) < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        visti << f;
        QVERIFY2(f != m->txtNoFocus, "the invisible field took the focus");
        for (QPushButton* b : m->chkPron) QVERIFY2(f != b, qPrintable(b->objectName()));
        if (f == g) {
            QVERIFY(g->marcaVisibile());
            QCOMPARE(g->rettangoloMarca(), m->chkPron[0]->geometry());
        }
    }
    QCOMPARE(visti.count(g), 2);  // once in each round of the Tab key
    QTest::keyClick(g, Qt::Key_Tab);
    QVERIFY(!g->hasFocus());
    QVERIFY(!g->marcaVisibile());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(g->hasFocus());
    QVERIFY(g->marcaVisibile());
}

// The arrows move the mark (left/right by one number, up/down by a row, staying at the edges) and
// Space ticks and unticks the marked box as a click does; a click moves the mark and hides it.
void TestPronostico::frecceESpazio() {
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    GrigliaPronostico* g = m->grigliaPronostico;
    g->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key tasto;
        int corrente;  // index of the marked box after the key
    } passi[] = {
        {Qt::Key_Left, 0}, {Qt::Key_Up, 0},   {Qt::Key_Right, 1}, {Qt::Key_Down, 10}, {Qt::Key_Left, 9},
        {Qt::Key_Up, 0},   {Qt::Key_Down, 9}, {Qt::Key_Left, 8},  {Qt::Key_Right, 9},
    };
    for (const auto& p : passi) {
        QTest::keyClick(g, p.tasto);
        QCOMPARE(g->corrente(), p.corrente);
        QCOMPARE(g->rettangoloMarca(), m->chkPron[static_cast<std::size_t>(p.corrente)]->geometry());
    }
    const Sistema& s = c->sistema();
    QTest::keyClick(g, Qt::Key_Space);  // 10
    for (int i = 0; i < 8; ++i) QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(g->corrente(), 81);
    QTest::keyClick(g, Qt::Key_Down);  // no row below 82
    QCOMPARE(g->corrente(), 81);
    for (int i = 0; i < 9; ++i) QTest::keyClick(g, Qt::Key_Right);
    QCOMPARE(g->corrente(), 89);
    QTest::keyClick(g, Qt::Key_Space);  // 90
    QCOMPARE(pronostico(s), (std::vector<int>{10, 90}));
    QVERIFY(gialla(m->chkPron[89]));
    QCOMPARE(m->lblNumeri->text(), QString("2"));
    // The change moved the focus "off the boxes": it stays with the grid and its mark.
    QVERIFY(g->hasFocus());
    QVERIFY(g->marcaVisibile());
    QTest::keyClick(g, Qt::Key_Space);  // 90 again: unticked
    QCOMPARE(pronostico(s), (std::vector<int>{10}));
    QVERIFY(bianca(m->chkPron[89]));
    // A click: the mark goes to the box clicked, hidden until a key is used.
    QTest::mouseClick(m->chkPron[29], Qt::LeftButton);
    QCOMPARE(pronostico(s), (std::vector<int>{10, 30}));
    QVERIFY(g->hasFocus());
    QCOMPARE(g->corrente(), 29);
    QVERIFY(!g->marcaVisibile());
    QTest::keyClick(g, Qt::Key_Right);
    QVERIFY(g->marcaVisibile());
    QCOMPARE(g->corrente(), 30);
}

void TestPronostico::ordineIndifferente_data() {
    QTest::addColumn<QList<int>>("ordine");
    QTest::newRow("25 3 90") << QList<int>{25, 3, 90};
    QTest::newRow("90 25 3") << QList<int>{90, 25, 3};
    QTest::newRow("3 90 25") << QList<int>{3, 90, 25};
}

void TestPronostico::ordineIndifferente() {
    QFETCH(QList<int>, ordine);
    for (int n : ordine) QTest::mouseClick(m->chkPron[static_cast<std::size_t>(n - 1)], Qt::LeftButton);
    QCOMPARE(pronostico(c->sistema()), (std::vector<int>{3, 25, 90}));
}

void TestPronostico::integrali_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("pannello");
    QTest::newRow("1") << 1 << "Sestine Integrali:  0";
    QTest::newRow("5") << 5 << "Sestine Integrali:  0";
    QTest::newRow("6") << 6 << "Sestine Integrali:  1";
    QTest::newRow("10") << 10 << "Sestine Integrali:  210";
    QTest::newRow("20") << 20 << "Sestine Integrali:  38.760";
    QTest::newRow("90") << 90 << "Sestine Integrali:  622.614.630";
}

void TestPronostico::integrali() {
    QFETCH(int, n);
    QFETCH(QString, pannello);
    for (int i = 0; i < n; ++i) m->chkPron[static_cast<std::size_t>(i)]->setChecked(true);
    QCOMPARE(m->testoPannello(1), pannello);
    QCOMPARE(QString::fromStdString(c->sistema().Pannello(1)), pannello);
    QCOMPARE(m->lblNumeri->text(), QString::number(n));
    QCOMPARE(c->sistema().dimensionePronostico(), n);
    // Unticking every box brings it back to zero.
    for (int i = 0; i < n; ++i) m->chkPron[static_cast<std::size_t>(i)]->setChecked(false);
    QCOMPARE(m->lblNumeri->text(), QString("0"));
    QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  0"));
}

void TestPronostico::condizioniAttiveUnaVolta() {
    attiva(*c, {2, 6});
    QVERIFY(m->vociCondizioni[2]->isChecked() && m->vociCondizioni[6]->isChecked());
    DoppioInterfaccia ui;
    ui.risposte << Risposta::OK;
    // Twenty boxes ticked by code: the handling runs twenty times, the message once.
    for (int i = 0; i < 20; ++i) m->chkPron[static_cast<std::size_t>(i)]->setChecked(true);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, Messaggio);
    QCOMPARE(ui.mostrati[0].icona, Icona::Information);
    QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
    QCOMPARE(ui.mostrati[0].pulsanti, Pulsanti::OK);
    for (int k = 1; k <= 15; ++k) QVERIFY(!c->parametri().CondizioneAttiva[static_cast<std::size_t>(k)]);
    auto* f3 = c->trova<Form3>();
    QVERIFY(f3);
    QVERIFY(!f3->chkAttivo[1] && !f3->chkAttivo[5]);
    for (int k = 1; k <= 14; ++k) QVERIFY(!m->vociCondizioni[static_cast<std::size_t>(k)]->isChecked());
    QCOMPARE(m->lblNumeri->text(), QString("20"));
    QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  38.760"));
}

void TestPronostico::soloTipo15() {
    attiva(*c, {15});
    DoppioInterfaccia ui;
    spunta(m, {7, 8});
    QVERIFY(ui.mostrati.isEmpty());
    QVERIFY(c->parametri().CondizioneAttiva[15]);
    QVERIFY(c->trova<Form3>()->chkAttivo[14]);
}

void TestPronostico::tipi1e15() {
    attiva(*c, {1, 15});
    DoppioInterfaccia ui;
    ui.risposte << Risposta::OK;
    spunta(m, {40});
    QCOMPARE(ui.mostrati.size(), 1);
    QVERIFY(!c->parametri().CondizioneAttiva[1]);
    QVERIFY(!c->parametri().CondizioneAttiva[15]);
    auto* f3 = c->trova<Form3>();
    QVERIFY(!f3->chkAttivo[0]);
    // The editor's box of kind 15 is left as it was: its next acceptance switches it on again.
    QVERIFY(f3->chkAttivo[14]);
}

void TestPronostico::conForm2Mostrato() {
    spunta(m, {10, 11});
    auto* f2 = c->carica<Form2>();
    f2->Mostra();
    DoppioInterfaccia ui;
    QTest::mouseClick(m->chkPron[11], Qt::LeftButton);   // would tick 12
    QTest::mouseClick(m->chkPron[9], Qt::LeftButton);    // would untick 10
    m->chkPron[50]->setChecked(true);                     // by code
    QVERIFY(!m->chkPron[11]->isChecked());
    QVERIFY(m->chkPron[9]->isChecked());
    QVERIFY(!m->chkPron[50]->isChecked());
    QCOMPARE(pronostico(c->sistema()), (std::vector<int>{10, 11}));
    QCOMPARE(m->lblNumeri->text(), QString("2"));
    QVERIFY(ui.mostrati.isEmpty());
    // Hidden again, the boxes work.
    c->scarica<Form2>();
    QTest::mouseClick(m->chkPron[11], Qt::LeftButton);
    QCOMPARE(pronostico(c->sistema()), (std::vector<int>{10, 11, 12}));
}

void TestPronostico::lasciaColonneEPannelli() {
    Sistema& s = c->sistema();
    s.Condizionate.dimensiona(3);
    s.NumCondizionate = 3;
    s.Ridotte.dimensiona(2);
    s.ImpostaPannello(2, "Condizionate:  3");
    s.ImpostaPannello(3, "Ridotte:  2");
    s.ImpostaPannello(4, "Costo Sistema (€): 2,00");
    s.DescrizioneSistema = "N-1 (5 punti), al 100%";
    s.SviluppoDaRifare = true;
    s.PercentualiCalcolate = true;
    spunta(m, {1, 2, 3, 4, 5, 6});
    QCOMPARE(s.NumCondizionate, 3);
    QCOMPARE(s.Condizionate.capacita(), 3);
    QCOMPARE(s.Ridotte.capacita(), 2);
    QCOMPARE(m->testoPannello(2), QString("Condizionate:  3"));
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  2"));
    QCOMPARE(m->testoPannello(4), QString::fromUtf8("Costo Sistema (€): 2,00"));
    QCOMPARE(m->testoPannello(1), QString("Sestine Integrali:  1"));
    QCOMPARE(s.DescrizioneSistema, std::string("N-1 (5 punti), al 100%"));
    QVERIFY(s.SviluppoDaRifare && s.PercentualiCalcolate);
}

QTEST_MAIN(TestPronostico)
#include "test_pronostico.moc"
