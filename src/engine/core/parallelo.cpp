#include "engine/core/parallelo.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/core/guasti.h"

namespace quintora {

namespace {
std::atomic<int> richiesti{0};

// The tests' faults (guasti.h). The program never sets them: a team starting threads reads the
// limit once; a split into several parts reads the hook once, and only when a test has set it does
// every part go through it first.
std::atomic<int> avviabili{-1};
std::atomic<int> parteSenzaMemoria{0}, partiDivise{0};
using Guasto = void (*)();
std::atomic<Guasto> guastoParte{nullptr};

void NegaMemoriaSeTocca() {
    if (partiDivise.fetch_add(1) + 1 == parteSenzaMemoria.load()) throw std::bad_alloc();
}

// Whether this thread is running a part of a split.
thread_local bool inParte = false;

// A split often follows another within some microseconds (a greedy cover splits its searches
// thousands of times a second), and a thread woken from sleep by the system comes tens of
// microseconds late: so a waiting thread watches the value for a few microseconds before it
// sleeps. No longer: on a busy machine, or one with few processors, a thread watching takes the
// processor from the thread it waits for.
constexpr auto Attesa = std::chrono::microseconds(10);

void Pausa() {
#if defined(__SSE2__)
    _mm_pause();
#endif
}

template <class T> T AttendiDiverso(const std::atomic<T>& a, T vecchio) {
    const auto inizio = std::chrono::steady_clock::now();
    for (unsigned giri = 0;; ++giri) {
        const T v = a.load(std::memory_order_acquire);
        if (v != vecchio) return v;
        if ((giri & 15) == 15 && std::chrono::steady_clock::now() - inizio > Attesa) break;
        Pausa();
    }
    a.wait(vecchio);
    return a.load();
}

std::string Leggi(const std::string& percorso) {
    std::ifstream f(percorso);
    std::stringstream s;
    s << f.rdbuf();
    return f ? s.str() : std::string{};
}

std::optional<std::int64_t> Intero(std::string_view t) {
    while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.remove_suffix(1);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    std::int64_t v = 0;
    const auto [fine, errore] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (errore != std::errc{} || fine != t.data() + t.size()) return std::nullopt;
    return v;
}

// The processors a quota of `quota` in every `periodo` allows, rounded up. Nothing: no limit; a
// quota of more processors than any machine has is read as none.
std::optional<int> DaQuota(std::optional<std::int64_t> quota, std::optional<std::int64_t> periodo) {
    constexpr std::int64_t Massimo = std::int64_t{1} << 20;
    if (!quota || !periodo || *quota <= 0 || *periodo <= 0) return std::nullopt;
    const std::int64_t processori = *quota / *periodo + (*quota % *periodo != 0 ? 1 : 0);
    if (processori > Massimo) return std::nullopt;
    return static_cast<int>(processori);
}

// The quota of the process's control group and of those above it, the lowest (nothing: none).
std::optional<int> ProcessoriQuota() {
    std::optional<int> minimo;
    const auto tieni = [&](std::optional<int> q) {
        if (q && (!minimo || *q < *minimo)) minimo = q;
    };
    std::istringstream righe(Leggi("/proc/self/cgroup"));
    for (std::string riga; std::getline(righe, riga);) {
        // "id:controllers:path"
        const auto a = riga.find(':'), b = riga.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        const std::string controllori = riga.substr(a + 1, b - a - 1);
        std::string percorso = riga.substr(b + 1);
        const auto v1 = ("," + controllori + ",").find(",cpu,") != std::string::npos;
        if (!controllori.empty() && !v1) continue;
        // The group and every group above it (a container sees its own as the root).
        while (true) {
            if (controllori.empty()) {
                tieni(ProcessoriCgroup2(Leggi("/sys/fs/cgroup" + percorso + "/cpu.max")));
            } else {
                for (const char* radice : {"/sys/fs/cgroup/cpu,cpuacct", "/sys/fs/cgroup/cpu"})
                    tieni(ProcessoriCgroup1(Leggi(std::string(radice) + percorso + "/cpu.cfs_quota_us"),
                                            Leggi(std::string(radice) + percorso + "/cpu.cfs_period_us")));
            }
            if (percorso.empty() || percorso == "/") break;
            const auto barra = percorso.rfind('/');
            percorso = barra == 0 || barra == std::string::npos ? std::string("/") : percorso.substr(0, barra);
        }
    }
    return minimo;
}

// Marks the thread as running a part for as long as it lasts.
struct InParte {
    InParte() { inParte = true; }
    ~InParte() { inParte = false; }
};
} // namespace

std::optional<int> ProcessoriCgroup2(std::string_view cpuMax) {
    const auto spazio = cpuMax.find(' ');
    if (spazio == std::string_view::npos) return std::nullopt;
    return DaQuota(Intero(cpuMax.substr(0, spazio)), Intero(cpuMax.substr(spazio + 1)));
}

std::optional<int> ProcessoriCgroup1(std::string_view quota, std::string_view periodo) {
    return DaQuota(Intero(quota), Intero(periodo));
}

int ProcessoriUtilizzabili() {
    // The quota of a control group does not change while the program runs; the affinity may.
    static const std::optional<int> quota = ProcessoriQuota();
    int n = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    cpu_set_t insieme;
    CPU_ZERO(&insieme);
    if (sched_getaffinity(0, sizeof(insieme), &insieme) == 0) n = CPU_COUNT(&insieme);
#endif
    if (quota) n = std::min(n, *quota);
    return std::max(n, 1);
}

std::chrono::nanoseconds TempoProcessoreThread() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

void ImpostaThreadCalcolo(int quanti) { richiesti.store(std::max(quanti, 0)); }

int ThreadCalcolo() {
    const int n = richiesti.load();
    return n > 0 ? n : ProcessoriUtilizzabili();
}

void guasti::LimitaThreadAvviabili(int quanti) { avviabili.store(quanti); }

void guasti::NegaMemoriaAllaParte(int n) {
    partiDivise.store(0);
    parteSenzaMemoria.store(n);
    guastoParte.store(n > 0 ? &NegaMemoriaSeTocca : nullptr);
}

Squadra::Squadra(int thread) : thread_(std::min(std::max(1, thread), 0xFFFF)), errori_(static_cast<std::size_t>(thread_)) {}

Squadra::~Squadra() {
    fine_.store(true);
    giro_.fetch_add(1);
    giro_.notify_all();
}   // the threads join here

void Squadra::ControllaNonAnnidata() {
    if (inParte) throw std::logic_error("a split inside a part of a split");
}

void Squadra::lavora() {
    unsigned visto = 0;
    while (true) {
        visto = AttendiDiverso(giro_, visto);
        if (fine_.load()) return;
        prendi();
    }
}

void Squadra::prendi() {
    std::uint64_t s = stato_.load(std::memory_order_acquire);
    while (true) {
        const auto parti = static_cast<int>((s >> 16) & 0xFFFF), prossima = static_cast<int>(s & 0xFFFF);
        if (prossima >= parti) return;   // every part taken (of this split, or of one over)
        // Taking a part of this split keeps the split, and what it runs, in place until the part ends.
        if (!stato_.compare_exchange_weak(s, s + 1, std::memory_order_acquire)) continue;
        parte(prossima);
        if (finite_.fetch_add(1, std::memory_order_acq_rel) + 1 == parti) finite_.notify_one();
        s = stato_.load(std::memory_order_acquire);
    }
}

void Squadra::parte(int p) {
    const InParte dentro;
    const auto parti = static_cast<std::int64_t>((stato_.load(std::memory_order_relaxed) >> 16) & 0xFFFF);
    try {
        chiama_(lavoro_, p, n_ * p / parti, n_ * (p + 1) / parti);
    } catch (...) {
        errori_[static_cast<std::size_t>(p)] = std::current_exception();
    }
}

// The team's threads, as many as the system lets start (none is no error: the calling thread then
// runs every part).
void Squadra::avvia() {
    avviata_ = true;
    altri_.reserve(static_cast<std::size_t>(thread_ - 1));
    try {
        for (int t = 1; t < thread_; ++t) {
            const int limite = avviabili.load();
            if (limite >= 0 && static_cast<int>(altri_.size()) >= limite)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            altri_.emplace_back([this] { lavora(); });
        }
    } catch (const std::system_error&) {
    }
}

void Squadra::esegui(std::int64_t n, int parti) {
    // The work of a split lives on the caller's stack (the function dividi() was given, and a test's
    // fault below), so the team forgets it when the split ends, however it ends: a team between
    // splits points at nothing.
    struct Dimentica {
        Squadra& s;
        ~Dimentica() {
            s.lavoro_ = nullptr;
            s.chiama_ = nullptr;
        }
    } dimentica{*this};
    // The threads start before the split is set out, so that a failure to start them (the memory to
    // hold them) leaves no split for anyone to take.
    if (parti > 1 && !avviata_) avvia();
    // A test's fault goes in front of the work of each part (the split waits here for its parts).
    struct ConGuasto {
        void* lavoro;
        void (*chiama)(void*, int, std::int64_t, std::int64_t);
        Guasto guasto;
    } conGuasto{lavoro_, chiama_, nullptr};
    if (parti > 1) {
        if (const Guasto guasto = guastoParte.load(std::memory_order_relaxed)) {
            conGuasto.guasto = guasto;
            lavoro_ = &conGuasto;
            chiama_ = [](void* l, int p, std::int64_t da, std::int64_t a) {
                const auto& g = *static_cast<const ConGuasto*>(l);
                g.guasto();
                g.chiama(g.lavoro, p, da, a);
            };
        }
    }
    n_ = n;
    finite_.store(0, std::memory_order_relaxed);
    const std::uint64_t numero = (stato_.load(std::memory_order_relaxed) >> 32) + 1;
    stato_.store(numero << 32 | static_cast<std::uint64_t>(parti) << 16, std::memory_order_release);
    if (parti > 1 && !altri_.empty()) {
        giro_.fetch_add(1, std::memory_order_release);
        giro_.notify_all();
    }
    prendi();
    for (int f = finite_.load(std::memory_order_acquire); f != parti;) f = AttendiDiverso(finite_, f);
    for (auto& e : errori_)
        if (e) {
            const std::exception_ptr primo = e;
            for (auto& x : errori_) x = nullptr;
            std::rethrow_exception(primo);
        }
}

} // namespace quintora
