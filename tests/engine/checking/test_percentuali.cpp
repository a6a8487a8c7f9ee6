/*
 * Tests CalcolaPercentualiVincita in several ways. Small hand-worked systems have known figures.
 * Random systems are compared at every thread count with the plain computation in
 * PercentualiLetterali. Full traces of phases, progress points and final state must match the
 * single-thread trace. Stops must restore the system, and the progress bar maximum is checked.
 * Sistema_ builds the system the computation reads from a forecast, conditioned columns and
 * reduced columns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "conditions/valutatore_letterale.h"
#include "engine/checking/percentuali.h"
#include "engine/core/formato.h"
#include "percentuali_letterali.h"
#include "support/thread_prova.h"

using namespace quintora;
using prova::Sei;

namespace {

// The table is 1-based in rows and columns: entry c of the vector becomes column c+1.
void Riempi(TabellaColonne& t, const std::vector<Sei>& colonne) {
    t.dimensiona(static_cast<std::int32_t>(colonne.size()));
    for (std::size_t c = 0; c < colonne.size(); ++c)
        for (int r = 1; r <= 6; ++r) t.imposta(r, static_cast<std::int32_t>(c + 1), colonne[c][static_cast<std::size_t>(r - 1)]);
}

// Every six-number column of the numbers, in lexicographic order.
std::vector<Sei> Tutte(const std::vector<int>& numeri) {
    std::vector<Sei> v;
    const int n = static_cast<int>(numeri.size());
    std::vector<int> i{0, 1, 2, 3, 4, 5};
    if (n < 6) return v;
    for (;;) {
        Sei s;
        for (int q = 0; q < 6; ++q) s[static_cast<std::size_t>(q)] = numeri[static_cast<std::size_t>(i[static_cast<std::size_t>(q)])];
        v.push_back(s);
        int q = 5;
        while (q >= 0 && i[static_cast<std::size_t>(q)] == n - 6 + q) --q;
        if (q < 0) break;
        ++i[static_cast<std::size_t>(q)];
        for (int r = q + 1; r < 6; ++r) i[static_cast<std::size_t>(r)] = i[static_cast<std::size_t>(r - 1)] + 1;
    }
    return v;
}

std::vector<int> Primi(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

Sistema Sistema_(const std::vector<int>& pronostico, const std::vector<Sei>& condizionate, const std::vector<Sei>& ridotte) {
    Sistema s;
    // Index 0 is a placeholder so the forecast numbers start at index 1, as in the pron16 vectors
    // below.
    s.NumeriPronostico.assign(1, 0);
    for (int x : pronostico) s.NumeriPronostico.push_back(static_cast<std::int16_t>(x));
    Riempi(s.Condizionate, condizionate);
    s.NumCondizionate = static_cast<std::int32_t>(condizionate.size());
    Riempi(s.Ridotte, ridotte);
    return s;
}

// Percentages are compared as the program formats them, with a comma as the decimal separator.
std::string Perc(const RigaPercentuale& r) { return FormatoDecimali(r.percentuale); }

// Checks all five left rows and four right rows, percentages within 1e-9; the calcolata flag is
// compared on the left only.
void Uguali(const FigurePercentuali& a, const FigurePercentuali& b, const std::string& dove) {
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(a.sinistra[i].calcolata, b.sinistra[i].calcolata) << dove << " sinistra " << i;
        EXPECT_NEAR(a.sinistra[i].percentuale, b.sinistra[i].percentuale, 1e-9) << dove << " sinistra " << i;
        EXPECT_EQ(a.sinistra[i].da, b.sinistra[i].da) << dove << " sinistra " << i;
        EXPECT_EQ(a.sinistra[i].a, b.sinistra[i].a) << dove << " sinistra " << i;
    }
    EXPECT_EQ(a.garanziaPunti, b.garanziaPunti) << dove;
    EXPECT_EQ(a.garanziaColonne, b.garanziaColonne) << dove;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(a.destra[i].percentuale, b.destra[i].percentuale, 1e-9) << dove << " destra " << i;
        EXPECT_EQ(a.destra[i].da, b.destra[i].da) << dove << " destra " << i;
        EXPECT_EQ(a.destra[i].a, b.destra[i].a) << dove << " destra " << i;
    }
}

} // namespace

// Seven numbers, all seven draws, one reduced column {1..6}. One draw scores 6 and six draws score
// 5, so six points is 1/7 = 14.29. On the right, 6/21, 15/35, 20/35 and 15/21 of the forecast's
// 5-, 4-, 3- and 2-sets lie inside the column.
TEST(PercentualiVincita, SevenNumbersOneReducedColumn) {
    Sistema s = Sistema_(Primi(7), Tutte(Primi(7)), {{1, 2, 3, 4, 5, 6}});
    FigurePercentuali f;
    ASSERT_EQ(CalcolaPercentualiVincita(s, ParametriCondizioni{}, f), EsitoPercentuali::Completo);
    EXPECT_EQ(Perc(f.sinistra[0]), "14,29");
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(Perc(f.sinistra[static_cast<std::size_t>(r)]), "100,00");
    // Only the five-point row has a column in every draw. The lower rows have maximum 0, so their
    // range is 0..0 while their percentage is 100.
    EXPECT_EQ(f.sinistra[1].da, 1);
    EXPECT_EQ(f.sinistra[1].a, 1);
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(f.sinistra[static_cast<std::size_t>(r)].da, 0);
        EXPECT_EQ(f.sinistra[static_cast<std::size_t>(r)].a, 0);
    }
    EXPECT_EQ(f.garanziaColonne, 1);
    EXPECT_EQ(f.garanziaPunti, 5);
    const char* destra[] = {"28,57", "42,86", "57,14", "71,43"};
    for (std::size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(Perc(f.destra[r]), destra[r]);
        EXPECT_EQ(f.destra[r].da, 0);
        EXPECT_EQ(f.destra[r].a, 1);
    }
    EXPECT_TRUE(s.PercentualiCalcolate);
    // The computation leaves the conditioned count as Sistema_ set it.
    EXPECT_EQ(s.NumCondizionate, 7);
}

TEST(PercentualiVincita, EightNumbersSixReducedColumnsKeepTheEarlyEndOfTheMinimum) {
    const std::vector<Sei> ridotte = {{1, 2, 3, 4, 5, 6}, {2, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 7},
                                      {1, 2, 3, 5, 7, 8}, {1, 3, 4, 5, 6, 8}, {2, 3, 4, 5, 6, 8}};
    Sistema s = Sistema_(Primi(8), Tutte(Primi(8)), ridotte);
    FigurePercentuali f;
    CalcolaPercentualiVincita(s, ParametriCondizioni{}, f);
    // Six of the 28 draws are reduced columns themselves, hence 6/28 = 21.43 for six points.
    EXPECT_EQ(Perc(f.sinistra[0]), "21,43");
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(Perc(f.sinistra[static_cast<std::size_t>(r)]), "100,00");
    const std::pair<int, int> daA[] = {{1, 5}, {2, 5}, {0, 0}, {0, 0}};
    for (std::size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(f.sinistra[r + 1].da, daA[r].first) << r;
        EXPECT_EQ(f.sinistra[r + 1].a, daA[r].second) << r;
    }
    EXPECT_EQ(f.garanziaColonne, 1);
    EXPECT_EQ(f.garanziaPunti, 5);
    const char* perc[] = {"53,57", "81,43", "96,43", "100,00"};
    // Only the two-number sets are each covered by some column, so only that row has a minimum of
    // 1 and reads 100.
    const std::pair<int, int> destra[] = {{0, 2}, {0, 3}, {0, 4}, {1, 5}};
    for (std::size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(Perc(f.destra[r]), perc[r]);
        EXPECT_EQ(f.destra[r].da, destra[r].first);
        EXPECT_EQ(f.destra[r].a, destra[r].second);
    }
}

TEST(PercentualiVincita, ADrawWithNoColumnScoringTwoLeavesNoGuarantee) {
    // The reduced column shares at most one number with the draw 10..15.
    Sistema s = Sistema_(Primi(20), {{1, 2, 3, 4, 5, 6}, {10, 11, 12, 13, 14, 15}}, {{1, 2, 3, 4, 5, 10}});
    FigurePercentuali f;
    // Draw {1..6} scores 5, so one of the two draws reaches 2 points (50). Draw {10..15} shares
    // only 10, which drives every minimum to 0 and leaves no guarantee.
    CalcolaPercentualiVincita(s, ParametriCondizioni{}, f);
    EXPECT_EQ(f.garanziaPunti, 0);
    EXPECT_EQ(Perc(f.sinistra[4]), "50,00");
    for (std::size_t r = 1; r <= 4; ++r) EXPECT_EQ(f.sinistra[r].da, 0);
}

TEST(PercentualiVincita, SameFiguresAsThePlainComputationOnSmallSystems) {
    for (int thread : prova::ThreadDaProvare()) {
    prova::ConThread con(thread);
    std::mt19937 rng(17);
    for (int prova = 0; prova < 150; ++prova) {
        // Forecasts cycle through 6 to 11 numbers.
        const int n = 6 + prova % 6;
        const auto pron16 = prova::PronosticoCasuale(rng, n);
        // Skips the placeholder at index 0.
        std::vector<int> pronostico(pron16.begin() + 1, pron16.end());
        // Reduced columns: mostly of the forecast, now and then with numbers outside it.
        std::vector<Sei> ridotte;
        const int R = 1 + static_cast<int>(rng() % 7);
        for (int r = 0; r < R; ++r) {
            std::vector<int> v = pronostico;
            if (rng() % 4 == 0) v.push_back(static_cast<int>(rng() % 90) + 1);
            std::shuffle(v.begin(), v.end(), rng);
            std::sort(v.begin(), v.begin() + 6);
            // An added number equal to a forecast number can leave a repeat among the six; then
            // the forecast's first six are used.
            if (std::adjacent_find(v.begin(), v.begin() + 6) != v.begin() + 6) v = pronostico;
            ridotte.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
        }
        const bool sviluppa = prova % 3 == 0;
        std::vector<Sei> sinistra;
        ParametriCondizioni p;
        // Every third round the left draws come from the literal development with random
        // parameters, while the system holds a single dummy conditioned column and is marked for
        // redevelopment. Otherwise the left draws are about two thirds of all forecast columns,
        // never none.
        if (sviluppa) {
            p = prova::ParametriCasuali(rng, pron16, 0);
            for (const auto& c : prova::SviluppoLetterale(pron16, p).accettate) sinistra.push_back({c[0], c[1], c[2], c[3], c[4], c[5]});
        } else {
            for (const Sei& c : Tutte(pronostico))
                if (rng() % 3 != 0) sinistra.push_back(c);
            if (sinistra.empty()) sinistra.push_back(Tutte(pronostico).front());
        }
        Sistema s = Sistema_(pronostico, sviluppa ? std::vector<Sei>{{1, 2, 3, 4, 5, 6}} : sinistra, ridotte);
        s.SviluppoDaRifare = sviluppa;
        const std::int32_t primaCondizionate = s.NumCondizionate;
        FigurePercentuali f;
        ASSERT_EQ(CalcolaPercentualiVincita(s, p, f), EsitoPercentuali::Completo);
        Uguali(f, prova::PercentualiLetterali(sinistra, pronostico, ridotte), "prova " + std::to_string(prova) + prova::ConThreadTesto(thread));
        // Neither path may change the conditioned count.
        EXPECT_EQ(s.NumCondizionate, primaCondizionate);
    }
    }
}

namespace {

// Everything a computation leaves: the figures (percentages to the last bit), the system's
// counters and positions, and every phase and progress point it went through, with what the
// system showed there.
std::string Traccia(int thread, bool sviluppa, int fermaAlPunto) {
    prova::ConThread con(thread);
    std::mt19937 rng(29);
    // A 20-number forecast gives C(20,6) draws; the 1000 reduced columns are picked from them with
    // repeats allowed.
    const auto pron16 = prova::PronosticoCasuale(rng, 20);
    std::vector<int> pronostico(pron16.begin() + 1, pron16.end());
    const std::vector<Sei> tutte = Tutte(pronostico);
    std::vector<Sei> ridotte;
    for (int r = 0; r < 1000; ++r) ridotte.push_back(tutte[rng() % tutte.size()]);
    const ParametriCondizioni p = sviluppa ? prova::ParametriCasuali(rng, pron16, 0) : ParametriCondizioni{};
    Sistema s = Sistema_(pronostico, tutte, ridotte);
    s.SviluppoDaRifare = sviluppa;
    std::string t;
    char riga[160];
    int punti = 0;
    RichiamiPercentuali r;
    r.fase = [&](int f) { t += "fase " + std::to_string(f) + "\n"; };
    r.progresso = [&](Sistema& x, std::int64_t fatti) {
        std::snprintf(riga, sizeof riga, "%lld %d %d %d %d\n", static_cast<long long>(fatti), x.NumEsaminate, x.NumCondizionate,
                      x.Indice1, x.ColonnaCorrente[1]);
        t += riga;
        // Returning false stops the computation at the fermaAlPunto-th progress call; 0 never
        // matches because the counter is already 1 on the first call.
        return ++punti != fermaAlPunto;
    };
    FigurePercentuali f;
    const EsitoPercentuali esito = CalcolaPercentualiVincita(s, p, f, r);
    t += esito == EsitoPercentuali::Completo ? "completo\n" : "interrotto\n";
    const auto scrivi = [&](const RigaPercentuale& x) {
        // %a prints the percentage in hexadecimal, so traces compare to the last bit.
        std::snprintf(riga, sizeof riga, "%d %a %d %d\n", x.calcolata, x.percentuale, x.da, x.a);
        t += riga;
    };
    for (const auto& x : f.sinistra) scrivi(x);
    for (const auto& x : f.destra) scrivi(x);
    std::snprintf(riga, sizeof riga, "%d %d %d %d %d %d %d %d %d\n", f.garanziaPunti, f.garanziaColonne, s.NumCondizionate,
                  s.NumEsaminate, s.PercentualiCalcolate, s.Indice1, s.Indice2, s.Indice5, s.Indice6);
    t += riga;
    for (int i = 1; i <= 6; ++i) t += std::to_string(s.ColonnaCorrente[static_cast<std::size_t>(i)]) + " ";
    return t;
}

} // namespace

TEST(PercentualiVincita, EveryThreadCountLeavesTheSameFiguresProgressAndStops) {
    // 38,760 draws on the left and 21,679 on the right against 1,000 reduced columns: several
    // batches of draws scored together, and stops in the first, the third and the last phase.
    for (bool sviluppa : {false, true})
        for (int ferma : {0, 3, 90, 120}) {
            // The single-thread trace is the reference for every other thread count.
            const std::string uno = Traccia(1, sviluppa, ferma);
            for (int thread : prova::ThreadDaProvare()) {
                if (thread == 1) continue;
                EXPECT_EQ(Traccia(thread, sviluppa, ferma), uno)
                    << (sviluppa ? "sviluppando" : "dalle condizionate") << ", fermata al punto " << ferma << prova::ConThreadTesto(thread);
            }
        }
}

TEST(PercentualiVincita, AStopRestoresNumCondizionateAndKeepsTheFinishedRows) {
    const std::vector<Sei> ridotte = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    struct Caso { int fase; bool sviluppa; bool sinistra; int righeDestra; bool calcolate; };
    // Each case names the phase to stop in and what must survive: the left rows, the number of
    // right rows done and the calculated flag.
    const Caso casi[] = {{1, false, false, 0, false}, {1, true, false, 0, false}, {3, false, true, 1, true}, {2, true, true, 0, true}};
    for (const auto& c : casi) {
        // 13 numbers give 1716 columns, more than the 1000 set as the conditioned count.
        Sistema s = Sistema_(Primi(13), Tutte(Primi(13)), ridotte);
        s.NumCondizionate = 1000;  // fewer than the store holds: a stop must bring this value back
        s.SviluppoDaRifare = c.sviluppa;
        int fase = 0;
        RichiamiPercentuali r;
        r.fase = [&](int f) { fase = f; };
        // Refuses the first progress call made in the chosen phase.
        r.progresso = [&](Sistema&, std::int64_t) { return fase != c.fase; };
        FigurePercentuali f;
        EXPECT_EQ(CalcolaPercentualiVincita(s, ParametriCondizioni{}, f, r), EsitoPercentuali::Interrotto);
        EXPECT_EQ(s.NumCondizionate, 1000) << c.fase;
        EXPECT_EQ(f.sinistra[0].calcolata, c.sinistra) << c.fase;
        int righe = 0;
        for (const auto& riga : f.destra) righe += riga.calcolata ? 1 : 0;
        EXPECT_EQ(righe, c.righeDestra) << c.fase;
        EXPECT_EQ(s.PercentualiCalcolate, c.calcolate) << c.fase;
    }
}

TEST(PercentualiVincita, MaximumOfTheBar) {
    Sistema s = Sistema_(Primi(8), {}, {});
    // Equals C(8,6)+C(8,5)+C(8,4)+C(8,3)+C(8,2); once marked for development, the expected value
    // is 28 alone.
    EXPECT_EQ(MassimoPercentuali(s), 28 + 56 + 70 + 56 + 28);
    s.SviluppoDaRifare = true;
    EXPECT_EQ(MassimoPercentuali(s), 28);
    EXPECT_EQ(CalcolaCombinazioniMassime(s, 7), 0);
    EXPECT_EQ(CalcolaCombinazioniMassime(s, 1), 0);
}
