// Time of the guarantee computed for an exported matrix, over every draw of the forecast, by the
// forecast's size: the bound on the draws computed (EstrazioniGaranziaCalcolata) is set from it.
//
// The columns are those of a reduced development at 100% ("Garanzia 3" and "Garanzia 4", and "Garanzia 5" of
// the smaller forecasts) of the
// numbers 1..n, whose every draw reaches the guarantee: no draw ends the count early, so each
// draw is tried with all its groups, the slowest case. A system whose guarantee falls to 0 ends at
// its first draw that meets no column.
#include <benchmark/benchmark.h>

#include "engine/core/sistema.h"
#include "engine/reduction/garanzia_matrice.h"
#include "engine/reduction/sviluppo_ridotto.h"

using namespace quintora;

namespace {

void Garanzia(benchmark::State& stato) {
    const int n = static_cast<int>(stato.range(0));
    const int indice = static_cast<int>(stato.range(1));
    Sistema s;
    for (int i = 1; i <= n; ++i) s.NumeriPronostico.push_back(static_cast<std::int16_t>(i));
    if (EseguiSviluppoRidotto(s, indice, false).stato == StatoSviluppoRidotto::Rifiutato) {
        stato.SkipWithError("sviluppo ridotto rifiutato");
        return;
    }
    int punti = 0;
    for (auto _ : stato) {
        punti = GaranziaCalcolata(s.Ridotte, s.NumeriPronostico, INT64_MAX);
        benchmark::DoNotOptimize(punti);
    }
    stato.counters["estrazioni"] = static_cast<double>(Combinazioni(n, 6));
    stato.counters["colonne"] = s.Ridotte.capacita();
    stato.counters["punti"] = punti;
}

} // namespace

BENCHMARK(Garanzia)
    ->ArgsProduct({{20, 30, 40, 49, 56}, {1, 2}})
    ->ArgsProduct({{20, 30}, {3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
