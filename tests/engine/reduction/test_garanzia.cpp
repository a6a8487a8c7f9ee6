/*
 * Checks GarantisciSistema, which appends reduced columns until every conditioned column shares at
 * least the requested number of points with some reduced column. Each case loads conditioned and
 * reduced columns into a Sistema, runs the guarantee through the Garantisci helper, and inspects
 * the reduced list, description, panels, outcome labels and recorded progress points. The random
 * test compares each run with GarantisciRiferimento. The other tests cover fixed full systems, an
 * already covered system, an early stop and inputs with no conditioned columns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "engine/core/formato.h"
#include "engine/reduction/riduzione.h"
#include "riferimento.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Result of one run: the returned outcome plus every progress point the callback saw, in order.
struct Corsa {
    EsitoRiduzione esito;
    std::vector<Punto> punti;
};

// The callback records each Avanzamento and returns true on its fermaAl-th call, which stops the
// run. With fermaAl 0 the incremented counter never equals it, so the run is never stopped.
Corsa Garantisci(Sistema& s, std::int16_t punti, int fermaAl = 0) {
    Corsa r;
    int n = 0;
    r.esito = GarantisciSistema(s, punti, [&](const Avanzamento& a) {
        r.punti.push_back({a.valore, a.massimo, a.esaminate, a.accettate, a.soloBarra});
        return ++n == fermaAl;
    });
    return r;
}

// Slot 0 is filled with 0, so after the loop index i holds number i.
void Pronostico(Sistema& s, int n) {
    s.NumeriPronostico.assign(1, 0);
    for (int i = 1; i <= n; ++i) s.NumeriPronostico.push_back(static_cast<std::int16_t>(i));
}

} // namespace

// Each of 300 trials draws 6 to 13 numbers from 1..90. It keeps each full-system column with
// probability quota% and preloads each column as reduced with probability 3%.
TEST(GarantisciSistema, MatchesThePlainTranscriptionOnRandomInputs) {
    std::mt19937 rng(1412);
    auto u = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    for (int prova = 0; prova < 300; ++prova) {
        std::vector<int> numeri(90);
        std::iota(numeri.begin(), numeri.end(), 1);
        std::shuffle(numeri.begin(), numeri.end(), rng);
        numeri.resize(static_cast<std::size_t>(u(6, 13)));
        std::sort(numeri.begin(), numeri.end());
        const std::vector<Col> tutte = Integrale(numeri);
        std::vector<Col> cond, rid;
        const int quota = u(5, 100);
        for (const Col& c : tutte) {
            if (u(1, 100) <= quota) cond.push_back(c);
            if (u(1, 100) <= 3) rid.push_back(c);   // reduced columns already there, any of them
        }
        // About one trial in six starts with no reduced columns at all.
        if (u(0, 5) == 0) rid.clear();
        // Values 0 to 3 perturb the input: column order, number order inside columns, a repeated
        // number in a reduced column, or a 0 in a conditioned column. Values 4 to 9 leave it as
        // drawn.
        const int varia = u(0, 9);
        if (varia == 0) std::shuffle(cond.begin(), cond.end(), rng);
        if (varia == 1)
            for (auto& c : cond) std::shuffle(c.begin(), c.end(), rng);
        if (varia == 2 && !rid.empty()) rid[0][5] = rid[0][0];   // a malformed reduced column
        if (varia == 3 && !cond.empty()) cond.back()[2] = 0;
        // One trial in eleven draws punti from -1..7, outside the usual 2..5 range.
        const std::int16_t punti = static_cast<std::int16_t>(u(0, 10) == 0 ? u(-1, 7) : u(2, 5));
        const int fermaAl = u(0, 3) == 0 ? u(1, 3) : 0;

        Sistema s;
        Carica(s, cond);
        CaricaRidotte(s, rid);
        const Corsa r = Garantisci(s, punti, fermaAl);
        const RisultatoRiferimento atteso = GarantisciRiferimento(cond, rid, punti, fermaAl);
        SCOPED_TRACE(::testing::Message() << "prova " << prova << " N=" << cond.size() << " R=" << rid.size()
                                          << " P=" << punti << " stop=" << fermaAl << " varia=" << varia);
        // A state mismatch ends the test, since the later comparisons would not mean much.
        ASSERT_EQ(r.esito.stato, atteso.stato);
        EXPECT_EQ(Colonne(s.Ridotte), atteso.ridotte);
        EXPECT_EQ(r.punti, atteso.punti);
    }
}

TEST(GarantisciSistema, CompletesWithTheGuaranteeTextPanelsAndOutcome) {
    struct Caso { std::int16_t punti; const char* descrizione; };
    // The description names the threshold as N minus (6 minus punti), so 4 points gives "N-2".
    const Caso casi[] = {{5, "N-1 (5 punti), al 100%"}, {4, "N-2 (4 punti), al 100%"}, {3, "N-3 (3 punti), al 100%"}};
    // C(10,6) = 210 columns of six numbers.
    const std::vector<Col> cond = Integrale(Primi(10));   // 210
    for (const auto& c : casi) {
        Sistema s;
        Pronostico(s, 10);
        Carica(s, cond);
        s.CostoColonna = 5000;
        s.PercentualiCalcolate = true;
        // The run still completes, so a flag left set beforehand does not abort it.
        s.Interrompi = true;   // left over from an earlier stop
        const Corsa r = Garantisci(s, c.punti);
        EXPECT_EQ(r.esito.stato, StatoRiduzione::Completata);
        EXPECT_EQ(s.DescrizioneSistema, c.descrizione);
        EXPECT_FALSE(s.PercentualiCalcolate);
        EXPECT_FALSE(s.SistemaSalvato);
        const auto rid = Colonne(s.Ridotte);
        ASSERT_FALSE(rid.empty());
        // With nothing preloaded, the first conditioned column is never covered and is taken
        // first.
        EXPECT_EQ(rid.front(), cond.front());   // first fit from no reduced columns
        for (const Col& x : cond)
            EXPECT_TRUE(std::any_of(rid.begin(), rid.end(), [&](const Col& y) { return Comuni(x, y) >= c.punti; }));
        const auto n = static_cast<std::int64_t>(rid.size());
        EXPECT_EQ(s.Pannello(3), "Ridotte: " + FormatoMigliaia(n));
        EXPECT_EQ(s.Pannello(4), "Costo Sistema (€): " + FormatoEuro(n * 5000));
        EXPECT_EQ(r.esito.esito.lblIntegrali, "210");
        EXPECT_EQ(r.esito.esito.lblCondizionate, "210");
        EXPECT_EQ(r.esito.esito.lblRidotte, FormatoMigliaia(n));
        EXPECT_EQ(r.esito.esito.lblPerCondizionate, "1: 1");
        // Integer division: with 30 reduced columns the label would read "1: 7".
        EXPECT_EQ(r.esito.esito.lblPercRidotte, "1: " + std::to_string(210 / n));
        EXPECT_EQ(r.esito.esito.lblInterruzione, "");
        EXPECT_TRUE(r.punti.empty());   // fewer than 500 columns: no progress update
        EXPECT_EQ(r.esito.barra.massimo, 210);
    }
}

TEST(GarantisciSistema, ACoveredSystemGetsNothingButTheNewDescription) {
    const std::vector<Col> cond = Integrale(Primi(10));
    Sistema s;
    Pronostico(s, 10);
    Carica(s, cond);
    ParametriRiduzione p;
    // A 5-point cover also covers every column at 3 points, so neither run below should add
    // anything.
    RiduzioneRapida(s, p, 1);   // 5 points at 100%
    const auto prima = Colonne(s.Ridotte);
    for (std::int16_t punti : {5, 3}) {
        s.SistemaSalvato = true;
        Garantisci(s, punti);
        EXPECT_EQ(Colonne(s.Ridotte), prima);
        EXPECT_EQ(s.DescrizioneSistema, punti == 5 ? "N-1 (5 punti), al 100%" : "N-3 (3 punti), al 100%");
        // The first pass rewrites the same description, so the saved flag stays set. The 3-point
        // pass changes the text and clears it.
        EXPECT_EQ(s.SistemaSalvato, punti == 5);   // only the changed description is a change
    }
}

TEST(GarantisciSistema, AStopKeepsTheAppendedColumnsAndTheDescription) {
    // C(13,6) = 1716 conditioned columns, enough to reach the first progress report at 500.
    const std::vector<Col> cond = Integrale(Primi(13));   // 1716
    Sistema s;
    Pronostico(s, 13);
    Carica(s, cond);
    CaricaRidotte(s, {cond[0]});
    s.DescrizioneSistema = "N-2 (4 punti), al 100%";
    // Stopping on the first callback ends the run at that report.
    const Corsa r = Garantisci(s, 5, 1);
    EXPECT_EQ(r.esito.stato, StatoRiduzione::Interrotta);
    ASSERT_EQ(r.punti.size(), 1u);
    EXPECT_EQ(r.punti[0].valore, 500);
    EXPECT_EQ(r.punti[0].esaminate, 500);
    EXPECT_TRUE(s.Interrompi);
    // A stopped run leaves the earlier description in place, even though 5 points were requested.
    EXPECT_EQ(s.DescrizioneSistema, "N-2 (4 punti), al 100%");
    // exactly columns 1..499 were tested
    const std::vector<Col> primi(cond.begin(), cond.begin() + 499);
    const auto atteso = GarantisciRiferimento(primi, {cond[0]}, 5, 0).ridotte;
    EXPECT_EQ(Colonne(s.Ridotte), atteso);
    EXPECT_EQ(r.punti[0].accettate, static_cast<std::int32_t>(atteso.size()));
    EXPECT_EQ(s.Pannello(3), "Ridotte: " + FormatoMigliaia(static_cast<std::int64_t>(atteso.size())));
    EXPECT_EQ(r.esito.esito.lblRidotte, FormatoMigliaia(static_cast<std::int64_t>(atteso.size())));
    EXPECT_EQ(r.esito.esito.lblInterruzione, RiduzioneInterrotta);
}

TEST(GarantisciSistema, NoConditionedColumnsAndThousandsInThePanel) {
    {
        Sistema s;
        Pronostico(s, 8);
        // Seven reduced columns and no conditioned ones, so nothing can be appended.
        CaricaRidotte(s, Integrale(Primi(7)));
        const Corsa r = Garantisci(s, 4);
        EXPECT_EQ(r.esito.stato, StatoRiduzione::Completata);
        EXPECT_EQ(s.Ridotte.capacita(), 7);
        EXPECT_EQ(s.DescrizioneSistema, "N-2 (4 punti), al 100%");
        EXPECT_EQ(r.esito.esito.lblPerCondizionate, "0: 0");
        EXPECT_EQ(s.Pannello(3), "Ridotte: 7");
    }
    {   // threshold 6: every distinct column is its own cover
        const std::vector<Col> cond = Integrale(Primi(11));   // 462
        std::vector<Col> rid;
        for (const Col& c : Integrale(Primi(13)))
            if (c[5] == 13 && rid.size() < 772) rid.push_back(c);
        Sistema s;
        Carica(s, cond);
        CaricaRidotte(s, rid);
        Garantisci(s, 6);
        // Each of the 462 conditioned columns must be appended, giving 772 + 462 = 1234. The panel
        // prints this with a dot as the thousands separator.
        EXPECT_EQ(s.Ridotte.capacita(), 1234);
        EXPECT_EQ(s.Pannello(3), "Ridotte: 1.234");
    }
}
