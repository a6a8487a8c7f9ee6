// Speed of the reduction engines, in conditioned columns examined per second.
//
// Sets:
//  - "21M": the 90-number development under sum 200..300, exactly 3 even numbers, at most one
//    consecutive pair (so 4 or 5 interruptions), 2..5 parity changes, exactly 2 numbers in 1..30
//    (the filter column at 2 points) and exactly 2 in 31..60 (the section): 20,923,509 columns,
//    lexicographic order. Built here with a filter of its own, not with the evaluator.
//  - "30": the integral development of 1..30, 593,775 columns.
//  - "20": the integral development of 1..20, 38,760 columns, also run through a plain scan of every
//    reduced column to show what the subset bits save.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/sistema.h"
#include "engine/reduction/riduzione.h"

using namespace quintora;

namespace {

void Aggiungi(std::vector<std::uint8_t>& v, const int* x) {
    for (int i = 0; i < 6; ++i) v.push_back(static_cast<std::uint8_t>(x[i]));
}

std::vector<std::uint8_t> Insieme21M() {
    std::vector<std::uint8_t> v;
    v.reserve(21'000'000u * 6);
    int x[6];
    // Two numbers from each third, so the loops run in lexicographic order.
    for (x[0] = 1; x[0] <= 30; ++x[0])
        for (x[1] = x[0] + 1; x[1] <= 30; ++x[1])
            for (x[2] = 31; x[2] <= 60; ++x[2])
                for (x[3] = x[2] + 1; x[3] <= 60; ++x[3])
                    for (x[4] = 61; x[4] <= 90; ++x[4])
                        for (x[5] = x[4] + 1; x[5] <= 90; ++x[5]) {
                            int somma = 0, pari = 0, consecutivi = 0, cambi = 0;
                            for (int i = 0; i < 6; ++i) {
                                somma += x[i];
                                pari += x[i] % 2 == 0;
                            }
                            for (int i = 0; i < 5; ++i) {
                                consecutivi += x[i + 1] == x[i] + 1;
                                cambi += (x[i] ^ x[i + 1]) & 1;
                            }
                            const int interruzioni = 5 - consecutivi;
                            if (somma < 200 || somma > 300 || pari != 3 || consecutivi > 1 ||
                                (interruzioni != 4 && interruzioni != 5) || cambi < 2)
                                continue;
                            Aggiungi(v, x);
                        }
    return v;
}

std::vector<std::uint8_t> Integrale(int n) {
    std::vector<std::uint8_t> v;
    int x[6];
    for (x[0] = 1; x[0] <= n; ++x[0])
        for (x[1] = x[0] + 1; x[1] <= n; ++x[1])
            for (x[2] = x[1] + 1; x[2] <= n; ++x[2])
                for (x[3] = x[2] + 1; x[3] <= n; ++x[3])
                    for (x[4] = x[3] + 1; x[4] <= n; ++x[4])
                        for (x[5] = x[4] + 1; x[5] <= n; ++x[5]) Aggiungi(v, x);
    return v;
}

Sistema& SistemaDi(int quale) {
    static Sistema s21, s30, s20;
    Sistema& s = quale == 21 ? s21 : quale == 30 ? s30 : s20;
    if (s.NumCondizionate == 0) {
        const std::vector<std::uint8_t> v = quale == 21 ? Insieme21M() : Integrale(quale);
        const auto n = static_cast<std::int32_t>(v.size() / 6);
        s.Condizionate.dimensiona(n);
        std::copy(v.begin(), v.end(), s.Condizionate.colonna(1));
        s.NumCondizionate = n;
    }
    return s;
}

void Garantisci(benchmark::State& state) {
    Sistema& s = SistemaDi(static_cast<int>(state.range(0)));
    const auto punti = static_cast<std::int16_t>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        s.Ridotte.svuota(6);
        state.ResumeTiming();
        GarantisciSistema(s, punti);
    }
    state.counters["condizionate"] = s.NumCondizionate;
    state.counters["ridotte"] = s.Ridotte.capacita();
    state.SetItemsProcessed(state.iterations() * s.NumCondizionate);
}
BENCHMARK(Garantisci)
    ->ArgNames({"insieme", "punti"})
    ->Args({21, 5})->Args({21, 4})->Args({21, 3})
    ->Args({30, 5})->Args({30, 4})->Args({30, 3})
    ->Args({20, 5})
    ->Unit(benchmark::kMillisecond)->Iterations(2);

// The plain first fit: every reduced column scanned through the flags of the column at hand.
void GarantisciScansione(benchmark::State& state) {
    Sistema& s = SistemaDi(20);
    const int punti = static_cast<int>(state.range(0));
    std::size_t ridotte = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> rid;
        for (std::int32_t c = 1; c <= s.NumCondizionate; ++c) {
            const std::uint8_t* col = s.Condizionate.colonna(c);
            bool flag[91] = {};
            for (int i = 0; i < 6; ++i) flag[col[i]] = true;
            bool coperta = false;
            for (std::size_t r = 0; r < rid.size() && !coperta; r += 6) {
                int n = 0;
                for (int i = 0; i < 6; ++i) n += flag[rid[r + static_cast<std::size_t>(i)]];
                coperta = n >= punti;
            }
            if (!coperta) rid.insert(rid.end(), col, col + 6);
        }
        ridotte = rid.size() / 6;
        benchmark::DoNotOptimize(rid.data());
    }
    state.counters["ridotte"] = static_cast<double>(ridotte);
    state.SetItemsProcessed(state.iterations() * s.NumCondizionate);
}
BENCHMARK(GarantisciScansione)->ArgName("punti")->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);

// The quick reductions (method 1 at 100%, two passes), and method 3 (window of half the kept set).
void Riduci(benchmark::State& state) {
    Sistema& s = SistemaDi(static_cast<int>(state.range(0)));
    const auto metodo = static_cast<std::int16_t>(state.range(1));
    const auto soglia0 = static_cast<std::int16_t>(state.range(2));
    const ParametriRiduzione p{metodo == 1, 2};
    for (auto _ : state) {
        std::int16_t soglia = soglia0;
        RiduciSistema(s, soglia, metodo, p);
    }
    state.counters["condizionate"] = s.NumCondizionate;
    state.counters["ridotte"] = s.Ridotte.capacita();
    state.SetItemsProcessed(state.iterations() * s.NumCondizionate);
}
BENCHMARK(Riduci)
    ->ArgNames({"insieme", "metodo", "soglia"})
    ->Args({30, 1, 4})->Args({30, 1, 2})->Args({30, 3, 5})->Args({21, 1, 4})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
