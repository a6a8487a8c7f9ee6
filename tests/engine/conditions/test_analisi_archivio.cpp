/*
 * Checks AnalizzaArchivio field by field against the literal reading, first on the shipped archive
 * and then on 200 small random archives. Hand-worked values are then fixed for single draws, empty
 * and broken ranges, the 500-draw delay cap and likeness from the eleventh draw. Further tests
 * cover the arrays LasciaStatistiche writes and the range IntervalloUltime derives. The helpers
 * build archives with ids 1..D in order, as the literal reading requires.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "analisi_letterale.h"
#include "archive/database_spedito.h"
#include "engine/conditions/analisi_archivio.h"

using namespace quintora;

namespace {

// Slot 7 is always 90 and slots 1..6 take the numbers in the given order, so callers pass them
// ascending unless they want a broken draw.
Estrazione estrazione(std::int32_t id, std::array<int, 6> n) {
    Estrazione e;
    e.id = id;
    for (int i = 0; i < 6; ++i) e.num[static_cast<std::size_t>(i + 1)] = static_cast<std::int16_t>(n[static_cast<std::size_t>(i)]);
    e.num[7] = 90;
    return e;
}

// Each draw takes six distinct numbers from 1..massimo, sorted, so every generated draw passes
// validation.
std::vector<Estrazione> archivioCasuale(std::mt19937& gen, int D, int massimo = 90) {
    std::vector<int> urna(static_cast<std::size_t>(massimo));
    for (int n = 1; n <= massimo; ++n) urna[static_cast<std::size_t>(n - 1)] = n;
    std::vector<Estrazione> a;
    for (int id = 1; id <= D; ++id) {
        std::shuffle(urna.begin(), urna.end(), gen);
        std::array<int, 6> n{};
        std::copy_n(urna.begin(), 6, n.begin());
        std::sort(n.begin(), n.end());
        a.push_back(estrazione(id, n));
    }
    return a;
}

// Every value of the two analyses, named, so that a difference says where it is.
std::string differenze(const AnalisiArchivio& a, const AnalisiArchivio& b) {
    std::ostringstream o;
    // Unary plus turns int16, bool and char values into ints, so they print as numbers.
    auto cfr = [&o](const char* nome, auto x, auto y) {
        if (x != y) o << nome << ": " << +x << " / " << +y << "\n";
    };
    cfr("esito", int(a.esito), int(b.esito));
    cfr("esaminate", a.esaminate, b.esaminate);
    cfr("idGuasto", a.idGuasto, b.idGuasto);
    cfr("Combo1", a.Combo1, b.Combo1);
    cfr("Combo2", a.Combo2, b.Combo2);
    cfr("Combo5", a.Combo5, b.Combo5);
    cfr("Combo7", a.Combo7, b.Combo7);
    cfr("Combo10", a.Combo10, b.Combo10);
    for (std::size_t i = 0; i < 6; ++i) cfr("Check1", a.Check1[i], b.Check1[i]);
    for (std::size_t i = 0; i < 6; ++i) cfr("chkInterruzioniPD", a.chkInterruzioniPD[i], b.chkInterruzioniPD[i]);
    for (std::size_t i = 0; i < 4; ++i) cfr("chkGruppiPari", a.chkGruppiPari[i], b.chkGruppiPari[i]);
    for (std::size_t i = 0; i < 7; ++i) cfr("chkGruppiDispari", a.chkGruppiDispari[i], b.chkGruppiDispari[i]);
    for (std::size_t r = 1; r <= 6; ++r)
        for (std::size_t s = 1; s <= 3; ++s) cfr("aSection", a.aSection[r][s], b.aSection[r][s]);
    for (std::size_t p = 1; p <= 6; ++p)
        for (std::size_t n = 1; n <= 90; ++n) cfr("PosizioniN", a.PosizioniN[p][n], b.PosizioniN[p][n]);
    cfr("txtSomma0", a.txtSomma[0], b.txtSomma[0]);
    cfr("txtSomma1", a.txtSomma[1], b.txtSomma[1]);
    cfr("txtPariMin", a.txtPariMin, b.txtPariMin);
    cfr("txtPariMax", a.txtPariMax, b.txtPariMax);
    cfr("txtPariCons", a.txtPariCons, b.txtPariCons);
    cfr("txtDispariMin", a.txtDispariMin, b.txtDispariMin);
    cfr("txtDispariMax", a.txtDispariMax, b.txtDispariMax);
    cfr("txtDispariCons", a.txtDispariCons, b.txtDispariCons);
    cfr("txtDistanzaMin", a.txtDistanzaMin, b.txtDistanzaMin);
    cfr("nRitMedioMin", a.nRitMedioMin, b.nRitMedioMin);
    cfr("nRitMedioMax", a.nRitMedioMax, b.nRitMedioMax);
    cfr("nFreqMedioMin", a.nFreqMedioMin, b.nFreqMedioMin);
    cfr("nFreqMedioMax", a.nFreqMedioMax, b.nFreqMedioMax);
    for (std::size_t n = 1; n <= 90; ++n) cfr("ritardiUltima", a.ritardiUltima[n], b.ritardiUltima[n]);
    for (std::size_t n = 1; n <= 90; ++n) cfr("frequenzeUltima", a.frequenzeUltima[n], b.frequenzeUltima[n]);
    for (std::size_t i = 1; i <= 6; ++i) cfr("ultimaSestina", a.ultimaSestina[i], b.ultimaSestina[i]);
    return o.str();
}

// The fast analysis as the window reads it: only the draws from the first one it may need.
AnalisiArchivio veloce(const std::vector<Estrazione>& archivio, std::int32_t da, std::int32_t a) {
    std::vector<Estrazione> lette;
    for (const auto& e : archivio)
        if (e.id >= PrimaEstrazioneNecessaria(da) && e.id <= a) lette.push_back(e);
    return AnalizzaArchivio(lette, da, a);
}

} // namespace

TEST(AnalisiArchivio, MatchesThePlainReadingOnTheShippedArchive) {
    const auto& archivio = prova::ArchivioSpedito();
    const auto D = static_cast<std::int32_t>(archivio.size());
    ASSERT_GT(D, 1000);
    struct Caso {
        const char* nome;
        std::int32_t da, a;
    };
    // 10 and 11 straddle the point where likeness starts, and 500 and 480..530 the delay cap; the
    // whole archive is the longest run.
    const Caso casi[] = {
        {"prime 10", 1, 10}, {"prime 11", 1, 11}, {"prime 500", 1, 500},
        {"ultime 100", D - 99, D}, {"intero archivio", 1, D}, {"a cavallo dei 500", 480, 530},
    };
    for (const auto& c : casi) {
        const AnalisiArchivio atteso = prova::AnalisiLetterale(archivio, c.da, c.a);
        EXPECT_EQ(atteso.esito, EsitoAnalisi::Completa) << c.nome;
        EXPECT_EQ(differenze(veloce(archivio, c.da, c.a), atteso), "") << c.nome;
    }
}

TEST(AnalisiArchivio, MatchesThePlainReadingOnSmallArchives) {
    std::mt19937 gen(11);
    for (int prova = 0; prova < 200; ++prova) {
        // Few numbers make consecutive pairs, shared numbers and long delays common.
        const int massimo = prova % 3 == 0 ? 12 : (prova % 3 == 1 ? 30 : 90);
        const int D = 1 + static_cast<int>(gen() % 40);
        const auto archivio = archivioCasuale(gen, D, massimo);
        // da falls in 1..D and a in da..D, so the range is never empty.
        const int da = 1 + static_cast<int>(gen() % static_cast<unsigned>(D));
        const int a = da + static_cast<int>(gen() % static_cast<unsigned>(D - da + 1));
        EXPECT_EQ(differenze(veloce(archivio, da, a), prova::AnalisiLetterale(archivio, da, a)), "")
            << "prova " << prova << " D " << D << " da " << da << " a " << a;
    }
}

TEST(AnalisiArchivio, DelaysLookBackAtMostFiveHundredDraws) {
    // Number 90 is never drawn: as of draw 501 it has been absent from all 500 earlier draws, which
    // reach the first one; from draw 502 on the scan stops at 500 before the start.
    std::mt19937 gen(5);
    // Numbers come from 1..89, so 90 sits only in slot 7, which the delay scan ignores.
    const auto archivio = archivioCasuale(gen, 620, 89);
    for (const auto& [da, a] : {std::pair{495, 510}, std::pair{1, 620}, std::pair{600, 620}})
        EXPECT_EQ(differenze(veloce(archivio, da, a), prova::AnalisiLetterale(archivio, da, a)), "") << da << ".." << a;
    const AnalisiArchivio a = veloce(archivio, 600, 620);
    // As of draw 620 the scan starts at draw 619 and stops after 500 absent draws, well before
    // draw 1.
    EXPECT_EQ(a.ritardiUltima[90], 500);
}

TEST(AnalisiArchivio, TheDrawOneToSix) {
    const AnalisiArchivio a = AnalizzaArchivio({estrazione(1, {1, 2, 3, 4, 5, 6})}, 1, 1);
    ASSERT_EQ(a.esito, EsitoAnalisi::Completa);
    // The five consecutive pairs of 1..6 make both the fewest and the most 5.
    EXPECT_EQ(a.Combo1, 5);
    EXPECT_EQ(a.Combo2, 5);
    // No gap is broken, so only Check1[0] is set and Combo5 stays 0.
    EXPECT_EQ(a.Check1, (std::array<bool, 6>{true, false, false, false, false, false}));
    EXPECT_EQ(a.Combo5, 0);
    // Parities alternate, making six runs of one number each: six odd-length groups and no
    // even-length one.
    EXPECT_EQ(a.chkGruppiDispari, (std::array<bool, 7>{false, false, false, false, false, false, true}));
    EXPECT_EQ(a.chkGruppiPari, (std::array<bool, 4>{true, false, false, false}));
    // All five adjacent pairs change parity in one run of five, so Combo7 is 5 − 1 = 4.
    EXPECT_EQ(a.chkInterruzioniPD, (std::array<bool, 6>{false, false, false, false, false, true}));
    EXPECT_EQ(a.Combo7, 4);
    EXPECT_EQ(a.righeSezioni(), (std::vector<std::string>{"Da 1 a 30, min 6 max 6, c.min 6 c.max 6",
                                                          "Da 31 a 60, min 0 max 0, c.min 1 c.max 2",
                                                          "Da 61 a 90, min 0 max 0, c.min 1 c.max 2"}));
    // The sum 1 + 2 + … + 6 is 21.
    EXPECT_EQ(a.txtSomma[0], 21);
    EXPECT_EQ(a.txtSomma[1], 21);
    EXPECT_EQ(a.txtDistanzaMin, 0);
    EXPECT_EQ(a.txtPariMin, 3);
    EXPECT_EQ(a.txtPariMax, 3);
    EXPECT_EQ(a.txtPariCons, 1);
    EXPECT_EQ(a.txtDispariCons, 1);
    EXPECT_EQ(a.Combo10, 0);
    // The first draw of the archive: every delay 0; its mean frequency counts itself only.
    EXPECT_EQ(a.nRitMedioMin, 0);
    EXPECT_EQ(a.nRitMedioMax, 0);
    EXPECT_EQ(a.nFreqMedioMin, 1);
    EXPECT_EQ(a.nFreqMedioMax, 1);
}

TEST(AnalisiArchivio, TheDrawOfSixEvenNumbers) {
    const AnalisiArchivio a = AnalizzaArchivio({estrazione(1, {2, 4, 6, 8, 10, 12})}, 1, 1);
    // One run of six even numbers is a single even-length group.
    EXPECT_EQ(a.chkGruppiPari, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(a.chkGruppiDispari, (std::array<bool, 7>{true, false, false, false, false, false, false}));
    EXPECT_EQ(a.chkInterruzioniPD, (std::array<bool, 6>{true, false, false, false, false, false}));
    // With no parity change, m is 0 and Combo7 stays at −1.
    EXPECT_EQ(a.Combo7, -1);
    // All five gaps are broken, so Check1[5] is set and Combo5 is 5 − 1 = 4; each gap holds one
    // number, hence the mean gap of 1.
    EXPECT_EQ(a.Check1, (std::array<bool, 6>{false, false, false, false, false, true}));
    EXPECT_EQ(a.Combo5, 4);
    EXPECT_EQ(a.txtDistanzaMin, 1);
    EXPECT_EQ(a.txtPariCons, 6);
    EXPECT_EQ(a.txtDispariMin, 0);
    EXPECT_EQ(a.txtDispariMax, 0);
}

TEST(AnalisiArchivio, LikenessComparesFromTheEleventhDraw) {
    // Draws 1..10 share five numbers with draw 11 (1..5); ten draws alone are never compared.
    std::vector<Estrazione> archivio;
    for (int id = 1; id <= 10; ++id) archivio.push_back(estrazione(id, {1, 2, 3, 4, 5, 80 + id - 1}));
    // With only ten draws, none is the eleventh, so nothing is compared.
    EXPECT_EQ(AnalizzaArchivio(archivio, 1, 10).Combo10, 0);
    archivio.push_back(estrazione(11, {1, 2, 3, 4, 5, 60}));
    // Draw 11 shares 1..5 with each earlier draw, while the sixth numbers 80..89 and 60 never
    // match.
    EXPECT_EQ(AnalizzaArchivio(archivio, 1, 11).Combo10, 5);
    // Draw 12 against draws 2..11 only: draw 1 is out of its reach.
    archivio.push_back(estrazione(12, {6, 20, 30, 40, 50, 80}));
    // Draw 12 is the eleventh of range 2..12 and shares nothing with draws 2..11; its 80 is only
    // in draw 1.
    EXPECT_EQ(AnalizzaArchivio(archivio, 2, 12).Combo10, 0);
}

TEST(AnalisiArchivio, SectionPairsBelongToTheLowerNumber) {
    // The pair 30, 31 counts for the section 1..30 through 30, and each of the first two sections
    // holds two numbers.
    const AnalisiArchivio a = AnalizzaArchivio({estrazione(1, {10, 30, 31, 50, 70, 80})}, 1, 1);
    const auto righe = a.righeSezioni();
    EXPECT_EQ(righe[0], "Da 1 a 30, min 2 max 2, c.min 2 c.max 2");
    EXPECT_EQ(righe[1], "Da 31 a 60, min 2 max 2, c.min 1 c.max 2");
}

TEST(AnalisiArchivio, EmptyAndBrokenRanges) {
    // Draw 2 holds 91, outside 1..90.
    const std::vector<Estrazione> archivio{estrazione(1, {1, 2, 3, 4, 5, 6}), estrazione(2, {7, 8, 9, 10, 11, 91}),
                                           estrazione(3, {1, 20, 30, 40, 50, 60})};
    struct Caso {
        std::int32_t da, a;
        EsitoAnalisi esito;
        std::int32_t esaminate, idGuasto;
    };
    // Ranges 4..10 and 3..2 select no draw. Range 1..3 stops at draw 2 after examining draw 1.
    // Range 3..3 never reaches the broken draw.
    const Caso casi[] = {
        {4, 10, EsitoAnalisi::IntervalloVuoto, 0, 0},
        {3, 2, EsitoAnalisi::IntervalloVuoto, 0, 0},
        {1, 3, EsitoAnalisi::EstrazioneGuasta, 1, 2},
        {3, 3, EsitoAnalisi::Completa, 1, 0},
    };
    for (const auto& c : casi) {
        const AnalisiArchivio a = AnalizzaArchivio(archivio, c.da, c.a);
        EXPECT_EQ(a.esito, c.esito) << c.da << ".." << c.a;
        EXPECT_EQ(a.esaminate, c.esaminate) << c.da << ".." << c.a;
        EXPECT_EQ(a.idGuasto, c.idGuasto) << c.da << ".." << c.a;
    }
    // An empty range keeps the starting values, minima above maxima.
    const AnalisiArchivio vuota = AnalizzaArchivio({}, 1, 0);
    // 525 is 85 + 86 + … + 90, the largest possible sum, and 21 the smallest, so the first draw
    // always replaces both.
    EXPECT_EQ(vuota.txtSomma[0], 525);
    EXPECT_EQ(vuota.txtSomma[1], 21);
    EXPECT_EQ(vuota.Combo1, 5);
    EXPECT_EQ(vuota.Combo2, 0);
    // The broken draw stops the analysis; what came before stays.
    EXPECT_EQ(AnalizzaArchivio(archivio, 1, 3).txtSomma[0], 21);
}

TEST(AnalisiArchivio, SharedArraysAfterTheAnalysis) {
    std::mt19937 gen(3);
    const auto archivio = archivioCasuale(gen, 200);
    const AnalisiArchivio a = AnalizzaArchivio(archivio, 150, 180);
    StatisticheArchivio s;
    s.ClassificaNumeri(1, 2) = 7;
    s.StatisticheNumeri(5, 2) = 9;
    LasciaStatistiche(a, s);
    // The values preset above are overwritten with 0 by LasciaStatistiche.
    EXPECT_EQ(s.ClassificaNumeri(1, 2), 0);
    EXPECT_EQ(s.StatisticheNumeri(5, 2), 0);
    // Column 1: the delays as of draw 180, scanned from draw 179 back.
    for (int n = 1; n <= 90; ++n) {
        int ritardo = 0;
        // Counts back from draw 179 while n is absent; 179 draws can never reach the cap of 500.
        for (int id = 179; id >= 1 && !archivio[static_cast<std::size_t>(id - 1)].contiene(n); --id) ++ritardo;
        EXPECT_EQ(s.StatisticheNumeri(n, 1), ritardo) << n;
    }
    // ConteggioNumeri: presences over draws 91..180.
    int totale = 0;
    for (int n = 1; n <= 90; ++n) totale += s.ConteggioNumeri[static_cast<std::size_t>(n)];
    // With draws 91..180 in the window, each of the 90 draws adds six presences.
    EXPECT_EQ(totale, 90 * 6);
    // Nothing examined: nothing written.
    StatisticheArchivio intatte;
    intatte.ConteggioNumeri[4] = 3;
    // Range 300..400 lies beyond the 200 draws, so the analysis examines none and
    // LasciaStatistiche writes nothing.
    LasciaStatistiche(AnalizzaArchivio(archivio, 300, 400), intatte);
    EXPECT_EQ(intatte.ConteggioNumeri[4], 3);
}

TEST(AnalisiArchivio, RangeOfTheLastDrawsAskedFor) {
    struct Caso {
        std::int32_t R;
        double N;
        bool valido;
        std::int32_t da;
    };
    // An N at or above R starts at 1, and an N below 1, including 0.4, is refused. An N of 2.5
    // keeps two draws, 4279..4280, and with R 0 the start still stays at 1.
    const Caso casi[] = {
        {4280, 100, true, 4181}, {4280, 4280, true, 1}, {4280, 4281, true, 1}, {4280, 1e9, true, 1},
        {4280, 1, true, 4280},   {4280, 0, false, 0},   {4280, -5, false, 0}, {4280, 0.4, false, 0},
        {4280, 2.5, true, 4279}, {0, 10, true, 1},
    };
    for (const auto& c : casi) {
        IntervalloAnalisi i;
        EXPECT_EQ(IntervalloUltime(c.R, c.N, i), c.valido) << c.N;
        if (!c.valido) continue;
        EXPECT_EQ(i.EsameDa, c.da) << c.N;
        EXPECT_EQ(i.EsameTotale, c.R) << c.N;
        EXPECT_GE(i.EsameDa, 1);
    }
}
