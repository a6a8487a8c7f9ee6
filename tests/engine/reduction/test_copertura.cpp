#include <chrono>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <random>
#include <set>

#include "engine/core/formato.h"
#include "engine/reduction/avvia_riduzione.h"
#include "engine/reduction/copertura.h"
#include "engine/reduction/regolazioni.h"
#include "riferimento_copertura.h"
#include "support/thread_prova.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// The covers' ways of sharing their work, set until the end of the scope.
class ConRegolazioni {
public:
    explicit ConRegolazioni(const copertura::RegolazioniCopertura& r) { copertura::ImpostaRegolazioniCopertura(r); }
    ~ConRegolazioni() { copertura::ImpostaRegolazioniCopertura({}); }
    ConRegolazioni(const ConRegolazioni&) = delete;
    ConRegolazioni& operator=(const ConRegolazioni&) = delete;
};

// What a run of the fast engine showed and left.
struct Visto {
    EsitoCopertura esito;
    std::vector<Avanzamento> punti;
    std::vector<Col> ridotte;
};

// A callback recording every point, asking a stop at the point numbered `fermaAl` (0: never).
CallbackAvanzamento Registra(std::vector<Avanzamento>& punti, int fermaAl) {
    auto n = std::make_shared<int>(0);
    return [&punti, fermaAl, n](const Avanzamento& a) {
        punti.push_back(a);
        return !a.soloBarra && ++*n == fermaAl;
    };
}

// `muto`: no callback at all, so nothing is recorded and nothing can stop the run.
Visto Metodo4(Sistema& s, int punti, Compressione c, const ImpostazioniCopertura& imp = {}, int fermaAl = 0,
              bool muto = false) {
    Visto v;
    ParametriRiduzione p;
    v.esito = RiduzioneCopertura(s, punti, c, p, muto ? CallbackAvanzamento{} : Registra(v.punti, fermaAl), imp);
    v.ridotte = Colonne(s.Ridotte);
    return v;
}

Visto Ultra(Sistema& s, int punti, int fermaAl = 0, const ImpostazioniCopertura& imp = {}, bool muto = false) {
    Visto v;
    ParametriRiduzione p;
    v.esito = RiduzioneCompressa2(s, punti, p, muto ? CallbackAvanzamento{} : Registra(v.punti, fermaAl), imp);
    v.ridotte = Colonne(s.Ridotte);
    return v;
}

bool Copre(const std::vector<Col>& cond, const std::vector<Col>& rid, int punti) {
    return std::all_of(cond.begin(), cond.end(), [&](const Col& c) {
        return std::any_of(rid.begin(), rid.end(), [&](const Col& r) { return Comuni(c, r) >= punti; });
    });
}

std::vector<Col> Lista(std::initializer_list<std::array<int, 6>> colonne) {
    std::vector<Col> v;
    for (const auto& c : colonne) {
        Col x;
        for (int i = 0; i < 6; ++i) x[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(i)]);
        v.push_back(x);
    }
    return v;
}

// The bar values of the points of one phase, in order.
std::vector<std::int64_t> ValoriFase(const std::vector<Avanzamento>& punti, int fase, int fasi) {
    std::vector<std::int64_t> v;
    for (const auto& a : punti)
        if (a.fase == fase && a.fasi == fasi && !a.soloBarra) v.push_back(a.valore);
    return v;
}

} // namespace

// The fast greedy covers against their plain transcriptions: forecasts of 6 to 12 numbers, random
// conditions (a random share of the columns kept), columns reordered, with unordered numbers or
// repeated (one of them many times), every guarantee and compression, "Ultra", the continuation
// from a random partial reduction, small memory budgets and table limits, stops at any point, and
// runs without a callback; each with one thread, two, and every thread. A third of the runs have no
// index of the columns (as forecasts of more than 63 numbers), half of those looking the targets up
// by rank at every step.
TEST(Copertura, MatchesThePlainTranscriptionsOnRandomInputs) {
    std::mt19937 rng(141226);
    std::mt19937 rngIndice(2612);   // apart, so that the inputs drawn are the same as before
    auto u = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    for (int prova = 0; prova < 600; ++prova) {
        std::vector<int> numeri(90);
        std::iota(numeri.begin(), numeri.end(), 1);
        std::shuffle(numeri.begin(), numeri.end(), rng);
        numeri.resize(static_cast<std::size_t>(u(6, u(0, 3) == 0 ? 12 : 10)));
        std::sort(numeri.begin(), numeri.end());
        const std::vector<Col> tutte = Integrale(numeri);
        std::vector<Col> cond;
        const int quota = u(10, 100);
        for (const Col& c : tutte)
            if (u(1, 100) <= quota) cond.push_back(c);
        if (cond.size() > 700) cond.resize(700);
        if (cond.empty()) cond.push_back(tutte.front());
        const int varia = u(0, 7);
        if (varia == 0) std::shuffle(cond.begin(), cond.end(), rng);
        if (varia == 1)
            for (auto& c : cond) std::shuffle(c.begin(), c.end(), rng);
        if (varia == 2)   // repeated columns
            for (int k = u(1, 5); k > 0; --k)
                cond.insert(cond.begin() + u(0, static_cast<int>(cond.size())), cond[static_cast<std::size_t>(u(0, static_cast<int>(cond.size()) - 1))]);
        if (varia == 3) {   // one column so often that the counts of its sets pass a byte
            const Col c = cond[static_cast<std::size_t>(u(0, static_cast<int>(cond.size()) - 1))];
            for (int k = 0; k < 130; ++k) cond.insert(cond.begin() + u(0, static_cast<int>(cond.size())), c);
        }
        const int punti = u(2, 5);
        const int modo = u(0, 4);   // 0..2 method 4 Minima/Media/Massima, 3 "Ultra", 4 continuation
        const int fermaAl = u(0, 2) == 0 ? u(1, 12) : 0;
        ImpostazioniCopertura imp;
        if (u(0, 3) == 0) imp.memoriaTabella = static_cast<std::uint64_t>(u(0, 40)) * 2 * cond.size();
        if (u(0, 3) == 0) imp.posizioniTabella = u(0, 12);
        copertura::RegolazioniCopertura reg;
        if (u(0, 1) == 0) reg.costoMassimoEsatto = 1e9;   // scores kept exact
        if (rngIndice() % 3 == 0) {
            reg.indice = false;
            if (rngIndice() % 2 == 0) reg.bersagliPerVicino = 0;   // by rank whatever is left
        }
        const ConRegolazioni conRegolazioni(reg);
        // Without a callback the engine need not visit the improvements of a scan.
        const bool muto = fermaAl == 0 && u(0, 2) == 0;
        SCOPED_TRACE(::testing::Message() << "prova " << prova << " N=" << cond.size() << " P=" << punti << " modo="
                                          << modo << " stop=" << fermaAl << " muto=" << muto << " varia=" << varia << " memoria="
                                          << imp.memoriaTabella << " posizioni=" << imp.posizioniTabella
                                          << " esatto=" << reg.costoMassimoEsatto << " indice=" << reg.indice
                                          << " perVicino=" << reg.bersagliPerVicino);
        RisultatoCopertura atteso;
        std::vector<Col> parziale;
        Avanzamento barraProsegui;
        if (modo <= 2) {
            atteso = Metodo4Riferimento(cond, punti, static_cast<Compressione>(modo), imp, fermaAl);
        } else if (modo == 3) {
            atteso = UltraRiferimento(cond, punti, fermaAl);
        } else {
            for (const Col& c : cond)
                if (u(0, 9) == 0) parziale.push_back(c);
            barraProsegui.massimo = u(0, 1) ? static_cast<std::int64_t>(cond.size()) : u(1, 50);
            barraProsegui.valore = u(0, 1);
            barraProsegui.fase = 1;
            barraProsegui.fasi = 2;
            atteso = ProseguiRiferimento(cond, parziale, punti, barraProsegui, fermaAl);
        }
        for (int thread : ThreadDaProvare()) {
            SCOPED_TRACE(ConThreadTesto(thread));
            ConThread con(thread);
            Sistema s;
            Carica(s, cond);
            Visto visto;
            if (modo <= 2) {
                visto = Metodo4(s, punti, static_cast<Compressione>(modo), imp, fermaAl, muto);
            } else if (modo == 3) {
                visto = Ultra(s, punti, fermaAl, imp, muto);
            } else {
                CaricaRidotte(s, parziale);
                Avanzamento barra = barraProsegui;
                visto.esito = ProseguiRiduzione(s, static_cast<std::int16_t>(punti), barra,
                                                muto ? CallbackAvanzamento{} : Registra(visto.punti, fermaAl), imp);
                visto.ridotte = Colonne(s.Ridotte);
                EXPECT_EQ(barra, atteso.barra);
            }
            ASSERT_EQ(visto.esito.stato, atteso.stato);
            EXPECT_EQ(visto.ridotte, atteso.ridotte);
            if (muto) {
                EXPECT_EQ(visto.esito.barra.valore, atteso.barra.valore);
                EXPECT_EQ(visto.esito.barra.massimo, atteso.barra.massimo);
                continue;
            }
            ASSERT_EQ(visto.punti.size(), atteso.punti.size());
            EXPECT_EQ(visto.punti, atteso.punti);
            EXPECT_EQ(visto.esito.barra, atteso.barra);
            // A stop asked after the last place that tests it is left in the flag.
            const auto chiesti = std::count_if(atteso.punti.begin(), atteso.punti.end(),
                                               [](const Avanzamento& a) { return !a.soloBarra; });
            EXPECT_EQ(s.Interrompi, fermaAl > 0 && chiesti >= fermaAl);
            if (atteso.stato == StatoRiduzione::Completata) {
                EXPECT_TRUE(Copre(cond, visto.ridotte, punti));
            }
        }
    }
}

// Covers large enough that the candidates are scored and recounted on several threads at once:
// every thread count leaves the same columns, shows the same progress points and stops alike.
TEST(Copertura, EveryThreadCountLeavesTheSameColumnsProgressAndStops) {
    std::vector<int> numeri(18);
    std::iota(numeri.begin(), numeri.end(), 1);
    const std::vector<Col> integrale = Integrale(numeri);   // 18,564 columns
    // The same columns in no order, one in 40 appearing again further on, every 7th with its
    // numbers in reverse: the threads read the columns, find the repeated ones and index them in
    // shares.
    std::vector<Col> ordine = integrale, mescolate;
    std::shuffle(ordine.begin(), ordine.end(), std::mt19937(11));
    for (std::size_t c = 0; c < ordine.size(); ++c) {
        mescolate.push_back(ordine[c]);
        if (c % 40 == 39) mescolate.push_back(ordine[c / 2]);
    }
    for (std::size_t c = 0; c < mescolate.size(); c += 7) std::reverse(mescolate[c].begin(), mescolate[c].end());
    std::vector<Col> parziale;
    for (std::size_t c = 0; c < integrale.size(); c += 997) parziale.push_back(integrale[c]);
    // modo: 0..2 method 4, 3 "Ultra", 4 continuation; memoria: the incidence table's budget (0: as
    // set by default; small: the listed columns compete among themselves).
    // senzaIndice: no index, the targets looked up by rank at every step.
    struct Caso { int modo; int punti; int fermaAl; std::uint64_t memoria = 0; bool mescolate = false; bool senzaIndice = false; };
    // At 5 points a cover looks up a column's few neighbours on the calling thread and shares only
    // its long searches.
    const Caso casi[] = {{3, 3, 0}, {3, 4, 0}, {3, 3, 60}, {2, 3, 0}, {1, 4, 0}, {0, 3, 25}, {4, 3, 0}, {4, 4, 30},
                         {2, 3, 0, 1 << 16}, {0, 4, 0, 1 << 16}, {3, 3, 0, 0, true}, {2, 4, 0, 0, true},
                         {0, 3, 0, 1 << 16, true}, {3, 5, 0}, {3, 5, 200}, {2, 5, 0}, {0, 5, 0, 1 << 16}, {4, 5, 0},
                         {3, 5, 0, 0, true}, {1, 5, 0, 1 << 16, true}, {3, 5, 0, 0, false, true},
                         {2, 5, 0, 0, true, true}, {0, 4, 25, 1 << 16, false, true}, {4, 5, 0, 0, false, true},
                         {3, 4, 0, 0, true, true}};
    // Searches shared among the threads however short, only long ones as timed, or begun on the
    // calling thread and handed to every thread after three of their parts.
    enum class Condivise { Tutte, Lunghe, Passate };
    const auto esegui = [&](const Caso& c, int thread, Condivise condivise = Condivise::Lunghe) {
        ConThread con(thread);
        copertura::RegolazioniCopertura reg;
        if (condivise == Condivise::Tutte) reg.lavoroParallelo = std::chrono::microseconds{0};
        if (condivise == Condivise::Passate) {
            reg.lavoroParallelo = std::chrono::hours{1};
            reg.partiSulChiamante = 3;
        }
        if (c.senzaIndice) {
            reg.indice = false;
            reg.bersagliPerVicino = 0;
        }
        const ConRegolazioni conRegolazioni(reg);
        ImpostazioniCopertura imp;
        if (c.memoria > 0) imp.memoriaTabella = c.memoria;
        const std::vector<Col>& tutte = c.mescolate ? mescolate : integrale;
        Sistema s;
        Carica(s, tutte);
        Visto v;
        if (c.modo <= 2) {
            v = Metodo4(s, c.punti, static_cast<Compressione>(c.modo), imp, c.fermaAl);
        } else if (c.modo == 3) {
            v = Ultra(s, c.punti, c.fermaAl, imp);
        } else {
            CaricaRidotte(s, parziale);
            Avanzamento barra;
            barra.massimo = static_cast<std::int64_t>(tutte.size());
            v.esito = ProseguiRiduzione(s, static_cast<std::int16_t>(c.punti), barra, Registra(v.punti, c.fermaAl));
            v.ridotte = Colonne(s.Ridotte);
        }
        return std::make_pair(v, s.Interrompi);
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << "modo " << c.modo << " punti " << c.punti << " stop " << c.fermaAl
                                          << (c.mescolate ? " columns in no order" : "")
                                          << (c.senzaIndice ? " no index, by rank" : ""));
        const auto [uno, fermatoUno] = esegui(c, 1);
        EXPECT_EQ(uno.esito.stato, c.fermaAl == 0 ? StatoRiduzione::Completata : StatoRiduzione::Interrotta);
        for (int thread : ThreadDaProvare()) {
            for (Condivise condivise : {Condivise::Lunghe, Condivise::Tutte, Condivise::Passate}) {
                if (thread == 1 && condivise != Condivise::Tutte) continue;
                SCOPED_TRACE(ConThreadTesto(thread));
                SCOPED_TRACE(condivise == Condivise::Tutte    ? "every search shared"
                             : condivise == Condivise::Lunghe ? "long searches shared"
                                                              : "searches handed on after three parts");
                const auto [visto, fermato] = esegui(c, thread, condivise);
                EXPECT_EQ(visto.esito.stato, uno.esito.stato);
                EXPECT_EQ(visto.ridotte, uno.ridotte);
                EXPECT_EQ(visto.punti, uno.punti);
                EXPECT_EQ(visto.esito.barra, uno.esito.barra);
                EXPECT_EQ(fermato, fermatoUno);
            }
        }
    }
}

TEST(Copertura, WorkedResultsOfTheGreedyCover) {
    struct Caso {
        int numeri, punti;
        Compressione compressione;
        std::vector<Col> atteso;
        std::vector<std::int64_t> barraFase3;   // empty: not checked
    };
    const Caso casi[] = {
        {8, 5, Compressione::Massima,
         Lista({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 7, 8}, {1, 2, 5, 6, 7, 8}, {3, 4, 5, 6, 7, 8}}), {0, 9, 14, 15}},
        {9, 4, Compressione::Massima, Lista({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {4, 5, 6, 7, 8, 9}}), {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numeri);
        Sistema s;
        Carica(s, Integrale(Primi(c.numeri)));
        const Visto v = Metodo4(s, c.punti, c.compressione);
        EXPECT_EQ(v.esito.stato, StatoRiduzione::Completata);
        EXPECT_EQ(v.ridotte, c.atteso);
        if (c.barraFase3.empty()) continue;
        // Phase 3 starts at 0 and shows 9, 14 and 15 after the additions (each shown twice: after
        // the update and after the bar moves).
        std::vector<std::int64_t> valori = ValoriFase(v.punti, 3, 3);
        valori.erase(std::unique(valori.begin(), valori.end()), valori.end());
        EXPECT_EQ(valori, c.barraFase3);
        EXPECT_EQ(v.esito.barra.massimo, 15);
        EXPECT_EQ(v.esito.barra.valore, 15);
    }
}

TEST(Copertura, WorkedResultsOfUltraAndOfTheContinuation) {
    struct Caso {
        int numeri, punti;
        std::vector<Col> atteso;
    };
    const Caso casi[] = {
        {8, 5, Lista({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 7, 8}, {1, 2, 5, 6, 7, 8}, {1, 3, 4, 5, 6, 7}})},
        {8, 4, Lista({{1, 2, 3, 4, 5, 6}})},
        {7, 2, Lista({{1, 2, 3, 4, 5, 6}})},
        {7, 5, Lista({{1, 2, 3, 4, 5, 6}})},
        {9, 4, Lista({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {1, 2, 4, 5, 6, 7}})},
        {10, 3, Lista({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}})},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.numeri << " numbers, " << c.punti << " points");
        Sistema s;
        s.NumeriPronostico = {0};
        for (int n = 1; n <= c.numeri; ++n) s.NumeriPronostico.push_back(static_cast<std::int16_t>(n));
        Carica(s, Integrale(Primi(c.numeri)));
        s.Settine.dimensiona(2);
        s.SistemaSalvato = true;
        s.PercentualiCalcolate = true;
        s.NumEsaminate = 9;
        ParametriRiduzione p;
        std::vector<Avanzamento> punti;
        const EsitoCopertura e = RiduzioneCompressa2(s, c.punti, p, Registra(punti, 0));
        EXPECT_EQ(e.stato, StatoRiduzione::Completata);
        EXPECT_EQ(Colonne(s.Ridotte), c.atteso);
        EXPECT_EQ(s.DescrizioneSistema, DescrizioneGaranzia(c.punti));
        EXPECT_EQ(p.LivelloCompressione, 10);
        EXPECT_TRUE(p.RiduzioneAl100);
        EXPECT_TRUE(s.Settine.vuota());
        EXPECT_FALSE(s.SistemaSalvato);
        EXPECT_FALSE(s.PercentualiCalcolate);
        EXPECT_EQ(s.NumEsaminate, 0);
        if (c.numeri == 8 && c.punti == 5) {
            // Phase 2: maximum 15, 0, 9 and 14 after the three additions.
            EXPECT_EQ(ValoriFase(punti, 2, 2), (std::vector<std::int64_t>{0, 0, 9, 14}));
            EXPECT_EQ(e.barra.massimo, 15);
        }
    }
    // The continuation from 1 2 3 4 5 6 alone appends the same three columns at 5 points, nothing at 4.
    for (int T : {5, 4}) {
        Sistema s;
        Carica(s, Integrale(Primi(8)));
        CaricaRidotte(s, Lista({{1, 2, 3, 4, 5, 6}}));
        Avanzamento barra;
        barra.massimo = 28;
        std::vector<Avanzamento> punti;
        const EsitoCopertura e = ProseguiRiduzione(s, static_cast<std::int16_t>(T), barra, Registra(punti, 0));
        EXPECT_EQ(e.stato, StatoRiduzione::Completata);
        if (T == 5) {
            EXPECT_EQ(Colonne(s.Ridotte), Lista({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 7, 8}, {1, 2, 5, 6, 7, 8},
                                                 {1, 3, 4, 5, 6, 7}}));
            EXPECT_EQ(barra.fase, 3);   // the bar's maximum was the conditioned count: phase 3 of 3
            EXPECT_EQ(barra.massimo, 15);
        } else {
            EXPECT_EQ(s.Ridotte.capacita(), 1);
            EXPECT_EQ(punti.size(), 1u);   // the event loop at entry, nothing else
            EXPECT_EQ(barra.massimo, 28);
        }
    }
}

// A single conditioned column: it is the reduction, and the bar never moves.
TEST(Copertura, ASingleConditionedColumn) {
    for (int modo = 0; modo < 4; ++modo) {
        Sistema s;
        Carica(s, Lista({{4, 9, 20, 33, 61, 90}}));
        const Visto v = modo < 3 ? Metodo4(s, 3, static_cast<Compressione>(modo)) : Ultra(s, 3);
        EXPECT_EQ(v.ridotte, Lista({{4, 9, 20, 33, 61, 90}}));
        for (const auto& a : v.punti) EXPECT_EQ(a.valore, 0);
    }
}

// Every cover that ends is a guarantee at 100%: also when the table can't grow at all, and when more
// than 32,767 columns are left uncovered by the quick reduction.
TEST(Copertura, CompletedCoversKeepTheirGuarantee) {
    const std::vector<Col> cond = Integrale(Primi(14));   // 3003 columns
    for (int P = 2; P <= 5; ++P)
        for (int modo = 0; modo < 4; ++modo)
            for (std::uint64_t memoria : {std::uint64_t{0}, std::uint64_t{2} << 30}) {
                if (modo == 3 && memoria == 0) continue;
                SCOPED_TRACE(::testing::Message() << "P=" << P << " modo=" << modo << " memoria=" << memoria);
                Sistema s;
                Carica(s, cond);
                ImpostazioniCopertura imp;
                imp.memoriaTabella = memoria;
                const Visto v = modo < 3 ? Metodo4(s, P, static_cast<Compressione>(modo), imp) : Ultra(s, P);
                ASSERT_EQ(v.esito.stato, StatoRiduzione::Completata);
                EXPECT_TRUE(Copre(cond, v.ridotte, P));
                EXPECT_LT(v.ridotte.size(), cond.size());
            }

    const std::vector<Col> grande = Integrale(Primi(22));   // 74,613 columns
    Sistema s;
    Carica(s, grande);
    const Visto v = Metodo4(s, 5, Compressione::Massima);
    ASSERT_EQ(v.esito.stato, StatoRiduzione::Completata);
    std::int64_t listate = 0;
    for (const auto& a : v.punti)
        if (a.fase == 3) listate = std::max(listate, a.massimo);
    EXPECT_GT(listate, 32'767);
    EXPECT_TRUE(Copre(grande, v.ridotte, 5));
}

// Phase 3 of "metodo 4" (the greedy cover over the incidence table; the continuation, which takes the
// listed columns the table does not record; or, when the table would not fit, the cover of the
// listed columns among themselves) moves the bar at its progress points: from 0 up, never back, to
// the listed columns covered. A run that reports its progress leaves the same columns, in the same
// order, as one that reports nothing.
TEST(Copertura, PhaseThreeMovesTheBarAndLeavesTheColumnsOfAnUnreportedRun) {
    const std::vector<Col> cond = Integrale(Primi(16));   // 8008 columns
    struct Caso { const char* nome; std::uint64_t memoria; std::int32_t posizioni; };
    const Caso casi[] = {{"table", std::uint64_t{2} << 30, 32'767},
                         {"table, then the continuation", std::uint64_t{2} << 30, 40},
                         {"no table", 0, 32'767}};
    for (int P = 3; P <= 5; ++P)
        for (const Caso& c : casi) {
            SCOPED_TRACE(::testing::Message() << c.nome << ", P=" << P);
            ImpostazioniCopertura imp;
            imp.memoriaTabella = c.memoria;
            imp.posizioniTabella = c.posizioni;
            Sistema zitto;
            Carica(zitto, cond);
            const Visto senza = Metodo4(zitto, P, Compressione::Massima, imp, 0, true);
            Sistema s;
            Carica(s, cond);
            const Visto con = Metodo4(s, P, Compressione::Massima, imp);
            ASSERT_EQ(senza.esito.stato, StatoRiduzione::Completata);
            ASSERT_EQ(con.esito.stato, StatoRiduzione::Completata);
            EXPECT_EQ(con.ridotte, senza.ridotte);
            const std::vector<std::int64_t> valori = ValoriFase(con.punti, 3, 3);
            ASSERT_GT(valori.size(), 2u);
            EXPECT_EQ(valori.front(), 0);
            EXPECT_TRUE(std::is_sorted(valori.begin(), valori.end()));
            EXPECT_GT(std::set<std::int64_t>(valori.begin(), valori.end()).size(), 2u);   // it moves
            EXPECT_GT(valori.back(), c.posizioni < 32'767 ? c.posizioni : 0);   // past what the table records
            EXPECT_LE(valori.back(), con.esito.barra.massimo);
            EXPECT_EQ(con.esito.barra.valore, valori.back());
            EXPECT_EQ(con.esito.barra.fase, 3);
        }
}

// Without an index (forecasts of more than 63 numbers), the targets a chosen column covers are
// looked up by rank while many are left, then compared one by one: the same columns, points and
// bar as comparing them one by one from the start, and as with the index.
TEST(Copertura, WithoutAnIndexTheLookUpByRankLeavesWhatTheComparisonsLeave) {
    const std::vector<Col> cond = Integrale(Primi(16));   // 8008 columns
    struct Modo { const char* nome; bool indice; double perVicino; };
    const Modo modi[] = {{"index", true, 1024}, {"no index, one by one", false, 1e300}, {"no index, by rank", false, 0},
                         {"no index, by rank while many are left", false, 4}};
    for (int modo = 0; modo <= 4; ++modo)
        for (int P = 3; P <= 5; ++P) {
            SCOPED_TRACE(::testing::Message() << "modo " << modo << " P=" << P);
            std::optional<Visto> primo;
            for (const Modo& m : modi) {
                SCOPED_TRACE(m.nome);
                copertura::RegolazioniCopertura reg;
                reg.indice = m.indice;
                reg.bersagliPerVicino = m.perVicino;
                const ConRegolazioni conRegolazioni(reg);
                Sistema s;
                Carica(s, cond);
                Visto v;
                if (modo <= 2) {
                    v = Metodo4(s, P, static_cast<Compressione>(modo));
                } else if (modo == 3) {
                    v = Ultra(s, P);
                } else {
                    ImpostazioniCopertura senzaTabella;
                    senzaTabella.memoriaTabella = 0;
                    v = Metodo4(s, P, Compressione::Massima, senzaTabella);
                }
                ASSERT_EQ(v.esito.stato, StatoRiduzione::Completata);
                if (!primo) {
                    EXPECT_TRUE(Copre(cond, v.ridotte, P));
                    primo = v;
                    continue;
                }
                EXPECT_EQ(v.ridotte, primo->ridotte);
                EXPECT_EQ(v.punti, primo->punti);
                EXPECT_EQ(v.esito.barra, primo->esito.barra);
            }
        }
}

// A stop keeps what was chosen; the description of a stopped "Ultra" says it is not complete.
TEST(Copertura, StopsKeepTheColumnsChosenSoFar) {
    const std::vector<Col> cond = Integrale(Primi(10));   // 210 columns
    {   // "Ultra" stopped in phase 1 (at column 100): the first column alone
        Sistema s;
        Carica(s, cond);
        const Visto v = Ultra(s, 5, 2);
        EXPECT_EQ(v.esito.stato, StatoRiduzione::Interrotta);
        EXPECT_EQ(v.ridotte, std::vector<Col>{cond[0]});
        EXPECT_EQ(s.DescrizioneSistema, "N-1 (5 punti), non completato");
        EXPECT_TRUE(s.Interrompi);
    }
    {   // method 4 stopped in its quick reduction leaves nothing
        const std::vector<Col> molte = Integrale(Primi(12));
        Sistema s;
        Carica(s, molte);
        const Visto v = Metodo4(s, 4, Compressione::Minima, {}, 1);
        EXPECT_EQ(v.esito.stato, StatoRiduzione::Interrotta);
        EXPECT_TRUE(v.ridotte.empty());
        DescriviRiduzioneIncompleta(s);
        EXPECT_EQ(s.DescrizioneSistema, "Nessuna");
    }
    {   // method 4 stopped in phase 3: the quick reduction and what was appended, not a cover
        Sistema s;
        Carica(s, cond);
        s.DescrizioneSistema = DescrizioneGaranzia(5);
        const Visto completo = Metodo4(s, 5, Compressione::Massima);
        Carica(s, cond);
        // The first best score of phase 3: nothing appended yet.
        int chiamate = 0;
        for (const auto& a : completo.punti) {
            chiamate += !a.soloBarra;
            if (a.fase == 3) break;
        }
        const Visto v = Metodo4(s, 5, Compressione::Massima, {}, chiamate + 1);
        EXPECT_EQ(v.esito.stato, StatoRiduzione::Interrotta);
        EXPECT_FALSE(v.ridotte.empty());
        EXPECT_LT(v.ridotte.size(), completo.ridotte.size());
        EXPECT_FALSE(Copre(cond, v.ridotte, 5));
        DescriviRiduzioneIncompleta(s);
        EXPECT_EQ(s.DescrizioneSistema, "N-1 (5 punti), non completato");
    }
}

// Threads the system refuses to start change nothing: the threads that did start (the calling one
// at least) do the work, with the same columns and progress points. A lack of memory on any thread
// ends the run with the out-of-memory message, the conditioned columns untouched and the columns
// chosen so far kept.
TEST(Copertura, ThreadsThatCannotStartOrRunOutOfMemoryLoseNothing) {
    const std::vector<Col> cond = Integrale(Primi(18));   // 18,564 columns
    struct Caso { int modo; int punti; };   // modo: 2 method 4 "Massima", 3 "Ultra"
    const Caso casi[] = {{3, 3}, {3, 5}, {2, 4}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << "modo " << c.modo << " punti " << c.punti);
        const auto esegui = [&](Sistema& s) {
            Carica(s, cond);
            return c.modo == 3 ? Ultra(s, c.punti) : Metodo4(s, c.punti, Compressione::Massima);
        };
        Visto uno;
        {
            ConThread con(1);
            Sistema s;
            uno = esegui(s);
            ASSERT_EQ(uno.esito.stato, StatoRiduzione::Completata);
        }
        for (int avviabili : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << avviabili << " threads started");
            ConThread con(4);
            ConThreadAvviabili limite(avviabili);
            Sistema s;
            const Visto v = esegui(s);
            EXPECT_EQ(v.esito.stato, StatoRiduzione::Completata);
            EXPECT_EQ(v.ridotte, uno.ridotte);
            EXPECT_EQ(v.punti, uno.punti);
        }
        if (c.modo != 3) continue;   // (the quick reduction of method 4 reports its errors and goes on)
        for (int parte : {1, 5, 20}) {
            SCOPED_TRACE(::testing::Message() << "part " << parte << " out of memory");
            ConThread con(3);
            ConMemoriaNegata negata(parte);
            Sistema s;
            const Visto v = esegui(s);
            EXPECT_EQ(v.esito.stato, StatoRiduzione::Fallita);
            EXPECT_EQ(v.esito.messaggio, "Si è verificato l'errore seguente: Memoria esaurita");
            EXPECT_EQ(Colonne(s.Condizionate), cond);
            ASSERT_LE(v.ridotte.size(), uno.ridotte.size());
            EXPECT_TRUE(std::equal(v.ridotte.begin(), v.ridotte.end(), uno.ridotte.begin()));
        }
    }
}

TEST(Copertura, ColumnsThatAreNotSixDistinctNumbersFailBeforeAnythingChanges) {
    Sistema s;
    Carica(s, Lista({{1, 2, 3, 4, 5, 6}, {1, 1, 2, 3, 4, 5}}));
    s.DescrizioneSistema = "Nessuna";
    CaricaRidotte(s, Lista({{1, 2, 3, 4, 5, 6}}));
    s.Settine.dimensiona(1);
    const Visto v = Ultra(s, 4);
    EXPECT_EQ(v.esito.stato, StatoRiduzione::Fallita);
    EXPECT_EQ(v.esito.messaggio, "Si è verificato l'errore seguente: Indice non compreso nell'intervallo");
    EXPECT_EQ(s.DescrizioneSistema, "Nessuna");
    EXPECT_EQ(s.Ridotte.capacita(), 1);
    EXPECT_EQ(s.Settine.capacita(), 1);
}

// The engine's arguments of methods 1 to 3, as the dialog's "Avvia" sets them.
TEST(ArgomentiMetodo, MapTheDialogsChoices) {
    struct Caso {
        int punti, metodo;
        bool al100;
        std::int16_t livello;   // left by the option clicks
        std::int16_t soglia, codice;
        bool riduzioneAl100;
        std::int16_t livelloMotore;
        const char* descrizione;
        std::int64_t massimo;   // for N = 100
    };
    const Caso casi[] = {
        {5, 1, true, 0, 4, 1, true, 0, "N-1 (5 punti), al 100%", 200},
        {4, 1, false, 0, 4, 1, false, 5, "N-2 (4 punti), non al 100%", 100},
        {4, 1, false, 10, 4, 1, false, 10, "N-2 (4 punti), non al 100%", 100},
        {3, 2, true, 0, 3, 2, true, 0, "N-3 (3 punti), al 100%", 100},
        {3, 2, false, 0, 3, 0, false, 19, "N-3 (3 punti), non al 100%", 100},
        {2, 2, false, 40, 2, 0, false, 40, "N-4 (2 punti), non al 100%", 100},
        {5, 3, true, 19, 5, 3, false, 2, "N-1 (5 punti), al 100%", 100},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        SceltaRiduzione scelta;
        scelta.punti = c.punti;
        scelta.metodo = c.metodo;
        scelta.al100 = c.al100;
        const ArgomentiRiduzione a = ArgomentiMetodo(scelta, c.livello, 100);
        EXPECT_EQ(a.punti, c.punti);
        EXPECT_EQ(a.SogliaPunti, c.soglia);
        EXPECT_EQ(a.MetodoRiduzione, c.codice);
        EXPECT_EQ(a.parametri.RiduzioneAl100, c.riduzioneAl100);
        EXPECT_EQ(a.parametri.LivelloCompressione, c.livelloMotore);
        EXPECT_EQ(a.descrizione, c.descrizione);
        EXPECT_EQ(a.massimoBarra, c.massimo);
    }
}

TEST(RichiedeConferma, OnlyMethodFourAboveItsBoundary) {
    SceltaRiduzione s;
    for (int m = 1; m <= 3; ++m) {
        s.metodo = m;
        s.ultra = true;
        EXPECT_FALSE(RichiedeConferma(s, 40'000'000));
    }
    s.metodo = 4;
    s.ultra = true;
    EXPECT_FALSE(RichiedeConferma(s, 10'000));
    EXPECT_TRUE(RichiedeConferma(s, 10'001));
    s.ultra = false;
    EXPECT_FALSE(RichiedeConferma(s, 70'000));
    EXPECT_TRUE(RichiedeConferma(s, 70'001));
}

TEST(ConclusioneRiduzione, PanelsWithTwoBlanksAndTheRatios) {
    Sistema s;
    s.NumeriPronostico = {0, 1, 2, 3, 4, 5, 6, 7};
    s.CostoColonna = 5000;   // 0,50
    Carica(s, Integrale(Primi(7)));
    CaricaRidotte(s, Lista({{1, 2, 3, 4, 5, 6}}));
    ValoriEsito v = ConclusioneRiduzione(s);
    EXPECT_EQ(s.Pannello(3), "Ridotte:  1");
    EXPECT_EQ(s.Pannello(4), "Costo Sistema (€): 0,50");
    EXPECT_EQ(v.lblIntegrali, "7");
    EXPECT_EQ(v.lblCondizionate, "7");
    EXPECT_EQ(v.lblRidotte, "1");
    EXPECT_EQ(v.lblPerCondizionate, "1: 1");
    EXPECT_EQ(v.lblPercRidotte, "1: 7");
    s.Ridotte.svuota(6);
    v = ConclusioneRiduzione(s);
    EXPECT_EQ(s.Pannello(3), "Ridotte:  0");
    // Not reduced: the seven conditioned columns are played.
    EXPECT_EQ(s.Pannello(4), "Costo Sistema (€): 3,50");
    EXPECT_EQ(v.lblPercRidotte, "0: 0");
}
