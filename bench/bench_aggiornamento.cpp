// What the update decides for a long tmp.txt: one drawing under two dates by turns, every line
// refused and naming a few others. The time and the reasons' size grow with the file, not its square.
#include <benchmark/benchmark.h>

#include "engine/archive/aggiornamento.h"

using namespace quintora;

static void DecidiFileImport(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    FonteEstrazioni file;
    file.daFile = true;
    for (std::size_t i = 0; i < n; ++i) {
        EstrazioneLetta e;
        e.estrazione = i % 2 ? "2026-12-15" : "2026-12-12";
        e.numeri = {1, 2, 3, 4, 5, 6};
        e.jolly = 7;
        file.estrazioni.push_back(e);
        file.righe.push_back(static_cast<int>(i) + 1);
    }
    const std::vector<EstrazioneInArchivio> archivio{{"2026-12-01", {10, 20, 30, 40, 50, 60, 70}, false}};
    std::size_t testo = 0;
    for (auto _ : state) {
        const auto decisioni = DecidiFonte(file, archivio, "2026-12-16");
        testo = 0;
        for (const auto& d : decisioni) testo += d.perche.size();
        benchmark::DoNotOptimize(testo);
    }
    state.counters["byte_dei_motivi_per_riga"] = static_cast<double>(testo) / static_cast<double>(n);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(DecidiFileImport)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
