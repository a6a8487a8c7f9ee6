// The statistics of the forecasts checked against the plain cursor transcription: the three
// ranking procedures, the table Pronostico with its delay histogram, and what every call leaves in
// the shared arrays, on the shipped archive (including the short archive near its start, where the
// delay scans fail) and on small archives made by hand.
#include <gtest/gtest.h>

#include "archive/database_spedito.h"
#include "engine/forecasts/archivio_pronostici.h"
#include "engine/forecasts/generatore.h"
#include "forecasts/pronostico_letterale.h"
#include "support/archivio_prova.h"

using namespace quintora;

namespace {

using Archivio = std::vector<Estrazione>;
using prova::ArchivioDi;
using prova::Sei;

// Shared arrays full of values no computation writes, so that "left as it was" shows.
StatisticheArchivio sporche() {
    StatisticheArchivio s;
    for (int n = 0; n <= 90; ++n) {
        for (int c = 0; c <= 2; ++c) {
            s.StatisticheNumeri(n, c) = static_cast<std::int16_t>(1000 + 3 * n + c);
            s.ClassificaNumeri(n, c) = static_cast<std::int16_t>(2000 + 5 * n + c);
        }
        s.ConteggioNumeri[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(3000 + n);
    }
    return s;
}

const ArchivioPronostici& Spedito() {
    static const ArchivioPronostici a(prova::ArchivioSpedito());
    return a;
}

std::string arrays(const StatisticheArchivio& s) {
    std::string t;
    for (int n = 1; n <= 90; ++n)
        t += std::to_string(s.StatisticheNumeri(n, 1)) + "/" + std::to_string(s.StatisticheNumeri(n, 2)) + "/" +
             std::to_string(s.ClassificaNumeri(n, 2)) + "/" + std::to_string(s.ConteggioNumeri[static_cast<std::size_t>(n)]) + " ";
    return t;
}

} // namespace

// The shipped archive has every number drawn by draw 68: delay scans from before it fail.
TEST(ProcedurePronostici, ShippedArchiveMatchesTheCursorTranscription) {
    const ArchivioPronostici& a = Spedito();
    ASSERT_EQ(a.dimensione(), 4280);
    const std::int32_t Us[] = {-3, 0, 1, 2, 5, 30, 67, 68, 69, 120, 499, 500, 501, 567, 568, 1000, 4279, 4280, 9999};
    const std::int32_t ns[] = {0, 1, 3, 10, 67, 90, 100, 499, 500, 501, 4280};
    for (std::int32_t U : Us)
        for (std::int32_t n : ns) {
            SCOPED_TRACE("U " + std::to_string(U) + ", n " + std::to_string(n));
            struct Procedura {
                const char* nome;
                bool (*veloce)(StatisticheArchivio&, const ArchivioPronostici&, std::int32_t, std::int32_t);
                bool (*piana)(StatisticheArchivio&, const Archivio&, std::int32_t, std::int32_t);
            };
            const Procedura procedure[] = {
                {"Elabora", Elabora, letterale::Elabora},
                {"Elabora2", Elabora2, letterale::Elabora2},
                {"ElaboraFrequenze", ElaboraFrequenze, letterale::ElaboraFrequenze},
            };
            for (const Procedura& p : procedure) {
                SCOPED_TRACE(p.nome);
                StatisticheArchivio veloce = sporche(), piana = sporche();
                EXPECT_EQ(p.veloce(veloce, a, U, n), p.piana(piana, a.estrazioni(), U, n));
                EXPECT_EQ(arrays(veloce), arrays(piana));
                EXPECT_TRUE(veloce.StatisticheNumeri == piana.StatisticheNumeri);
                EXPECT_TRUE(veloce.ClassificaNumeri == piana.ClassificaNumeri);
            }
        }
}

TEST(ProcedurePronostici, FailureStatesOnAShortArchive) {
    // 1..6 and 7..12 only: every other number is in no draw, so a delay scan runs past the first.
    const ArchivioPronostici a(ArchivioDi({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 2, 3, 7, 8, 9}}, 90));
    StatisticheArchivio s = sporche();
    const StatisticheArchivio prima = s;
    // No draw up to U: nothing changes.
    EXPECT_FALSE(Elabora(s, a, 0, 0));
    EXPECT_FALSE(ElaboraFrequenze(s, a, 0, 5));
    EXPECT_EQ(arrays(s), arrays(prima));
    // Elabora2 has cleared StatisticheNumeri and ConteggioNumeri before it fails.
    EXPECT_FALSE(Elabora2(s, a, 0, 5));
    EXPECT_EQ(s.StatisticheNumeri(7, 1), 0);
    EXPECT_EQ(s.ConteggioNumeri[7], 0);
    EXPECT_EQ(s.ClassificaNumeri(7, 2), prima.ClassificaNumeri(7, 2));
    // Number 13 is in none of the three draws: the scan of 13 fails after counting 3 draws.
    s = sporche();
    EXPECT_FALSE(Elabora(s, a, 3, 0));
    EXPECT_EQ(s.ConteggioNumeri[1], 0);    // in draw 3
    EXPECT_EQ(s.ConteggioNumeri[4], 2);    // in draw 1
    EXPECT_EQ(s.ConteggioNumeri[13], 3);   // the draws scanned before the failure
    EXPECT_EQ(s.ConteggioNumeri[14], 0);
    EXPECT_EQ(s.ClassificaNumeri(1, 2), 0);
    EXPECT_EQ(s.StatisticheNumeri(5, 1), prima.StatisticheNumeri(5, 1));
    // A window longer than the archive counts every draw, then fails.
    s = sporche();
    EXPECT_FALSE(ElaboraFrequenze(s, a, 3, 10));
    EXPECT_EQ(s.ConteggioNumeri[1], 2);
    EXPECT_EQ(s.ConteggioNumeri[12], 1);
    EXPECT_EQ(s.ClassificaNumeri(4, 2), 0);
    // Elabora2 never fails on a short archive: it counts all the draws.
    EXPECT_TRUE(Elabora2(s, a, 3, 500));
    EXPECT_EQ(s.ConteggioNumeri[1], 1);   // 1 2 3 7 8 9 twice each, lower first
    EXPECT_EQ(s.ConteggioNumeri[6], 9);
    EXPECT_EQ(s.ConteggioNumeri[7], 4);
}

TEST(ProcedurePronostici, RankingsOfTheEdgeCases) {
    // 600 draws: 1..6 drawn only in the last, 7..12 in every other.
    Archivio d;
    for (int i = 1; i <= 600; ++i) {
        Estrazione e;
        e.id = i;
        const int base = i == 600 ? 0 : (i % 2 ? 6 : 12 + (i / 2) % 13 * 6);
        for (int k = 1; k <= 6; ++k) e.num[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(base + k);
        e.num[7] = 90;
        d.push_back(e);
    }
    const ArchivioPronostici a(d);
    StatisticheArchivio s;
    ASSERT_TRUE(Elabora(s, a, 600, 0));
    EXPECT_EQ(s.StatisticheNumeri(1, 1), 0);
    EXPECT_EQ(s.StatisticheNumeri(7, 1), 1);
    // Delay 0 ranks last; equal delays: lower number first in ClassificaNumeri, last in ConteggioNumeri.
    EXPECT_EQ(s.ClassificaNumeri(90, 2), 6);
    EXPECT_EQ(s.ClassificaNumeri(85, 2), 1);
    EXPECT_EQ(s.ConteggioNumeri[1], 6);
    for (int k = 1; k <= 90; ++k) EXPECT_EQ(s.ConteggioNumeri[static_cast<std::size_t>(k)], s.ClassificaNumeri(91 - k, 2));
    // Three draws back, 1..6 had never been drawn: delay 500 (600 draws, so the scan does not fail).
    ASSERT_TRUE(Elabora(s, a, 600, 3));
    EXPECT_EQ(s.StatisticheNumeri(1, 1), 500);
    EXPECT_EQ(s.ClassificaNumeri(1, 2), 1);
    // A U above the highest id behaves as the highest.
    StatisticheArchivio t;
    ASSERT_TRUE(Elabora(t, a, 60000, 3));
    EXPECT_TRUE(t.StatisticheNumeri == s.StatisticheNumeri);
    // Elabora2: the three arrays hold the same ranking; column 1 is 0.
    ASSERT_TRUE(Elabora2(s, a, 600, 500));
    for (int k = 1; k <= 90; ++k) {
        EXPECT_EQ(s.ClassificaNumeri(k, 2), s.StatisticheNumeri(k, 2));
        EXPECT_EQ(s.ConteggioNumeri[static_cast<std::size_t>(k)], s.StatisticheNumeri(k, 2));
        EXPECT_EQ(s.StatisticheNumeri(k, 1), 0);
    }
    EXPECT_EQ(s.ClassificaNumeri(1, 2), 7);
    // ElaboraFrequenze: six presences a draw, no ranking.
    ASSERT_TRUE(ElaboraFrequenze(s, a, 600, 77));
    int somma = 0;
    for (int n = 1; n <= 90; ++n) {
        somma += s.ConteggioNumeri[static_cast<std::size_t>(n)];
        EXPECT_EQ(s.ClassificaNumeri(n, 2), 0);
    }
    EXPECT_EQ(somma, 6 * 77);
}

// Table Pronostico (statistics steps) against the transcription, from shared arrays left by an
// earlier computation: near the archive's start the window's delay rankings fail and the
// histogram reads what they leave.
TEST(StatistichePronostico, MatchTheTranscriptionAtManyDrawsAndWindows) {
    const ArchivioPronostici& a = Spedito();
    struct Caso {
        std::int32_t U, W;
    };
    const Caso casi[] = {{4280, 100}, {4280, 10}, {4280, 999}, {3000, 150}, {600, 500}, {568, 500},
                         {200, 100}, {168, 100}, {167, 100}, {120, 100}, {100, 100}, {69, 20},
                         {40, 10},   {60, 100},  {5, 10},    {0, 100},   {1, 1},     {4280, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE("U " + std::to_string(c.U) + ", W " + std::to_string(c.W));
        for (int partenza = 0; partenza < 2; ++partenza) {
            StatisticheArchivio veloce = sporche(), piana = sporche();
            if (partenza == 1) {   // as the delay window leaves them
                ElaboraRitardi(veloce, a.estrazioni(), Esamina::Ultime, a.dimensione());
                piana = veloce;
            }
            const StatistichePronostico st = CalcolaStatistichePronostico(veloce, a, c.U, c.W);
            const TabellaPronostico attesa = letterale::Statistiche(piana, a.estrazioni(), c.U, c.W);
            for (int n = 0; n < 90; ++n) {
                const auto& x = st.righe[static_cast<std::size_t>(n)];
                const auto& y = attesa[static_cast<std::size_t>(n)];
                EXPECT_EQ(x, y) << "number " << n + 1 << ": " << x.posizioni_ritardo << " "
                                << x.frequenze_posizioni_ritardo << " " << x.frequenze << " against "
                                << y.posizioni_ritardo << " " << y.frequenze_posizioni_ritardo << " " << y.frequenze;
            }
            EXPECT_EQ(arrays(veloce), arrays(piana));
        }
    }
}

TEST(StatistichePronostico, HistogramByHand) {
    // Draws 1..15 hold the numbers 1..90 six at a time; then 85..90, 79..84, 85..90 again.
    Archivio d;
    for (int b = 0; b < 15; ++b) {
        Estrazione e;
        e.id = b + 1;
        for (int k = 1; k <= 6; ++k) e.num[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(6 * b + k);
        d.push_back(e);
    }
    for (int base : {84, 78, 84}) {
        Estrazione e;
        e.id = static_cast<std::int32_t>(d.size() + 1);
        for (int k = 1; k <= 6; ++k) e.num[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(base + k);
        d.push_back(e);
    }
    const ArchivioPronostici a(d);
    // Window of 3 draws up to draw 18: 85..90 had been absent 0 draws before draw 16, 79..84 two
    // draws before draw 17, 85..90 one draw before draw 18: H(0) = H(1) = H(2) = 6.
    StatisticheArchivio s;
    const StatistichePronostico st = CalcolaStatistichePronostico(s, a, 18, 3);
    struct Caso {
        int n, posizioni, gruppo, frequenze;
    };
    const Caso casi[] = {{85, 0, 6, 2}, {90, 0, 6, 2}, {79, 1, 6, 1}, {84, 1, 6, 1}, {78, 0, 0, 0}, {1, 0, 0, 0}};
    for (const Caso& c : casi) {
        const auto& r = st.righe[static_cast<std::size_t>(c.n - 1)];
        EXPECT_EQ(r.Numeri, c.n);
        EXPECT_EQ(r.posizioni_ritardo, c.posizioni) << c.n;
        EXPECT_EQ(r.frequenze_posizioni_ritardo, c.gruppo) << c.n;
        EXPECT_EQ(r.frequenze, c.frequenze) << c.n;
    }
    EXPECT_EQ(st.ritardi[78], 5);   // above W: every statistic 0
    EXPECT_EQ(st.ritardi[1], 17);

    // Three draws where most numbers never appear: every delay ranking fails and the histogram reads
    // column 1 as it was (all 0 here): H(0) = 18 for every number.
    const ArchivioPronostici corto(ArchivioDi({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 2, 3, 7, 8, 9}}, 90));
    StatisticheArchivio z;
    const StatistichePronostico sz = CalcolaStatistichePronostico(z, corto, 3, 3);
    EXPECT_EQ(sz.righe[40].frequenze_posizioni_ritardo, 18);
    EXPECT_EQ(sz.righe[40].posizioni_ritardo, 0);
}
