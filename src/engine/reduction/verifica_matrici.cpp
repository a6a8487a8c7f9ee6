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

// The text of a file read one line at a time, every line ended by CR LF. A line is looked for
// only within the length it may have, so that a file is never gone through beyond what its lines
// could hold.
class Righe {
public:
    enum class Esito {
        Letta,        // the line is in `riga`, its CR LF left out
        Fine,         // the text is over
        SenzaCRLF,    // a line ends with LF alone, or the text ends inside a line
        TroppoLunga,  // no line end within the length allowed
    };
    explicit Righe(std::string_view testo) : resto_(testo) {}

    Esito leggi(std::size_t lunghezzaMassima, std::string_view& riga) {
        if (resto_.empty()) return Esito::Fine;
        const std::string_view finestra = resto_.substr(0, lunghezzaMassima + 2);
        const std::size_t fine = finestra.find('\n');
        if (fine == std::string_view::npos)
            return finestra.size() < lunghezzaMassima + 2 ? Esito::SenzaCRLF : Esito::TroppoLunga;
        if (fine == 0 || resto_[fine - 1] != '\r') return Esito::SenzaCRLF;
        riga = resto_.substr(0, fine - 1);
        resto_.remove_prefix(fine + 1);
        ++lette_;
        return Esito::Letta;
    }
    // What is left of the text, unread.
    std::string_view resto() const { return resto_; }
    // Lines read so far.
    std::size_t lette() const { return lette_; }

private:
    std::string_view resto_;
    std::size_t lette_ = 0;
};

constexpr const char* SenzaCRLF = "una riga non finisce con CR LF";

// A column line is 13 characters at least ("1 2 3 4 5 6" in quotes) and 19 at most (six positions of
// two digits), 15 and 21 with its CR LF.
constexpr std::size_t ColonnaMinima = 13, ColonnaMassima = 19;

// A header line: a number of nine digits at most; longer lines are looked at no further.
constexpr std::size_t IntestazioneMassima = 9;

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

// The `quante` column lines that `righe` holds from where it stands, all different, and nothing after
// them; false with `errore` on the first fault (`diverse` says what a count that doesn't match is
// told). Lines are read one at a time, each no longer than a column line can be.
bool colonneDa(Righe& righe, std::size_t quante, int n, const std::string& diverse, std::vector<Insieme>& colonne,
               std::string& errore) {
    // More text than `quante` columns can fill: refused before any line is read. (Less text is
    // refused by the line where it falls short, which may be a line that is not a column.)
    const std::size_t resto = righe.resto().size();
    if (resto > quante * (ColonnaMassima + 2)) {
        errore = diverse;
        return false;
    }
    colonne.reserve(std::min<std::size_t>(quante, resto / (ColonnaMinima + 2) + 1));
    while (colonne.size() < quante) {
        std::string_view riga;
        const Righe::Esito esito = righe.leggi(ColonnaMassima, riga);
        if (esito == Righe::Esito::Fine) {
            errore = diverse;
            return false;
        }
        if (esito == Righe::Esito::SenzaCRLF) {
            errore = SenzaCRLF;
            return false;
        }
        Insieme c;
        if (esito == Righe::Esito::TroppoLunga || !colonnaDa(riga, n, c)) {
            const std::size_t numero = righe.lette() + (esito == Righe::Esito::Letta ? 0 : 1);
            errore = "la riga " + std::to_string(numero) + " non è una colonna di sei posizioni crescenti da 1 a " +
                     std::to_string(n);
            return false;
        }
        colonne.push_back(c);
    }
    if (!righe.resto().empty()) {
        errore = diverse;
        return false;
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
std::uint64_t C(int a, int b) { return a < 0 ? 0 : binomiali.c[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]; }

// Whether the check of the guarantee of R columns of n positions at t points fits within `lavoro`,
// and its steps when it does: the C(n, 6) draws counted, and for each column the draws it marks.
bool lavoroGaranzia(int n, int t, std::uint64_t R, std::uint64_t lavoro, std::uint64_t& passi) {
    const std::uint64_t estrazioni = C(n, 6);
    std::uint64_t perColonna = 0;
    for (int i = t; i <= 6; ++i) perColonna += C(6, i) * C(n - 6, 6 - i);
    if (estrazioni > lavoro || (R > 0 && perColonna > (lavoro - estrazioni) / R)) return false;
    passi = estrazioni + perColonna * R;
    return true;
}

constexpr const char* TroppoLunga = "la garanzia richiede una verifica troppo lunga";

bool garanziaRiduzione(int n, int t, const std::vector<Insieme>& colonne, std::uint64_t& lavoro, std::string& errore) {
    const std::uint64_t estrazioni = C(n, 6);
    std::uint64_t passi = 0;
    if (!lavoroGaranzia(n, t, colonne.size(), lavoro, passi)) {
        errore = TroppoLunga;
        return false;
    }
    lavoro -= passi;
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

// Reads the next header line into `riga`; false with `errore` when there is none, or it is no line
// a header can have (told by `diversa`).
bool rigaIntestazione(Righe& righe, const std::string& diversa, std::string_view& riga, std::string& errore) {
    switch (righe.leggi(IntestazioneMassima, riga)) {
    case Righe::Esito::Letta: return true;
    case Righe::Esito::Fine: errore = "mancano le tre righe di intestazione"; return false;
    case Righe::Esito::SenzaCRLF: errore = SenzaCRLF; return false;
    case Righe::Esito::TroppoLunga: errore = diversa; return false;
    }
    return false;
}

// The header first, each line read no further than a header line can be: its count of columns then
// bounds everything after it, the reading of the lines and the check of the guarantee (refused
// before a line is read when it can't be afforded).
bool verificaRiduzione(int n, int t, Righe& righe, std::uint64_t& lavoro, std::string& errore) {
    const std::string riga1 = "la riga 1 non dice " + std::to_string(n) + " numeri come il nome";
    const std::string riga2 = "la riga 2 non dice quante colonne seguono";
    const std::string riga3 = "la riga 3 non dice la garanzia " + std::to_string(t) + " come il nome";
    std::string_view r1, r2, r3;
    if (!rigaIntestazione(righe, riga1, r1, errore)) return false;
    if (r1 != std::to_string(n)) {
        errore = riga1;
        return false;
    }
    if (!rigaIntestazione(righe, riga2, r2, errore)) return false;
    int R = 0;
    if (!numero(r2, 9, R) || R < 1 || r2 != std::to_string(R)) {
        errore = riga2;
        return false;
    }
    if (static_cast<std::uint64_t>(R) > C(n, 6)) {
        errore = "la riga 2 dice più colonne " +
                 (n == 6 ? std::string("dell'unica possibile") : "delle " + std::to_string(C(n, 6)) + " possibili") + " con " +
                 std::to_string(n) + " numeri";
        return false;
    }
    if (!rigaIntestazione(righe, riga3, r3, errore)) return false;
    if (r3 != std::to_string(t)) {
        errore = riga3;
        return false;
    }
    std::uint64_t passi = 0;
    if (!lavoroGaranzia(n, t, static_cast<std::uint64_t>(R), lavoro, passi)) {
        errore = TroppoLunga;
        return false;
    }
    std::vector<Insieme> colonne;
    if (!colonneDa(righe, static_cast<std::size_t>(R), n, riga2, colonne, errore)) return false;
    return garanziaRiduzione(n, t, colonne, lavoro, errore);
}

bool verificaCruciverba(const SistemaCruciverba& s, Righe& righe, std::uint64_t& lavoro, std::string& errore) {
    std::vector<Insieme> colonne;
    if (!colonneDa(righe, static_cast<std::size_t>(s.colonne), s.numeri,
                   "le colonne non sono le " + std::to_string(s.colonne) + " del sistema", colonne, errore))
        return false;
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
    Righe righe(testo);
    return riduzione ? verificaRiduzione(n, t, righe, lavoro, errore) : verificaCruciverba(*cruciverba, righe, lavoro, errore);
}

} // namespace quintora
