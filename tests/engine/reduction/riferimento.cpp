/*
 * Reference versions of the quick reduction and of the guarantee pass, plus helpers that move
 * columns in and out of a Sistema's tables and build every six-number column. Columns are six
 * uint8 numbers. The reduction marks each kept column's numbers in a 91-entry flag array and
 * counts how many of a candidate's numbers are found there, while the guarantee pass and Comuni
 * compare numbers directly. Both engines record progress points in the result and stop at the
 * fermaAl-th one, so a test can compare the fast engine's progress and stops point by point.
 */
#include "riferimento.h"

#include <cmath>

namespace quintora::prova {

namespace {
using Flag = std::array<bool, 91>;
// Indexed by the number itself, so every number must be at most 90; slot 0 is only set by a 0
// entry.
Flag FlagDi(const Col& c) {
    Flag f{};
    for (auto n : c) f[n] = true;
    return f;
}
} // namespace

RisultatoRiferimento RiduciRiferimento(const std::vector<Col>& cond, std::int16_t T, std::int16_t M, bool al100,
                                       std::int16_t v, int fermaAl) {
    RisultatoRiferimento out;
    const std::int64_t N = static_cast<std::int64_t>(cond.size());
    std::vector<Col> rid{Col{}};     // column 0 holds nothing
    std::vector<Flag> flag{Flag{}};  // column 0 is never set
    int punti = 0;
    // With al100 and M at most 1 the bar's maximum is 2N, e.g. 200 for 100 columns; otherwise it
    // is N.
    std::int64_t massimo = al100 && M <= 1 ? 2 * N : N;
    std::int64_t valore = 0;
    std::int32_t esaminate = 0, accettate = 0;
    // Records a point and reports whether it is the fermaAl-th; the count is raised before
    // comparing, so fermaAl 0 never stops.
    auto punto = [&]() {
        out.punti.push_back({valore, massimo, esaminate, accettate, false});
        return ++punti == fermaAl;
    };
    // Only a completed run returns kept columns, without the empty slot 0; a stop or a failure
    // leaves ridotte empty. soglia reports T as it stands, which the second pass raises by one.
    auto fine = [&](StatoRiduzione stato, const char* errore) {
        out.stato = stato;
        if (errore) out.errore = errore;
        out.soglia = T;
        if (stato == StatoRiduzione::Completata) out.ridotte.assign(rid.begin() + 1, rid.end());
        return out;
    };
    // Position of the last kept column, counted from 1 because slot 0 is a placeholder.
    auto j = [&]() { return static_cast<std::int64_t>(rid.size()) - 1; };

    // The first conditioned column is always kept, so cond must not be empty.
    rid.push_back(cond[0]);
    flag.push_back(FlagDi(cond[0]));

    // In backward order the bar's value counts the columns visited as N - c.
    bool indietro = (M == 1 && al100) || M == 3;
    std::int64_t contatore = 0;
    std::vector<std::int64_t> ordine;
    if (indietro) for (std::int64_t c = N; c >= 2; --c) ordine.push_back(c);
    else for (std::int64_t c = 2; c <= N; ++c) ordine.push_back(c);
    for (std::int64_t c : ordine) {
        ++contatore;
        // The first pass reports once every 501 candidates, because the counter must exceed 500.
        if (contatore > 500) {
            contatore = 0;
            valore = indietro ? N - c : c;
            esaminate = static_cast<std::int32_t>(valore);
            accettate = static_cast<std::int32_t>(j());
            if (punto()) return fine(StatoRiduzione::Interrotta, nullptr);
        }
        // a is the first kept column compared against. With M 1 not at 100% and jj > v, and always
        // with M 3, a = jj - floor(jj/v): jj 10 and v 5 give 8. Other methods not at 100% use jj -
        // v: jj 10 and v 2 give 8. At 100% every kept column is compared.
        std::int64_t a = 1;
        const std::int64_t jj = j();
        auto Int = [&](double q) { return static_cast<std::int64_t>(std::floor(q)); };
        if (M == 1 && !al100) {
            if (jj > v) {
                // jj is at least 1 here, so v 0 fails at the very first candidate.
                if (v == 0) return fine(StatoRiduzione::Fallita, "Divisione per zero");
                a = jj - Int(static_cast<double>(jj) / v);
            }
        } else if (M == 3) {
            if (v == 0) return fine(StatoRiduzione::Fallita, "Divisione per zero");
            a = jj - Int(static_cast<double>(jj) / v);
        } else if (M != 1 && !al100) {
            a = jj > v ? jj - v : 1;
        }
        bool coperta = false;
        for (std::int64_t k = a; k <= jj && !coperta; ++k) {
            int conta = 0;
            // Counts how many of the candidate's six numbers kept column k holds; reaching T marks
            // the candidate covered and ends the scan.
            for (int i = 0; i < 6; ++i) conta += flag[static_cast<std::size_t>(k)][cond[c - 1][i]];
            coperta = conta >= T;
        }
        if (!coperta) {
            rid.push_back(cond[c - 1]);
            flag.push_back(FlagDi(cond[c - 1]));
        }
    }

    // A second, forward pass over every column, with the threshold one higher and every kept
    // column compared. Columns kept in the first pass stay, and the counter carries on from it.
    if (M == 1 && al100) {
        T = static_cast<std::int16_t>(T + 1);
        for (std::int64_t c = 2; c <= N; ++c) {
            ++contatore;
            // This pass reports at 500 rather than past it, and moves the bar by a fixed 500 per
            // point.
            if (contatore >= 500) {
                contatore = 0;
                valore += 500;
                esaminate = static_cast<std::int32_t>(c);
                accettate = static_cast<std::int32_t>(j());
                if (punto()) return fine(StatoRiduzione::Interrotta, nullptr);
            }
            bool coperta = false;
            for (std::int64_t k = 1; k <= j() && !coperta; ++k) {
                int conta = 0;
                for (int i = 0; i < 6; ++i) conta += flag[static_cast<std::size_t>(k)][cond[c - 1][i]];
                coperta = conta >= T;
            }
            if (!coperta) {
                rid.push_back(cond[c - 1]);
                flag.push_back(FlagDi(cond[c - 1]));
            }
        }
    }

    // Not at 100%: the kept columns are filtered again in order. The bar restarts at 0 of J with a
    // bar-only point that does not count towards fermaAl.
    if (!al100) {
        std::vector<Col> copia(rid.begin() + 1, rid.end());
        const std::int64_t J = static_cast<std::int64_t>(copia.size());
        valore = 0;
        massimo = J;
        out.punti.push_back({valore, massimo, esaminate, accettate, true});
        contatore = 0;
        rid.assign(1, Col{});
        rid.push_back(copia[0]);
        for (std::int64_t m = 2; m <= J; ++m) {
            ++contatore;
            if (contatore > 300) {
                contatore = 0;
                valore = m;
                esaminate = static_cast<std::int32_t>(m);
                accettate = static_cast<std::int32_t>(j());
                if (punto()) return fine(StatoRiduzione::Interrotta, nullptr);
            }
            bool tolta = false;
            for (std::int64_t k = 1; k <= j() && !tolta; ++k) {
                int conta = 0;
                for (int x = 0; x < 6; ++x)
                    for (int y = 0; y < 6; ++y) conta += copia[m - 1][x] == rid[k][y];
                tolta = conta >= T;
            }
            if (!tolta) rid.push_back(copia[m - 1]);
        }
    }
    return fine(StatoRiduzione::Completata, nullptr);
}

// Appends every conditioned column that shares fewer than P numbers with all reduced columns,
// including those appended before it. A stop breaks out before that point's column is examined and
// still returns the columns gathered.
RisultatoRiferimento GarantisciRiferimento(const std::vector<Col>& cond, std::vector<Col> ridotte, std::int16_t P,
                                           int fermaAl) {
    RisultatoRiferimento out;
    int contatore = 0, punti = 0;
    std::int64_t valore = 0;
    for (std::size_t c = 1; c <= cond.size(); ++c) {
        if (++contatore == 500) {
            contatore = 0;
            valore += 500;
            out.punti.push_back({valore, static_cast<std::int64_t>(cond.size()), static_cast<std::int32_t>(c),
                                 static_cast<std::int32_t>(ridotte.size()), false});
            if (++punti == fermaAl) {
                out.stato = StatoRiduzione::Interrotta;
                break;
            }
        }
        const Flag f = FlagDi(cond[c - 1]);
        bool coperta = false;
        for (std::size_t r = 0; r < ridotte.size() && !coperta; ++r) {
            int conta = 0;
            for (int i = 0; i < 6; ++i) conta += f[ridotte[r][i]];
            coperta = conta >= P;
        }
        if (!coperta) ridotte.push_back(cond[c - 1]);
    }
    out.ridotte = ridotte;
    out.soglia = P;
    return out;
}

// Reads rows 1 to 6 of each table column, from 1 up to the capacity.
std::vector<Col> Colonne(const TabellaColonne& t) {
    std::vector<Col> v;
    for (std::int32_t c = 1; c <= t.capacita(); ++c) {
        Col x;
        for (int r = 0; r < 6; ++r) x[r] = static_cast<std::uint8_t>(t(r + 1, c));
        v.push_back(x);
    }
    return v;
}

namespace {
// Clears the table to six rows, sizes it to the list, and writes list entry c into rows 1 to 6 of
// table column c+1.
void Riempi(TabellaColonne& t, const std::vector<Col>& v) {
    t.svuota(6);
    t.dimensiona(static_cast<std::int32_t>(v.size()));
    for (std::size_t c = 0; c < v.size(); ++c)
        for (int r = 0; r < 6; ++r) t.imposta(r + 1, static_cast<std::int32_t>(c + 1), v[c][r]);
}
} // namespace

// Also sets the conditioned count, which Riempi does not touch.
void Carica(Sistema& s, const std::vector<Col>& condizionate) {
    Riempi(s.Condizionate, condizionate);
    s.NumCondizionate = static_cast<std::int32_t>(condizionate.size());
}

void CaricaRidotte(Sistema& s, const std::vector<Col>& ridotte) { Riempi(s.Ridotte, ridotte); }

// The nested indices keep i[0] < ... < i[5], so columns follow the input's order. Fewer than six
// numbers give no columns; 8 numbers give 28.
std::vector<Col> Integrale(const std::vector<int>& numeri) {
    std::vector<Col> v;
    const int n = static_cast<int>(numeri.size());
    int i[6];
    for (i[0] = 0; i[0] < n; ++i[0])
        for (i[1] = i[0] + 1; i[1] < n; ++i[1])
            for (i[2] = i[1] + 1; i[2] < n; ++i[2])
                for (i[3] = i[2] + 1; i[3] < n; ++i[3])
                    for (i[4] = i[3] + 1; i[4] < n; ++i[4])
                        for (i[5] = i[4] + 1; i[5] < n; ++i[5]) {
                            Col c;
                            for (int r = 0; r < 6; ++r) c[r] = static_cast<std::uint8_t>(numeri[i[r]]);
                            v.push_back(c);
                        }
    return v;
}

// Counts equal pairs: for columns of distinct numbers this is the numbers shared. A repeated
// number counts once per match, so 1 1 2 3 4 5 against 1 2 3 4 5 6 gives 6.
int Comuni(const Col& a, const Col& b) {
    int n = 0;
    for (auto x : a)
        for (auto y : b) n += x == y;
    return n;
}

} // namespace quintora::prova
