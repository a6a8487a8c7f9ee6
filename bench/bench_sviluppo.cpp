// Speed of the development of a forecast, against a bare walk of the same columns.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "bench/insiemi.h"
#include "engine/conditions/parametri.h"
#include "engine/core/sistema.h"
#include "engine/development/sviluppo.h"

using namespace quintora;

namespace {

// Reads the high-water mark of the whole process, which never goes down, so a benchmark run after
// a heavier one reports at least that earlier peak.
double piccoMemoriaMB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;   // ru_maxrss is in kilobytes
}

// The reference conditions plus the positions condition, with values 1..20 marked in row 1 of
// PosizioniNumeri and 70..90 in row 6.
ParametriCondizioni conPosizioni() {
    ParametriCondizioni p = banco::ParametriRiferimento();
    p.CondizioneAttiva[CondPosizioni] = true;
    p.PosizioniNumeri(1, 91) = 1;
    for (int v = 1; v <= 20; ++v) p.PosizioniNumeri(1, v) = 1;
    p.PosizioniNumeri(6, 91) = 1;
    for (int v = 70; v <= 90; ++v) p.PosizioniNumeri(6, v) = 1;
    return p;
}

// Each iteration develops the forecast 1..n from a newly built Sistema under `p`, so every timed
// run pays for a whole development; the rate counts every column examined, not only those
// accepted.
void sviluppo(benchmark::State& state, int n, const ParametriCondizioni& p) {
    // The count of six-number columns of n numbers: 622,614,630 for 90, and 36,288,252 for 57.
    const auto integrali = Combinazioni(n, 6);
    std::int32_t condizionate = 0;
    for (auto _ : state) {
        Sistema s;
        s.NumeriPronostico = banco::PrimiNumeri(n);
        // Keeps the returned count of accepted columns for the counter set after the loop.
        const auto r = EseguiSviluppo(s, p);
        condizionate = r.condizionate;
        // Keeps the filled table observable, so the work that builds it can't be dropped.
        benchmark::DoNotOptimize(s.Condizionate.dati());
        // Stays 0 when nothing is accepted, rather than dividing by zero.
        state.counters["byte_per_colonna"] =
            r.condizionate ? static_cast<double>(s.Condizionate.byteUsati()) / r.condizionate : 0.0;
    }
    // Items are the examined columns, the same measure Enumerazione90 uses, so the two rates
    // compare directly.
    state.SetItemsProcessed(state.iterations() * integrali);
    state.counters["colonne_esaminate_al_s"] =
        benchmark::Counter(static_cast<double>(integrali), benchmark::Counter::kIsIterationInvariantRate);
    // Taken from the last iteration.
    state.counters["accettate"] = condizionate;
    state.counters["picco_memoria_MB"] = piccoMemoriaMB();
}

} // namespace

// The floor: every column of 90 numbers built from the forecast and folded into a checksum.
static void Enumerazione90(benchmark::State& state) {
    // Index 0 holds a leading 0, so the indices 1..90 used below pick the numbers 1..90.
    const auto pr = banco::PrimiNumeri(90);
    const int n = 90;
    std::uint64_t somma = 0;
    for (auto _ : state) {
        std::uint64_t h = 0;
        // Strictly increasing indices i1 < ... < i6 visit each column once; each upper bound
        // leaves room for the indices still to come.
        for (int i1 = 1; i1 <= n - 5; ++i1)
            for (int i2 = i1 + 1; i2 <= n - 4; ++i2)
                for (int i3 = i2 + 1; i3 <= n - 3; ++i3)
                    for (int i4 = i3 + 1; i4 <= n - 2; ++i4)
                        for (int i5 = i4 + 1; i5 <= n - 1; ++i5) {
                            // The first five numbers go one to a byte, since each is at most 90,
                            // and are packed once per i5, so the innermost loop adds only the
                            // sixth.
                            const std::uint64_t prefisso =
                                static_cast<std::uint64_t>(pr[static_cast<std::size_t>(i1)]) |
                                static_cast<std::uint64_t>(pr[static_cast<std::size_t>(i2)]) << 8 |
                                static_cast<std::uint64_t>(pr[static_cast<std::size_t>(i3)]) << 16 |
                                static_cast<std::uint64_t>(pr[static_cast<std::size_t>(i4)]) << 24 |
                                static_cast<std::uint64_t>(pr[static_cast<std::size_t>(i5)]) << 32;
                            // A rotate and xor depend on every column and on their order, so the
                            // loops can't be folded away.
                            for (int i6 = i5 + 1; i6 <= n; ++i6)
                                h = std::rotl(h, 5) ^ (prefisso | static_cast<std::uint64_t>(pr[static_cast<std::size_t>(i6)]) << 40);
                        }
        benchmark::DoNotOptimize(h);
        // Summed over all iterations, so no iteration's hash is unused.
        somma += h;
    }
    benchmark::DoNotOptimize(somma);
    const auto integrali = Combinazioni(90, 6);
    state.SetItemsProcessed(state.iterations() * integrali);
    state.counters["colonne_esaminate_al_s"] =
        benchmark::Counter(static_cast<double>(integrali), benchmark::Counter::kIsIterationInvariantRate);
}

static void Sviluppo90Riferimento(benchmark::State& state) { sviluppo(state, 90, banco::ParametriRiferimento()); }
static void Sviluppo90Posizioni(benchmark::State& state) { sviluppo(state, 90, conPosizioni()); }
// The default parameters, as banco::Integrale uses them, on 57 numbers.
static void Sviluppo57Libero(benchmark::State& state) { sviluppo(state, 57, ParametriCondizioni{}); }

// Times and rates are taken from wall-clock time.
BENCHMARK(Enumerazione90)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sviluppo90Riferimento)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sviluppo90Posizioni)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sviluppo57Libero)->Unit(benchmark::kMillisecond)->UseRealTime();
