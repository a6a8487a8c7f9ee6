#pragma once
// A set of k-subsets of 1..90 as one bit per subset (C(90,5) = 43,949,268 bits for k = 5), so that
// "a column shares at least k numbers with some marked column" costs C(6,k) look-ups.
// Columns are six distinct numbers 1..90 in ascending order.
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace quintora {

class InsiemeSottoinsiemi {
public:
    // k in 1..6, the numbers of the columns 1..massimo (k..90): a bit for each k-subset of them.
    // Throws std::bad_alloc when the bits can't be had.
    explicit InsiemeSottoinsiemi(int k, int massimo = 90);

    int k() const { return k_; }
    // Marks (or unmarks) every k-subset of the column.
    void aggiungi(const std::uint8_t* colonna);
    void togli(const std::uint8_t* colonna);
    // Marks the k numbers given (ascending).
    void segna(const std::uint8_t* numeri) {
        const std::uint32_t r = rango(numeri, k_);
        bit_[r >> 6] |= std::uint64_t{1} << (r & 63);
    }
    // True when some k-subset of the column is marked.
    bool contiene(const std::uint8_t* colonna) const;
    // True when the k numbers given (ascending) are one marked subset.
    bool marcato(const std::uint8_t* numeri) const {
        const std::uint32_t r = rango(numeri, k_);
        return (bit_[r >> 6] >> (r & 63)) & 1;
    }
    // True when every k-subset of the column is marked.
    bool contieneTutti(const std::uint8_t* colonna) const;

    // Rank of a k-subset (ascending numbers 1..90) in the colex order, 0..C(90,k)-1.
    static std::uint32_t rango(const std::uint8_t* numeri, int k);

private:
    struct Libera { void operator()(std::uint64_t* p) const { std::free(p); } };
    int k_;
    int quanti_;   // C(6,k)
    std::unique_ptr<std::uint64_t[], Libera> bit_;
};

} // namespace quintora
