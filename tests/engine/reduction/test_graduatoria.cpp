// The ranking of the greedy covers' candidates on its own: while the scores only go down, the best
// candidate from a position on is the first of the highest scores, and the first candidate scoring
// more than a value is the first one a scan meets; split into parts on any number of threads, shared
// however the searches are shared, the answers are the same.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <vector>

#include "engine/reduction/graduatoria.h"

using namespace quintora;
using namespace quintora::copertura;

namespace {

// The first highest score from da on (-1 when none scores).
std::int32_t MiglioreContato(const std::vector<std::int32_t>& punti, std::int32_t da, std::int32_t& punteggio) {
    std::int32_t j = -1;
    punteggio = 0;
    for (auto k = static_cast<std::size_t>(da); k < punti.size(); ++k)
        if (punti[k] > punteggio) {
            punteggio = punti[k];
            j = static_cast<std::int32_t>(k);
        }
    return j;
}

template <class Punto> void Prova(std::int32_t quanti, std::int32_t massimo, int thread, std::chrono::microseconds lavoro,
                                  std::int32_t partiSulChiamante, unsigned seme) {
    std::mt19937 rng(seme);
    auto u = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    std::vector<std::int32_t> punti(static_cast<std::size_t>(quanti));
    for (auto& p : punti) p = u(0, 3) == 0 ? 0 : u(0, massimo);
    Squadra squadra(thread);
    const Valutazione valuta = [&](const std::int32_t* quali, int n, std::int32_t* valori) {
        for (int k = 0; k < n; ++k) valori[k] = punti[static_cast<std::size_t>(quali[k])];
    };
    GraduatoriaDivisa<Punto> g(quanti, valuta, squadra, lavoro, partiSulChiamante);
    std::int32_t da = 0;
    for (int passo = 0; passo < 300; ++passo) {
        SCOPED_TRACE(::testing::Message() << "step " << passo << " from " << da);
        std::int32_t atteso = 0, trovato = -1;
        const std::int32_t j = g.migliore(da, trovato);
        ASSERT_EQ(j, MiglioreContato(punti, da, atteso));
        if (j < 0) break;
        ASSERT_EQ(trovato, atteso);
        // The first candidate from a random place on scoring more than a random value.
        const std::int32_t inizio = u(da, quanti - 1), soglia = u(0, massimo);
        std::int32_t primo = -1;
        for (auto k = static_cast<std::size_t>(inizio); k < punti.size() && primo < 0; ++k)
            if (punti[k] > soglia) primo = static_cast<std::int32_t>(k);
        std::int32_t punteggio = 0;
        ASSERT_EQ(g.primoMaggiore(inizio, soglia, punteggio), primo) << "above " << soglia << " from " << inizio;
        if (primo >= 0) {
            ASSERT_EQ(punteggio, punti[static_cast<std::size_t>(primo)]);
        }
        // The best one covered, others lowered (scores never rise); now and then the search begins
        // further on.
        punti[static_cast<std::size_t>(j)] = 0;
        for (int k = u(0, 200); k > 0; --k) {
            auto& p = punti[static_cast<std::size_t>(u(0, quanti - 1))];
            p -= u(0, p);
        }
        if (u(0, 9) == 0) da = std::min(quanti - 1, da + u(0, quanti / 20));
    }
}

} // namespace

TEST(Graduatoria, TheBestAndTheFirstAboveAreThoseOfAScan) {
    struct Caso { std::int32_t quanti; std::int32_t massimo; };
    const Caso casi[] = {{1, 3}, {63, 10}, {5000, 40}, {70'000, 200}};
    for (const Caso& c : casi)
        for (int thread : {1, 3})
            for (const auto& [lavoro, sulChiamante] : {std::pair{std::chrono::microseconds{0}, 0},
                                                       std::pair{std::chrono::microseconds{75}, 0},
                                                       std::pair{std::chrono::microseconds{3'600'000'000}, 3}}) {
                SCOPED_TRACE(::testing::Message() << c.quanti << " candidates, " << thread << " threads, shared from "
                                                  << lavoro.count() << " µs" << (sulChiamante ? " or 3 parts" : ""));
                Prova<std::uint8_t>(c.quanti, c.massimo, thread, lavoro, sulChiamante, static_cast<unsigned>(c.quanti));
                Prova<std::int32_t>(c.quanti, c.massimo * 1000, thread, lavoro, sulChiamante, static_cast<unsigned>(c.quanti) + 1);
            }
}
