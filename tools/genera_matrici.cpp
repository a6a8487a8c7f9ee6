// Builds the matrix library that ships in data/matrici. It is a tool: neither the build nor the
// tests run it, and the files it writes are kept in the repository as data.
//  - the thirteen crossword files (6X6_G5.cru ... 10X9_G5.cru): positions 1..n fill the grid row by
//    row; every row and every column of the grid gets its own columns, a cover of the line's
//    numbers at the file's guarantee (every G numbers of the line lie together in one column),
//    padded with further columns of the line up to the file's fixed column count;
//  - the reduction matrices 07N_G3.mtr ... 30N_G4.mtr (nnN_Gt.mtr) for forecasts of 7 to 30 numbers
//    at guarantees 3, 4 and 5: every six positions of the forecast share at least t positions with
//    some column.
// Every file is verified exhaustively before it is written.
//
//   genera_matrici <cartella> [milioni di letture = 20000] [colonne massime = 3000] [-jN] [-sK] [cru|T|N:T]...
//
// The search of a matrix is bounded by its work, counted in look-ups of a draw's coverage (about
// 50 to 150 million a second on one core), not by the clock; a matrix whose counting bound B is
// above 250 columns gets B / 250 times the budget. It starts from the matrix already in the
// folder (a file that is sound for its n and t) and from constructions of the matrix's guarantee,
// each annealed by four searches with their own seeds and temperatures, and keeps the smallest
// cover (see generaRiduzione), then searches at one column fewer at a time, by annealing and then
// by tabu search, while a cover of that size is found: a matrix never grows. Each cover smaller
// than the folder's file is written as soon as it is found, so a run stopped early (the searches of
// the larger matrices take hours) keeps what it found. With its fixed seeds, the same arguments and
// the same folder give the same files however busy the machine and whatever N of -jN (another
// compiler or math library may round an acceptance test differently and take another path). The
// last arguments choose what to build (everything when none is given): "cru", a guarantee for all
// its sizes, or one matrix as "n:t"; -jN runs N searches at a time; -sK (K > 0) moves every seed, so
// the same run searches from other random starts. For example, the 3-point
// matrices from the folder's own files:
//   build/genera_matrici data/matrici 10000 3000 -j3 3
// How the files in data/matrici were made is told in data/matrici/README.md.
//
// Prints one line per matrix: n, t, columns, the counting lower bound, the seconds taken.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <new>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Maschera = std::uint32_t;  // a set of positions 1..31: bit p-1 for position p
using Orologio = std::chrono::steady_clock;

std::array<std::array<std::uint64_t, 33>, 33> binomiale{};

void preparaBinomiali() {
    for (int a = 0; a <= 32; ++a) {
        binomiale[a][0] = 1;
        for (int b = 1; b <= a; ++b) binomiale[a][b] = binomiale[a - 1][b - 1] + (b <= a - 1 ? binomiale[a - 1][b] : 0);
    }
}

std::uint64_t C(int a, int b) { return a < 0 || b < 0 || b > a ? 0 : binomiale[a][b]; }

std::vector<int> elementi(Maschera m) {
    std::vector<int> e;
    while (m) {
        e.push_back(std::countr_zero(m));
        m &= m - 1;
    }
    return e;
}

// Calls f with every k-subset of `da` (as a mask).
void perSottoinsiemi(const std::vector<int>& da, int k, const std::function<void(Maschera)>& f) {
    const int n = static_cast<int>(da.size());
    if (k > n) return;
    std::vector<int> idx(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) idx[static_cast<std::size_t>(i)] = i;
    while (true) {
        Maschera m = 0;
        for (int i : idx) m |= Maschera{1} << da[static_cast<std::size_t>(i)];
        f(m);
        int i = k - 1;
        while (i >= 0 && idx[static_cast<std::size_t>(i)] == n - k + i) --i;
        if (i < 0) return;
        ++idx[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < k; ++j) idx[static_cast<std::size_t>(j)] = idx[static_cast<std::size_t>(j - 1)] + 1;
    }
}

// Plain check: every k (six: every draw) of the n positions meet some column in at least t
// positions.
bool verificaRiduzione(int n, int t, const std::vector<Maschera>& colonne, int k = 6) {
    std::vector<int> tutti(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) tutti[static_cast<std::size_t>(i)] = i;
    bool ok = true;
    perSottoinsiemi(tutti, k, [&](Maschera d) {
        if (!ok) return;
        for (Maschera c : colonne)
            if (std::popcount(d & c) >= t) return;
        ok = false;
    });
    return ok;
}

// Counting bound: one column meets at most sum_{i>=t} C(6,i) C(n-6,k-i) of the C(n,k) sets of k
// numbers (the draws when k = 6).
std::uint64_t limiteInferiore(int n, int t, int k = 6) {
    std::uint64_t coperte = 0;
    for (int i = t; i <= std::min(6, k); ++i) coperte += C(6, i) * C(n - 6, k - i);
    return (C(n, k) + coperte - 1) / coperte;
}

// Colex rank of a six-subset of {0..n-1}, n <= 30, by two table lookups: the low 15 positions
// give their part of the rank directly, the high ones depend on how many low positions precede.
class Ranghi {
public:
    Ranghi() : basso_(std::size_t{1} << 15), alto_(std::size_t{7} << 15) {
        for (Maschera l = 0; l < (Maschera{1} << 15); ++l) {
            const int k = std::popcount(l);
            if (k > 6) continue;
            std::uint32_t r = 0;
            int i = 1;
            for (int p : elementi(l)) r += static_cast<std::uint32_t>(C(p, i++));
            // The low part's rank, and in the high bits where the high part's entries start.
            basso_[l] = r | static_cast<std::uint32_t>(k) << 16;
            for (int prima = 0; prima + k <= 6; ++prima) {
                std::uint32_t a = 0;
                int j = prima + 1;
                for (int p : elementi(l)) a += static_cast<std::uint32_t>(C(p + 15, j++));
                alto_[(std::size_t{l} << 3 | static_cast<std::size_t>(prima)) - (std::size_t{l})] = a;
            }
        }
    }
    std::uint32_t operator()(Maschera m) const {
        const std::uint32_t b = basso_[m & 0x7fffu];
        const std::size_t h = m >> 15;
        return (b & 0xffffu) + alto_[(h << 3 | b >> 16) - h];
    }

private:
    std::vector<std::uint32_t> basso_;
    std::vector<std::uint32_t> alto_;  // 7 entries for each high part h, from 7h
};

// Moves every search's seed ("-sK"): the same run from other random starts. 0 keeps the seeds the
// shipped files were made with.
std::uint64_t SemiSpostati = 0;

// A small fast generator (xoshiro256**), seeded by splitmix64: the same sequence everywhere.
class Caso {
public:
    explicit Caso(std::uint64_t seme) {
        seme += SemiSpostati * 0xd1b54a32d192ed03ULL;
        for (auto& v : s_) {
            seme += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seme;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            v = z ^ (z >> 31);
        }
    }
    std::uint64_t operator()() {
        const std::uint64_t r = std::rotl(s_[1] * 5, 7) * 9, t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = std::rotl(s_[3], 45);
        return r;
    }
    // Below k (k small: the bias is negligible, and the same on every machine).
    std::uint64_t sotto(std::uint64_t k) { return (*this)() % k; }

private:
    std::uint64_t s_[4];
};

// Runs f(i) for every i in [0, quante), `fili` at a time: each thread takes the next index nobody
// has taken, so the searches start in index order and a long one does not hold up the others. The
// callers write each result to its own slot and compare them in index order afterwards, so the
// outcome does not depend on which thread finishes first. (The engine's threads split a range into
// fixed consecutive parts, which suits work of even size; these searches differ in length by
// orders of magnitude.) An exception of a search reaches the caller once every thread has ended.
// When the system lets fewer threads start than asked, the searches run on those that started.
template <class F>
void aTurno(std::size_t quante, unsigned fili, F&& f) {
    std::atomic<std::size_t> prossima = 0;
    std::exception_ptr errore;
    std::mutex guardia;
    auto lavoratore = [&] {
        try {
            for (std::size_t i; (i = prossima++) < quante;) f(i);
        } catch (...) {
            prossima = quante;
            const std::lock_guard<std::mutex> chiave(guardia);
            if (!errore) errore = std::current_exception();
        }
    };
    const auto altri = std::min<std::size_t>(std::max(1u, fili), quante);
    std::vector<std::thread> gruppo;
    gruppo.reserve(altri);
    try {
        for (std::size_t k = 1; k < altri; ++k) gruppo.emplace_back(lavoratore);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    lavoratore();
    for (auto& g : gruppo) g.join();
    if (errore) std::rethrow_exception(errore);
}

// Calls f with the union of `base` and every k-subset of the single-bit masks el[0..m-1].
template <class F>
void combina(const Maschera* el, int m, int k, Maschera base, F& f) {
    if (k == 0) {
        f(base);
        return;
    }
    for (int i = k - 1; i < m; ++i) combina(el, i, k - 1, base | el[i], f);
}

// The single-bit masks of the positions in m.
int bit(Maschera m, Maschera* fuori) {
    int k = 0;
    while (m) {
        fuori[k++] = m & (~m + 1);
        m &= m - 1;
    }
    return k;
}

// Which sets a cover meets, and the list of those it does not meet yet, kept up to date as columns
// come and go: a set joins the list when its count falls to 0 and leaves it when it rises from 0.
template <class Conta> struct Coperture {
    std::vector<Conta> conta;                // columns meeting each set
    std::vector<std::uint32_t> scoperti;     // the sets no column meets
    std::vector<std::uint32_t> posizione;    // where each uncovered set sits in scoperti

    // Every one of the first `quanti` sets uncovered.
    void azzera(std::size_t quanti) {
        conta.assign(quanti, 0);
        posizione.resize(quanti);
        scoperti.resize(quanti);
        for (std::uint32_t r = 0; r < quanti; ++r) scoperti[r] = posizione[r] = r;
    }
    void copri(std::uint32_t r) {
        if (conta[r]++ == 0) {
            const std::uint32_t p = posizione[r], ultimo = scoperti.back();
            scoperti[p] = ultimo;
            posizione[ultimo] = p;
            scoperti.pop_back();
        }
    }
    void scopri(std::uint32_t r) {
        if (--conta[r] == 0) {
            posizione[r] = static_cast<std::uint32_t>(scoperti.size());
            scoperti.push_back(r);
        }
    }
};

// Local search for a small set of six-position columns such that every six of the n positions
// (every draw) meets some column in at least t positions.
//
// Every draw keeps the number of columns meeting it in t positions or more; the uncovered draws
// sit in a list. A move takes a random uncovered draw and a column that meets it in t - 1
// positions (found through an index of the columns by their (t-1)-subsets), and swaps a position
// of the column for one of the draw, which covers that draw. Its effect on the uncovered count is
// computed over the only draws it can change: those meeting the column in exactly t positions
// with the leaving position, and those meeting it in t - 1 without the entering one. Simulated
// annealing accepts a move that uncovers more than it covers with falling probability. Whenever
// the cover is complete it is recorded and the column that alone covers the fewest draws is
// removed; an annealing that runs out of its share starts again, hot, from where it stands.
//
// The work is counted in draw look-ups, not in time, so the result depends only on the seed and
// the budget.
class Riduzione {
public:
    // k is the size of the sets to meet: 6 for the draws; the constructions also search covers
    // of smaller sets (every k of a part of the numbers meets a column in t positions).
    Riduzione(int n, int t, std::uint64_t seme, int k = 6) : n_(n), t_(t), k_(k), caso_(seme) {
        const auto totale = static_cast<std::size_t>(C(n, k));
        estrazioni_.resize(totale);
        std::vector<int> tutti(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) tutti[static_cast<std::size_t>(i)] = i;
        perSottoinsiemi(tutti, k, [&](Maschera d) { estrazioni_[rango_(d)] = d; });
        coperture_.azzera(totale);
        for (int i = t; i <= std::min(6, k); ++i) perColonna_ += C(6, i) * C(n - 6, k - i);
        indice_.resize(static_cast<std::size_t>(C(n, t - 1)));
    }

    // The smallest cover found within `lavoro` draw look-ups; empty when it needs more than
    // `massimo` columns. The search starts from the columns `inizio` (none: from nothing), and
    // keeps the first `fisse` of them as they are.
    std::vector<Maschera> cerca(double lavoro, std::size_t massimo, double calore = 1,
                                const std::vector<Maschera>& inizio = {}, std::size_t fisse = 0) {
        budget_ = lavoro;
        calore_ = calore;
        fisse_ = std::min(fisse, inizio.size());
        for (Maschera c : inizio) aggiungi(c);
        // A first cover, or the start completed: uncovered draws taken as columns (sets of fewer
        // than six numbers filled up at random), the best of a few each time.
        while (!coperture_.scoperti.empty()) {
            Maschera scelta = 0;
            long guadagno = -1;
            for (int prova = 0; prova < 8; ++prova) {
                Maschera d = estrazioni_[coperture_.scoperti[caso_.sotto(coperture_.scoperti.size())]];
                while (std::popcount(d) < 6) d |= Maschera{1} << caso_.sotto(static_cast<std::uint64_t>(n_));
                long g = 0;
                perCoperte(d, [&](std::uint32_t r) { g += coperture_.conta[r] == 0; });
                if (g > guadagno) guadagno = g, scelta = d;
            }
            aggiungi(scelta);
            if (colonne_.size() > 4 * massimo) return {};
        }
        std::vector<Maschera> migliore = colonne_;
        const std::size_t limite = limiteInferiore(n_, t_, k_);
        // The search ends at the counting bound, when the budget is spent, or when a third of
        // it went by without a smaller cover.
        double ultimoProgresso = usato_;
        while (usato_ < budget_ && usato_ - ultimoProgresso < budget_ / 3.0 && migliore.size() > limite) {
            if (coperture_.scoperti.empty()) {
                migliore = colonne_;
                ultimoProgresso = usato_;
                if (colonne_.size() <= limite || colonne_.size() <= fisse_) break;
                togliPeggiore();
            }
            ricuoci(budget_ / 12.0);
        }
        if (migliore.size() > massimo) return {};
        return migliore;
    }

private:
    Maschera tutte() const { return (Maschera{1} << n_) - 1; }

    template <class F>
    void perCoperte(Maschera b, F&& f) {
        Maschera dentro[6], fuori[32];
        bit(b, dentro);
        const int m = bit(~b & tutte(), fuori);
        for (int i = t_; i <= std::min(6, k_); ++i) {
            auto interna = [&](Maschera s) {
                auto esterna = [&](Maschera d) { f(rango_(d)); };
                combina(fuori, m, k_ - i, s, esterna);
            };
            combina(dentro, 6, i, 0, interna);
        }
        usato_ += static_cast<double>(perColonna_);
    }

    // Colex rank of a set of up to six positions among the sets of its size.
    static std::uint32_t rangoPiccolo(Maschera m) {
        std::uint32_t r = 0;
        int i = 1;
        while (m) {
            r += static_cast<std::uint32_t>(C(std::countr_zero(m), i++));
            m &= m - 1;
        }
        return r;
    }

    // Calls f with the index list of every (t-1)-subset of b.
    template <class F>
    void perSottoindici(Maschera b, F&& f) {
        Maschera el[6];
        const int quanti = bit(b, el);
        auto g = [&](Maschera s) { f(indice_[rangoPiccolo(s)]); };
        combina(el, quanti, t_ - 1, 0, g);
    }
    void indicizza(std::uint32_t i) {
        perSottoindici(colonne_[i], [&](std::vector<std::uint32_t>& v) { v.push_back(i); });
    }
    void disindicizza(std::uint32_t i) {
        perSottoindici(colonne_[i], [&](std::vector<std::uint32_t>& v) {
            *std::find(v.begin(), v.end(), i) = v.back();
            v.pop_back();
        });
    }

    void copri(std::uint32_t r) { coperture_.copri(r); }
    void scopri(std::uint32_t r) { coperture_.scopri(r); }
    void aggiungi(Maschera b) {
        colonne_.push_back(b);
        indicizza(static_cast<std::uint32_t>(colonne_.size() - 1));
        perCoperte(b, [&](std::uint32_t r) { copri(r); });
    }
    void togli(std::size_t i) {
        perCoperte(colonne_[i], [&](std::uint32_t r) { scopri(r); });
        const auto ultima = static_cast<std::uint32_t>(colonne_.size() - 1);
        disindicizza(static_cast<std::uint32_t>(i));
        if (i != ultima) {
            disindicizza(ultima);
            colonne_[i] = colonne_.back();
            indicizza(static_cast<std::uint32_t>(i));
        }
        colonne_.pop_back();
    }

    // Removes the column that alone covers the fewest draws (ties: the first such).
    void togliPeggiore() {
        std::size_t scelta = fisse_;
        long minimo = -1;
        for (std::size_t i = fisse_; i < colonne_.size(); ++i) {
            long soli = 0;
            perCoperte(colonne_[i], [&](std::uint32_t r) { soli += coperture_.conta[r] == 1; });
            if (minimo < 0 || soli < minimo) minimo = soli, scelta = i;
        }
        togli(scelta);
    }

    double casuale() { return static_cast<double>(caso_() >> 11) * 0x1.0p-53; }

    // A column meeting the uncovered draw d in t - 1 positions, uniformly among them; when there
    // is none, or the one drawn is kept as it is, one of the others nearest to it.
    std::size_t vicina(Maschera d) {
        std::size_t pari = 0;
        perSottoindici(d, [&](const std::vector<std::uint32_t>& v) { pari += v.size(); });
        if (pari > 0) {
            std::size_t k = caso_.sotto(pari), scelta = 0;
            perSottoindici(d, [&](const std::vector<std::uint32_t>& v) {
                if (k < v.size() && k != SIZE_MAX) scelta = v[k], k = SIZE_MAX;
                else if (k != SIZE_MAX) k -= v.size();
            });
            if (scelta >= fisse_) return scelta;
        }
        std::size_t scelta = fisse_;
        int massimo = -1;
        pari = 0;
        for (std::size_t j = fisse_; j < colonne_.size(); ++j) {
            const int v = std::popcount(colonne_[j] & d);
            if (v > massimo) massimo = v, pari = 0;
            if (v == massimo && caso_.sotto(++pari) == 0) scelta = j;
        }
        usato_ += static_cast<double>(colonne_.size()) / 8.0;
        return scelta;
    }

    // Simulated annealing until every draw is covered or `quota` look-ups are spent.
    bool ricuoci(double quota) {
        const double inizio = usato_, fine = std::min(budget_, usato_ + quota);
        // The temperature is a fraction of the typical size of a move's effect, falling
        // geometrically from tau0 to tau1 over the quota.
        const double tau0 = 0.05 * calore_, tau1 = 0.005 * calore_;
        double scala = 0;
        std::vector<std::uint32_t> perse, prese;
        Maschera fuori[32], resto[5], entrano[6], escono[6];
        double temperatura = 1;
        for (long passo = 0; !coperture_.scoperti.empty(); ++passo) {
            if (usato_ >= fine) return false;
            if ((passo & 63) == 0) {
                const double avanzamento = (usato_ - inizio) / (fine - inizio);
                temperatura = std::max(1e-9, scala) * tau0 * std::pow(tau1 / tau0, avanzamento);
            }

            const Maschera d = estrazioni_[coperture_.scoperti[caso_.sotto(coperture_.scoperti.size())]];
            const std::size_t i = vicina(d);
            const Maschera b = colonne_[i];
            const int ne = bit(d & ~b, entrano), nu = bit(b & ~d, escono);
            const Maschera x = entrano[caso_.sotto(static_cast<std::uint64_t>(ne))];
            const Maschera y = escono[caso_.sotto(static_cast<std::uint64_t>(nu))];

            // The draws the swap uncovers from this column and those it covers with it.
            bit(b & ~y, resto);
            const int m = bit(~(b | x) & tutte(), fuori);
            perse.clear();
            prese.clear();
            long delta = 0;
            auto interna = [&](Maschera s) {
                auto esterna = [&](Maschera e) {
                    const std::uint32_t rp = rango_(e | y), rq = rango_(e | x);
                    perse.push_back(rp);
                    prese.push_back(rq);
                    delta += (coperture_.conta[rp] == 1) - (coperture_.conta[rq] == 0);
                };
                combina(fuori, m, k_ - t_, s, esterna);
            };
            combina(resto, 5, t_ - 1, 0, interna);
            usato_ += 2.0 * static_cast<double>(perse.size()) + 20.0;
            if (delta != 0)
                scala = scala == 0 ? std::abs(static_cast<double>(delta))
                                   : 0.99 * scala + 0.01 * std::abs(static_cast<double>(delta));
            if (delta > 0 && casuale() >= std::exp(-static_cast<double>(delta) / temperatura)) continue;
            for (std::uint32_t r : prese) copri(r);
            for (std::uint32_t r : perse) scopri(r);
            disindicizza(static_cast<std::uint32_t>(i));
            colonne_[i] = (b & ~y) | x;
            indicizza(static_cast<std::uint32_t>(i));
        }
        return true;
    }

    int n_, t_, k_;
    Caso caso_;
    Ranghi rango_;
    std::uint64_t perColonna_ = 0;  // draws one column meets in t positions or more
    double budget_ = 0, usato_ = 0, calore_ = 1;
    std::size_t fisse_ = 0;  // the first columns, kept as they are
    std::vector<Maschera> estrazioni_;       // by rank
    Coperture<std::uint16_t> coperture_;     // of the draws by rank, met in t positions or more
    std::vector<Maschera> colonne_;
    std::vector<std::vector<std::uint32_t>> indice_;  // columns by each of their (t-1)-subsets
};

// Searches at a fixed number of columns: the columns given, one or more draws left uncovered, are
// changed one position at a time until every draw is covered, minimising the number of uncovered
// draws. A move takes a random uncovered draw and a column meeting it in t - 1 positions (any
// column when none does), and swaps a position of the column for one of the draw, which covers
// that draw. These find covers of a size the removal search above stops short of.
//  - cerca, by simulated annealing: of the swaps of one random such column, the one that leaves
//    fewest draws uncovered (ties at random), taken when the annealing accepts it. The
//    temperature, in draws, falls geometrically over the budget.
//  - tabu: of the swaps of every such column, the best one is always made, even when it uncovers
//    more than it covers, which walks out of the hollows where the annealing, cooled, stays; a
//    position that leaves a column may not come back into it for a few moves, so the walk does not
//    undo itself (unless that would leave fewer draws uncovered than ever before in the search).
class RicercaFissa {
public:
    RicercaFissa(int n, int t, std::uint64_t seme) : n_(n), t_(t), caso_(seme) {
        estrazioni_.resize(static_cast<std::size_t>(C(n, 6)));
        std::vector<int> tutti(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) tutti[static_cast<std::size_t>(i)] = i;
        perSottoinsiemi(tutti, 6, [&](Maschera d) { estrazioni_[rango_(d)] = d; });
    }

    // A cover by as many columns as `inizio` holds, found within `lavoro` look-ups with the
    // temperature falling from `caldo` to `freddo`; empty when there is none, or when `basta`
    // turns true (another search found what makes this one's result useless).
    std::vector<Maschera> cerca(const std::vector<Maschera>& inizio, double lavoro, double caldo, double freddo,
                                const std::function<bool()>& basta) {
        comincia(inizio);
        Maschera entrano[6], escono[6];
        const double passo = lavoro / 1000.0, fattore = std::pow(freddo / caldo, 1.0 / 1000.0);
        double temperatura = caldo, prossimo = passo;
        while (!coperture_.scoperti.empty()) {
            if (usato_ >= lavoro) return {};
            while (usato_ >= prossimo) {
                temperatura *= fattore, prossimo += passo;
                if (basta()) return {};
            }
            const Maschera d = scopertaACaso();
            vicineA(d);
            const std::size_t i = vicine_.empty() ? caso_.sotto(colonne_.size()) : vicine_[caso_.sotto(vicine_.size())];
            const Maschera b = colonne_[i];
            const int ne = bit(d & ~b, entrano), nu = bit(b & ~d, escono);
            Maschera x = 0, y = 0;
            long delta = LONG_MAX;
            std::size_t pari = 0;
            for (int a = 0; a < ne; ++a)
                for (int u = 0; u < nu; ++u) {
                    const long v = effetto(b, entrano[a], escono[u], false);
                    if (v < delta) delta = v, x = entrano[a], y = escono[u], pari = 1;
                    else if (v == delta && caso_.sotto(++pari) == 0) x = entrano[a], y = escono[u];
                }
            if (delta > 0 && casuale() >= std::exp(-static_cast<double>(delta) / temperatura)) continue;
            muovi(i, x, y);
        }
        return colonne_;
    }

    // The same by tabu search: a cover by as many columns as `inizio` holds within `lavoro`
    // look-ups, empty when there is none or when `basta` turns true. A position that leaves a
    // column stays out of it for `durata` moves and up to as many again at random.
    std::vector<Maschera> tabu(const std::vector<Maschera>& inizio, double lavoro, std::uint64_t durata,
                               const std::function<bool()>& basta) {
        comincia(inizio);
        const auto N = static_cast<std::size_t>(n_);
        std::vector<std::uint64_t> vietata(colonne_.size() * N, 0);  // the last move it is barred by
        std::size_t record = coperture_.scoperti.size();
        Maschera entrano[6], escono[6];
        const double passo = lavoro / 1000.0;
        double prossimo = passo;
        for (std::uint64_t mossa = 1; !coperture_.scoperti.empty(); ++mossa) {
            if (usato_ >= lavoro) return {};
            if (usato_ >= prossimo) {
                prossimo += passo;
                if (basta()) return {};
            }
            const Maschera d = scopertaACaso();
            vicineA(d);
            if (vicine_.empty()) vicine_.push_back(caso_.sotto(colonne_.size()));
            const long scoperte = static_cast<long>(coperture_.scoperti.size());
            std::size_t scelta = SIZE_MAX, pari = 0;
            Maschera x = 0, y = 0;
            long delta = LONG_MAX;
            for (std::size_t i : vicine_) {
                const Maschera b = colonne_[i];
                const int ne = bit(d & ~b, entrano), nu = bit(b & ~d, escono);
                for (int a = 0; a < ne; ++a) {
                    const bool barrata = vietata[i * N + static_cast<std::size_t>(std::countr_zero(entrano[a]))] >= mossa;
                    for (int u = 0; u < nu; ++u) {
                        const long v = effetto(b, entrano[a], escono[u], false);
                        if (barrata && scoperte + v >= static_cast<long>(record)) continue;
                        if (v < delta) delta = v, scelta = i, x = entrano[a], y = escono[u], pari = 1;
                        else if (v == delta && caso_.sotto(++pari) == 0) scelta = i, x = entrano[a], y = escono[u];
                    }
                }
            }
            if (scelta == SIZE_MAX) continue;
            muovi(scelta, x, y);
            vietata[scelta * N + static_cast<std::size_t>(std::countr_zero(y))] = mossa + durata + caso_.sotto(durata + 1);
            record = std::min(record, coperture_.scoperti.size());
        }
        return colonne_;
    }

private:
    Maschera tutte() const { return (Maschera{1} << n_) - 1; }
    double casuale() { return static_cast<double>(caso_() >> 11) * 0x1.0p-53; }

    void comincia(const std::vector<Maschera>& inizio) {
        coperture_.azzera(estrazioni_.size());
        colonne_ = inizio;
        for (Maschera c : colonne_) perCoperte(c, [&](std::uint32_t r) { coperture_.copri(r); });
    }
    Maschera scopertaACaso() { return estrazioni_[coperture_.scoperti[caso_.sotto(coperture_.scoperti.size())]]; }

    // The columns a move may change to cover d: those meeting it in t - 1 positions.
    void vicineA(Maschera d) {
        vicine_.clear();
        for (std::size_t j = 0; j < colonne_.size(); ++j)
            if (std::popcount(colonne_[j] & d) == t_ - 1) vicine_.push_back(j);
        usato_ += static_cast<double>(colonne_.size()) / 8.0;
    }

    // Column i gives up y for x.
    void muovi(std::size_t i, Maschera x, Maschera y) {
        const Maschera b = colonne_[i];
        effetto(b, x, y, true);
        for (std::uint32_t r : prese_) coperture_.copri(r);
        for (std::uint32_t r : perse_) coperture_.scopri(r);
        colonne_[i] = (b & ~y) | x;
    }

    template <class F>
    void perCoperte(Maschera b, F&& f) {
        Maschera dentro[6], fuori[32];
        bit(b, dentro);
        const int m = bit(~b & tutte(), fuori);
        for (int i = t_; i <= 6; ++i) {
            auto interna = [&](Maschera s) {
                auto esterna = [&](Maschera d) { f(rango_(d)); };
                combina(fuori, m, 6 - i, s, esterna);
            };
            combina(dentro, 6, i, 0, interna);
        }
    }

    // The change in uncovered draws when column b gives up y for x: the draws with y and t - 1 of
    // the rest of b (not x) may be lost, those with x and t - 1 of the rest (not y) gained. With
    // `elenca`, the two lists are kept for the move.
    long effetto(Maschera b, Maschera x, Maschera y, bool elenca) {
        Maschera resto[5], fuori[32];
        bit(b & ~y, resto);
        const int m = bit(~(b | x) & tutte(), fuori);
        if (elenca) perse_.clear(), prese_.clear();
        long delta = 0, letture = 0;
        auto interna = [&](Maschera s) {
            auto esterna = [&](Maschera e) {
                const std::uint32_t rp = rango_(e | y), rq = rango_(e | x);
                if (elenca) perse_.push_back(rp), prese_.push_back(rq);
                delta += (coperture_.conta[rp] == 1) - (coperture_.conta[rq] == 0);
                ++letture;
            };
            combina(fuori, m, 6 - t_, s, esterna);
        };
        combina(resto, 5, t_ - 1, 0, interna);
        usato_ += 2.0 * static_cast<double>(letture) + 20.0;
        return delta;
    }

    int n_, t_;
    Caso caso_;
    Ranghi rango_;
    double usato_ = 0;
    std::vector<Maschera> estrazioni_;
    Coperture<std::uint16_t> coperture_;
    std::vector<Maschera> colonne_;
    std::vector<std::size_t> vicine_;
    std::vector<std::uint32_t> perse_, prese_;
};

// ---- designs fixed by a permutation of the numbers ----
//
// Many of the smallest known designs are unions of orbits of a cyclic group of permutations of
// the numbers (a cycle through all of them, or several cycles of one length and a few numbers
// left fixed). Such a design is found by searching among whole orbits: the columns fall into
// orbits under the group, and so do the sets to meet; a column orbit covers a set orbit when one
// column of it meets one set of it in t positions or more (then every set of that orbit is met by
// some column of the orbit). This turns the search into a cover of a few hundred or thousand set
// orbits by column orbits, small enough to anneal thoroughly; the design it finds is one start of
// the ordinary search.

// Colex rank of a set among the sets of its size.
std::uint32_t rangoColex(Maschera m) {
    std::uint32_t r = 0;
    int i = 1;
    while (m) {
        r += static_cast<std::uint32_t>(C(std::countr_zero(m), i++));
        m &= m - 1;
    }
    return r;
}

class Orbite {
public:
    // The group is generated by the permutations `generatori` (each the image of every position).
    Orbite(int n, int t, int k, std::vector<std::vector<int>> generatori, std::uint64_t seme)
        : caso_(seme), generatori_(std::move(generatori)) {
        std::vector<int> tutti(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) tutti[static_cast<std::size_t>(i)] = i;
        // Orbits of the columns (six positions) and of the sets to meet (k positions), numbered
        // in the order of their first member's rank.
        auto orbite = [&](int quanti, std::vector<Maschera>& rappresentanti, std::vector<std::uint32_t>& peso) {
            std::vector<std::uint32_t> numero(static_cast<std::size_t>(C(n, quanti)), UINT32_MAX);
            std::vector<Maschera> tutte(numero.size());
            perSottoinsiemi(tutti, quanti, [&](Maschera m) { tutte[rangoColex(m)] = m; });
            for (std::size_t r = 0; r < tutte.size(); ++r) {
                if (numero[r] != UINT32_MAX) continue;
                const auto id = static_cast<std::uint32_t>(rappresentanti.size());
                const auto membri = orbita(tutte[r]);
                for (Maschera m : membri) numero[rangoColex(m)] = id;
                rappresentanti.push_back(tutte[r]);
                peso.push_back(static_cast<std::uint32_t>(membri.size()));
            }
            return numero;
        };
        std::vector<std::uint32_t> pesoInsiemi;
        const auto numeroInsieme = orbite(k, insiemi_, pesoInsiemi);
        orbite(6, colonne_, peso_);
        // What each column orbit covers: the orbits of the sets its first column meets.
        copre_.resize(colonne_.size());
        coprenti_.resize(insiemi_.size());
        Maschera fuori[32], dentro[6];
        for (std::size_t b = 0; b < colonne_.size(); ++b) {
            bit(colonne_[b], dentro);
            const int m = bit(~colonne_[b] & ((Maschera{1} << n) - 1), fuori);
            auto& v = copre_[b];
            for (int i = t; i <= std::min(6, k); ++i) {
                auto interna = [&](Maschera s) {
                    auto esterna = [&](Maschera d) { v.push_back(numeroInsieme[rangoColex(d)]); };
                    combina(fuori, m, k - i, s, esterna);
                };
                combina(dentro, 6, i, 0, interna);
            }
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
            for (std::uint32_t s : v) coprenti_[s].push_back(static_cast<std::uint32_t>(b));
        }
        coperture_.azzera(insiemi_.size());
    }

    // How many coverage entries the search holds: what it costs in memory.
    static std::uint64_t dimensione(int n, int t, int k, std::uint64_t ordine) {
        std::uint64_t perColonna = 0;
        for (int i = t; i <= std::min(6, k); ++i) perColonna += C(6, i) * C(n - 6, k - i);
        return C(n, 6) / ordine * perColonna;
    }

    // The smallest union of orbits found that covers every set within `lavoro` look-ups, as its
    // columns; empty when there is none.
    std::vector<Maschera> cerca(double lavoro, double calore) {
        // A first cover: for a random uncovered set orbit, the best of a few column orbits that
        // cover it, by sets covered for each column.
        while (!coperture_.scoperti.empty()) {
            const auto& c = coprenti_[coperture_.scoperti[caso_.sotto(coperture_.scoperti.size())]];
            std::uint32_t migliore = c.front();
            double valore = -1;
            for (int prova = 0; prova < 8; ++prova) {
                const std::uint32_t b = c[caso_.sotto(c.size())];
                long g = 0;
                for (std::uint32_t s : copre_[b]) g += coperture_.conta[s] == 0;
                const double v = static_cast<double>(g) / peso_[b];
                if (v > valore) valore = v, migliore = b;
            }
            aggiungi(migliore);
        }
        std::vector<std::uint32_t> migliori = scelte_;
        std::uint64_t pesoMigliore = peso();
        double scala = 0;
        const double quota = lavoro / 12.0;
        double inizioFase = usato_;
        double temperatura = 1;
        for (long passo = 0; usato_ < lavoro; ++passo) {
            if (coperture_.scoperti.empty()) {
                if (peso() < pesoMigliore) migliori = scelte_, pesoMigliore = peso();
                // Drop the orbit that alone covers the fewest sets for its columns.
                std::size_t via = 0;
                double minimo = -1;
                for (std::size_t i = 0; i < scelte_.size(); ++i) {
                    long soli = 0;
                    for (std::uint32_t s : copre_[scelte_[i]]) soli += coperture_.conta[s] == 1;
                    usato_ += static_cast<double>(copre_[scelte_[i]].size());
                    const double v = static_cast<double>(soli) / peso_[scelte_[i]];
                    if (minimo < 0 || v < minimo) minimo = v, via = i;
                }
                togli(via);
                inizioFase = usato_;
                continue;
            }
            if ((passo & 15) == 0) {
                // Falling from 0.5 to 0.05 of a move's typical effect over a quota, then again.
                const double avanzamento = std::min(1.0, (usato_ - inizioFase) / quota);
                if (avanzamento >= 1.0) inizioFase = usato_;
                temperatura = std::max(1e-9, scala) * 0.5 * calore * std::pow(0.1, avanzamento);
            }
            const auto& c = coprenti_[coperture_.scoperti[caso_.sotto(coperture_.scoperti.size())]];
            const std::uint32_t b = c[caso_.sotto(c.size())];
            long guadagno = 0;
            for (std::uint32_t s : copre_[b]) guadagno += coperture_.conta[s] == 0;
            aggiungi(b);
            if (scelte_.size() < 2) continue;
            // The orbit to give up for it: of those of as many columns or more, the one that
            // alone covers the fewest sets (ties at random); never b, the last one. Among many
            // orbits, the best of sixteen drawn at random.
            std::size_t via = SIZE_MAX, pari = 0;
            long perdita = LONG_MAX;
            const std::size_t altre = scelte_.size() - 1, esame = std::min<std::size_t>(altre, 16);
            for (std::size_t j = 0; j < esame; ++j) {
                const std::size_t i = altre <= 16 ? j : caso_.sotto(altre);
                if (peso_[scelte_[i]] < peso_[b]) continue;
                long soli = 0;
                for (std::uint32_t s : copre_[scelte_[i]]) soli += coperture_.conta[s] == 1;
                usato_ += static_cast<double>(copre_[scelte_[i]].size());
                if (soli < perdita) perdita = soli, via = i, pari = 0;
                if (soli == perdita && caso_.sotto(++pari) == 0) via = i;
            }
            usato_ += static_cast<double>(copre_[b].size());
            if (via == SIZE_MAX) {
                togli(scelte_.size() - 1);
                continue;
            }
            const long delta = perdita - guadagno;
            if (delta != 0)
                scala = scala == 0 ? std::abs(static_cast<double>(delta))
                                   : 0.99 * scala + 0.01 * std::abs(static_cast<double>(delta));
            if (delta <= 0 || casuale() < std::exp(-static_cast<double>(delta) / temperatura))
                togli(via);
            else
                togli(scelte_.size() - 1);
        }
        std::vector<Maschera> colonne;
        for (std::uint32_t b : migliori)
            for (Maschera m : orbita(colonne_[b])) colonne.push_back(m);
        return colonne;
    }

private:
    std::uint64_t peso() const {
        std::uint64_t p = 0;
        for (std::uint32_t b : scelte_) p += peso_[b];
        return p;
    }
    double casuale() { return static_cast<double>(caso_() >> 11) * 0x1.0p-53; }
    void aggiungi(std::uint32_t b) {
        scelte_.push_back(b);
        for (std::uint32_t s : copre_[b]) coperture_.copri(s);
    }
    void togli(std::size_t i) {
        const std::uint32_t b = scelte_[i];
        scelte_[i] = scelte_.back();
        scelte_.pop_back();
        for (std::uint32_t s : copre_[b]) coperture_.scopri(s);
    }

    // The members of the orbit of m, m first, each once.
    std::vector<Maschera> orbita(Maschera m) const {
        std::vector<Maschera> membri{m};
        for (std::size_t i = 0; i < membri.size(); ++i)
            for (const auto& g : generatori_) {
                Maschera r = 0;
                for (Maschera x = membri[i]; x; x &= x - 1)
                    r |= Maschera{1} << g[static_cast<std::size_t>(std::countr_zero(x))];
                if (std::find(membri.begin(), membri.end(), r) == membri.end()) membri.push_back(r);
            }
        return membri;
    }

    Caso caso_;
    std::vector<std::vector<int>> generatori_;
    std::vector<Maschera> insiemi_, colonne_;               // a member of each orbit
    std::vector<std::uint32_t> peso_;                        // columns in each column orbit
    std::vector<std::vector<std::uint32_t>> copre_;          // set orbits each column orbit covers
    std::vector<std::vector<std::uint32_t>> coprenti_;       // column orbits covering each set orbit
    Coperture<std::uint32_t> coperture_;                     // of the set orbits
    std::vector<std::uint32_t> scelte_;
    double usato_ = 0;
};

// ---- crossword lines: every t of the v numbers of a line together in one column ----

bool verificaLinea(int v, int t, const std::vector<Maschera>& colonne) {
    std::vector<int> tutti(static_cast<std::size_t>(v));
    for (int i = 0; i < v; ++i) tutti[static_cast<std::size_t>(i)] = i;
    bool ok = true;
    perSottoinsiemi(tutti, t, [&](Maschera s) {
        if (!ok) return;
        for (Maschera c : colonne)
            if ((c & s) == s) return;
        ok = false;
    });
    return ok;
}

// A smallest cover of the t-subsets of v numbers by six-subsets, by randomised greedy restarts.
std::vector<Maschera> coperturaLinea(int v, int t) {
    std::vector<int> tutti(static_cast<std::size_t>(v));
    for (int i = 0; i < v; ++i) tutti[static_cast<std::size_t>(i)] = i;
    std::vector<Maschera> sei, tSottoinsiemi;
    perSottoinsiemi(tutti, 6, [&](Maschera m) { sei.push_back(m); });
    perSottoinsiemi(tutti, t, [&](Maschera m) { tSottoinsiemi.push_back(m); });
    std::mt19937_64 caso(static_cast<std::uint64_t>(1000 * v + t));
    std::vector<Maschera> migliore;
    for (int giro = 0; giro < 300; ++giro) {
        std::vector<bool> coperto(tSottoinsiemi.size());
        std::size_t mancano = tSottoinsiemi.size();
        std::vector<Maschera> scelte;
        while (mancano > 0) {
            long massimo = -1;
            std::vector<Maschera> pari;
            for (Maschera b : sei) {
                long g = 0;
                for (std::size_t k = 0; k < tSottoinsiemi.size(); ++k)
                    g += !coperto[k] && (b & tSottoinsiemi[k]) == tSottoinsiemi[k];
                if (g > massimo) massimo = g, pari.clear();
                if (g == massimo) pari.push_back(b);
            }
            const Maschera b = pari[caso() % pari.size()];
            scelte.push_back(b);
            for (std::size_t k = 0; k < tSottoinsiemi.size(); ++k)
                if (!coperto[k] && (b & tSottoinsiemi[k]) == tSottoinsiemi[k]) coperto[k] = true, --mancano;
        }
        if (migliore.empty() || scelte.size() < migliore.size()) migliore = scelte;
    }
    return migliore;
}

// The cover padded with further six-subsets of the line, in order, up to `quante` columns.
std::vector<Maschera> completaLinea(int v, std::vector<Maschera> copertura, std::size_t quante) {
    std::vector<int> tutti(static_cast<std::size_t>(v));
    for (int i = 0; i < v; ++i) tutti[static_cast<std::size_t>(i)] = i;
    perSottoinsiemi(tutti, 6, [&](Maschera b) {
        if (copertura.size() < quante && std::find(copertura.begin(), copertura.end(), b) == copertura.end())
            copertura.push_back(b);
    });
    return copertura;
}

struct Cruciverba {
    const char* griglia;
    int larghezza, altezza;  // positions per row, rows
    int garanzia;
    std::size_t colonne;
};

// The thirteen crossword systems, as the crossword dialog lists them.
const Cruciverba Cruciverbe[] = {
    {"6X6", 6, 6, 5, 12},     {"7X7", 7, 7, 3, 56},     {"7X7", 7, 7, 4, 70},     {"7X7", 7, 7, 5, 84},
    {"8X8", 8, 8, 3, 80},     {"8X8", 8, 8, 4, 128},    {"8X8", 8, 8, 5, 256},    {"9X9", 9, 9, 3, 162},
    {"9X9", 9, 9, 4, 378},    {"9X9", 9, 9, 5, 846},    {"10X9", 10, 9, 3, 234},  {"10X9", 10, 9, 4, 507},
    {"10X9", 10, 9, 5, 1244},
};

std::string rigaColonna(Maschera c) {
    std::string s = "\"";
    bool primo = true;
    for (int p : elementi(c)) {
        if (!primo) s += ' ';
        s += std::to_string(p + 1);
        primo = false;
    }
    return s + "\"\r\n";
}

// Writes beside the file and then renames, so that a run stopped while writing leaves the file it
// had.
bool scrivi(const std::string& percorso, const std::string& contenuto) {
    const std::string provvisorio = percorso + ".tmp";
    {
        std::ofstream f(provvisorio, std::ios::binary | std::ios::trunc);
        f << contenuto;
        f.flush();
        if (!f) return false;
    }
    return std::rename(provvisorio.c_str(), percorso.c_str()) == 0;
}

// The lines of a crossword grid as sets of positions (0-based): rows, then columns.
std::vector<std::vector<int>> lineeGriglia(const Cruciverba& g) {
    std::vector<std::vector<int>> linee;
    for (int r = 0; r < g.altezza; ++r) {
        linee.emplace_back();
        for (int c = 0; c < g.larghezza; ++c) linee.back().push_back(r * g.larghezza + c);
    }
    for (int c = 0; c < g.larghezza; ++c) {
        linee.emplace_back();
        for (int r = 0; r < g.altezza; ++r) linee.back().push_back(r * g.larghezza + c);
    }
    return linee;
}

bool generaCruciverba(const Cruciverba& g, const std::string& cartella) {
    // Rows hold `larghezza` positions and get a columns each, the grid's columns hold `altezza`
    // and get b each: altezza * a + larghezza * b = the file's count. Of the splits that keep both
    // covers, the one that pads both kinds of line alike.
    const auto minimaRiga = coperturaLinea(g.larghezza, g.garanzia);
    const auto minimaColonna = coperturaLinea(g.altezza, g.garanzia);
    const auto L = static_cast<std::size_t>(g.larghezza), H = static_cast<std::size_t>(g.altezza);
    std::size_t perRiga = 0, perColonna = 0;
    double scarto = 1e9;
    for (std::size_t b = minimaColonna.size(); b * L < g.colonne && b <= C(g.altezza, 6); ++b) {
        const std::size_t resto = g.colonne - b * L;
        if (resto % H != 0) continue;
        const std::size_t a = resto / H;
        if (a < minimaRiga.size() || a > C(g.larghezza, 6)) continue;
        const double s = std::abs(static_cast<double>(a) / static_cast<double>(minimaRiga.size()) -
                                  static_cast<double>(b) / static_cast<double>(minimaColonna.size()));
        if (s < scarto) scarto = s, perRiga = a, perColonna = b;
    }
    if (perRiga == 0) {
        std::fprintf(stderr, "%s G%d: nessuna ripartizione delle %zu colonne\n", g.griglia, g.garanzia, g.colonne);
        return false;
    }
    const auto schemaRiga = completaLinea(g.larghezza, minimaRiga, perRiga);
    const auto schemaColonna = completaLinea(g.altezza, minimaColonna, perColonna);
    if (!verificaLinea(g.larghezza, g.garanzia, schemaRiga) || !verificaLinea(g.altezza, g.garanzia, schemaColonna))
        return false;

    const auto linee = lineeGriglia(g);
    std::string contenuto;
    std::size_t scritte = 0;
    for (std::size_t l = 0; l < linee.size(); ++l) {
        const auto& schema = l < H ? schemaRiga : schemaColonna;
        for (Maschera c : schema) {
            // Grid positions go beyond a 32-bit mask: written from the line's list.
            std::vector<int> posizioni;
            for (int p : elementi(c)) posizioni.push_back(linee[l][static_cast<std::size_t>(p)] + 1);
            std::sort(posizioni.begin(), posizioni.end());
            std::string s = "\"";
            for (std::size_t k = 0; k < posizioni.size(); ++k) s += (k ? " " : "") + std::to_string(posizioni[k]);
            contenuto += s + "\"\r\n";
            ++scritte;
        }
    }
    if (scritte != g.colonne) return false;
    const std::string nome = std::string(g.griglia) + "_G" + std::to_string(g.garanzia) + ".cru";
    std::printf("%-12s righe di %d: %zu colonne (copertura trovata %zu); colonne di %d: %zu (%zu)\n", nome.c_str(),
                g.larghezza, perRiga, minimaRiga.size(), g.altezza, perColonna, minimaColonna.size());
    return scrivi(cartella + "/" + nome, contenuto);
}

// The columns of the library file for n numbers at t points in `cartella`; none when it is
// missing, is for another matrix, or is not one the generator would write.
std::vector<Maschera> leggiRiduzione(const std::string& cartella, int n, int t) {
    char nome[32];
    std::snprintf(nome, sizeof nome, "%02dN_G%d.mtr", n, t);
    std::ifstream f(cartella + "/" + nome, std::ios::binary);
    std::vector<std::string> righe;
    for (std::string r; std::getline(f, r);) {
        if (r.empty() || r.back() != '\r') return {};
        r.pop_back();
        righe.push_back(r);
    }
    if (righe.size() < 4 || righe[0] != std::to_string(n) || righe[2] != std::to_string(t) ||
        righe[1] != std::to_string(righe.size() - 3))
        return {};
    std::vector<Maschera> colonne;
    for (std::size_t i = 3; i < righe.size(); ++i) {
        const std::string& r = righe[i];
        if (r.size() < 2 || r.front() != '"' || r.back() != '"') return {};
        Maschera c = 0;
        int quanti = 0, p = 0;
        for (std::size_t j = 1; j < r.size(); ++j) {
            const char ch = r[j];
            if (ch >= '0' && ch <= '9' && p < 100) {
                p = 10 * p + (ch - '0');
            } else if (ch == ' ' || ch == '"') {
                if (p < 1 || p > n) return {};
                c |= Maschera{1} << (p - 1);
                ++quanti;
                p = 0;
            } else {
                return {};
            }
        }
        if (quanti != 6 || std::popcount(c) != 6) return {};
        colonne.push_back(c);
    }
    return colonne;
}

// Covers of the parts of a split (see costruzioneTre): for a part of v numbers and sets of k,
// the smallest cover found of its k-sets at t points by six of its numbers (positions 0..v-1).
// They are searched once, before the matrices, with a fixed budget each.
struct Parte {
    int v, k, t;
    std::vector<Maschera> colonne;
};
std::vector<Parte> parti;
constexpr double LavoroParte = 8e9;

std::vector<Maschera> coperturaParte(int v, int k, int t) {
    std::vector<Maschera> migliore;
    // The large parts of sets of four end far apart from one seed to another: more seeds, and
    // longer searches, there.
    const bool grande = k == 4 && v >= 17;
    const int giri = grande ? 20 : 4;
    const double quota = LavoroParte / (grande ? 2 : 4);
    for (int giro = 0; giro < giri; ++giro) {
        Riduzione r(v, t, 104729ULL * static_cast<std::uint64_t>(v) + 31ULL * static_cast<std::uint64_t>(k) +
                              static_cast<std::uint64_t>(t) + 1000003ULL * static_cast<std::uint64_t>(giro),
                    k);
        auto colonne = r.cerca(quota, SIZE_MAX / 8, static_cast<double>(1 << giro % 4));
        if (!colonne.empty() && (migliore.empty() || colonne.size() < migliore.size())) migliore = std::move(colonne);
    }
    if (!verificaRiduzione(v, t, migliore, k)) migliore.clear();
    return migliore;
}

// Searches the covers of the parts of every split of up to `numeri` numbers, `fili` at a time.
void preparaParti(int numeri, unsigned fili) {
    // Parts of sets of three pass 30 columns from 15 numbers, and those of sets of four from 19:
    // larger ones are not searched.
    for (int v = 6; v <= std::min(numeri - 6, 15); ++v) parti.push_back({v, 3, 3, {}});
    for (int v = 6; v <= std::min(numeri - 6, 18); ++v) parti.push_back({v, 4, 3, {}});
    aTurno(parti.size(), fili, [](std::size_t i) { parti[i].colonne = coperturaParte(parti[i].v, parti[i].k, parti[i].t); });
}

const std::vector<Maschera>& parte(int v, int k, int t) {
    static const std::vector<Maschera> nessuna;
    for (const Parte& p : parti)
        if (p.v == v && p.k == k && p.t == t) return p.colonne;
    return nessuna;
}

// Three points by splitting the numbers in two parts A (the first a) and B (the rest): a draw
// has at least 3 numbers in A or at least 4 in B, so a cover of the sets of three of A together
// with a cover of B in which every four of its numbers meet some column in 3 guarantee 3 points.
// Of the splits with both parts of six numbers or more, the one of fewest columns.
std::vector<Maschera> costruzioneTre(int n) {
    std::vector<Maschera> migliore;
    for (int a = 6; n - a >= 6; ++a) {
        const auto& parteA = parte(a, 3, 3);
        const auto& parteB = parte(n - a, 4, 3);
        if (parteA.empty() || parteB.empty()) continue;
        std::vector<Maschera> colonne = parteA;
        for (Maschera c : parteB) colonne.push_back(c << a);
        if (migliore.empty() || colonne.size() < migliore.size()) migliore = std::move(colonne);
    }
    return migliore;
}

// Four points by groups: the numbers in groups of three (1-3, 4-6, ...; those left over in
// none), and a column for every two whole groups. A draw with four or more numbers in two groups
// scores 4 on theirs; the search keeps these columns and looks only for the rest.
std::vector<Maschera> costruzioneGruppi(int n) {
    std::vector<Maschera> colonne;
    for (int i = 0; i < n / 3; ++i)
        for (int j = i + 1; j < n / 3; ++j) colonne.push_back(Maschera{7} << (3 * i) | Maschera{7} << (3 * j));
    return colonne;
}

// Designs fixed by a cyclic group: the numbers in c cycles of the same length L (positions
// 0..L-1, L..2L-1, ...) turned together, the few left over fixed. Every such group with two
// cycles or more, at most four numbers fixed, and few enough orbits to search quickly, four
// searches each (run `fili` at a time); the smallest verified union of orbits, empty when there
// is none.
std::vector<Maschera> costruzioneOrbite(int n, int t, double lavoro, unsigned fili) {
    std::vector<std::vector<int>> gruppi;
    for (int L = 3; 2 * L <= n; ++L) {
        const int c = n / L;
        if (n - c * L > 4 || Orbite::dimensione(n, t, 6, static_cast<std::uint64_t>(L)) > 30000000) continue;
        std::vector<int> g(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) g[static_cast<std::size_t>(i)] = i < c * L ? i / L * L + (i % L + 1) % L : i;
        gruppi.push_back(std::move(g));
    }
    const std::size_t ricerche = 4 * gruppi.size();
    std::vector<std::vector<Maschera>> risultati(ricerche);
    aTurno(ricerche, fili, [&](std::size_t i) {
        const auto k = static_cast<int>(i % 4);
        Orbite o(n, t, 6, {gruppi[i / 4]}, 15485863ULL * static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(t) +
                                              1000003ULL * i);
        risultati[i] = o.cerca(lavoro, static_cast<double>(1 << k));
    });
    std::vector<Maschera> migliore;
    for (auto& r : risultati)
        if (!r.empty() && (migliore.empty() || r.size() < migliore.size()) && verificaRiduzione(n, t, r))
            migliore = std::move(r);
    return migliore;
}

// The index of the column that alone covers the fewest draws (the first of equal ones).
std::size_t menoUtile(int n, int t, const std::vector<Maschera>& colonne) {
    std::vector<int> tutti(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) tutti[static_cast<std::size_t>(i)] = i;
    std::vector<long> soli(colonne.size());
    perSottoinsiemi(tutti, 6, [&](Maschera d) {
        std::size_t quale = 0;
        int quante = 0;
        for (std::size_t i = 0; i < colonne.size() && quante < 2; ++i)
            if (std::popcount(d & colonne[i]) >= t) quale = i, ++quante;
        if (quante == 1) ++soli[quale];
    });
    return static_cast<std::size_t>(std::min_element(soli.begin(), soli.end()) - soli.begin());
}

// The starting temperatures, in draws, of the four searches at a fixed size; each ends at 0.4 of
// its start.
constexpr double TemperatureFisse[] = {1.0, 0.8, 0.6, 1.4};

// The tabu lengths of the tabu searches at a fixed size, in moves (see RicercaFissa::tabu).
constexpr std::uint64_t DurateTabu[] = {1, 2};

// Makes `colonne` one column smaller at a time for as long as a search at the smaller size covers
// every draw: the column that alone covers the fewest draws is dropped, and cerca(i, giro, meno,
// basta) runs the searches i = 0 .. ricerche - 1 from what is left, `fili` at a time; the first in
// order that covers is kept and handed to tenuta(colonne). A search whose result could no longer be
// the first is told to stop (basta()) once an earlier one has found a cover, so the choice does not
// depend on which finishes first. Whether a column was removed.
template <class F, class G>
bool taglia(int n, int t, std::vector<Maschera>& colonne, std::size_t ricerche, unsigned fili, F&& cerca,
            G&& tenuta) {
    bool tagliata = false;
    for (std::uint64_t giro = 0; !colonne.empty() && colonne.size() > limiteInferiore(n, t); ++giro) {
        std::vector<Maschera> meno = colonne;
        meno.erase(meno.begin() + static_cast<std::ptrdiff_t>(menoUtile(n, t, meno)));
        std::vector<std::vector<Maschera>> trovate(ricerche);
        std::atomic<std::size_t> primaTrovata = SIZE_MAX;
        aTurno(ricerche, fili, [&](std::size_t i) {
            if (primaTrovata < i) return;
            const std::function<bool()> basta = [&] { return primaTrovata < i; };
            trovate[i] = cerca(i, giro, meno, basta);
            if (!trovate[i].empty()) {
                std::size_t prima = primaTrovata;
                while (i < prima && !primaTrovata.compare_exchange_weak(prima, i)) {
                }
            }
        });
        const auto trovata = std::find_if(trovate.begin(), trovate.end(), [](const auto& v) { return !v.empty(); });
        if (trovata == trovate.end()) break;
        colonne = std::move(*trovata);
        tagliata = true;
        tenuta(colonne);
    }
    return tagliata;
}

// Verifies `colonne` and writes them as the folder's matrix of n numbers at t points, each column
// once; the columns written, 0 when the check or the writing fails.
std::size_t scriviRiduzione(int n, int t, const std::vector<Maschera>& colonne, const std::string& cartella) {
    if (colonne.empty() || !verificaRiduzione(n, t, colonne)) return 0;
    // The search may leave a column twice: one copy is enough.
    std::vector<Maschera> ordinate = colonne;
    std::sort(ordinate.begin(), ordinate.end(), [](Maschera a, Maschera b) { return elementi(a) < elementi(b); });
    ordinate.erase(std::unique(ordinate.begin(), ordinate.end()), ordinate.end());
    std::string contenuto =
        std::to_string(n) + "\r\n" + std::to_string(ordinate.size()) + "\r\n" + std::to_string(t) + "\r\n";
    for (Maschera c : ordinate) contenuto += rigaColonna(c);
    char nome[32];
    std::snprintf(nome, sizeof nome, "%02dN_G%d.mtr", n, t);
    return scrivi(cartella + "/" + nome, contenuto) ? ordinate.size() : 0;
}

// A design the search starts from: its columns, the first `fisse` of which it keeps as they are.
struct Partenza {
    const char* nome;
    std::vector<Maschera> colonne;
    std::size_t fisse = 0;
};

// Searches, verifies and writes one reduction matrix; returns its report line, empty on failure.
// The search starts from several designs and keeps the smallest cover found (the first found of
// that size):
//  - the library's own file in `cartella`, when there is a sound one (so no file grows);
//  - at 3 points, the best split of the numbers in two parts (costruzioneTre);
//  - at 4 points, the columns of two whole groups of three (costruzioneGruppi);
//  - at 4 and 5 points, the smallest design fixed by a cyclic group (costruzioneOrbite);
//  - with neither a file nor a construction, and at 4 and 5 points up to 16 numbers, a greedy
//    cover.
// Each start is annealed by four searches with their own seeds, each twice as hot as the one
// before: small searches end far apart from one seed or temperature to another. The smallest
// cover is then made one column smaller at a time by the searches at a fixed size (RicercaFissa),
// annealings and then tabu searches, for as long as they find a cover.
std::string generaRiduzione(int n, int t, double lavoro, std::size_t massimo, const std::string& cartella,
                            unsigned fili) {
    char riga[200];
    const auto inizio = Orologio::now();
    // Every column removed costs an annealing: the matrices of many columns get a larger budget.
    const double quote = std::max(1.0, static_cast<double>(limiteInferiore(n, t)) / 250.0);
    std::vector<Partenza> partenze;
    if (auto spedita = leggiRiduzione(cartella, n, t); !spedita.empty() && verificaRiduzione(n, t, spedita))
        partenze.push_back({"file", std::move(spedita)});
    if (t == 3)
        if (auto divisa = costruzioneTre(n); !divisa.empty()) partenze.push_back({"divisione", std::move(divisa)});
    if (t == 4 && n >= 9) {
        auto gruppi = costruzioneGruppi(n);
        const std::size_t fisse = gruppi.size();
        partenze.push_back({"gruppi", std::move(gruppi), fisse});
    }
    if (t >= 4)
        if (auto orbite = costruzioneOrbite(n, t, lavoro * quote / 20.0, fili); !orbite.empty())
            partenze.push_back({"orbite", std::move(orbite)});
    // Small matrices of 4 and 5 points end far apart from one start to another: a greedy cover is
    // one more start there.
    if (partenze.empty() || (t >= 4 && n <= 16)) partenze.push_back({"greedy", {}});
    // At 3 points annealing hardly improves on the split: a tenth of the budget is enough there.
    const int ripartenze = 4;
    const double quota =
        lavoro * quote / (t == 3 ? 10.0 : 1.0) / static_cast<double>(ripartenze * partenze.size());
    // The searches run `fili` at a time; their results are compared in their fixed order.
    const std::size_t ricerche = partenze.size() * ripartenze;
    std::vector<std::vector<Maschera>> risultati(ricerche);
    aTurno(ricerche, fili, [&](std::size_t i) {
        const std::size_t p = i / ripartenze;
        const int k = static_cast<int>(i % ripartenze);
        Riduzione r(n, t, 7919ULL * static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(t) +
                              1000003ULL * static_cast<std::uint64_t>(k) + 65537ULL * p);
        risultati[i] = r.cerca(quota, massimo, static_cast<double>(1 << k), partenze[p].colonne, partenze[p].fisse);
    });
    std::vector<Maschera> colonne = partenze.front().colonne;
    const char* metodo = partenze.front().nome;
    for (std::size_t i = 0; i < ricerche; ++i)
        if (!risultati[i].empty() && (colonne.empty() || risultati[i].size() < colonne.size()))
            colonne = std::move(risultati[i]), metodo = partenze[i / ripartenze].nome;
    if (!colonne.empty()) {
        std::sort(colonne.begin(), colonne.end());
        colonne.erase(std::unique(colonne.begin(), colonne.end()), colonne.end());
    }
    // Every cover smaller than the folder's file is written as soon as it is found, so that a run
    // stopped early keeps what it found.
    std::size_t inCartella = partenze.front().nome == std::string("file") ? partenze.front().colonne.size() : SIZE_MAX;
    const auto conserva = [&](const std::vector<Maschera>& trovate) {
        if (trovate.size() >= inCartella) return;
        if (const std::size_t scritte = scriviRiduzione(n, t, trovate, cartella); scritte > 0) {
            inCartella = scritte;
            std::fprintf(stderr, "%2d numeri, garanzia %d: %zu colonne scritte\n", n, t, scritte);
        }
    };
    conserva(colonne);
    // Then one column fewer at a time while a search at that size covers every draw: four
    // annealings with their own seeds and temperatures, each with the matrix's whole budget...
    const double quotaFissa = lavoro * quote;
    const auto semeFisso = [&](std::size_t i, std::uint64_t giro) {
        return 7919ULL * static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(t) + 1000003ULL * i +
               65537ULL * giro;
    };
    if (taglia(n, t, colonne, ripartenze, fili, [&](std::size_t i, std::uint64_t giro, const auto& meno, const auto& basta) {
            RicercaFissa r(n, t, semeFisso(i, giro + 100));
            const double caldo = TemperatureFisse[i];
            return r.cerca(meno, quotaFissa, caldo, caldo * 0.4, basta);
        }, conserva))
        metodo = "taglio";
    // ... and, once they find none, tabu searches with their own seeds and tabu lengths, half the
    // budget each, which go on from where the annealing stops.
    if (taglia(n, t, colonne, std::size(DurateTabu), fili, [&](std::size_t i, std::uint64_t giro, const auto& meno, const auto& basta) {
            RicercaFissa r(n, t, semeFisso(i, giro + 200));
            return r.tabu(meno, quotaFissa / 2, DurateTabu[i], basta);
        }, conserva))
        metodo = "tabu";
    const double secondi = std::chrono::duration<double>(Orologio::now() - inizio).count();
    if (colonne.empty()) {
        std::snprintf(riga, sizeof riga, "%2d numeri, garanzia %d: oltre %zu colonne, non generata (%.0f s)", n, t,
                      massimo, secondi);
        return riga;
    }
    const std::size_t scritte = scriviRiduzione(n, t, colonne, cartella);
    if (scritte == 0) return {};
    std::snprintf(riga, sizeof riga, "%2d numeri, garanzia %d: %zu colonne (limite inferiore %llu, da %s), %.0f s",
                  n, t, scritte, static_cast<unsigned long long>(limiteInferiore(n, t)), metodo, secondi);
    return riga;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "uso: %s <cartella> [milioni di letture per matrice] [colonne massime] [-jN] [-sK] [cru|T|N:T]...\n",
                     argv[0]);
        return 2;
    }
    preparaBinomiali();
    const std::string cartella = argv[1];
    const double lavoro = (argc > 2 ? std::atof(argv[2]) : 20000.0) * 1e6;
    const std::size_t massimo = argc > 3 ? static_cast<std::size_t>(std::atol(argv[3])) : 3000;

    // What to build: "cru", a guarantee 3, 4 or 5 for all its sizes, or one matrix as "n:t"
    // (everything when none is named); "-jN" searches N matrices at a time.
    unsigned fili = 1;
    std::vector<std::string> parti;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("-j", 0) == 0)
            fili = static_cast<unsigned>(std::max(1, std::atoi(a.c_str() + 2)));
        else if (a.rfind("-s", 0) == 0)
            SemiSpostati = std::strtoull(a.c_str() + 2, nullptr, 10);
        else
            parti.push_back(a);
    }
    auto richiesta = [&](const std::string& p) {
        return parti.empty() || std::find(parti.begin(), parti.end(), p) != parti.end();
    };

    std::atomic<bool> ok = true;
    if (richiesta("cru"))
        for (const Cruciverba& g : Cruciverbe) ok = generaCruciverba(g, cartella) && ok;

    // The largest matrices first.
    std::vector<std::pair<int, int>> lavori;
    for (int t = 3; t <= 5; ++t)
        for (int n = 7; n <= 30; ++n)
            // The covers found come out at two to four times the counting bound: a matrix whose
            // bound passes half the column limit would not fit, and is not searched.
            if ((richiesta(std::to_string(t)) || richiesta(std::to_string(n) + ":" + std::to_string(t))) &&
                2 * limiteInferiore(n, t) <= massimo)
                lavori.emplace_back(n, t);
    std::sort(lavori.begin(), lavori.end(), [](auto a, auto b) { return C(a.first, 6) > C(b.first, 6); });
    int numeriTre = 0;
    for (const auto& [n, t] : lavori)
        if (t == 3) numeriTre = std::max(numeriTre, n);
    preparaParti(numeriTre, fili);
    // One matrix at a time, its searches `fili` at a time.
    for (const auto& [n, t] : lavori) {
        const std::string riga = generaRiduzione(n, t, lavoro, massimo, cartella, fili);
        if (riga.empty()) {
            std::fprintf(stderr, "%d numeri, garanzia %d: verifica o scrittura fallita\n", n, t);
            ok = false;
        } else {
            std::printf("%s\n", riga.c_str());
            std::fflush(stdout);
        }
    }
    return ok ? 0 : 1;
}
