// The back-test's four replays on the shipped archive, over its last 500 and 4,000 draws with the
// window's defaults (N = 30, P = 5, W = 100, 50% / 50%). Each iteration is one whole run.
#include <benchmark/benchmark.h>

#include "archive/database_spedito.h"
#include "engine/forecasts/verifica.h"

using namespace quintora;

static void Replay(benchmark::State& state, TipologiaPronostico tipo) {
    static const ArchivioPronostici a(prova::ArchivioSpedito());
    const auto M = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        StatisticheArchivio s;
        GeneratoreCasuale g(1);
        const RisultatoVerifica r = VerificaPronostici(s, a, g, tipo, a.dimensione(), M, 100);
        benchmark::DoNotOptimize(r.vincite);
    }
    state.SetItemsProcessed(state.iterations() * M);
}

BENCHMARK_CAPTURE(Replay, StatisticoMedie, TipologiaPronostico::StatisticoMedie)
    ->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Replay, StatisticoPosizioni, TipologiaPronostico::StatisticoPosizioni)
    ->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Replay, FreqRit, TipologiaPronostico::FreqRit)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Replay, Casuale, TipologiaPronostico::Casuale)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);
