/*
 * Checks columns against the condition parameters by plain, direct rules, to compare with
 * ValutaCondizioni. A column arrives as c (six ascending numbers in c[1..6]) and i (their
 * positions in the forecast, also 1-based); each active kind has a function that returns its
 * failures, and PassaLetterale adds them up and compares the total with the tolerance.
 * SviluppoLetterale runs this over every six-position combination of a forecast, while
 * SviluppoConValutaCondizioni drives ValutaCondizioni over the same combinations through a Sistema
 * and records checkpoints. PronosticoCasuale and ParametriCasuali draw the random forecasts and
 * parameter sets that feed both sides.
 */
#include "valutatore_letterale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/conditions/valutatore.h"

namespace quintora::prova {

namespace {

using C7 = std::array<int, 7>;

// Each test returns the number of failures it reports.

int fissi(const ParametriCondizioni& p, const C7& c) {
    // Entry 0 of NumeriFissi is skipped, so k starts at 1. Each fixed number missing from the
    // column is one failure: fixed 7, 12, 40 against 1 2 3 4 5 6 gives 3.
    int f = 0;
    for (std::size_t k = 1; k < p.NumeriFissi.size(); ++k) {
        bool trovato = false;
        for (int j = 1; j <= 6; ++j) trovato = trovato || c[j] == p.NumeriFissi[k];
        if (!trovato) ++f;
    }
    return f;
}

int posizioni(const ParametriCondizioni& p, const C7& c) {
    // A position is checked only when its column 91 holds 1, and any other value leaves it free.
    // However many positions reject, this kind reports at most one failure.
    for (int q = 1; q <= 6; ++q)
        if (p.PosizioniNumeri(q, 91) == 1 && p.PosizioniNumeri(q, c[q]) == 0) return 1;
    return 0;
}

int distanza(const ParametriCondizioni& p, const C7& c, const C7& i) {
    const int lo = p.ParDistanza[1], hi = p.ParDistanza[2];
    for (int g = 1; g <= 5; ++g) {
        // ParDistanza[3] set to 0 measures the differences of the numbers, and any other value
        // measures the differences of the forecast positions. With positions 1, 2, 4, 7, 8, 9 the
        // gaps are 1, 2, 3, 1, 1: bounds 1..3 pass and 1..2 fail.
        const int d = p.ParDistanza[3] == 0 ? c[g + 1] - c[g] : i[g + 1] - i[g];
        if (d < lo || d > hi) return 1;
    }
    return 0;
}

int consecutivita(const ParametriCondizioni& p, const C7& c) {
    // R counts neighbours that differ by one and L keeps the largest R seen. With mode 0, R is
    // reset at every break, so it is the current run; otherwise it keeps adding over the column.
    // The maximum is tested at each break and at the end, and the minimum only against L. With
    // mode 0 and bounds 1..1, 1 2 10 11 20 30 passes, but 1 2 3 10 20 30 reaches R = 2 and fails
    // at the break.
    const int mn = p.ParConsecutivita[1], mx = p.ParConsecutivita[2], mode = p.ParConsecutivita[3];
    int R = 0, L = 0;
    for (int g = 1; g <= 5; ++g) {
        if (c[g + 1] == c[g] + 1) {
            R = R + 1;
            if (R > L) L = R;
        } else {
            if (R > mx) return 1;
            if (mode == 0) R = 0;
        }
    }
    return (R > mx || L < mn) ? 1 : 0;
}

int interruzioni(const ParametriCondizioni& p, const C7& c) {
    int T = 0, L = 0, stretch = 0;
    for (int g = 1; g <= 5; ++g) {
        if (c[g + 1] != c[g] + 1) {
            ++T;
            ++stretch;
            if (stretch > L) L = stretch;
        } else {
            stretch = 0;
        }
    }
    // T is the number of gaps between non-consecutive neighbours (0..5), so entry T+1 flags
    // whether that count is allowed, and entry 7 caps the longest stretch of gaps in a row. For 1
    // 3 5 7 9 11, T and the stretch are both 5.
    return (p.ParInterruzioni[static_cast<std::size_t>(T + 1)] == 0 || L > p.ParInterruzioni[7]) ? 1 : 0;
}

int gruppi(const ParametriCondizioni& p, const C7& c) {
    // Split into maximal runs of neighbours whose sum is even (same parity).
    int E = 0, O = 0;
    int start = 1;
    for (int j = 1; j <= 6; ++j) {
        // A run ends at the last number or where the next number has the other parity (odd sum).
        // For 2 4 5 7 8 10 the runs are 2 4, 5 7 and 8 10, so E = 3 and O = 0, and rows 1 and 2
        // are read at E+1 and O+1.
        const bool fine = j == 6 || (c[j] + c[j + 1]) % 2 == 1;
        if (fine) {
            const int len = j - start + 1;
            if (len % 2 == 0) ++E; else ++O;
            start = j + 1;
        }
    }
    return (!p.ParGruppiPD(1, E + 1) || !p.ParGruppiPD(2, O + 1)) ? 1 : 0;
}

int filtri(const ParametriCondizioni& p, const C7& c) {
    for (int k = 1; k <= p.ColonneFiltroNumeri.ultimaColonna(); ++k) {
        int s = 0;
        // s counts how many of the column's numbers the filter marks, 0..6, and row s+1 of
        // ColonneFiltroPunti says whether that score is allowed. Any failing filter gives the
        // single failure of this kind.
        for (int j = 1; j <= 6; ++j) s += p.ColonneFiltroNumeri(c[j], k) ? 1 : 0;
        if (!p.ColonneFiltroPunti(s + 1, k)) return 1;
    }
    return 0;
}

int recenti(const ParametriCondizioni& p, const C7& c) {
    for (int k = 1; k <= p.SestineRecenti.ultimaColonna(); ++k) {
        int s = 0;
        for (int j = 1; j <= 6; ++j) s += p.SestineRecenti(c[j], k) ? 1 : 0;
        // Each recent draw is one column of SestineRecenti. Sharing more than PuntiMassimiSestine
        // numbers with any of them is one failure for the whole kind.
        if (s > p.PuntiMassimiSestine) return 1;
    }
    return 0;
}

// Unlike most kinds, each failing section adds its own failure. Rows 1 to 6 hold the range, the
// minimum and maximum count inside it, and the minimum and maximum run, where R counts consecutive
// pairs, so a run of two numbers has R = 1.
int sezioni(const ParametriCondizioni& p, const C7& c) {
    int f = 0;
    for (int k = 1; k <= p.Sezioni.ultimaColonna(); ++k) {
        const int da = p.Sezioni(1, k), a = p.Sezioni(2, k), pmin = p.Sezioni(3, k), pmax = p.Sezioni(4, k);
        const int rmin = p.Sezioni(5, k), rmax = p.Sezioni(6, k);
        int P = 0, R = 0;
        bool fallita = false;
        for (int g = 1; g <= 5 && !fallita; ++g) {
            if (da <= c[g] && c[g] <= a) {
                P = P + 1;
                if (c[g + 1] == c[g] + 1) {
                    R = R + 1;
                } else if (R > rmax || R < rmin) {
                    fallita = true;
                } else {
                    R = 0;
                }
            }
        }
        if (!fallita) {
            const bool ultimoDentro = da <= c[6] && c[6] <= a;
            // The run left open at the end (ending at c6 inside the range, or running past it).
            if ((ultimoDentro || R > 0) && (R > rmax || R < rmin)) fallita = true;
            // c[6] is not reached by the loop, so it is counted here.
            if (ultimoDentro) P = P + 1;
            if (P > pmax || P < pmin) fallita = true;
        }
        if (fallita) ++f;
    }
    return f;
}

int somma(const ParametriCondizioni& p, const C7& c) {
    // For 7 12 30 40 50 55, S is 194.
    const int S = c[1] + c[2] + c[3] + c[4] + c[5] + c[6];
    return (S < p.ParSomma[1] || S > p.ParSomma[2]) ? 1 : 0;
}

int pariDispari(const ParametriCondizioni& p, const C7& c) {
    int Pe = 0, Po = 0, Le = 0, Lo = 0;
    for (int j = 1; j <= 6; ++j) {
        if (c[j] % 2 == 0) ++Pe; else ++Po;
    }
    // Longest run of neighbouring numbers of one parity, measured from every start.
    for (int j = 1; j <= 6; ++j) {
        int len = 1;
        while (j + len <= 6 && c[j + len] % 2 == c[j] % 2) ++len;
        if (c[j] % 2 == 0) { if (len > Le) Le = len; }
        else if (len > Lo) Lo = len;
    }
    const auto& q = p.ParPariDispari;
    // q holds the even-count bounds in 1 and 2, the longest even run in 3, the odd-count bounds in
    // 4 and 5, and the longest odd run in 6. For 1 3 5 6 8 10 the odd run of 3 fails a limit of 2.
    return (Pe < q[1] || Pe > q[2] || Le > q[3] || Po < q[4] || Po > q[5] || Lo > q[6]) ? 1 : 0;
}

int interruzioniPD(const ParametriCondizioni& p, const C7& c) {
    int T = 0, L = 0, stretch = 0;
    for (int g = 1; g <= 5; ++g) {
        // An odd sum marks a parity change. For 1 2 3 5 7 8 the changes are at 1-2, 2-3 and 7-8,
        // so T = 3 and the longest stretch is 2.
        if ((c[g] + c[g + 1]) % 2 == 1) {
            ++T;
            ++stretch;
            if (stretch > L) L = stretch;
        } else {
            stretch = 0;
        }
    }
    return (p.ParInterruzioniPD[static_cast<std::size_t>(T + 1)] == 0 || L > p.ParInterruzioniPD[7]) ? 1 : 0;
}

int sequele(const ParametriCondizioni& p, const C7& c) {
    int f = 0;
    C7 s{};
    // Even numbers become sign 1 and odd numbers sign 2.
    for (int j = 1; j <= 6; ++j) s[j] = c[j] % 2 == 0 ? 1 : 2;
    for (int k = 1; k <= p.SequelePD.ultimaColonna(); ++k) {
        const int S1 = p.SequelePD(1, k), S2 = p.SequelePD(2, k), S3 = p.SequelePD(3, k), t = p.SequelePD(4, k);
        // m counts the windows that match S1 S2 (and S3 unless it is 0), starting at i. With step
        // 0 a match moves the start on by one and a miss moves it by two. Steps 1, 2 and 3 move it
        // by that many, and the bounds keep each window inside six signs. On 2 3 4 5 6 7 (signs 1
        // 2 1 2 1 2) with pattern 1 2, steps 0 to 3 give m = 1, 3, 3 and 1.
        int m = 0, i = 1;
        while (i < 6) {
            if (s[i] == S1 && s[i + 1] == S2 && (S3 == 0 || s[i + 2] == S3)) {
                m = m + 1;
                if (t == 0) i = i - 1;
            }
            if (t == 1) {
                if ((S3 != 0 && i < 4) || (S3 == 0 && i < 5)) i = i + 1; else break;
            } else if (t == 0 || t == 2) {
                if ((S3 != 0 && i < 3) || (S3 == 0 && i < 5)) i = i + 2; else break;
            } else {
                if (i < 4) i = i + 3; else break;
            }
        }
        // Row m+1 of SequelePresenze must allow the count, and each failing sequence adds a
        // failure.
        if (!p.SequelePresenze(m + 1, k)) ++f;
    }
    return f;
}

int ritardoFrequenza(const ParametriCondizioni& p, const C7& c) {
    float D = 0, Fq = 0;
    for (int j = 1; j <= 6; ++j) {
        D += static_cast<float>(p.StatisticheNumeri(c[j], 1));
        Fq += static_cast<float>(p.StatisticheNumeri(c[j], 2));
    }
    // The mean delay and mean frequency are floored before they are compared. Delays summing to 62
    // give 10, which lies within 10..10.5, while 66 gives 11, which lies outside it.
    const float md = std::floor(D / 6.0f), mf = std::floor(Fq / 6.0f);
    return (md < p.ParRitardoFrequenza(1, 1) || md > p.ParRitardoFrequenza(1, 2) ||
            mf < p.ParRitardoFrequenza(2, 1) || mf > p.ParRitardoFrequenza(2, 2)) ? 1 : 0;
}

} // namespace

bool PassaLetterale(const ParametriCondizioni& p, const std::array<int, 7>& c, const std::array<int, 7>& i) {
    const auto& a = p.CondizioneAttiva;
    // Index 14 is not a test: as the comparison below shows, it only switches the tolerance on.
    int F = 0;
    if (a[1]) F += fissi(p, c);
    if (a[11]) F += posizioni(p, c);
    if (a[8]) F += distanza(p, c, i);
    if (a[2]) F += consecutivita(p, c);
    if (a[3]) F += interruzioni(p, c);
    if (a[9]) F += gruppi(p, c);
    if (a[4]) F += filtri(p, c);
    if (a[13]) F += recenti(p, c);
    if (a[5]) F += sezioni(p, c);
    if (a[6]) F += somma(p, c);
    if (a[7]) F += pariDispari(p, c);
    if (a[10]) F += interruzioniPD(p, c);
    if (a[12]) F += sequele(p, c);
    if (a[15]) F += ritardoFrequenza(p, c);
    // Counting every failure and comparing at the end gives what stopping at the first
    // rejecting failure gives: the column passes when the failures stay within the tolerance.
    const int ammessi = a[14] ? p.ErroriAmmessi : 0;
    return F <= ammessi;
}

EsitoLetterale SviluppoLetterale(const std::vector<std::int16_t>& pr, const ParametriCondizioni& p) {
    EsitoLetterale esito;
    // pr[0] is unused, so n forecast numbers give C(n,6) combinations, and each of them is counted
    // in esaminate.
    const int n = static_cast<int>(pr.size()) - 1;
    C7 i{}, c{};
    for (i[1] = 1; i[1] <= n - 5; ++i[1])
        for (i[2] = i[1] + 1; i[2] <= n - 4; ++i[2])
            for (i[3] = i[2] + 1; i[3] <= n - 3; ++i[3])
                for (i[4] = i[3] + 1; i[4] <= n - 2; ++i[4])
                    for (i[5] = i[4] + 1; i[5] <= n - 1; ++i[5])
                        for (i[6] = i[5] + 1; i[6] <= n; ++i[6]) {
                            ++esito.esaminate;
                            for (int j = 1; j <= 6; ++j) c[j] = pr[static_cast<std::size_t>(i[j])];
                            if (PassaLetterale(p, c, i)) {
                                Sestina s{};
                                for (int j = 0; j < 6; ++j) s[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(c[j + 1]);
                                esito.accettate.push_back(s);
                            }
                        }
    return esito;
}

EsitoRiferimento SviluppoConValutaCondizioni(const std::vector<std::int16_t>& pr, const ParametriCondizioni& p,
                                             int fermaAlPunto) {
    EsitoRiferimento esito;
    // The loops use the Sistema's own indices as their variables, so any move ValutaCondizioni
    // makes to them also moves the enumeration.
    Sistema s;
    s.NumeriPronostico = pr;
    CalcolaIntegrali(s);
    const int n = s.NumeroNumeri;
    int contatore = 0;
    for (s.Indice1 = 1; s.Indice1 <= n - 5; ++s.Indice1)
        for (s.Indice2 = static_cast<std::int16_t>(s.Indice1 + 1); s.Indice2 <= n - 4; ++s.Indice2)
            for (s.Indice3 = static_cast<std::int16_t>(s.Indice2 + 1); s.Indice3 <= n - 3; ++s.Indice3)
                for (s.Indice4 = static_cast<std::int16_t>(s.Indice3 + 1); s.Indice4 <= n - 2; ++s.Indice4)
                    for (s.Indice5 = static_cast<std::int16_t>(s.Indice4 + 1); s.Indice5 <= n - 1; ++s.Indice5)
                        for (s.Indice6 = static_cast<std::int16_t>(s.Indice5 + 1); s.Indice6 <= n; ++s.Indice6) {
                            // NumEsaminate goes up here for each visit, and ValutaCondizioni can
                            // add the columns it skips. visitate counts only the visits, so it can
                            // end up below esaminate.
                            ++s.NumEsaminate;
                            const std::int16_t pos[7] = {0, s.Indice1, s.Indice2, s.Indice3, s.Indice4, s.Indice5, s.Indice6};
                            for (int j = 1; j <= 6; ++j) s.ColonnaCorrente[static_cast<std::size_t>(j)] = pr[static_cast<std::size_t>(pos[j])];
                            if (ValutaCondizioni(s, p)) {
                                Sestina col{};
                                for (int j = 0; j < 6; ++j)
                                    col[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(s.ColonnaCorrente[static_cast<std::size_t>(j + 1)]);
                                esito.accettate.push_back(col);
                            }
                            ++esito.visitate;
                            // Every 5000 visits a checkpoint stores the examined count and the
                            // number accepted so far. A positive fermaAlPunto returns at that
                            // checkpoint, and otherwise the run goes to the end.
                            if (++contatore == 5000) {
                                contatore = 0;
                                esito.punti.push_back({s.NumEsaminate, static_cast<std::int32_t>(esito.accettate.size())});
                                if (fermaAlPunto > 0 && static_cast<int>(esito.punti.size()) == fermaAlPunto) {
                                    esito.esaminate = s.NumEsaminate;
                                    return esito;
                                }
                            }
                        }
    esito.esaminate = s.NumEsaminate;
    return esito;
}

} // namespace quintora::prova

namespace quintora::prova {

// Draws n distinct numbers from 1..90 (n must not exceed 90), sorts them and prepends 0 so the
// forecast is indexed from 1.
std::vector<std::int16_t> PronosticoCasuale(std::mt19937& rng, int n) {
    std::vector<std::int16_t> tutti(90);
    for (int v = 1; v <= 90; ++v) tutti[static_cast<std::size_t>(v - 1)] = static_cast<std::int16_t>(v);
    std::shuffle(tutti.begin(), tutti.end(), rng);
    std::vector<std::int16_t> scelti(tutti.begin(), tutti.begin() + n);
    std::sort(scelti.begin(), scelti.end());
    scelti.insert(scelti.begin(), 0);
    return scelti;
}

ParametriCondizioni ParametriCasuali(std::mt19937& rng, const std::vector<std::int16_t>& pr, int tolleranza) {
    auto tra = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    auto moneta = [&](int percento) { return tra(1, 100) <= percento; };
    const int n = static_cast<int>(pr.size()) - 1;
    const int lo = pr[1], hi = pr[static_cast<std::size_t>(n)];
    ParametriCondizioni p;
    for (int k = 1; k <= 15; ++k) p.CondizioneAttiva[static_cast<std::size_t>(k)] = moneta(30);
    // A negative tolleranza draws the tolerance switch at random; otherwise it is on only when
    // tolleranza is 1. Each other kind is on in about 30% of sets.
    p.CondizioneAttiva[14] = tolleranza < 0 ? moneta(50) : tolleranza == 1;
    p.ErroriAmmessi = static_cast<std::int16_t>(moneta(5) ? tra(7, 9) : tra(0, 3));   // at times beyond the editor's range

    // Kind 1: up to three forecast numbers, at times one outside the forecast.
    const int nf = tra(0, 3);
    std::vector<std::int16_t> fissi;
    for (int k = 0; k < nf; ++k) fissi.push_back(pr[static_cast<std::size_t>(tra(1, n))]);
    if (moneta(10)) fissi.push_back(static_cast<std::int16_t>(tra(1, 90)));
    std::sort(fissi.begin(), fissi.end());
    // A forecast number can be drawn twice, so duplicates are dropped before the list is built.
    fissi.erase(std::unique(fissi.begin(), fissi.end()), fissi.end());
    p.NumeriFissi.assign(1, 0);
    p.NumeriFissi.insert(p.NumeriFissi.end(), fissi.begin(), fissi.end());

    p.ParConsecutivita = {0, static_cast<std::int16_t>(tra(0, 1)), static_cast<std::int16_t>(tra(0, 5)),
                          static_cast<std::int16_t>(tra(0, 1))};
    for (int t = 1; t <= 6; ++t) p.ParInterruzioni[static_cast<std::size_t>(t)] = static_cast<std::int16_t>(moneta(75));
    p.ParInterruzioni[7] = static_cast<std::int16_t>(tra(2, 5));

    const int kf = tra(0, 3);
    p.ColonneFiltroNumeri.dimensiona(90, kf);
    p.ColonneFiltroPunti.dimensiona(7, kf);
    for (int k = 1; k <= kf; ++k) {
        // Each filter covers a range of 6 to 41 numbers, clipped at 90, with about 80% of them
        // marked.
        const int a = tra(1, 90), b = std::min(90, a + tra(5, 40));
        for (int v = a; v <= b; ++v) p.ColonneFiltroNumeri(v, k) = moneta(80);
        for (int s = 1; s <= 7; ++s) p.ColonneFiltroPunti(s, k) = moneta(70);
    }

    const int ks = tra(0, 3);
    p.Sezioni.dimensiona(6, ks);
    for (int k = 1; k <= ks; ++k) {
        // Sections start inside the forecast's range so that they can hold numbers of the column.
        const int a = tra(lo, hi), b = std::min(90, a + tra(5, 50));
        const int pmin = tra(0, 2), pmax = std::min(6, pmin + tra(1, 5));
        const int rmin = moneta(80) ? 0 : 1, rmax = tra(rmin, 5);
        const int v[7] = {0, a, b, pmin, pmax, rmin, rmax};
        for (int r = 1; r <= 6; ++r) p.Sezioni(r, k) = static_cast<std::int16_t>(v[r]);
    }

    int minimo = 0, massimo = 0;
    for (int j = 1; j <= 6; ++j) {
        minimo += pr[static_cast<std::size_t>(j)];
        massimo += pr[static_cast<std::size_t>(n + 1 - j)];
    }
    // The sum bounds are centred between the smallest and largest sums six forecast numbers can
    // make, with a half-width between a quarter and all of half that span.
    const int mezzo = (minimo + massimo) / 2, ampiezza = (massimo - minimo) / 2;
    p.ParSomma = {0, static_cast<std::int16_t>(mezzo - tra(ampiezza / 4, ampiezza)),
                  static_cast<std::int16_t>(mezzo + tra(ampiezza / 4, ampiezza))};

    // The even and odd count ranges always include 3, and each run limit lies between min(max, 2)
    // and the max.
    const int pmin = tra(0, 2), pmax = tra(std::max(pmin, 3), 6);
    const int dmin = tra(0, 2), dmax = tra(std::max(dmin, 3), 6);
    p.ParPariDispari = {0, static_cast<std::int16_t>(pmin), static_cast<std::int16_t>(pmax),
                        static_cast<std::int16_t>(tra(std::min(pmax, 2), pmax)), static_cast<std::int16_t>(dmin),
                        static_cast<std::int16_t>(dmax), static_cast<std::int16_t>(tra(std::min(dmax, 2), dmax))};

    const bool segni = moneta(40);
    const int dlo = tra(0, 2), dhi = segni ? tra(n / 4, n) : tra(20, 84);
    // The stored bounds are the drawn distances plus one, so a drawn distance of 0 becomes a bound
    // of 1, the difference of consecutive numbers. In positions mode the upper distance ranges
    // from n/4 to n.
    p.ParDistanza = {0, static_cast<std::int16_t>(dlo + 1), static_cast<std::int16_t>(std::max(dlo, dhi) + 1),
                     static_cast<std::int16_t>(segni)};

    for (int g = 1; g <= 4; ++g) p.ParGruppiPD(1, g) = moneta(80);
    for (int g = 1; g <= 7; ++g) p.ParGruppiPD(2, g) = moneta(80);
    for (int t = 1; t <= 6; ++t) p.ParInterruzioniPD[static_cast<std::size_t>(t)] = static_cast<std::int16_t>(moneta(75));
    p.ParInterruzioniPD[7] = static_cast<std::int16_t>(tra(2, 5));

    // Kind 11: each position active now and then, allowing a wide stretch around its share of the forecast.
    for (int q = 1; q <= 6; ++q) {
        if (!moneta(40)) {
            p.PosizioniNumeri(q, 91) = static_cast<std::int16_t>(moneta(20) ? 2 : 0);   // 2: not active
            continue;
        }
        p.PosizioniNumeri(q, 91) = 1;
        // The centre is the middle of the q-th sixth of the forecast range: for 1..90 and q = 1 it
        // is 1 + 89 / 12 = 8.
        const int centro = lo + (hi - lo) * (2 * q - 1) / 12;
        const int largo = tra(10, 45);
        for (int v = 1; v <= 90; ++v)
            p.PosizioniNumeri(q, v) = static_cast<std::int16_t>(std::abs(v - centro) <= largo && moneta(95));
    }

    const int kq = tra(0, 2);
    p.SequelePD.dimensiona(4, kq);
    p.SequelePresenze.dimensiona(7, kq);
    for (int k = 1; k <= kq; ++k) {
        p.SequelePD(1, k) = static_cast<std::int16_t>(tra(1, 2));
        p.SequelePD(2, k) = static_cast<std::int16_t>(tra(1, 2));
        p.SequelePD(3, k) = static_cast<std::int16_t>(tra(0, 2));
        p.SequelePD(4, k) = static_cast<std::int16_t>(tra(0, 3));
        for (int m = 1; m <= 7; ++m) p.SequelePresenze(m, k) = moneta(70);
    }

    // Up to 12 recent draws, each six distinct numbers from PronosticoCasuale, drawn from the same
    // generator.
    const int nr = tra(0, 12);
    p.SestineRecenti.dimensiona(90, nr);
    for (int k = 1; k <= nr; ++k) {
        auto estratta = PronosticoCasuale(rng, 6);
        for (int j = 1; j <= 6; ++j) p.SestineRecenti(estratta[static_cast<std::size_t>(j)], k) = true;
    }
    p.PuntiMassimiSestine = static_cast<std::int16_t>(tra(1, 4));

    for (int v = 1; v <= 90; ++v) {
        p.StatisticheNumeri(v, 1) = static_cast<std::int16_t>(tra(0, 30));
        p.StatisticheNumeri(v, 2) = static_cast<std::int16_t>(tra(0, 20));
    }
    // A half-point lower bound and a quarter-point upper bound test that the floored means are
    // compared with non-integer limits.
    p.ParRitardoFrequenza(1, 1) = static_cast<float>(tra(0, 10)) + (moneta(50) ? 0.5f : 0.0f);
    p.ParRitardoFrequenza(1, 2) = static_cast<float>(tra(15, 30));
    p.ParRitardoFrequenza(2, 1) = static_cast<float>(tra(0, 6));
    p.ParRitardoFrequenza(2, 2) = static_cast<float>(tra(12, 20)) + 0.25f;
    return p;
}

} // namespace quintora::prova
