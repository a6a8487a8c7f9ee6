#pragma once
// The conditioned columns as the greedy covers read them (`Universo`): the numbers that occur
// renumbered 0..m-1, each column's numbers renumbered and ascending, and which columns hold the
// same numbers. Beside it, the small helpers on one column of six numbers.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "engine/core/colonne.h"
#include "engine/core/parallelo.h"
#include "engine/reduction/memoria_grande.h"

namespace quintora::copertura {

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

inline bool Valida(const std::uint8_t* c) {
    std::uint64_t visti[2] = {0, 0};
    for (int i = 0; i < 6; ++i) {
        const std::uint8_t n = c[i];
        if (n == 0 || n > 90 || ((visti[n >> 6] >> (n & 63)) & 1)) return false;
        visti[n >> 6] |= std::uint64_t{1} << (n & 63);
    }
    return true;
}

inline std::array<std::uint8_t, 6> Ordinata(const std::uint8_t* c) {
    std::array<std::uint8_t, 6> a;
    std::copy(c, c + 6, a.begin());
    for (std::size_t i = 1; i < 6; ++i)   // most columns are in order already
        for (std::size_t k = i; k > 0 && a[k - 1] > a[k]; --k) std::swap(a[k - 1], a[k]);
    return a;
}

// Six bytes as one number that orders like them.
inline std::uint64_t Chiave(const std::uint8_t* c) {
    std::uint64_t k = 0;
    for (int i = 0; i < 6; ++i) k = k << 8 | c[i];
    return k;
}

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

} // namespace quintora::copertura
