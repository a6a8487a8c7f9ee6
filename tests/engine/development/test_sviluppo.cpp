/*
 * Checks the conditioned development of a forecast into six-number columns. The helper `veloce`
 * runs `SviluppaConCondizioni` on a fresh `Sistema` and records each progress point. The accepted
 * columns, the examined count and the outcome are then compared with the slow reference loops in
 * `prova` on random forecasts and conditions. Further cases cover single conditions, the
 * accepted-column callback, the `EseguiSviluppo` wrapper (store resizing, panels, stop button,
 * full store) and `SviluppaPronostico` with column sizes other than six.
 */
#include <gtest/gtest.h>

#include <random>

#include "../conditions/valutatore_letterale.h"
#include "engine/conditions/parametri.h"
#include "engine/core/sistema.h"
#include "engine/development/sviluppo.h"

using namespace quintora;
using prova::Sestina;

namespace {

// Element 0 stays 0 so that number i sits at index i: `primi(3)` is `{0, 1, 2, 3}`, a forecast of
// three numbers.
std::vector<std::int16_t> primi(int n) {
    std::vector<std::int16_t> v{0};
    for (int i = 1; i <= n; ++i) v.push_back(static_cast<std::int16_t>(i));
    return v;
}

// What one fast run leaves behind: the stored columns in store order, every progress point seen,
// the examined count and the outcome.
struct EsitoVeloce {
    std::vector<Sestina> accettate;
    std::vector<prova::PuntoProgresso> punti;
    std::int32_t esaminate = 0;
    EsitoSviluppo esito{};
};

// The fast development on a fresh system, recording its progress points; stops at the given point.
EsitoVeloce veloce(const std::vector<std::int16_t>& pr, const ParametriCondizioni& p, int fermaAlPunto = 0) {
    // Each run gets its own `Sistema`, so nothing carries over between cases.
    Sistema s;
    s.NumeriPronostico = pr;
    const auto integrali = CalcolaIntegrali(s);
    // The store takes as many columns as there are integral ones, so no accepted column can be
    // lost to a full store. The equality checks against the reference loops rely on that.
    s.Condizionate.dimensiona(static_cast<std::int32_t>(integrali));
    EsitoVeloce e;
    RichiamiSviluppo r;
    // Returning true lets the run go on. With `fermaAlPunto` = 2, the first point sees size 1 < 2
    // and continues, and the second sees 2 < 2 false and stops the run. With 0 the run is never
    // stopped.
    r.progresso = [&](Sistema& x) {
        e.punti.push_back({x.NumEsaminate, x.NumCondizionate});
        return fermaAlPunto == 0 || static_cast<int>(e.punti.size()) < fermaAlPunto;
    };
    e.esito = SviluppaConCondizioni(s, p, r);
    e.esaminate = s.NumEsaminate;
    // Store columns are numbered from 1 to `NumCondizionate`.
    for (std::int32_t c = 1; c <= s.NumCondizionate; ++c) {
        Sestina col{};
        for (int j = 0; j < 6; ++j) col[static_cast<std::size_t>(j)] = s.Condizionate.colonna(c)[j];
        e.accettate.push_back(col);
    }
    return e;
}

// Default parameters: no condition is active, so every column is accepted.
ParametriCondizioni nessuna() { return {}; }

} // namespace

// C(10,6) = 210 columns, all accepted, in lexicographic order from 1..6 to 5..10.
TEST(Sviluppo, TenNumbersWithoutConditions) {
    const auto e = veloce(primi(10), nessuna());
    ASSERT_EQ(e.accettate.size(), 210u);
    EXPECT_EQ(e.esaminate, 210);
    EXPECT_EQ(e.esito, EsitoSviluppo::Completo);
    EXPECT_EQ(e.accettate.front(), (Sestina{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(e.accettate.back(), (Sestina{5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(std::is_sorted(e.accettate.begin(), e.accettate.end()));
}

TEST(Sviluppo, MatchesThePlainTranscriptionOnRandomForecastsAndConditions) {
    // A fixed seed makes a failing case reproducible from the printed case number.
    std::mt19937 rng(7031);
    std::int64_t accettateTotali = 0, colonneTotali = 0;
    for (int caso = 0; caso < 160; ++caso) {
        // The first 120 cases keep n at 18 or below. The last 40 reach 24, where the columns
        // number up to C(24,6) = 134,596.
        const int n = std::uniform_int_distribution<int>(6, caso < 120 ? 18 : 24)(rng);
        const auto pr = prova::PronosticoCasuale(rng, n);
        auto p = prova::ParametriCasuali(rng, pr, caso % 3 == 0 ? 1 : (caso % 3 == 1 ? 0 : -1));
        if (caso % 4 == 0) {   // the skipping kinds more often
            p.CondizioneAttiva[CondPosizioni] = true;
            p.CondizioneAttiva[CondDistanza] = caso % 8 == 0;
        }
        const auto atteso = prova::SviluppoLetterale(pr, p);
        const auto e = veloce(pr, p);
        ASSERT_EQ(e.accettate, atteso.accettate) << "case " << caso << " n=" << n;
        ASSERT_EQ(e.esaminate, atteso.esaminate) << "case " << caso;
        accettateTotali += static_cast<std::int64_t>(atteso.accettate.size());
        colonneTotali += atteso.esaminate;
    }
    // Overall at least one column in fifty must be accepted, so the comparisons are not mostly
    // between empty lists.
    EXPECT_GT(accettateTotali, colonneTotali / 50);
}

TEST(Sviluppo, ProgressPointsAndStopsAreThoseOfTheColumnByColumnLoop) {
    std::mt19937 rng(4242);
    for (int caso = 0; caso < 40; ++caso) {
        // Only n from 19 to 24 is drawn here, giving runs of C(19,6) = 27,132 to 134,596 columns.
        const int n = std::uniform_int_distribution<int>(19, 24)(rng);
        const auto pr = prova::PronosticoCasuale(rng, n);
        auto p = prova::ParametriCasuali(rng, pr, caso % 2);
        if (caso % 3 != 2) {
            p.CondizioneAttiva[CondPosizioni] = true;
            p.CondizioneAttiva[CondDistanza] = caso % 3 == 0;
        }
        const auto rif = prova::SviluppoConValutaCondizioni(pr, p);
        const auto e = veloce(pr, p);
        ASSERT_EQ(e.punti, rif.punti) << "case " << caso;
        ASSERT_EQ(e.accettate, rif.accettate) << "case " << caso;
        // Every column is counted as examined, including those skipped by the skipping conditions.
        ASSERT_EQ(e.esaminate, static_cast<std::int32_t>(Combinazioni(n, 6)));
        // The bar's value never goes back nor past its maximum.
        for (std::size_t i = 0; i < e.punti.size(); ++i) {
            EXPECT_LE(e.punti[i].esaminate, e.esaminate);
            if (i > 0) {
                EXPECT_GT(e.punti[i].esaminate, e.punti[i - 1].esaminate);
            }
        }
        // At least two points are needed so that `ferma` is at least 1. A `ferma` of 0 would mean
        // "never stop" to both loops. With 6 points, for example, the run stops at the third.
        if (rif.punti.size() >= 2) {
            const int ferma = static_cast<int>(rif.punti.size()) / 2;
            const auto rifStop = prova::SviluppoConValutaCondizioni(pr, p, ferma);
            const auto stop = veloce(pr, p, ferma);
            EXPECT_EQ(stop.esito, EsitoSviluppo::Interrotto);
            EXPECT_EQ(stop.esaminate, rifStop.esaminate) << "case " << caso;
            EXPECT_EQ(stop.accettate, rifStop.accettate) << "case " << caso;
        }
    }
}

TEST(Sviluppo, SkipsOfTheExamplesCountEveryColumn) {
    // Position 1 allows only numbers above the forecast's first one: the block of 1 is skipped
    // at its first column and the columns still add up to C(10,6).
    ParametriCondizioni p;
    p.CondizioneAttiva[CondPosizioni] = true;
    p.PosizioniNumeri(1, 91) = 1;
    // Position 1 accepts every value from 2 to 90, so only columns starting with 2 pass. These are
    // the C(9,6) = 84 columns of 2..10.
    for (int v = 2; v <= 90; ++v) p.PosizioniNumeri(1, v) = 1;
    const auto rif = prova::SviluppoConValutaCondizioni(primi(10), p);
    // `visitate` is the one column tried in the block of 1 plus the 84 accepted ones.
    EXPECT_EQ(rif.visitate, 1 + 84);
    const auto e = veloce(primi(10), p);
    EXPECT_EQ(e.esaminate, 210);
    EXPECT_EQ(e.accettate.size(), 84u);
    EXPECT_EQ(e.accettate.front(), (Sestina{2, 3, 4, 5, 6, 7}));

    // Fixed 7, position 5 forbidding 5, one failure tolerated: 1 2 3 4 5 7 is kept.
    ParametriCondizioni t;
    t.CondizioneAttiva[CondNumeriFissi] = t.CondizioneAttiva[CondPosizioni] = t.CondizioneAttiva[CondRecupero] = true;
    t.NumeriFissi = {0, 7};
    t.PosizioniNumeri(5, 91) = 1;
    // Position 5 rejects only the value 5.
    for (int v = 1; v <= 90; ++v) t.PosizioniNumeri(5, v) = v != 5;
    // With one error allowed, a column failing a single check is still accepted; the comparison
    // with the plain transcription covers all the others.
    t.ErroriAmmessi = 1;
    const auto et = veloce(primi(10), t);
    EXPECT_NE(std::find(et.accettate.begin(), et.accettate.end(), Sestina{1, 2, 3, 4, 5, 7}), et.accettate.end());
    EXPECT_EQ(et.accettate, prova::SviluppoLetterale(primi(10), t).accettate);
    EXPECT_EQ(et.esaminate, 210);
}

// The runs of six consecutive numbers in 1..10 are 10 - 6 + 1 = 5, from 1..6 to 5..10.
TEST(Sviluppo, DistanceZeroKeepsOnlyRunsOfSix) {
    ParametriCondizioni p;
    p.CondizioneAttiva[CondDistanza] = true;
    p.ParDistanza = {0, 1, 1, 0};
    const auto e = veloce(primi(10), p);
    EXPECT_EQ(e.esaminate, 210);
    const std::vector<Sestina> attese = {{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}, {3, 4, 5, 6, 7, 8},
                                         {4, 5, 6, 7, 8, 9}, {5, 6, 7, 8, 9, 10}};
    EXPECT_EQ(e.accettate, attese);
}

TEST(Sviluppo, AcceptedColumnCallbackSeesEachColumnAndCanEndTheRun) {
    ParametriCondizioni p;
    p.CondizioneAttiva[CondSomma] = true;
    p.ParSomma = {0, 30, 35};
    const auto atteso = prova::SviluppoLetterale(primi(12), p).accettate;
    // More than three columns must pass so that the callback's refusal of the fourth actually ends
    // the run.
    ASSERT_GT(atteso.size(), 3u);
    Sistema s;
    s.NumeriPronostico = primi(12);
    CalcolaIntegrali(s);
    std::vector<Sestina> viste;
    RichiamiSviluppo r;
    r.colonnaAccettata = [&](Sistema& x) {
        // Refusing the fourth accepted column ends the run with `Fermato`, and that column is not
        // stored: the count stays at 3.
        if (viste.size() == 3) return false;
        Sestina c{};
        // `ColonnaCorrente` holds the column in elements 1 to 6.
        for (int j = 0; j < 6; ++j) c[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(x.ColonnaCorrente[static_cast<std::size_t>(j + 1)]);
        EXPECT_EQ(x.NumCondizionate, static_cast<std::int32_t>(viste.size()) + 1);
        // `Indice6` is the forecast index of the column's sixth number.
        EXPECT_EQ(x.NumeriPronostico[static_cast<std::size_t>(x.Indice6)], x.ColonnaCorrente[6]);
        viste.push_back(c);
        return true;
    };
    EXPECT_EQ(SviluppaConCondizioni(s, p, r), EsitoSviluppo::Fermato);
    EXPECT_EQ(s.NumCondizionate, 3);
    EXPECT_EQ(viste, std::vector<Sestina>(atteso.begin(), atteso.begin() + 3));
}

// Each case also pre-fills `Ridotte`, `Settine` and panel 3 to check that a development clears
// them.
TEST(EseguiSviluppo, OutcomeStoreAndPanels) {
    struct Caso {
        int n;
        bool rifiutaTutto;
        std::int64_t integrali;
        std::int32_t condizionate;
        const char* pannello2;
        const char* pannello4;
    };
    const Caso casi[] = {
        {6, false, 1, 1, "Condizionate:  1", "Costo Sistema (€): 1,00"},
        {10, false, 210, 210, "Condizionate:  210", "Costo Sistema (€): 210,00"},
        {10, true, 210, 0, "Condizionate:  0", "Costo Sistema (€): 0,00"},
    };
    for (const auto& c : casi) {
        Sistema s;
        s.NumeriPronostico = primi(c.n);
        s.Ridotte.dimensiona(3);
        s.Settine.dimensiona(2);
        s.ImpostaPannello(3, "Ridotte:  3");
        ParametriCondizioni p;
        if (c.rifiutaTutto) {
            p.CondizioneAttiva[CondSomma] = true;
            // The numbers 1..10 sum at most 5 + 6 + ... + 10 = 45, so no column reaches this sum
            // and every column is rejected.
            p.ParSomma = {0, 500, 525};
        }
        const auto r = EseguiSviluppo(s, p);
        EXPECT_EQ(r.integrali, c.integrali);
        EXPECT_EQ(r.condizionate, c.condizionate);
        EXPECT_FALSE(r.memoriaEsaurita);
        EXPECT_FALSE(r.interrotto);
        // The store ends up sized to the accepted columns, down to 0 when all are rejected.
        EXPECT_EQ(s.Condizionate.capacita(), c.condizionate);
        EXPECT_EQ(s.NumEsaminate, c.integrali);
        EXPECT_TRUE(s.Ridotte.vuota());
        EXPECT_TRUE(s.Settine.vuota());
        // `Settine` is emptied but keeps 7 rows.
        EXPECT_EQ(s.Settine.righe(), 7);
        EXPECT_FALSE(s.SistemaSalvato);
        EXPECT_EQ(s.Pannello(2), c.pannello2);
        EXPECT_EQ(s.Pannello(3), "Ridotte:  0");
        EXPECT_EQ(s.Pannello(4), c.pannello4);
    }
}

// Below six numbers there is no column. The existing store, panel and saved flag stay as they
// were.
TEST(EseguiSviluppo, FewerThanSixNumbersChangesNothing) {
    Sistema s;
    s.NumeriPronostico = primi(5);
    s.Ridotte.dimensiona(4);
    s.ImpostaPannello(3, "Ridotte:  4");
    const auto r = EseguiSviluppo(s, ParametriCondizioni{});
    EXPECT_EQ(r.integrali, 0);
    EXPECT_EQ(s.Ridotte.capacita(), 4);
    EXPECT_EQ(s.Pannello(3), "Ridotte:  4");
    EXPECT_TRUE(s.SistemaSalvato);
}

TEST(EseguiSviluppo, StopAtTheFirstProgressPoint) {
    Sistema s;
    s.NumeriPronostico = primi(30);
    int punti = 0;
    const auto r = EseguiSviluppo(s, ParametriCondizioni{}, [&](Sistema& x) {
        ++punti;
        EXPECT_EQ(x.NumEsaminate, 5000);
        EXPECT_EQ(x.NumCondizionate, 5000);
        // Setting `Interrompi` ends the run even though the callback returns true.
        x.Interrompi = true;   // the stop button
        return true;
    });
    EXPECT_EQ(punti, 1);
    EXPECT_TRUE(r.interrotto);
    // C(30,6) = 593,775. The first progress point comes after 5000 columns, all accepted, and the
    // store shrinks to those 5000.
    EXPECT_EQ(r.integrali, 593'775);
    EXPECT_EQ(r.condizionate, 5000);
    EXPECT_EQ(s.Condizionate.capacita(), 5000);
    EXPECT_EQ(s.NumEsaminate, 5000);
}

TEST(EseguiSviluppo, FiftyEightNumbersFillTheStore) {
    Sistema s;
    s.NumeriPronostico = primi(58);
    const auto r = EseguiSviluppo(s, ParametriCondizioni{});
    // C(58,6) = 40,475,358 is more than the store holds, so the run ends with `memoriaEsaurita`
    // and a full store.
    EXPECT_EQ(r.integrali, 40'475'358);
    EXPECT_TRUE(r.memoriaEsaurita);
    EXPECT_EQ(r.condizionate, MaxCondizionate);
    EXPECT_EQ(s.Condizionate.capacita(), MaxCondizionate);
    EXPECT_EQ(s.NumEsaminate, MaxCondizionate + 1);   // the column that did not fit was examined
    const std::uint8_t* ultima = s.Condizionate.colonna(MaxCondizionate);
    // Columns in lexicographic order: the 40,000,000th is the one before the first that did not fit.
    EXPECT_LT(ultima[0], 58);
    EXPECT_EQ(s.Pannello(2), "Condizionate:  40.000.000");
}

TEST(SviluppaPronostico, SinglesAndSixes) {
    Sistema s;
    s.NumeriPronostico = primi(7);
    CalcolaIntegrali(s);
    s.Condizionate.dimensiona(7);
    int passate = 0;
    // Size 1 develops the forecast into single-number columns: 7 columns, each with its number in
    // row 1 and 0 below it.
    EXPECT_TRUE(SviluppaPronostico(s, 1, [&](Sistema&) { ++passate; return true; }));
    EXPECT_EQ(passate, 7);
    ASSERT_EQ(s.NumCondizionate, 7);
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(s.Condizionate(1, c), c);
        EXPECT_EQ(s.Condizionate(2, c), 0);
    }

    Sistema t;
    t.NumeriPronostico = primi(11);
    CalcolaIntegrali(t);
    t.Condizionate.dimensiona(static_cast<std::int32_t>(Combinazioni(11, 6)));
    // Size 6 must give the same columns, in the same order, as the plain development without
    // conditions.
    EXPECT_TRUE(SviluppaPronostico(t, 6));
    const auto atteso = prova::SviluppoLetterale(primi(11), ParametriCondizioni{}).accettate;
    ASSERT_EQ(t.NumCondizionate, static_cast<std::int32_t>(atteso.size()));
    for (std::int32_t c = 1; c <= t.NumCondizionate; ++c)
        for (int j = 0; j < 6; ++j) EXPECT_EQ(t.Condizionate.colonna(c)[j], atteso[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(j)]);

    // A store too small keeps what fits; a stop at the first pass stores nothing.
    Sistema u;
    u.NumeriPronostico = primi(8);
    CalcolaIntegrali(u);
    // C(8,3) = 56 columns do not fit in 5. The call returns false and keeps the first 5.
    u.Condizionate.dimensiona(5);
    EXPECT_FALSE(SviluppaPronostico(u, 3));
    EXPECT_EQ(u.NumCondizionate, 5);
    u.Interrompi = true;
    // A stop at the first pass returns true with the store count reset to 0.
    EXPECT_TRUE(SviluppaPronostico(u, 3));
    EXPECT_EQ(u.NumCondizionate, 0);
}
