// Speed of the reduction engines, in conditioned columns examined per second.
//
// Sets:
//  - "21M": the 90-number development under the reference conditions (bench/insiemi.h),
//    20,923,509 columns in lexicographic order.
//  - "30": the integral development of 1..30, 593,775 columns.
//  - "20": the integral development of 1..20, 38,760 columns, also run through a plain scan of every
//    reduced column to show what the subset bits save.
//  - "36": the integral development of 1..36, 1,947,792 columns.
//  - "49": the integral development of 1..49, 13,983,816 columns.
//  - "90": the development of 90 numbers under the reference conditions with the sum at most 240
//    instead of 300, 1,318,924 columns: too many sets of six for an index of the columns, as for
//    every forecast of more than 63 numbers.
// The greedy covers ("metodo 4" with each compression, "Ultra") run on "20" and "30" at 5, 4 and 3
// points, "Ultra" on "36" at 5 points (a cover of a second or more made of tens of thousands of
// short searches), "Massima" and "Ultra" on "49" at 3 points, and "Massima" on "90" at 5 points (a
// cover without an index, over a million columns listed), each on one thread and on every
// thread side by side ("thread" 1 and 0), and report the reduced columns; a cover that has not ended
// after 300 seconds is stopped and reports how many of the columns it listed were covered by then
// ("coperte" of "listate").
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/insiemi.h"
#include "engine/core/parallelo.h"
#include "engine/core/sistema.h"
#include "engine/reduction/ortogonale.h"
#include "engine/reduction/copertura.h"
#include "engine/reduction/riduzione.h"
#include "engine/reduction/sviluppo_ridotto.h"

using namespace quintora;

namespace {

Sistema& SistemaDi(int quale) {
    static Sistema s21, s30, s20, s36, s49, s90;
    Sistema& s = quale == 21 ? s21 : quale == 30 ? s30 : quale == 36 ? s36 : quale == 49 ? s49 : quale == 90 ? s90 : s20;
    if (s.NumCondizionate == 0) {
        if (quale == 90) {
            ParametriCondizioni p = banco::ParametriRiferimento();
            p.ParSomma = {0, 200, 240};
            banco::Sviluppa(s, 90, p);
        } else if (quale == 21) {
            const Sistema& r = banco::InsiemeRiferimento();
            s.Condizionate = r.Condizionate;
            s.NumCondizionate = r.NumCondizionate;
        } else {
            s = banco::Integrale(quale);
        }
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

// The orthogonal reduction, "Veloce" (accurata 0) and "Accurata" (1), at 100%, on the integral
// developments of 20 and 30 numbers.
void Ortogonale(benchmark::State& state) {
    const Sistema& base = SistemaDi(static_cast<int>(state.range(0)));
    const OpzioniOrtogonale o{static_cast<int>(state.range(1)) - 2, false, state.range(2) == 1};
    Sistema s;
    for (auto _ : state) {
        state.PauseTiming();
        s.Condizionate = base.Condizionate;
        s.NumCondizionate = base.NumCondizionate;
        ParametriRiduzione p;
        state.ResumeTiming();
        EseguiRiduzioneOrtogonale(s, p, o);
    }
    state.counters["condizionate"] = s.NumCondizionate;
    state.counters["ridotte"] = s.Ridotte.capacita();
}
BENCHMARK(Ortogonale)
    ->ArgNames({"insieme", "punti", "accurata"})
    ->ArgsProduct({{20, 30}, {3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// The reduced development of the forecast 1..n at guarantees 2 to 5, at 100%: the packing and the
// development of every column (above 40,000,000 columns only the packing).
void SviluppoRidotto(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int punti = static_cast<int>(state.range(1));
    Sistema s;
    for (auto _ : state) {
        state.PauseTiming();
        s = Sistema{};
        s.NumeriPronostico = banco::PrimiNumeri(n);
        state.ResumeTiming();
        EseguiSviluppoRidotto(s, punti - 2, false);
    }
    state.counters["ridotte"] = s.Ridotte.capacita();
    state.counters["condizionate"] = s.NumCondizionate;
}
BENCHMARK(SviluppoRidotto)
    ->ArgNames({"numeri", "punti"})
    ->ArgsProduct({{30, 40, 58}, {2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// "metodo 4": compression 0 "Minima", 1 "Media", 2 "Massima".
void Metodo4(benchmark::State& state) {
    Sistema& s = SistemaDi(static_cast<int>(state.range(0)));
    const int punti = static_cast<int>(state.range(1));
    const auto compressione = static_cast<Compressione>(state.range(2));
    ImpostaThreadCalcolo(static_cast<int>(state.range(3)));
    for (auto _ : state) {
        ParametriRiduzione p;
        RiduzioneCopertura(s, punti, compressione, p);
    }
    state.counters["condizionate"] = s.NumCondizionate;
    state.counters["ridotte"] = s.Ridotte.capacita();
    state.counters["thread"] = ThreadCalcolo();
    ImpostaThreadCalcolo(0);
}
BENCHMARK(Metodo4)
    ->ArgNames({"insieme", "punti", "compressione", "thread"})
    ->ArgsProduct({{20, 30}, {5, 4, 3}, {0, 1, 2}, {1, 0}})
    ->Args({49, 3, 2, 1})->Args({49, 3, 2, 0})
    ->Args({90, 5, 2, 1})->Args({90, 5, 2, 0})
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// "Ultra", stopped after 300 seconds (one thread ends it in about three minutes).
void Ultra(benchmark::State& state) {
    Sistema& s = SistemaDi(static_cast<int>(state.range(0)));
    const int punti = static_cast<int>(state.range(1));
    ImpostaThreadCalcolo(static_cast<int>(state.range(2)));
    EsitoCopertura esito;
    for (auto _ : state) {
        ParametriRiduzione p;
        const auto inizio = std::chrono::steady_clock::now();
        // The cover calls back at least once per search, tens of thousands of times: the clock is
        // read at every 1,000th call only, so that the benchmark times the cover and not the clock;
        // the stop after 300 seconds comes a few milliseconds later at most.
        std::int64_t chiamate = 0;
        esito = RiduzioneCompressa2(s, punti, p, [&](const Avanzamento&) {
            return ++chiamate % 1000 == 0 && std::chrono::steady_clock::now() - inizio > std::chrono::seconds(300);
        });
    }
    state.counters["condizionate"] = s.NumCondizionate;
    state.counters["ridotte"] = s.Ridotte.capacita();
    state.counters["completata"] = esito.stato == StatoRiduzione::Completata;
    state.counters["listate"] = static_cast<double>(esito.barra.massimo);
    state.counters["coperte"] = static_cast<double>(esito.barra.valore);
    state.counters["thread"] = ThreadCalcolo();
    ImpostaThreadCalcolo(0);
}
BENCHMARK(Ultra)
    ->ArgNames({"insieme", "punti", "thread"})
    ->ArgsProduct({{20, 30}, {5, 4, 3}, {1, 0}})
    ->Args({36, 5, 1})->Args({36, 5, 0})
    ->Args({49, 3, 1})->Args({49, 3, 0})
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
