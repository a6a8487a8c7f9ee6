/*
 * Tests the fast checking against plain rules and hand-worked cases. It covers where columns fall
 * on slips (also against SchedinaLetterale), the text of winning lines, and the categories of
 * six-number and merged columns. It also covers the text order of the list and the list-full
 * callback that can restart or end a run. Progress calls, random tables against SpogliaLetterale
 * and the leading-number reading of boxes are checked last. Spoglia fills in the usual slip count,
 * so most tests pass only a table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/checking/schedine.h"
#include "engine/checking/spoglio.h"
#include "spoglio_letterale.h"

using namespace quintora;

namespace {

// Rows and columns are 1-based, as in the table itself.
TabellaColonne Tabella(int righe, const std::vector<std::vector<int>>& colonne) {
    TabellaColonne t(righe);
    t.dimensiona(static_cast<std::int32_t>(colonne.size()));
    for (std::size_t c = 0; c < colonne.size(); ++c)
        for (int r = 1; r <= righe; ++r) t.imposta(r, static_cast<std::int32_t>(c + 1), colonne[c][static_cast<std::size_t>(r - 1)]);
    return t;
}

RisultatoSpoglio Spoglia(const TabellaColonne& t, const std::array<int, 6>& vincenti, int jolly, ElencoVincenti& elenco,
                         std::int32_t numSchede = -1) {
    const std::int32_t N = t.capacita();
    // The default slip count is ceil(N/5), or 0 for a single column: N=6 gives 2, N=1 gives 0.
    if (numSchede < 0) numSchede = N > 1 ? (N + 4) / 5 : 0;
    return SpogliaColonne(t, N, numSchede, PreparaColonnaVincente(vincenti, jolly), elenco);
}

Conteggi Attesi(std::initializer_list<std::pair<Categoria, std::int32_t>> voci) {
    Conteggi c{};
    // Categories not named stay zero.
    for (auto [cat, n] : voci) c[static_cast<std::size_t>(cat)] = n;
    return c;
}

} // namespace

TEST(PosizioneInSchedina, FiveToASlipAndNeverASingleColumnOnTheLast) {
    struct Caso { std::int32_t j, N, schede; PostoInSchedina atteso; };
    // Example: with N=11 and 3 slips, 11-10 leaves one column for slip 3, so column 10 moves there
    // as position 1 and column 11 becomes position 2. N=12 leaves two, so nothing moves.
    const Caso casi[] = {
        {1, 6, 2, {1, 1}}, {4, 6, 2, {1, 4}}, {5, 6, 2, {2, 1}}, {6, 6, 2, {2, 2}},
        {5, 7, 2, {1, 5}}, {6, 7, 2, {2, 1}}, {7, 7, 2, {2, 2}},
        {9, 11, 3, {2, 4}}, {10, 11, 3, {3, 1}}, {11, 11, 3, {3, 2}},
        {5, 10, 2, {1, 5}}, {10, 10, 2, {2, 5}}, {12, 12, 3, {3, 2}},
        // A single checked column: slip 1, position 1, or 2 when another set gives one slip.
        {1, 1, 0, {1, 1}}, {1, 1, 1, {1, 2}}, {1, 1, 3, {1, 1}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(PosizioneInSchedina(c.j, c.N, c.schede), c.atteso) << "j=" << c.j << " N=" << c.N << " schede=" << c.schede;
    // Every column of sets of 1 to 60 against the rule as written.
    for (std::int32_t N = 1; N <= 60; ++N)
        for (std::int32_t schede : {0, 1, (N + 4) / 5})
            for (std::int32_t j = 1; j <= N; ++j) {
                const auto [s, p] = prova::SchedinaLetterale(j, N, schede);
                EXPECT_EQ(PosizioneInSchedina(j, N, schede), (PostoInSchedina{s, p})) << j << "/" << N << "/" << schede;
            }
}

TEST(RigaColonnaVincente, HeadsSlipWidthAndWords) {
    struct Caso { VoceVincente voce; const char* attesa; };
    const Caso casi[] = {
        {{Punti3, {12, 2}, false}, "3.    Schedina n° 12         sestina n°  2"},
        {{Punti5Jolly, {1, 5}, false}, "5+1.  Schedina n° 1          sestina n°  5"},
        {{Punti6, {3, 1}, true}, "6.    Schedina n° 3          colonna n°  1"},
        {{Punti5Jolly, {3, 1}, true}, "5+1.  Schedina n° 3          sestina n°  1"},
        {{Punti2, {8000001, 4}, true}, "2.    Schedina n° 8000001    colonna n°  4"},
    };
    for (const auto& c : casi) EXPECT_EQ(RigaColonnaVincente(c.voce), c.attesa);
    // 42 characters, "°" counted once.
    const std::string riga = RigaColonnaVincente({Punti3, {12, 2}, false});
    // Counts bytes that are not UTF-8 continuation bytes, so the two-byte ° counts as one
    // character.
    EXPECT_EQ(std::count_if(riga.begin(), riga.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }), 42);
}

TEST(SpogliaColonne, CategoriesOfPlainColumns) {
    struct Caso { std::vector<int> colonna; std::array<int, 6> vincenti; int jolly; Categoria attesa; };
    const Caso casi[] = {
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, 7, Punti6},
        {{1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 6}, 7, Punti5Jolly},
        {{1, 2, 3, 4, 5, 8}, {1, 2, 3, 4, 5, 6}, 7, Punti5},
        {{1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 6}, 0, Punti5},   // empty jolly box: no 5+1
        {{1, 2, 3, 4, 70, 80}, {6, 5, 4, 3, 2, 1}, 7, Punti4},
        {{1, 2, 3, 60, 70, 80}, {1, 2, 3, 4, 5, 6}, 7, Punti3},
        {{1, 2, 50, 60, 70, 80}, {1, 2, 3, 4, 5, 6}, 7, Punti2},
        {{1, 40, 50, 60, 70, 80}, {1, 2, 3, 4, 5, 6}, 7, Punti1},
        {{10, 40, 50, 60, 70, 80}, {1, 2, 3, 4, 5, 6}, 7, Punti0},
        // 95 and -5 set no flag, and a number typed twice counts once: never 6 points.
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 95}, 7, Punti5},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, -5, 6}, 7, Punti5},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 4, 6}, 5, Punti5Jolly},  // the jolly compared as typed
    };
    for (const auto& c : casi) {
        ElencoVincenti elenco;
        // Each case is one six-row column, so the default slip count is 0 and nothing moves.
        const auto r = Spoglia(Tabella(6, {c.colonna}), c.vincenti, c.jolly, elenco);
        EXPECT_EQ(r.conteggi, Attesi({{c.attesa, 1}})) << "atteso " << c.attesa;
        // A line is kept only for 2 points or more; these come first in the category order.
        EXPECT_EQ(elenco.size(), c.attesa <= Punti2 ? 1u : 0u);
    }
}

TEST(SpogliaColonne, MergedColumnsCountTheirSevenSubColumns) {
    const std::array<int, 6> vincenti{1, 2, 3, 4, 5, 6};
    struct Caso { std::vector<int> colonna; int jolly; Conteggi attesi; };
    // The six sub-columns drop one of rows 6..1 and keep row 7. Dropping the 7 leaves {1..5,80},
    // which is 5 points; dropping any of 1..5 leaves four winning numbers.
    const Caso casi[] = {
        // Five winning numbers, the jolly (7) and another: one 5+1, one 5, five 4s; jolly in row 7 alike.
        {{1, 2, 3, 4, 5, 7, 80}, 7, Attesi({{Punti5Jolly, 1}, {Punti5, 1}, {Punti4, 5}})},
        {{1, 2, 3, 4, 5, 80, 7}, 7, Attesi({{Punti5Jolly, 1}, {Punti5, 1}, {Punti4, 5}})},
        // All six winning numbers: one 6 and six fives, 5+1 when the seventh number is the jolly.
        {{1, 2, 3, 4, 5, 6, 50}, 50, Attesi({{Punti6, 1}, {Punti5Jolly, 6}})},
        {{1, 2, 3, 4, 5, 6, 50}, 60, Attesi({{Punti6, 1}, {Punti5, 6}})},
        // Row 7 = 0: a six-number column, checked once.
        {{1, 2, 3, 4, 5, 7, 0}, 7, Attesi({{Punti5Jolly, 1}})},
        {{10, 20, 30, 40, 50, 60, 0}, 7, Attesi({{Punti0, 1}})},
    };
    for (const auto& c : casi) {
        ElencoVincenti elenco;
        // The first column shares nothing and has a non-zero row 7, so it adds seven zero-point
        // checks.
        const auto r = Spoglia(Tabella(7, {{10, 20, 30, 40, 50, 60, 70}, c.colonna}), vincenti, c.jolly, elenco);
        Conteggi attesi = c.attesi;
        attesi[Punti0] += 7;  // the first merged column scores nothing
        EXPECT_EQ(r.conteggi, attesi);
    }
    // The seven lines of the first case share the merged column's slip and position.
    ElencoVincenti elenco;
    // With numSchede 0 the single column sits on slip 1 position 1, and so do all seven of its
    // lines.
    Spoglia(Tabella(7, {{1, 2, 3, 4, 5, 7, 80}}), vincenti, 7, elenco, 0);
    const std::vector<std::string> attese = {
        "4.    Schedina n° 1          colonna n°  1", "4.    Schedina n° 1          colonna n°  1",
        "4.    Schedina n° 1          colonna n°  1", "4.    Schedina n° 1          colonna n°  1",
        "4.    Schedina n° 1          colonna n°  1", "5+1.  Schedina n° 1          sestina n°  1",
        "5.    Schedina n° 1          colonna n°  1"};
    // In text order '4' comes before '5', and '5+1.' before '5.' since '+' sorts before '.'. Only
    // the 5+1 line says sestina on a seven-row table.
    EXPECT_EQ(elenco.righeOrdinate(), attese);
}

TEST(SpogliaColonne, ListIsSortedByTextSoSlip12ComesBeforeSlip3) {
    // 15 columns: 3 points at columns 12 and 60 (slips 3 and 12), 2 points at column 1, 6 at column 15.
    std::vector<std::vector<int>> colonne(60, std::vector<int>{40, 41, 42, 43, 44, 45});
    colonne[0] = {1, 2, 50, 51, 52, 53};
    colonne[11] = {1, 2, 3, 51, 52, 53};
    colonne[59] = {1, 2, 3, 51, 52, 53};
    colonne[14] = {1, 2, 3, 4, 5, 6};
    ElencoVincenti elenco;
    const auto r = Spoglia(Tabella(6, colonne), {1, 2, 3, 4, 5, 6}, 7, elenco);
    EXPECT_EQ(r.conteggi, Attesi({{Punti6, 1}, {Punti3, 2}, {Punti2, 1}, {Punti0, 56}}));
    const std::vector<std::string> attese = {
        "2.    Schedina n° 1          sestina n°  1", "3.    Schedina n° 12         sestina n°  5",
        "3.    Schedina n° 3          sestina n°  2", "6.    Schedina n° 3          sestina n°  5"};
    // Text order puts 'Schedina n° 12' before 'Schedina n° 3' because '1' sorts before '3'.
    EXPECT_EQ(elenco.righeOrdinate(), attese);
}

TEST(SpogliaColonne, EmptySetCountsNothing) {
    ElencoVincenti elenco;
    // The stale entry shows that the run clears the list.
    elenco.aggiungi({Punti2, {1, 1}, false});
    const auto r = SpogliaColonne(TabellaColonne(6), 0, 0, PreparaColonnaVincente({1, 2, 3, 4, 5, 6}, 7), elenco);
    EXPECT_EQ(r.conteggi, Conteggi{});
    EXPECT_TRUE(r.completo);
    EXPECT_EQ(r.controllate, 0);
    EXPECT_EQ(elenco.size(), 0u);  // a run empties the list first
}

TEST(SpogliaColonne, FullListAsksAndYesRestartsWhileNoEndsWithTheCountsSoFar) {
    // Columns 1..10 all score 3 points; the list holds 4 lines.
    const auto t = Tabella(6, std::vector<std::vector<int>>(10, std::vector<int>{1, 2, 3, 50, 51, 52}));
    const auto v = PreparaColonnaVincente({1, 2, 3, 4, 5, 6}, 7);
    {
        // Columns 1-4 fill the list and column 5 asks the first question. After the restart,
        // columns 5-8 fill it again until column 9 asks.
        ElencoVincenti elenco(4);
        std::vector<Conteggi> domande;
        RichiamiSpoglio r;
        r.elencoPieno = [&](const Conteggi& c) { domande.push_back(c); return true; };
        const auto esito = SpogliaColonne(t, 10, 2, v, elenco, r);
        EXPECT_TRUE(esito.completo);
        EXPECT_EQ(esito.controllate, 10);
        ASSERT_EQ(domande.size(), 2u);
        EXPECT_EQ(domande[0][Punti3], 5);  // the column refused is counted already
        EXPECT_EQ(domande[1][Punti3], 9);
        EXPECT_EQ(esito.conteggi[Punti3], 10);
        // The first entry is column 9 at slip 2 position 4, so the column that prompted a restart
        // is listed after it.
        ASSERT_EQ(elenco.size(), 2u);  // columns 9 and 10 after the second restart
        EXPECT_EQ(elenco.voci()[0].posto, (PostoInSchedina{2, 4}));
    }
    {
        ElencoVincenti elenco(4);
        RichiamiSpoglio r;
        r.elencoPieno = [](const Conteggi&) { return false; };
        const auto esito = SpogliaColonne(t, 10, 2, v, elenco, r);
        EXPECT_FALSE(esito.completo);
        EXPECT_EQ(esito.controllate, 5);  // the column refused, counted
        EXPECT_EQ(esito.conteggi, Attesi({{Punti3, 5}}));
        EXPECT_EQ(elenco.size(), 4u);
    }
    {
        // Refused at the last column, which is counted: the counts are whole.
        ElencoVincenti elenco(4);
        RichiamiSpoglio r;
        r.elencoPieno = [](const Conteggi&) { return false; };
        // Five columns on one slip: column 5 is refused, but it is the last one.
        const auto esito = SpogliaColonne(t, 5, 1, v, elenco, r);
        EXPECT_TRUE(esito.completo);
        EXPECT_EQ(esito.controllate, 5);
        EXPECT_EQ(esito.conteggi, Attesi({{Punti3, 5}}));
    }
    {
        // Merged columns of seven winning sub-columns each: the eleventh line, of column 2, is refused.
        const auto accorpate = Tabella(7, std::vector<std::vector<int>>(3, std::vector<int>{1, 2, 3, 4, 5, 7, 80}));
        ElencoVincenti elenco(10);
        RichiamiSpoglio r;
        r.elencoPieno = [](const Conteggi&) { return false; };
        const auto esito = SpogliaColonne(accorpate, 3, 1, v, elenco, r);
        EXPECT_FALSE(esito.completo);
        EXPECT_EQ(esito.controllate, 2);
        std::int32_t contate = 0;
        for (std::int32_t n : esito.conteggi) contate += n;
        EXPECT_EQ(contate, 11);
    }
}

TEST(SpogliaColonne, ProgressBeforeEvery500thColumn) {
    const auto t = Tabella(6, std::vector<std::vector<int>>(1200, std::vector<int>{40, 41, 42, 43, 44, 45}));
    ElencoVincenti elenco;
    std::vector<std::int32_t> punti;
    RichiamiSpoglio r;
    r.progresso = [&](std::int32_t j) { punti.push_back(j); };
    // With 1200 columns the callback fires at 500 and 1000 only.
    SpogliaColonne(t, 1200, 240, PreparaColonnaVincente({1, 2, 3, 4, 5, 6}, 7), elenco, r);
    EXPECT_EQ(punti, (std::vector<std::int32_t>{500, 1000}));
}

TEST(SpogliaColonne, SameCountsAndLinesAsThePlainCheckingOnRandomSets) {
    std::mt19937 rng(20261214);
    std::uniform_int_distribution<int> numero(1, 90);
    for (int prova = 0; prova < 300; ++prova) {
        const bool accorpate = prova % 2 == 1;
        const int righe = accorpate ? 7 : 6;
        // A small pool so that high scores come often.
        const int pool = 8 + prova % 10;
        const std::int32_t N = 1 + static_cast<std::int32_t>(rng() % 40);
        TabellaColonne t(righe);
        t.dimensiona(N);
        for (std::int32_t j = 1; j <= N; ++j) {
            std::vector<int> v(static_cast<std::size_t>(pool));
            // Pool numbers are 1, 4, 7 and so on, spaced by 3. The six sorted ones fill rows 1..6,
            // and row 7 takes the seventh shuffled value or, one time in four, 0.
            for (int i = 0; i < pool; ++i) v[static_cast<std::size_t>(i)] = i * 3 + 1;
            std::shuffle(v.begin(), v.end(), rng);
            std::sort(v.begin(), v.begin() + 6);
            for (int r = 1; r <= 6; ++r) t.imposta(r, j, v[static_cast<std::size_t>(r - 1)]);
            if (accorpate) t.imposta(7, j, rng() % 4 == 0 ? 0 : v[6]);
        }
        std::array<int, 6> vincenti{};
        // One winning number in ten is 6..95, possibly outside 1..90 or off the pool, so some
        // numbers match nothing. The jolly is 0 one time in five.
        for (auto& x : vincenti) x = rng() % 10 == 0 ? numero(rng) + 5 : static_cast<int>(rng() % static_cast<unsigned>(pool)) * 3 + 1;
        const int jolly = rng() % 5 == 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(pool)) * 3 + 1;
        // A third of the time the slip count is 0..2 instead of the default, which exercises the
        // placement rule at other slip counts.
        const std::int32_t schede = static_cast<std::int32_t>(rng() % 3 == 0 ? rng() % 3 : (N + 4) / 5);

        ElencoVincenti elenco;
        const auto veloce = SpogliaColonne(t, N, schede, PreparaColonnaVincente(vincenti, jolly), elenco);
        const auto piano = prova::SpogliaLetterale(t, N, schede, vincenti, jolly);
        EXPECT_EQ(veloce.conteggi, piano.conteggi) << "prova " << prova;
        EXPECT_EQ(veloce.controllate, N) << "prova " << prova;
        // Both line lists are sorted before comparing: the plain checking keeps the order found.
        auto attese = piano.righe;
        std::sort(attese.begin(), attese.end());
        auto ottenute = elenco.righeOrdinate();
        std::sort(ottenute.begin(), ottenute.end());
        EXPECT_EQ(ottenute, attese) << "prova " << prova;
    }
}

TEST(ValoreIniziale, LeadingNumberOfABox) {
    struct Caso { const char* testo; double valore; int intero; };
    // 1.5 and 2.5 both round to 2, so halves go to the even integer; text with no leading number
    // reads as 0.
    const Caso casi[] = {{"", 0, 0}, {"7", 7, 7}, {" 12", 12, 12}, {"12abc", 12, 12}, {"ab", 0, 0},
                         {"-5", -5, -5}, {"1.5", 1.5, 2}, {"2.5", 2.5, 2}, {"0.4", 0.4, 0}, {"95", 95, 95}};
    for (const auto& c : casi) {
        EXPECT_DOUBLE_EQ(ValoreIniziale(c.testo), c.valore) << c.testo;
        EXPECT_EQ(ValoreInteroArrotondato(ValoreIniziale(c.testo)), c.intero) << c.testo;
    }
}
