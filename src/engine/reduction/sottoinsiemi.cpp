/*
 * Keeps a set of k-number subsets as one bit per rank, where a subset's rank is the sum of one
 * binomial-table term per place. aggiungi marks every k-subset of a six-number column, picking
 * them through the position lists of scelte. togli clears them, contiene asks whether any is
 * marked and contieneTutti whether all are. The bit array is sized at construction for the subsets
 * of 1..massimo, so any column passed later must give ranks below that count.
 */
#include "engine/reduction/sottoinsiemi.h"

#include <new>

#include "engine/reduction/combinazioni.h"

namespace quintora {
namespace {

// Rank contribution of number n (1..90) at place t (1-based) of the subset.
inline std::uint32_t termine(std::uint8_t n, int t) { return binomiali.c[n - 1][t]; }

} // namespace

InsiemeSottoinsiemi::InsiemeSottoinsiemi(int k, int massimo) : k_(k), quanti_(scelte.quante[static_cast<std::size_t>(k)]) {
    // The subsets of 1..massimo come first in the order of the ranks.
    const std::size_t parole = (binomiali.c[static_cast<std::size_t>(massimo)][k] + 63) / 64;
    // calloc: the pages of a large, sparse set are only touched where bits are set.
    bit_.reset(static_cast<std::uint64_t*>(std::calloc(parole, sizeof(std::uint64_t))));
    // calloc reports failure with a null pointer, so the failure is raised here as bad_alloc.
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
        // Word r >> 6 and bit r & 63 hold the subset, so rank 130 sets bit 2 of word 2.
        bit_[r >> 6] |= std::uint64_t{1} << (r & 63);
    }
}

void InsiemeSottoinsiemi::togli(const std::uint8_t* colonna) {
    const auto& pos = scelte.pos[static_cast<std::size_t>(k_)];
    for (int i = 0; i < quanti_; ++i) {
        std::uint32_t r = 0;
        for (int t = 0; t < k_; ++t) r += termine(colonna[pos[i][t]], t + 1);
        // Bits are cleared with no count, so a subset that another added column also holds is
        // cleared as well.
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
        // The scan stops at the first unmarked subset, so the result is true only when all quanti_
        // subsets are marked.
        if (!(bit_[r >> 6] & (std::uint64_t{1} << (r & 63)))) return false;
    }
    return true;
}

} // namespace quintora
