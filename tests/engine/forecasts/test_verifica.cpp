// The back-test: the replay frame (steps, wins, intervals, stop), each method's step against the
// plain transcription, and the repeatability of the statistical replays.
#include <gtest/gtest.h>

#include "archive/database_spedito.h"
#include "engine/forecasts/verifica.h"
#include "forecasts/pronostico_letterale.h"

using namespace quintora;

namespace {

const ArchivioPronostici& Spedito() {
    static const ArchivioPronostici a(prova::ArchivioSpedito());
    return a;
}

Estrazione estrazione(std::int32_t id, std::array<int, 6> sei, int jolly = 90) {
    Estrazione e;
    e.id = id;
    for (std::size_t k = 0; k < 6; ++k) e.num[k + 1] = static_cast<std::int16_t>(sei[k]);
    e.num[7] = static_cast<std::int16_t>(jolly);
    return e;
}

// 4000 draws of 7..12, but 1 2 3 7 8 9 at 3511 and 4 5 6 7 8 9 at 3531. "Basato su freq e ritardi"
// with N = 6 and 50/50 takes the three most delayed (never drawn, lowest first) and 7 8 9: it
// scores 6 points on 3511 and 3531 only, 3 elsewhere.
ArchivioPronostici DueVincite(std::array<int, 6> seconda = {4, 5, 6, 7, 8, 9}, int jolly = 90) {
    std::vector<Estrazione> d;
    for (std::int32_t i = 1; i <= 4000; ++i)
        d.push_back(i == 3511   ? estrazione(i, {1, 2, 3, 7, 8, 9})
                    : i == 3531 ? estrazione(i, seconda, jolly)
                                : estrazione(i, {7, 8, 9, 10, 11, 12}));
    return ArchivioPronostici(d);
}

struct Corsa {
    std::vector<std::int32_t> passi;
    std::vector<std::string> righe;
    RisultatoVerifica r;
};

Corsa corri(const ArchivioPronostici& a, TipologiaPronostico tipo, std::int32_t M, std::int32_t W, ValoriPasso v,
            std::int32_t fermaDopo = -1, std::uint64_t seme = 1) {
    Corsa c;
    StatisticheArchivio s;
    GeneratoreCasuale g(seme);
    RichiamiVerifica richiami;
    richiami.valori = [&] { return v; };
    richiami.vincita = [&](const VincitaVerifica& w) { c.righe.push_back(TestoVincita(w)); };
    richiami.dopoIlPasso = [&](std::int32_t i) {
        c.passi.push_back(i);
        return i != fermaDopo;
    };
    c.r = VerificaPronostici(s, a, g, tipo, a.dimensione(), M, W, richiami);
    return c;
}

} // namespace

TEST(VerificaPronostici, FrameStepsWinsAndMeanInterval) {
    const ArchivioPronostici a = DueVincite();
    const Corsa c = corri(a, TipologiaPronostico::FreqRit, 500, 100, {6, 4, 50, 50});
    ASSERT_EQ(c.passi.size(), 500u);
    EXPECT_EQ(c.passi.front(), 3500);
    EXPECT_EQ(c.passi.back(), 3999);
    EXPECT_EQ(c.righe, (std::vector<std::string>{
                           "Estrazione: 3510 - Punti: 6 - Numero estrazioni trascorse dalla precedente: 11",
                           "Estrazione: 3530 - Punti: 6 - Numero estrazioni trascorse dalla precedente: 20"}));
    EXPECT_EQ(c.r.esito, EsitoVerifica::Completa);
    EXPECT_EQ(TestoRisultato(c.r.vincite, c.r.sommaIntervalli),
              "Numero Vincite Effettuate: 2 - Media numero estrazioni tra una vincita e l'altra: 15");
    // Three points on every other step: P = 3 wins everywhere, the first win at 3500 one draw in.
    const Corsa tutte = corri(a, TipologiaPronostico::FreqRit, 500, 100, {6, 3, 50, 50});
    ASSERT_EQ(tutte.righe.size(), 500u);
    EXPECT_EQ(tutte.righe.front(), "Estrazione: 3500 - Punti: 3 - Numero estrazioni trascorse dalla precedente: 1");
    // With no win the result line is empty.
    EXPECT_EQ(TestoRisultato(0, 0), "");
}

TEST(VerificaPronostici, SixPointsNeedAllSixDrawnNumbers) {
    EXPECT_EQ(corri(DueVincite(), TipologiaPronostico::FreqRit, 500, 100, {6, 6, 50, 50}).r.vincite, 2);
    // Draw 3531 holds five of the forecast 4 5 6 7 8 9 and has the sixth, 9, as its jolly: five
    // points, a win at P = 5 but not at P = 6.
    const ArchivioPronostici a = DueVincite({4, 5, 6, 7, 8, 10}, 9);
    const Corsa sei = corri(a, TipologiaPronostico::FreqRit, 500, 100, {6, 6, 50, 50});
    EXPECT_EQ(sei.righe, (std::vector<std::string>{
                             "Estrazione: 3510 - Punti: 6 - Numero estrazioni trascorse dalla precedente: 11"}));
    const Corsa cinque = corri(a, TipologiaPronostico::FreqRit, 500, 100, {6, 5, 50, 50});
    ASSERT_EQ(cinque.righe.size(), 2u);
    EXPECT_EQ(cinque.righe[1], "Estrazione: 3530 - Punti: 5 - Numero estrazioni trascorse dalla precedente: 20");
}

TEST(VerificaPronostici, NinetyNumbersWinEveryStep) {
    struct Caso {
        TipologiaPronostico tipo;
        const char* nome;
    };
    const Caso casi[] = {{TipologiaPronostico::StatisticoPosizioni, "posizioni"},
                         {TipologiaPronostico::FreqRit, "freq e ritardi"},
                         {TipologiaPronostico::Casuale, "casuale"}};
    for (const Caso& c : casi) {
        const Corsa r = corri(Spedito(), c.tipo, 60, 100, {90, 6, 50, 50});
        EXPECT_EQ(r.r.vincite, 60) << c.nome;
        EXPECT_EQ(r.r.sommaIntervalli, 60) << c.nome;
    }
}

TEST(VerificaPronostici, StopKeepsTheLinesWrittenSoFar) {
    const ArchivioPronostici a = DueVincite();
    const Corsa c = corri(a, TipologiaPronostico::FreqRit, 500, 100, {6, 4, 50, 50}, 3520);
    EXPECT_EQ(c.r.esito, EsitoVerifica::Interrotta);
    EXPECT_EQ(c.passi.back(), 3520);
    EXPECT_EQ(c.righe.size(), 1u);
    EXPECT_EQ(c.r.vincite, 1);
}

TEST(VerificaPronostici, StatisticalStepsMatchTheTranscription) {
    // Steps near the start, where the window's delay rankings fail and read what the previous step
    // left, and steps at the end of the archive; the shared arrays are carried from step to step.
    const ArchivioPronostici& a = Spedito();
    struct Caso {
        TipologiaPronostico tipo;
        std::int32_t da, a, W;
        int N;
    };
    const Caso casi[] = {{TipologiaPronostico::StatisticoMedie, 95, 175, 100, 30},
                         {TipologiaPronostico::StatisticoPosizioni, 95, 175, 100, 30},
                         {TipologiaPronostico::StatisticoMedie, 4230, 4279, 100, 6},
                         {TipologiaPronostico::StatisticoPosizioni, 4230, 4279, 250, 45},
                         {TipologiaPronostico::StatisticoMedie, 40, 60, 10, 90}};
    for (const Caso& c : casi) {
        StatisticheArchivio veloce, piana;
        for (std::int32_t i = c.da; i <= c.a; ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const bool medie = c.tipo == TipologiaPronostico::StatisticoMedie;
            TabellaPronostico t{};
            const NumeriScelti scelti = medie ? PronosticoStatisticoMedie(veloce, a, i, c.W, c.N, &t)
                                              : PronosticoStatisticoPosizioni(veloce, a, i, c.W, c.N, &t);
            const auto attesi = medie ? letterale::PassoMedie(piana, a.estrazioni(), i, c.W, c.N)
                                      : letterale::PassoPosizioni(piana, a.estrazioni(), i, c.W, c.N);
            ASSERT_EQ(scelti.ordine(), attesi);
            ASSERT_TRUE(veloce.StatisticheNumeri == piana.StatisticheNumeri);
            ASSERT_TRUE(veloce.ConteggioNumeri == piana.ConteggioNumeri);
        }
    }
}

TEST(VerificaPronostici, FreqRitStepMatchesTheProcedures) {
    // As of draw i: the delayed share from Elabora(i, 0), the frequent share from Elabora2(i, 500).
    const ArchivioPronostici& a = Spedito();
    for (std::int32_t i : {50, 300, 4000}) {
        StatisticheArchivio s, p;
        const NumeriScelti scelti = PronosticoFreqRit(s, a, i, {25, 5, 50, 50});
        const bool ritardiRiusciti = letterale::Elabora(p, a.estrazioni(), i, 0);
        std::vector<int> attesi;
        for (int k = 1; k <= 90 && ritardiRiusciti && attesi.size() < 13; ++k) attesi.push_back(p.ClassificaNumeri(k, 2));
        letterale::Elabora2(p, a.estrazioni(), i, 500);
        for (int k = 1, presi = 0; k <= 90 && presi < 12; ++k) {
            const int n = p.ConteggioNumeri[static_cast<std::size_t>(k)];
            if (std::find(attesi.begin(), attesi.end(), n) != attesi.end()) continue;
            attesi.push_back(n);
            ++presi;
        }
        EXPECT_EQ(scelti.ordine(), attesi) << i;
        EXPECT_TRUE(s.StatisticheNumeri == p.StatisticheNumeri);
    }
}

TEST(VerificaPronostici, StatisticalRunsAreRepeatableAndLeaveTheLastTable) {
    for (TipologiaPronostico tipo : {TipologiaPronostico::StatisticoMedie, TipologiaPronostico::StatisticoPosizioni}) {
        const Corsa prima = corri(Spedito(), tipo, 500, 100, {30, 4, 50, 50}, -1, 1);
        const Corsa seconda = corri(Spedito(), tipo, 500, 100, {30, 4, 50, 50}, -1, 99);
        EXPECT_FALSE(prima.righe.empty());
        EXPECT_EQ(prima.righe, seconda.righe);
        EXPECT_EQ(prima.r.vincite, seconda.r.vincite);
        // The table of the last step is the dialog's for U = T - 1 and the same W.
        ASSERT_TRUE(prima.r.tabella.has_value());
        StatisticheArchivio s;
        const StatistichePronostico st = CalcolaStatistichePronostico(s, Spedito(), 4279, 100);
        EXPECT_TRUE(*prima.r.tabella == st.righe);
    }
}
