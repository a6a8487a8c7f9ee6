#include "engine/reduction/copertura.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/core/formato.h"
#include "engine/core/parallelo.h"
#include "engine/reduction/combinazioni.h"
#include "engine/reduction/sottoinsiemi.h"

namespace quintora {
namespace {

// Fetches ahead the memory at p, which is about to be read.
inline void Anticipa(const void* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// Pages about to be filled by several threads at once, handed out at once: threads faulting pages
// in at once wait for each other. Only pages that are filled: memory reserved and never written is
// never taken from the system.
void Popola(void* p, std::size_t byte) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t Pagina = 4096;
    const std::uintptr_t da = (reinterpret_cast<std::uintptr_t>(p) + Pagina - 1) & ~(Pagina - 1);
    const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(p) + byte) & ~(Pagina - 1);
    // (A system too old for it refuses, and the pages come as they are first written.)
    if (a > da) ::madvise(reinterpret_cast<void*>(da), a - da, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)byte;
#endif
}

// Memory for the large working arrays of one run. Where the system offers it, it comes in pages of
// 2 MiB, which are handed out with a few hundred times fewer faults than pages of 4 KiB: filling
// arrays of several MiB would otherwise cost more than the work done on them. A page is taken from
// the system only when first written.
template <class T> struct Grande {
    using value_type = T;
    static constexpr std::size_t Pagina = std::size_t{2} << 20;
    static constexpr std::size_t Soglia = std::size_t{1} << 20;   // below this, pages of the usual size

    Grande() = default;
    template <class U> Grande(const Grande<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t byte = n * sizeof(T);
        if (byte < Soglia) return static_cast<T*>(::operator new(byte));
        void* p = ::operator new(byte, std::align_val_t{Pagina});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        ::madvise(p, byte & ~std::size_t{4095}, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) {
        if (n * sizeof(T) < Soglia) ::operator delete(p);
        else ::operator delete(p, std::align_val_t{Pagina});
    }
    template <class U> bool operator==(const Grande<U>&) const { return true; }
};
// The same memory, its values left as they are when an array grows: an array that threads fill
// right after it is made is written once, each range by the thread that fills it.
template <class T> struct GrandeGrezza : Grande<T> {
    GrandeGrezza() = default;
    template <class U> GrandeGrezza(const GrandeGrezza<U>&) {}
    template <class U> void construct(U* p) { ::new (static_cast<void*>(p)) U; }
    template <class U, class... A> void construct(U* p, A&&... a) { ::new (static_cast<void*>(p)) U(std::forward<A>(a)...); }
    template <class U> bool operator==(const GrandeGrezza<U>&) const { return true; }
};
using Posizioni = std::vector<std::int32_t, Grande<std::int32_t>>;
template <class T> using Grezzo = std::vector<T, GrandeGrezza<T>>;

// v becomes n copies of x, each thread writing its range.
template <class T> void Riempi(Grezzo<T>& v, std::size_t n, T x, Squadra& squadra) {
    v.clear();
    v.resize(n);
    if (squadra.thread() > 1) Popola(v.data(), n * sizeof(T));
    squadra.dividi(static_cast<std::int64_t>(n), [&](int, std::int64_t da, std::int64_t a) { std::fill(v.begin() + da, v.begin() + a, x); });
}
using Byte = std::vector<std::uint8_t, Grande<std::uint8_t>>;

const char* const IndiceFuoriIntervallo = "Indice non compreso nell'intervallo";
const char* const MemoriaEsaurita = "Memoria esaurita";

struct ErroreCopertura {
    const char* testo;
};

// The numbers of one column as flags: how many numbers of another column it holds.
struct Maschera {
    std::uint64_t m[2] = {0, 0};
    explicit Maschera(const std::uint8_t* c) {
        for (int i = 0; i < 6; ++i) m[c[i] >> 6] |= std::uint64_t{1} << (c[i] & 63);
    }
    int conta(const std::uint8_t* c) const {
        int n = 0;
        for (int i = 0; i < 6; ++i) n += static_cast<int>((m[c[i] >> 6] >> (c[i] & 63)) & 1);
        return n;
    }
};

bool Valida(const std::uint8_t* c) {
    std::uint64_t visti[2] = {0, 0};
    for (int i = 0; i < 6; ++i) {
        const std::uint8_t n = c[i];
        if (n == 0 || n > 90 || ((visti[n >> 6] >> (n & 63)) & 1)) return false;
        visti[n >> 6] |= std::uint64_t{1} << (n & 63);
    }
    return true;
}

// Each thread checks its share of the columns.
void ControllaColonne(const TabellaColonne& t, std::int32_t quante, Squadra& squadra) {
    if (quante > t.capacita() || (quante > 0 && t.righe() != 6)) throw ErroreCopertura{IndiceFuoriIntervallo};
    squadra.dividi(quante, [&](int, std::int64_t da, std::int64_t a) {
        for (auto c = static_cast<std::int32_t>(da + 1); c <= a; ++c)
            if (!Valida(t.colonna(c))) throw ErroreCopertura{IndiceFuoriIntervallo};
    });
}

std::array<std::uint8_t, 6> Ordinata(const std::uint8_t* c) {
    std::array<std::uint8_t, 6> a;
    std::copy(c, c + 6, a.begin());
    for (std::size_t i = 1; i < 6; ++i)   // most columns are in order already
        for (std::size_t k = i; k > 0 && a[k - 1] > a[k]; --k) std::swap(a[k - 1], a[k]);
    return a;
}

// Six bytes as one number that orders like them.
std::uint64_t Chiave(const std::uint8_t* c) {
    std::uint64_t k = 0;
    for (int i = 0; i < 6; ++i) k = k << 8 | c[i];
    return k;
}

// The reduced columns while a run lasts, six bytes a column.
class Ridotte {
public:
    void carica(const TabellaColonne& t) {
        dati_.assign(t.dati(), t.dati() + static_cast<std::size_t>(t.capacita()) * 6);
    }
    void aggiungi(const std::uint8_t* c) { dati_.insert(dati_.end(), c, c + 6); }
    std::int32_t quante() const { return static_cast<std::int32_t>(dati_.size() / 6); }
    const std::uint8_t* colonna(std::int32_t k) const { return dati_.data() + static_cast<std::size_t>(k - 1) * 6; }
    void versa(TabellaColonne& t) const {
        TabellaColonne nuova(6);
        if (!nuova.dimensiona(quante())) throw std::bad_alloc();
        if (!dati_.empty()) std::memcpy(nuova.colonna(1), dati_.data(), dati_.size());
        t = std::move(nuova);
    }

private:
    Byte dati_;
};

// The conditioned columns as the greedy cover reads them: each column's numbers renumbered over the
// numbers that occur (0..m-1) and in ascending order, and, for equal columns, the first of them.
class Universo {
public:
    // Each thread reads its share of the columns.
    Universo(const TabellaColonne& t, std::int32_t n, Squadra& squadra) : t_(t), n_(n) {
        std::vector<std::array<bool, 91>> presenti(static_cast<std::size_t>(squadra.thread()));
        squadra.dividi(n, [&](int p, std::int64_t da, std::int64_t a) {
            auto& presente = presenti[static_cast<std::size_t>(p)];
            for (auto c = static_cast<std::int32_t>(da + 1); c <= a; ++c)
                for (int i = 0; i < 6; ++i) presente[t.colonna(c)[i]] = true;
        });
        for (const auto& presente : presenti)
            for (int x = 1; x <= 90; ++x) presente_[static_cast<std::size_t>(x)] = presente_[static_cast<std::size_t>(x)] || presente[static_cast<std::size_t>(x)];
        for (int x = 1; x <= 90; ++x)
            if (presente_[static_cast<std::size_t>(x)]) mappa_[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(m_++);
        indici_.resize(static_cast<std::size_t>(n) * 6);
        // Whether the columns' sets (and their rows) ascend, within each share and from one share
        // to the next.
        std::vector<std::uint8_t> crescenti(presenti.size() * 2, 1);
        std::vector<std::array<std::int32_t, 2>> estremi(presenti.size(), {0, 0});   // each share's first and last column
        squadra.dividi(n, [&](int p, std::int64_t da, std::int64_t a) {
            estremi[static_cast<std::size_t>(p)] = {static_cast<std::int32_t>(da + 1), static_cast<std::int32_t>(a)};
            bool insiemi = true, righe = true;
            std::uint64_t insiemePrima = 0, righePrima = 0;
            for (auto c = static_cast<std::int32_t>(da + 1); c <= a; ++c) {
                const auto o = Ordinata(t.colonna(c));
                std::uint8_t* d = &indici_[static_cast<std::size_t>(c - 1) * 6];
                for (int i = 0; i < 6; ++i) d[i] = mappa_[o[static_cast<std::size_t>(i)]];
                const std::uint64_t insieme = Chiave(d), riga = Chiave(t.colonna(c));
                if (c > da + 1) {
                    insiemi = insiemi && insiemePrima < insieme;
                    righe = righe && righePrima < riga;
                }
                insiemePrima = insieme;
                righePrima = riga;
            }
            crescenti[static_cast<std::size_t>(p) * 2] = insiemi;
            crescenti[static_cast<std::size_t>(p) * 2 + 1] = righe;
        });
        bool insiemiCrescenti = true, righeCrescenti = true;
        for (std::size_t k = 0; k < crescenti.size(); k += 2) {
            insiemiCrescenti = insiemiCrescenti && crescenti[k];
            righeCrescenti = righeCrescenti && crescenti[k + 1];
        }
        for (std::size_t p = 1; p < estremi.size(); ++p) {
            const std::int32_t c = estremi[p][0];   // a share's first column, after the last of the share before
            if (c <= 1) continue;
            insiemiCrescenti = insiemiCrescenti && Chiave(indici(c - 1)) < Chiave(indici(c));
            righeCrescenti = righeCrescenti && Chiave(t.colonna(c - 1)) < Chiave(t.colonna(c));
        }
        if (!insiemiCrescenti) {
            gruppo_ = PrimiUguali([&](std::int32_t c) { return &indici_[static_cast<std::size_t>(c - 1) * 6]; });
            Posizioni quante(static_cast<std::size_t>(n) + 1, 0);
            for (std::int32_t c = 1; c <= n; ++c)
                molteplicita_ = std::max(molteplicita_, ++quante[static_cast<std::size_t>(gruppo_[static_cast<std::size_t>(c)])]);
        }
        if (!righeCrescenti) primaUguale_ = PrimiUguali([&](std::int32_t c) { return t.colonna(c); });
    }

    int m() const { return m_; }
    std::int32_t n() const { return n_; }
    // Column c (1..n), renumbered and ascending.
    const std::uint8_t* indici(std::int32_t c) const { return &indici_[static_cast<std::size_t>(c - 1) * 6]; }
    const std::uint8_t* numeri(std::int32_t c) const { return t_.colonna(c); }
    // The most columns holding the same numbers.
    std::int32_t molteplicita() const { return molteplicita_; }
    // The place of number x (1..90) among the numbers that occur, -1 when it does not occur.
    int posto(std::uint8_t x) const { return presente_[x] ? mappa_[x] : -1; }
    // The first column holding the same numbers as c.
    std::int32_t gruppo(std::int32_t c) const { return gruppo_.empty() ? c : gruppo_[static_cast<std::size_t>(c)]; }
    // The first column whose rows 1..6 equal those of c, number by number.
    std::int32_t primaUguale(std::int32_t c) const {
        return primaUguale_.empty() ? c : primaUguale_[static_cast<std::size_t>(c)];
    }

private:
    template <class Dati> Posizioni PrimiUguali(Dati dati) const {
        Posizioni ordine(static_cast<std::size_t>(n_));
        std::iota(ordine.begin(), ordine.end(), 1);
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&](std::int32_t a, std::int32_t b) { return std::memcmp(dati(a), dati(b), 6) < 0; });
        Posizioni primo(static_cast<std::size_t>(n_) + 1);
        std::int32_t capo = 0;
        for (std::size_t k = 0; k < ordine.size(); ++k) {
            if (k == 0 || std::memcmp(dati(ordine[k - 1]), dati(ordine[k]), 6) != 0) capo = ordine[k];
            primo[static_cast<std::size_t>(ordine[k])] = capo;
        }
        return primo;
    }

    const TabellaColonne& t_;
    std::int32_t n_;
    int m_ = 0;
    std::array<std::uint8_t, 91> mappa_{};
    std::array<bool, 91> presente_{};
    std::int32_t molteplicita_ = 1;
    Byte indici_;
    Posizioni gruppo_;
    Posizioni primaUguale_;
};

// How many of a set of target columns each column covers at T points, counted through the t-subsets
// of the targets: with f_t(S) the targets holding the t-subset S, a column meeting a target in
// exactly k numbers is counted sum over t = T..k of (-1)^(t-T) C(t-1, T-1) C(k, t) times, which is 1
// for every k >= T. So the score of a column is a fixed sum over its own t-subsets, t = T..6.
class Conteggi {
public:
    // The memory the counts take (a copy of them takes as much).
    std::size_t memoria() const {
        std::size_t byte = f5_.size() + f6b_.size() + f6_.size() * sizeof(std::int32_t);
        for (const Posizioni& f : f_) byte += f.size() * sizeof(std::int32_t);
        return byte;
    }

    // A copy holds the counts only (not what sharing a change among threads needs).
    Conteggi(const Conteggi& o)
        : u_(o.u_), T_(o.T_), f_(o.f_), stretto_(o.stretto_), f5_(o.f5_), f6b_(o.f6b_), f6_(o.f6_), coef_(o.coef_) {}
    Conteggi(Conteggi&&) = default;
    Conteggi& operator=(const Conteggi&) = delete;

    Conteggi(const Universo& u, int T) : u_(u), T_(T) {
        // A set of five is held by at most m - 5 sets of six, each by so many columns: when that fits
        // a byte, its counts take a quarter of the memory.
        stretto_ = T <= 5 && (u.m() - 5) * std::int64_t{u.molteplicita()} <= 255;
        if (stretto_) f5_.assign(binomiali.c[static_cast<std::size_t>(u.m())][5], 0);
        if (stretto_) f6b_.assign(static_cast<std::size_t>(u.n()) + 1, 0);
        else f6_.assign(static_cast<std::size_t>(u.n()) + 1, 0);
        for (int t = T; t <= (stretto_ ? 4 : 5); ++t)
            f_[static_cast<std::size_t>(t)].assign(binomiali.c[static_cast<std::size_t>(u.m())][static_cast<std::size_t>(t)], 0);
        for (int t = T; t <= 6; ++t) {
            const int segno = (t - T) % 2 == 0 ? 1 : -1;
            coef_[static_cast<std::size_t>(t)] = segno * static_cast<std::int32_t>(binomiali.c[static_cast<std::size_t>(t - 1)][static_cast<std::size_t>(T - 1)]);
        }
    }

    // Adds (delta 1) or removes (delta -1) the target columns colonne[0..n-1]. Many columns are
    // shared out among the threads, in the two steps below. `tutto`: shared however few the columns.
    void aggiungi(const std::int32_t* colonne, std::size_t n, std::int32_t delta, Squadra& squadra, bool tutto = false) {
        if (!condivisibili(squadra) || (n < MinimoParallelo && !tutto)) {
            for (std::size_t k = 0; k < n; ++k) aggiungi(colonne[k], delta);
            return;
        }
        const int copiati = Copiati(n, delta, squadra.thread(), tutto);
        // The counts filed at a time take at most half the threads' share of memory.
        std::size_t perColonna = 1;   // the sets of six
        if (T_ <= 5 && copiati < 5) perColonna += 6;
        for (int t = std::max(T_, copiati + 1); t <= 4; ++t) perColonna += static_cast<std::size_t>(scelte.quante[static_cast<std::size_t>(t)]);
        const std::size_t giro = std::max<std::size_t>(1, memoriaThread() / 2 / (perColonna * sizeof(std::uint32_t)));
        const int parti = squadra.thread();
        for (std::size_t inizio = 0; inizio < n; inizio += giro) {
            const std::size_t quante = std::min(giro, n - inizio);
            inizia(parti, copiati);
            squadra.dividi(static_cast<std::int64_t>(quante), parti, [&](int p, std::int64_t da, std::int64_t a) {
                archivia(p, colonne + inizio + static_cast<std::size_t>(da), static_cast<std::size_t>(a - da), copiati, delta);
            });
            applica(delta, copiati, squadra);
        }
    }

    // Changing the counts of many columns on every thread takes two splits. In the first each thread
    // takes its share of the columns: it counts their subsets of sizes T..copiati in a copy of its
    // own, and files every other count they change (the sets of six included) under the thread that
    // owns that range of the counts (archivia). In the second each thread changes the counts of its
    // own range: those filed under it, and the copies' sum (applica). So every count is written by
    // one thread alone. inizia() comes first, with the number of threads. Where no two columns hold
    // the same numbers, the columns of one change hold different sets of six, and each thread changes
    // the counts of its columns' sets itself, in the first split.

    // Whether the counts can be changed so (a count's place and size of subset are filed in 32 bits).
    bool condivisibili(const Squadra& squadra) const { return squadra.thread() > 1 && u_.n() < std::int32_t{1} << 29; }

    // The largest size of subset counted in copies (T - 1: none) when some n columns are added
    // (delta 1) or removed (delta -1) by `parti` threads: only where there are many columns for the
    // size of the counts, and the copies fit a budget; adding, sizes up to 5 (the first count of
    // many targets), removing, up to 4. `tutto`: copies however few the columns.
    int Copiati(std::size_t n, std::int32_t delta, int parti, bool tutto) const {
        const auto celleFino = [&](int ultimo) {   // of one copy of the counts of sizes T..ultimo
            std::size_t quante = 0;
            for (int t = T_; t <= ultimo; ++t) quante += celle(t);
            return quante;
        };
        const auto byteFino = [&](int ultimo) {   // ... and their bytes
            std::size_t byte = 0;
            for (int t = T_; t <= ultimo; ++t) byte += celle(t) * (t == 5 && stretto_ ? 1 : sizeof(std::int32_t));
            return byte;
        };
        const auto copie = static_cast<std::size_t>(parti);
        const std::size_t budget = memoriaThread() / 2;
        if (delta > 0 && byteFino(5) * copie <= budget && celleFino(5) <= n * 8) return 5;
        if (delta < 0 && byteFino(4) * copie <= budget && (celleFino(4) <= n * 8 || tutto)) return 4;
        return T_ - 1;
    }

    // Nothing filed and no copy counted yet, for `parti` threads that count the subsets of sizes
    // T..copiati in copies. The copies are made here, on one thread: threads asking the system for
    // fresh memory at once wait for each other. They stay from one change to the next.
    void inizia(int parti, int copiati) {
        const auto P = static_cast<std::size_t>(parti);
        if (proprietari_ != parti) {
            // Each table in ranges of whole pieces of 4,096 counts, about as many per thread.
            proprietari_ = parti;
            for (int t = T_; t <= 6; ++t) {
                const std::size_t pezzi = (celle(t) + Pezzo - 1) / Pezzo;
                auto& di = proprietario_[static_cast<std::size_t>(t)];
                di.resize(pezzi);
                for (std::size_t k = 0; k < pezzi; ++k) di[k] = static_cast<std::uint16_t>(k * P / pezzi);
            }
            fascicoli_.assign(P * P, {});
            copie_.assign(P, {});
        }
        for (auto& f : fascicoli_) f.v.clear();
        for (auto& c : copie_) {
            c.v.usata = false;
            for (int t = T_; t <= copiati; ++t) {
                if (t == 5 && stretto_) {
                    if (c.v.f5.size() != celle(5)) c.v.f5.assign(celle(5), 0);
                    continue;
                }
                auto& f = c.v.f[static_cast<std::size_t>(t)];
                if (f.size() != celle(t)) f.assign(celle(t), 0);
            }
        }
    }

    // Thread p's share of the first split: columns colonne[0..n-1], added (delta 1) or removed
    // (delta -1); see above.
    void archivia(int p, const std::int32_t* colonne, std::size_t n, int copiati, std::int32_t delta) {
        if (n == 0) return;
        const auto P = static_cast<std::size_t>(proprietari_);
        Proprio<std::vector<std::uint32_t, Grande<std::uint32_t>>>* miei = &fascicoli_[static_cast<std::size_t>(p) * P];
        // The counts of each size of subset in the thread's copy (null: filed by owner); those of the
        // sets of five in bytes where the counts themselves are.
        Copia& propria = copie_[static_cast<std::size_t>(p)].v;
        std::array<std::int32_t*, 6> copia{};
        std::uint8_t* copia5 = nullptr;
        for (int t = T_; t <= copiati; ++t) {
            if (t == 5 && stretto_) {
                std::fill(propria.f5.begin(), propria.f5.end(), std::uint8_t{0});
                copia5 = propria.f5.data();
                continue;
            }
            auto& f = propria.f[static_cast<std::size_t>(t)];
            std::fill(f.begin(), f.end(), 0);
            copia[static_cast<std::size_t>(t)] = f.data();
        }
        propria.usata = copiati >= T_;
        const auto archiviaUno = [&](int t, std::uint32_t r) {
            miei[proprietario_[static_cast<std::size_t>(t)][r / Pezzo]].v.push_back(r << 3 | static_cast<std::uint32_t>(t));
        };
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint8_t* x = u_.indici(colonne[k]);
            if (T_ <= 5) {
                std::array<std::uint32_t, 6> r;
                Ranghi5(x, r);
                if (std::int32_t* f = copia[5]) {
                    for (std::uint32_t q : r) ++f[q];
                } else if (copia5 != nullptr) {
                    for (std::uint32_t q : r) ++copia5[q];
                } else {
                    for (std::uint32_t q : r) archiviaUno(5, q);
                }
            }
            for (int t = T_; t <= 4; ++t) {
                const int quante = scelte.quante[static_cast<std::size_t>(t)];
                if (std::int32_t* f = copia[static_cast<std::size_t>(t)]) {
                    for (int i = 0; i < quante; ++i) ++f[rango(x, t, i)];
                } else {
                    for (int i = 0; i < quante; ++i) archiviaUno(t, rango(x, t, i));
                }
            }
            if (u_.molteplicita() == 1) cambiaConteggio(6, static_cast<std::size_t>(colonne[k]), delta);
            else archiviaUno(6, static_cast<std::uint32_t>(u_.gruppo(colonne[k])));
        }
    }

    // The second split: every count changes by delta times what was filed and copied.
    void applica(std::int32_t delta, int copiati, Squadra& squadra) {
        const int parti = proprietari_;
        const auto P = static_cast<std::size_t>(parti);
        squadra.dividi(parti, parti, [&](int, std::int64_t q, std::int64_t) {
            const auto Q = static_cast<std::size_t>(q);
            for (std::size_t p = 0; p < P; ++p)
                for (std::uint32_t v : fascicoli_[p * P + Q].v) cambiaConteggio(static_cast<int>(v & 7), v >> 3, delta);
            for (int t = T_; t <= copiati; ++t) {
                const auto tt = static_cast<std::size_t>(t);
                const bool byte = t == 5 && stretto_;
                for (std::size_t r = celle(t) * Q / P; r < celle(t) * (Q + 1) / P; ++r) {
                    std::int32_t somma = 0;
                    for (const Proprio<Copia>& c : copie_)
                        if (c.v.usata) somma += byte ? std::int32_t{c.v.f5[r]} : c.v.f[tt][r];
                    if (somma != 0) cambiaConteggio(t, r, delta * somma);
                }
            }
        });
    }

    // Adds (delta 1) or removes (delta -1) target column c.
    void aggiungi(std::int32_t c, std::int32_t delta) {
        const std::uint8_t* a = u_.indici(c);
        if (T_ <= 5) {
            std::array<std::uint32_t, 6> r;
            Ranghi5(a, r);
            if (stretto_)
                for (std::uint32_t x : r) f5_[x] = static_cast<std::uint8_t>(f5_[x] + delta);
            else
                for (std::uint32_t x : r) f_[5][x] += delta;
        }
        for (int t = T_; t <= 4; ++t) {
            auto& f = f_[static_cast<std::size_t>(t)];
            for (int i = 0; i < scelte.quante[static_cast<std::size_t>(t)]; ++i) f[rango(a, t, i)] += delta;
        }
        const auto g = static_cast<std::size_t>(u_.gruppo(c));
        if (stretto_) f6b_[g] = static_cast<std::uint8_t>(f6b_[g] + delta);
        else f6_[g] += delta;
    }

    // The targets that each of the columns colonne[0..n-1] covers (n <= 64), their memory fetched
    // ahead.
    void punteggi(const std::int32_t* colonne, int n, std::int32_t* valori) const {
        if (T_ != 5) {
            for (int k = 0; k < n; ++k) valori[k] = punteggio(colonne[k]);
            return;
        }
        if (stretto_) punteggi5(f5_, f6b_, colonne, n, valori);
        else punteggi5(f_[5], f6_, colonne, n, valori);
    }

    // The targets that column c covers.
    std::int32_t punteggio(std::int32_t c) const {
        const std::uint8_t* a = u_.indici(c);
        std::int64_t s = 0;
        if (T_ <= 5) {
            std::array<std::uint32_t, 6> r;
            Ranghi5(a, r);
            s += coef_[5] * (stretto_ ? Somma(f5_, r) : Somma(f_[5], r));
        }
        for (int t = T_; t <= 4; ++t) {
            const auto& f = f_[static_cast<std::size_t>(t)];
            std::int64_t somma = 0;
            for (int i = 0; i < scelte.quante[static_cast<std::size_t>(t)]; ++i) somma += f[rango(a, t, i)];
            s += coef_[static_cast<std::size_t>(t)] * somma;
        }
        const auto g = static_cast<std::size_t>(u_.gruppo(c));
        s += coef_[6] * std::int64_t{stretto_ ? f6b_[g] : f6_[g]};
        return static_cast<std::int32_t>(s);
    }

private:
    // Below this many columns, one thread adds them.
    static constexpr std::size_t MinimoParallelo = 1 << 8;

    // The memory that changing the counts on several threads may take beyond what one thread needs
    // (the copies of the counts, half of it, and the counts filed by owner, the other half): a
    // quarter of the counts and of some 16 bytes a conditioned column (its numbers renumbered, its
    // marks, its places among the candidates and in the index), at least 16 MiB.
    std::size_t memoriaThread() const {
        return std::max(std::size_t{16} << 20, (memoria() + std::size_t{16} * static_cast<std::size_t>(u_.n())) / 4);
    }

    // Counts of the subsets of each size, one thread's own (f5: those of the sets of five, where
    // the counts are bytes); `usata` once it holds this change's.
    struct Copia {
        std::array<Posizioni, 6> f;
        Byte f5;
        bool usata = false;
    };

    // How many counts of subsets of size t (t = 6: the sets of six).
    std::size_t celle(int t) const {
        return t == 6 ? static_cast<std::size_t>(u_.n()) + 1 : std::size_t{binomiali.c[static_cast<std::size_t>(u_.m())][static_cast<std::size_t>(t)]};
    }

    // Count r of the subsets of size t (t = 6: the sets of six) changes by delta.
    void cambiaConteggio(int t, std::size_t r, std::int32_t delta) {
        switch (t) {
        case 5:
            if (stretto_) f5_[r] = static_cast<std::uint8_t>(f5_[r] + delta);
            else f_[5][r] += delta;
            break;
        case 6:
            if (stretto_) f6b_[r] = static_cast<std::uint8_t>(f6b_[r] + delta);
            else f6_[r] += delta;
            break;
        default: f_[static_cast<std::size_t>(t)][r] += delta;
        }
    }

    template <class V> static std::int64_t Somma(const V& f, const std::array<std::uint32_t, 6>& r) {
        return std::int64_t{f[r[0]]} + f[r[1]] + f[r[2]] + f[r[3]] + f[r[4]] + f[r[5]];
    }
    template <class V, class W>
    void punteggi5(const V& f, const W& f6, const std::int32_t* colonne, int n, std::int32_t* valori) const {
        for (int k = 0; k < n; ++k) Anticipa(u_.indici(colonne[k]));
        std::array<std::array<std::uint32_t, 6>, 64> r;
        for (int k = 0; k < n; ++k) {
            auto& rk = r[static_cast<std::size_t>(k)];
            Ranghi5(u_.indici(colonne[k]), rk);
            for (std::uint32_t x : rk) Anticipa(&f[x]);
            Anticipa(&f6[static_cast<std::size_t>(u_.gruppo(colonne[k]))]);
        }
        for (int k = 0; k < n; ++k)
            valori[k] = static_cast<std::int32_t>(coef_[5] * Somma(f, r[static_cast<std::size_t>(k)]) +
                                                  coef_[6] * std::int64_t{f6[static_cast<std::size_t>(u_.gruppo(colonne[k]))]});
    }

    // The ranks of the six 5-subsets of a (ascending): the numbers before the one left out keep their
    // place, those after it move one place down.
    static void Ranghi5(const std::uint8_t* a, std::array<std::uint32_t, 6>& r) {
        const auto& C = binomiali.c;
        std::uint32_t prima = 0, dopo = C[a[1]][1] + C[a[2]][2] + C[a[3]][3] + C[a[4]][4] + C[a[5]][5];
        for (int i = 0; i < 6; ++i) {
            r[static_cast<std::size_t>(i)] = prima + dopo;
            if (i == 5) break;
            prima += C[a[i]][static_cast<std::size_t>(i + 1)];
            dopo -= C[a[i + 1]][static_cast<std::size_t>(i + 1)];
        }
    }
    static std::uint32_t rango(const std::uint8_t* a, int t, int i) {
        const auto& p = scelte.pos[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)];
        std::uint32_t r = 0;
        for (int k = 0; k < t; ++k) r += binomiali.c[a[p[static_cast<std::size_t>(k)]]][static_cast<std::size_t>(k + 1)];
        return r;
    }

    const Universo& u_;
    int T_;
    std::array<Posizioni, 6> f_;   // f_[5] unless stretto_
    bool stretto_ = false;
    Byte f5_, f6b_;            // f_[5] and f6_ in bytes
    Posizioni f6_;
    std::array<std::int32_t, 7> coef_{};
    // Counts filed by owner: the piece of 4,096 counts of each table, its owner, for `proprietari_`
    // threads; the counts of thread p filed under q in fascicoli_[p * threads + q].
    static constexpr std::size_t Pezzo = 4096;
    int proprietari_ = 0;
    std::array<std::vector<std::uint16_t>, 7> proprietario_;
    std::vector<Proprio<std::vector<std::uint32_t, Grande<std::uint32_t>>>> fascicoli_;
    std::vector<Proprio<Copia>> copie_;   // each thread's
};

// The candidates' scores, which only ever go down, kept per candidate, per block of 64 and per group
// of 64 blocks. Each value is an upper bound of the score (the score itself once the scores are kept
// exact); a score is recounted only when its bound could beat the best one found so far.
// `primoMaggiore` finds the first candidate from a position on whose score exceeds a value, which is
// how a scan in position order meets its successive best scores. Scores that never pass 255 are
// kept in bytes (`Punto`), a quarter of the memory to sweep.

// Writes the scores of the candidates quali[0..n-1] (n <= 64, ascending) to valori. With more than
// one thread it is called from several threads at once, each with candidates of its own.
using Valutazione = std::function<void(const std::int32_t* quali, int n, std::int32_t* valori)>;

// The scores of the candidates base .. base + quanti - 1, searched on one thread.
template <class Punto> class alignas(64) Graduatoria {
public:
    // `squadra`: the candidates are scored on its threads, each its share of the blocks.
    Graduatoria(std::int32_t base, std::int32_t quanti, const Valutazione& valuta, Squadra* squadra = nullptr)
        : base_(base), m_(quanti), valuta_(valuta) {
        cache_.resize(static_cast<std::size_t>(quanti));
        blocco_.assign(static_cast<std::size_t>((quanti + 63) / 64), 0);
        gruppo_.assign((blocco_.size() + 63) / 64, 0);
        auto punteggia = [&](int, std::int64_t primo, std::int64_t fine) {
            std::array<std::int32_t, 64> quali, valori;
            for (auto b = static_cast<std::size_t>(primo); b < static_cast<std::size_t>(fine); ++b) {
                const auto da = static_cast<std::int32_t>(b * 64);
                const int n = std::min<std::int32_t>(64, quanti - da);
                for (int k = 0; k < n; ++k) quali[static_cast<std::size_t>(k)] = base_ + da + k;
                valuta_(quali.data(), n, valori.data());
                for (int k = 0; k < n; ++k) cache_[static_cast<std::size_t>(da + k)] = static_cast<Punto>(valori[static_cast<std::size_t>(k)]);
                blocco_[b] = massimoBlocco(b);
            }
        };
        if (squadra != nullptr)
            squadra->dividi(static_cast<std::int64_t>(blocco_.size()), [&](int p, std::int64_t da, std::int64_t a) { punteggia(p, da, a); });
        else punteggia(0, 0, static_cast<std::int64_t>(blocco_.size()));
        for (std::size_t g = 0; g < gruppo_.size(); ++g) gruppo_[g] = massimoGruppo(g);
    }

    // Positions from here on are the part's own, 0 .. quanti - 1.
    std::int32_t base() const { return base_; }
    std::int32_t quanti() const { return m_; }

    // No candidate of the part scores more.
    std::int32_t limite() const {
        return livello_ >= 0 ? livello_ : limiteGruppi();
    }

    // From now on the caller keeps every score exact through decrementa() and escludi().
    void rendiEsatta() { esatta_ = true; }
    void decrementa(std::int32_t j) { --cache_[static_cast<std::size_t>(j)]; }
    // Candidate j scores 0 from now on (the caller's valuta must say so too).
    void escludi(std::int32_t j) { cache_[static_cast<std::size_t>(j)] = 0; }

    // A score found by part `parte` of several, as a key: higher keys are better, and of equal
    // scores the earlier part's.
    static std::uint64_t Chiave(std::int32_t punteggio, std::uint32_t parte) {
        return std::uint64_t{static_cast<std::uint32_t>(punteggio)} << 32 | (0xFFFFFFFFu - parte);
    }

    // The candidate from `da` on with the highest score, the first of equal ones; -1 when none from
    // `da` on scores, or, being part `parte` of several, none can beat the best the other parts
    // have found (`soglia`, as a Chiave; while the search runs, other threads may raise it). The
    // search sweeps the positions once per score level, from the highest bound down: every
    // candidate the sweep of a level has passed scores less than that level, so the next choice at
    // the same level is searched only from the last one on. `da` never goes back while any
    // candidate scores.
    std::int32_t migliore(std::int32_t da, std::int32_t& punteggio, const std::atomic<std::uint64_t>* soglia = nullptr,
                          std::uint32_t parte = 0) {
        if (livello_ < 0) {
            livello_ = std::max(0, limiteGruppi());
            cursore_ = da;
        }
        cursore_ = std::max(cursore_, da);
        while (livello_ > 0) {
            if (soglia != nullptr && Chiave(livello_, parte) < soglia->load(std::memory_order_relaxed)) return -1;
            const std::int32_t j = primoMaggiore(cursore_, livello_ - 1, punteggio);
            if (j >= 0) {
                cursore_ = j;
                return j;
            }
            // No candidate from the sweep's start on scores more than the highest bound left.
            livello_ = std::min(livello_ - 1, limiteGruppi());
            cursore_ = da;
        }
        return -1;
    }

    // The first candidate j >= da whose score is greater than v, -1 when there is none.
    std::int32_t primoMaggiore(std::int32_t da, std::int32_t v, std::int32_t& punteggio) {
        if (da >= m_) return -1;
        std::size_t b = static_cast<std::size_t>(da / 64);
        if (bloccoSopra(b, v)) {
            anticipaDopo(b, v);
            const std::int32_t j = cercaBlocco(b, da, v, punteggio);
            if (j >= 0) return j;
        }
        for (++b; b < blocco_.size(); ++b) {
            const std::size_t g = b / 64;
            if (b % 64 == 0 && gruppo_[g] <= v) {
                b += 63;
                continue;
            }
            if (bloccoSopra(b, v)) {
                anticipaDopo(b, v);
                const std::int32_t j = cercaBlocco(b, static_cast<std::int32_t>(b * 64), v, punteggio);
                if (j >= 0) return j;
            }
            if (b % 64 == 63 || b + 1 == blocco_.size()) gruppo_[g] = massimoGruppo(g);
        }
        return -1;
    }

    // Called with the first position (of all candidates) of a block whose candidates are about to
    // be recounted.
    void anticipazione(std::function<void(std::int32_t)> anticipa) { anticipa_ = std::move(anticipa); }

private:
    // Whether a candidate of block b may score more than v.
    bool bloccoSopra(std::size_t b, std::int32_t v) const { return blocco_[b] > v; }

    // The highest bound of the groups (0: no candidate).
    std::int32_t limiteGruppi() const { return gruppo_.empty() ? 0 : *std::max_element(gruppo_.begin(), gruppo_.end()); }

    // While block b is searched, the memory of the next block that the search may enter is fetched.
    void anticipaDopo(std::size_t b, std::int32_t v) const {
        if (!anticipa_ || esatta_) return;
        const std::size_t fine = std::min(blocco_.size(), b + 8);
        for (std::size_t x = b + 1; x < fine; ++x)
            if (bloccoSopra(x, v)) {
                anticipa_(base_ + static_cast<std::int32_t>(x * 64));
                return;
            }
    }

    // The candidates of block b from da on whose bound passes v, one bit each.
    std::uint64_t maggiori(std::size_t b, std::int32_t da, std::int32_t v) const {
        const std::size_t inizio = b * 64;
        const int n = static_cast<int>(std::min<std::size_t>(64, cache_.size() - inizio));
        const std::uint64_t m = n == 64 && v >= 0 ? Maggiori64(cache_.data() + inizio, v) : Maggiori(cache_.data() + inizio, n, v);
        return m & (~std::uint64_t{0} << (static_cast<std::size_t>(da) - inizio));
    }
    static std::uint64_t Maggiori(const Punto* c, int n, std::int32_t v) {
        std::uint64_t m = 0;
        for (int k = 0; k < n; ++k) m |= static_cast<std::uint64_t>(std::int32_t{c[k]} > v) << k;
        return m;
    }
    // The same over 64 bounds, v >= 0.
    static std::uint64_t Maggiori64(const Punto* c, std::int32_t v) {
#if defined(__SSE2__)
        std::uint64_t m = 0;
        if constexpr (sizeof(Punto) == 1) {
            if (v >= 255) return 0;
            // x > v exactly when x minus v, stopping at 0, is not 0.
            const __m128i soglia = _mm_set1_epi8(static_cast<char>(v));
            const __m128i zero = _mm_setzero_si128();
            for (int k = 0; k < 64; k += 16) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + k));
                const auto nulli = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(x, soglia), zero)));
                m |= std::uint64_t{~nulli & 0xFFFFu} << k;
            }
        } else {
            static_assert(sizeof(Punto) == 4);
            const __m128i soglia = _mm_set1_epi32(v);
            for (int k = 0; k < 64; k += 4) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + k));
                m |= std::uint64_t{static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(x, soglia))))} << k;
            }
        }
        return m;
#else
        return Maggiori(c, 64, v);
#endif
    }

    std::int32_t cercaBlocco(std::size_t b, std::int32_t da, std::int32_t v, std::int32_t& punteggio) {
        const auto inizio = static_cast<std::int32_t>(b * 64);
        std::uint64_t m = maggiori(b, da, v);
        if (m != 0 && !esatta_) {
            // Every candidate of the block that could pass v is recounted at once, its memory
            // fetched ahead; those after the one found keep a tighter bound.
            std::array<std::int32_t, 64> quali, valori;
            int n = 0;
            for (std::uint64_t r = m; r != 0; r &= r - 1) quali[static_cast<std::size_t>(n++)] = base_ + inizio + std::countr_zero(r);
            valuta_(quali.data(), n, valori.data());
            for (int k = 0; k < n; ++k)
                cache_[static_cast<std::size_t>(quali[static_cast<std::size_t>(k)] - base_)] = static_cast<Punto>(valori[static_cast<std::size_t>(k)]);
            m = maggiori(b, da, v);
        }
        if (m != 0) {
            const std::int32_t j = inizio + std::countr_zero(m);
            punteggio = cache_[static_cast<std::size_t>(j)];
            return j;
        }
        blocco_[b] = massimoBlocco(b);
        return -1;
    }

    std::int32_t massimoBlocco(std::size_t b) const {
        const std::size_t da = b * 64, a = std::min(cache_.size(), da + 64);
        Punto x = cache_[da];
        for (std::size_t k = da + 1; k < a; ++k) x = std::max(x, cache_[k]);
        return x;
    }
    std::int32_t massimoGruppo(std::size_t g) const {
        const std::size_t da = g * 64, a = std::min(blocco_.size(), da + 64);
        std::int32_t x = 0;
        for (std::size_t b = da; b < a; ++b) x = std::max(x, blocco_[b]);
        return x;
    }

    std::int32_t base_;
    std::int32_t m_;
    const Valutazione& valuta_;
    std::function<void(std::int32_t)> anticipa_;
    bool esatta_ = false;
    std::vector<Punto, Grande<Punto>> cache_;
    Posizioni blocco_;
    Posizioni gruppo_;
    std::int32_t livello_ = -1;   // no candidate from the sweep's start on scores more
    std::int32_t cursore_ = 0;    // none from the sweep's start up to here scores as much
};

// The candidates split into consecutive parts, a few per thread, each searched on its own: the
// best candidate is the best of the parts' best ones, the first of equal ones, as a single search
// over all of them would find it. A part stops searching once another part has found a higher score
// than any left to it. One thread: a single part, searched on the calling thread.
template <class Punto> class GraduatoriaDivisa {
public:
    // Parts are whole groups of 64 blocks of 64 candidates.
    static constexpr std::int32_t MinimoParte = 64 * 64;
    // More parts than threads even out the work of the threads.
    static constexpr std::int32_t PartiPerThread = 8;

    // A search is shared out among the threads when the last one took at least `lavoroParallelo`
    // on one thread (as far as it can tell); see ImpostazioniCopertura.
    GraduatoriaDivisa(std::int32_t quanti, Valutazione valuta, Squadra& squadra, std::chrono::microseconds lavoroParallelo,
                      std::int32_t partiSulChiamante)
        : valuta_(std::move(valuta)), squadra_(squadra), lavoroParallelo_(lavoroParallelo),
          partiSulChiamante_(static_cast<std::size_t>(std::max(0, partiSulChiamante))) {
        const std::int32_t gruppi = std::max<std::int32_t>(1, (quanti + MinimoParte - 1) / MinimoParte);
        const std::int32_t parti = squadra.thread() == 1 ? 1 : std::min(PartiPerThread * squadra.thread(), gruppi);
        dimensione_ = (gruppi + parti - 1) / parti * MinimoParte;
        parti_.resize(static_cast<std::size_t>(std::max<std::int32_t>(1, (quanti + dimensione_ - 1) / dimensione_)));
        esiti_.resize(parti_.size());
        // Each thread scores the candidates of its own part.
        squadra_.dividi(static_cast<std::int64_t>(parti_.size()), static_cast<int>(parti_.size()),
                        [&](int, std::int64_t da, std::int64_t a) {
                            for (std::int64_t p = da; p < a; ++p) {
                                const auto base = static_cast<std::int32_t>(p) * dimensione_;
                                parti_[static_cast<std::size_t>(p)].emplace(base, std::min(dimensione_, quanti - base), valuta_);
                            }
                        });
    }
    GraduatoriaDivisa(const GraduatoriaDivisa&) = delete;
    GraduatoriaDivisa& operator=(const GraduatoriaDivisa&) = delete;

    void rendiEsatta() {
        esatta_ = true;
        for (auto& p : parti_) p->rendiEsatta();
    }
    void decrementa(std::int32_t j) { parte(j).decrementa(j - parte(j).base()); }
    void escludi(std::int32_t j) { parte(j).escludi(j - parte(j).base()); }
    void anticipazione(const std::function<void(std::int32_t)>& anticipa) {
        for (auto& p : parti_) p->anticipazione(anticipa);
    }
    // See Graduatoria::migliore.
    std::int32_t migliore(std::int32_t da, std::int32_t& punteggio) {
        if (parti_.size() == 1) return parti_[0]->migliore(da, punteggio);
        std::atomic<std::uint64_t> soglia{0};
        const auto cerca = [&](std::size_t p) {
            Graduatoria<Punto>& g = *parti_[p];
            Esito& e = esiti_[p];
            e.j = -1;
            if (da >= g.base() + g.quanti()) return;   // a part behind the search
            const auto parte = static_cast<std::uint32_t>(p);
            e.j = g.migliore(std::max(0, da - g.base()), e.punteggio, &soglia, parte);
            if (e.j < 0) return;
            const std::uint64_t chiave = Graduatoria<Punto>::Chiave(e.punteggio, parte);
            std::uint64_t s = soglia.load(std::memory_order_relaxed);
            while (s < chiave && !soglia.compare_exchange_weak(s, chiave, std::memory_order_relaxed)) {}
        };
        const auto inizio = std::chrono::steady_clock::now();
        std::size_t fatte = 0;   // the parts searched on this thread, in order
        if (esatta_ || lavoro_ < lavoroParallelo_) {
            // Little to do (exact scores are only compared), as far as the last search tells: less
            // than the time to wake the threads. A search that turns out longer hands the parts
            // left to every thread (checked every few parts).
            while (fatte < parti_.size()) {
                cerca(fatte++);
                if (esatta_) continue;
                if (partiSulChiamante_ > 0 ? fatte == partiSulChiamante_
                                           : fatte % 8 == 0 && std::chrono::steady_clock::now() - inizio >= lavoroParallelo_)
                    break;
            }
            lavoro_ = std::chrono::steady_clock::now() - inizio;
        }
        if (fatte < parti_.size()) {
            // The parts whose bounds are highest first: the best candidate most likely lies there,
            // and once it is found the other parts have little left to recount. Each thread takes
            // the next part nobody has taken yet, so that a thread meeting much work in one part
            // does not hold the others up.
            ordine_.resize(parti_.size() - fatte);
            std::iota(ordine_.begin(), ordine_.end(), fatte);
            std::stable_sort(ordine_.begin(), ordine_.end(),
                             [&](std::size_t a, std::size_t b) { return parti_[a]->limite() > parti_[b]->limite(); });
            std::atomic<std::size_t> prossima{0};
            const int thread = squadra_.thread();
            squadra_.dividi(thread, thread, [&](int, std::int64_t, std::int64_t) {
                for (std::size_t k = prossima.fetch_add(1, std::memory_order_relaxed); k < ordine_.size();
                     k = prossima.fetch_add(1, std::memory_order_relaxed))
                    cerca(ordine_[k]);
            });
            lavoro_ = (std::chrono::steady_clock::now() - inizio) * thread;
        }
        std::int32_t j = -1;
        for (std::size_t p = 0; p < parti_.size(); ++p)
            if (esiti_[p].j >= 0 && (j < 0 || esiti_[p].punteggio > punteggio)) {
                j = parti_[p]->base() + esiti_[p].j;
                punteggio = esiti_[p].punteggio;
            }
        return j;
    }

    // See Graduatoria::primoMaggiore.
    std::int32_t primoMaggiore(std::int32_t da, std::int32_t v, std::int32_t& punteggio) {
        for (auto p = static_cast<std::size_t>(std::max(0, da) / dimensione_); p < parti_.size(); ++p) {
            Graduatoria<Punto>& g = *parti_[p];
            const std::int32_t j = g.primoMaggiore(std::max(0, da - g.base()), v, punteggio);
            if (j >= 0) return g.base() + j;
        }
        return -1;
    }

private:
    struct Esito {
        std::int32_t j = -1;
        std::int32_t punteggio = 0;
    };
    Graduatoria<Punto>& parte(std::int32_t j) { return *parti_[static_cast<std::size_t>(j / dimensione_)]; }

    Valutazione valuta_;
    Squadra& squadra_;
    const std::chrono::steady_clock::duration lavoroParallelo_;
    const std::size_t partiSulChiamante_;
    bool esatta_ = false;
    std::chrono::steady_clock::duration lavoro_ = std::chrono::steady_clock::duration::max();   // of the last search
    std::int32_t dimensione_ = 1;
    std::vector<std::optional<Graduatoria<Punto>>> parti_;
    std::vector<Esito> esiti_;
    std::vector<std::size_t> ordine_;   // the parts in the order the threads take them
};

// The conditioned columns by their numbers: for each set of six numbers, the columns that hold it,
// so that the columns sharing at least T numbers with a column can be listed without a scan.
class Indice {
public:
    // Too many sets of six of the numbers that occur: no index.
    static constexpr std::uint64_t MassimoInsiemi = std::uint64_t{1} << 26;

    Indice(const Universo& u, Squadra& squadra) : u_(u) {
        Riempi(primo_, binomiali.c[static_cast<std::size_t>(u.m())][6], 0, squadra);
        if (u.molteplicita() == 1) {
            // Columns that all differ: one column a set, no chains; each thread files its share.
            squadra.dividi(u.n(), [&](int, std::int64_t da, std::int64_t a) {
                for (auto c = static_cast<std::int32_t>(da + 1); c <= a; ++c) primo_[rango(u.indici(c))] = c;
            });
            return;
        }
        seguente_.assign(static_cast<std::size_t>(u.n()) + 1, 0);
        for (std::int32_t c = u.n(); c >= 1; --c) {
            std::int32_t& p = primo_[rango(u.indici(c))];
            if (!seguente_.empty()) seguente_[static_cast<std::size_t>(c)] = p;
            p = c;
        }
    }

    // How many sets of six share at least T numbers with a given one.
    static double Vicinato(int T, int m) {
        double n = 0;
        for (int k = T; k <= 6; ++k)
            n += double(binomiali.c[6][static_cast<std::size_t>(k)]) * double(binomiali.c[static_cast<std::size_t>(m - 6)][static_cast<std::size_t>(6 - k)]);
        return n;
    }

    // Calls f(c) for every conditioned column c sharing at least T numbers with the set a (renumbered,
    // ascending), itself included.
    template <class F> void vicini(const std::uint8_t* a, int T, F&& f) const {
        viciniRanghi(a, T, [&](std::size_t r) { catena(r, f); });
    }

    // Calls g(r) for the rank r of every set of six of the numbers that occur sharing at least T
    // numbers with the set a, a itself included, whether a column holds it or not. Shared among
    // threads, each calls it with its own `parte` of `parti`: together they make the same calls.
    template <class G> void viciniRanghi(const std::uint8_t* a, int T, G&& g, int parte = 0, int parti = 1) const {
        std::array<std::uint8_t, 90> fuori;
        int nf = 0;
        for (int x = 0, j = 0; x < u_.m(); ++x) {
            if (j < 6 && a[j] == x) {
                ++j;
                continue;
            }
            fuori[static_cast<std::size_t>(nf++)] = static_cast<std::uint8_t>(x);
        }
        const auto C = [](int n, int t) { return binomiali.c[static_cast<std::size_t>(n)][static_cast<std::size_t>(t)]; };
        int compito = 0;   // the kept numbers chosen, each choice one share's
        for (int k = 6; k >= T; --k) {
            const int r = 6 - k;
            if (r > nf) continue;
            if (r <= 1) {
                if (parte != 0) continue;   // a few sets: the first share's
                // One number replaced (or none): the rank of each neighbour in a few additions.
                for (int tolto = r == 0 ? 6 : 0; tolto < 6 || (r == 0 && tolto == 6); ++tolto) {
                    std::array<std::uint8_t, 6> K;
                    int nk = 0;
                    for (int i = 0; i < 6; ++i)
                        if (i != tolto) K[static_cast<std::size_t>(nk++)] = a[i];
                    if (r == 0) {
                        g(rango(K.data()));
                        break;
                    }
                    std::array<std::size_t, 6> prima{}, dopo{};
                    for (int q = 1; q <= 5; ++q) prima[static_cast<std::size_t>(q)] = prima[static_cast<std::size_t>(q - 1)] + C(K[static_cast<std::size_t>(q - 1)], q);
                    for (int q = 4; q >= 0; --q) dopo[static_cast<std::size_t>(q)] = dopo[static_cast<std::size_t>(q + 1)] + C(K[static_cast<std::size_t>(q)], q + 2);
                    int q = 0;
                    for (int x = 0; x < nf; ++x) {
                        const int o = fuori[static_cast<std::size_t>(x)];
                        while (q < 5 && K[static_cast<std::size_t>(q)] < o) ++q;
                        g(prima[static_cast<std::size_t>(q)] + C(o, q + 1) + dopo[static_cast<std::size_t>(q)]);
                    }
                }
                continue;
            }
            for (int s = 0; s < scelte.quante[static_cast<std::size_t>(k)]; ++s) {
                if (compito++ % parti != parte) continue;
                const auto& p = scelte.pos[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)];
                std::array<int, 4> idx{0, 1, 2, 3};
                while (true) {
                    std::array<std::uint8_t, 6> insieme;
                    int i = 0, o = 0, d = 0;
                    while (i < k || o < r) {
                        const bool daK = o >= r || (i < k && a[p[static_cast<std::size_t>(i)]] < fuori[static_cast<std::size_t>(idx[static_cast<std::size_t>(o)])]);
                        insieme[static_cast<std::size_t>(d++)] =
                            daK ? a[p[static_cast<std::size_t>(i++)]] : fuori[static_cast<std::size_t>(idx[static_cast<std::size_t>(o++)])];
                    }
                    g(rango(insieme.data()));
                    int t = r - 1;
                    while (t >= 0 && idx[static_cast<std::size_t>(t)] == nf - r + t) --t;
                    if (t < 0) break;
                    ++idx[static_cast<std::size_t>(t)];
                    for (int q = t + 1; q < r; ++q) idx[static_cast<std::size_t>(q)] = idx[static_cast<std::size_t>(q - 1)] + 1;
                }
            }
        }
    }

    // Fetches ahead the memory that catena(r) reads first.
    void anticipa(std::size_t r) const { Anticipa(&primo_[r]); }
    // Calls f(c) for every conditioned column c holding the set of rank r.
    template <class F> void catena(std::size_t r, F&& f) const {
        for (std::int32_t c = primo_[r]; c != 0; c = seguente_.empty() ? 0 : seguente_[static_cast<std::size_t>(c)]) f(c);
    }
    static std::size_t rango(const std::uint8_t* a) {
        std::size_t r = 0;
        for (int k = 0; k < 6; ++k) r += binomiali.c[a[k]][static_cast<std::size_t>(k + 1)];
        return r;
    }
    std::size_t insiemi() const { return primo_.size(); }

private:
    const Universo& u_;
    Grezzo<std::int32_t> primo_;
    Posizioni seguente_;
};

// The targets of a greedy cover (the listed columns it must cover) and the scores of its candidates
// (every conditioned column, or the listed columns themselves). With an index and few enough
// neighbours the scores are kept exact: covering a target lowers only the candidates that cover it;
// otherwise they are recounted from the t-subset counts when they could matter.
class Avido {
public:
    // Calls f with the candidates' scores.
    template <class F> decltype(auto) graduatoria(F&& f) { return piccola_ ? f(*piccola_) : f(*grande_); }

    // `contati`: the targets' counts, when they are made already.
    Avido(const Universo& u, const Indice* indice, int T, const Posizioni& bersagli,
          const Posizioni* candidati, const ImpostazioniCopertura& impostazioni, Squadra& squadra,
          std::optional<Conteggi> contati = std::nullopt)
        : u_(u), indice_(indice), T_(T), bersagli_(bersagli), candidati_(candidati), squadra_(squadra),
          condividiTutto_(impostazioni.lavoroParallelo.count() == 0),
          scoperti_(static_cast<std::int64_t>(bersagli.size())), coperteUltime_(bersagli.size()) {
        const std::size_t righe = static_cast<std::size_t>(u.n()) + 1;
        Riempi<std::uint8_t>(bersaglio_, righe, 0, squadra);
        Riempi<std::uint8_t>(coperto_, righe, 0, squadra);
        const std::int32_t quanti = candidati ? static_cast<std::int32_t>(candidati->size()) : u.n();
        if (candidati) Riempi(posCandidato_, righe, -1, squadra);
        // Targets and candidates are distinct columns: each thread marks its share.
        squadra.dividi(static_cast<std::int64_t>(bersagli.size()), [&](int, std::int64_t da, std::int64_t a) {
            for (auto k = static_cast<std::size_t>(da); k < static_cast<std::size_t>(a); ++k) bersaglio_[static_cast<std::size_t>(bersagli[k])] = 1;
        });
        if (candidati) {
            squadra.dividi(static_cast<std::int64_t>(candidati->size()), [&](int, std::int64_t da, std::int64_t a) {
                for (auto k = static_cast<std::size_t>(da); k < static_cast<std::size_t>(a); ++k)
                    posCandidato_[static_cast<std::size_t>((*candidati)[k])] = static_cast<std::int32_t>(k);
            });
            escluso_.assign(candidati->size(), 0);
        }
        esatta_ = indice != nullptr && double(bersagli.size()) * Indice::Vicinato(T, u.m()) <= impostazioni.costoMassimoEsatto;
        if (contati) {
            conteggi_.emplace(std::move(*contati));
        } else {
            conteggi_.emplace(u, T);
            conteggi_->aggiungi(bersagli.data(), bersagli.size(), 1, squadra, condividiTutto_);
        }
        Valutazione valuta = [this](const std::int32_t* quali, int n, std::int32_t* valori) {
            std::array<std::int32_t, 64> colonne;
            for (int k = 0; k < n; ++k) colonne[static_cast<std::size_t>(k)] = ordinale(quali[k]);
            conteggi_->punteggi(colonne.data(), n, valori);
            if (candidati_)
                for (int k = 0; k < n; ++k)
                    if (escluso_[static_cast<std::size_t>(quali[k])]) valori[k] = 0;
        };
        // A score counts targets near the candidate: no more than the columns near it, nor than the
        // targets.
        const double massimo = std::min(Indice::Vicinato(T, u.m()) * double(u.molteplicita()), double(bersagli.size()));
        if (massimo <= 255)
            piccola_.emplace(quanti, std::move(valuta), squadra, impostazioni.lavoroParallelo, impostazioni.partiSulChiamante);
        else
            grande_.emplace(quanti, std::move(valuta), squadra, impostazioni.lavoroParallelo, impostazioni.partiSulChiamante);
        if (!candidati) {
            // Candidate j is column j + 1: a block's columns lie side by side.
            graduatoria([&](auto& g) {
                g.anticipazione([this](std::int32_t da) {
                    const std::uint8_t* p = u_.indici(da + 1);
                    const std::int32_t quante = std::min<std::int32_t>(64, u_.n() - da);
                    for (std::int32_t k = 0; k < quante * 6; k += 64) Anticipa(p + k);
                });
            });
        }
        if (esatta_) {
            conteggi_.reset();
            graduatoria([](auto& g) { g.rendiEsatta(); });
        } else {
            if (indice == nullptr) {
                lista_.resize(bersagli.size());
                std::iota(lista_.begin(), lista_.end(), 0);
            }
            if (indice != nullptr) {
                segnaInsiemi(u, bersagli, indice->insiemi(), squadra);
            }
        }
    }

    std::int32_t ordinale(std::int32_t j) const { return candidati_ ? (*candidati_)[static_cast<std::size_t>(j)] : j + 1; }

    std::int64_t scoperti() const { return scoperti_; }
    // Whether target k (its place among the targets) is covered.
    bool coperto(std::size_t k) const { return coperto_[static_cast<std::size_t>(bersagli_[k])]; }

    // Column b (conditioned position) joins the cover: every target it covers is covered.
    void copri(std::int32_t b) {
        if (esatta_) {
            indice_->vicini(u_.indici(b), T_, [&](std::int32_t c) {
                if (!bersaglio_[static_cast<std::size_t>(c)] || coperto_[static_cast<std::size_t>(c)]) return;
                coperto_[static_cast<std::size_t>(c)] = 1;
                --scoperti_;
                indice_->vicini(u_.indici(c), T_, [&](std::int32_t d) {
                    const std::int32_t j = candidato(d);
                    if (j >= 0 && !(candidati_ && escluso_[static_cast<std::size_t>(j)]))
                        graduatoria([j](auto& g) { g.decrementa(j); });
                });
                escludi(c);
            });
            return;
        }
        if (indice_ != nullptr && !listaPronta_) {
            if (Indice::Vicinato(T_, u_.m()) >= double(scoperti_)) {
                // Fewer uncovered targets than neighbours: from now on they are compared one by one.
                listaPronta_ = true;
                for (std::size_t k = 0; k < bersagli_.size(); ++k)
                    if (!coperto(k)) lista_.push_back(static_cast<std::int32_t>(k));
            }
        }
        if (indice_ != nullptr && !listaPronta_) {
            // Fewer neighbours than uncovered targets: look up the neighbouring sets that still hold
            // an uncovered target, gathered first so that their memory is fetched ahead.
            if (squadra_.thread() > 1 && (condividiTutto_ || Indice::Vicinato(T_, u_.m()) >= ViciniParalleli)) {
                // Many neighbours: each thread looks up its share of them and covers what it finds
                // (a set of six is found by one thread only, and a column holds one set).
                const int parti = squadra_.thread();
                copriInParti([&](int p, Posizioni& coperte, std::vector<std::size_t>& ranghi) {
                    indice_->viciniRanghi(u_.indici(b), T_, [&](std::size_t r) {
                        if (!segnato(r)) return;
                        ranghi.push_back(r);
                        indice_->anticipa(r);
                    }, p, parti);
                    for (std::size_t r : ranghi) coperteDelRango(r, coperte);
                });
                return;
            }
            ranghi_.clear();
            indice_->viciniRanghi(u_.indici(b), T_, [&](std::size_t r) {
                if (!segnato(r)) return;
                segna(r, false);
                ranghi_.push_back(r);
                indice_->anticipa(r);
            });
            coperte_.clear();
            for (std::size_t r : ranghi_) coperteDelRango(r, coperte_);
            scoperti_ -= static_cast<std::int64_t>(coperte_.size());
            conteggi_->aggiungi(coperte_.data(), coperte_.size(), -1, squadra_, condividiTutto_);
            for (std::int32_t c : coperte_) escludi(c);
            return;
        }
        const Maschera m(u_.numeri(b));
        if (squadra_.thread() > 1 && (lista_.size() >= ListaParallela || condividiTutto_)) {
            // A long list: each thread compares its share of it; the shares are then joined in order.
            const int parti = squadra_.thread();
            const auto n = static_cast<std::int64_t>(lista_.size());
            restano_.resize(static_cast<std::size_t>(parti));
            copriInParti([&](int p, Posizioni& coperte, std::vector<std::size_t>& ranghi) {
                Posizioni& restano = restano_[static_cast<std::size_t>(p)].v;
                restano.clear();
                for (std::int64_t i = n * p / parti; i < n * (p + 1) / parti; ++i) {
                    const std::int32_t k = lista_[static_cast<std::size_t>(i)];
                    const std::int32_t c = bersagli_[static_cast<std::size_t>(k)];
                    if (coperto_[static_cast<std::size_t>(c)]) continue;
                    if (m.conta(u_.numeri(c)) >= T_) coperte.push_back(c);
                    else restano.push_back(k);
                }
                // A target is listed once: its flag is this thread's alone.
                for (std::int32_t c : coperte) {
                    if (!insiemeScoperto_.empty()) ranghi.push_back(Indice::rango(u_.indici(c)));
                    coperto_[static_cast<std::size_t>(c)] = 1;
                }
            });
            lista_.clear();
            for (const Proprio<Posizioni>& r : restano_) lista_.insert(lista_.end(), r.v.begin(), r.v.end());
            return;
        }
        std::size_t resta = 0;
        for (std::int32_t k : lista_) {
            const std::int32_t c = bersagli_[static_cast<std::size_t>(k)];
            if (coperto_[static_cast<std::size_t>(c)]) continue;
            if (m.conta(u_.numeri(c)) >= T_) {
                if (!insiemeScoperto_.empty()) segna(Indice::rango(u_.indici(c)), false);
                coperto_[static_cast<std::size_t>(c)] = 1;
                --scoperti_;
                conteggi_->aggiungi(c, -1);
                escludi(c);
            } else {
                lista_[resta++] = k;
            }
        }
        lista_.resize(resta);
    }

private:
    // From this many neighbours of a column on, covering it looks them up on every thread.
    static constexpr double ViciniParalleli = 1 << 10;
    // From this many uncovered targets compared one by one on, every thread compares its share.
    static constexpr std::size_t ListaParallela = 1 << 14;

    // The targets holding the set of rank r not yet covered are covered now and added to `coperte`.
    void coperteDelRango(std::size_t r, Posizioni& coperte) {
        indice_->catena(r, [&](std::int32_t c) {
            if (!bersaglio_[static_cast<std::size_t>(c)] || coperto_[static_cast<std::size_t>(c)]) return;
            coperto_[static_cast<std::size_t>(c)] = 1;
            coperte.push_back(c);
            Anticipa(u_.indici(c));
        });
    }
    // Covering on every thread, in three splits. In the first, cerca(p, coperte, ranghi) covers
    // thread p's share: it lists in `coperte` the targets it covered and in `ranghi` the sets of six
    // whose marks go. In the second each thread takes as many of all the targets covered as the
    // others (the shares of the first split can find very different numbers), leaves them out and
    // files the changes of their counts, and clears the marks of its own range of words (threads
    // clearing bits of the same words would keep taking them from each other); in the third the
    // counts change. Whether the counts of the small subsets go to copies is judged from the targets
    // covered last time: the counts come out the same either way.
    template <class F> void copriInParti(F&& cerca) {
        const int parti = squadra_.thread();
        const auto P = static_cast<std::size_t>(parti);
        coperteParti_.resize(P);
        trovati_.resize(P);
        fette_.resize(P);
        squadra_.dividi(parti, parti, [&](int, std::int64_t p, std::int64_t) {
            Posizioni& coperte = coperteParti_[static_cast<std::size_t>(p)].v;
            std::vector<std::size_t>& ranghi = trovati_[static_cast<std::size_t>(p)].v;
            coperte.clear();
            ranghi.clear();
            cerca(static_cast<int>(p), coperte, ranghi);
        });
        std::size_t coperte = 0;
        for (const Proprio<Posizioni>& c : coperteParti_) coperte += c.v.size();
        const bool inParti = conteggi_->condivisibili(squadra_);
        const int copiati = conteggi_->Copiati(coperteUltime_, -1, parti, condividiTutto_);
        if (inParti) conteggi_->inizia(parti, copiati);
        squadra_.dividi(parti, parti, [&](int, std::int64_t p, std::int64_t) {
            // The targets coperte * p / P .. coperte * (p + 1) / P of the shares in order.
            Posizioni& fetta = fette_[static_cast<std::size_t>(p)].v;
            fetta.clear();
            std::size_t da = coperte * static_cast<std::size_t>(p) / P, a = coperte * static_cast<std::size_t>(p + 1) / P;
            for (const Proprio<Posizioni>& c : coperteParti_) {
                const std::size_t n = c.v.size();
                if (da < n && a > 0) fetta.insert(fetta.end(), c.v.begin() + static_cast<std::ptrdiff_t>(da),
                                                  c.v.begin() + static_cast<std::ptrdiff_t>(std::min(a, n)));
                da = da > n ? da - n : 0;
                a = a > n ? a - n : 0;
            }
            for (std::int32_t c : fetta) escludi(c);
            if (inParti) conteggi_->archivia(static_cast<int>(p), fetta.data(), fetta.size(), copiati, -1);
            const std::size_t parole = insiemeScoperto_.size();
            const std::size_t primaParola = parole * static_cast<std::size_t>(p) / P;
            const std::size_t fineParole = parole * static_cast<std::size_t>(p + 1) / P;
            for (const Proprio<std::vector<std::size_t>>& t : trovati_)
                for (std::size_t r : t.v)
                    if ((r >> 6) >= primaParola && (r >> 6) < fineParole) segna(r, false);
        });
        scoperti_ -= static_cast<std::int64_t>(coperte);
        coperteUltime_ = coperte;
        if (inParti) {
            conteggi_->applica(-1, copiati, squadra_);
            return;
        }
        coperte_.clear();
        for (const Proprio<Posizioni>& c : coperteParti_) coperte_.insert(coperte_.end(), c.v.begin(), c.v.end());
        conteggi_->aggiungi(coperte_.data(), coperte_.size(), -1, squadra_, condividiTutto_);
    }

    // Sets the bit of the set of six of each target. With many targets for the bits, each thread
    // marks its share in a copy of its own and the copies are joined, each thread its range of
    // words: threads setting bits of the same words at once would keep taking the words from each
    // other.
    void segnaInsiemi(const Universo& u, const Posizioni& bersagli, std::size_t insiemi, Squadra& squadra) {
        const std::size_t parole = (insiemi + 63) / 64;
        insiemeScoperto_.assign(parole, 0);
        const int parti = squadra.thread();
        if (parti == 1 || bersagli.size() < parole) {
            squadra.dividi(static_cast<std::int64_t>(bersagli.size()), [&](int, std::int64_t da, std::int64_t a) {
                for (auto k = static_cast<std::size_t>(da); k < static_cast<std::size_t>(a); ++k) {
                    const std::size_t r = Indice::rango(u.indici(bersagli[k]));
                    std::atomic_ref<std::uint64_t>(insiemeScoperto_[r >> 6]).fetch_or(std::uint64_t{1} << (r & 63), std::memory_order_relaxed);
                }
            });
            return;
        }
        std::vector<std::vector<std::uint64_t>> copie(static_cast<std::size_t>(parti));
        squadra.dividi(static_cast<std::int64_t>(bersagli.size()), parti, [&](int p, std::int64_t da, std::int64_t a) {
            std::vector<std::uint64_t> bit(parole, 0);
            for (auto k = static_cast<std::size_t>(da); k < static_cast<std::size_t>(a); ++k) {
                const std::size_t r = Indice::rango(u.indici(bersagli[k]));
                bit[r >> 6] |= std::uint64_t{1} << (r & 63);
            }
            copie[static_cast<std::size_t>(p)] = std::move(bit);
        });
        squadra.dividi(static_cast<std::int64_t>(parole), parti, [&](int, std::int64_t da, std::int64_t a) {
            for (const std::vector<std::uint64_t>& bit : copie)
                if (!bit.empty())
                    for (auto k = static_cast<std::size_t>(da); k < static_cast<std::size_t>(a); ++k) insiemeScoperto_[k] |= bit[k];
        });
    }

    bool segnato(std::size_t r) const { return (insiemeScoperto_[r >> 6] >> (r & 63)) & 1; }
    void segna(std::size_t r, bool si) {
        const std::uint64_t bit = std::uint64_t{1} << (r & 63);
        if (si) insiemeScoperto_[r >> 6] |= bit;
        else insiemeScoperto_[r >> 6] &= ~bit;
    }
    std::int32_t candidato(std::int32_t c) const { return candidati_ ? posCandidato_[static_cast<std::size_t>(c)] : c - 1; }
    // A covered target that is also a candidate (the listed columns competing among themselves)
    // leaves the competition.
    void escludi(std::int32_t c) {
        if (!candidati_) return;
        const std::int32_t j = posCandidato_[static_cast<std::size_t>(c)];
        if (j < 0) return;
        escluso_[static_cast<std::size_t>(j)] = 1;
        graduatoria([j](auto& g) { g.escludi(j); });
    }

    const Universo& u_;
    const Indice* indice_;
    int T_;
    const Posizioni& bersagli_;
    const Posizioni* candidati_;
    Squadra& squadra_;
    const bool condividiTutto_;   // every search and every look-up shared among the threads
    std::int64_t scoperti_;
    bool esatta_ = false;
    Grezzo<std::int32_t> posCandidato_;
    // By conditioned position; a byte each, as threads write their own.
    Grezzo<std::uint8_t> bersaglio_, coperto_;
    Byte escluso_;
    std::optional<Conteggi> conteggi_;
    std::optional<GraduatoriaDivisa<std::uint8_t>> piccola_;   // scores that fit a byte
    std::optional<GraduatoriaDivisa<std::int32_t>> grande_;
    // The uncovered targets, when the scores are recounted and they are compared one by one (with the
    // index only once fewer than the neighbours of a column).
    Posizioni lista_;
    bool listaPronta_ = false;
    // With the index and recounted scores: one bit per set of six numbers, set while a target holding
    // it is uncovered.
    std::vector<std::uint64_t> insiemeScoperto_;
    std::vector<std::size_t> ranghi_;     // while covering: the sets newly covered
    std::vector<Proprio<std::vector<std::size_t>>> trovati_;   // ... found by each thread, when covering on all
    std::vector<Proprio<Posizioni>> restano_, coperteParti_;   // the list's shares still uncovered and covered
    std::vector<Proprio<Posizioni>> fette_;   // the targets covered, as many for each thread
    Posizioni coperte_;   // ... and the targets holding them
    std::size_t coperteUltime_;   // the targets the last shared covering covered (at first, all)
};

// One run of a greedy cover: the system, the reduced columns being built, the bar and the callback.
class Corsa {
public:
    Corsa(Sistema& s, const CallbackAvanzamento& cb, Avanzamento barra, const ImpostazioniCopertura& impostazioni)
        : s_(s), cb_(cb), barra_(barra), impostazioni_(impostazioni) {}

    Sistema& s_;
    const CallbackAvanzamento& cb_;
    Avanzamento barra_;
    const ImpostazioniCopertura& impostazioni_;
    Squadra squadra_;
    Ridotte ridotte_;
    std::optional<Universo> universo_;

    std::int32_t n() const { return s_.NumCondizionate; }
    const std::uint8_t* condizionata(std::int32_t c) const { return s_.Condizionate.colonna(c); }
    Universo& universo() {
        if (!universo_) universo_.emplace(s_.Condizionate, n(), squadra_);
        return *universo_;
    }
    // The index of the columns by their numbers, when it is small enough.
    const Indice* indice() {
        if (!indiceProvato_) {
            indiceProvato_ = true;
            if (binomiali.c[static_cast<std::size_t>(universo().m())][6] <= Indice::MassimoInsiemi) indice_.emplace(universo(), squadra_);
        }
        return indice_ ? &*indice_ : nullptr;
    }
    std::optional<Indice> indice_;
    bool indiceProvato_ = false;

    // The event loop runs: a stop asked there sets Interrompi.
    void eventi() {
        barra_.soloBarra = false;
        if (cb_ && cb_(barra_)) s_.Interrompi = true;
    }
    bool fermata() const { return s_.Interrompi; }
    // The bar and the phase line change without the event loop.
    void mostra() {
        if (!cb_) return;
        barra_.soloBarra = true;
        cb_(barra_);
        barra_.soloBarra = false;
    }
    void imposta(std::int64_t valore, std::int64_t massimo, int fase, int fasi) {
        barra_.valore = valore;
        barra_.massimo = massimo;
        barra_.fase = fase;
        barra_.fasi = fasi;
    }

    // The conditioned columns that no reduced column covers at T points, in order. The sets of T
    // numbers are those of the numbers that occur, written 1..m in their order.
    Posizioni elencaScoperte(int T) {
        Posizioni lista;
        if (ridotte_.quante() == 0) {
            lista.resize(static_cast<std::size_t>(n()));
            std::iota(lista.begin(), lista.end(), 1);
            return lista;
        }
        const InsiemeSottoinsiemi insieme = sottoinsiemiRidotte(T, 1);
        return elencaSe([&](std::int32_t c) { return !copre(insieme, c); });
    }

    // The conditioned columns c for which tiene(c) holds, in order. Each thread lists its share of
    // the columns, in room made for it beforehand on this thread: memory a thread gets from the
    // system for itself costs it a fault at every page, and threads faulting at once wait for each
    // other (the listing took half as long so). The lists are joined in order.
    template <class F> Posizioni elencaSe(F&& tiene) {
        const int thread = squadra_.thread();
        std::vector<Proprio<Posizioni>> parti(static_cast<std::size_t>(thread));
        if (thread > 1)
            for (int p = 0; p < thread; ++p)
                parti[static_cast<std::size_t>(p)].v.reserve(
                    static_cast<std::size_t>(std::int64_t{n()} * (p + 1) / thread - std::int64_t{n()} * p / thread));
        squadra_.dividi(n(), [&](int p, std::int64_t da, std::int64_t a) {
            Posizioni& l = parti[static_cast<std::size_t>(p)].v;
            for (auto c = static_cast<std::int32_t>(da + 1); c <= a; ++c)
                if (tiene(c)) l.push_back(c);
        });
        std::size_t quante = 0;
        for (const Proprio<Posizioni>& l : parti) quante += l.v.size();
        Posizioni lista;
        lista.reserve(quante);
        for (Proprio<Posizioni>& l : parti) {
            lista.insert(lista.end(), l.v.begin(), l.v.end());
            l.v = {};
        }
        return lista;
    }

    // Drops from a list of conditioned columns, in place, those that the reduced columns from `da` on
    // cover at T points: when the list held the columns that those before `da` leave uncovered, it
    // becomes what elencaScoperte(T) would list, without going through every conditioned column.
    // `posizioni`: the conditioned positions of the reduced columns from `da` on.
    void togliCoperte(Posizioni& lista, int T, std::int32_t da, const Posizioni& posizioni) {
        if (da > ridotte_.quante()) return;
        std::size_t resta = 0;
        const Indice* ind = indice();
        if (ind != nullptr && double(posizioni.size()) * Indice::Vicinato(T, universo().m()) <= double(lista.size())) {
            // Fewer columns near them than listed columns: those near them are looked up.
            std::vector<bool> coperta(static_cast<std::size_t>(n()) + 1, false);
            for (std::int32_t c : posizioni)
                ind->vicini(universo().indici(c), T, [&](std::int32_t d) { coperta[static_cast<std::size_t>(d)] = true; });
            for (std::int32_t c : lista)
                if (!coperta[static_cast<std::size_t>(c)]) lista[resta++] = c;
        } else {
            const InsiemeSottoinsiemi insieme = sottoinsiemiRidotte(T, da);
            for (std::int32_t c : lista)
                if (!copre(insieme, c)) lista[resta++] = c;
        }
        lista.resize(resta);
    }

    // The sets of T numbers (of the numbers that occur, written 1..m) of the reduced columns from
    // `da` on.
    InsiemeSottoinsiemi sottoinsiemiRidotte(int T, std::int32_t da) {
        const Universo& u = universo();
        InsiemeSottoinsiemi insieme(T, std::max(u.m(), T));
        for (std::int32_t r = da; r <= ridotte_.quante(); ++r) {
            // Only the numbers that occur count; a set holding another covers nothing.
            std::array<std::uint8_t, 6> dentro;
            int k = 0;
            for (std::uint8_t x : Ordinata(ridotte_.colonna(r)))
                if (u.posto(x) >= 0) dentro[static_cast<std::size_t>(k++)] = static_cast<std::uint8_t>(u.posto(x) + 1);
            if (k == 6) {
                insieme.aggiungi(dentro.data());
                continue;
            }
            for (unsigned scelta = 0; scelta < (1u << k); ++scelta) {
                if (std::popcount(scelta) != T) continue;
                std::array<std::uint8_t, 6> sotto;
                int t = 0;
                for (int i = 0; i < k; ++i)
                    if (scelta & (1u << i)) sotto[static_cast<std::size_t>(t++)] = dentro[static_cast<std::size_t>(i)];
                insieme.segna(sotto.data());
            }
        }
        return insieme;
    }
    // Whether conditioned column c holds one of the sets (the universe built already).
    bool copre(const InsiemeSottoinsiemi& insieme, std::int32_t c) const {
        const std::uint8_t* a = universo_->indici(c);
        const std::array<std::uint8_t, 6> numeri{static_cast<std::uint8_t>(a[0] + 1), static_cast<std::uint8_t>(a[1] + 1),
                                                  static_cast<std::uint8_t>(a[2] + 1), static_cast<std::uint8_t>(a[3] + 1),
                                                  static_cast<std::uint8_t>(a[4] + 1), static_cast<std::uint8_t>(a[5] + 1)};
        return insieme.contiene(numeri.data());
    }

    template <class G> bool scegli(G& g, std::int32_t da, std::int32_t& migliore);
    bool completamento(const Posizioni& lista, int T);
    bool coperturaAvida(Posizioni& lista, int P, std::int32_t posizioni);
    bool riduciColonneScoperte(int P, const Posizioni& lista, std::optional<Conteggi> contati);
    bool prosegui(int T);
    bool continua(const Posizioni& lista, int T);
};

// The best candidate from `da` on (-1: none scores), as a scan in position order finds it: the event
// loop runs at each improvement of the best score met on the way. Returns false when stopped there.
template <class G> bool Corsa::scegli(G& g, std::int32_t da, std::int32_t& migliore) {
    std::int32_t punteggio = 0;
    migliore = g.migliore(da, punteggio);
    if (migliore < 0) return true;
    if (!cb_) return !fermata();   // nothing can change the flag at the improvements
    std::int32_t trovato = 0;
    punteggio = 0;
    for (std::int32_t j = g.primoMaggiore(da, 0, trovato); j >= 0; j = g.primoMaggiore(j + 1, punteggio, trovato)) {
        punteggio = trovato;
        eventi();
        if (fermata()) return false;
        if (j >= migliore) break;   // the best one: no later candidate improves on it
    }
    return true;
}

// The greedy completion loop: every conditioned column is a candidate, scored by the listed columns
// still uncovered that it covers; the first best is appended until none is left uncovered.
// Returns false when stopped.
bool Corsa::completamento(const Posizioni& lista, int T) {
    Avido avido(universo(), indice(), T, lista, nullptr, impostazioni_, squadra_);
    const std::int32_t puntiControllo = n() / 500;
    while (true) {
        // Scoring: the event loop every 500 candidates.
        for (std::int32_t k = 0; k < puntiControllo; ++k) {
            eventi();
            if (fermata()) return false;
            if (!cb_) break;   // nothing can change the flag meanwhile
        }
        std::int32_t punteggio = 0;
        const std::int32_t migliore = avido.graduatoria([&](auto& g) { return g.migliore(0, punteggio); });
        if (migliore < 0) return true;
        ridotte_.aggiungi(condizionata(migliore + 1));
        barra_.valore = barra_.massimo - avido.scoperti();
        eventi();
        if (fermata()) return false;
        avido.copri(migliore + 1);
        if (avido.scoperti() == 0) return true;
    }
}

// Phase 3 of "metodo 4": candidates from the first uncovered listed column on, scored by the listed
// columns the table records (list positions up to `posizioni`) still uncovered. `lista` (the columns
// the quick reduction leaves uncovered) ends up holding those still uncovered.
bool Corsa::coperturaAvida(Posizioni& lista, int P, std::int32_t posizioni) {
    Universo& u = universo();
    const auto U = static_cast<std::int32_t>(lista.size());
    const std::int32_t registrate = std::clamp(posizioni, 0, U);
    const std::int32_t rapide = ridotte_.quante();
    Posizioni aggiunte;   // the conditioned positions of the columns appended here
    imposta(0, U, 3, 3);
    eventi();
    {   // the table's cover, whose memory is given back before the continuation
        const Posizioni bersagli(lista.begin(), lista.begin() + registrate);
        Avido avido(u, indice(), P, bersagli, nullptr, impostazioni_, squadra_);
        std::int32_t primaScopertaLista = 0;
        std::int32_t primaScoperta = u.primaUguale(lista[0]);
        while (true) {
            std::int32_t migliore = -1;
            if (!avido.graduatoria([&](auto& g) { return scegli(g, primaScoperta - 1, migliore); })) return false;
            if (migliore < 0) break;   // no candidate scores: the continuation takes the rest
            ridotte_.aggiungi(condizionata(migliore + 1));
            aggiunte.push_back(migliore + 1);
            avido.copri(migliore + 1);
            const std::int64_t ancora = avido.scoperti() + (U - registrate);
            while (primaScopertaLista < registrate && avido.coperto(static_cast<std::size_t>(primaScopertaLista))) ++primaScopertaLista;
            eventi();
            if (fermata()) return false;
            if (ancora > 0) primaScoperta = u.primaUguale(lista[static_cast<std::size_t>(primaScopertaLista)]);
            barra_.valore = U - ancora;
            eventi();
            if (fermata()) return false;
            if (ancora == 0) return true;
        }
    }
    // The continuation: the columns appended here are the only ones that can cover a listed column.
    eventi();
    togliCoperte(lista, P, rapide + 1, aggiunte);
    return continua(lista, P);
}

// The phase 3 that needs no table: the candidates are the listed columns the reduced ones leave
// uncovered (`lista`, as elencaScoperte(P) lists them) themselves.
// `contati`: the list's counts at P points, when they are made already.
bool Corsa::riduciColonneScoperte(int P, const Posizioni& lista, std::optional<Conteggi> contati) {
    if (fermata()) return false;
    if (lista.empty()) return true;
    const auto U = static_cast<std::int32_t>(lista.size());
    imposta(0, U, 3, 3);
    eventi();
    Avido avido(universo(), indice(), P, lista, &lista, impostazioni_, squadra_, std::move(contati));
    while (true) {
        std::int32_t migliore = -1;
        if (!avido.graduatoria([&](auto& g) { return scegli(g, 0, migliore); })) return false;
        if (migliore < 0) return true;   // an uncovered listed column covers at least itself
        const std::int32_t scelta = lista[static_cast<std::size_t>(migliore)];
        ridotte_.aggiungi(condizionata(scelta));
        avido.copri(scelta);
        barra_.valore = U - avido.scoperti();
        eventi();
        if (fermata()) return false;
        if (avido.scoperti() == 0) return true;
    }
}

bool Corsa::prosegui(int T) {
    eventi();
    return continua(elencaScoperte(T), T);
}

// The continuation once the columns left uncovered are listed.
bool Corsa::continua(const Posizioni& lista, int T) {
    if (lista.empty()) return true;
    if (barra_.massimo == n()) {
        imposta(0, static_cast<std::int64_t>(lista.size()), 3, 3);
        eventi();
    }
    return completamento(lista, T);
}

EsitoCopertura Concludi(Corsa& corsa, bool completa) {
    EsitoCopertura esito;
    esito.stato = completa ? StatoRiduzione::Completata : StatoRiduzione::Interrotta;
    corsa.ridotte_.versa(corsa.s_.Ridotte);
    esito.barra = corsa.barra_;
    esito.barra.soloBarra = false;
    return esito;
}

EsitoCopertura Fallimento(const char* testo, const Avanzamento& barra) {
    EsitoCopertura esito;
    esito.stato = StatoRiduzione::Fallita;
    esito.errore = testo;
    esito.messaggio = PrefissoErrore + esito.errore;
    esito.barra = barra;
    return esito;
}

void ControllaPunti(int T) {
    if (T < 1 || T > 6) throw std::invalid_argument("cover points 1..6");
}

// The row of the incidence table whose widening would pass the memory budget (0: none does).
// `conteggi`: the list's counts at P points, when they were made to find it.
std::int32_t RigaSenzaMemoria(Universo& u, const Posizioni& lista, int P, std::uint64_t memoria, Squadra& squadra,
                              std::optional<Conteggi>& conteggi) {
    const std::uint64_t righe = static_cast<std::uint64_t>(u.n());
    const std::uint64_t massimoK = memoria / (2 * righe);
    if (lista.size() <= massimoK) return 0;   // no row can need more entries than there are listed columns
    // ... nor more than the columns near it.
    if (Indice::Vicinato(P, u.m()) * double(u.molteplicita()) <= double(massimoK)) return 0;
    conteggi.emplace(u, P);
    conteggi->aggiungi(lista.data(), lista.size(), 1, squadra);
    // The first such row of each thread's share; the first of them.
    std::vector<std::int32_t> prime(static_cast<std::size_t>(squadra.thread()), 0);
    squadra.dividi(u.n(), [&](int p, std::int64_t da, std::int64_t a) {
        for (auto i = static_cast<std::int32_t>(da + 1); i <= a; ++i)
            if (static_cast<std::uint64_t>(conteggi->punteggio(i)) > massimoK) {
                prime[static_cast<std::size_t>(p)] = i;
                return;
            }
    });
    for (std::int32_t i : prime)
        if (i > 0) return i;
    return 0;
}

} // namespace

EsitoCopertura ProseguiRiduzione(Sistema& s, std::int16_t PuntiGaranzia, Avanzamento& barra,
                                 const CallbackAvanzamento& avanzamento, const ImpostazioniCopertura& impostazioni) {
    ControllaPunti(PuntiGaranzia);
    Corsa corsa(s, avanzamento, barra, impostazioni);
    bool caricate = false;   // the reduced columns in the run's own list
    try {
        if (s.NumCondizionate < 1) throw ErroreCopertura{IndiceFuoriIntervallo};
        ControllaColonne(s.Condizionate, s.NumCondizionate, corsa.squadra_);
        ControllaColonne(s.Ridotte, s.Ridotte.capacita(), corsa.squadra_);
        corsa.ridotte_.carica(s.Ridotte);
        caricate = true;
        const bool completa = corsa.prosegui(PuntiGaranzia);
        EsitoCopertura esito = Concludi(corsa, completa);
        barra = esito.barra;
        return esito;
    } catch (const ErroreCopertura& e) {
        return Fallimento(e.testo, barra);
    } catch (const std::bad_alloc&) {
        // The columns appended so far stay.
        if (caricate) try { corsa.ridotte_.versa(s.Ridotte); } catch (const std::bad_alloc&) {}
        return Fallimento(MemoriaEsaurita, corsa.barra_);
    }
}

EsitoCopertura RiduzioneCopertura(Sistema& s, int punti, Compressione compressione, ParametriRiduzione& parametri,
                                  const CallbackAvanzamento& avanzamento, const ImpostazioniCopertura& impostazioni,
                                  const CallbackErrore& errore) {
    ControllaPunti(punti);
    const std::int32_t n = s.NumCondizionate;
    Corsa corsa(s, avanzamento, Avanzamento{}, impostazioni);
    try {
        if (n < 1) throw ErroreCopertura{IndiceFuoriIntervallo};
        ControllaColonne(s.Condizionate, n, corsa.squadra_);
    } catch (const ErroreCopertura& e) {
        s.Ridotte.svuota(6);
        return Fallimento(e.testo, corsa.barra_);
    } catch (const std::bad_alloc&) {
        return Fallimento(MemoriaEsaurita, corsa.barra_);
    }

    // Phase 1: the quick reduction.
    s.Interrompi = false;
    std::int16_t soglia = static_cast<std::int16_t>(punti);
    std::int16_t metodo = 1;
    switch (compressione) {
    case Compressione::Minima: parametri = {false, 5}; break;
    case Compressione::Media: parametri = {false, 2}; metodo = 0; break;
    case Compressione::Massima: parametri = {true, 0}; soglia = static_cast<std::int16_t>(punti - 2); break;
    }
    corsa.imposta(0, MassimoBarraRiduzione(n, metodo, parametri.RiduzioneAl100), 1, 3);
    corsa.mostra();
    CallbackAvanzamento fase1;
    if (avanzamento) {
        fase1 = [&](const Avanzamento& a) {
            Avanzamento b = a;
            b.fase = 1;
            b.fasi = 3;
            return avanzamento(b);
        };
    }
    const EsitoRiduzione rapida = RiduciSistema(s, soglia, metodo, parametri, fase1, &corsa.squadra_);
    corsa.barra_.valore = rapida.barra.valore;
    corsa.barra_.massimo = rapida.barra.massimo;
    if (rapida.stato == StatoRiduzione::Fallita && errore) errore(rapida.messaggio);
    if (s.Interrompi) {
        EsitoCopertura esito;
        esito.stato = StatoRiduzione::Interrotta;
        esito.barra = corsa.barra_;
        return esito;
    }
    try {
        corsa.ridotte_.carica(s.Ridotte);
        Posizioni lista = corsa.elencaScoperte(punti);
        if (lista.empty()) return Concludi(corsa, true);

        // Phase 2: the incidence table, as far as the memory budget lets it grow.
        corsa.imposta(0, n, 2, 3);
        corsa.eventi();
        std::optional<Conteggi> contati;
        const std::int32_t senzaMemoria =
            RigaSenzaMemoria(corsa.universo(), lista, punti, impostazioni.memoriaTabella, corsa.squadra_, contati);
        if (senzaMemoria == 0) contati.reset();
        const std::int32_t ultimaRiga = senzaMemoria > 0 ? senzaMemoria - 1 : n;
        for (std::int32_t i = 20; i <= ultimaRiga; i += 20) {
            corsa.barra_.valore = i;
            corsa.eventi();
            if (corsa.fermata()) return Concludi(corsa, false);
        }
        if (senzaMemoria > 0) {
            return Concludi(corsa, corsa.riduciColonneScoperte(punti, lista, std::move(contati)));
        }

        // Phase 3: the greedy cover.
        return Concludi(corsa, corsa.coperturaAvida(lista, punti, impostazioni.posizioniTabella));
    } catch (const std::bad_alloc&) {
        try { corsa.ridotte_.versa(s.Ridotte); } catch (const std::bad_alloc&) {}
        return Fallimento(MemoriaEsaurita, corsa.barra_);
    }
}

EsitoCopertura RiduzioneCompressa2(Sistema& s, int punti, ParametriRiduzione& parametri,
                                   const CallbackAvanzamento& avanzamento, const ImpostazioniCopertura& impostazioni) {
    ControllaPunti(punti);
    const std::int32_t n = s.NumCondizionate;
    Corsa corsa(s, avanzamento, Avanzamento{}, impostazioni);
    try {
        if (n < 1) throw ErroreCopertura{IndiceFuoriIntervallo};
        ControllaColonne(s.Condizionate, n, corsa.squadra_);
    } catch (const ErroreCopertura& e) {
        return Fallimento(e.testo, corsa.barra_);
    } catch (const std::bad_alloc&) {
        return Fallimento(MemoriaEsaurita, corsa.barra_);
    }
    s.DescrizioneSistema = DescrizioneGaranzia(punti);
    parametri.LivelloCompressione = 10;
    parametri.RiduzioneAl100 = true;
    PreparaSistemaRiduzione(s);
    s.Interrompi = false;
    bool completa = false;
    try {
        // Phase 1: the columns the first one leaves uncovered.
        const std::uint8_t* seme = s.Condizionate.colonna(1);
        corsa.ridotte_.aggiungi(seme);
        corsa.imposta(0, n, 1, 2);
        corsa.eventi();
        const Maschera m(seme);
        const Posizioni lista = corsa.elencaSe([&](std::int32_t c) { return m.conta(s.Condizionate.colonna(c)) < punti; });
        // The bar moves every 100 columns, as when they were compared one by one.
        completa = true;
        for (std::int32_t c = 100; c <= n; c += 100) {
            corsa.barra_.valore = c;
            corsa.eventi();
            if (corsa.fermata()) {
                completa = false;
                break;
            }
        }
        // Phase 2: the greedy completion.
        if (completa && !lista.empty()) {
            corsa.imposta(0, static_cast<std::int64_t>(lista.size()), 2, 2);
            corsa.eventi();
            completa = corsa.completamento(lista, punti);
        }
        EsitoCopertura esito = Concludi(corsa, completa);
        if (!completa) DescriviRiduzioneIncompleta(s);
        return esito;
    } catch (const std::bad_alloc&) {
        try { corsa.ridotte_.versa(s.Ridotte); } catch (const std::bad_alloc&) {}
        DescriviRiduzioneIncompleta(s);
        return Fallimento(MemoriaEsaurita, corsa.barra_);
    }
}

ArgomentiRiduzione ArgomentiMetodo(const SceltaRiduzione& scelta, std::int16_t livello, std::int32_t numCondizionate) {
    ArgomentiRiduzione a;
    a.punti = scelta.punti;
    a.SogliaPunti = static_cast<std::int16_t>(scelta.punti - 1);
    a.descrizione = "N-" + std::to_string(6 - scelta.punti) + " (" + std::to_string(scelta.punti) + " punti)";
    a.parametri.LivelloCompressione = livello;
    a.parametri.RiduzioneAl100 = scelta.al100;
    a.descrizione += scelta.al100 ? ", al 100%" : ", non al 100%";
    if (!a.parametri.RiduzioneAl100) ++a.SogliaPunti;
    if (scelta.metodo == 1) a.MetodoRiduzione = 1;
    if (scelta.metodo == 2 && a.parametri.RiduzioneAl100) {
        a.MetodoRiduzione = 2;
        ++a.SogliaPunti;
    }
    if (scelta.metodo == 3) {
        a.parametri.RiduzioneAl100 = false;
        a.MetodoRiduzione = 3;
        ++a.SogliaPunti;
        a.parametri.LivelloCompressione = 2;
    }
    if (a.parametri.LivelloCompressione == 0 && !a.parametri.RiduzioneAl100) {
        if (scelta.metodo == 1) a.parametri.LivelloCompressione = 5;
        if (scelta.metodo == 2) a.parametri.LivelloCompressione = 19;
    }
    a.massimoBarra = MassimoBarraRiduzione(numCondizionate, a.MetodoRiduzione, a.parametri.RiduzioneAl100);
    return a;
}

bool RichiedeConferma(const SceltaRiduzione& scelta, std::int32_t numCondizionate) {
    if (scelta.metodo != 4) return false;
    return numCondizionate > (scelta.ultra ? 10'000 : 70'000);
}

void PreparaSistemaRiduzione(Sistema& s) {
    s.Settine.svuota(7);
    s.NumEsaminate = 0;
    s.SistemaSalvato = false;
    s.PercentualiCalcolate = false;
}

void DescriviRiduzioneIncompleta(Sistema& s) {
    if (s.Ridotte.capacita() == 0) s.DescrizioneSistema = "Nessuna";
    else s.DescrizioneSistema = s.DescrizioneSistema.substr(0, 13) + ", non completato";
}

} // namespace quintora
