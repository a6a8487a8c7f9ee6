// Speed of the win percentages, on one thread and on every thread side by side.
//
// The conditioned set is the integral development of 1..29 (475,020 columns, every one a draw of
// the left panel; the right panel adds the 190,050 sets of 2..5 numbers); the reduced set is every
// 51st of them (9,315 columns). Argument "thread": 1, or 0 for as many as the machine has.
// Each case runs once; --benchmark_repetitions=3 gives the spread.
#include <benchmark/benchmark.h>

#include "bench/insiemi.h"
#include "engine/checking/percentuali.h"
#include "engine/core/parallelo.h"

using namespace quintora;

namespace {

Sistema& Insieme29() {
    static Sistema s = [] {
        Sistema x = banco::Integrale(29);
        x.Ridotte.svuota(6);
        const std::int32_t R = (x.NumCondizionate + 50) / 51;
        x.Ridotte.dimensiona(R);
        for (std::int32_t j = 1; j <= R; ++j)
            for (int r = 1; r <= 6; ++r) x.Ridotte.imposta(r, j, x.Condizionate(r, (j - 1) * 51 + 1));
        return x;
    }();
    return s;
}

void Percentuali(benchmark::State& state) {
    Sistema& s = Insieme29();
    ImpostaThreadCalcolo(static_cast<int>(state.range(0)));
    FigurePercentuali f;
    for (auto _ : state) CalcolaPercentualiVincita(s, ParametriCondizioni{}, f);
    state.counters["thread"] = ThreadCalcolo();
    state.counters["condizionate"] = s.NumCondizionate;
    state.counters["ridotte"] = s.Ridotte.capacita();
    ImpostaThreadCalcolo(0);
}
BENCHMARK(Percentuali)->ArgName("thread")->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
