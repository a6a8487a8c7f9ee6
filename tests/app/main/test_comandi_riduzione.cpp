// The condition items, the reduction presets, the completions, the quick reductions, "Sviluppo
// ridotto" and "Elabora condizioni".
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <utility>

#include "app/archive/archivio.h"
#include "app/conditions/form16.h"
#include "app/conditions/form3.h"
#include "app/main/comandiriduzione.h"
#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/main/frmownmnu.h"
#include "app/core/modellocolonne.h"
#include "app/core/visualizzazione.h"
#include "app/reduction/form4.h"
#include "engine/core/formato.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {
// Qt Test cases that drive the reduction commands of a started program and check the system state,
// the status panels and the dialogs they leave behind. init starts a fresh program before every
// test function, or every data row, and cleanup closes it afterwards. Each test ticks some numbers
// with spuntaPrimi and usually builds the conditioned columns with condizionateDalPronostico.
// DoppioInterfaccia then records every message shown and hands out the answers queued in risposte
// or testi. Handlers for the progress dialog, the outcome box and the other windows are armed
// before a command is triggered, so that they act while its windows are open. Esito keeps what the
// outcome box showed.
struct Esito {
    // The texts of the outcome box's five count labels, in the order chiudiEsito reads them.
    QString integrali, condizionate, ridotte, perCondizionate, percRidotte;
    QString interruzione;   // the line of a stopped run (empty: none shown)
};

// The exact line the outcome box shows after a stopped run; the tests compare it with
// Esito::interruzione.
const QString LineaRiduzioneInterrotta = QString::fromUtf8("Riduzione interrotta dall'utente: il risultato è incompleto.");
} // namespace

class TestComandiRiduzione : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    // QVERIFY returns from init at once if the program fails to start, and Qt Test then skips the
    // test function.
    void init() {
        QVERIFY(avviaProgramma());
    }
    // Runs after every test function, including one that failed, so no window or state carries
    // over to the next row.
    void cleanup() {
        chiudiProgramma();
    }

    void condizioni_data();
    void condizioni();
    void condizioneSenzaPronostico();
    void preimpostazioni_data();
    void preimpostazioni();
    void riduzioneRapida();
    void garanziaAl100_data();
    void garanziaAl100();
    void riduzioneRapidaInterrotta();
    void completamento();
    void completamentoInterrotto();
    void completamentoDopoEliminazione();
    void sviluppoRidotto();
    void sviluppoRidottoSoloTipo15();
    void elaboraCondizioni();

private:
    // Closes the outcome box when it is shown, keeping what it showed.
    std::unique_ptr<QTimer> chiudiEsito(Esito& e) {
        // The returned timer keeps polling only while the caller holds it. Destroying the
        // unique_ptr deletes the QTimer and stops the polling. Callers declare the Esito before
        // the timer, so the Esito is destroyed later and the captured reference stays valid.
        return quando(
            [this] {
                auto* f5 = c->trova<Form5>();
                // The box counts as shown only once it is visible, not merely once it is created.
                return f5 && f5->isVisible();
            },
            [this, &e] {
                auto* f5 = c->trova<Form5>();
                // All six values are read before the click, because afterwards the box may no
                // longer be there to read.
                e = {f5->lblIntegrali->text(), f5->lblCondizionate->text(), f5->lblRidotte->text(),
                     f5->lblPerCondizionate->text(), f5->lblPercRidotte->text(), lineaInterruzione(f5)};
                // Clicking the box's button closes it so the command can finish and the trigger
                // returns to the test.
                f5->axButton1->click();
            });
    }
};

void TestComandiRiduzione::condizioni_data() {
    QTest::addColumn<QString>("voce");
    QTest::addColumn<int>("tipo");
    // The names follow condition types 1 to 14 in order. Type 15 has no entry here, so the loops
    // below reach it only through CondizioneAttiva.
    const char* nomi[] = {"MnuNumeriFissi", "MnuConsecutivita", "MnuInterruzioni", "MnuColonneFiltro", "MnuSezioni",
                          "MnuSomma", "MnuPariDispari", "MnuDistanza", "MnuGruppi", "MnuInterruzioniPD",
                          "MnuPosizioneNumeri", "MnuSequelePD", "MnuPuntiSuSestine", "MnuRecupero"};
    // Row k uses nomi[k - 1], so the action name doubles as the row name and the type is the
    // 1-based position.
    for (int k = 1; k <= 14; ++k) QTest::newRow(nomi[k - 1]) << QString(nomi[k - 1]) << k;
}

void TestComandiRiduzione::condizioni() {
    QFETCH(QString, voce);
    QFETCH(int, tipo);
    DoppioInterfaccia ui;
    spuntaPrimi(m, 6);
    Sistema& s = c->sistema();
    // Set beforehand so the assertion after the trigger proves that switching the condition on
    // cleared it.
    s.SistemaSalvato = true;
    auto* a = m->findChild<QAction*>(voce);
    QVERIFY(a);
    // CondizioneAttiva is indexed by type from 1 to 15, while chkAttivo is zero-based, hence k - 1
    // below.
    const auto k = static_cast<std::size_t>(tipo);
    a->trigger();
    QVERIFY(a->isChecked());
    QVERIFY(!s.SistemaSalvato);  // the conditions are part of the system
    // Set again so that the second trigger's effect on the flag is checked on its own.
    s.SistemaSalvato = true;
    QVERIFY(c->parametri().CondizioneAttiva[k]);
    QVERIFY(c->carica<Form3>()->chkAttivo[k - 1]);
    // Only the chosen type turns on. The loop also covers type 15, which has no menu item.
    for (std::size_t j = 1; j <= 15; ++j)
        if (j != k) QVERIFY(!c->parametri().CondizioneAttiva[j]);
    a->trigger();
    QVERIFY(!a->isChecked());
    QVERIFY(!c->parametri().CondizioneAttiva[k]);
    QVERIFY(!c->carica<Form3>()->chkAttivo[k - 1]);
    QVERIFY(!s.SistemaSalvato);  // switching off too
    // Neither toggle marks the development to be redone, and neither shows a message.
    QVERIFY(!s.SviluppoDaRifare);
    QVERIFY(ui.mostrati.isEmpty());
}

void TestComandiRiduzione::condizioneSenzaPronostico() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 6);
    // Type 6 is the one whose item is MnuSomma, the sixth name in condizioni_data.
    m->MnuCondizione_Click(6);  // on
    QVERIFY(c->parametri().CondizioneAttiva[6]);
    // Five numbers: the box change switches the conditions off (with its message), then the item refuses.
    ui.risposte << Risposta::OK << Risposta::OK;
    // chkPron[5] is the sixth box, so only five numbers are left ticked.
    m->chkPron[5]->setChecked(false);
    m->findChild<QAction*>("MnuSomma")->trigger();
    // The first message comes from the box change and its text is not checked; the second is the
    // item's refusal.
    QCOMPARE(ui.mostrati.size(), 2);
    QCOMPARE(ui.mostrati[1].testo, QString("Impostare un pronostico."));
    QCOMPARE(ui.mostrati[1].icona, Icona::Critical);
    QCOMPARE(ui.mostrati[1].titolo, QString("Attenzione"));
    QVERIFY(!m->vociCondizioni[6]->isChecked());
    QVERIFY(!c->parametri().CondizioneAttiva[6]);
    QVERIFY(!c->carica<Form3>()->chkAttivo[5]);
}

void TestComandiRiduzione::preimpostazioni_data() {
    QTest::addColumn<QString>("voce");
    QTest::addColumn<int>("punti");
    QTest::addColumn<bool>("metodo2");
    QTest::addColumn<bool>("al100");
    QTest::addColumn<int>("livello");
    // Each row gives the preset action, the points that decide which of Option1 to Option3 is
    // ticked, whether Option5 replaces Option4, whether Check1 is ticked, and the compression
    // level left in parametriRiduzione. Only the 60-90% rows select Option5 with level 19.
    QTest::newRow("N-1 100%") << "Garanzia5al100" << 5 << false << true << 0;
    QTest::newRow("N-1 90%") << "Garanzia5al90" << 5 << false << false << 0;
    QTest::newRow("N-1 60-90%") << "Garanzia5al60" << 5 << true << false << 19;
    QTest::newRow("N-2 100%") << "Garanzia4al100" << 4 << false << true << 0;
    QTest::newRow("N-2 90%") << "Garanzia4al90" << 4 << false << false << 0;
    QTest::newRow("N-2 60-90%") << "Garanzia4al60" << 4 << true << false << 19;
    QTest::newRow("N-3 100%") << "Garanzia3al100" << 3 << false << true << 0;
    QTest::newRow("N-3 90%") << "Garanzia3al90" << 3 << false << false << 0;
    QTest::newRow("N-3 60-90%") << "Garanzia3al60" << 3 << true << false << 19;
}

void TestComandiRiduzione::preimpostazioni() {
    QFETCH(QString, voce);
    QFETCH(int, punti);
    QFETCH(bool, metodo2);
    QFETCH(bool, al100);
    QFETCH(int, livello);
    DoppioInterfaccia ui;
    spuntaPrimi(m, 7);
    Sistema& s = c->sistema();
    condizionateDalPronostico(s);
    // A copy of the panels, compared at the end to prove that the preset changed none of them.
    const auto pannelli = s.StatoSistema;
    struct Visto {
        bool o1, o2, o3, o4, o5, check1, frame2;
        int livello;
    };
    QList<Visto> visti;
    // Notes what the dialog shows and closes it with "Annulla".
    auto guarda = [&] {
        // Armed before each trigger, so the dialog opened by that trigger is the one recorded and
        // closed.
        quandoVisibile<Form4>(*c, [&](Form4* f) {
            visti << Visto{f->Option1->isChecked(), f->Option2->isChecked(), f->Option3->isChecked(),
                           f->Option4->isChecked(), f->Option5->isChecked(), f->Check1->isChecked(),
                           f->Frame2->isVisible(), c->parametriRiduzione().LivelloCompressione};
            f->axButton2->click();
        });
    };
    // Whatever the dialog showed the last time (another preset first), every opening starts afresh.
    guarda();
    // Opening Garanzia5al60 first leaves the dialog with Option1, Option5 and level 19. Any preset
    // that kept state from the previous opening would then fail the checks on visti[1].
    m->Garanzia5al60->trigger();
    guarda();
    m->findChild<QAction*>(voce)->trigger();
    // One record per opening; visti[0] belongs to the Garanzia5al60 opening and is not checked.
    QCOMPARE(visti.size(), 2);
    const Visto& v = visti[1];
    // Exactly one of the three is expected: 5 points gives Option1, 4 gives Option2 and 3 gives
    // Option3.
    QCOMPARE(v.o1, punti == 5);
    QCOMPARE(v.o2, punti == 4);
    QCOMPARE(v.o3, punti == 3);
    QCOMPARE(v.o4, !metodo2);
    QCOMPARE(v.o5, metodo2);
    QCOMPARE(v.check1, al100);
    // Frame2 is expected to be visible only on the presets that are not at 100%.
    QCOMPARE(v.frame2, !al100);
    QCOMPARE(v.livello, livello);
    QVERIFY(!c->caricata<Form4>());  // unloaded when it closes
    QVERIFY(ui.mostrati.isEmpty());
    QVERIFY(s.StatoSistema == pannelli);  // the preset never reduces
    QVERIFY(s.Ridotte.vuota());
}

void TestComandiRiduzione::riduzioneRapida() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 13);
    Sistema& s = c->sistema();
    // 13 numbers taken 6 at a time give 1716 columns.
    condizionateDalPronostico(s);  // 1716 columns
    m->axButton4->click();
    // Counts are shown with a dot as the thousands separator.
    QCOMPARE(m->ListaCol->text(), QString("1.716"));
    // These four values are preset so the checks after the reduction prove that the reduction
    // resets each of them.
    s.Settine.dimensiona(2);
    s.SistemaSalvato = true;
    s.PercentualiCalcolate = true;
    s.NumEsaminate = 1716;
    std::int64_t massimo = -1;  // the bar's maximum at the first progress point
    auto barra = adOgniPunto([&](Form2* f2) {
        // Only the first progress point records, because massimo stops being negative after it.
        if (massimo < 0) massimo = f2->massimo();
    });
    Esito e;
    auto esito = chiudiEsito(e);
    m->pulsanteToolbar("n-2")->trigger();
    // The bar's maximum is twice the count of conditioned columns: 2 × 1716 = 3432.
    QCOMPARE(massimo, std::int64_t{2 * 1716});
    QVERIFY(!c->caricata<Form2>() && !c->caricata<Form5>());
    QVERIFY(m->MenuPrincipaliAbilitati());
    // capacita is the count of reduced columns. A real reduction keeps at least one and fewer than
    // all 1716.
    const std::int32_t r = s.Ridotte.capacita();
    QVERIFY(r > 0 && r < 1716);
    QCOMPARE(s.DescrizioneSistema, std::string("N-2 (4 punti), al 100%"));
    QCOMPARE(m->testoPannello(3), QString::fromStdString("Ridotte:  " + FormatoMigliaia(r)));
    QCOMPARE(m->testoPannello(4), QString::fromStdString("Costo Sistema (€): " + FormatoEuro(r * s.CostoColonna)));
    QVERIFY(s.Settine.vuota());
    QVERIFY(!s.SistemaSalvato);
    QVERIFY(!s.PercentualiCalcolate);
    QCOMPARE(s.NumEsaminate, 0);
    // The reduction empties the grid, so the count shown falls to 0 and the model has no rows.
    QCOMPARE(m->ListaCol->text(), QString("0"));
    QCOMPARE(m->modelloColonne->rowCount(), 0);
    QCOMPARE(e.integrali, QString("1.716"));
    QCOMPARE(e.condizionate, QString("1.716"));
    QCOMPARE(e.ridotte, QString::fromStdString(FormatoMigliaia(r)));
    QCOMPARE(e.perCondizionate, QString("1: 1"));
    // The ratio uses integer division; for example r = 300 gives 1716 / 300 = 5, shown as "1: 5".
    QCOMPARE(e.percRidotte, QString("1: %1").arg(1716 / r));
    QVERIFY(e.interruzione.isEmpty());
    QVERIFY(ui.mostrati.isEmpty());
}

// Every reduced system the commands produce at 100% keeps its promise: each conditioned column
// shares at least P numbers with some reduced column.
void TestComandiRiduzione::garanziaAl100_data() {
    // An empty string means that no reduction runs before the command.
    QTest::addColumn<QString>("prima");     // toolbar key run first ("" = none)
    QTest::addColumn<QString>("comando");   // toolbar key or completion item
    QTest::addColumn<int>("punti");
    QTest::newRow("n-1") << "" << "n-1" << 5;
    QTest::newRow("n-2") << "" << "n-2" << 4;
    QTest::newRow("n-3") << "" << "n-3" << 3;
    QTest::newRow("5 Punti al 100% after n-3") << "n-3" << "Garantisci5" << 5;
    QTest::newRow("4 Punti al 100% after n-3") << "n-3" << "Garantisci4" << 4;
    QTest::newRow("3 Punti al 100% after half the reduced columns are dropped") << "n-2" << "Garantisci3" << 3;
}

void TestComandiRiduzione::garanziaAl100() {
    QFETCH(QString, prima);
    QFETCH(QString, comando);
    QFETCH(int, punti);
    DoppioInterfaccia ui;
    spuntaPrimi(m, 12);
    Sistema& s = c->sistema();
    // 12 numbers taken 6 at a time give 924 columns.
    condizionateDalPronostico(s);  // 924 columns
    auto esegui = [&](const QString& chiave) {
        // The only window the command is expected to open is the outcome box, Form5. Any other
        // modal closed here fails the comparison below.
        ChiudiModali modali;  // the outcome box
        // Completion keys are QAction object names; the others are toolbar keys.
        if (chiave.startsWith("Garantisci")) m->findChild<QAction*>(chiave)->trigger();
        else m->pulsanteToolbar(chiave)->trigger();
        QCOMPARE(modali.chiuse, QStringList{"Form5"});
    };
    if (!prima.isEmpty()) {
        esegui(prima);
        if (comando == "Garantisci3") {  // drop half of the reduced columns first
            // Integer division, so 7 reduced columns would keep 3. dimensiona reports success, and
            // the completion must then make up for the dropped columns.
            const std::int32_t tenute = s.Ridotte.capacita() / 2;
            QVERIFY(s.Ridotte.dimensiona(tenute));
        }
    }
    esegui(comando);
    const TabellaColonne& r = s.Ridotte;
    QVERIFY(r.capacita() > 0);
    // Every conditioned column, 1-based up to NumCondizionate, is checked against the reduced
    // table as it stands after the command.
    for (std::int32_t k = 1; k <= s.NumCondizionate; ++k) {
        const std::uint8_t* col = s.Condizionate.colonna(k);
        bool coperta = false;
        for (std::int32_t j = 1; j <= r.capacita() && !coperta; ++j) {
            int comuni = 0;
            for (int a = 0; a < 6; ++a)
                for (int b = 0; b < 6; ++b) comuni += col[a] == r.colonna(j)[b];
            // For example, with P = 4 a reduced column sharing 4 numbers covers the column, and
            // the loop condition then stops the search early.
            coperta = comuni >= punti;
        }
        QVERIFY2(coperta, qPrintable(QString("column %1 not covered").arg(k)));
    }
    QVERIFY(ui.mostrati.isEmpty());
}

void TestComandiRiduzione::riduzioneRapidaInterrotta() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 13);
    Sistema& s = c->sistema();
    condizionateDalPronostico(s);
    // A prior reduction and its description, so the checks show that a stopped quick reduction
    // clears both.
    s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
    s.DescrizioneSistema = "N-1 (5 punti), al 100%";
    // The answer to the confirmation that the stop asks for.
    ui.risposte << Risposta::Yes;
    bool chiesto = false;  // the stop button, pressed at the first progress point
    auto ferma = adOgniPunto([&](Form2* f2) {
        // std::exchange returns the old value and sets true, so the click happens at the first
        // progress point only.
        if (!std::exchange(chiesto, true)) f2->axButton1->click();
    });
    Esito e;
    auto esito = chiudiEsito(e);
    m->pulsanteToolbar("n-1")->trigger();
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Interrompere l'elaborazione?"));
    QVERIFY(s.Ridotte.vuota());
    // A stopped completion keeps its description instead, as completamentoInterrotto checks.
    QCOMPARE(s.DescrizioneSistema, std::string("Nessuna"));  // a stopped run describes no reduction
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  0"));
    // Not reduced: the 1.716 conditioned columns are played.
    QCOMPARE(m->testoPannello(4), QString::fromUtf8("Costo Sistema (€): 1.716,00"));
    QCOMPARE(e.ridotte, QString("0"));
    // With no reduced columns both sides of the ratio are 0.
    QCOMPARE(e.percRidotte, QString("0: 0"));
    QCOMPARE(e.interruzione, LineaRiduzioneInterrotta);
    QVERIFY(!c->caricata<Form2>());
}

void TestComandiRiduzione::completamento() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 10);
    Sistema& s = c->sistema();
    // 10 numbers taken 6 at a time give 210 columns.
    condizionateDalPronostico(s);  // 210 columns
    s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
    // The panel is set by hand to match the seeded column, as a real reduction would leave it.
    s.ImpostaPannello(3, "Ridotte:  1");
    s.PercentualiCalcolate = true;
    m->axButton4->click();  // lists the reduced column
    // Before the completion the grid lists the reduced set; afterwards it must list nothing.
    QCOMPARE(InsiemeElencato(*c), InsiemeColonne::Ridotte);
    Esito e;
    auto esito = chiudiEsito(e);
    m->Garantisci4->trigger();
    const std::int32_t r = s.Ridotte.capacita();
    QVERIFY(r > 1);
    // The seeded column stays first, so the completion appends to the reduced columns rather than
    // replacing them.
    QCOMPARE(colonnaDi(s.Ridotte, 1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(m->testoPannello(3), QString::fromStdString("Ridotte: " + FormatoMigliaia(r)));  // one blank
    QCOMPARE(s.DescrizioneSistema, std::string("N-2 (4 punti), al 100%"));
    QCOMPARE(e.ridotte, QString::fromStdString(FormatoMigliaia(r)));
    QVERIFY(e.interruzione.isEmpty());
    // The completion clears the flag, just as the quick reduction does.
    QVERIFY(!s.PercentualiCalcolate);
    QVERIFY(!c->caricata<Form2>());
    // The grid no longer shows every reduced column: it was emptied.
    QCOMPARE(InsiemeElencato(*c), InsiemeColonne::Nessuno);
    QCOMPARE(m->ListaCol->text(), QString("0"));
    QVERIFY(ui.mostrati.isEmpty());
}

// A completion stopped at its first progress point keeps the columns appended so far and the
// description it found; the outcome box says that the player stopped it.
void TestComandiRiduzione::completamentoInterrotto() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 13);
    Sistema& s = c->sistema();
    condizionateDalPronostico(s);  // 1716 columns: a progress point every 500
    s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
    s.ImpostaPannello(3, "Ridotte:  1");
    s.DescrizioneSistema = "N-1 (5 punti), al 100%";
    ui.risposte << Risposta::Yes;
    bool chiesto = false;  // the stop button, pressed at the first progress point
    auto ferma = adOgniPunto([&](Form2* f2) {
        if (!std::exchange(chiesto, true)) f2->axButton1->click();
    });
    Esito e;
    auto esito = chiudiEsito(e);
    m->Garantisci4->trigger();
    // Proves that a progress point was reached, so the stop really happened during the run.
    QVERIFY(chiesto);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Interrompere l'elaborazione?"));
    const std::int32_t r = s.Ridotte.capacita();
    QVERIFY(r > 1);
    QCOMPARE(colonnaDi(s.Ridotte, 1), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The description is left as it was, unlike a stopped quick reduction, which sets "Nessuna".
    QCOMPARE(s.DescrizioneSistema, std::string("N-1 (5 punti), al 100%"));
    QCOMPARE(e.ridotte, QString::fromStdString(FormatoMigliaia(r)));
    QCOMPARE(e.interruzione, LineaRiduzioneInterrotta);
    QVERIFY(!c->caricata<Form2>());
}

// After every reduced column was deleted through the grid the system is not reduced: a completion
// is refused as on any system not reduced.
void TestComandiRiduzione::completamentoDopoEliminazione() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 7);
    Sistema& s = c->sistema();
    condizionateDalPronostico(s);
    s.Ridotte = tabella({{1, 2, 3, 4, 5, 6}});
    s.ImpostaPannello(3, "Ridotte:  1");
    // The grid lists the single reduced column, which then becomes the current row for the delete
    // button.
    m->axButton4->click();
    m->axButton8->click();  // the current row, the only one
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  0"));
    // Answers the refusal message.
    ui.risposte << Risposta::OK;
    m->Garantisci5->trigger();
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Bisogna prima ridurre il sistema condizionato."));
    // The refused completion adds nothing to the empty table.
    QVERIFY(s.Ridotte.vuota());
}

void TestComandiRiduzione::sviluppoRidotto() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 8);
    auto& attiva = c->parametri().CondizioneAttiva;
    // Type 3 is switched on through the menu handler, so its item is checked. Type 15 is set
    // directly, since it has no item.
    m->MnuCondizione_Click(3);
    attiva[15] = true;
    const QString domanda = "Ci sono delle condizioni attive, per effettuare lo sviluppo ridotto verranno "
                            "disattive.\rProseguire?";
    // "No" must leave every condition as it was and open no window.
    ui.risposte << Risposta::No;
    {
        ChiudiModali modali;  // "No" opens no window
        m->SviluppoRidotto->trigger();
        QVERIFY(modali.chiuse.isEmpty());
    }
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, domanda);
    QCOMPARE(ui.mostrati[0].icona, Icona::Question);
    QCOMPARE(ui.mostrati[0].pulsanti, Pulsanti::YesNo);
    QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
    QVERIFY(attiva[3] && attiva[15]);
    QVERIFY(m->vociCondizioni[3]->isChecked());
    // On "Yes" all conditions are switched off first, and then the Form19 window opens and is
    // closed by ChiudiModali.
    ui.risposte << Risposta::Yes;
    {
        ChiudiModali modali;
        m->SviluppoRidotto->trigger();
        QCOMPARE(modali.chiuse, QStringList{"Form19"});
    }
    // Type 15 is switched off too, though it has no item.
    for (std::size_t k = 1; k <= 15; ++k) QVERIFY(!attiva[k]);
    QVERIFY(!m->vociCondizioni[3]->isChecked());
    QVERIFY(c->caricata<Form3>());
    // chkAttivo[2] is type 3, using the zero-based index.
    QVERIFY(!c->trova<Form3>()->chkAttivo[2]);
}

void TestComandiRiduzione::sviluppoRidottoSoloTipo15() {
    DoppioInterfaccia ui;
    spuntaPrimi(m, 8);
    // With type 15 as the only active condition no question is asked and it stays on, unlike
    // sviluppoRidotto, where it is switched off together with type 3.
    c->parametri().CondizioneAttiva[15] = true;
    ChiudiModali modali;
    m->SviluppoRidotto->trigger();
    QVERIFY(ui.mostrati.isEmpty());
    QVERIFY(c->parametri().CondizioneAttiva[15]);
    QCOMPARE(modali.chiuse, QStringList{"Form19"});
}

void TestComandiRiduzione::elaboraCondizioni() {
    DoppioInterfaccia ui;
    // The rows of the "sestine" table, which must match the count of archived draws.
    const int n = amb->righe("sestine");
    QVERIFY(n > 100);
    QCOMPARE(NumeroEstrazioniArchiviate(*c), n);
    // The answer typed into the input box that asks how many of the last draws to examine.
    ui.testi << "100";
    bool aperta = false;
    // A zero-delay timer runs once the command's window starts processing events. It records
    // whether Form16 is open with 100 draws examined, then closes Form16 with axButton2.
    QTimer::singleShot(0, [&] {
        Form16* f = c->trova<Form16>();
        aperta = f && f->isVisible() && f->analisi().esaminate == 100;
        if (f) f->controlli().axButton2->click();
    });
    m->StatisticheCondizioni->trigger();
    QVERIFY(aperta);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Numero ultime sestine da esaminare? (1-%1)").arg(n));
    QCOMPARE(ui.mostrati[0].titolo, QString("Numero sestine"));
    // The last 100 of n draws start at n - 99; for example, n = 250 gives 151 to 250.
    QCOMPARE(c->EsameDa, n - 99);
    QCOMPARE(c->EsameTotale, n);
    QVERIFY(!c->caricata<Form16>());
    // A cancelled box, 0 or a text that is not a number opens nothing and changes nothing.
    ui.annullaInput();
    ui.testi << "0" << "dieci";
    {
        ChiudiModali modali;
        // The three triggers use up, in turn, the cancel, "0" and "dieci" queued above.
        for (int i = 0; i < 3; ++i) m->StatisticheCondizioni->trigger();
        QVERIFY(modali.chiuse.isEmpty());
    }
    QVERIFY(!c->caricata<Form16>());
    // EsameDa keeps the value from the accepted run.
    QCOMPARE(c->EsameDa, n - 99);
}

QTEST_MAIN(TestComandiRiduzione)
#include "test_comandi_riduzione.moc"
