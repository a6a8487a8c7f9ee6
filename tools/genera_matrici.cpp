// Builds the matrix library that ships in data/matrici:
//  - the thirteen crossword files (6X6_G5.cru ... 10X9_G5.cru): positions 1..n fill the grid row by
//    row; every row and every column of the grid gets its own columns, a cover of the line's
//    numbers at the file's guarantee (every G numbers of the line lie together in one column),
//    padded with further columns of the line up to the file's fixed column count;
//  - the reduction matrices NNN_Gt.mtr for forecasts of 7 to 30 numbers at guarantees 3, 4 and 5:
//    every six positions of the forecast share at least t positions with some column.
// Every file is verified exhaustively before it is written. The search is seeded, so a run with
// the same arguments on the same machine gives the same files; the time budget per matrix bounds
// how small the matrices get.
//
//   genera_matrici <cartella> [secondi per matrice = 20] [colonne massime = 3000] [cru] [3] [4] [5]
//
// The last arguments choose what to build (everything when none is given), so that the
// guarantees can be built side by side. data/matrici was made with 40 seconds per matrix:
//   for p in cru 3 4 5; do build/genera_matrici data/matrici 40 3000 $p & done; wait
//
// Prints one line per matrix: n, t, columns, the counting lower bound.
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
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

// Colex rank of a k-subset among the k-subsets of {0..n-1}.
std::uint32_t rango(Maschera m) {
    std::uint32_t r = 0;
    int i = 1;
    while (m) {
        const int p = std::countr_zero(m);
        r += static_cast<std::uint32_t>(C(p, i++));
        m &= m - 1;
    }
    return r;
}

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

// Plain check: every six of the n positions meet some column in at least t positions.
bool verificaRiduzione(int n, int t, const std::vector<Maschera>& colonne) {
    std::vector<int> tutti(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) tutti[static_cast<std::size_t>(i)] = i;
    bool ok = true;
    perSottoinsiemi(tutti, 6, [&](Maschera d) {
        if (!ok) return;
        for (Maschera c : colonne)
            if (std::popcount(d & c) >= t) return;
        ok = false;
    });
    return ok;
}

// Counting bound: one column meets at most sum_{i>=t} C(6,i) C(n-6,6-i) of the C(n,6) draws.
std::uint64_t limiteInferiore(int n, int t) {
    std::uint64_t coperte = 0;
    for (int i = t; i <= 6; ++i) coperte += C(6, i) * C(n - 6, 6 - i);
    return (C(n, 6) + coperte - 1) / coperte;
}

// Local search for a small set of six-position columns such that every six of the n positions
// meets some column in at least t positions. Every draw keeps the number of columns meeting it;
// a move swaps one position of a column for one of an uncovered draw (simulated annealing), and
// once all draws are covered the column whose loss uncovers the fewest draws is dropped.
class Riduzione {
public:
    Riduzione(int n, int t, std::uint64_t seme) : n_(n), t_(t), caso_(seme) {
        const auto totale = static_cast<std::size_t>(C(n, 6));
        estrazioni_.reserve(totale);
        std::vector<int> tutti(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) tutti[static_cast<std::size_t>(i)] = i;
        estrazioni_.resize(totale);
        perSottoinsiemi(tutti, 6, [&](Maschera d) { estrazioni_[rango(d)] = d; });
        conta_.assign(totale, 0);
        posizione_.assign(totale, 0);
        scoperte_.resize(totale);
        for (std::uint32_t r = 0; r < totale; ++r) {
            scoperte_[r] = r;
            posizione_[r] = r;
        }
    }

    // Returns the smallest cover found within `secondi`; empty when none was found.
    std::vector<Maschera> cerca(double secondi, std::size_t massimo) {
        const auto fine = Orologio::now() + std::chrono::duration_cast<Orologio::duration>(std::chrono::duration<double>(secondi));
        // A first cover: uncovered draws taken as columns, the best of a few each time.
        while (!scoperte_.empty()) {
            Maschera migliore = 0;
            long guadagno = -1;
            for (int prova = 0; prova < 4; ++prova) {
                const Maschera d = estrazioni_[scoperte_[caso_() % scoperte_.size()]];
                long g = 0;
                perCoperte(d, [&](std::uint32_t r) { g += conta_[r] == 0; });
                if (g > guadagno) guadagno = g, migliore = d;
            }
            aggiungi(migliore);
            if (colonne_.size() > 4 * massimo) return {};
        }
        std::vector<Maschera> migliore = colonne_;
        // Fewer columns than the counting bound can't cover: no point in trying.
        while (Orologio::now() < fine && colonne_.size() > limiteInferiore(n_, t_)) {
            togliPeggiore();
            if (!ricopri(fine)) break;
            migliore = colonne_;
        }
        if (migliore.size() > massimo) return {};
        return migliore;
    }

private:
    template <class F>
    void perCoperte(Maschera b, F&& f) {
        const auto dentro = elementi(b);
        const auto fuori = elementi(~b & ((Maschera{1} << n_) - 1));
        for (int i = t_; i <= 6; ++i)
            perSottoinsiemi(dentro, i, [&](Maschera s) {
                perSottoinsiemi(fuori, 6 - i, [&](Maschera r) { f(rango(s | r)); });
            });
    }

    void copri(std::uint32_t r) {
        if (conta_[r]++ == 0) {
            const std::uint32_t p = posizione_[r], ultimo = scoperte_.back();
            scoperte_[p] = ultimo;
            posizione_[ultimo] = p;
            scoperte_.pop_back();
        }
    }
    void scopri(std::uint32_t r) {
        if (--conta_[r] == 0) {
            posizione_[r] = static_cast<std::uint32_t>(scoperte_.size());
            scoperte_.push_back(r);
        }
    }
    void aggiungi(Maschera b) {
        colonne_.push_back(b);
        perCoperte(b, [&](std::uint32_t r) { copri(r); });
    }
    void togli(std::size_t i) {
        perCoperte(colonne_[i], [&](std::uint32_t r) { scopri(r); });
        colonne_[i] = colonne_.back();
        colonne_.pop_back();
    }

    // Drops the column whose loss uncovers the fewest draws (of a sample, for large sets).
    void togliPeggiore() {
        std::size_t scelta = 0;
        long minimo = -1;
        const std::size_t campione = std::min<std::size_t>(colonne_.size(), 40);
        for (std::size_t k = 0; k < campione; ++k) {
            const std::size_t i = campione == colonne_.size() ? k : caso_() % colonne_.size();
            long persi = 0;
            perCoperte(colonne_[i], [&](std::uint32_t r) { persi += conta_[r] == 1; });
            if (minimo < 0 || persi < minimo) minimo = persi, scelta = i;
        }
        togli(scelta);
    }

    // The draws that column b stops or starts meeting in t positions when position y leaves it
    // and x enters: y or x, t - 1 more positions of b, and 6 - t outside b and x.
    template <class F>
    void perScambio(Maschera b, int x, int y, F&& f) {
        const auto resto = elementi(b & ~(Maschera{1} << y));
        const auto fuori = elementi(~(b | (Maschera{1} << x)) & ((Maschera{1} << n_) - 1));
        perSottoinsiemi(resto, t_ - 1, [&](Maschera s) {
            perSottoinsiemi(fuori, 6 - t_, [&](Maschera r) {
                f(rango(s | r | (Maschera{1} << y)), rango(s | r | (Maschera{1} << x)));
            });
        });
    }

    // Simulated annealing until every draw is covered or time runs out.
    bool ricopri(Orologio::time_point fine) {
        double temperatura = 0.6;
        std::uniform_real_distribution<double> u(0.0, 1.0);
        long passi = 0;
        while (!scoperte_.empty()) {
            if ((++passi & 63) == 0) {
                if (Orologio::now() >= fine) return false;
                temperatura = std::max(0.05, temperatura * 0.995);
            }
            const Maschera d = estrazioni_[scoperte_[caso_() % scoperte_.size()]];
            // The column nearest the draw, of a few.
            std::size_t i = caso_() % colonne_.size();
            for (int k = 0; k < 3; ++k) {
                const std::size_t j = caso_() % colonne_.size();
                if (std::popcount(colonne_[j] & d) > std::popcount(colonne_[i] & d)) i = j;
            }
            const Maschera b = colonne_[i];
            const auto entrano = elementi(d & ~b), escono = elementi(b & ~d);
            const int x = entrano[caso_() % entrano.size()], y = escono[caso_() % escono.size()];
            long delta = 0;
            perScambio(b, x, y, [&](std::uint32_t perso, std::uint32_t preso) {
                delta += (conta_[perso] == 1) - (conta_[preso] == 0);
            });
            if (delta > 0 && u(caso_) >= std::exp(-static_cast<double>(delta) / temperatura)) continue;
            perScambio(b, x, y, [&](std::uint32_t perso, std::uint32_t preso) {
                copri(preso);
                scopri(perso);
            });
            colonne_[i] = (b & ~(Maschera{1} << y)) | (Maschera{1} << x);
        }
        return true;
    }

    int n_, t_;
    std::mt19937_64 caso_;
    std::vector<Maschera> estrazioni_;       // by rank
    std::vector<std::uint16_t> conta_;       // columns meeting each draw in t positions or more
    std::vector<std::uint32_t> scoperte_;    // ranks of the draws no column meets
    std::vector<std::uint32_t> posizione_;   // where each uncovered draw sits in scoperte_
    std::vector<Maschera> colonne_;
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

bool scrivi(const std::string& percorso, const std::string& contenuto) {
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    f << contenuto;
    return static_cast<bool>(f);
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

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <cartella> [secondi per matrice] [colonne massime]\n", argv[0]);
        return 2;
    }
    preparaBinomiali();
    const std::string cartella = argv[1];
    const double secondi = argc > 2 ? std::atof(argv[2]) : 20.0;
    const std::size_t massimo = argc > 3 ? static_cast<std::size_t>(std::atol(argv[3])) : 3000;

    // What to build: "cru" and the guarantees 3, 4, 5 (all when none is named).
    std::vector<std::string> parti(argv + std::min(argc, 4), argv + argc);
    auto richiesta = [&](const std::string& p) {
        return parti.empty() || std::find(parti.begin(), parti.end(), p) != parti.end();
    };

    bool ok = true;
    if (richiesta("cru"))
        for (const Cruciverba& g : Cruciverbe) ok = generaCruciverba(g, cartella) && ok;

    for (int t = 3; t <= 5; ++t) {
        if (!richiesta(std::to_string(t))) continue;
        for (int n = 7; n <= 30; ++n) {
            // Beyond the practical size the counting bound alone already says so.
            if (limiteInferiore(n, t) > massimo) continue;
            Riduzione r(n, t, 7919ULL * static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(t));
            const auto colonne = r.cerca(secondi, massimo);
            if (colonne.empty()) {
                std::printf("%2d numeri, garanzia %d: oltre %zu colonne, non generata\n", n, t, massimo);
                continue;
            }
            if (!verificaRiduzione(n, t, colonne)) {
                std::fprintf(stderr, "%d numeri, garanzia %d: verifica fallita\n", n, t);
                ok = false;
                continue;
            }
            // The search may leave a column twice: one copy is enough.
            std::vector<Maschera> ordinate = colonne;
            std::sort(ordinate.begin(), ordinate.end(), [](Maschera a, Maschera b) { return elementi(a) < elementi(b); });
            ordinate.erase(std::unique(ordinate.begin(), ordinate.end()), ordinate.end());
            std::string contenuto = std::to_string(n) + "\r\n" + std::to_string(ordinate.size()) + "\r\n" +
                                    std::to_string(t) + "\r\n";
            for (Maschera c : ordinate) contenuto += rigaColonna(c);
            char nome[32];
            std::snprintf(nome, sizeof nome, "%02dN_G%d.mtr", n, t);
            ok = scrivi(cartella + "/" + nome, contenuto) && ok;
            std::printf("%2d numeri, garanzia %d: %zu colonne (limite inferiore %llu)\n", n, t, ordinate.size(),
                        static_cast<unsigned long long>(limiteInferiore(n, t)));
            std::fflush(stdout);
        }
    }
    return ok ? 0 : 1;
}
