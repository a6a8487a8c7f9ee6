/*
 * Checks a played set against a winning column. The winning numbers become a table of ones, so a
 * column's points are the sum of its table reads. A Spoglio counts every column by points, keeping
 * apart the five-point columns holding the jolly, and adds each column of 2 or more points, with
 * its slip and position, to the capped list of winners. SpogliaColonne runs it in stretches
 * between progress points and stops when the list-full callback refuses. The other functions
 * format and sort the listed lines and read numbers from text.
 */
#include "engine/checking/spoglio.h"

#include <algorithm>
#include <cmath>

namespace quintora {

namespace {

// Category of a six-number column with `punti` points; `conJolly` when the jolly is among its numbers.
Categoria CategoriaDi(int punti, bool conJolly) {
    if (punti == 6) return Punti6;
    if (punti == 5) return conJolly ? Punti5Jolly : Punti5;
    // Four, three and two points map to 7 - punti, the same indices conteggi fills: 4 points give
    // 3 and 2 points give 5.
    return static_cast<Categoria>(7 - punti);
}

const char* TestaCategoria(Categoria c) {
    switch (c) {
    case Punti6: return "6.    ";
    case Punti5Jolly: return "5+1.  ";
    case Punti5: return "5.    ";
    case Punti4: return "4.    ";
    case Punti3: return "3.    ";
    // Anything else gets the two-point heading; columns below 2 points are never listed.
    default: return "2.    ";
    }
}

// Lowers only ASCII A..Z; every other byte compares by its unsigned value.
char minuscola(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-blind ordering for the stable sort, so lines equal but for case keep the order in which
// they were listed.
bool PrimaSenzaMaiuscole(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(minuscola(x)) < static_cast<unsigned char>(minuscola(y));
    });
}

// The counting state of one run. Points are counted per points (0..6) plus the five-point
// columns holding the jolly; the categories follow from them at any moment.
class Spoglio {
public:
    Spoglio(std::int32_t N, std::int32_t numSchede, const ColonnaVincente& v, ElencoVincenti& elenco,
            const RichiamiSpoglio& richiami, bool accorpate)
        : N_(N), numSchede_(numSchede), v_(v), elenco_(elenco), richiami_(richiami), accorpate_(accorpate) {}

    Conteggi conteggi() const {
        Conteggi c{};
        c[Punti6] = perPunti_[6];
        c[Punti5Jolly] = conJolly_;
        // Five-point columns without the jolly are the five-point total less those with it: 3
        // five-point columns, 1 holding the jolly, give Punti5Jolly 1 and Punti5 2.
        c[Punti5] = perPunti_[5] - conJolly_;
        for (int p = 4; p >= 0; --p) c[static_cast<std::size_t>(7 - p)] = perPunti_[static_cast<std::size_t>(p)];
        return c;
    }

    // Counts a column of `punti` points; lists it when it wins. False ends the run.
    bool conta(int punti, bool conJolly, std::int32_t j) {
        // Every column is counted, losing or not, before any listing, so a run stopped at this
        // column still has it counted.
        ++perPunti_[static_cast<std::size_t>(punti)];
        if (punti < 2) return true;
        return vincente(punti, conJolly, j);
    }

    bool vincente(int punti, bool conJolly, std::int32_t j) {
        // The jolly matters only at five points; at other points CategoriaDi ignores conJolly too.
        if (punti == 5 && conJolly) ++conJolly_;
        VoceVincente voce{CategoriaDi(punti, conJolly), PosizioneInSchedina(j, N_, numSchede_), accorpate_};
        if (elenco_.aggiungi(voce)) return true;
        // The list is full. The callback sees counts that include this column and may end the run
        // here; without a callback, or when it agrees, the list is emptied and restarts from this
        // column, with the earlier entries dropped.
        if (richiami_.elencoPieno && !richiami_.elencoPieno(conteggi())) {
            fermata_ = j;
            return false;
        }
        elenco_.svuota();
        elenco_.aggiungi(voce);
        return true;
    }

    // The column the run ended at, 0 while it goes on.
    std::int32_t fermata() const { return fermata_; }

    // The hot loop of plain columns j..fine.
    bool sei(const std::uint8_t* dati, std::int32_t j, std::int32_t fine) {
        const std::uint8_t* t = v_.vincente.data();
        for (; j <= fine; ++j) {
            const std::uint8_t* c = dati + static_cast<std::size_t>(j - 1) * 6;
            // Each read is 1 for a winning number and 0 otherwise, so the sum is the points; the
            // jolly is looked for only at exactly five points.
            const int punti = t[c[0]] + t[c[1]] + t[c[2]] + t[c[3]] + t[c[4]] + t[c[5]];
            ++perPunti_[static_cast<std::size_t>(punti)];
            if (punti >= 2 && !vincente(punti, punti == 5 && haJolly(c, 6), j)) return false;
        }
        return true;
    }

    // Merged columns j..fine: the sub-column without row 7, then, when row 7 holds a number, those
    // without row 6 down to row 1.
    bool sette(const std::uint8_t* dati, std::int32_t j, std::int32_t fine) {
        const std::uint8_t* t = v_.vincente.data();
        for (; j <= fine; ++j) {
            const std::uint8_t* c = dati + static_cast<std::size_t>(j - 1) * 7;
            const int punti6 = t[c[0]] + t[c[1]] + t[c[2]] + t[c[3]] + t[c[4]] + t[c[5]];
            if (!conta(punti6, punti6 == 5 && haJolly(c, 6), j)) return false;
            // A zero in row 7 marks a six-number column, counted once.
            if (c[6] == 0) continue;
            const int punti7 = punti6 + t[c[6]];
            const int jolly7 = contaJolly(c, 7);
            // Each of rows 6..1 is dropped in turn: points and jolly count of the seven numbers
            // minus what that row contributed. Every sub-column is listed at the merged column's
            // place j.
            for (int senza = 5; senza >= 0; --senza) {
                const int punti = punti7 - t[c[senza]];
                const bool conJolly = jolly7 - (c[senza] == v_.jolly ? 1 : 0) > 0;
                if (!conta(punti, conJolly, j)) return false;
            }
        }
        return true;
    }

private:
    bool haJolly(const std::uint8_t* c, int righe) const { return contaJolly(c, righe) > 0; }
    int contaJolly(const std::uint8_t* c, int righe) const {
        int n = 0;
        for (int r = 0; r < righe; ++r) n += c[r] == v_.jolly ? 1 : 0;
        return n;
    }

    std::int32_t N_, numSchede_;
    const ColonnaVincente& v_;
    ElencoVincenti& elenco_;
    const RichiamiSpoglio& richiami_;
    bool accorpate_;
    // Indexed by points 0..6; conJolly_ is the part of index 5 holding the jolly.
    std::array<std::int32_t, 7> perPunti_{};
    std::int32_t conJolly_ = 0;
    std::int32_t fermata_ = 0;
};

} // namespace

ColonnaVincente PreparaColonnaVincente(const std::array<int, 6>& numeri, int jolly) {
    ColonnaVincente v;
    for (int n : numeri)
        if (n >= 1 && n <= 90) v.vincente[static_cast<std::size_t>(n)] = 1;
    v.jolly = jolly;
    return v;
}

// Reads the leading decimal number: blanks and tabs, an optional sign, digits, an optional
// fraction, stopping at the first other character, with no exponent. "  -12.5kg" gives -12.5, ".5"
// gives 0.5, a text with no digits 0.
double ValoreIniziale(std::string_view testo) {
    std::size_t i = 0;
    while (i < testo.size() && (testo[i] == ' ' || testo[i] == '\t')) ++i;
    double segno = 1;
    if (i < testo.size() && (testo[i] == '-' || testo[i] == '+')) segno = testo[i++] == '-' ? -1 : 1;
    double valore = 0;
    for (; i < testo.size() && testo[i] >= '0' && testo[i] <= '9'; ++i) valore = valore * 10 + (testo[i] - '0');
    if (i < testo.size() && testo[i] == '.') {
        double peso = 0.1;
        for (++i; i < testo.size() && testo[i] >= '0' && testo[i] <= '9'; ++i, peso /= 10) valore += (testo[i] - '0') * peso;
    }
    return segno * valore;
}

int ValoreInteroArrotondato(double valore) {
    // Rounds in the current rounding mode (by default halves go to even: 2.5 gives 2), then clamps
    // to ±1e9 so the cast fits an int.
    const double r = std::nearbyint(valore);
    if (r > 1e9) return 1'000'000'000;
    if (r < -1e9) return -1'000'000'000;
    return static_cast<int>(r);
}

std::string RigaColonnaVincente(const VoceVincente& v) {
    std::string riga = TestaCategoria(v.categoria);
    riga += "Schedina n°";
    std::string scheda = " " + std::to_string(v.posto.scheda);
    // The slip number, after a leading blank, is padded to twelve characters: slip 7 becomes a
    // blank, 7 and ten blanks.
    if (scheda.size() < 12) scheda.append(12 - scheda.size(), ' ');
    riga += scheda;
    // Merged sets name entries as columns, except the 5+1 category.
    riga += v.accorpata && v.categoria != Punti5Jolly ? "colonna n° " : "sestina n° ";
    riga += " " + std::to_string(v.posto.posizione);
    return riga;
}

bool ElencoVincenti::aggiungi(const VoceVincente& v) {
    // A full list refuses the entry and stays unchanged; the caller decides what follows.
    if (voci_.size() >= capacita_) return false;
    voci_.push_back(v);
    return true;
}

std::vector<std::string> ElencoVincenti::righeOrdinate() const {
    std::vector<std::string> righe;
    righe.reserve(voci_.size());
    for (const VoceVincente& v : voci_) righe.push_back(RigaColonnaVincente(v));
    std::stable_sort(righe.begin(), righe.end(), PrimaSenzaMaiuscole);
    return righe;
}

RisultatoSpoglio SpogliaColonne(const TabellaColonne& insieme, std::int32_t N, std::int32_t numSchede,
                                const ColonnaVincente& vincente, ElencoVincenti& elenco, const RichiamiSpoglio& richiami) {
    elenco.svuota();
    const bool accorpate = insieme.righe() == 7;
    // A negative N counts nothing; an N beyond capacity would read past the columns.
    N = std::clamp<std::int32_t>(N, 0, insieme.capacita());
    Spoglio spoglio(N, numSchede, vincente, elenco, richiami, accorpate);
    RisultatoSpoglio r;
    const std::uint8_t* dati = insieme.dati();
    // Columns between progress points run without interruption; the point itself comes before
    // column 500, 1000, ...
    std::int32_t j = 1;
    while (j <= N) {
        // With a step of 500, j = 1 gives punto 500 and fine 499; the next stretch runs from 500
        // to 999.
        const std::int32_t punto = (j / PassoProgressoSpoglio + 1) * PassoProgressoSpoglio;
        const std::int32_t fine = std::min(N, punto - 1);
        const bool avanti = accorpate ? spoglio.sette(dati, j, fine) : spoglio.sei(dati, j, fine);
        if (!avanti) {
            // A plain column is counted before it is listed: refused at the last one, every column is counted.
            r.completo = !accorpate && spoglio.fermata() == N;
            break;
        }
        j = fine + 1;
        // No progress call follows the last stretch, and none happens when N is 0.
        if (j <= N && richiami.progresso) richiami.progresso(j);
    }
    r.conteggi = spoglio.conteggi();
    // After a stop short of the end, the column where the run ended is reported as the last one
    // checked.
    r.controllate = r.completo ? N : spoglio.fermata();
    return r;
}

} // namespace quintora
