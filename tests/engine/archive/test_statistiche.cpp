// Delays, presences and rankings, checked against plain step-by-step computations written here and
// against what each computation must leave in the three shared arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "archive/database_spedito.h"
#include "engine/archive/statistiche.h"
#include "support/archivio_prova.h"

using namespace quintora;

namespace {

using Archivio = std::vector<Estrazione>;
using prova::ArchivioDi;
using prova::Sei;

// D random valid draws (fixed seed); `escluso` never drawn when not 0.
Archivio casuale(int D, unsigned seme, int escluso = 0) {
    // The generator is seeded, so every run builds the same archive. The urn holds 1..90 without
    // `escluso`, so with `escluso` = 90 only 89 numbers can ever be drawn.
    std::mt19937 gen(seme);
    std::vector<std::int16_t> urna;
    for (int n = 1; n <= 90; ++n)
        if (n != escluso) urna.push_back(static_cast<std::int16_t>(n));
    Archivio a;
    for (int i = 1; i <= D; ++i) {
        std::shuffle(urna.begin(), urna.end(), gen);
        Estrazione e;
        // The ids run 1, 2, 3, … so a draw's id equals its 1-based position, which the plain
        // computations below use as an index.
        e.id = i;
        e.estrazione = "2020-01-01";
        // The first six shuffled numbers fill slots 1..6; slot 0 is left unused, so each draw
        // holds six distinct numbers.
        std::copy_n(urna.begin(), 6, e.num.begin() + 1);
        std::sort(e.num.begin() + 1, e.num.begin() + 7);
        // A seventh distinct number goes to slot 7. `tiene` and `presenzePiane` read only slots
        // 1..6, so the expected values here never include it.
        e.num[7] = urna[6];
        a.push_back(e);
    }
    return a;
}

// ---- Plain transcriptions: a cursor walking the draws one at a time ----

bool tiene(const Estrazione& e, int n) {
    // Only slots 1..6 count as drawn. A number repeated in those slots still gives a single true.
    for (int i = 1; i <= 6; ++i)
        if (e.num[static_cast<std::size_t>(i)] == n) return true;
    return false;
}

// Delay of n scanning back from position `inizio` at most `limite` draws; -1 when the scan would
// read before the first draw.
int ritardoPiano(const Archivio& a, int inizio, int limite, int n) {
    // The position `p` is 1-based and is read as a[p - 1]. For draws {1..6}, {3,10,20,30,40,50},
    // {1,7,11..14} with inizio 3 and limite 3, n = 3 gives 1 and n = 90 gives 3. With limite 4, n
    // = 90 reaches p = 0 and gives -1.
    int conta = 0;
    int p = inizio;
    for (int passo = 0; passo < limite; ++passo) {
        // The check comes before the read, so the index is never negative. A limite no larger than
        // `inizio` can never give -1.
        if (p < 1) return -1;
        if (tiene(a[static_cast<std::size_t>(p - 1)], n)) break;
        ++conta;
        --p;
    }
    return conta;
}

// This counts slots 1..6 of positions da..fino, both ends included. A repeated value counts every
// time, values outside 1..90 are skipped, and c[0] stays 0. When fino < da, every count is 0.
std::array<int, 91> presenzePiane(const Archivio& a, int da, int fino) {
    std::array<int, 91> c{};
    for (int p = da; p <= fino; ++p)
        for (int i = 1; i <= 6; ++i) {
            const int v = a[static_cast<std::size_t>(p - 1)].num[static_cast<std::size_t>(i)];
            if (v >= 1 && v <= 90) ++c[static_cast<std::size_t>(v)];
        }
    return c;
}

// The ranking loop: values from the top (or the bottom) and, within a value, numbers 1..90.
std::vector<int> classificaPiana(const std::array<int, 91>& v, bool decrescente) {
    // The values run from the maximum down to 0, or from 0 up. Only values 0..m are listed, so the
    // result has the leading 0 plus all of 1..90 only when no value is negative. Example: v[2] =
    // v[4] = 9, v[90] = 1, the rest 0, descending gives 0, 2, 4, 90, 1, 3, 5, …
    const int m = *std::max_element(v.begin() + 1, v.end());
    // The leading 0 makes index k hold rank k, as in column 2 of ClassificaNumeri.
    std::vector<int> ordine{0};
    for (int i = 0; i <= m; ++i) {
        const int valore = decrescente ? m - i : i;
        for (int n = 1; n <= 90; ++n)
            if (v[static_cast<std::size_t>(n)] == valore) ordine.push_back(n);
    }
    return ordine;
}

// Ranks 1..90 are read from column 2 behind a leading 0, so the result compares directly with
// `classificaPiana`.
std::vector<int> classificaDi(const StatisticheArchivio& s) {
    std::vector<int> c{0};
    for (int k = 1; k <= 90; ++k) c.push_back(s.ClassificaNumeri(k, 2));
    return c;
}
// All 91 entries are copied, index 0 included.
std::vector<int> conteggioDi(const StatisticheArchivio& s) {
    return {s.ConteggioNumeri.begin(), s.ConteggioNumeri.end()};
}
// Rows 0..90 are read, so row 0 of the column is compared too.
std::vector<int> colonnaDi(const StatisticheArchivio& s, int c) {
    std::vector<int> v;
    for (int n = 0; n <= 90; ++n) v.push_back(s.StatisticheNumeri(n, c));
    return v;
}
// r[k] = classifica[91 - k], so rank 1 takes the last-ranked number. The input needs 91 entries.
std::vector<int> rovescio(const std::vector<int>& classifica) {
    std::vector<int> r{0};
    for (int k = 1; k <= 90; ++k) r.push_back(classifica[static_cast<std::size_t>(91 - k)]);
    return r;
}
std::vector<int> zeri() { return std::vector<int>(91, 0); }
// All three columns of all 91 rows must be 0.
bool classificaTuttaZero(const StatisticheArchivio& s) {
    for (int r = 0; r <= 90; ++r)
        for (int c = 0; c <= 2; ++c)
            if (s.ClassificaNumeri(r, c) != 0) return false;
    return true;
}

// Arrays filled with recognisable values, to see what a computation leaves alone.
StatisticheArchivio sporche() {
    // Every cell gets its own value: StatisticheNumeri(5, 2) is 1052 and ConteggioNumeri[7] is
    // 3007, while ClassificaNumeri holds 2000 + n in each column. A cell that still holds its
    // value was left alone. Every value fits in int16.
    StatisticheArchivio s;
    for (int n = 0; n <= 90; ++n) {
        for (int c = 0; c <= 2; ++c) {
            s.StatisticheNumeri(n, c) = static_cast<std::int16_t>(1000 + 10 * n + c);
            s.ClassificaNumeri(n, c) = static_cast<std::int16_t>(2000 + n);
        }
        s.ConteggioNumeri[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(3000 + n);
    }
    return s;
}

// Checks every array after the delay window's computation over positions [inizio - N + 1, inizio].
void verificaRitardi(const StatisticheArchivio& s, const StatisticheArchivio& prima, const Archivio& a,
                     int inizio, int N, const ValoriNumeri& restituiti) {
    // Each number's delay is scanned back from `inizio` for at most N draws. The delays are ranked
    // in descending order, and the test expects ConteggioNumeri to hold that ranking reversed.
    std::array<int, 91> attesi{};
    for (int n = 1; n <= 90; ++n) attesi[static_cast<std::size_t>(n)] = ritardoPiano(a, inizio, N, n);
    const auto classifica = classificaPiana(attesi, true);
    // ASSERT only leaves this helper; the calling test goes on.
    ASSERT_EQ(classificaDi(s), classifica);
    EXPECT_EQ(conteggioDi(s), rovescio(classifica));
    for (int n = 1; n <= 90; ++n) {
        EXPECT_EQ(s.StatisticheNumeri(n, 1), attesi[static_cast<std::size_t>(n)]) << n;
        EXPECT_EQ(restituiti[static_cast<std::size_t>(n)], attesi[static_cast<std::size_t>(n)]) << n;
    }
    // The delay computation must write only column 1, so columns 0 and 2 keep their marked values.
    EXPECT_EQ(colonnaDi(s, 2), colonnaDi(prima, 2));
    EXPECT_EQ(colonnaDi(s, 0), colonnaDi(prima, 0));
}

} // namespace

// ---- The archive's delay window ----

TEST(ElaboraRitardi, SmallArchiveByHand) {
    // 1..7 are all drawn and 8 is the lowest number in no draw, so 8 ranks first with delay 3. 14
    // is the highest number of the last draw, so it ranks last with delay 0.
    const auto a = ArchivioDi({{1, 2, 3, 4, 5, 6}, {3, 10, 20, 30, 40, 50}, {1, 7, 11, 12, 13, 14}});
    auto s = sporche();
    const auto prima = s;
    // Esamina::Ultime with 3 over 3 draws is a window ending at draw 3, so verificaRitardi is
    // given inizio = 3.
    const auto r = ElaboraRitardi(s, a, Esamina::Ultime, 3);
    ASSERT_TRUE(r);
    const std::pair<int, int> attesi[] = {{1, 0}, {7, 0}, {14, 0}, {3, 1}, {50, 1}, {2, 2}, {6, 2}, {90, 3}, {15, 3}};
    for (auto [n, d] : attesi) EXPECT_EQ(s.StatisticheNumeri(n, 1), d) << n;
    // Delay 3 first (numbers in none of the draws, ascending), the drawn ones of the last draw last.
    EXPECT_EQ(s.ClassificaNumeri(1, 2), 8);
    EXPECT_EQ(s.ClassificaNumeri(90, 2), 14);
    EXPECT_EQ(s.ConteggioNumeri[1], 14);   // highest-numbered of the least delayed
    EXPECT_EQ(s.ConteggioNumeri[90], 8);
    verificaRitardi(s, prima, a, 3, 3, *r);

    // The first two draws only.
    ASSERT_TRUE(ElaboraRitardi(s, a, Esamina::Prime, 2));
    EXPECT_EQ(s.StatisticheNumeri(1, 1), 1);
    EXPECT_EQ(s.StatisticheNumeri(3, 1), 0);
    EXPECT_EQ(s.StatisticheNumeri(7, 1), 2);
}

TEST(ElaboraRitardi, RangeOfOneDraw) {
    // With a one-draw window every delay is 0 or 1. The undrawn numbers come first, in ascending
    // order, then the six drawn ones, which are ascending because `casuale` sorted them.
    const auto a = casuale(20, 1);
    const auto& ultima = a.back();
    StatisticheArchivio s;
    ASSERT_TRUE(ElaboraRitardi(s, a, Esamina::Ultime, 1));
    std::vector<int> attesa{0};
    for (int n = 1; n <= 90; ++n)
        if (!tiene(ultima, n)) attesa.push_back(n);
    for (int i = 1; i <= 6; ++i) attesa.push_back(ultima.num[static_cast<std::size_t>(i)]);
    EXPECT_EQ(classificaDi(s), attesa);
    for (int n = 1; n <= 90; ++n) EXPECT_EQ(s.StatisticheNumeri(n, 1), tiene(ultima, n) ? 0 : 1);
}

TEST(ElaboraRitardi, TiesRankLowerNumberFirstAndReversedInTheCount) {
    // 3 and 7 both last seen in draw 1 of 13: delay 12, nobody else has 12.
    std::vector<Sei> draws{{3, 7, 80, 81, 82, 83}};
    // The later twelve draws repeat 1, 2, 4, 5, 6, and their sixth number runs 10..21, so 3, 7 and
    // 80..83 keep the delay of their one draw.
    for (int i = 0; i < 12; ++i) draws.push_back(Sei{1, 2, 4, 5, 6, static_cast<std::int16_t>(10 + i)});
    Archivio a;
    for (const auto& d : draws) {
        // Each sextuple becomes a one-draw archive, and its draw is renumbered to its position in
        // `a`.
        auto e = ArchivioDi({d}).front();
        e.id = static_cast<std::int32_t>(a.size() + 1);
        a.push_back(e);
    }
    StatisticheArchivio s;
    ASSERT_TRUE(ElaboraRitardi(s, a, Esamina::Ultime, 13));
    const auto c = classificaDi(s);
    // 3 and 7 have equal delays and nothing lies between them in numeric order within that group,
    // so 7 must come right after 3.
    const auto p3 = std::find(c.begin(), c.end(), 3) - c.begin();
    EXPECT_EQ(c[static_cast<std::size_t>(p3 + 1)], 7);
    const auto k = conteggioDi(s);
    // The search starts at index 1 so that ConteggioNumeri[0] is not matched. The reversed order
    // puts 3 right after 7.
    const auto q7 = std::find(k.begin() + 1, k.end(), 7) - k.begin();
    EXPECT_EQ(k[static_cast<std::size_t>(q7 + 1)], 3);
}

TEST(ElaboraRitardi, RepeatedOrOutOfRangeFieldsCountAsOneDrawOrNothing) {
    // Draw 2 holds 5 twice and a 0 and a 95: 5 has delay 0; nothing ends the count of other numbers.
    const auto a = ArchivioDi({{1, 2, 3, 4, 6, 90}, {5, 5, 0, 95, 10, 11}});
    StatisticheArchivio s;
    // 5 is in the last draw, giving 0; 90 is only in draw 1, giving 1; 89 is in neither, giving 2.
    // 0 and 95 match no number from 1 to 90.
    ASSERT_TRUE(ElaboraRitardi(s, a, Esamina::Ultime, 2));
    EXPECT_EQ(s.StatisticheNumeri(5, 1), 0);
    EXPECT_EQ(s.StatisticheNumeri(90, 1), 1);
    EXPECT_EQ(s.StatisticheNumeri(89, 1), 2);
    const auto p = ElaboraPresenze(s, a);
    EXPECT_EQ(p[5], 2);
    // Draw 1 adds 6. Draw 2 adds 5 twice, 10 and 11, and skips 0 and 95, so the total is 6 + 4 =
    // 10.
    EXPECT_EQ(std::accumulate(p.begin(), p.end(), 0), 10);
}

TEST(ElaboraRitardi, Failures) {
    const auto a = ArchivioDi({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    {   // empty archive: nothing touched
        auto s = sporche();
        const auto prima = s;
        // An empty archive fails before any array is written, so all three arrays keep their
        // marked values.
        EXPECT_FALSE(ElaboraRitardi(s, {}, Esamina::Ultime, 1));
        EXPECT_EQ(s.StatisticheNumeri, prima.StatisticheNumeri);
        EXPECT_EQ(s.ClassificaNumeri, prima.ClassificaNumeri);
        EXPECT_EQ(s.ConteggioNumeri, prima.ConteggioNumeri);
    }
    // The cases are a first-3 window over 2 draws, a zero-length window and an oversized window.
    // Each must fail after zeroing the ranking and ConteggioNumeri, with StatisticheNumeri
    // untouched.
    for (auto [scelta, N] : {std::pair{Esamina::Prime, 3}, std::pair{Esamina::Ultime, 0},
                             std::pair{Esamina::Ultime, 40000}}) {
        auto s = sporche();
        const auto prima = s;
        EXPECT_FALSE(ElaboraRitardi(s, a, scelta, N)) << N;
        EXPECT_TRUE(classificaTuttaZero(s));
        EXPECT_EQ(conteggioDi(s), zeri());
        EXPECT_EQ(s.StatisticheNumeri, prima.StatisticheNumeri);
    }
    {   // the last 3 of 2 draws: 1..12 are found, 13 is in neither and the scan runs off the start
        auto s = sporche();
        const auto prima = s;
        EXPECT_FALSE(ElaboraRitardi(s, a, Esamina::Ultime, 3));
        // 1 is found one draw back, so it counts 1, and 12 is in the last draw, so it counts 0. 13
        // counts the 2 draws scanned before running off. 14 stays 0, so the test expects the
        // counting to stop at 13.
        EXPECT_EQ(s.ConteggioNumeri[1], 1);
        EXPECT_EQ(s.ConteggioNumeri[12], 0);
        EXPECT_EQ(s.ConteggioNumeri[13], 2);
        EXPECT_EQ(s.ConteggioNumeri[14], 0);
        EXPECT_TRUE(classificaTuttaZero(s));
        EXPECT_EQ(s.StatisticheNumeri, prima.StatisticheNumeri);
    }
}

TEST(ElaboraRitardi, ShippedArchiveMatchesThePlainScan) {
    const auto& a = prova::ArchivioSpedito();
    const int D = static_cast<int>(a.size());
    // N = 1, 7, 50, 1000 and the whole archive are each run with both choices. The scan starts at
    // D for Ultime and at N for Prime.
    for (int N : {1, 7, 50, 1000, D}) {
        for (auto scelta : {Esamina::Ultime, Esamina::Prime}) {
            SCOPED_TRACE(testing::Message() << "N=" << N << (scelta == Esamina::Ultime ? " ultime" : " prime"));
            auto s = sporche();
            const auto prima = s;
            const auto r = ElaboraRitardi(s, a, scelta, N);
            ASSERT_TRUE(r);
            verificaRitardi(s, prima, a, scelta == Esamina::Ultime ? D : N, N, *r);
        }
    }
    // With N = D both choices give the same delays.
    StatisticheArchivio u, p;
    // When N = D both scans start at the last draw with the same limit, so the values they return
    // must be equal.
    EXPECT_EQ(ElaboraRitardi(u, a, Esamina::Ultime, D), ElaboraRitardi(p, a, Esamina::Prime, D));
}

// ---- The archive's frequency window ----

TEST(ElaboraPresenze, ShippedArchiveAndRecomputationOverARange) {
    const auto& a = prova::ArchivioSpedito();
    const int D = static_cast<int>(a.size());
    auto s = sporche();
    const auto prima = s;
    // Presences are ranked in ascending order, least drawn first. The count goes to column 2 and
    // to the return value, while column 1 keeps its marked values.
    const auto p = ElaboraPresenze(s, a);
    const auto attese = presenzePiane(a, 1, D);
    const auto classifica = classificaPiana(attese, false);
    EXPECT_EQ(classificaDi(s), classifica);
    EXPECT_EQ(conteggioDi(s), rovescio(classifica));
    for (int n = 1; n <= 90; ++n) {
        EXPECT_EQ(s.StatisticheNumeri(n, 2), attese[static_cast<std::size_t>(n)]);
        EXPECT_EQ(p[static_cast<std::size_t>(n)], attese[static_cast<std::size_t>(n)]);
        EXPECT_EQ(s.StatisticheNumeri(n, 1), prima.StatisticheNumeri(n, 1));
    }

    // "RIELABORA" follows the user's range but leaves StatisticheNumeri as the opening left it.
    const auto colonna2 = colonnaDi(s, 2);
    // Each tuple is a choice, N and the positions it should count. Prime with D + 5 is clamped to
    // 1..D. Ultime with 0 gives the empty range 1..0, so every count is 0 and the ranking is
    // 1..90.
    for (auto [scelta, N, da, fino] : {std::tuple{Esamina::Ultime, 100, D - 99, D}, std::tuple{Esamina::Prime, 100, 1, 100},
                                       std::tuple{Esamina::Prime, D + 5, 1, D}, std::tuple{Esamina::Ultime, 0, 1, 0}}) {
        const auto r = RielaboraPresenze(s, a, scelta, N);
        const auto att = presenzePiane(a, da, fino);
        EXPECT_EQ(classificaDi(s), classificaPiana(att, false)) << N;
        EXPECT_EQ(conteggioDi(s), rovescio(classificaPiana(att, false))) << N;
        // The 91 expected counts are compared element by element with the returned values, index 0
        // included.
        EXPECT_TRUE(std::equal(att.begin(), att.end(), r.begin())) << N;
        // Column 2 must keep what ElaboraPresenze wrote before the loop.
        EXPECT_EQ(colonnaDi(s, 2), colonna2);
    }
}

TEST(ElaboraPresenze, RangeOfOneDrawAndEmptyArchive) {
    const auto a = casuale(10, 2);
    StatisticheArchivio s;
    // Only the last draw is counted: the numbers with count 0 come first in ascending order, then
    // the six drawn ones.
    RielaboraPresenze(s, a, Esamina::Ultime, 1);
    std::vector<int> attesa{0};
    for (int n = 1; n <= 90; ++n)
        if (!tiene(a.back(), n)) attesa.push_back(n);
    for (int i = 1; i <= 6; ++i) attesa.push_back(a.back().num[static_cast<std::size_t>(i)]);
    EXPECT_EQ(classificaDi(s), attesa);

    auto v = sporche();
    // On an empty archive every count is 0, so the ascending ranking is 1..90 in order. The return
    // value is all zeros and column 2 is written with zeros.
    const auto p = ElaboraPresenze(v, {});
    std::vector<int> uno_novanta(91);
    std::iota(uno_novanta.begin(), uno_novanta.end(), 0);
    EXPECT_EQ(classificaDi(v), uno_novanta);
    EXPECT_EQ(p, ValoriNumeri{});
    for (int n = 1; n <= 90; ++n) EXPECT_EQ(v.StatisticheNumeri(n, 2), 0);
}

// ---- Computations as of a draw ----

TEST(ElaboraRitardiAl, MatchesThePlainScanAsOfEarlierDraws) {
    const auto& a = prova::ArchivioSpedito();
    const int D = static_cast<int>(a.size());
    // U is the id to compute as of, and `passi` steps back from it. U = D + 100 is expected to
    // behave like D, and the scan starts at min(U, D) - passi, for example 1990 for U = 2000,
    // passi = 10.
    for (auto [U, passi] : {std::pair{D, 0}, std::pair{D, 3}, std::pair{D + 100, 0}, std::pair{2000, 10}, std::pair{600, 99}}) {
        SCOPED_TRACE(testing::Message() << "U=" << U << " passi=" << passi);
        auto s = sporche();
        ASSERT_TRUE(ElaboraRitardiAl(s, a, U, passi));
        const int inizio = std::min(U, D) - passi;
        std::array<int, 91> attesi{};
        for (int n = 1; n <= 90; ++n) {
            // Each scan is limited to MassimoRitardo draws, the limit the next test checks as 500.
            attesi[static_cast<std::size_t>(n)] = ritardoPiano(a, inizio, MassimoRitardo, n);
            EXPECT_EQ(s.StatisticheNumeri(n, 1), attesi[static_cast<std::size_t>(n)]) << n;
        }
        const auto classifica = classificaPiana(attesi, true);
        EXPECT_EQ(classificaDi(s), classifica);
        EXPECT_EQ(conteggioDi(s), rovescio(classifica));
        // Columns 0 and 2 are expected to be zeroed, unlike ElaboraRitardi, which leaves them
        // alone.
        EXPECT_EQ(colonnaDi(s, 2), zeri());
        EXPECT_EQ(colonnaDi(s, 0), zeri());
        EXPECT_EQ(s.StatisticheNumeri(0, 1), 0);
    }
}

TEST(ElaboraRitardiAl, DelayIsCappedAt500) {
    const auto a = casuale(700, 3, 90);   // 90 never drawn
    StatisticheArchivio s;
    ASSERT_TRUE(ElaboraRitardiAl(s, a, 700, 0));
    // 90 is never drawn, so its scan stops at the 500-draw cap rather than at draw 1.
    EXPECT_EQ(s.StatisticheNumeri(90, 1), 500);
    EXPECT_EQ(s.ClassificaNumeri(1, 2), 90);
    // 90 holds rank 1, and the reversed order puts it at index 90.
    EXPECT_EQ(s.ConteggioNumeri[90], 90);
    // 500 draws from the start back to the first: still no failure.
    ASSERT_TRUE(ElaboraRitardiAl(s, a, 500, 0));
    EXPECT_EQ(s.StatisticheNumeri(90, 1), 500);
}

TEST(ElaboraRitardiAl, FailuresLeaveWhatWasWritten) {
    const auto a = casuale(300, 4, 90);
    {   // no draw up to the id: nothing changes
        auto s = sporche();
        const auto prima = s;
        // U = 0 finds no draw, so nothing is written.
        EXPECT_FALSE(ElaboraRitardiAl(s, a, 0, 0));
        EXPECT_EQ(s.StatisticheNumeri, prima.StatisticheNumeri);
        EXPECT_EQ(s.ClassificaNumeri, prima.ClassificaNumeri);
        EXPECT_EQ(s.ConteggioNumeri, prima.ConteggioNumeri);
    }
    {   // the start draw doesn't exist
        auto s = sporche();
        const auto prima = s;
        // 10 - 10 leaves draw 0 as the start, which doesn't exist. The ranking and the counts are
        // zeroed, and StatisticheNumeri keeps its values.
        EXPECT_FALSE(ElaboraRitardiAl(s, a, 10, 10));
        EXPECT_TRUE(classificaTuttaZero(s));
        EXPECT_EQ(conteggioDi(s), zeri());
        EXPECT_EQ(s.StatisticheNumeri, prima.StatisticheNumeri);
    }
    {   // fewer than 500 draws back and 90 in none of them: the counts so far, 90 gets the draws scanned
        auto s = sporche();
        const auto prima = s;
        // The scan starts at draw 299. 90 is in none of the 299 draws, so it fails with 299. 90 is
        // scanned last, so every lower number has its plain delay written.
        EXPECT_FALSE(ElaboraRitardiAl(s, a, 300, 1));
        for (int n = 1; n < 90; ++n) EXPECT_EQ(s.ConteggioNumeri[static_cast<std::size_t>(n)], ritardoPiano(a, 299, 500, n));
        EXPECT_EQ(s.ConteggioNumeri[90], 299);
        EXPECT_TRUE(classificaTuttaZero(s));
        EXPECT_EQ(s.StatisticheNumeri, prima.StatisticheNumeri);
    }
}

TEST(ElaboraClassificaFrequenze, RanksByDescendingFrequencyInAllThreeArrays) {
    const auto corto = casuale(300, 5);
    const auto lungo = casuale(800, 6);
    // Each tuple gives the archive, U and the first draw of the 500-draw window ending at U,
    // clamped to draw 1: 1..300, 301..800 and 151..650.
    for (auto [a, U, da] : {std::tuple{&corto, 300, 1}, std::tuple{&lungo, 800, 301}, std::tuple{&lungo, 650, 151}}) {
        SCOPED_TRACE(testing::Message() << "U=" << U);
        auto s = sporche();
        ASSERT_TRUE(ElaboraClassificaFrequenze(s, *a, U, 500));
        const auto classifica = classificaPiana(presenzePiane(*a, da, U), true);
        EXPECT_EQ(classificaDi(s), classifica);
        // The same descending ranking, not reversed, is expected in ClassificaNumeri, in
        // ConteggioNumeri and in column 2, with column 1 zeroed.
        EXPECT_EQ(conteggioDi(s), classifica);
        EXPECT_EQ(colonnaDi(s, 2), classifica);
        EXPECT_EQ(colonnaDi(s, 1), zeri());
    }
    auto s = sporche();
    const auto prima = s;
    // With U = 0 it fails after zeroing columns 1 and 2 and the counts, while ClassificaNumeri
    // keeps its marked values.
    EXPECT_FALSE(ElaboraClassificaFrequenze(s, corto, 0, 500));
    EXPECT_EQ(colonnaDi(s, 1), zeri());
    EXPECT_EQ(colonnaDi(s, 2), zeri());
    EXPECT_EQ(conteggioDi(s), zeri());
    EXPECT_EQ(s.ClassificaNumeri, prima.ClassificaNumeri);
}

TEST(ElaboraFrequenze, CountsTheWindowAndEmptiesTheRanking) {
    const auto& a = prova::ArchivioSpedito();
    auto s = sporche();
    const auto prima = s;
    ASSERT_TRUE(ElaboraFrequenze(s, a, 3000, 90));
    // A 90-draw window ending at 3000 covers draws 2911..3000. Six valid numbers in each draw sum
    // to 540.
    const auto attese = presenzePiane(a, 2911, 3000);
    EXPECT_TRUE(std::equal(attese.begin(), attese.end(), s.ConteggioNumeri.begin()));
    EXPECT_EQ(std::accumulate(s.ConteggioNumeri.begin(), s.ConteggioNumeri.end(), 0), 6 * 90);
    EXPECT_TRUE(classificaTuttaZero(s));
    EXPECT_EQ(s.StatisticheNumeri, prima.StatisticheNumeri);

    // A window longer than the draws counts them all and reports it.
    EXPECT_FALSE(ElaboraFrequenze(s, a, 50, 90));
    EXPECT_EQ(std::accumulate(s.ConteggioNumeri.begin(), s.ConteggioNumeri.end(), 0), 6 * 50);
    EXPECT_TRUE(classificaTuttaZero(s));
    // No draw up to the id: nothing changes.
    auto t = sporche();
    EXPECT_FALSE(ElaboraFrequenze(t, a, 0, 90));
    EXPECT_EQ(t.ConteggioNumeri, prima.ConteggioNumeri);
}

TEST(ElaboraRitardiEsame, NeverFailsAndLeavesTheDelaysAsCounts) {
    const auto a = casuale(50, 7, 90);
    auto s = sporche();
    // The scan starts at draw 39 with the 500 cap. A number it doesn't find gets 39, the number of
    // draws scanned, instead of failing, and column 1 copies the counts.
    ElaboraRitardiEsame(s, a, 40, 1);
    for (int n = 1; n <= 89; ++n) {
        const int atteso = ritardoPiano(a, 39, 500, n);
        EXPECT_EQ(s.ConteggioNumeri[static_cast<std::size_t>(n)], atteso < 0 ? 39 : atteso) << n;
        EXPECT_EQ(s.StatisticheNumeri(n, 1), s.ConteggioNumeri[static_cast<std::size_t>(n)]);
    }
    EXPECT_EQ(s.ConteggioNumeri[90], 39);   // in none of the 39 draws
    EXPECT_EQ(colonnaDi(s, 2), zeri());
    EXPECT_TRUE(classificaTuttaZero(s));

    // Starting at draw 0 leaves every count and column 1 zero.
    ElaboraRitardiEsame(s, a, 1, 1);   // before the first draw
    EXPECT_EQ(conteggioDi(s), zeri());
    EXPECT_EQ(colonnaDi(s, 1), zeri());
}

TEST(CalcolaFrequenzeUltime, CountsTheNPlusOneMostRecentDraws) {
    const auto a = casuale(1000, 8);
    auto s = sporche();
    const auto prima = s;
    // N = 90 counts 91 draws, 910..1000. The ranking is ascending, column 2 takes the counts, and
    // column 1 is left alone.
    ASSERT_TRUE(CalcolaFrequenzeUltime(s, a, 90));
    const auto attese = presenzePiane(a, 910, 1000);
    EXPECT_TRUE(std::equal(attese.begin(), attese.end(), s.ConteggioNumeri.begin()));
    EXPECT_EQ(classificaDi(s), classificaPiana(attese, false));
    for (int n = 1; n <= 90; ++n) {
        EXPECT_EQ(s.StatisticheNumeri(n, 2), attese[static_cast<std::size_t>(n)]);
        EXPECT_EQ(s.StatisticheNumeri(n, 1), prima.StatisticheNumeri(n, 1));
    }

    // N = 999 covers all 1000 draws, 6 × 1000 = 6000.
    ASSERT_TRUE(CalcolaFrequenzeUltime(s, a, 999));
    EXPECT_EQ(std::accumulate(s.ConteggioNumeri.begin(), s.ConteggioNumeri.end(), 0), 6000);

    // N + 1 beyond the 1000 draws, and N = -1, must fail after zeroing the counts and the ranking,
    // leaving StatisticheNumeri untouched.
    for (int N : {1000, 1500, -1}) {
        auto t = sporche();
        EXPECT_FALSE(CalcolaFrequenzeUltime(t, a, N)) << N;
        EXPECT_EQ(conteggioDi(t), zeri());
        EXPECT_TRUE(classificaTuttaZero(t));
        EXPECT_EQ(t.StatisticheNumeri, prima.StatisticheNumeri);
    }
}

TEST(CalcolaFrequenzeUltime, TiesRankLowerNumberFirst) {
    const auto a = ArchivioDi({{20, 21, 22, 23, 24, 25}, {5, 12, 30, 31, 32, 33}, {5, 12, 40, 41, 42, 43}});
    StatisticheArchivio s;
    // N = 1 counts draws 2 and 3, so 5 and 12 count 2. They rank last in ascending order, 5 before
    // 12.
    ASSERT_TRUE(CalcolaFrequenzeUltime(s, a, 1));
    EXPECT_EQ(s.ClassificaNumeri(89, 2), 5);
    EXPECT_EQ(s.ClassificaNumeri(90, 2), 12);
    EXPECT_EQ(s.ClassificaNumeri(1, 2), 1);   // count 0 comes first
    EXPECT_EQ(s.ConteggioNumeri[5], 2);
}

TEST(Classifiche, OrderByValueThenNumber) {
    ValoriNumeri v{};
    // Descending: 2 and 4 tie at 9 and come lower number first, then 90, then the zeros from 1 up.
    // Ascending: the 87 zeros 1, 3, 5..89 fill ranks 1..87, then 90, 2 and 4.
    v[4] = 9; v[2] = 9; v[90] = 1;
    const auto d = ClassificaDecrescente(v);
    EXPECT_EQ(d[1], 2);
    EXPECT_EQ(d[2], 4);
    EXPECT_EQ(d[3], 90);
    EXPECT_EQ(d[4], 1);
    const auto c = ClassificaCrescente(v);
    EXPECT_EQ(c[1], 1);
    EXPECT_EQ(c[87], 89);
    EXPECT_EQ(c[88], 90);
    EXPECT_EQ(c[89], 2);
    EXPECT_EQ(c[90], 4);
}

TEST(Finestre, ListTextAndRangeForTheArchiveParameters) {
    StatisticheArchivio s;
    s.ClassificaNumeri(1, 2) = 12;
    s.ClassificaNumeri(2, 2) = 5;
    s.ClassificaNumeri(3, 2) = 77;
    // Column 2 is written as " 12, 5, 77, " onward, and the text ends with a comma.
    const auto testo = TestoClassifica(s);
    EXPECT_EQ(testo.substr(0, 12), " 12, 5, 77, ");
    EXPECT_EQ(testo.back(), ',');

    // Ultime over 2000 draws with 50 starts at 2000 - 50 + 1 = 1951 and ends at 2000. Prime runs
    // 1..50.
    const auto ultime = IntervalloDaEsaminare(2000, Esamina::Ultime, 50);
    EXPECT_EQ(ultime.EsameDa, 1951);
    EXPECT_EQ(ultime.EsameTotale, 2000);
    const auto prime = IntervalloDaEsaminare(2000, Esamina::Prime, 50);
    EXPECT_EQ(prime.EsameDa, 1);
    EXPECT_EQ(prime.EsameTotale, 50);
}
