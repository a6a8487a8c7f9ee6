#include <gtest/gtest.h>

#include "engine/conditions/rapporto_errori.h"

using namespace quintora;

namespace {

using Righe = std::vector<std::string>;

std::vector<std::int16_t> Primi(int n) {
    std::vector<std::int16_t> v{0};
    for (int i = 1; i <= n; ++i) v.push_back(static_cast<std::int16_t>(i));
    return v;
}

ParametriCondizioni Con(std::initializer_list<int> tipi) {
    ParametriCondizioni p;
    for (int t : tipi) p.CondizioneAttiva[static_cast<std::size_t>(t)] = true;
    return p;
}

} // namespace

TEST(CondizioniErrate, NothingActiveGivesTheSingleLine) {
    const auto r = CondizioniErrate(ParametriCondizioni{}, {3, 17, 40, 55, 68, 82}, Primi(90));
    EXPECT_EQ(r.condizioni, Righe{"Nessuna condizione errata."});
    EXPECT_EQ(r.pronostico, "Tutti i numeri sono in pronostico");
}

TEST(CondizioniErrate, EveryFailureListedInTheReportOrderWithoutTolerance) {
    ParametriCondizioni p = Con({CondNumeriFissi, CondSomma, CondPariDispari, CondRecupero, CondColonneFiltro,
                                 CondSezioni, CondPosizioni, CondSequelePD, CondRitardoFrequenza, CondDistanza});
    p.ErroriAmmessi = 6;  // the tolerance plays no part
    p.NumeriFissi = {0, 7, 12};
    p.ParSomma = {0, 300, 400};
    p.ParPariDispari = {0, 6, 6, 6, 0, 0, 6};
    p.ParDistanza = {0, 1, 84, 0};  // passes
    // Filter columns 1 and 3 fail (no number may be in them), 2 passes.
    p.ColonneFiltroNumeri.dimensiona(90, 3);
    p.ColonneFiltroPunti.dimensiona(7, 3);
    for (int k = 1; k <= 3; ++k) {
        p.ColonneFiltroNumeri(k == 2 ? 80 : 1, k) = true;
        p.ColonneFiltroPunti(1, k) = true;
    }
    // Section 2 (1..10 with no number inside) fails; section 1 (80..90, 0..6 inside) passes.
    p.Sezioni.dimensiona(6, 2);
    const int sezioni[2][6] = {{80, 90, 0, 6, 0, 5}, {1, 10, 0, 0, 0, 5}};
    for (int k = 1; k <= 2; ++k)
        for (int q = 1; q <= 6; ++q) p.Sezioni(q, k) = static_cast<std::int16_t>(sezioni[k - 1][q - 1]);
    // Positions 2 and 5 active and failing; position 3 not active.
    for (int q : {2, 5}) p.PosizioniNumeri(q, 91) = 1;
    // Sequence 1 "P","P" found: allowed only 0 times.
    p.SequelePD.dimensiona(4, 1);
    p.SequelePresenze.dimensiona(7, 1);
    p.SequelePD(1, 1) = 1;
    p.SequelePD(2, 1) = 1;
    p.SequelePD(4, 1) = 1;
    p.SequelePresenze(1, 1) = true;
    // Mean delay and frequency both out of bounds.
    p.ParRitardoFrequenza(1, 1) = 50;
    p.ParRitardoFrequenza(1, 2) = 60;
    p.ParRitardoFrequenza(2, 1) = 50;
    p.ParRitardoFrequenza(2, 2) = 60;
    const Righe attese = {"Numero fisso errato: 7", "Numero fisso errato: 12", "Posizioni dei numeri: 2",
                          "Posizioni dei numeri: 5", "Colonna filtro n° 1", "Colonna filtro n° 3",
                          "Sezione n°  2", "Somma", "Pari e Dispari", "Media Ritardo", "Media Frequenza",
                          "Sequela n°  1"};
    // The same numbers in any order give the same lines.
    for (const auto& numeri : {std::array<int, 6>{1, 2, 4, 6, 8, 10}, std::array<int, 6>{10, 8, 6, 4, 2, 1}}) {
        const auto r = CondizioniErrate(p, numeri, Primi(20));
        EXPECT_EQ(r.condizioni, attese);
        EXPECT_EQ(r.colonna, (Colonna6{0, 1, 2, 4, 6, 8, 10}));
    }
}

TEST(CondizioniErrate, OneLinePerKindForDistanceAndRecentDraws) {
    ParametriCondizioni p = Con({CondDistanza, CondSestineRecenti});
    p.ParDistanza = {0, 1, 2, 0};  // gaps of 10: all five fail
    p.SestineRecenti.dimensiona(90, 2);
    for (int k = 1; k <= 2; ++k)
        for (int n : {10, 20, 30}) p.SestineRecenti(n, k) = true;
    p.PuntiMassimiSestine = 2;
    EXPECT_EQ(CondizioniErrate(p, {10, 20, 30, 40, 50, 60}, Primi(90)).condizioni, (Righe{"Distanza", "Punti su sestine"}));
}

TEST(CondizioniErrate, DistanceBySignsUsesForecastPositions) {
    // Numbers at forecast positions 1, 2, 4, 7, 8, 9: gaps 1, 2, 3, 1, 1.
    const std::vector<std::int16_t> pronostico = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45};
    ParametriCondizioni p = Con({CondDistanza});
    p.ParDistanza = {0, 1, 3, 1};
    EXPECT_EQ(CondizioniErrate(p, {5, 10, 20, 35, 40, 45}, pronostico).condizioni, Righe{"Nessuna condizione errata."});
    p.ParDistanza = {0, 1, 2, 1};
    EXPECT_EQ(CondizioniErrate(p, {5, 10, 20, 35, 40, 45}, pronostico).condizioni, Righe{"Distanza"});
    // 88 lies outside the forecast: its gaps have no measure and are not judged.
    EXPECT_EQ(CondizioniErrate(p, {5, 10, 15, 20, 25, 88}, pronostico).condizioni, Righe{"Nessuna condizione errata."});
}

TEST(CondizioniErrate, ForecastMembershipLine) {
    struct Caso { std::vector<std::int16_t> pronostico; const char* atteso; };
    const Caso casi[] = {{Primi(6), "Tutti i numeri sono in pronostico"},
                         {Primi(4), "Numeri non in pronostico: 2"},
                         {{0}, "Numeri non in pronostico: 6"}};
    for (const auto& c : casi) EXPECT_EQ(CondizioniErrate(ParametriCondizioni{}, {1, 2, 3, 4, 5, 6}, c.pronostico).pronostico, c.atteso);
}

// The boxes are read, not validated: a box that does not begin with a number counts as 0 and a
// decimal value goes to the nearest whole number. Only values outside 0..90 and a number 1..90 in
// two boxes are refused.
TEST(ColonnaDelRapporto, ReadsEveryBoxAndRefusesOnlyWhatTheTablesCannotHold) {
    using Caselle = std::array<std::string, 6>;
    using Numeri = std::array<int, 6>;
    struct Caso {
        Caselle caselle;
        std::optional<Numeri> atteso;
    };
    const Caso casi[] = {
        {{"4", "3", "40", "2", "1", "50"}, Numeri{4, 3, 40, 2, 1, 50}},
        {{"", "3", "40", "2", "1", "50"}, Numeri{0, 3, 40, 2, 1, 50}},
        {{"", "", "abc", "2", "1", "50"}, Numeri{0, 0, 0, 2, 1, 50}},
        {{"7a", "8.4", " 12 ", "89.6", "0.4", "x9"}, Numeri{7, 8, 12, 90, 0, 0}},
        {{"2.5", "3.5", "8", "5", "6", "1"}, Numeri{2, 4, 8, 5, 6, 1}},
        {{"95", "3", "40", "2", "1", "50"}, std::nullopt},
        {{"90.6", "3", "40", "2", "1", "50"}, std::nullopt},
        {{"-5", "3", "40", "2", "1", "50"}, std::nullopt},
        {{"4", "3", "3", "2", "1", "50"}, std::nullopt},
        {{"4", "3", "3.2", "2", "1", "50"}, std::nullopt},
    };
    for (const auto& c : casi) {
        const auto letta = ColonnaDelRapporto(c.caselle);
        EXPECT_EQ(letta, c.atteso) << c.caselle[0] << " " << c.caselle[1] << " " << c.caselle[2];
    }
}

// A column with boxes read as 0 is judged like any other: 0 counts for no section and lies outside
// the forecast.
TEST(CondizioniErrate, ZerosOfEmptyBoxesAreJudged) {
    ParametriCondizioni p = Con({CondSomma, CondNumeriFissi});
    p.ParSomma = {0, 40, 525};   // the sum 32 is too small
    p.NumeriFissi = {0, 7};
    const auto r = CondizioniErrate(p, {0, 0, 5, 7, 9, 11}, Primi(90));
    EXPECT_EQ(r.colonna, (Colonna6{0, 0, 0, 5, 7, 9, 11}));
    EXPECT_EQ(r.condizioni, Righe{"Somma"});
    EXPECT_EQ(r.pronostico, "Numeri non in pronostico: 2");
}
