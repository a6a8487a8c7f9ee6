#include <gtest/gtest.h>

#include "engine/archive/risultati.h"

using namespace quintora;

TEST(DateDellaPagina, DataISOValida) {
    for (const char* buona : {"1997-12-03", "2024-02-29", "2000-02-29", "2026-12-31"}) EXPECT_TRUE(DataISOValida(buona)) << buona;
    for (const char* cattiva : {"2026-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-01-00",
                                "0000-01-01", "2026-1-01", "2026/01/01", "2026-01-0a", ""})
        EXPECT_FALSE(DataISOValida(cattiva)) << cattiva;
}

TEST(NormalizzaEstrazione, SortsAndValidates) {
    EstrazioneLetta e{"2026-10-08", {45, 3, 90, 12, 1, 77}, 20, 5};
    ASSERT_TRUE(NormalizzaEstrazione(e));
    EXPECT_EQ(e.numeri, (std::array<std::int16_t, 6>{1, 3, 12, 45, 77, 90}));

    struct Caso { EstrazioneLetta e; const char* perche; };
    const Caso cattive[] = {
        {{"2026-02-30", {1, 2, 3, 4, 5, 6}, 7, 0}, "date"},
        {{"2026-10-08", {0, 2, 3, 4, 5, 6}, 7, 0}, "zero"},
        {{"2026-10-08", {1, 2, 3, 4, 5, 91}, 7, 0}, "above 90"},
        {{"2026-10-08", {1, 2, 3, 4, 5, 5}, 7, 0}, "repeated"},
        {{"2026-10-08", {1, 2, 3, 4, 5, 6}, 0, 0}, "no jolly"},
        {{"2026-10-08", {1, 2, 3, 4, 5, 6}, 91, 0}, "jolly above 90"},
        {{"2026-10-08", {1, 2, 3, 4, 5, 6}, 6, 0}, "jolly among the six"},
        {{"2026-10-08", {-1, 2, 3, 4, 5, 6}, 7, 0}, "negative"},
    };
    for (auto c : cattive) EXPECT_FALSE(NormalizzaEstrazione(c.e)) << c.perche;
}

TEST(LeggiRigaImport, ReadsTabSeparatedDraws) {
    struct Caso { const char* riga; const char* data; std::array<std::int16_t, 6> numeri; std::int16_t jolly; };
    const Caso casi[] = {
        {"08/10/2026\t5\t12\t33\t47\t61\t88\t19", "2026-10-08", {5, 12, 33, 47, 61, 88}, 19},
        {"2026-10-08\t\t5\t\t12\t\t33\t\t47\t\t61\t\t88\t\t19\t\t42\textra\r", "2026-10-08", {5, 12, 33, 47, 61, 88}, 19},
        {"2026-10-08T20:00\t88\t5\t12\t33\t47\t61\t19", "2026-10-08", {5, 12, 33, 47, 61, 88}, 19},
    };
    for (const auto& c : casi) {
        std::string errore;
        const auto e = LeggiRigaImport(c.riga, &errore);
        ASSERT_TRUE(e.has_value()) << c.riga << ": " << errore;
        EXPECT_EQ(e->estrazione, c.data);
        EXPECT_EQ(e->numeri, c.numeri);
        EXPECT_EQ(e->jolly, c.jolly);
    }
}

TEST(LeggiRigaImport, RefusesFaultyLines) {
    for (const char* riga : {
             "08/10/2026\t5\t12\t33\t47\t61\t88",           // seven columns
             "08/10/2026\t5\t12\t33\t47\t61\t88\t\t\t19",   // three TABs leave an empty column
             "31/02/2026\t5\t12\t33\t47\t61\t88\t19",       // no such day
             "08/10/2026\t5\t12\tx\t47\t61\t88\t19",        // not a number
             "08/10/2026\t5\t12\t33\t47\t61\t91\t19",       // above 90
             "08/10/2026\t5\t12\t33\t47\t61\t61\t19",       // repeated number
             "08/10/2026\t5\t12\t33\t47\t61\t88\t88",       // jolly among the six
             "ieri\t5\t12\t33\t47\t61\t88\t19",
         }) {
        std::string errore;
        EXPECT_FALSE(LeggiRigaImport(riga, &errore).has_value()) << riga;
        EXPECT_FALSE(errore.empty()) << riga;
    }
}

TEST(DateDellaPagina, DataEstrazioneAmmessaFromTheFirstDrawToToday) {
    struct Caso { const char* data; bool ammessa; };
    const Caso casi[] = {
        {"1997-12-03", true},  {"2026-12-14", true}, {"2010-06-30", true},
        {"1997-12-02", false}, {"0001-01-01", false}, {"2026-12-15", false}, {"2099-01-01", false},
        {"2026-02-30", false}, {"", false},
    };
    for (const auto& c : casi) EXPECT_EQ(DataEstrazioneAmmessa(c.data, "2026-12-14"), c.ammessa) << c.data;
}

TEST(NumeriArchiviati, OutOfRangeValuesReadAsNoNumber) {
    struct Caso { long long valore; std::int16_t letto; };
    // 65565 once read back as 29 through a 16-bit cast.
    const Caso casi[] = {{0, 0}, {1, 1}, {90, 90}, {91, 0}, {-1, 0}, {65565, 0}, {-65507, 0}, {1LL << 40, 0}};
    for (const auto& c : casi) EXPECT_EQ(NumeroArchiviato(c.valore), c.letto) << c.valore;

    EXPECT_TRUE(SeiNumeriValidi({90, 1, 45, 2, 3, 4}));
    for (const auto& sei : {std::array<std::int16_t, 6>{0, 1, 2, 3, 4, 5}, std::array<std::int16_t, 6>{1, 2, 3, 4, 5, 91},
                            std::array<std::int16_t, 6>{1, 2, 3, 4, 5, 5}, std::array<std::int16_t, 6>{}})
        EXPECT_FALSE(SeiNumeriValidi(sei));
}
