// Reading the import file tmp.txt (LeggiFileImport): the time per line as the file grows, which
// must stay flat (linear reading), and files of 8 MB, the largest the update reads, in each
// encoding and as one endless line, with the peak memory above what the process held before
// (the file itself, already held, not counted).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/memoria.h"
#include "engine/archive/risultati.h"

using namespace quintora;
using namespace quintora::bench;

namespace {

constexpr std::size_t OttoMB = 8u << 20;

// Line i of a file of draws, dated within the game's period.
std::string riga(std::size_t i) {
    const std::size_t giorno = 1 + i % 28, mese = 1 + (i / 28) % 12, anno = 2000 + (i / 336) % 26;
    std::string r = std::to_string(giorno) + "/" + std::to_string(mese) + "/" + std::to_string(anno);
    for (std::size_t k = 0; k < 7; ++k) r += ";" + std::to_string(1 + (i + k * 13) % 90);
    return r + "\r\n";
}

// Draw lines up to `byte` bytes, after a header.
std::string fileDiRighe(std::size_t byte, const std::string& intestazione = "Data;N1;N2;N3;N4;N5;N6;Jolly\r\n") {
    std::string t = intestazione;
    for (std::size_t i = 0; t.size() < byte; ++i) t += riga(i);
    return t;
}

std::string utf16(const std::string& ascii) {
    std::string b = "\xFF\xFE";
    for (char c : ascii) b += c, b += '\0';
    return b;
}

// A file of state.range(0) lines: the time per line must not grow with the file.
void BM_LetturaImportRighe(benchmark::State& state) {
    std::string t = "Data;N1;N2;N3;N4;N5;N6;Jolly\r\n";
    for (std::size_t i = 0; i < static_cast<std::size_t>(state.range(0)); ++i) t += riga(i);
    for (auto _ : state) {
        const LetturaImport l = LeggiFileImport(t, "2026-12-16");
        if (l.rigaErrata != 0) state.SkipWithError(l.errore.c_str());
        benchmark::DoNotOptimize(l.estrazioni.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
}
BENCHMARK(BM_LetturaImportRighe)->RangeMultiplier(4)->Range(10'000, 160'000)->Unit(benchmark::kMillisecond)->Complexity();

// 8 MB files: 0 UTF-8, 1 UTF-16 with its BOM, 2 Windows-1252 ("N°" in the header), 3 one line of
// fields and nothing else.
void BM_LetturaImport8MB(benchmark::State& state) {
    std::string t;
    switch (state.range(0)) {
    case 0: t = fileDiRighe(OttoMB); break;
    case 1: t = utf16(fileDiRighe(OttoMB / 2)); break;
    case 2: t = fileDiRighe(OttoMB, "Data;N\xB0" "1;Jolly\r\n"); break;
    default: t.reserve(OttoMB); while (t.size() < OttoMB) t += "1;"; break;
    }
    long picco = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long prima = kbDiStato("VmRSS:");
        azzeraPicco();
        state.ResumeTiming();
        const LetturaImport l = LeggiFileImport(t, "2026-12-16");
        benchmark::DoNotOptimize(l.estrazioni.data());
        picco = std::max(picco, kbDiStato("VmHWM:") - prima);
    }
    state.counters["MB di picco in piu"] = static_cast<double>(picco) / 1024.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
}
BENCHMARK(BM_LetturaImport8MB)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
