// The grid text of a column and the column typed by hand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/colonna_manuale.h"
#include "engine/core/colonne.h"
#include "engine/core/testo_colonna.h"

using namespace quintora;

// Each number takes a three-character field: a space, then the number left-aligned in two places,
// as " 3 " or " 10". A 0 ends the numbers and writes nothing, so the merged set gives the same 18
// characters as six numbers.
TEST(TestoColonna, TreCaratteriPerNumero) {
    struct Caso {
        std::vector<std::uint8_t> numeri;
        const char* testo;
    };
    const Caso casi[] = {
        {{3, 9, 10, 45, 67, 90}, " 3  9  10 45 67 90"},
        {{1, 2, 3, 4, 5, 6, 7}, " 1  2  3  4  5  6  7 "},
        {{5, 12, 20, 33, 41, 88, 0}, " 5  12 20 33 41 88"},  // merged set, kept with six numbers
        {{}, ""},
    };
    for (const Caso& c : casi) {
        const std::string t = TestoColonna(c.numeri.data(), static_cast<int>(c.numeri.size()));
        EXPECT_EQ(t, c.testo);
        // Read back field by field, as a deletion does: the same numbers.
        for (std::size_t i = 0; i < c.numeri.size() && c.numeri[i] > 0; ++i)
            EXPECT_EQ(std::stoi(t.substr(i * 3, 3)), c.numeri[i]);
    }
}

// ValoreCasella reads the leading number of the text, fraction and sign included, and gives 0 when
// the text starts with none.
TEST(ColonnaManuale, ValoreDellaCasella) {
    EXPECT_EQ(ValoreCasella("17"), 17);
    EXPECT_EQ(ValoreCasella(" 5"), 5);
    EXPECT_EQ(ValoreCasella("5a"), 5);
    EXPECT_EQ(ValoreCasella("-3"), -3);
    EXPECT_EQ(ValoreCasella(""), 0);
    EXPECT_EQ(ValoreCasella("ab"), 0);
    EXPECT_DOUBLE_EQ(ValoreCasella(".5"), 0.5);
}

TEST(ColonnaManuale, SeiNumeriDistintiInOrdine) {
    const ColonnaManuale ok = VerificaColonnaManuale({"5", "17", "3", "90", "44", "9"});
    ASSERT_TRUE(ok.valida);
    EXPECT_EQ(ok.casellaErrata, -1);
    // A valid column comes back sorted, with casellaErrata set to -1.
    EXPECT_EQ(ok.numeri, (std::array<int, 6>{3, 5, 9, 17, 44, 90}));

    struct Caso {
        std::array<std::string, 6> testi;
        int errata;
    };
    // The reported box is the first wrong one in box order, and a repeat is charged to the later
    // box. So six 8s fail at box 1, and in the last case the repeat at box 1 comes before the 95
    // at box 2.
    const Caso errati[] = {
        {{"1", "2", "", "4", "5", "6"}, 2},      // empty
        {{"0", "2", "3", "4", "5", "6"}, 0},     // below 1
        {{"1", "2", "3", "4", "5", "91"}, 5},    // above 90
        {{"1", "-2", "3", "4", "5", "6"}, 1},    // negative
        {{"1", "2", "3", "xy", "5", "6"}, 3},    // not a number
        {{"1", "2", "3", "4", ".5", "6"}, 4},    // not whole
        {{"7", "2", "3", "7", "5", "6"}, 3},     // repeats box 0
        {{"8", "8", "8", "8", "8", "8"}, 1},     // six equal numbers
        {{"1", "1", "95", "4", "5", "6"}, 1},    // the first wrong box in order
    };
    for (const Caso& c : errati) {
        const ColonnaManuale r = VerificaColonnaManuale(c.testi);
        EXPECT_FALSE(r.valida);
        EXPECT_EQ(r.casellaErrata, c.errata);
    }
}

TEST(ColonnaManuale, ColonnaPresenteInQualunqueOrdine) {
    // A six-row table with three columns; imposta takes the row, then the column, both 1-based.
    TabellaColonne t(6);
    ASSERT_TRUE(t.dimensiona(3));
    const int colonne[3][6] = {{1, 2, 3, 4, 5, 6}, {90, 3, 5, 17, 44, 9}, {7, 8, 9, 10, 11, 12}};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 6; ++r) t.imposta(r + 1, c + 1, colonne[c][r]);
    // ColonnaPresente matches the column whatever the order of the stored numbers, and looks only
    // at the first count columns.
    EXPECT_TRUE(ColonnaPresente(t, 3, {1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(ColonnaPresente(t, 3, {3, 5, 9, 17, 44, 90}));  // stored unsorted
    EXPECT_FALSE(ColonnaPresente(t, 3, {1, 2, 3, 4, 5, 7}));
    EXPECT_FALSE(ColonnaPresente(t, 2, {7, 8, 9, 10, 11, 12}));  // beyond the count given
    EXPECT_FALSE(ColonnaPresente(TabellaColonne(6), 0, {1, 2, 3, 4, 5, 6}));
}
