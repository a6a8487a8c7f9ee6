#include "engine/core/parallelo.h"

#include <chrono>

namespace quintora {

namespace {
std::atomic<int> richiesti{0};

// A split follows another within a fraction of a millisecond in the greedy covers (covering a column
// on one thread can take a few hundred microseconds between two searches): a thread that sleeps
// between them must be woken by the system, which costs as much as a short split, and waking seven
// threads a search held the calling thread for a tenth of a run. So a waiting thread first watches
// the value for up to a millisecond, giving the processor up at every look, and only then sleeps.
constexpr auto Attesa = std::chrono::microseconds(1000);

template <class T> T AttendiDiverso(const std::atomic<T>& a, T vecchio) {
    const auto inizio = std::chrono::steady_clock::now();
    for (unsigned giri = 0;; ++giri) {
        const T v = a.load(std::memory_order_acquire);
        if (v != vecchio) return v;
        if ((giri & 15) == 15 && std::chrono::steady_clock::now() - inizio > Attesa) break;
        std::this_thread::yield();
    }
    a.wait(vecchio);
    return a.load();
}
}

void ImpostaThreadCalcolo(int quanti) { richiesti.store(std::max(quanti, 0)); }

int ThreadCalcolo() {
    const int n = richiesti.load();
    if (n > 0) return n;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

Squadra::Squadra(int thread) : thread_(std::max(1, thread)), errori_(static_cast<std::size_t>(thread_)) {}

Squadra::~Squadra() {
    fine_.store(true);
    giro_.fetch_add(1);
    giro_.notify_all();
}   // the threads join here

void Squadra::lavora(int p) {
    unsigned visto = 0;
    while (true) {
        visto = AttendiDiverso(giro_, visto);
        if (fine_.load()) return;
        if (p < parti_) parte(p);
        if (mancanti_.fetch_sub(1) == 1) mancanti_.notify_one();
    }
}

void Squadra::parte(int p) {
    try {
        chiama_(lavoro_, p, n_ * p / parti_, n_ * (p + 1) / parti_);
    } catch (...) {
        errori_[static_cast<std::size_t>(p)] = std::current_exception();
    }
}

void Squadra::esegui(std::int64_t n, int parti) {
    if (altri_.empty()) {
        altri_.reserve(static_cast<std::size_t>(thread_ - 1));
        for (int p = 1; p < thread_; ++p) altri_.emplace_back([this, p] { lavora(p); });
    }
    n_ = n;
    parti_ = parti;
    mancanti_.store(thread_ - 1);
    giro_.fetch_add(1);
    giro_.notify_all();
    parte(0);
    for (int m = mancanti_.load(); m != 0;) m = AttendiDiverso(mancanti_, m);
    for (auto& e : errori_)
        if (e) {
            const std::exception_ptr primo = e;
            for (auto& x : errori_) x = nullptr;
            std::rethrow_exception(primo);
        }
}

} // namespace quintora
