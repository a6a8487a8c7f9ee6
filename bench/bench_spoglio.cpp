// Speed of the checking against a winning column, in columns checked per second.
//
// Sets:
//  - Filtrate90: the 90-number development under the reference conditions (bench/insiemi.h),
//    20,923,509 columns in development order.
//  - Accorpate5M: 5,000,000 seven-number merged columns of random distinct numbers (each one
//    counts as seven sub-columns; the rate counts merged columns).
// The winning column is 3 17 40 55 68 82 with jolly 9; the list of winning columns keeps its
// default capacity and every full list is answered Yes, as a user going on would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

#include "bench/insiemi.h"
#include "engine/checking/spoglio.h"

using namespace quintora;

namespace {

const TabellaColonne& accorpate5M() {
    static const TabellaColonne t = [] {
        TabellaColonne x(7);
        x.dimensiona(5'000'000);
        std::mt19937 rng(7);
        std::array<int, 90> numeri{};
        std::iota(numeri.begin(), numeri.end(), 1);
        for (std::int32_t c = 1; c <= x.capacita(); ++c) {
            for (int i = 0; i < 7; ++i) std::swap(numeri[static_cast<std::size_t>(i)], numeri[static_cast<std::size_t>(i) + rng() % (90 - static_cast<unsigned>(i))]);
            std::array<int, 7> sette{};
            std::copy(numeri.begin(), numeri.begin() + 7, sette.begin());
            std::sort(sette.begin(), sette.begin() + 6);
            for (int r = 1; r <= 7; ++r) x.imposta(r, c, sette[static_cast<std::size_t>(r - 1)]);
        }
        return x;
    }();
    return t;
}

void misura(benchmark::State& state, const TabellaColonne& t, std::int32_t N) {
    const ColonnaVincente v = PreparaColonnaVincente({3, 17, 40, 55, 68, 82}, 9);
    ElencoVincenti elenco;
    RichiamiSpoglio r;
    std::int64_t piene = 0;
    r.elencoPieno = [&](const Conteggi&) { ++piene; return true; };
    RisultatoSpoglio esito;
    for (auto _ : state) {
        esito = SpogliaColonne(t, N, (N + 4) / 5, v, elenco, r);
        benchmark::DoNotOptimize(esito);
    }
    std::int64_t vincenti = 0;
    for (int c = 0; c < CategoriePremiate; ++c) vincenti += esito.conteggi[static_cast<std::size_t>(c)];
    state.counters["colonne"] = N;
    state.counters["vincenti"] = static_cast<double>(vincenti);
    state.counters["colonne_al_secondo"] = benchmark::Counter(static_cast<double>(N), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

static void Filtrate90(benchmark::State& state) {
    const Sistema& s = banco::InsiemeRiferimento();
    misura(state, s.Condizionate, s.NumCondizionate);
}
static void Accorpate5M(benchmark::State& state) { misura(state, accorpate5M(), accorpate5M().capacita()); }

BENCHMARK(Filtrate90)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Accorpate5M)->Unit(benchmark::kMillisecond)->Iterations(5);
