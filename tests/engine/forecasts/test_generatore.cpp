// The choosing steps of the forecasts: the statistical methods against the plain transcription on
// the shipped archive, the golden selection of the dialog's defaults, the shares of "PRONOSTICO SU
// RIT E FREQ", the decade scores and the random choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "archive/database_spedito.h"
#include "engine/forecasts/generatore.h"
#include "forecasts/pronostico_letterale.h"

using namespace quintora;

namespace {

const ArchivioPronostici& Spedito() {
    static const ArchivioPronostici a(prova::ArchivioSpedito());
    return a;
}

const char* nome(MetodoStatistico m, bool magica) {
    if (magica) return "magica";
    switch (m) {
    case MetodoStatistico::PosizioniRitardo: return "posizioni ritardo";
    case MetodoStatistico::Omogeneo: return "omogeneo";
    case MetodoStatistico::RitFreq: return "rit/freq";
    }
    return "";
}

// The dialog's statistical forecast through the engine: statistics, then the choosing steps.
std::vector<int> genera(StatisticheArchivio& s, const ImpostazioniStatistiche& imp, bool* completo = nullptr,
                        TabellaPronostico* tabella = nullptr) {
    const StatistichePronostico st = CalcolaStatistichePronostico(s, Spedito(), imp.U, imp.W);
    if (tabella) *tabella = st.righe;
    NumeriScelti scelti;
    const bool c = ScegliPronosticoStatistico(s, Spedito(), imp, st, scelti);
    if (completo) *completo = c;
    return scelti.ordine();
}

struct Metodo {
    MetodoStatistico metodo;
    bool magica;
};
const Metodo Metodi[] = {{MetodoStatistico::PosizioniRitardo, false},
                         {MetodoStatistico::Omogeneo, false},
                         {MetodoStatistico::RitFreq, false},
                         {MetodoStatistico::RitFreq, true}};

} // namespace

TEST(GeneraPronostico, EveryMethodMatchesTheTranscription) {
    const std::int32_t Us[] = {4280, 1200, 180, 150};
    const int Ns[] = {6, 7, 20, 45, 90};
    const std::int32_t Ws[] = {100, 30};
    for (const Metodo& m : Metodi)
        for (std::int32_t U : Us)
            for (int N : Ns)
                for (std::int32_t W : Ws) {
                    SCOPED_TRACE(std::string(nome(m.metodo, m.magica)) + " U " + std::to_string(U) + " N " +
                                 std::to_string(N) + " W " + std::to_string(W));
                    const ImpostazioniStatistiche imp{N, W, U, m.metodo, m.magica};
                    StatisticheArchivio veloce, piana;
                    bool completo = false;
                    const auto scelti = genera(veloce, imp, &completo);
                    const auto attesi = letterale::GeneraPronostico(piana, Spedito().estrazioni(), imp);
                    EXPECT_EQ(scelti, attesi);
                    EXPECT_EQ(completo, static_cast<int>(attesi.size()) == N);
                    EXPECT_TRUE(veloce.StatisticheNumeri == piana.StatisticheNumeri);
                    EXPECT_TRUE(veloce.ClassificaNumeri == piana.ClassificaNumeri);
                    EXPECT_TRUE(veloce.ConteggioNumeri == piana.ConteggioNumeri);
                }
}

// The dialog's defaults (N = 20, W = 100, U = the last draw) on the shipped archive.
TEST(GeneraPronostico, GoldenSelectionOfTheShippedArchive) {
    struct Caso {
        Metodo m;
        int N;
        std::vector<int> attesi;
    };
    const Caso casi[] = {
        {{MetodoStatistico::PosizioniRitardo, false}, 20, {87, 80, 21, 74, 34, 22, 70, 28, 12, 18, 57, 2, 33, 73, 31, 76, 85, 1, 68, 63}},
        {{MetodoStatistico::Omogeneo, false}, 20, {87, 80, 21, 74, 28, 2, 76, 85, 20, 16, 24, 7, 8, 47, 59, 23, 70, 72, 39, 64}},
        {{MetodoStatistico::RitFreq, false}, 20, {48, 50, 87, 80, 14, 13, 37, 46, 3, 6, 8, 17, 35, 40, 39, 47, 82, 7, 20, 59}},
        {{MetodoStatistico::RitFreq, true}, 6, {87, 48, 80, 14, 13, 37}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(nome(c.m.metodo, c.m.magica));
        StatisticheArchivio s;
        bool completo = false;
        TabellaPronostico t{};
        EXPECT_EQ(genera(s, {c.N, 100, 4280, c.m.metodo, c.m.magica}, &completo, &t), c.attesi);
        EXPECT_TRUE(completo);
        for (int n = 1; n <= 90; ++n) EXPECT_EQ(t[static_cast<std::size_t>(n - 1)].Numeri, n);
    }
}

TEST(GeneraPronostico, StagesOfRitFreqAndOfTheMagicCombination) {
    const ArchivioPronostici& a = Spedito();
    StatisticheArchivio s;
    const auto scelti = genera(s, {20, 100, 4280, MetodoStatistico::RitFreq, false});
    ASSERT_EQ(scelti.size(), 20u);
    // Two least frequent numbers of the last 90 draws (ties: lower number first) ...
    StatisticheArchivio f;
    ElaboraFrequenze(f, a, 4280, 90);
    std::vector<int> perFrequenza(90);
    for (int n = 1; n <= 90; ++n) perFrequenza[static_cast<std::size_t>(n - 1)] = n;
    std::stable_sort(perFrequenza.begin(), perFrequenza.end(),
                     [&](int x, int y) { return f.ConteggioNumeri[static_cast<std::size_t>(x)] < f.ConteggioNumeri[static_cast<std::size_t>(y)]; });
    EXPECT_EQ(scelti[0], perFrequenza[0]);
    EXPECT_EQ(scelti[1], perFrequenza[1]);
    // ... then the two most delayed of the rest (delays at most 90).
    Elabora(f, a, 4280, 0);
    std::vector<int> perRitardo;
    for (int k = 1; k <= 90; ++k) {
        const int n = f.ClassificaNumeri(k, 2);
        if (f.StatisticheNumeri(n, 1) <= 90 && n != scelti[0] && n != scelti[1]) perRitardo.push_back(n);
    }
    EXPECT_EQ(scelti[2], perRitardo[0]);
    EXPECT_EQ(scelti[3], perRitardo[1]);

    // The magic combination with N = 6: one by posizioni_ritardo, one least frequent, one most
    // delayed, three by score.
    StatisticheArchivio m;
    TabellaPronostico t{};
    const auto magica = genera(m, {6, 100, 4280, MetodoStatistico::RitFreq, true}, nullptr, &t);
    ASSERT_EQ(magica.size(), 6u);
    EXPECT_EQ(magica[0], OrdinePerRitardo(t)[0].Numeri);
}

TEST(GeneraPronostico, ShortfallWhenTooFewNumbersCanBeTaken) {
    // "omogeneo" cannot reach the rows before a group's middle in its second passes.
    StatisticheArchivio s;
    bool completo = true;
    const auto omogeneo = genera(s, {90, 100, 4280, MetodoStatistico::Omogeneo, false}, &completo);
    EXPECT_FALSE(completo);
    EXPECT_LT(omogeneo.size(), 90u);
    // "posizioni ritardo" takes every number in the end.
    const auto posizioni = genera(s, {90, 100, 4280, MetodoStatistico::PosizioniRitardo, false}, &completo);
    EXPECT_TRUE(completo);
    EXPECT_EQ(std::set<int>(posizioni.begin(), posizioni.end()).size(), 90u);
}

TEST(GeneraPronostico, PassesOfPosizioniRitardoByHand) {
    // Groups of frequenze_posizioni_ritardo: 9 (numbers 1..6), 5 (7..8), 0 (the rest).
    TabellaPronostico t{};
    for (int n = 1; n <= 90; ++n) {
        auto& r = t[static_cast<std::size_t>(n - 1)];
        r.Numeri = n;
        r.frequenze_posizioni_ritardo = n <= 6 ? 9 : n <= 8 ? 5 : 0;
        r.frequenze = n == 5 ? 7 : 1;   // 5 leads its group
    }
    NumeriScelti scelti;
    scelti.scegli(2);   // taken earlier: passed over, does not use up the group's four
    ScegliPosizioniRitardo(t, 12, scelti);
    // First pass: 5, 1, 3, 4 of the first group; 7, 8; 9, 10, 11, 12 of the last. Count 11 with 2.
    // Second pass: 6.
    EXPECT_EQ(scelti.ordine(), (std::vector<int>{2, 5, 1, 3, 4, 7, 8, 9, 10, 11, 12, 6}));
}

TEST(GeneraPronostico, DecadeScores) {
    ValoriNumeri v{};
    for (int n = 1; n <= 10; ++n) v[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n);   // average Int(5.5 + 0.5) = 6
    for (int n = 11; n <= 20; ++n) v[static_cast<std::size_t>(n)] = 4;                              // average 4
    v[21] = 5;                                                                                      // 5 / 10: Int(1) = 1
    const ValoriNumeri p = PunteggiDecine(v);
    EXPECT_EQ(p[1], 5);
    EXPECT_EQ(p[6], 0);
    EXPECT_EQ(p[10], 4);
    EXPECT_EQ(p[15], 0);
    EXPECT_EQ(p[21], 4);
    EXPECT_EQ(p[22], 1);
}

TEST(PronosticoRitFreq, SharesOfDelayedAndFrequentNumbers) {
    struct Caso {
        int N;
        double ritardo, frequenti;
        int ritardati, frequentiAttesi;
    };
    const Caso casi[] = {
        {20, 50, 50, 10, 10}, {15, 50, 50, 8, 7}, {58, 50, 50, 30, 28},   // 58 / 100 * 50 = 28.999999999999996
        {29, 0, 100, 1, 28},  {30, 50, 50, 15, 15}, {25, 50, 50, 13, 12}, {6, 100, 0, 6, 0},
        {90, 30, 70, 27, 63},
    };
    for (const Caso& c : casi) {
        const QuoteRitFreq q = CalcolaQuote(c.N, c.ritardo, c.frequenti);
        EXPECT_EQ(q.ritardati, c.ritardati) << c.N;
        EXPECT_EQ(q.frequenti, c.frequentiAttesi) << c.N;
    }
}

TEST(PronosticoRitFreq, FrequentShareSkipsTheDelayedNumbers) {
    ValoriNumeri perRitardo{}, perFrequenza{};
    for (int k = 1; k <= 90; ++k) {
        perRitardo[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
        perFrequenza[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(91 - k);
    }
    perFrequenza[2] = 3;   // already taken as delayed
    perFrequenza[3] = 89;
    NumeriScelti scelti;
    ScegliDaClassifica(perRitardo, 3, scelti);
    ScegliDaClassifica(perFrequenza, 3, scelti);
    EXPECT_EQ(scelti.ordine(), (std::vector<int>{1, 2, 3, 90, 89, 87}));
    // A share of 0 takes nothing; a ranking of zeros (a failed ranking) takes nothing either.
    NumeriScelti vuoto;
    ScegliDaClassifica(perRitardo, 0, vuoto);
    ScegliDaClassifica(ValoriNumeri{}, 5, vuoto);
    EXPECT_EQ(vuoto.conteggio(), 0);
}

TEST(PronosticoCasuale, DistinctNumbersInRange) {
    struct Caso {
        double r;
        int n;
    };
    // r * 90 in single precision to seven digits: values a hair below 1 would give 91.
    const Caso casi[] = {{0.0, 1}, {0.5, 46}, {0.011111, 1}, {0.0111112, 2}, {0.99999, 90}, {0.9999999999, 90},
                         {std::nextafter(1.0, 0.0), 90}};
    for (const Caso& c : casi) EXPECT_EQ(NumeroDa1a90(c.r), c.n) << c.r;

    for (int N : {6, 20, 89, 90}) {
        GeneratoreCasuale g(12345);
        NumeriScelti scelti;
        ScegliCasuali(g, N, scelti);
        ASSERT_EQ(scelti.conteggio(), N);
        const std::set<int> distinti(scelti.ordine().begin(), scelti.ordine().end());
        EXPECT_EQ(static_cast<int>(distinti.size()), N);
        EXPECT_GE(*distinti.begin(), 1);
        EXPECT_LE(*distinti.rbegin(), 90);
    }
    // The same seed gives the same numbers; the generator's values lie in [0, 1).
    GeneratoreCasuale g1(7), g2(7);
    NumeriScelti x, y;
    ScegliCasuali(g1, 20, x);
    ScegliCasuali(g2, 20, y);
    EXPECT_EQ(x.ordine(), y.ordine());
    for (int i = 0; i < 10000; ++i) {
        const double r = g1.Prossimo();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}
