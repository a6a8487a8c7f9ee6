#pragma once
// The scores of the greedy covers (`Conteggi`): how many target columns each column covers at T
// points, counted through the subsets of the targets, and how many targets at once are added or
// removed on several threads, every count written by one thread alone.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/parallelo.h"
#include "engine/reduction/combinazioni.h"
#include "engine/reduction/memoria_grande.h"
#include "engine/reduction/universo.h"

namespace quintora::copertura {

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

} // namespace quintora::copertura
