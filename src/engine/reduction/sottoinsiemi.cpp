#include "engine/reduction/sottoinsiemi.h"

#include <array>
#include <new>

namespace quintora {
namespace {

// C(n, t) for n = 0..90, t = 0..6; C(90,6) - 1 fits in 32 bits.
struct Binomiali {
    std::array<std::array<std::uint32_t, 7>, 91> c{};
    constexpr Binomiali() {
        for (int n = 0; n <= 90; ++n) {
            c[n][0] = 1;
            for (int t = 1; t <= 6; ++t)
                c[n][t] = n == 0 ? 0 : c[n - 1][t - 1] + c[n - 1][t];
        }
    }
};
constexpr Binomiali binomiali;

// The positions 0..5 of each k-subset of a column, for k = 1..6.
struct Scelte {
    std::array<std::array<std::array<std::uint8_t, 6>, 20>, 7> pos{};
    std::array<int, 7> quante{};
    constexpr Scelte() {
        for (int maschera = 1; maschera < 64; ++maschera) {
            int k = 0;
            std::array<std::uint8_t, 6> p{};
            for (int i = 0; i < 6; ++i)
                if (maschera & (1 << i)) p[k++] = static_cast<std::uint8_t>(i);
            pos[k][quante[k]++] = p;
        }
    }
};
constexpr Scelte scelte;

// Rank contribution of number n (1..90) at place t (1-based) of the subset.
inline std::uint32_t termine(std::uint8_t n, int t) { return binomiali.c[n - 1][t]; }

} // namespace

InsiemeSottoinsiemi::InsiemeSottoinsiemi(int k) : k_(k), quanti_(scelte.quante[static_cast<std::size_t>(k)]) {
    const std::size_t parole = (binomiali.c[90][k] + 63) / 64;
    // calloc: the pages of a large, sparse set are only touched where bits are set.
    bit_.reset(static_cast<std::uint64_t*>(std::calloc(parole, sizeof(std::uint64_t))));
    if (!bit_) throw std::bad_alloc();
}

std::uint32_t InsiemeSottoinsiemi::rango(const std::uint8_t* numeri, int k) {
    std::uint32_t r = 0;
    for (int t = 1; t <= k; ++t) r += termine(numeri[t - 1], t);
    return r;
}

void InsiemeSottoinsiemi::aggiungi(const std::uint8_t* colonna) {
    const auto& pos = scelte.pos[static_cast<std::size_t>(k_)];
    for (int i = 0; i < quanti_; ++i) {
        std::uint32_t r = 0;
        for (int t = 0; t < k_; ++t) r += termine(colonna[pos[i][t]], t + 1);
        bit_[r >> 6] |= std::uint64_t{1} << (r & 63);
    }
}

void InsiemeSottoinsiemi::togli(const std::uint8_t* colonna) {
    const auto& pos = scelte.pos[static_cast<std::size_t>(k_)];
    for (int i = 0; i < quanti_; ++i) {
        std::uint32_t r = 0;
        for (int t = 0; t < k_; ++t) r += termine(colonna[pos[i][t]], t + 1);
        bit_[r >> 6] &= ~(std::uint64_t{1} << (r & 63));
    }
}

bool InsiemeSottoinsiemi::contiene(const std::uint8_t* colonna) const {
    const auto segnato = [&](std::uint32_t r) { return (bit_[r >> 6] >> (r & 63)) & 1; };
    if (k_ == 3 || k_ == 4) {
        // Many subsets of few places: each number's term for each place once, the subsets by sums.
        std::array<std::array<std::uint32_t, 6>, 5> t;
        for (int x = 0; x < 6; ++x)
            for (int q = 1; q <= k_; ++q) t[static_cast<std::size_t>(q)][static_cast<std::size_t>(x)] = termine(colonna[x], q);
        const auto& t1 = t[1];
        const auto& t2 = t[2];
        const auto& t3 = t[3];
        if (k_ == 3) {
            for (std::size_t l = 2; l < 6; ++l)
                for (std::size_t j = 1; j < l; ++j)
                    for (std::size_t i = 0; i < j; ++i)
                        if (segnato(t3[l] + t2[j] + t1[i])) return true;
            return false;
        }
        const auto& t4 = t[4];
        for (std::size_t h = 3; h < 6; ++h)
            for (std::size_t l = 2; l < h; ++l)
                for (std::size_t j = 1; j < l; ++j)
                    for (std::size_t i = 0; i < j; ++i)
                        if (segnato(t4[h] + t3[l] + t2[j] + t1[i])) return true;
        return false;
    }
    const auto& pos = scelte.pos[static_cast<std::size_t>(k_)];
    for (int i = 0; i < quanti_; ++i) {
        std::uint32_t r = 0;
        for (int t = 0; t < k_; ++t) r += termine(colonna[pos[i][t]], t + 1);
        if (bit_[r >> 6] & (std::uint64_t{1} << (r & 63))) return true;
    }
    return false;
}

bool InsiemeSottoinsiemi::contieneTutti(const std::uint8_t* colonna) const {
    const auto& pos = scelte.pos[static_cast<std::size_t>(k_)];
    for (int i = 0; i < quanti_; ++i) {
        std::uint32_t r = 0;
        for (int t = 0; t < k_; ++t) r += termine(colonna[pos[i][t]], t + 1);
        if (!(bit_[r >> 6] & (std::uint64_t{1} << (r & 63)))) return false;
    }
    return true;
}

} // namespace quintora
