// Speed of the merge into seven-number columns, in conditioned columns per second.
//
// Sets:
//  - Integrale30: the integral development of 30 numbers, 593,775 columns in development order.
//  - Filtrate90: the 90-number development under the reference conditions (bench/insiemi.h),
//    20,923,509 columns in development order.
//  - the "...ConAggiunta" variants append one column out of order, as adding a column by hand
//    does, which sends the merge down its general path (hash index instead of ranks).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/insiemi.h"
#include "engine/core/accorpa.h"
#include "engine/core/sistema.h"

using namespace quintora;

namespace {

void pronostico(Sistema& s, int n) {
    s.NumeriPronostico.assign(1, 0);
    for (int i = 1; i <= n; ++i) s.NumeriPronostico.push_back(static_cast<std::int16_t>(i));
    CalcolaIntegrali(s);
}

void carica(Sistema& s, const Sistema& da, bool aggiunta) {
    auto n = da.NumCondizionate;
    s.Condizionate = da.Condizionate;
    if (aggiunta) {
        s.Condizionate.dimensiona(n + 1);
        const std::uint8_t a[6] = {1, 2, 3, 4, 5, 6};  // already the first, now also the last
        std::copy(a, a + 6, s.Condizionate.colonna(n + 1));
        ++n;
    }
    s.NumCondizionate = n;
}

const Sistema& integrale30() {
    static const Sistema s = banco::Integrale(30);
    return s;
}

void misura(benchmark::State& state, int numeri, const Sistema& dati, bool aggiunta) {
    Sistema s;
    pronostico(s, numeri);
    carica(s, dati, aggiunta);
    for (auto _ : state) {
        const FineAccorpa fine = AccorpaColonne(s);
        benchmark::DoNotOptimize(fine);
    }
    state.counters["colonne"] = s.NumCondizionate;
    state.counters["accorpate"] = s.Settine.capacita();
    state.counters["colonne_al_secondo"] =
        benchmark::Counter(static_cast<double>(s.NumCondizionate), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

static void Integrale30(benchmark::State& state) { misura(state, 30, integrale30(), false); }
static void Integrale30ConAggiunta(benchmark::State& state) { misura(state, 30, integrale30(), true); }
static void Filtrate90(benchmark::State& state) { misura(state, 90, banco::InsiemeRiferimento(), false); }
static void Filtrate90ConAggiunta(benchmark::State& state) { misura(state, 90, banco::InsiemeRiferimento(), true); }

BENCHMARK(Integrale30)->Unit(benchmark::kMillisecond);
BENCHMARK(Integrale30ConAggiunta)->Unit(benchmark::kMillisecond);
BENCHMARK(Filtrate90)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Filtrate90ConAggiunta)->Unit(benchmark::kMillisecond)->Iterations(3);
