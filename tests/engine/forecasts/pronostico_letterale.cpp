/*
 * Recomputes the forecast statistics and the statistical forecast one draw at a time, through a
 * cursor over the draws with id up to U. `Cursore` imitates a recordset: reading or moving with no
 * current draw throws `NessunaEstrazione`, and each Elabora routine catches it and returns false,
 * leaving its arrays partly written. `Elabora` ranks the numbers by delay, `Elabora2` by frequency
 * over a window, and `ElaboraFrequenze` counts appearances. `Statistiche` combines them into the
 * 90 table rows, and the choosing passes tick numbers into `Caselle`, whose ticking order is the
 * result. Every routine reads and overwrites the same `StatisticheArchivio` arrays, so the order
 * of calls decides what each one sees.
 */
#include "forecasts/pronostico_letterale.h"

#include <algorithm>
#include <cmath>

namespace quintora::letterale {

namespace {

// A read or a move with no current draw: the database error that ends a procedure.
struct NessunaEstrazione {};

// A recordset of "select * from sestine where id <= U order by id".
class Cursore {
public:
    // Rows are kept in the archive vector's order and no sort is done, so the vector must already
    // be in ascending id. An empty selection starts at position 1, past the end: EOF is true and
    // BOF is false.
    Cursore(const std::vector<Estrazione>& a, std::int32_t U) {
        for (const Estrazione& e : a)
            if (e.id <= U) righe_.push_back(&e);
        pos_ = righe_.empty() ? 1 : 0;
    }
    int quante() const { return static_cast<int>(righe_.size()); }
    void MoveLast() {
        if (righe_.empty()) throw NessunaEstrazione{};
        pos_ = quante() - 1;
    }
    void MoveFirst() {
        if (righe_.empty()) throw NessunaEstrazione{};
        pos_ = 0;
    }
    void Move(int k) {
        // Move throws only when there is no current row, then clamps the new position to -1 (BOF)
        // or `quante()` (EOF). With 5 rows, `Move(-10)` from position 4 lands on -1.
        if (pos_ < 0 || pos_ >= quante()) throw NessunaEstrazione{};
        pos_ = std::clamp(pos_ + k, -1, quante());
    }
    void MovePrevious() {
        // From the first row this reaches -1 (BOF) without throwing; only a second step back
        // throws.
        if (pos_ < 0) throw NessunaEstrazione{};
        --pos_;
    }
    void MoveNext() {
        if (pos_ >= quante()) throw NessunaEstrazione{};
        ++pos_;
    }
    bool BOF() const { return pos_ < 0; }
    bool EOF_() const { return pos_ >= quante(); }
    const Estrazione& corrente() const {
        if (pos_ < 0 || pos_ >= quante()) throw NessunaEstrazione{};
        return *righe_[static_cast<std::size_t>(pos_)];
    }

private:
    std::vector<const Estrazione*> righe_;
    int pos_ = 0;
};

// A draw's six numbers sit in elements 1 to 6.
bool contiene(const Estrazione& e, int n) {
    for (int k = 1; k <= 6; ++k)
        if (e.num[static_cast<std::size_t>(k)] == n) return true;
    return false;
}

std::int16_t& C(StatisticheArchivio& s, int k) { return s.ConteggioNumeri[static_cast<std::size_t>(k)]; }

} // namespace

// For each number n, counts the draws without n going back from the draw `nEstrazioni` before the
// last, giving its delay as of that draw. For example, with `nEstrazioni` 0 and n last out two
// draws before the last, the count is 2. A number never met before the cursor falls off the first
// draw makes `corrente` throw, and the routine returns false.
bool Elabora(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t U, std::int32_t nEstrazioni) {
    Cursore rs(a, U);
    try {
        // Moving to the last draw before the reset makes an empty selection fail with the previous
        // arrays untouched.
        rs.MoveLast();
        s.ConteggioNumeri.fill(0);
        s.ClassificaNumeri.azzera();
        for (int n = 1; n <= 90; ++n) {
            rs.MoveLast();
            rs.Move(-nEstrazioni);
            // The walk stops after 500 draws, so no delay exceeds 500.
            for (int k = 1; k <= 500; ++k) {
                if (contiene(rs.corrente(), n)) break;
                C(s, n) = static_cast<std::int16_t>(C(s, n) + 1);
                rs.MovePrevious();
            }
        }
    } catch (NessunaEstrazione) {
        return false;
    }
    int D = 0;
    for (int n = 1; n <= 90; ++n) D = std::max<int>(D, C(s, n));
    s.StatisticheNumeri.azzera();
    int k = 0;
    // Ranks by descending delay, ties by ascending number. `ClassificaNumeri(k, 2)` gets the k-th
    // number and `StatisticheNumeri(n, 1)` gets n's delay.
    for (int v = D; v >= 0; --v)
        for (int n = 1; n <= 90; ++n)
            if (C(s, n) == v) {
                ++k;
                s.ClassificaNumeri(k, 2) = static_cast<std::int16_t>(n);
                s.StatisticheNumeri(n, 1) = static_cast<std::int16_t>(v);
            }
    // Only after ranking are the counts overwritten, with the ranking reversed: element 1 gets the
    // least delayed number. Doing this earlier would change the counts the ranking reads.
    for (k = 1; k <= 90; ++k) C(s, k) = s.ClassificaNumeri(91 - k, 2);
    return true;
}

// Unlike `Elabora`, the arrays are reset before the cursor is tried, so a failure leaves zeros.
bool Elabora2(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t U, std::int32_t nEstrazioni) {
    Cursore rs(a, U);
    s.StatisticheNumeri.azzera();
    s.ConteggioNumeri.fill(0);
    try {
        rs.MoveLast();
        // The window is the last `nEstrazioni` draws, or all of them if there are no more. With
        // 100 draws and 10 wanted, the cursor moves from 99 to 90 and reads draws 90 to 99.
        if (rs.quante() <= nEstrazioni) rs.MoveFirst();
        else rs.Move(-(nEstrazioni - 1));
        while (!rs.EOF_()) {
            for (int n = 1; n <= 90; ++n)
                if (contiene(rs.corrente(), n)) C(s, n) = static_cast<std::int16_t>(C(s, n) + 1);
            rs.MoveNext();
        }
    } catch (NessunaEstrazione) {
        return false;
    }
    int F = 0;
    for (int n = 1; n <= 90; ++n) F = std::max<int>(F, C(s, n));
    int k = 0;
    for (int v = F; v >= 0; --v)
        for (int n = 1; n <= 90; ++n)
            if (C(s, n) == v) {
                ++k;
                s.ClassificaNumeri(k, 2) = static_cast<std::int16_t>(n);
                // Ranks by descending count, ties by ascending number. The ranking is then copied
                // into the counts, most frequent number first.
                s.StatisticheNumeri(k, 2) = static_cast<std::int16_t>(n);
            }
    for (k = 1; k <= 90; ++k) C(s, k) = s.StatisticheNumeri(k, 2);
    return true;
}

// Walks back from the last draw, adding each drawn number's appearance. With fewer draws than
// asked, the step past the first draw makes `corrente` throw: the result is false and the counts
// are partial.
bool ElaboraFrequenze(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t U,
                      std::int32_t numeroestrazioni) {
    Cursore rs(a, U);
    try {
        rs.MoveLast();
        s.ConteggioNumeri.fill(0);
        s.ClassificaNumeri.azzera();
        for (int i = 1; i <= numeroestrazioni; ++i) {
            for (int k = 1; k <= 6; ++k) {
                const int v = rs.corrente().num[static_cast<std::size_t>(k)];
                C(s, v) = static_cast<std::int16_t>(C(s, v) + 1);
            }
            rs.MovePrevious();
        }
    } catch (NessunaEstrazione) {
        return false;
    }
    return true;
}

TabellaPronostico Statistiche(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t U,
                              std::int32_t W) {
    // `H[d]` will count how many drawn numbers had delay d just before coming out, for d from 0 to
    // W.
    std::vector<int> H(W >= 0 ? static_cast<std::size_t>(W) + 1 : 0, 0);
    Cursore rs(a, U);
    try {
        rs.MoveLast();
        // Puts the cursor W-1 draws before the last, so the window is the last W draws, or starts
        // at the first draw if there are fewer.
        for (int k = 1; k <= W - 1; ++k) {
            rs.MovePrevious();
            if (rs.BOF()) {   // ran past the first draw: the window starts there
                rs.MoveNext();
                break;
            }
        }
    } catch (NessunaEstrazione) {
    }
    for (int i = 0; i <= W - 1; ++i) {
        // The delays are taken as of the draw just before the cursor's draw, because `Elabora`
        // starts W-i draws before the last while the cursor sits W-1-i before it. So each drawn
        // number's delay is the one it had when it came out. With W = 3 and i = 0, the delays are
        // as of last-3 and the draw read is last-2.
        letterale::Elabora(s, a, U, W - i);
        try {
            for (int k = 1; k <= 6; ++k) {
                const int m = rs.corrente().num[static_cast<std::size_t>(k)];
                const int d = s.StatisticheNumeri(m, 1);
                // Delays above W, which reach 500, fall outside the histogram and are ignored.
                if (d >= 0 && d <= W) ++H[static_cast<std::size_t>(d)];
            }
        } catch (NessunaEstrazione) {
        }
        try {
            rs.MoveNext();
        } catch (NessunaEstrazione) {
        }
    }
    // The table gets the current delays and the counts over the last W draws, which replace the
    // reversed ranking `Elabora` just left in `ConteggioNumeri`.
    letterale::Elabora(s, a, U, 0);
    letterale::ElaboraFrequenze(s, a, U, W);
    TabellaPronostico t{};
    for (int n = 1; n <= 90; ++n) {
        RigaPronostico& r = t[static_cast<std::size_t>(n - 1)];
        r.Numeri = n;
        const int d = s.StatisticheNumeri(n, 1);
        // A number delayed more than W keeps only its number; its other fields stay as
        // value-initialised.
        if (d <= W) {
            r.posizioni_ritardo = d;
            r.frequenze_posizioni_ritardo = H[static_cast<std::size_t>(d)];
            r.frequenze = C(s, n);
        }
    }
    return t;
}

namespace {

// The forecast boxes and the count of ticked numbers, as the generator keeps them.
struct Caselle {
    bool spuntata[91]{};
    std::vector<int> ordine;
    int conteggio = 0;
    bool libero(int n) const { return !spuntata[n]; }
    void spunta(int n) {
        if (!spuntata[n]) ordine.push_back(n);
        spuntata[n] = true;
    }
};

// "select * from pronostico order by <keys>": the rows, written in ascending Numeri, sorted stably.
template <class Meno>
std::vector<RigaPronostico> query(const TabellaPronostico& t, Meno meno) {
    std::vector<RigaPronostico> r(t.begin(), t.end());
    // A stable sort keeps ties in ascending Numeri, the order in which the rows were written.
    std::stable_sort(r.begin(), r.end(), meno);
    return r;
}
// Groups by descending `frequenze_posizioni_ritardo`, then descending `frequenze` inside a group,
// then ascending number.
std::vector<RigaPronostico> perGruppi(const TabellaPronostico& t) {
    return query(t, [](const RigaPronostico& x, const RigaPronostico& y) {
        if (x.frequenze_posizioni_ritardo != y.frequenze_posizioni_ritardo)
            return x.frequenze_posizioni_ritardo > y.frequenze_posizioni_ritardo;
        return x.frequenze > y.frequenze;
    });
}

// Each pass takes up to four free numbers per group, in sort order, and passes repeat until N are
// ticked or a pass adds nothing. A group of six free numbers gives four in the first pass and two
// in the second.
void passiPosizioni(const TabellaPronostico& t, int N, Caselle& c) {
    bool nuovo = true;
    while (c.conteggio < N && nuovo) {
        nuovo = false;
        const auto R = perGruppi(t);
        int g = 0, precedente = 0;
        for (const auto& riga : R) {
            if (riga.frequenze_posizioni_ritardo != precedente) {
                precedente = riga.frequenze_posizioni_ritardo;
                g = 0;
            }
            // Numbers already ticked are passed over and do not use up the group's four.
            if (g <= 3 && c.libero(riga.Numeri)) {
                c.spunta(riga.Numeri);
                ++g;
                ++c.conteggio;
                nuovo = true;
            }
            // The count can reach N in the middle of a pass; the function returns at once.
            if (c.conteggio == N) return;
        }
    }
}

// Each pass has two parts. The first takes the first free number of each group until the count
// reaches floor(N/1.2), which is 16 for N = 20. The second takes, per group, the first free number
// at or after the group's middle by descending frequency.
void passiOmogeneo(const TabellaPronostico& t, int N, Caselle& c) {
    bool nuovo = true;
    while (c.conteggio < N && nuovo) {
        nuovo = false;
        auto R = perGruppi(t);
        int g = 0, precedente = 0;
        for (const auto& riga : R) {
            if (riga.frequenze_posizioni_ritardo != precedente) {
                precedente = riga.frequenze_posizioni_ritardo;
                g = 0;
            }
            // `g` becomes 1 only when a number is ticked, so a group whose leading rows are taken
            // still gives its next free row.
            if (g == 0 && c.libero(riga.Numeri)) {
                c.spunta(riga.Numeri);
                g = 1;
                ++c.conteggio;
                nuovo = true;
            }
            // In later passes the count is already past the threshold, so this part considers only
            // the first row before breaking.
            if (c.conteggio >= static_cast<int>(std::floor(N / 1.2))) break;
        }
        R = perGruppi(t);
        g = 0;
        precedente = 0;
        for (const auto& riga : R) {
            const int valore = riga.frequenze_posizioni_ritardo;
            std::vector<RigaPronostico> S;
            // S is the whole group of the current row by descending frequency, rebuilt for each of
            // its rows. `g` keeps it to one pick per group per pass.
            for (const auto& x : query(t, [](const RigaPronostico& x, const RigaPronostico& y) {
                     return x.frequenze > y.frequenze;
                 }))
                if (x.frequenze_posizioni_ritardo == valore) S.push_back(x);
            // The search starts at index size/2 and only moves forward. With a group of 5 it
            // starts at the third row, and rows before the middle are never picked here.
            std::size_t p = S.size() / 2;
            while (p < S.size() && !c.libero(S[p].Numeri)) ++p;
            if (p < S.size()) {
                const int m = S[p].Numeri;
                if (S[p].frequenze_posizioni_ritardo != precedente) {
                    precedente = S[p].frequenze_posizioni_ritardo;
                    g = 0;
                }
                if (g == 0) {
                    c.spunta(m);
                    g = 1;
                    ++c.conteggio;
                    nuovo = true;
                }
            }
            if (c.conteggio == N) return;
        }
    }
}

// Reads the delays in `StatisticheNumeri(n, 1)` left by the earlier `Statistiche`, since
// `ElaboraFrequenze` does not write them.
void passiRitFreq(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t U, std::int32_t W, int N,
                  Caselle& c) {
    letterale::ElaboraFrequenze(s, a, U, 90);
    // Takes the least frequent free numbers of the last 90 draws, ties by lower number, until the
    // count reaches floor(N/7): 2 for N = 20. The check comes after a tick, so at least one number
    // is taken even when the count already meets the threshold.
    for (int v = 0; v <= 90; ++v) {
        bool fine = false;
        for (int n = 1; n <= 90 && !fine; ++n)
            if (C(s, n) == v && c.libero(n)) {
                c.spunta(n);
                ++c.conteggio;
                if (c.conteggio >= static_cast<int>(std::floor(N / 7.0))) fine = true;
            }
        if (fine) break;
    }
    // Then takes the most delayed free numbers, delays from 90 down only, until the count reaches
    // 2*floor(N/8): 4 for N = 20. Again at least one is taken.
    for (int d = 90; d >= 0; --d) {
        bool fine = false;
        for (int n = 1; n <= 90 && !fine; ++n)
            if (s.StatisticheNumeri(n, 1) == d && c.libero(n)) {
                c.spunta(n);
                ++c.conteggio;
                if (c.conteggio >= 2 * static_cast<int>(std::floor(N / 8.0))) fine = true;
            }
        if (fine) break;
    }
    letterale::ElaboraFrequenze(s, a, U, W);
    int punteggioR[91]{}, punteggioF[91]{};
    // For each decade 1-10, 11-20, ..., 81-90, the mean is rounded half up and each number scores
    // its distance from it, truncated. Delays 1 to 10 sum to 55, so the mean is floor(6.0) = 6 and
    // number 1 scores 5.
    for (int k = 1; k <= 9; ++k) {
        float somma = 0;
        for (int n = 10 * k - 9; n <= 10 * k; ++n) somma += s.StatisticheNumeri(n, 1);
        float media = static_cast<float>(std::floor(somma / 10 + 0.5));
        for (int n = 10 * k - 9; n <= 10 * k; ++n)
            punteggioR[n] = static_cast<int>(std::fabs(s.StatisticheNumeri(n, 1) - media));
        somma = 0;
        for (int n = 10 * k - 9; n <= 10 * k; ++n) somma += C(s, n);
        media = static_cast<float>(std::floor(somma / 10 + 0.5));
        for (int n = 10 * k - 9; n <= 10 * k; ++n) punteggioF[n] = static_cast<int>(std::fabs(C(s, n) - media));
    }
    // Ticks free numbers by ascending summed score up to 100. It returns only when the count hits
    // N exactly.
    for (int t = 0; t <= 100; ++t)
        for (int n = 1; n <= 90; ++n)
            if (punteggioR[n] + punteggioF[n] == t && c.libero(n)) {
                c.spunta(n);
                ++c.conteggio;
                if (c.conteggio == N) return;
            }
}

} // namespace

std::vector<int> GeneraPronostico(StatisticheArchivio& s, const std::vector<Estrazione>& a,
                                  const ImpostazioniStatistiche& imp, TabellaPronostico* tabella) {
    const TabellaPronostico t = Statistiche(s, a, imp.U, imp.W);
    if (tabella) *tabella = t;
    Caselle c;
    // The magic combination always goes through the RitFreq passes.
    const bool ritFreq = imp.magica || imp.metodo == MetodoStatistico::RitFreq;
    // Rows by descending `posizioni_ritardo`, ties by lower number.
    const auto perRitardo = query(t, [](const RigaPronostico& x, const RigaPronostico& y) {
        return x.posizioni_ritardo > y.posizioni_ritardo;
    });
    if (!ritFreq) {
        // The other methods start with the three most delayed numbers and a count of 3.
        for (int k = 0; k < 3; ++k) c.spunta(perRitardo[static_cast<std::size_t>(k)].Numeri);
        c.conteggio = 3;
    }
    if (imp.magica) {
        // The magic combination starts with only the most delayed number and a count of 1.
        c.spunta(perRitardo[0].Numeri);
        c.conteggio = 1;
    }
    if (!ritFreq && imp.metodo == MetodoStatistico::PosizioniRitardo) passiPosizioni(t, imp.N, c);
    if (!ritFreq && imp.metodo == MetodoStatistico::Omogeneo) passiOmogeneo(t, imp.N, c);
    if (ritFreq) passiRitFreq(s, a, imp.U, imp.W, imp.N, c);
    return c.ordine;
}

std::vector<int> PassoMedie(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t i,
                            std::int32_t W, int N) {
    // The table is discarded. The call is kept for the delays it leaves in `s`, which
    // `passiRitFreq` reads.
    Statistiche(s, a, i, W);
    Caselle c;
    passiRitFreq(s, a, i, W, N, c);
    return c.ordine;
}

std::vector<int> PassoPosizioni(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t i,
                                std::int32_t W, int N) {
    const TabellaPronostico t = Statistiche(s, a, i, W);
    Caselle c;
    // No numbers are ticked before the passes, unlike the dialog's method.
    passiPosizioni(t, N, c);
    return c.ordine;
}

} // namespace quintora::letterale
