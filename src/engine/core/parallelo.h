#pragma once
// The threads of the long computations (win percentages, greedy covers). The work is split into a
// fixed number of consecutive parts, one per thread; the calling thread takes the first part itself,
// the others each run on a thread of their own, and the call returns once every part is done. Each
// part writes only its own results: whatever the caller sums or compares afterwards, it does so in
// part order, so that the outcome never depends on the number of threads.
//
// One thread runs the computations exactly as a single-threaded program would: nothing is started.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace quintora {

// The threads the computations use from now on: 0 follows the machine (hardware_concurrency).
void ImpostaThreadCalcolo(int quanti);
// The threads in use, at least 1.
int ThreadCalcolo();

// The threads of one computation, started at its first split and kept waiting between one split and
// the next, so that a computation splitting its work thousands of times does not start thousands of
// threads.
class Squadra {
public:
    explicit Squadra(int thread = ThreadCalcolo());
    ~Squadra();
    Squadra(const Squadra&) = delete;
    Squadra& operator=(const Squadra&) = delete;

    int thread() const { return thread_; }

    // Runs f(parte, da, a) for `parti` (at most thread()) consecutive parts [da, a) of [0, n) of
    // sizes differing by at most one; part 0 on the calling thread. Parts beyond n are not run. An
    // exception of any part reaches the caller once every part has ended (the first part's first).
    template <class F> void dividi(std::int64_t n, int parti, F&& f) {
        if (n <= 0) return;
        parti = static_cast<int>(std::clamp<std::int64_t>(std::min(parti, thread_), 1, n));
        if (parti == 1) {
            f(0, std::int64_t{0}, n);
            return;
        }
        lavoro_ = &f;
        chiama_ = [](void* l, int p, std::int64_t da, std::int64_t a) { (*static_cast<F*>(l))(p, da, a); };
        esegui(n, parti);
    }
    template <class F> void dividi(std::int64_t n, F&& f) { dividi(n, thread_, std::forward<F>(f)); }

private:
    void esegui(std::int64_t n, int parti);
    void parte(int p);
    void lavora(int p);

    const int thread_;
    void* lavoro_ = nullptr;
    void (*chiama_)(void*, int, std::int64_t, std::int64_t) = nullptr;
    std::int64_t n_ = 0;
    int parti_ = 0;
    std::vector<std::exception_ptr> errori_;
    std::atomic<unsigned> giro_{0};      // one more at every split; the team waits on it
    std::atomic<int> mancanti_{0};      // the team's threads still working on the split
    std::atomic<bool> fine_{false};
    std::vector<std::jthread> altri_;
};

// A thread's own value, on cache lines of its own: values that threads keep changing side by side
// (the ends of the lists they fill) would otherwise keep taking the line from each other.
template <class T> struct alignas(64) Proprio {
    T v;
};

// A split on threads started for this one call: Squadra(parti).dividi(n, parti, f).
template <class F> void Dividi(std::int64_t n, int parti, F&& f) {
    Squadra squadra(std::max(1, parti));
    squadra.dividi(n, parti, std::forward<F>(f));
}

} // namespace quintora
