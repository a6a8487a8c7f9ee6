// "Accorpa" and "Disaccorpa": the merge with its progress and outcome dialogs, panel 3, the
// refusals, a stop, and un-merging.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <utility>
#include <vector>

#include "app/main/accorpa_comandi.h"
#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/main/frmownmnu.h"
#include "engine/core/formato.h"
#include "support/modale.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

// Registers Icona with Qt's meta-type system, which QTest::addColumn<Icona> and QFETCH(Icona, ...)
// in rifiuti_data and rifiuti need in order to store and read the icon column.
Q_DECLARE_METATYPE(quintora::Icona)

namespace {

using Colonna = std::array<int, 6>;

// Every column of the forecast 1..n, in the development's order.
std::vector<Colonna> integrali(int n) {
    std::vector<Colonna> out;
    Colonna c{};
    // A recursive lambda is held in std::function so it can call itself. Position pos takes every
    // value from da to n, and the next position starts at v + 1, so each column is strictly
    // increasing and all C(n,6) columns come out in lexicographic order. For n = 7 that is 7
    // columns, from 1 2 3 4 5 6 to 2 3 4 5 6 7; for n below 6 the result is empty.
    std::function<void(int, int)> scegli = [&](int pos, int da) {
        // All six positions are filled, so c is copied into out and this branch ends.
        if (pos == 6) {
            out.push_back(c);
            return;
        }
        for (int v = da; v <= n; ++v) {
            c[static_cast<std::size_t>(pos)] = v;
            scegli(pos + 1, v + 1);
        }
    };
    scegli(0, 1);
    return out;
}

// The outcome box as it was shown.
struct Esito {
    // These are filled in the order of the aggregate initialisation in accorpa(), so the field
    // order here must match it.
    QString integrali, condizionate, ridotte, perCondizionate, percRidotte, label5, frame2;
    QString interruzione;   // the line of a stopped run (empty: none shown)
};

} // namespace

// c and m, used throughout but not declared here, come from ProgrammaAvviato. init starts a fresh
// program before each test and cleanup closes it, so no test sees another's system.
class TestAccorpaComandi : public QObject, public ProgrammaAvviato {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(avviaProgramma());
    }
    void cleanup() {
        chiudiProgramma();
    }

    void accorpaEDisaccorpa();
    void nienteDaAccorpare();
    void rifiuti_data();
    void rifiuti();
    void interruzione();

private:
    // Ticks the forecast 1..n and puts `colonne` in the conditioned set, as a development would.
    void sistema(int n, const std::vector<Colonna>& colonne) {
        for (int v = 1; v <= n; ++v) m->chkPron[static_cast<std::size_t>(v - 1)]->setChecked(true);
        Sistema& s = c->sistema();
        // Condizionate is addressed as (position r 1..6, column k+1), both 1-based, and sized to
        // exactly the number of columns given.
        QVERIFY(s.Condizionate.dimensiona(static_cast<std::int32_t>(colonne.size())));
        for (std::size_t k = 0; k < colonne.size(); ++k)
            for (int r = 1; r <= 6; ++r)
                s.Condizionate.imposta(r, static_cast<std::int32_t>(k + 1), colonne[k][static_cast<std::size_t>(r - 1)]);
        // The count and panel 2 are set alongside the table, matching what a development would
        // leave.
        s.NumCondizionate = static_cast<std::int32_t>(colonne.size());
        s.ImpostaPannello(2, "Condizionate:  " + FormatoMigliaia(s.NumCondizionate));
    }
    // Runs "Accorpa", closing the outcome box with "OK" and returning what it showed.
    Esito accorpa() {
        Esito e;
        bool mostrato = false;
        // Registered before Accorpa_Click, because the outcome box appears while Accorpa_Click is
        // still running. The callback reads every field, then presses OK to close the box.
        quandoVisibile<Form5>(*c, [&](Form5* f5) {
            mostrato = true;
            e = {f5->lblIntegrali->text(),       f5->lblCondizionate->text(), f5->lblRidotte->text(),
                 f5->lblPerCondizionate->text(), f5->lblPercRidotte->text(),  f5->Label5->text(),
                 f5->Frame2->title(), lineaInterruzione(f5)};
            QVERIFY(!c->caricata<Form2>());  // the progress dialog is gone before the outcome shows
            QTest::mouseClick(f5->axButton1, Qt::LeftButton);
        });
        Accorpa_Click(*c);
        // QTest::qFail is used here rather than QFAIL, because QFAIL returns with no value and so
        // cannot be used in a function returning Esito.
        if (!mostrato) QTest::qFail("no outcome box", __FILE__, __LINE__);
        return e;
    }

};

void TestAccorpaComandi::accorpaEDisaccorpa() {
    // Forecast 1..8 with exactly the seven sub-columns of 1..7.
    sistema(8, integrali(7));
    Sistema& s = c->sistema();
    // Three rows are listed and ListaCol is set to match, so the merge's emptying of the grid can
    // be observed.
    elencaRighe(m, 3, InsiemeColonne::Condizionate);  // a listing: the merge empties it
    m->ListaCol->setText("3");
    // Panel 4's text is kept to show that the merge leaves the cost unchanged.
    const std::string costo = s.Pannello(4);

    // Every message box is recorded in ui.mostrati and answered from ui.risposte; nothing is
    // queued because a successful merge must show no box.
    DoppioInterfaccia ui;
    const Esito e = accorpa();
    QCOMPARE(ui.mostrati.size(), 0);
    QCOMPARE(e.label5, QString("Colonne accorpate:"));
    QCOMPARE(e.frame2, QString("Accorpate/Condizionate"));
    // Worked numbers: a forecast of 8 has C(8,6) = 28 integral columns, and 7 conditioned give 28
    // / 7 = 4, shown as 1: 4. The 7 columns merge into 1 column of seven numbers, so the reduction
    // ratio is 7 / 1, shown as 1:7,00.
    QCOMPARE(e.integrali, QString("28"));
    QCOMPARE(e.condizionate, QString("7"));
    QCOMPARE(e.ridotte, QString("1"));
    QCOMPARE(e.perCondizionate, QString("1: 4"));
    QCOMPARE(e.percRidotte, QString("1:7,00"));
    QVERIFY(e.interruzione.isEmpty());
    // The single merged column holds the numbers 1..7 in rows 1..7.
    QCOMPARE(s.Settine.capacita(), 1);
    for (int r = 1; r <= 7; ++r) QCOMPARE(s.Settine(r, 1), r);
    QCOMPARE(s.Pannello(3), std::string("Accorpate:  1"));
    QCOMPARE(m->testoPannello(3), QString("Accorpate:  1"));
    QCOMPARE(s.Pannello(4), costo);
    QCOMPARE(s.NumCondizionate, 7);
    QCOMPARE(m->modelloColonne->rowCount(), 0);
    QCOMPARE(m->ListaCol->text(), QString("0"));
    QVERIFY(!c->caricata<Form2>() && !c->caricata<Form5>());
    QVERIFY(m->MenuPrincipaliAbilitati());

    // A second merge is refused.
    ui.risposte << Risposta::OK;
    // One OK is queued to answer the refusal box; the merged set keeps its one column.
    Accorpa_Click(*c);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Il sistema in memoria è già stato accorpato!"));
    QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
    QCOMPARE(ui.mostrati[0].icona, Icona::Information);
    QCOMPARE(s.Settine.capacita(), 1);
    QVERIFY(!c->caricata<Form2>());

    // Un-merging: the conditioned system as it was, the grid emptied.
    elencaRighe(m, 1, InsiemeColonne::Condizionate);
    m->ListaCol->setText("1");
    ui.risposte << Risposta::OK;
    Disaccorpa_Click(*c);
    QCOMPARE(ui.mostrati.size(), 2);
    QCOMPARE(ui.mostrati[1].testo, QString("Le colonne del sistema sono state disaccorpate."));
    QCOMPARE(ui.mostrati[1].titolo, QString("DISACCORPA"));
    QCOMPARE(ui.mostrati[1].icona, Icona::Information);
    // The merged set is cleared and panel 3 falls back to the reduced count, while the 7
    // conditioned columns stay as they were.
    QCOMPARE(s.Settine.capacita(), 0);
    QCOMPARE(s.Pannello(3), std::string("Ridotte:  0"));
    QCOMPARE(m->testoPannello(3), QString("Ridotte:  0"));
    QCOMPARE(s.NumCondizionate, 7);
    QCOMPARE(m->modelloColonne->rowCount(), 0);
    QCOMPARE(m->ListaCol->text(), QString("0"));

    // Once more: not merged any longer.
    ui.risposte << Risposta::OK;
    Disaccorpa_Click(*c);
    QCOMPARE(ui.mostrati.size(), 3);
    QCOMPARE(ui.mostrati[2].testo, QString("Il sistema in memoria non è un sistema accorpato!"));
    QCOMPARE(ui.mostrati[2].titolo, QString("DISACCORPA"));
}

void TestAccorpaComandi::nienteDaAccorpare() {
    // Forecast of 7 with 6 of its 7 columns: nothing merges, the system stays a conditioned one.
    std::vector<Colonna> sei = integrali(7);
    // Drops the last column, 2 3 4 5 6 7, leaving 6. The outcome reports all 6 as reduced columns
    // (6 / 6 = 1:1,00), and no merged set is kept.
    sei.pop_back();
    sistema(7, sei);
    DoppioInterfaccia ui;
    const Esito e = accorpa();
    QCOMPARE(e.ridotte, QString("6"));
    QCOMPARE(e.percRidotte, QString("1:1,00"));
    QCOMPARE(e.label5, QString("Colonne accorpate:"));
    QCOMPARE(c->sistema().Settine.capacita(), 0);
    QCOMPARE(c->sistema().Pannello(3), std::string("Ridotte:  0"));
    ui.risposte << Risposta::OK;
    Disaccorpa_Click(*c);
    QCOMPARE(ui.mostrati.last().testo, QString("Il sistema in memoria non è un sistema accorpato!"));
}

// Each row gives the forecast size, how many columns of 1..k are conditioned, whether a reduced
// set is present, and the expected box. The first three rows would merge into one column of the
// whole forecast and get the information box; a system with a reduced set gets the critical one.
void TestAccorpaComandi::rifiuti_data() {
    QTest::addColumn<int>("pronostico");
    QTest::addColumn<int>("colonneIntegrali");  // columns of 1..k conditioned (0: none)
    QTest::addColumn<bool>("ridotto");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<Icona>("icona");
    const QString unaColonna = QStringLiteral(
        "L'accorpamento del sistema genera 1 colonna composta da tutti i numeri in pronostico.\r"
        "L'operazione pertanto sarà interrotta.");
    QTest::newRow("integrale") << 7 << 7 << false << unaColonna << Icona::Information;
    QTest::newRow("vuoto") << 0 << 0 << false << unaColonna << Icona::Information;
    QTest::newRow("una colonna") << 6 << 6 << false << unaColonna << Icona::Information;
    QTest::newRow("ridotto") << 8 << 7 << true
                             << QStringLiteral("Impossibile accorpare il sistema.\r"
                                               "L'accorpamento può essere efficace soltanto su colonne condizionate.")
                             << Icona::Critical;
}

void TestAccorpaComandi::rifiuti() {
    QFETCH(int, pronostico);
    QFETCH(int, colonneIntegrali);
    QFETCH(bool, ridotto);
    QFETCH(QString, testo);
    QFETCH(Icona, icona);
    // Zero conditioned columns gives an empty vector, as in the vuoto row.
    sistema(pronostico, colonneIntegrali ? integrali(colonneIntegrali) : std::vector<Colonna>{});
    Sistema& s = c->sistema();
    // A reduced system is simulated by sizing Ridotte to one column and writing its count in panel
    // 3.
    if (ridotto) {
        QVERIFY(s.Ridotte.dimensiona(1));
        s.ImpostaPannello(3, "Ridotte:  1");
    }
    // Kept so the refusal can be shown to leave panel 3 and the two-row listing untouched.
    const std::string pannello3 = s.Pannello(3);
    elencaRighe(m, 2, InsiemeColonne::Condizionate);
    DoppioInterfaccia ui;
    ui.risposte << Risposta::OK;
    Accorpa_Click(*c);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, testo);
    QCOMPARE(ui.mostrati[0].titolo, QString("Attenzione"));
    QCOMPARE(ui.mostrati[0].icona, icona);
    QCOMPARE(s.Settine.capacita(), 0);
    QCOMPARE(s.Pannello(3), pannello3);
    QCOMPARE(m->modelloColonne->rowCount(), 2);  // refused before anything changed
    QVERIFY(!c->caricata<Form2>() && !c->caricata<Form5>());
}

void TestAccorpaComandi::interruzione() {
    // A system large enough to reach progress points; the stop is confirmed at the first one.
    std::vector<Colonna> colonne = integrali(12);
    // C(12,6) = 924 columns minus the last gives 923, the maximum the progress dialog must report.
    colonne.pop_back();
    sistema(12, colonne);
    DoppioInterfaccia ui;
    // Yes answers the confirmation question that the stop button raises.
    ui.risposte << Risposta::Yes;
    bool premuto = false;
    // ferma keeps the per-point hook alive for the whole run. std::exchange returns the old flag
    // and sets it, so only the first progress point checks and presses the stop button.
    auto ferma = adOgniPunto([&](Form2* f2) {
        if (std::exchange(premuto, true)) return;
        QVERIFY(f2->lblEsaminate->isHidden() && f2->Label2->isHidden());
        QCOMPARE(f2->massimo(), std::int64_t{923});
        QTest::mouseClick(f2->axButton1, Qt::LeftButton);
    });
    const Esito e = accorpa();
    QVERIFY(premuto);
    QCOMPARE(ui.mostrati.size(), 1);
    QCOMPARE(ui.mostrati[0].testo, QString("Interrompere l'elaborazione?"));
    // After a stop there are no reduced columns and the ratio is 0:0. The stop line is shown, and
    // neither a merged set nor a panel 3 change is kept.
    QCOMPARE(e.ridotte, QString("0"));
    QCOMPARE(e.percRidotte, QString("0:0"));
    QCOMPARE(e.condizionate, QString("923"));
    QCOMPARE(e.interruzione, QString::fromUtf8("Accorpamento interrotto dall'utente: il risultato è incompleto."));
    QCOMPARE(c->sistema().Settine.capacita(), 0);
    QCOMPARE(c->sistema().Pannello(3), std::string("Ridotte:  0"));
    QVERIFY(m->MenuPrincipaliAbilitati());
}

QTEST_MAIN(TestAccorpaComandi)
#include "test_accorpa_comandi.moc"
