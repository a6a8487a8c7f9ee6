#pragma once
// The large working arrays of the greedy covers: memory in pages of 2 MiB where the system offers
// them, taken from the system only where written; arrays that threads fill side by side; fetching
// memory ahead of reading it.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/core/parallelo.h"

namespace quintora::copertura {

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
inline void Popola(void* p, std::size_t byte) {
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

} // namespace quintora::copertura
