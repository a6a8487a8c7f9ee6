// Speed of the merge into seven-number columns, in conditioned columns per second.
//
// Sets:
//  - Integrale30: the integral development of 30 numbers, 593,775 columns in development order.
//  - Filtrate90: the 90-number development filtered by a small filter of its own, kept here so
//    that the benchmark needs nothing else: sum 200..300, exactly 3 even numbers, 0..1
//    consecutive pairs, 4 or 5 interruptions (gaps between neighbours above 1), 2..5 parity
//    changes between neighbours, exactly 2 numbers in 1..30 and exactly 2 in 31..60.
//    About 21 million columns, in development order.
//  - the "...ConAggiunta" variants append one column out of order, as adding a column by hand
//    does, which sends the merge down its general path (hash index instead of ranks).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/core/accorpa.h"
#include "engine/core/sistema.h"

using namespace quintora;

namespace {

void pronostico(Sistema& s, int n) {
    s.NumeriPronostico.assign(1, 0);
    for (int i = 1; i <= n; ++i) s.NumeriPronostico.push_back(static_cast<std::int16_t>(i));
    CalcolaIntegrali(s);
}

void carica(Sistema& s, const std::vector<std::uint8_t>& dati, bool aggiunta) {
    auto n = static_cast<std::int32_t>(dati.size() / 6);
    s.Condizionate.svuota(6);
    s.Condizionate.dimensiona(n + (aggiunta ? 1 : 0));
    std::copy(dati.begin(), dati.end(), s.Condizionate.colonna(1));
    if (aggiunta) {
        const std::uint8_t a[6] = {1, 2, 3, 4, 5, 6};  // already the first, now also the last
        std::copy(a, a + 6, s.Condizionate.colonna(n + 1));
        ++n;
    }
    s.NumCondizionate = n;
}

const std::vector<std::uint8_t>& integrale30() {
    static const std::vector<std::uint8_t> dati = [] {
        std::vector<std::uint8_t> v;
        for (int a = 1; a <= 25; ++a)
            for (int b = a + 1; b <= 26; ++b)
                for (int c = b + 1; c <= 27; ++c)
                    for (int d = c + 1; d <= 28; ++d)
                        for (int e = d + 1; e <= 29; ++e)
                            for (int f = e + 1; f <= 30; ++f)
                                v.insert(v.end(), {std::uint8_t(a), std::uint8_t(b), std::uint8_t(c),
                                                   std::uint8_t(d), std::uint8_t(e), std::uint8_t(f)});
        return v;
    }();
    return dati;
}

bool passa(const std::array<int, 6>& x) {
    int somma = 0, pari = 0, consecutive = 0, interruzioni = 0, cambi = 0;
    for (int i = 0; i < 6; ++i) {
        somma += x[i];
        pari += x[i] % 2 == 0;
        if (i > 0) {
            const int d = x[i] - x[i - 1];
            consecutive += d == 1;
            interruzioni += d > 1;
            cambi += (x[i] % 2) != (x[i - 1] % 2);
        }
    }
    return somma >= 200 && somma <= 300 && pari == 3 && consecutive <= 1 && interruzioni >= 4 &&
           cambi >= 2 && cambi <= 5;
}

const std::vector<std::uint8_t>& filtrate90() {
    static const std::vector<std::uint8_t> dati = [] {
        std::vector<std::uint8_t> v;
        v.reserve(22'000'000ULL * 6);
        // exactly two numbers in 1..30, two in 31..60, so two in 61..90
        for (int a = 1; a <= 30; ++a)
            for (int b = a + 1; b <= 30; ++b)
                for (int c = 31; c <= 60; ++c)
                    for (int d = c + 1; d <= 60; ++d)
                        for (int e = 61; e <= 90; ++e)
                            for (int f = e + 1; f <= 90; ++f) {
                                const std::array<int, 6> x{a, b, c, d, e, f};
                                if (!passa(x)) continue;
                                for (int k : x) v.push_back(static_cast<std::uint8_t>(k));
                            }
        return v;
    }();
    return dati;
}

void misura(benchmark::State& state, int numeri, const std::vector<std::uint8_t>& dati, bool aggiunta) {
    Sistema s;
    pronostico(s, numeri);
    carica(s, dati, aggiunta);
    for (auto _ : state) {
        const FineAccorpa fine = AccorpaColonne(s);
        benchmark::DoNotOptimize(fine);
    }
    state.counters["colonne"] = s.NumCondizionate;
    state.counters["accorpate"] = s.Settine.capacita();
    state.counters["colonne_al_secondo"] =
        benchmark::Counter(static_cast<double>(s.NumCondizionate), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

static void Integrale30(benchmark::State& state) { misura(state, 30, integrale30(), false); }
static void Integrale30ConAggiunta(benchmark::State& state) { misura(state, 30, integrale30(), true); }
static void Filtrate90(benchmark::State& state) { misura(state, 90, filtrate90(), false); }
static void Filtrate90ConAggiunta(benchmark::State& state) { misura(state, 90, filtrate90(), true); }

BENCHMARK(Integrale30)->Unit(benchmark::kMillisecond);
BENCHMARK(Integrale30ConAggiunta)->Unit(benchmark::kMillisecond);
BENCHMARK(Filtrate90)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Filtrate90ConAggiunta)->Unit(benchmark::kMillisecond)->Iterations(3);
