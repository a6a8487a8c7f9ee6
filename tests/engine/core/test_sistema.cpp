/*
 * Tests for the system model: the number of six-number columns of a forecast, how many slips the
 * columns fill, the Italian number formats, the column table that stores them, the reset of a
 * system, the panel readers, the description left after columns are deleted, the cost of the
 * columns played, and the realignment of panels read from a file. The helpers pronostico() and
 * tabella() build the inputs, and several cases fill Ridotte, Settine and Condizionate to see
 * which set a function picks.
 */
#include <gtest/gtest.h>

#include "engine/core/colonne.h"
#include "engine/core/formato.h"
#include "engine/core/sistema.h"

using namespace quintora;

namespace {
// Element 0 is a placeholder, so number i of the forecast sits at index i and the vector holds n +
// 1 values.
void pronostico(Sistema& s, int n) {
    s.NumeriPronostico.assign(1, 0);
    for (int i = 1; i <= n; ++i) s.NumeriPronostico.push_back(static_cast<std::int16_t>(i));
}
} // namespace

// CalcolaIntegrali returns the number of ways to pick 6 of n numbers, for example 10 numbers give
// 10·9·8·7·6·5/720 = 210. Fewer than six give 0. It also writes n into NumeroNumeri, which starts
// at 99 so that an unchanged field would fail.
TEST(CalcolaIntegrali, CountsSixNumberColumnsAndCopiesSize) {
    struct Caso { int n; std::int64_t atteso; };
    const Caso casi[] = {{0, 0}, {1, 0}, {5, 0}, {6, 1}, {7, 7}, {10, 210},
                         {57, 36'288'252}, {58, 40'475'358}, {90, 622'614'630}};
    for (const auto& c : casi) {
        Sistema s;
        s.NumeroNumeri = 99;
        pronostico(s, c.n);
        EXPECT_EQ(CalcolaIntegrali(s), c.atteso) << "n=" << c.n;
        EXPECT_EQ(s.NumeroNumeri, c.n);
    }
}

// Slips hold five columns each, rounded up: 11 conditioned columns give 3. Ridotte is tried first,
// then Settine, then Condizionate, and a set counts only with more than one column. {1,0,12,3}
// skips the single reduced column and prices 12 conditioned ones. {1,1,1,0} finds no set and gives
// 0.
TEST(CalcolaNumeroSchede, FiveColumnsToASlipFromTheFirstSetWithMoreThanOne) {
    struct Caso { std::int32_t ridotte, settine, condizionate, schede; };
    const Caso casi[] = {
        {0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 2, 1}, {0, 0, 5, 1}, {0, 0, 6, 2}, {0, 0, 10, 2}, {0, 0, 11, 3},
        {1, 0, 12, 3},   // a single reduced column is passed over
        {7, 0, 12, 2}, {0, 11, 30, 3}, {1, 1, 1, 0}};
    for (const auto& c : casi) {
        Sistema s;
        s.Ridotte.dimensiona(c.ridotte);
        s.Settine.dimensiona(c.settine);
        s.Condizionate.dimensiona(c.condizionate);
        s.NumCondizionate = c.condizionate;
        CalcolaNumeroSchede(s);
        EXPECT_EQ(s.NumSchede, c.schede) << c.ridotte << "/" << c.settine << "/" << c.condizionate;
    }
}

// Denaro counts ten-thousandths of a euro. FormatoEuro rounds to cents, half up: 5 gives 0,00 and
// 50 gives 0,01. The thousands use dots and the decimals a comma.
TEST(Formato, ItalianFormatsOnATableOfValues) {
    EXPECT_EQ(FormatoMigliaia(0), "0");
    EXPECT_EQ(FormatoMigliaia(999), "999");
    EXPECT_EQ(FormatoMigliaia(1000), "1.000");
    EXPECT_EQ(FormatoMigliaia(622'614'630), "622.614.630");
    EXPECT_EQ(FormatoMigliaia(-1234567), "-1.234.567");
    EXPECT_EQ(FormatoEuro(0), "0,00");
    EXPECT_EQ(FormatoEuro(12'345'000), "1.234,50");
    EXPECT_EQ(FormatoEuro(210 * UnEuro), "210,00");
    EXPECT_EQ(FormatoEuro(5), "0,00");
    EXPECT_EQ(FormatoEuro(50), "0,01");
    EXPECT_EQ(FormatoEuro(-12'345'000), "-1.234,50");
    EXPECT_EQ(FormatoEuro(622'614'630LL * UnEuro), "622.614.630,00");
    struct Caso {
        Denaro valore;
        const char* testo;
    };
    // FormatoEuroEsatto keeps every nonzero digit up to the fourth decimal but never fewer than
    // two decimals: 16650 gives 1,665 and 5 euro gives 5,00.
    for (const Caso& c : {Caso{0, "0,00"}, Caso{17'500, "1,75"}, Caso{5 * UnEuro, "5,00"}, Caso{16'650, "1,665"},
                          Caso{56'610, "5,661"}, Caso{3'333, "0,3333"}, Caso{12'345'678'901, "1.234.567,8901"},
                          Caso{5, "0,0005"}, Caso{-16'650, "-1,665"}, Caso{-5, "-0,0005"}})
        EXPECT_EQ(FormatoEuroEsatto(c.valore), c.testo) << c.valore;
    // These take a double and round to two decimals, so 0.005 gives 0,01. FormatoDecimali writes
    // no thousands dots. ConSegno puts a space where a minus would go.
    EXPECT_EQ(FormatoMigliaiaDecimali(1234.5), "1.234,50");
    EXPECT_EQ(FormatoMigliaiaDecimali(0.005), "0,01");
    EXPECT_EQ(FormatoDecimali(1234.5), "1234,50");
    EXPECT_EQ(FormatoDecimali(3.14159), "3,14");
    EXPECT_EQ(FormatoDecimali(0), "0,00");
    EXPECT_EQ(ConSegno(4), " 4");
    EXPECT_EQ(ConSegno(0), " 0");
    EXPECT_EQ(ConSegno(-3), "-3");
}

// The table starts with no columns. Growing keeps the values already set and leaves the new
// columns at 0, and shrinking keeps the first columns. The storage is one byte per cell, rows ×
// columns: 6 × 2 = 12 and 7 × 10 = 70.
TEST(TabellaColonne, GrowsKeepingColumnsAndShrinksDroppingTheLastOnes) {
    TabellaColonne t(6);
    EXPECT_EQ(t.capacita(), 0);
    ASSERT_TRUE(t.dimensiona(3));
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 6; ++r) t.imposta(r, c, c * 10 + r);
    ASSERT_TRUE(t.dimensiona(5));
    EXPECT_EQ(t(6, 3), 36);
    EXPECT_EQ(t(1, 4), 0);  // new columns are empty
    EXPECT_EQ(t(0, 2), 0);  // row 0 carries nothing
    ASSERT_TRUE(t.dimensiona(2));
    EXPECT_EQ(t.capacita(), 2);
    EXPECT_EQ(t(1, 2), 21);
    // The copy has storage of its own: setting a cell of t afterwards leaves copia at 11.
    TabellaColonne copia = t;
    t.imposta(1, 1, 88);
    EXPECT_EQ(copia(1, 1), 11);
    EXPECT_EQ(t.byteUsati(), 12u);  // six bytes a column
    TabellaColonne settine(7);
    settine.dimensiona(10);
    EXPECT_EQ(settine.byteUsati(), 70u);
}

// The reset empties the forecast and all three tables but keeps their row counts (Settine still
// has 7). It writes "Nessuna" as the description and marks the system saved. It keeps CostoColonna
// and SviluppoDaRifare, and writes the zero text into all four panels, which NonRidotto then
// recognises.
TEST(AzzeraDatiSistema, EmptiesEverythingButPriceAndDevelopmentFlags) {
    Sistema s;
    pronostico(s, 10);
    s.Condizionate.dimensiona(5);
    s.NumCondizionate = 5;
    s.Ridotte.dimensiona(2);
    s.Settine.dimensiona(1);
    s.DescrizioneSistema = "N-1 (5 punti), al 100%";
    s.SistemaSalvato = false;
    s.SviluppoDaRifare = true;
    s.PercentualiCalcolate = true;
    s.CostoColonna = 5000;
    s.ImpostaPannello(3, "Ridotte:  2");
    AzzeraDatiSistema(s);
    EXPECT_EQ(s.dimensionePronostico(), 0);
    EXPECT_EQ(s.Condizionate.capacita(), 0);
    EXPECT_EQ(s.Ridotte.capacita(), 0);
    EXPECT_EQ(s.Settine.capacita(), 0);
    EXPECT_EQ(s.Settine.righe(), 7);
    EXPECT_EQ(s.NumCondizionate, 0);
    EXPECT_EQ(s.DescrizioneSistema, "Nessuna");
    EXPECT_TRUE(s.SistemaSalvato);
    EXPECT_FALSE(s.PercentualiCalcolate);
    EXPECT_TRUE(s.SviluppoDaRifare);
    EXPECT_EQ(s.CostoColonna, 5000);
    EXPECT_EQ(s.Pannello(1), "Sestine Integrali:  0");
    EXPECT_EQ(s.Pannello(2), "Condizionate:  0");
    EXPECT_EQ(s.Pannello(3), "Ridotte:  0");
    EXPECT_EQ(s.Pannello(4), "Costo Sistema (€):  0");
    EXPECT_TRUE(s.NonRidotto());
}

// "Ridotte: 0" with one space is not the text NonRidotto looks for, so it reads as reduced. A
// panel reading "Accorpate:" counts as merged and not as unreduced.
TEST(StatoSistema, ReadersCompareThePanelsExactly) {
    Sistema s;
    s.ImpostaPannello(3, "Ridotte: 0");
    EXPECT_FALSE(s.NonRidotto());
    s.ImpostaPannello(3, "Accorpate:  12");
    EXPECT_TRUE(s.Accorpato());
    EXPECT_FALSE(s.NonRidotto());
}

// A closing ", al 100%" or ", non al 100%" gives way to ", colonne tolte", and any other
// description gets it appended. "Nessuna" stays as it is.
TEST(DescrizioneColonneTolte, NamesTheReductionButNoLongerItsGuarantee) {
    struct Caso {
        const char* prima;
        const char* dopo;
    };
    const Caso casi[] = {
        {"N-2 (4 punti), al 100%", "N-2 (4 punti), colonne tolte"},
        {"N-1 (5 punti), non al 100%", "N-1 (5 punti), colonne tolte"},
        {"N-4 ortogonale (2 punti), al 100%", "N-4 ortogonale (2 punti), colonne tolte"},
        {"N-4 (2 punti con 2 numeri), non al 100%", "N-4 (2 punti con 2 numeri), colonne tolte"},
        // A completion that was stopped keeps saying so.
        {"N-2 (4 punti), non completato", "N-2 (4 punti), non completato, colonne tolte"},
        {"Sistema con riduzione a matrice con garanzia 4", "Sistema con riduzione a matrice con garanzia 4, colonne tolte"},
        {"Cruciverba con riduzione a garanzia 3", "Cruciverba con riduzione a garanzia 3, colonne tolte"},
        // "al 100%" inside the text is not the closing guarantee.
        {"al 100%, N-2", "al 100%, N-2, colonne tolte"},
        // Nothing claimed: nothing to take back.
        {"Nessuna", "Nessuna"},
    };
    // Each case checks three things: a second call changes nothing, DescriveColonneTolte
    // recognises only the rewritten text, and the original text is never taken for one.
    for (const Caso& c : casi) {
        const std::string dopo = DescrizioneColonneTolte(c.prima);
        EXPECT_EQ(dopo, c.dopo) << c.prima;
        // A second deletion leaves the description as the first one made it.
        EXPECT_EQ(DescrizioneColonneTolte(dopo), dopo) << c.prima;
        EXPECT_EQ(DescriveColonneTolte(dopo), std::string(c.prima) != "Nessuna") << c.prima;
        EXPECT_FALSE(DescriveColonneTolte(c.prima)) << c.prima;
    }
}

namespace {
// A table of `righe` rows holding `colonne`, each filled up to its size (0 after).
TabellaColonne tabella(int righe, std::initializer_list<std::initializer_list<int>> colonne) {
    // Capacity equals the number of lists given. Column c, counted from 1, gets its values in rows
    // 1, 2, …, and rows past the end of its list stay 0.
    TabellaColonne t(righe);
    t.dimensiona(static_cast<std::int32_t>(colonne.size()));
    std::int32_t c = 0;
    for (const auto& col : colonne) {
        ++c;
        int r = 0;
        for (int n : col) t.imposta(++r, c, n);
    }
    return t;
}
} // namespace

// Ridotte is priced if it has columns, otherwise Settine, otherwise the count of conditioned
// columns. A seven-number row plays 7 sixes and a six-number row plays 1, so the three settine
// rows play 7 + 1 + 7 = 15. At a price of 13500 that is 15 × 13500 = 202500, shown as 20,25.
TEST(CostoSistema, TheSixNumberColumnsOfTheActiveSetAtTodaysPrice) {
    const TabellaColonne settine = tabella(7, {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 8}, {2, 3, 4, 5, 6, 7, 8}});
    const TabellaColonne ridotte = tabella(6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}});
    struct Caso {
        const char* sistema;
        bool conRidotte, conSettine;
        std::int32_t condizionate;
        Denaro prezzo;
        std::int64_t sestine;
        const char* pannello;
    };
    const Caso casi[] = {
        {"empty", false, false, 0, UnEuro, 0, "Costo Sistema (€): 0,00"},
        {"conditioned", false, false, 460, UnEuro, 460, "Costo Sistema (€): 460,00"},
        {"merged: a seven-number row plays seven", false, true, 460, UnEuro, 15, "Costo Sistema (€): 15,00"},
        {"reduced, whatever else it holds", true, true, 460, UnEuro, 2, "Costo Sistema (€): 2,00"},
        {"a price with cents", false, true, 15, 13500, 15, "Costo Sistema (€): 20,25"},
        {"reduced at 1,75", true, false, 40, 17500, 2, "Costo Sistema (€): 3,50"},
    };
    for (const Caso& c : casi) {
        Sistema s;
        s.CostoColonna = c.prezzo;
        if (c.conRidotte) s.Ridotte = ridotte;
        if (c.conSettine) s.Settine = settine;
        s.NumCondizionate = c.condizionate;
        s.Condizionate.dimensiona(c.condizionate);
        EXPECT_EQ(SestineGiocate(s), c.sestine) << c.sistema;
        EXPECT_EQ(CostoSistema(s), c.sestine * c.prezzo) << c.sistema;
        EXPECT_EQ(TestoCostoSistema(s), c.pannello) << c.sistema;
    }
    // A part of a set, as a slip holds it: rows outside the set count nothing.
    EXPECT_EQ(SestineGiocate(settine, 1, 2), 8);
    EXPECT_EQ(SestineGiocate(settine, 2, 5), 8);
    EXPECT_EQ(SestineGiocate(ridotte, 1, 5), 2);
    EXPECT_EQ(SestineGiocate(settine, 4, 1), 0);
}

// Panels 2–4 are rebuilt from the tables in memory, and the cost is recomputed at today's price of
// 2 euro. 593.775 conditioned columns with none in memory becomes 0. Two seven-number merged rows
// play 14 sixes, so 28,00. A panel whose number already matches memory keeps its spacing. An
// emptied "Ridotte: 0" is rewritten with two spaces and the 30 conditioned columns are priced at
// 60,00.
TEST(AllineaPannelli, PanelsTellTheColumnsInMemoryAndTodaysCost) {
    struct Caso {
        const char* sistema;
        std::int32_t condizionate, ridotte, settine;
        std::array<const char*, 3> letti;   // panels 2-4 as a file left them
        std::array<const char*, 3> attesi;
    };
    const Caso casi[] = {
        {"saved without its conditioned columns", 0, 20, 0,
         {"Condizionate:  593.775", "Ridotte:  20", "Costo Sistema (€): 20,00"},
         {"Condizionate:  0", "Ridotte:  20", "Costo Sistema (€): 40,00"}},
        {"saved at another price; one blank kept", 19, 0, 0,
         {"Condizionate: 19", "Ridotte:  0", "Costo Sistema (€): 25,65"},
         {"Condizionate: 19", "Ridotte:  0", "Costo Sistema (€): 38,00"}},
        {"merged", 14, 0, 2,
         {"Condizionate:  14", "Accorpate:  2", "Costo Sistema (€): 14,00"},
         {"Condizionate:  14", "Accorpate:  2", "Costo Sistema (€): 28,00"}},
        {"reduced read with one blank", 30, 3, 0,
         {"Condizionate:  30", "Ridotte: 3", "Costo Sistema (€): 6,00"},
         {"Condizionate:  30", "Ridotte: 3", "Costo Sistema (€): 6,00"}},
        {"an emptied reduction is no reduction", 30, 0, 0,
         {"Condizionate:  30", "Ridotte: 0", "Costo Sistema (€): 0,00"},
         {"Condizionate:  30", "Ridotte:  0", "Costo Sistema (€): 60,00"}},
        {"empty", 0, 0, 0,
         {"Condizionate:  0", "Ridotte:  0", "Costo Sistema (€):  0"},
         {"Condizionate:  0", "Ridotte:  0", "Costo Sistema (€):  0"}},
    };
    for (const Caso& c : casi) {
        Sistema s;
        s.CostoColonna = 2 * UnEuro;
        s.NumCondizionate = c.condizionate;
        s.Condizionate.dimensiona(c.condizionate);
        s.Ridotte.dimensiona(c.ridotte);
        s.Settine.dimensiona(c.settine);
        for (std::int32_t k = 1; k <= c.settine; ++k) s.Settine.imposta(7, k, 9);  // seven numbers each
        for (int p = 0; p < 3; ++p) s.ImpostaPannello(p + 2, c.letti[static_cast<std::size_t>(p)]);
        AllineaPannelli(s);
        for (int p = 0; p < 3; ++p) EXPECT_EQ(s.Pannello(p + 2), c.attesi[static_cast<std::size_t>(p)]) << c.sistema;
    }
}
