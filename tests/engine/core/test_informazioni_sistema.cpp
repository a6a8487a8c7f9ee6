// The price of a column as text, its spin steps and bounds, the condition lines and panel 4.
#include <gtest/gtest.h>

#include "engine/core/informazioni_sistema.h"

using namespace quintora;

TEST(CostoColonna, LetturaEScrittura) {
    struct Caso {
        const char* testo;
        std::optional<Denaro> importo;
    };
    const Caso casi[] = {
        {"1", UnEuro},           {"0,5", UnEuro / 2},   {" 2,35 ", 23500}, {"10", 10 * UnEuro},
        {",5", 5000},            {"1,23456", 12346},    {"0", 0},          {"", std::nullopt},
        {"abc", std::nullopt},   {"-1", std::nullopt},  {"1.5", std::nullopt}, {"1,5,0", std::nullopt},
        {"2 €", std::nullopt},   {",", std::nullopt},   {"99999999999999999999", std::nullopt},
    };
    for (const Caso& c : casi) EXPECT_EQ(LeggiImporto(c.testo), c.importo) << c.testo;

    EXPECT_EQ(TestoImporto(UnEuro), "1");
    EXPECT_EQ(TestoImporto(UnEuro / 2), "0,5");
    EXPECT_EQ(TestoImporto(15000), "1,5");
    EXPECT_EQ(TestoImporto(12500), "1,25");
    EXPECT_EQ(TestoImporto(10 * UnEuro), "10");
    EXPECT_EQ(TestoImporto(1), "0,0001");
}

TEST(CostoColonna, PassiELimiti) {
    EXPECT_EQ(CostoSu(UnEuro), 15000);
    EXPECT_EQ(CostoSu(15000), 2 * UnEuro);
    EXPECT_EQ(CostoGiu(UnEuro), 5000);
    EXPECT_EQ(CostoGiu(5000), 5000);
    EXPECT_EQ(CostoSu(10 * UnEuro), 10 * UnEuro);
    EXPECT_EQ(CostoSu(95000), 10 * UnEuro);
    // Typed values beyond the range come back inside it.
    EXPECT_EQ(CostoSu(25 * UnEuro), 10 * UnEuro);
    EXPECT_EQ(CostoGiu(25 * UnEuro), 10 * UnEuro);
    EXPECT_EQ(CostoGiu(2000), 5000);
    // Any positive price up to 1.000 euro; the spin buttons' range does not limit it.
    for (Denaro d : {Denaro{0}, Denaro{-1}, Denaro{-UnEuro}, Denaro{1000 * UnEuro + 1}, Denaro{INT64_MAX}})
        EXPECT_FALSE(CostoAmmesso(d)) << d;
    for (Denaro d : {Denaro{1}, Denaro{3000}, Denaro{5000}, Denaro{12345}, Denaro{100000}, Denaro{120000},
                     Denaro{1000 * UnEuro}})
        EXPECT_TRUE(CostoAmmesso(d)) << d;
}

TEST(InformazioniSistema, RigheCondizioni) {
    std::array<bool, 16> attive{};
    attive.fill(true);
    const auto righe = RigheCondizioniAttive(attive, {3, 2, 4, 1});
    const std::vector<std::string> attese = {
        "Numeri fissi: 3", "Consecutività",  "Interruzioni",     "Colonne filtro: 2", "Sezioni: 4",
        "Somma",           "Pari e Dispari", "Distanza",         "Gruppi",            "InterruzioniPD",
        "Posizioni Numeri", "SequelePD: 1",  "Punti su sestine"};
    EXPECT_EQ(righe, attese);

    std::array<bool, 16> soloAltre{};
    soloAltre[14] = soloAltre[15] = true;
    EXPECT_TRUE(RigheCondizioniAttive(soloAltre, {}).empty());
    EXPECT_EQ(TestoErroriAmmessi(true, 2), "Condizioni errate ammesse: 2");
    EXPECT_EQ(TestoErroriAmmessi(false, 2), "Nessuna condizione errata ammessa.");
}

TEST(InformazioniSistema, PannelloCosto) {
    Sistema s;
    s.CostoColonna = 15000;
    s.NumCondizionate = 100;
    ASSERT_TRUE(s.Ridotte.dimensiona(7));
    // No forecast: nothing to price.
    EXPECT_EQ(PannelloCostoSistema(s), PannelloCostoVuoto);
    s.ImpostaPannello(1, "Sestine Integrali:  210");
    // The columns played, whatever panels 2 and 3 read: the reduced ones.
    EXPECT_EQ(PannelloCostoSistema(s), "Costo Sistema (€): 10,50");
    s.Ridotte.svuota(6);
    EXPECT_EQ(PannelloCostoSistema(s), "Costo Sistema (€): 150,00");
    // Nothing played: nothing to price.
    s.NumCondizionate = 0;
    EXPECT_EQ(PannelloCostoSistema(s), PannelloCostoVuoto);
}
