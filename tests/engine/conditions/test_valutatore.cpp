#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/conditions/parametri.h"
#include "engine/conditions/valutatore.h"
#include "engine/core/sistema.h"
#include "valutatore_letterale.h"

using namespace quintora;

namespace {

std::vector<std::int16_t> primi(int n) {
    std::vector<std::int16_t> v{0};
    for (int i = 1; i <= n; ++i) v.push_back(static_cast<std::int16_t>(i));
    return v;
}

// A system whose column under test is `numeri`, with the positions of those numbers in the forecast.
Sistema colonnaInEsame(const std::vector<std::int16_t>& pronostico, std::array<int, 6> numeri) {
    Sistema s;
    s.NumeriPronostico = pronostico;
    CalcolaIntegrali(s);
    std::int16_t* indice[7] = {nullptr, &s.Indice1, &s.Indice2, &s.Indice3, &s.Indice4, &s.Indice5, &s.Indice6};
    for (int j = 1; j <= 6; ++j) {
        const auto v = static_cast<std::int16_t>(numeri[static_cast<std::size_t>(j - 1)]);
        s.ColonnaCorrente[static_cast<std::size_t>(j)] = v;
        const auto it = std::find(pronostico.begin() + 1, pronostico.end(), v);
        *indice[j] = static_cast<std::int16_t>(it - pronostico.begin());
    }
    return s;
}

bool passa(const ParametriCondizioni& p, std::array<int, 6> numeri, const std::vector<std::int16_t>& pr = primi(90)) {
    Sistema s = colonnaInEsame(pr, numeri);
    return ValutaCondizioni(s, p);
}

ParametriCondizioni conTipo(int tipo) {
    ParametriCondizioni p;
    p.CondizioneAttiva[static_cast<std::size_t>(tipo)] = true;
    return p;
}

} // namespace

TEST(Parametri, InitialShapesAndNoItemsPassEveryColumn) {
    ParametriCondizioni p;
    EXPECT_EQ(p.numeroFissi(), 0);
    EXPECT_EQ(p.ColonneFiltroNumeri.ultimaRiga(), 90);
    EXPECT_EQ(p.numeroColonneFiltro(), 0);
    EXPECT_EQ(p.PosizioniNumeri.ultimaColonna(), 91);
    EXPECT_EQ(p.ParGruppiPD.ultimaColonna(), 7);
    // Kinds 1, 4, 5, 12 and 13 with no item test nothing.
    for (int tipo : {1, 4, 5, 12, 13}) p.CondizioneAttiva[static_cast<std::size_t>(tipo)] = true;
    EXPECT_TRUE(passa(p, {1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(passa(p, {3, 17, 40, 41, 77, 90}));

    // Growing a list-shaped array keeps its columns; the editor's initial sizes empty it again.
    p.Sezioni.ridimensionaColonne(1);
    p.Sezioni(1, 1) = 31;
    p.Sezioni.ridimensionaColonne(3);
    EXPECT_EQ(p.Sezioni(1, 1), 31);
    p.ErroriAmmessi = 2;
    p.NumeriFissi = {0, 7};
    DimensionaParametriIniziali(p);
    EXPECT_EQ(p.numeroSezioni(), 0);
    EXPECT_FALSE(p.attiva(1));
    EXPECT_EQ(p.ErroriAmmessi, 2);           // the tolerance is copied only by the acceptance
    EXPECT_EQ(p.numeroFissi(), 1);           // the fixed numbers belong to their list
}

TEST(Valutatore, NoActiveKindPassesEverythingAndMovesNothing) {
    ParametriCondizioni p;
    Sistema s = colonnaInEsame(primi(10), {1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(ValutaCondizioni(s, p));
    EXPECT_EQ(s.Indice1, 1);
    EXPECT_EQ(s.Indice6, 6);
    EXPECT_EQ(s.NumEsaminate, 0);
}

TEST(Valutatore, ToleranceCountsFailuresOfFixedNumbers) {
    ParametriCondizioni p = conTipo(CondNumeriFissi);
    p.NumeriFissi = {0, 7, 12, 40};
    p.CondizioneAttiva[CondRecupero] = true;
    p.ErroriAmmessi = 2;
    EXPECT_FALSE(passa(p, {1, 2, 3, 4, 5, 6}));     // three missing
    EXPECT_TRUE(passa(p, {1, 2, 3, 4, 5, 7}));      // two missing, nothing else fails
    p.CondizioneAttiva[CondSomma] = true;
    p.ParSomma = {0, 100, 200};
    EXPECT_FALSE(passa(p, {1, 2, 3, 4, 5, 7}));     // a third failure
    p.ParSomma = {0, 100, 150};                     // 194: one failure
    EXPECT_TRUE(passa(p, {7, 12, 30, 40, 50, 55}));
    p.ErroriAmmessi = 0;                            // same as no tolerance
    EXPECT_FALSE(passa(p, {7, 12, 30, 40, 50, 55}));
    p.CondizioneAttiva[CondRecupero] = false;
    EXPECT_FALSE(passa(p, {7, 12, 30, 40, 50, 55}));
    p.ParSomma = {0, 100, 300};
    EXPECT_TRUE(passa(p, {7, 12, 30, 40, 50, 55}));
}

TEST(Valutatore, PositionSkipMovesPastTheBlockOnlyWithoutTolerance) {
    // Forecast 1..10, position 1 allows only numbers above 1.
    ParametriCondizioni p = conTipo(CondPosizioni);
    p.PosizioniNumeri(1, 91) = 1;
    for (int v = 2; v <= 90; ++v) p.PosizioniNumeri(1, v) = 1;

    Sistema s = colonnaInEsame(primi(10), {1, 2, 3, 4, 5, 6});
    s.NumEsaminate = 1;
    EXPECT_FALSE(ValutaCondizioni(s, p));
    EXPECT_EQ(s.NumEsaminate, 1 + 125);             // C(9,5) - 1 columns after it in the block
    EXPECT_EQ((std::array<int, 6>{s.Indice1, s.Indice2, s.Indice3, s.Indice4, s.Indice5, s.Indice6}),
              (std::array<int, 6>{2, 3, 4, 5, 6, 6}));

    // A column further inside the block adds only the columns after it.
    Sistema t = colonnaInEsame(primi(10), {1, 3, 5, 7, 8, 9});
    EXPECT_FALSE(ValutaCondizioni(t, p));
    // After 1 3 5 7 8 9: 21 columns 1 4.. to 1 6.., 5 columns 1 3 6.., then 1 3 5 8 9 10,
    // 1 3 5 7 9 10 and 1 3 5 7 8 10.
    EXPECT_EQ(t.NumEsaminate, 29);
    EXPECT_EQ(t.NumEsaminate, ColonneSuccessiveNelBlocco(10, 1, {0, 1, 3, 5, 7, 8, 9}));

    // With one failure tolerated the column passes and nothing moves.
    p.CondizioneAttiva[CondRecupero] = true;
    p.ErroriAmmessi = 1;
    Sistema u = colonnaInEsame(primi(10), {1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(ValutaCondizioni(u, p));
    EXPECT_EQ(u.Indice1, 1);
    EXPECT_EQ(u.Indice6, 6);
    EXPECT_EQ(u.NumEsaminate, 0);
}

TEST(Valutatore, NoSkipWhenTheRejectionDependsOnToleratedFailures) {
    // Forecast 1..10, fixed 7, position 5 forbids 5, tolerance 1: 1 2 3 4 5 6 fails twice and is
    // rejected at position 5, but 1 2 3 4 5 7 of the same block fails once and passes.
    ParametriCondizioni p = conTipo(CondNumeriFissi);
    p.NumeriFissi = {0, 7};
    p.CondizioneAttiva[CondPosizioni] = true;
    p.PosizioniNumeri(5, 91) = 1;
    for (int v = 1; v <= 90; ++v) p.PosizioniNumeri(5, v) = v != 5;
    p.CondizioneAttiva[CondRecupero] = true;
    p.ErroriAmmessi = 1;

    Sistema s = colonnaInEsame(primi(10), {1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(ValutaCondizioni(s, p));
    EXPECT_EQ(s.Indice5, 5);
    EXPECT_EQ(s.Indice6, 6);
    EXPECT_EQ(s.NumEsaminate, 0);
    EXPECT_TRUE(passa(p, {1, 2, 3, 4, 5, 7}, primi(10)));
}

TEST(Valutatore, DistanceCases) {
    ParametriCondizioni p = conTipo(CondDistanza);
    p.ParDistanza = {0, 1, 1, 0};   // least and greatest distance 0: consecutive everywhere
    EXPECT_TRUE(passa(p, {10, 11, 12, 13, 14, 15}));
    EXPECT_FALSE(passa(p, {10, 11, 12, 13, 14, 16}));
    // Failing at gap 5 rejects without moving the positions.
    Sistema s = colonnaInEsame(primi(20), {1, 2, 3, 4, 5, 7});
    EXPECT_FALSE(ValutaCondizioni(s, p));
    EXPECT_EQ(s.Indice5, 5);
    EXPECT_EQ(s.Indice6, 7);
    EXPECT_EQ(s.NumEsaminate, 0);
    // Failing at gap 2 skips at position 3.
    Sistema t = colonnaInEsame(primi(20), {1, 2, 4, 5, 6, 7});
    EXPECT_FALSE(ValutaCondizioni(t, p));
    EXPECT_EQ((std::array<int, 6>{t.Indice1, t.Indice2, t.Indice3, t.Indice4, t.Indice5, t.Indice6}),
              (std::array<int, 6>{1, 2, 5, 6, 7, 7}));
    // By positions ("Segni"): forecast numbers 1st, 2nd, 4th, 7th, 8th, 9th have gaps 1, 2, 3, 1, 1.
    const std::vector<std::int16_t> pr{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50};
    p.ParDistanza = {0, 1, 3, 1};
    EXPECT_TRUE(passa(p, {5, 10, 20, 35, 40, 45}, pr));
    p.ParDistanza = {0, 1, 2, 1};
    EXPECT_FALSE(passa(p, {5, 10, 20, 35, 40, 45}, pr));
}

TEST(Valutatore, KindsOnTheirTableOfColumns) {
    struct Caso {
        const char* nome;
        std::array<int, 6> colonna;
        bool passa;
    };
    // Kind 2 in "Gruppo" mode, minimum and maximum index 1.
    ParametriCondizioni cons = conTipo(CondConsecutivita);
    cons.ParConsecutivita = {0, 1, 1, 0};
    // Kind 9: only 3 groups of even length and none of odd length.
    ParametriCondizioni gru = conTipo(CondGruppi);
    gru.ParGruppiPD(1, 4) = true;
    gru.ParGruppiPD(2, 1) = true;
    // Kind 10: exactly 3 parity changes, at most 2 in a row.
    ParametriCondizioni ipd = conTipo(CondInterruzioniPD);
    ipd.ParInterruzioniPD[4] = 1;
    ipd.ParInterruzioniPD[7] = 2;
    ParametriCondizioni ipd1 = ipd;
    ipd1.ParInterruzioniPD[7] = 1;
    // Kind 3: only 5 interruptions allowed, 5 in a row.
    ParametriCondizioni intr = conTipo(CondInterruzioni);
    intr.ParInterruzioni[6] = 1;
    intr.ParInterruzioni[7] = 5;
    // Kind 5: section 1..30 with 2 to 3 numbers inside and runs of 1 to 2 numbers.
    ParametriCondizioni sez = conTipo(CondSezioni);
    sez.Sezioni.dimensiona(6, 1);
    for (int r = 1; r <= 6; ++r) sez.Sezioni(r, 1) = std::array<std::int16_t, 7>{0, 1, 30, 2, 3, 0, 1}[static_cast<std::size_t>(r)];
    // Kind 5: section 1..90, runs of at least 2 numbers.
    ParametriCondizioni sez2 = conTipo(CondSezioni);
    sez2.Sezioni.dimensiona(6, 1);
    for (int r = 1; r <= 6; ++r) sez2.Sezioni(r, 1) = std::array<std::int16_t, 7>{0, 1, 90, 0, 6, 1, 5}[static_cast<std::size_t>(r)];
    // Kind 7: 2 to 4 even numbers, at most 2 even or odd in a row.
    ParametriCondizioni pd = conTipo(CondPariDispari);
    pd.ParPariDispari = {0, 2, 4, 2, 2, 4, 2};
    // Kind 4: filter 1..10 allowing exactly 1 or 2 points.
    ParametriCondizioni fil = conTipo(CondColonneFiltro);
    fil.ColonneFiltroNumeri.dimensiona(90, 1);
    fil.ColonneFiltroPunti.dimensiona(7, 1);
    for (int v = 1; v <= 10; ++v) fil.ColonneFiltroNumeri(v, 1) = true;
    fil.ColonneFiltroPunti(2, 1) = fil.ColonneFiltroPunti(3, 1) = true;
    // Kind 13: one recent draw, at most 2 numbers in common.
    ParametriCondizioni rec = conTipo(CondSestineRecenti);
    rec.SestineRecenti.dimensiona(90, 1);
    for (int v : {3, 13, 23, 33, 43, 53}) rec.SestineRecenti(v, 1) = true;
    rec.PuntiMassimiSestine = 2;

    const std::vector<std::pair<const ParametriCondizioni*, Caso>> casi = {
        {&cons, {"gruppo, one pair", {1, 2, 10, 11, 20, 30}, true}},
        {&cons, {"gruppo, run of three", {1, 2, 3, 10, 20, 30}, false}},
        {&cons, {"gruppo, no pair", {1, 10, 20, 30, 40, 50}, false}},
        {&gru, {"groups E=3 O=0", {2, 4, 5, 7, 8, 10}, true}},
        {&gru, {"groups E=0 O=2", {2, 4, 6, 7, 9, 11}, false}},
        {&ipd, {"3 changes, 2 in a row", {1, 2, 3, 5, 7, 8}, true}},
        {&ipd1, {"2 in a row over 1", {1, 2, 3, 5, 7, 8}, false}},
        {&ipd, {"5 changes", {1, 2, 3, 4, 5, 6}, false}},
        {&intr, {"5 interruptions", {1, 3, 5, 7, 9, 11}, true}},
        {&intr, {"4 interruptions", {1, 2, 5, 7, 9, 11}, false}},
        {&sez, {"section pair inside", {5, 6, 20, 40, 50, 60}, true}},
        {&sez, {"section run of three", {5, 6, 7, 40, 50, 60}, false}},
        {&sez, {"section one inside", {5, 31, 40, 50, 60, 70}, false}},
        {&sez, {"section run past the end", {20, 29, 30, 31, 50, 60}, false}},
        {&sez2, {"number without a neighbour", {1, 2, 10, 20, 21, 22}, false}},
        {&sez2, {"all in pairs", {1, 2, 10, 11, 21, 22}, true}},
        {&sez2, {"last number alone", {1, 2, 10, 11, 21, 23}, false}},
        {&pd, {"3 even alternating", {1, 2, 3, 4, 5, 6}, true}},
        {&pd, {"3 odd in a row", {1, 3, 5, 6, 8, 10}, false}},
        {&fil, {"filter 2 points", {1, 2, 20, 30, 40, 50}, true}},
        {&fil, {"filter 0 points", {11, 12, 20, 30, 40, 50}, false}},
        {&fil, {"filter 3 points", {1, 2, 3, 30, 40, 50}, false}},
        {&rec, {"2 in common", {3, 13, 20, 30, 40, 50}, true}},
        {&rec, {"3 in common", {3, 13, 23, 30, 40, 50}, false}},
    };
    for (const auto& [p, c] : casi) EXPECT_EQ(passa(*p, c.colonna), c.passa) << c.nome;
}

TEST(Valutatore, SequencesCountedByStep) {
    // Sequence P, D on 2 3 4 5 6 7 (P D P D P D).
    ParametriCondizioni p = conTipo(CondSequelePD);
    p.SequelePD.dimensiona(4, 1);
    p.SequelePresenze.dimensiona(7, 1);
    p.SequelePD(1, 1) = 1;
    p.SequelePD(2, 1) = 2;
    const Colonna6 c{0, 2, 3, 4, 5, 6, 7};
    const int attese[4] = {1, 3, 3, 1};   // steps "N", "1", "2", "3"
    for (int passo = 0; passo <= 3; ++passo) {
        p.SequelePD(4, 1) = static_cast<std::int16_t>(passo);
        EXPECT_EQ(PresenzeSequela(p, 1, c), attese[passo]) << "step " << passo;
        for (int m = 1; m <= 7; ++m) p.SequelePresenze(m, 1) = m == attese[passo] + 1;
        EXPECT_TRUE(passa(p, {2, 3, 4, 5, 6, 7}));
        p.SequelePresenze(attese[passo] + 1, 1) = false;
        EXPECT_FALSE(passa(p, {2, 3, 4, 5, 6, 7}));
    }
    // Three signs P D P with step 1 on the same column: windows 1 and 3.
    p.SequelePD(3, 1) = 1;
    p.SequelePD(4, 1) = 1;
    EXPECT_EQ(PresenzeSequela(p, 1, c), 2);
}

TEST(Valutatore, MeanDelayUsesTheIntegerPart) {
    ParametriCondizioni p = conTipo(CondRitardoFrequenza);
    p.ParRitardoFrequenza(1, 1) = 10.0f;
    p.ParRitardoFrequenza(1, 2) = 10.5f;
    p.ParRitardoFrequenza(2, 1) = 0.0f;
    p.ParRitardoFrequenza(2, 2) = 90.0f;
    const int ritardi62[6] = {10, 10, 10, 10, 10, 12};
    const int ritardi66[6] = {11, 11, 11, 11, 11, 11};
    for (int j = 0; j < 6; ++j) p.StatisticheNumeri(j + 1, 1) = static_cast<std::int16_t>(ritardi62[j]);
    for (int j = 0; j < 6; ++j) p.StatisticheNumeri(j + 11, 1) = static_cast<std::int16_t>(ritardi66[j]);
    EXPECT_EQ(MediaRitardo(p, {0, 1, 2, 3, 4, 5, 6}), 10);
    EXPECT_TRUE(passa(p, {1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(passa(p, {11, 12, 13, 14, 15, 16}));
    p.StatisticheNumeri(1, 2) = 600;   // mean frequency 100 > 90
    EXPECT_FALSE(passa(p, {1, 2, 3, 4, 5, 6}));
}

TEST(Valutatore, AgreesWithThePlainTranscriptionOnRandomColumns) {
    std::mt19937 rng(20261214);
    int accettate = 0, totale = 0;
    for (int prova = 0; prova < 300; ++prova) {
        const auto pr = prova::PronosticoCasuale(rng, std::uniform_int_distribution<int>(6, 40)(rng));
        const auto p = prova::ParametriCasuali(rng, pr);
        const int n = static_cast<int>(pr.size()) - 1;
        for (int k = 0; k < 200; ++k) {
            std::vector<int> posizioni(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) posizioni[static_cast<std::size_t>(i)] = i + 1;
            std::shuffle(posizioni.begin(), posizioni.end(), rng);
            std::sort(posizioni.begin(), posizioni.begin() + 6);
            std::array<int, 7> c{}, i{};
            std::array<int, 6> numeri{};
            for (int j = 1; j <= 6; ++j) {
                i[j] = posizioni[static_cast<std::size_t>(j - 1)];
                c[j] = pr[static_cast<std::size_t>(i[j])];
                numeri[static_cast<std::size_t>(j - 1)] = c[j];
            }
            const bool atteso = prova::PassaLetterale(p, c, i);
            EXPECT_EQ(passa(p, numeri, pr), atteso);
            accettate += atteso;
            ++totale;
        }
    }
    // The random sets must keep a fair share of columns, or the comparison proves little.
    EXPECT_GT(accettate, totale / 20);
    EXPECT_LT(accettate, totale * 9 / 10);
}
