#include "engine/reduction/verifica_matrici.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <vector>

#include "engine/reduction/combinazioni.h"
#include "engine/reduction/sistemi_predefiniti.h"

namespace quintora {

namespace {

// A set of positions 1..90: bit p - 1.
struct Insieme {
    std::uint64_t parte[2]{};
    void aggiungi(int p) { parte[(p - 1) / 64] |= std::uint64_t{1} << ((p - 1) % 64); }
    bool operator<(const Insieme& o) const {
        return parte[1] != o.parte[1] ? parte[1] < o.parte[1] : parte[0] < o.parte[0];
    }
    bool operator==(const Insieme& o) const = default;
};

int comuni(const Insieme& a, const Insieme& b) {
    return std::popcount(a.parte[0] & b.parte[0]) + std::popcount(a.parte[1] & b.parte[1]);
}

bool contiene(const Insieme& colonna, const Insieme& scelta) { return comuni(colonna, scelta) == comuni(scelta, scelta); }

// A number written with `cifre` digits at most and nothing else.
bool numero(std::string_view t, std::size_t cifre, int& v) {
    if (t.empty() || t.size() > cifre) return false;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// The lines of a text in which every line ends with CR LF; false when one doesn't.
bool righeCRLF(std::string_view testo, std::vector<std::string_view>& righe) {
    while (!testo.empty()) {
        const std::size_t fine = testo.find("\r\n");
        if (fine == std::string_view::npos) return false;
        righe.push_back(testo.substr(0, fine));
        testo.remove_prefix(fine + 2);
    }
    return true;
}

// A column line: a double quote, six positions 1..n ascending separated by single blanks, a
// double quote.
bool colonnaDa(std::string_view riga, int n, Insieme& colonna) {
    if (riga.size() < 2 || riga.front() != '"' || riga.back() != '"') return false;
    riga = riga.substr(1, riga.size() - 2);
    int precedente = 0;
    for (int k = 0; k < 6; ++k) {
        const std::size_t blank = k < 5 ? riga.find(' ') : riga.size();
        if (blank == std::string_view::npos) return false;
        int p = 0;
        if (!numero(riga.substr(0, blank), 2, p) || p <= precedente || p > n) return false;
        colonna.aggiungi(p);
        precedente = p;
        riga.remove_prefix(k < 5 ? blank + 1 : blank);
    }
    return true;
}

// The columns of the lines `righe`, all different; false with `errore` on the first fault.
bool colonneDa(const std::vector<std::string_view>& righe, std::size_t prima, int n, std::vector<Insieme>& colonne,
               std::string& errore) {
    for (std::size_t i = prima; i < righe.size(); ++i) {
        Insieme c;
        if (!colonnaDa(righe[i], n, c)) {
            errore = "la riga " + std::to_string(i + 1) + " non è una colonna di sei posizioni crescenti da 1 a " +
                     std::to_string(n);
            return false;
        }
        colonne.push_back(c);
    }
    std::vector<Insieme> ordinate = colonne;
    std::sort(ordinate.begin(), ordinate.end());
    if (std::adjacent_find(ordinate.begin(), ordinate.end()) != ordinate.end()) {
        errore = "due colonne sono uguali";
        return false;
    }
    return true;
}

// Calls `f` with the indices of every k-subset of 0..n-1, ascending, until it returns false; false
// then.
template <typename F>
bool perIndici(int n, int k, F&& f) {
    std::array<int, 6> idx{};
    if (k > n) return true;
    for (int i = 0; i < k; ++i) idx[static_cast<std::size_t>(i)] = i;
    while (true) {
        if (!f(idx)) return false;
        int i = k - 1;
        while (i >= 0 && idx[static_cast<std::size_t>(i)] == n - k + i) --i;
        if (i < 0) return true;
        ++idx[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < k; ++j) idx[static_cast<std::size_t>(j)] = idx[static_cast<std::size_t>(j - 1)] + 1;
    }
}

// Whether every k positions of `posizioni` lie together in some column. Neighbouring choices are
// often met by the same column: it is tried first. Each column compared takes one step from
// `lavoro`.
bool coperti(const std::vector<int>& posizioni, int k, const std::vector<Insieme>& colonne, std::uint64_t& lavoro,
             std::string& errore) {
    std::size_t ultima = 0;
    bool esaurito = false;
    const bool tutti = perIndici(static_cast<int>(posizioni.size()), k, [&](const std::array<int, 6>& scelti) {
        Insieme s;
        for (int i = 0; i < k; ++i) s.aggiungi(posizioni[static_cast<std::size_t>(scelti[static_cast<std::size_t>(i)])]);
        if (lavoro == 0) return !(esaurito = true);
        --lavoro;
        if (contiene(colonne[ultima], s)) return true;
        for (std::size_t i = 0; i < colonne.size(); ++i) {
            if (lavoro == 0) return !(esaurito = true);
            --lavoro;
            if (contiene(colonne[i], s)) {
                ultima = i;
                return true;
            }
        }
        return false;
    });
    if (!tutti) errore = esaurito ? "la garanzia richiede una verifica troppo lunga" : "la garanzia non è rispettata";
    return tutti;
}

// "NNN_Gt.mtr": n and t, or false.
bool nomeRiduzione(std::string_view nome, int& n, int& t) {
    if (nome.size() != 10 || nome.substr(2, 3) != "N_G" || nome.substr(6) != ".mtr") return false;
    return numero(nome.substr(0, 2), 2, n) && n >= 6 && n <= 90 && numero(nome.substr(5, 1), 1, t) && t >= 1 && t <= 6;
}

const SistemaCruciverba* cruciverbaDi(std::string_view nome) {
    for (const SistemaCruciverba& s : SistemiCruciverba)
        if (nome == FileCruciverba(s)) return &s;
    return nullptr;
}

// Whether every draw (six of the n positions) meets some column in at least t of them. Each
// column marks the draws it meets so (i of its positions and 6 - i others, i >= t), then the
// draws are counted: the work, one step a draw marked or counted, is known before it starts and
// taken from `lavoro` whole, or the file refused untouched.
bool garanziaRiduzione(int n, int t, const std::vector<Insieme>& colonne, std::uint64_t& lavoro, std::string& errore) {
    auto C = [](int a, int b) -> std::uint64_t { return a < 0 ? 0 : binomiali.c[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]; };
    const std::uint64_t estrazioni = C(n, 6);
    std::uint64_t perColonna = 0;
    for (int i = t; i <= 6; ++i) perColonna += C(6, i) * C(n - 6, 6 - i);
    if (estrazioni > lavoro || perColonna > (lavoro - estrazioni) / colonne.size()) {
        errore = "la garanzia richiede una verifica troppo lunga";
        return false;
    }
    lavoro -= estrazioni + perColonna * colonne.size();
    // A draw's index: its positions p0 < ... < p5 from 0 give C(p0, 1) + C(p1, 2) + ... + C(p5, 6).
    std::vector<std::uint64_t> incontrate((estrazioni + 63) / 64);
    for (const Insieme& c : colonne) {
        std::vector<int> dentro, fuori;
        for (int p = 0; p < n; ++p) (c.parte[p / 64] >> (p % 64) & 1u ? dentro : fuori).push_back(p);
        for (int i = t; i <= 6; ++i)
            perIndici(6, i, [&](const std::array<int, 6>& scelti) {
                perIndici(n - 6, 6 - i, [&](const std::array<int, 6>& altri) {
                    std::array<int, 6> d{};
                    for (int k = 0; k < i; ++k) d[static_cast<std::size_t>(k)] = dentro[static_cast<std::size_t>(scelti[static_cast<std::size_t>(k)])];
                    for (int k = 0; k < 6 - i; ++k)
                        d[static_cast<std::size_t>(i + k)] = fuori[static_cast<std::size_t>(altri[static_cast<std::size_t>(k)])];
                    std::sort(d.begin(), d.end());
                    std::uint64_t indice = 0;
                    for (int k = 0; k < 6; ++k) indice += C(d[static_cast<std::size_t>(k)], k + 1);
                    incontrate[indice / 64] |= std::uint64_t{1} << (indice % 64);
                    return true;
                });
                return true;
            });
    }
    std::uint64_t contate = 0;
    for (std::uint64_t parola : incontrate) contate += static_cast<std::uint64_t>(std::popcount(parola));
    if (contate != estrazioni) {
        errore = "la garanzia non è rispettata";
        return false;
    }
    return true;
}

bool verificaRiduzione(int n, int t, const std::vector<std::string_view>& righe, std::uint64_t& lavoro,
                       std::string& errore) {
    if (righe.size() < 3) {
        errore = "mancano le tre righe di intestazione";
        return false;
    }
    int R = 0;
    if (righe[0] != std::to_string(n)) {
        errore = "la riga 1 non dice " + std::to_string(n) + " numeri come il nome";
        return false;
    }
    if (!numero(righe[1], 9, R) || R < 1 || righe[1] != std::to_string(R) ||
        static_cast<std::size_t>(R) != righe.size() - 3) {
        errore = "la riga 2 non dice quante colonne seguono";
        return false;
    }
    if (righe[2] != std::to_string(t)) {
        errore = "la riga 3 non dice la garanzia " + std::to_string(t) + " come il nome";
        return false;
    }
    std::vector<Insieme> colonne;
    if (!colonneDa(righe, 3, n, colonne, errore)) return false;
    return garanziaRiduzione(n, t, colonne, lavoro, errore);
}

bool verificaCruciverba(const SistemaCruciverba& s, const std::vector<std::string_view>& righe, std::uint64_t& lavoro,
                        std::string& errore) {
    if (righe.size() != static_cast<std::size_t>(s.colonne)) {
        errore = "le colonne non sono le " + std::to_string(s.colonne) + " del sistema";
        return false;
    }
    std::vector<Insieme> colonne;
    if (!colonneDa(righe, 0, s.numeri, colonne, errore)) return false;
    // The grid "LxA": rows of L positions, A rows.
    const std::string_view griglia = s.griglia;
    const std::size_t x = griglia.find('X');
    int larghezza = 0, altezza = 0;
    numero(griglia.substr(0, x), 2, larghezza);
    numero(griglia.substr(x + 1), 2, altezza);
    std::vector<std::vector<int>> linee;
    for (int r = 0; r < altezza; ++r) {
        linee.emplace_back();
        for (int c = 0; c < larghezza; ++c) linee.back().push_back(r * larghezza + c + 1);
    }
    for (int c = 0; c < larghezza; ++c) {
        linee.emplace_back();
        for (int r = 0; r < altezza; ++r) linee.back().push_back(r * larghezza + c + 1);
    }
    for (const auto& linea : linee)
        if (!coperti(linea, s.garanzia, colonne, lavoro, errore)) return false;
    return true;
}

} // namespace

bool NomeFileLibreriaMatrici(std::string_view nome) {
    int n = 0, t = 0;
    return nomeRiduzione(nome, n, t) || cruciverbaDi(nome) != nullptr;
}

bool VerificaFileLibreriaMatrici(std::string_view nome, std::string_view testo, std::uint64_t& lavoro,
                                 std::string& errore) {
    errore.clear();
    int n = 0, t = 0;
    const bool riduzione = nomeRiduzione(nome, n, t);
    const SistemaCruciverba* cruciverba = riduzione ? nullptr : cruciverbaDi(nome);
    if (!riduzione && !cruciverba) {
        errore = "il nome non è quello di una matrice del programma";
        return false;
    }
    std::vector<std::string_view> righe;
    if (!righeCRLF(testo, righe)) {
        errore = "una riga non finisce con CR LF";
        return false;
    }
    return riduzione ? verificaRiduzione(n, t, righe, lavoro, errore) : verificaCruciverba(*cruciverba, righe, lavoro, errore);
}

} // namespace quintora
