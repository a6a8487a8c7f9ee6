#pragma once
// The conditioned columns by the set of six numbers they hold (`Indice`): the columns near a column
// (sharing at least T numbers) listed without a scan.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/parallelo.h"
#include "engine/reduction/combinazioni.h"
#include "engine/reduction/memoria_grande.h"
#include "engine/reduction/universo.h"

namespace quintora::copertura {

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
        ViciniRanghi(u_.m(), a, T, std::forward<G>(g), parte, parti);
    }
    // The same for sets of six of m numbers (0 .. m - 1), with or without an index.
    template <class G> static void ViciniRanghi(int m, const std::uint8_t* a, int T, G&& g, int parte = 0, int parti = 1) {
        std::array<std::uint8_t, 90> fuori;
        int nf = 0;
        for (int x = 0, j = 0; x < m; ++x) {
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

} // namespace quintora::copertura
