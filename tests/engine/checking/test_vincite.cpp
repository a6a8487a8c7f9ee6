/*
 * Tests the money and column helpers of the checking engine. LeggiVincita reads an
 * Italian-formatted amount into Denaro or refuses it, and CalcolaTotaleVincite multiplies each
 * category's prize by its count and sums the products. AggiungiEsito adds one result to a
 * RegistroVincite, and LeggiColonnaDaMemorizzare turns seven text boxes into a sorted draw. Where
 * the cases are many, the tests are table-driven.
 */
#include <gtest/gtest.h>

#include "engine/checking/vincite.h"
#include "engine/core/formato.h"
#include "engine/core/sistema.h"

using namespace quintora;

// The cases fix the scale: "7" reads 70000 and "1,5" reads 15000, so one euro is 10000 units. A
// third decimal rounds to the cent, "1,005" up to 10100 and "1,004" down to 10000. Dots are
// accepted only as thousands separators between digit groups, so ".5", "5." and "1..2" are refused
// while ",5" is half a euro.
TEST(LeggiVincita, ItalianAmountsToTheCent) {
    struct Caso { const char* testo; std::optional<Denaro> atteso; };
    const Caso casi[] = {
        {"0,00", 0}, {"1,5", 15000}, {"25,50", 255000}, {"1.234,50", 12345000}, {" 7 ", 70000},
        {"1,005", 10100}, {"1,004", 10000}, {",5", 5000}, {"1.000.000", 1'000'000 * UnEuro},
        {"", std::nullopt}, {"abc", std::nullopt}, {"1.5x", std::nullopt}, {"-3", std::nullopt},
        {"1,2,3", std::nullopt}, {".5", std::nullopt}, {"5.", std::nullopt}, {"1..2", std::nullopt},
        {"1234567890123", std::nullopt},
    };
    for (const auto& c : casi) EXPECT_EQ(LeggiVincita(c.testo), c.atteso) << "'" << c.testo << "'";
    // The plain text has no thousands separator and always two decimals, unlike FormatoEuro below.
    EXPECT_EQ(TestoVincitaSemplice(12345000), "1234,50");
    EXPECT_EQ(TestoVincitaSemplice(15000), "1,50");
    EXPECT_EQ(TestoVincitaSemplice(0), "0,00");
}

TEST(CalcolaTotaleVincite, PrizeTimesCountSummedAndBadBoxesAddNothing) {
    using Premi = std::array<std::optional<Denaro>, CategoriePremiate>;
    // 4 columns of 3 points at 25,50: 102,00.
    auto t = CalcolaTotaleVincite(Premi{0, 0, 0, 0, LeggiVincita("25,50"), 0}, {0, 0, 0, 0, 4, 0});
    EXPECT_EQ(FormatoEuro(t.totale), "102,00");
    // 1.234,50 with a count of 2 adds 2.469,00; a box of letters adds nothing.
    t = CalcolaTotaleVincite(Premi{0, 0, 0, LeggiVincita("1.234,50"), std::nullopt, LeggiVincita("abc")}, {0, 0, 0, 2, 3, 9});
    EXPECT_EQ(FormatoEuro(t.totale), "2.469,00");
    // Bits 4 and 5 mark the categories whose amount is missing or unreadable, whatever their
    // count.
    EXPECT_EQ(t.importiMancanti, (1u << 4) | (1u << 5));
    EXPECT_FALSE(t.fuoriScala);
    // Beyond the money range: no overflow, the product adds nothing.
    t = CalcolaTotaleVincite(Premi{LeggiVincita("999.999.999.999"), 0, 0, 0, 0, LeggiVincita("1")}, {40'000'000, 0, 0, 0, 0, 3});
    EXPECT_TRUE(t.fuoriScala);
    EXPECT_EQ(t.totale, 3 * UnEuro);
}

TEST(AggiungiEsito, AddsCountsAndMoneyOrNothingWhenOutOfRange) {
    RegistroVincite r;
    r.conteggi = {1, 0, 0, 2, 5, 9};
    r.sommaspesa = 100 * UnEuro;
    EXPECT_TRUE(AggiungiEsito(r, {0, 1, 0, 1, 1, 0}, 50 * UnEuro, 120 * UnEuro));
    EXPECT_EQ(r.conteggi, (std::array<std::int64_t, 6>{1, 1, 0, 3, 6, 9}));
    // The balance is what was won less what was spent: 50 against 100 + 120, so −170.
    EXPECT_EQ(r.saldo(), -170 * UnEuro);
    const RegistroVincite prima = r;
    // A win of INT64_MAX cannot be added, so the call returns false and the sums stay as they
    // were.
    EXPECT_FALSE(AggiungiEsito(r, {0, 0, 0, 0, 0, 0}, INT64_MAX, 0));
    EXPECT_EQ(r.sommavinta, prima.sommavinta);
}

TEST(LeggiColonnaDaMemorizzare, SixDistinctNumbersAndAnOptionalJolly) {
    using E = EsitoColonnaDaMemorizzare;
    struct Caso { std::array<std::string, 7> caselle; E esito; };
    // Six distinct numbers in 1..90 are required. An empty sixth box gives Incompleta while a
    // wrong one gives NonValida. The jolly may be empty, but otherwise it must be in 1..90 and not
    // among the six.
    const Caso casi[] = {
        {{"34", "7", "90", "12", "1", "55", "8"}, E::Valida},
        {{"34", "7", "90", "12", "1", "55", ""}, E::Valida},
        {{"34", "7", "90", "12", "1", "", "8"}, E::Incompleta},
        {{"34", "7", "91", "12", "1", "55", "8"}, E::NonValida},
        {{"34", "7", "0", "12", "1", "55", "8"}, E::NonValida},
        {{"34", "7", "7", "12", "1", "55", "8"}, E::NonValida},
        {{"34", "7", "x", "12", "1", "55", "8"}, E::NonValida},
        {{"34", "7", "-1", "12", "1", "55", "8"}, E::NonValida},
        {{"34", "7", "90", "12", "1", "55", "7"}, E::NonValida},   // jolly among the six
        {{"34", "7", "90", "12", "1", "55", "99"}, E::NonValida},
        {{"34", "7", "90", "12", "1", "55", "j"}, E::NonValida},
    };
    for (const auto& c : casi) {
        const auto r = LeggiColonnaDaMemorizzare(c.caselle, "2026-12-14");
        EXPECT_EQ(r.esito, c.esito) << c.caselle[2] << " " << c.caselle[6];
    }
    const auto r = LeggiColonnaDaMemorizzare({"34", "7", "90", "12", "1", "55", "8"}, "2026-12-14");
    // Index 0 holds 0, indexes 1..6 hold the six numbers in ascending order and index 7 holds the
    // jolly as typed.
    EXPECT_EQ(r.estrazione.num, (std::array<std::int16_t, 8>{0, 1, 7, 12, 34, 55, 90, 8}));
    EXPECT_EQ(r.estrazione.estrazione, "2026-12-14");
    // An empty jolly box leaves index 7 at 0.
    EXPECT_EQ(LeggiColonnaDaMemorizzare({"34", "7", "90", "12", "1", "55", ""}, "x").estrazione.num[7], 0);
}
