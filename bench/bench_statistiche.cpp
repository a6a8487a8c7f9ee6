// Speed of the number statistics on an archive the size of the shipped one. The back-test runs
// ElaboraRitardiAl and ElaboraFrequenze once per replayed draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "engine/archive/statistiche.h"
#include "engine/conditions/analisi_archivio.h"

using namespace quintora;

static std::vector<Estrazione> archivio(int D) {
    std::mt19937 gen(42);
    std::vector<std::int16_t> urna(90);
    for (int n = 1; n <= 90; ++n) urna[static_cast<std::size_t>(n - 1)] = static_cast<std::int16_t>(n);
    std::vector<Estrazione> a;
    for (int i = 1; i <= D; ++i) {
        std::shuffle(urna.begin(), urna.end(), gen);
        Estrazione e;
        e.id = i;
        std::copy_n(urna.begin(), 7, e.num.begin() + 1);
        std::sort(e.num.begin() + 1, e.num.begin() + 7);
        a.push_back(e);
    }
    return a;
}

static void RitardiFinestraArchivio(benchmark::State& state) {
    const auto a = archivio(4280);
    StatisticheArchivio s;
    for (auto _ : state) benchmark::DoNotOptimize(ElaboraRitardi(s, a, Esamina::Ultime, 4280));
}
BENCHMARK(RitardiFinestraArchivio)->Unit(benchmark::kMicrosecond);

static void PresenzeArchivio(benchmark::State& state) {
    const auto a = archivio(4280);
    StatisticheArchivio s;
    for (auto _ : state) benchmark::DoNotOptimize(ElaboraPresenze(s, a));
}
BENCHMARK(PresenzeArchivio)->Unit(benchmark::kMicrosecond);

// One back-test pass: the delays and a 90-draw frequency window as of every draw from 1000 on.
static void RitardiEFrequenzePerOgniEstrazione(benchmark::State& state) {
    const auto a = archivio(4280);
    StatisticheArchivio s;
    for (auto _ : state) {
        for (std::int32_t u = 1000; u <= 4280; ++u) {
            ElaboraRitardiAl(s, a, u, 0);
            ElaboraFrequenze(s, a, u, 90);
        }
        benchmark::DoNotOptimize(s.ConteggioNumeri);
    }
    state.SetItemsProcessed(state.iterations() * 3281);
}
BENCHMARK(RitardiEFrequenzePerOgniEstrazione)->Unit(benchmark::kMillisecond);

// The archive parameters window's load: the analysis of every draw of the archive (sums, gaps,
// sections, positions, likeness to the ten previous draws, mean delay and mean frequency).
static void AnalisiInteroArchivio(benchmark::State& state) {
    const auto a = archivio(4280);
    for (auto _ : state) benchmark::DoNotOptimize(AnalizzaArchivio(a, 1, 4280));
    state.SetItemsProcessed(state.iterations() * 4280);
}
BENCHMARK(AnalisiInteroArchivio)->Unit(benchmark::kMillisecond);
