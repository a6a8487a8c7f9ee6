#pragma once
// The threads of the long computations (win percentages, greedy covers). The work is split into a
// fixed number of consecutive parts, at most one per thread; the calling thread and the others take
// the parts in turn, and the call returns once every part is done. Each part writes only its own
// results: whatever the caller sums or compares afterwards, it does so in part order, so that the
// outcome never depends on the number of threads nor on which thread ran which part.
//
// One thread runs the computations exactly as a single-threaded program would: nothing is started.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace quintora {

// The threads the computations use from now on: 0 follows the processors the process may use.
void ImpostaThreadCalcolo(int quanti);
// The threads in use, at least 1.
int ThreadCalcolo();

// The processors this process may run on: those its affinity mask allows, no more than its
// control group's processor quota (rounded up), at least 1.
int ProcessoriUtilizzabili();
// The processors a control group's quota allows, from its files: cgroup v2 `cpu.max` ("max 100000",
// "150000 100000"), cgroup v1 `cpu.cfs_quota_us` and `cpu.cfs_period_us`. Nothing: no limit (or
// text that does not read as one).
std::optional<int> ProcessoriCgroup2(std::string_view cpuMax);
std::optional<int> ProcessoriCgroup1(std::string_view quota, std::string_view periodo);

// The processor time the calling thread has used so far (the time it ran, not the time it waited
// for a processor).
std::chrono::nanoseconds TempoProcessoreThread();

// The threads of one computation, started at its first split and kept waiting between one split and
// the next, so that a computation splitting its work thousands of times does not start thousands of
// threads. The parts of a split are taken in turn by the threads free to run one, the calling thread
// first: a thread the system has not yet woken (on a busy machine it can come milliseconds late)
// holds nobody up, and a thread the system refuses to start (a process limit) leaves its parts to
// the threads that did start. The parts are the same whoever runs them, and so are the results.
//
// A split never runs inside a part of a split (of any team): it would wait for threads busy
// running that part, so the call throws std::logic_error instead.
class Squadra {
public:
    explicit Squadra(int thread = ThreadCalcolo());
    ~Squadra();
    Squadra(const Squadra&) = delete;
    Squadra& operator=(const Squadra&) = delete;

    // The parts a split makes at most (the threads asked for).
    int thread() const { return thread_; }

    // Runs f(parte, da, a) for `parti` (at most thread()) consecutive parts [da, a) of [0, n) of
    // sizes differing by at most one. Parts beyond n are not run. An exception of any part reaches
    // the caller once every part has ended (the first part's first).
    template <class F> void dividi(std::int64_t n, int parti, F&& f) {
        ControllaNonAnnidata();
        if (n <= 0) return;
        parti = static_cast<int>(std::clamp<std::int64_t>(std::min(parti, thread_), 1, n));
        lavoro_ = &f;
        chiama_ = [](void* l, int p, std::int64_t da, std::int64_t a) { (*static_cast<F*>(l))(p, da, a); };
        esegui(n, parti);
    }
    template <class F> void dividi(std::int64_t n, F&& f) { dividi(n, thread_, std::forward<F>(f)); }

    // Between splits the team holds no pointer to the work of the last one, which lived on its
    // caller's stack: true once a split has ended, however it ended (for the tests).
    bool senzaLavoro() const { return lavoro_ == nullptr && chiama_ == nullptr; }

private:
    static void ControllaNonAnnidata();
    void esegui(std::int64_t n, int parti);
    void avvia();
    void prendi();   // the thread runs the parts of the split it can take
    void parte(int p);
    void lavora();

    const int thread_;
    bool avviata_ = false;   // the threads started (as many as the system let start)
    void* lavoro_ = nullptr;   // the split's work, from dividi() to the end of esegui() only
    void (*chiama_)(void*, int, std::int64_t, std::int64_t) = nullptr;
    std::int64_t n_ = 0;
    std::vector<std::exception_ptr> errori_;
    // The split under way: its number (32 bits), its parts (16) and the next part to take (16).
    std::atomic<std::uint64_t> stato_{0};
    std::atomic<unsigned> giro_{0};     // one more at every split; the waiting threads sleep on it
    std::atomic<int> finite_{0};        // the parts of the split that have ended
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
