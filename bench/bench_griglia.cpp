// The column grid's model: listing (the snapshot of the set), reading a cell and deleting rows,
// up to the development's limit of 40,000,000 columns.
#include <benchmark/benchmark.h>

#include <QModelIndex>
#include <cstring>

#include "app/core/modellocolonne.h"

using namespace quintora;

namespace {
// Rows and columns are 1-based, and each cell is 1 + (c + 7r) mod 90, so column 1, row 1 holds 9.
TabellaColonne insieme(std::int32_t n) {
    TabellaColonne t(6);
    t.dimensiona(n);
    for (std::int32_t c = 1; c <= n; ++c)
        for (int r = 1; r <= 6; ++r) t.imposta(r, c, 1 + (c + r * 7) % 90);
    return t;
}
} // namespace

static void BM_Elenca(benchmark::State& stato) {
    const auto n = static_cast<std::int32_t>(stato.range(0));
    const TabellaColonne t = insieme(n);
    ModelloColonne m;
    for (auto _ : stato) {
        // The same table is listed again each iteration, so the time is the snapshot of all n
        // columns.
        m.elenca(t, n, InsiemeColonne::Condizionate);
        benchmark::DoNotOptimize(m.righe());
    }
    stato.SetItemsProcessed(stato.iterations() * n);
}
BENCHMARK(BM_Elenca)->Arg(1'000'000)->Arg(40'000'000)->Unit(benchmark::kMillisecond);

static void BM_TestoCella(benchmark::State& stato) {
    const TabellaColonne t = insieme(1'000'000);
    ModelloColonne m;
    m.elenca(t, t.capacita(), InsiemeColonne::Condizionate);
    std::int32_t r = 0;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(m.data(m.index(r, 1)));
        // 7919 is prime and shares no factor with 1,000,000, so the stride visits every row before
        // repeating while scattering the reads across the set.
        r = (r + 7919) % 1'000'000;
    }
}
BENCHMARK(BM_TestoCella);

static void BM_EliminaRighe(benchmark::State& stato) {
    const auto n = static_cast<std::int32_t>(stato.range(0));
    const TabellaColonne t = insieme(n);
    ModelloColonne m;
    for (auto _ : stato) {
        // Deleting shrinks the model, so the full listing is restored untimed before each deletion
        // and only eliminaRighe is measured.
        stato.PauseTiming();
        m.elenca(t, n, InsiemeColonne::Condizionate);
        stato.ResumeTiming();
        m.eliminaRighe(10, 1000);
    }
}
BENCHMARK(BM_EliminaRighe)->Arg(40'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);
