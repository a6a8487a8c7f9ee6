#pragma once
// The threads of the long computations (win percentages, greedy covers). The work is split into a
// fixed number of parts, one per thread; the calling thread takes the first part itself, the others
// each run on a thread of their own, and the call returns once every part is done. Each part writes
// only its own results: whatever the caller sums or compares afterwards, it does so in part order,
// so that the outcome never depends on the number of threads.
//
// One thread runs the computations exactly as a single-threaded program would.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace quintora {

// The threads the computations use from now on: 0 follows the machine (hardware_concurrency).
void ImpostaThreadCalcolo(int quanti);
// The threads in use, at least 1.
int ThreadCalcolo();

// Runs f(parte, da, a) for `parti` consecutive parts [da, a) of [0, n) of sizes differing by at most
// one; part 0 on the calling thread. Parts beyond n are not run. An exception of any part reaches
// the caller once every part has ended (the first part's first).
template <class F> void Dividi(std::int64_t n, int parti, F&& f) {
    if (n <= 0) return;
    parti = static_cast<int>(std::clamp<std::int64_t>(parti, 1, n));
    const auto inizio = [&](int p) { return n * p / parti; };
    if (parti == 1) {
        f(0, std::int64_t{0}, n);
        return;
    }
    std::vector<std::exception_ptr> errori(static_cast<std::size_t>(parti));
    {
        std::vector<std::jthread> altri;
        altri.reserve(static_cast<std::size_t>(parti - 1));
        for (int p = 1; p < parti; ++p)
            altri.emplace_back([&f, &errori, p, da = inizio(p), a = inizio(p + 1)] {
                try {
                    f(p, da, a);
                } catch (...) {
                    errori[static_cast<std::size_t>(p)] = std::current_exception();
                }
            });
        try {
            f(0, std::int64_t{0}, inizio(1));
        } catch (...) {
            errori[0] = std::current_exception();
        }
    }   // the threads join here
    for (const auto& e : errori)
        if (e) std::rethrow_exception(e);
}

} // namespace quintora
