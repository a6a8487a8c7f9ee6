/*
 * Checks the key set, the orthogonal reduction and the reduced development against fixed examples
 * and against literal transcriptions (ortogonale_letterale.h, riferimento.h). InsiemeChiavi is
 * tested on its own: keys of a column's groups, hash slots, probing that wraps to slot 0, and
 * doubling past a threshold. The two reductions run on systems filled by Carica or by a 1-based
 * forecast. Each run compares the reduced columns, the description and the panel texts, and checks
 * the guarantee by the orthogonal completion. It also checks what a stop or a refusal leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/reduction/chiavi.h"
#include "engine/reduction/ortogonale.h"
#include "engine/reduction/sviluppo_ridotto.h"
#include "ortogonale_letterale.h"
#include "riferimento.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// ---- the key set ----

TabellaColonne UnaColonna(std::initializer_list<int> numeri) {
    // A six-row table with one column, rows filled from 1 in the list's order; rows past the list
    // are not set.
    TabellaColonne t(6);
    t.dimensiona(1);
    int r = 1;
    for (int v : numeri) t.imposta(r++, 1, v);
    return t;
}

// The expected keys read as base-128 digits of the numbers, the first number lowest: 3 + 17·128 +
// 45·128² = 739,459. The five-number keys pass 2^31; slot -1 skips the hash check.
TEST(InsiemeChiavi, ChiaviESlotDegliEsempi) {
    struct Caso { std::initializer_list<int> numeri; std::int64_t chiave; std::int32_t slot; };
    const Caso casi[] = {
        {{1, 2}, 257, 257},
        {{3, 17, 45}, 739'459, 215'176},
        {{1, 2, 3, 4}, 8'438'017, -1},
        {{1, 2, 3, 4, 8}, 2'155'921'665LL, -1},
        {{86, 87, 88, 89, 90}, 24'347'290'582LL, -1},
    };
    InsiemeChiavi ch;
    for (const Caso& c : casi) {
        const TabellaColonne t = UnaColonna(c.numeri);
        const int k = static_cast<int>(c.numeri.size());
        // Entry 0 is padding: positions 1..k pick rows 1..k of the column.
        const std::int16_t pos[7] = {0, 1, 2, 3, 4, 5, 6};
        const std::int64_t chiave = InsiemeChiavi::CalcolaChiaveSottoinsieme(t, 1, pos, k);
        EXPECT_EQ(chiave, c.chiave) << "gruppo di " << k;
        if (c.slot >= 0) { EXPECT_EQ(ch.CalcolaHashChiave(chiave), c.slot); }
        EXPECT_FALSE(ch.EsisteChiave(chiave));
        // Each key is new, so the first add returns true and a repeat false, leaving five keys at
        // the end.
        EXPECT_TRUE(ch.AggiungiChiave(chiave));
        EXPECT_TRUE(ch.EsisteChiave(chiave));
        EXPECT_FALSE(ch.AggiungiChiave(chiave));
    }
    EXPECT_EQ(ch.NumChiavi(), 5);
}

// Every expected threshold is 65% of the size rounded to nearest: 262,144 × 0.65 = 170,393.6 gives
// 170,394, and 524,288 × 0.65 = 340,787.2 gives 340,787.
TEST(InsiemeChiavi, CresceSoloOltreLaSoglia) {
    InsiemeChiavi ch;
    EXPECT_EQ(ch.dimensione(), 262'144);
    EXPECT_EQ(ch.SogliaChiavi(), 170'394);
    // Multiples of 7919 are all distinct, so each add must succeed.
    for (std::int64_t k = 1; k <= 170'394; ++k) ASSERT_TRUE(ch.AggiungiChiave(k * 7919));
    EXPECT_EQ(ch.dimensione(), 262'144) << "the 170,394th key fits without growth";
    // The next add, even of a key already there, doubles first.
    EXPECT_FALSE(ch.AggiungiChiave(7919));
    EXPECT_EQ(ch.dimensione(), 524'288);
    EXPECT_EQ(ch.SogliaChiavi(), 340'787);
    EXPECT_EQ(ch.NumChiavi(), 170'394);
    // After the doubling every old key is still found, so growth re-places all of them.
    for (std::int64_t k = 1; k <= 170'394; ++k) ASSERT_TRUE(ch.EsisteChiave(k * 7919)) << k;
}

TEST(InsiemeChiavi, SoglieDellePotenzeDiDue) {
    const std::pair<std::int32_t, std::int32_t> casi[] = {
        {1'048'576, 681'574}, {2'097'152, 1'363'149}, {4'194'304, 2'726'298}, {300'000, 340'787}};
    for (auto [capacita, soglia] : casi) EXPECT_EQ(InsiemeChiavi(capacita).SogliaChiavi(), soglia) << capacita;
    // Tiny tables still keep one slot empty, so every probe ends.
    for (std::int32_t capacita : {0, 1, 2, 3}) {
        InsiemeChiavi ch(capacita);
        for (std::int64_t k = 1; k <= 20; ++k) ch.AggiungiChiave(k);
        // Twenty adds into a table of 0 to 3 slots still leave fewer keys than slots, and a miss
        // returns false.
        EXPECT_LT(ch.NumChiavi(), ch.dimensione());
        EXPECT_FALSE(ch.EsisteChiave(21));
    }
}

TEST(InsiemeChiavi, LaScansioneRicominciaDaZeroInFondoAllaTabella) {
    InsiemeChiavi ch(8);
    // Keys 7, 15 and 23 all hash to slot 7 of an 8-slot table.
    ASSERT_EQ(ch.CalcolaHashChiave(7), 7);
    ASSERT_EQ(ch.CalcolaHashChiave(15), 7);
    ASSERT_EQ(ch.CalcolaHashChiave(23), 7);
    ch.AggiungiChiave(7);
    ch.AggiungiChiave(15);
    ch.AggiungiChiave(23);
    EXPECT_EQ(ch.slot(7), 7);
    // Linear probing past the last slot wraps around: 15 finds slot 7 taken and goes to 0, 23
    // finds 7 and 0 taken and goes to 1.
    EXPECT_EQ(ch.slot(0), 15);
    EXPECT_EQ(ch.slot(1), 23);
    EXPECT_TRUE(ch.EsisteChiave(23));
    // 31 is absent, so the probe must stop at an empty slot.
    EXPECT_FALSE(ch.EsisteChiave(31));
}

TEST(InsiemeChiavi, GruppiDiUnaColonna) {
    const TabellaColonne t = UnaColonna({1, 3, 17, 45, 60, 90});
    // The counts are C(6,k): 6, 15, 20, 15, 6, 1 for k = 1..6, and 0 for k = 0 and for k = 7, past
    // the column's six numbers.
    const int attesi[8] = {0, 6, 15, 20, 15, 6, 1, 0};
    for (int k = 0; k <= 7; ++k) {
        InsiemeChiavi ch;
        EXPECT_EQ(ch.ContaSottoinsiemiNuovi(t, 1, k), attesi[k]) << "k " << k;
        ch.RegistraSottoinsiemi(t, 1, k);
        EXPECT_EQ(ch.NumChiavi(), attesi[k]);
        ch.RegistraSottoinsiemi(t, 1, k);
        EXPECT_EQ(ch.NumChiavi(), attesi[k]) << "registering twice adds nothing";
        EXPECT_EQ(ch.ContaSottoinsiemiNuovi(t, 1, k), 0);
    }
    std::int16_t c[7] = {0, 45, 3, 17, 90, 1, 60};
    // Only entries 1..6 are sorted; entry 0 is left as it is.
    OrdinaColonna(c);
    EXPECT_EQ(std::vector<std::int16_t>(c + 1, c + 7), (std::vector<std::int16_t>{1, 3, 17, 45, 60, 90}));
}

// ---- the orthogonal reduction ----

TEST(Ortogonale, DescrizioniEPunti) {
    struct Caso { int indice; bool non100; int punti; const char* descrizione; };
    // The points drop by one when not at 100%, while the description keeps the full guarantee:
    // index 3 gives 5 points, or 4 when not at 100%.
    const Caso casi[] = {
        {0, false, 2, "N-4 ortogonale (2 punti), al 100%"},
        {0, true, 1, "N-4 ortogonale (2 punti), non al 100%"},
        {1, true, 2, "N-3 ortogonale (3 punti), non al 100%"},
        {3, false, 5, "N-1 ortogonale (5 punti), al 100%"},
        {3, true, 4, "N-1 ortogonale (5 punti), non al 100%"},
    };
    for (const Caso& c : casi) {
        const OpzioniOrtogonale o{c.indice, c.non100, false};
        EXPECT_EQ(PuntiOrtogonali(o), c.punti);
        EXPECT_EQ(DescrizioneOrtogonale(o), c.descrizione);
    }
}

TEST(Ortogonale, StimaDellaBarra) {
    EXPECT_EQ(StimaColonneAccurata(5'000, 3), 28);
    EXPECT_EQ(StimaColonneAccurata(1'000'000, 4), 9'000);
    EXPECT_EQ(StimaColonneAccurata(150, 3), 1);
    EXPECT_EQ(StimaColonneAccurata(10, 6), 8);
}

// A random conditioned set: some columns of the integral development of random numbers.
std::vector<Col> Casuali(std::mt19937& rng) {
    // Six to twelve distinct numbers of 1..90, sorted. Each integral column is kept with
    // probability percento/100, and the first one is kept if none survives, so the set is never
    // empty.
    std::vector<int> numeri(90);
    std::iota(numeri.begin(), numeri.end(), 1);
    std::shuffle(numeri.begin(), numeri.end(), rng);
    const int n = std::uniform_int_distribution<int>(6, 12)(rng);
    numeri.resize(static_cast<std::size_t>(n));
    std::sort(numeri.begin(), numeri.end());
    std::vector<Col> tutte = Integrale(numeri), scelte;
    const int percento = std::uniform_int_distribution<int>(20, 100)(rng);
    for (const Col& c : tutte)
        if (std::uniform_int_distribution<int>(1, 100)(rng) <= percento) scelte.push_back(c);
    if (scelte.empty()) scelte.push_back(tutte.front());
    return scelte;
}

// The guarantee holds when the literal completion returns as many columns as the reduced set
// already has.
bool GaranziaOrtogonale(const std::vector<Col>& cond, const std::vector<Col>& rid, int k) {
    // Every k-group of every conditioned column lies whole in some reduced column.
    return CompletamentoOrtogonaleLetterale(cond, rid, k).size() == rid.size();
}

TEST(Ortogonale, UgualeAllaTrascrizioneSuSistemiCasuali) {
    // A fixed seed keeps the 120 random systems the same on every run.
    std::mt19937 rng(20261214);
    for (int prova = 0; prova < 120; ++prova) {
        const std::vector<Col> cond = Casuali(rng);
        // prova % 4 picks the index, bit 2 of prova the not-100% option and bit 3 the accurate
        // method, so the 16 combinations each recur over the 120 runs.
        const OpzioniOrtogonale o{prova % 4, (prova / 4) % 2 == 1, (prova / 8) % 2 == 1};
        const int punti = PuntiOrtogonali(o);
        std::vector<Col> attese;
        if (o.accurata) {
            attese = AccurataLetterale(cond, punti);
        } else {
            // On the fast path, 1 point runs the reference reduction at 2 and keeps its result.
            // Other points run it at their own value and then take the literal completion to the
            // target.
            const auto rif = RiduciRiferimento(cond, static_cast<std::int16_t>(punti == 1 ? 2 : punti), 3, !o.nonAl100,
                                               static_cast<std::int16_t>(o.nonAl100 ? 10 : 5), 0);
            attese = punti == 1 ? rif.ridotte : CompletamentoOrtogonaleLetterale(cond, rif.ridotte, punti);
        }
        Sistema s;
        Carica(s, cond);
        ParametriRiduzione par;
        const EsitoRiduzione e = EseguiRiduzioneOrtogonale(s, par, o);
        const std::string caso = "prova " + std::to_string(prova) + " " + DescrizioneOrtogonale(o) +
                                 (o.accurata ? " accurata" : " veloce");
        ASSERT_EQ(e.stato, StatoRiduzione::Completata) << caso;
        ASSERT_EQ(Colonne(s.Ridotte), attese) << caso;
        EXPECT_EQ(s.NumCondizionate, static_cast<std::int32_t>(cond.size()));
        // The fast 1-point case is reduced at 2 and not completed, so the guarantee check is
        // skipped there.
        if (!(punti == 1 && !o.accurata)) { EXPECT_TRUE(GaranziaOrtogonale(cond, attese, punti)) << caso; }
        EXPECT_EQ(s.DescrizioneSistema, DescrizioneOrtogonale(o));
        EXPECT_FALSE(s.SistemaSalvato);
    }
}

TEST(Ortogonale, Garanzia2NonAl100VeloceESoloUnaRiduzioneMetodo3) {
    Sistema s;
    const std::vector<Col> cond = Integrale(Primi(10));
    Carica(s, cond);
    ParametriRiduzione par;
    EseguiRiduzioneOrtogonale(s, par, {0, true, false});
    // par keeps the last call's settings: compression 10 and not at 100% after index 0 not at
    // 100%, then 5 and at 100% after index 3 at 100%.
    EXPECT_EQ(par.LivelloCompressione, 10);
    EXPECT_FALSE(par.RiduzioneAl100);
    EXPECT_EQ(Colonne(s.Ridotte), RiduciRiferimento(cond, 2, 3, false, 10, 0).ridotte);
    EXPECT_EQ(s.DescrizioneSistema, "N-4 ortogonale (2 punti), non al 100%");
    EseguiRiduzioneOrtogonale(s, par, {3, false, false});
    EXPECT_EQ(par.LivelloCompressione, 5);
    EXPECT_TRUE(par.RiduzioneAl100);
}

TEST(Ortogonale, UnaSolaColonnaCondizionata) {
    for (bool accurata : {false, true}) {
        Sistema s;
        Carica(s, {Col{4, 8, 15, 16, 23, 42}});
        ParametriRiduzione par;
        const EsitoRiduzione e = EseguiRiduzioneOrtogonale(s, par, {1, false, accurata});
        // A single conditioned column comes back as the only reduced one, by either method.
        EXPECT_EQ(Colonne(s.Ridotte), (std::vector<Col>{Col{4, 8, 15, 16, 23, 42}}));
        EXPECT_EQ(s.Pannello(3), "Ridotte:  1");
        EXPECT_EQ(e.esito.lblPercRidotte, "1: 1");
    }
}

TEST(Ortogonale, AccurataAGaranzia5ConChiaviOltre31Bit) {
    // Eight numbers at guarantee 5 build five-number keys, which go past 31 bits as in the key
    // examples above.
    const std::vector<Col> cond = Integrale({3, 9, 27, 40, 58, 77, 85, 90});
    Sistema s;
    Carica(s, cond);
    ParametriRiduzione par;
    EseguiRiduzioneOrtogonale(s, par, {3, false, true});
    EXPECT_EQ(Colonne(s.Ridotte), AccurataLetterale(cond, 5));
    EXPECT_TRUE(GaranziaOrtogonale(cond, Colonne(s.Ridotte), 5));
}

TEST(Ortogonale, CoperturaConLaScansioneDelleChiavi) {
    // Columns out of order and groups of six take the plain rescanning cover: same result.
    std::vector<Col> cond = Integrale(Primi(9));
    // Columns reversed out of order; d = 0, 2, 3 ask for groups of 6, 4 and 3 numbers, and the
    // result must match the literal accurate cover at 6 - d.
    for (Col& c : cond) std::reverse(c.begin(), c.end());
    for (int d : {0, 2, 3}) {
        Sistema s;
        Carica(s, cond);
        const EsitoRiduzione e = RiduciOrtogonaleAccurata(s, static_cast<std::int16_t>(d));
        EXPECT_EQ(e.stato, StatoRiduzione::Completata);
        EXPECT_EQ(Colonne(s.Ridotte), AccurataLetterale(cond, 6 - d)) << "d " << d;
    }
}

TEST(Ortogonale, UnoStopLasciaLeCondizionate) {
    for (bool accurata : {false, true}) {
        Sistema s;
        const std::vector<Col> cond = Integrale(Primi(14));
        Carica(s, cond);
        s.ImpostaPannello(2, "Condizionate:  3.003");
        s.CostoColonna = UnEuro;
        ParametriRiduzione par;
        int punti = 0;
        // The callback stops at the third progress that is not bar-only.
        const EsitoRiduzione e = EseguiRiduzioneOrtogonale(s, par, {1, false, accurata}, [&](const Avanzamento& a) {
            return !a.soloBarra && ++punti == 3;
        });
        EXPECT_EQ(e.stato, StatoRiduzione::Interrotta);
        EXPECT_TRUE(s.Ridotte.vuota());
        // C(14,6) = 3,003 conditioned columns stay as loaded, and the cost is 3,003 columns at one
        // euro each.
        EXPECT_EQ(s.NumCondizionate, 3003);
        EXPECT_EQ(Colonne(s.Condizionate), cond);
        EXPECT_EQ(s.Pannello(2), "Condizionate:  3.003");
        EXPECT_EQ(s.Pannello(3), "Ridotte:  0");
        EXPECT_EQ(s.Pannello(4), "Costo Sistema (€): 3.003,00");
        EXPECT_EQ(s.DescrizioneSistema, "N-3 ortogonale (3 punti), al 100%");
    }
}

TEST(Ortogonale, LaBarraDiAccurataSaleFinoA100) {
    Sistema s;
    Carica(s, Integrale(Primi(12)));
    std::int64_t ultimo = 0;
    bool indietro = false;
    const EsitoRiduzione e = RiduciOrtogonaleAccurata(s, 3, [&](const Avanzamento& a) {
        EXPECT_EQ(a.massimo, 100);
        // The bar's maximum is 100, its value never goes back, and it ends at 100.
        indietro = indietro || a.valore < ultimo;
        ultimo = a.valore;
        return false;
    });
    EXPECT_FALSE(indietro);
    EXPECT_EQ(e.barra.valore, 100);
}

// ---- the reduced development ----

std::vector<std::int16_t> Pronostico(const std::vector<int>& numeri) {
    // A 1-based forecast: entry 0 is 0 and the numbers follow.
    std::vector<std::int16_t> v{0};
    for (int x : numeri) v.push_back(static_cast<std::int16_t>(x));
    return v;
}

TEST(SviluppoRidotto, RisultatiDegliEsempi) {
    struct Caso { int n; int indice; bool non100; std::vector<Col> attese; const char* descrizione; };
    const Caso casi[] = {
        {7, 0, false, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 6, 7}}, "N-4 (2 punti con 2 numeri), al 100%"},
        {7, 0, true, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}}, "N-4 (2 punti con 2 numeri), non al 100%"},
        {8, 1, false, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 7, 8}, {1, 2, 5, 6, 7, 8}, {1, 3, 5, 6, 7, 8}, {1, 4, 5, 6, 7, 8}},
         "N-3 (3 punti con 3 numeri), al 100%"},
        {9, 0, true, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}}, "N-4 (2 punti con 2 numeri), non al 100%"},
        {6, 3, false, {{1, 2, 3, 4, 5, 6}}, "N-1 (5 punti con 5 numeri), al 100%"},
        {6, 0, false, {{1, 2, 3, 4, 5, 6}}, "N-4 (2 punti con 2 numeri), al 100%"},
    };
    for (const Caso& c : casi) {
        Sistema s;
        s.NumeriPronostico = Pronostico(Primi(c.n));
        const EsitoSviluppoRidotto e = EseguiSviluppoRidotto(s, c.indice, c.non100);
        EXPECT_EQ(e.stato, StatoSviluppoRidotto::Completato);
        EXPECT_EQ(Colonne(s.Ridotte), c.attese) << c.descrizione << " n " << c.n;
        EXPECT_EQ(s.DescrizioneSistema, c.descrizione);
        EXPECT_EQ(Colonne(s.Condizionate), Integrale(Primi(c.n)));
        EXPECT_EQ(s.Pannello(2), "Condizionate:  " + std::to_string(Integrale(Primi(c.n)).size()));
        EXPECT_EQ(s.Pannello(3), "Ridotte:  " + std::to_string(c.attese.size()));
    }
}

TEST(SviluppoRidotto, UgualeAllaTrascrizioneEGarantito) {
    std::mt19937 rng(7);
    for (int prova = 0; prova < 60; ++prova) {
        std::vector<int> numeri(90);
        std::iota(numeri.begin(), numeri.end(), 1);
        std::shuffle(numeri.begin(), numeri.end(), rng);
        numeri.resize(static_cast<std::size_t>(std::uniform_int_distribution<int>(6, 16)(rng)));
        std::sort(numeri.begin(), numeri.end());
        const int indice = prova % 4;
        const bool non100 = (prova / 4) % 2 == 1;
        // The guarantee G is the index plus 2, one less when not at 100%: index 1, not at 100%,
        // gives G = 2.
        const int G = indice + 2 - (non100 ? 1 : 0);
        Sistema s;
        s.NumeriPronostico = Pronostico(numeri);
        EseguiSviluppoRidotto(s, indice, non100);
        const std::vector<Col> rid = Colonne(s.Ridotte);
        ASSERT_EQ(rid, SviluppoRidottoLetterale(numeri, G)) << "prova " << prova;
        for (const Col& c : rid) {
            EXPECT_TRUE(std::is_sorted(c.begin(), c.end()) && std::adjacent_find(c.begin(), c.end()) == c.end());
            for (auto x : c) EXPECT_TRUE(std::count(numeri.begin(), numeri.end(), x));
        }
        // Every G-group of the forecast lies in some column: the groups are the G-subsets, so
        // the orthogonal check over the integral columns says it.
        EXPECT_TRUE(GaranziaOrtogonale(Integrale(numeri), rid, G)) << "prova " << prova;
    }
}

TEST(SviluppoRidotto, OltreQuarantaMilioniDiColonneRestanoLeRidotte) {
    Sistema s;
    // C(58,6) = 40,475,358 integral columns: the conditioned ones are not kept, their count and
    // panel show 0, while the reduced columns match the literal ones at 2.
    s.NumeriPronostico = Pronostico(Primi(58));
    const EsitoSviluppoRidotto e = EseguiSviluppoRidotto(s, 0, false);
    EXPECT_EQ(e.stato, StatoSviluppoRidotto::MemoriaCondizionate);
    EXPECT_EQ(Colonne(s.Ridotte), SviluppoRidottoLetterale(Primi(58), 2));
    EXPECT_EQ(s.NumCondizionate, 0);
    EXPECT_EQ(s.Pannello(2), "Condizionate:  0");
    EXPECT_EQ(e.esito.lblPerCondizionate, "0: 0");
    EXPECT_EQ(e.esito.lblIntegrali, "40.475.358");
}

TEST(SviluppoRidotto, GruppiTroppiRifiutaSenzaCambiareNulla) {
    Sistema s;
    s.NumeriPronostico = Pronostico(Primi(90));
    s.DescrizioneSistema = "prima";
    // Ninety numbers at index 3 are refused: the description stays and the system stays marked
    // saved.
    const EsitoSviluppoRidotto e = EseguiSviluppoRidotto(s, 3, false);
    EXPECT_EQ(e.stato, StatoSviluppoRidotto::Rifiutato);
    EXPECT_EQ(s.DescrizioneSistema, "prima");
    EXPECT_TRUE(s.SistemaSalvato);
}

TEST(SviluppoRidotto, UnoStopSvuotaTutto) {
    for (int fermaAl : {1, 3, 30}) {
        Sistema s;
        s.NumeriPronostico = Pronostico(Primi(20));
        int punti = 0;
        // Whether the stop comes at the 1st, 3rd or 30th progress, all columns and panels are
        // emptied, but the description of the chosen development stays.
        const EsitoSviluppoRidotto e = EseguiSviluppoRidotto(s, 2, false, [&](const Avanzamento&) { return ++punti == fermaAl; });
        EXPECT_EQ(e.stato, StatoSviluppoRidotto::Interrotto) << fermaAl;
        EXPECT_TRUE(s.Ridotte.vuota());
        EXPECT_EQ(s.NumCondizionate, 0);
        EXPECT_EQ(s.Pannello(2), "Condizionate:  0");
        EXPECT_EQ(s.Pannello(3), "Ridotte:  0");
        EXPECT_EQ(s.Pannello(4), "Costo Sistema (€):  0");
        EXPECT_EQ(s.DescrizioneSistema, "N-2 (4 punti con 4 numeri), al 100%");
    }
}

} // namespace
