// Saving and opening a saved-system file of 20,000,000 conditioned columns (about 480 MB): the
// speed of each in MB/s of file, and how far opening rises above the memory it started from
// (the columns' own store is 6 bytes a column, 120 MB here).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/memoria.h"
#include "engine/core/sistema.h"
#include "engine/development/sviluppo.h"
#include "engine/persistence/file_sistema.h"

using namespace quintora;
using namespace quintora::bench;

namespace {

constexpr std::int32_t Colonne = 20'000'000;

std::string percorsoFile() {
    return (std::filesystem::temp_directory_path() / "quintora_bench_file_sistema.qsy").string();
}

// A system of 20,000,000 conditioned columns: the first columns of a 54-number forecast.
const Sistema& sistemaGrande() {
    static Sistema s = [] {
        Sistema x;
        for (int i = 1; i <= 54; ++i) x.NumeriPronostico.push_back(static_cast<std::int16_t>(i));
        CalcolaIntegrali(x);
        x.Condizionate.dimensiona(Colonne);
        SviluppaPronostico(x, 6);
        return x;
    }();
    return s;
}

void SalvaSistema20M(benchmark::State& state) {
    const Sistema& s = sistemaGrande();
    const DatiFileSistema dati;
    std::string errore;
    for (auto _ : state) {
        if (!ScriviFileSistema(percorsoFile(), dati, {s.Condizionate, Colonne, s.Ridotte, s.Settine}, errore))
            state.SkipWithError(errore.c_str());
    }
    const auto byte = static_cast<std::int64_t>(std::filesystem::file_size(percorsoFile()));
    state.SetBytesProcessed(state.iterations() * byte);
    state.counters["MB_file"] = static_cast<double>(byte) / 1e6;
}
BENCHMARK(SalvaSistema20M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void ApriSistema20M(benchmark::State& state) {
    if (!std::filesystem::exists(percorsoFile())) {
        std::string errore;
        const Sistema& s = sistemaGrande();
        ScriviFileSistema(percorsoFile(), DatiFileSistema{}, {s.Condizionate, Colonne, s.Ridotte, s.Settine}, errore);
    }
    double piccoMB = 0;
    std::string errore;
    for (auto _ : state) {
        state.PauseTiming();
        const long prima = kbDiStato("VmRSS:");
        azzeraPicco();
        state.ResumeTiming();
        {
            FileSistemaLetto letto;
            if (!LeggiFileSistema(percorsoFile(), letto, errore)) state.SkipWithError(errore.c_str());
            benchmark::DoNotOptimize(letto.condizionate.dati());
            if (letto.condizionate.capacita() != Colonne) state.SkipWithError("columns lost");
        }
        state.PauseTiming();
        piccoMB = std::max(piccoMB, static_cast<double>(kbDiStato("VmHWM:") - prima) / 1024.0);
        state.ResumeTiming();
    }
    const auto byte = static_cast<std::int64_t>(std::filesystem::file_size(percorsoFile()));
    state.SetBytesProcessed(state.iterations() * byte);
    state.counters["MB_file"] = static_cast<double>(byte) / 1e6;
    state.counters["MB_colonne"] = static_cast<double>(Colonne) * 6 / (1024.0 * 1024.0);
    state.counters["MB_picco_sopra_inizio"] = piccoMB;
}
BENCHMARK(ApriSistema20M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The 480 MB file goes when the run ends.
struct Pulizia {
    ~Pulizia() { std::remove(percorsoFile().c_str()); }
} pulizia;

} // namespace
