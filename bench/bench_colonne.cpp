// Fill speed and memory cost of the column store.
#include <benchmark/benchmark.h>

#include "engine/core/colonne.h"

using namespace quintora;

static void RiempimentoColonne(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        TabellaColonne t(6);
        t.dimensiona(n);
        for (std::int32_t c = 1; c <= n; ++c) {
            std::uint8_t* p = t.colonna(c);
            // Each cell gets a value in 1..90: column 1, row 0 gives (1 + 0) % 90 + 1 = 2.
            for (int r = 0; r < 6; ++r) p[r] = static_cast<std::uint8_t>((c + r) % 90 + 1);
        }
        benchmark::DoNotOptimize(t.dati());
        // Overwritten each iteration, so the reported value is the last table's bytes divided by
        // its n columns.
        state.counters["byte_per_colonna"] = static_cast<double>(t.byteUsati()) / n;
    }
    // Items are columns, so the rate reads as columns filled per second.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(RiempimentoColonne)->Arg(1'000'000)->Arg(40'000'000)->Unit(benchmark::kMillisecond);
