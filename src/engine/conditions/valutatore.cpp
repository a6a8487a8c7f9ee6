/*
 * Implements each condition kind's test on a 1-based ascending column, and the per-column
 * evaluator that chains them. ValutaCondizioni runs the active kinds in a fixed order and counts
 * failures against kind 14's tolerance through one lambda. It returns at the first failure it
 * cannot tolerate. For kinds 11 and 8, a rejecting failure with none tolerated before it also
 * moves the Sistema's position indices past the block of columns sharing the failing prefix. It
 * adds the skipped columns to NumEsaminate.
 */
#include "engine/conditions/valutatore.h"

#include <algorithm>

#include "engine/core/sistema.h"

namespace quintora {

namespace {
bool pari(int v) { return v % 2 == 0; }
// Callers pass g in 1..5, so c[g + 1] stays within c[1..6].
bool consecutivi(const Colonna6& c, int g) { return c[g + 1] == c[g] + 1; }

// Floor of a / 6 for any sign.
std::int32_t divisioneIntera6(std::int32_t a) { return a >= 0 ? a / 6 : -((-a + 5) / 6); }
} // namespace

bool NumeroFissoMancante(std::int16_t f, const Colonna6& c) {
    for (int j = 1; j <= 6; ++j)
        if (c[j] == f) return false;
    return true;
}

int NumeriFissiMancanti(const ParametriCondizioni& p, const Colonna6& c) {
    int mancanti = 0;
    for (int k = 1; k <= p.numeroFissi(); ++k)
        if (NumeroFissoMancante(p.NumeriFissi[static_cast<std::size_t>(k)], c)) ++mancanti;
    return mancanti;
}

bool PosizioneErrata(const ParametriCondizioni& p, int q, const Colonna6& c) {
    // An inactive position never fails; an active one fails when its number's cell is zero.
    // Example: with row 2 active and (2, 17) = 0, a column whose second number is 17 fails.
    return p.PosizioniNumeri(q, 91) == 1 && p.PosizioniNumeri(q, c[q]) == 0;
}

int PrimaPosizioneErrata(const ParametriCondizioni& p, const Colonna6& c) {
    for (int q = 1; q <= 6; ++q)
        if (PosizioneErrata(p, q, c)) return q;
    return 0;
}

int PrimaDistanzaErrata(const ParametriCondizioni& p, const Colonna6& c, const Colonna6& pos) {
    const int lo = p.ParDistanza[1], hi = p.ParDistanza[2];
    const bool perSegni = p.ParDistanza[3] != 0;
    for (int g = 1; g <= 5; ++g) {
        // Example by units with bounds 2..10: numbers 5 and 6 give 1, below 2, so gap 1 is
        // returned.
        const int d = perSegni ? pos[g + 1] - pos[g] : c[g + 1] - c[g];
        if (d < lo || d > hi) return g;
    }
    return 0;
}

bool ConsecutivitaErrata(const ParametriCondizioni& p, const Colonna6& c) {
    const int mn = p.ParConsecutivita[1], mx = p.ParConsecutivita[2];
    const bool gruppo = p.ParConsecutivita[3] == 0;
    // r is the current count of consecutive pairs and l the largest seen. In "Gruppo" mode r
    // restarts at each gap; in "Totale" mode it keeps counting across gaps, so it becomes the
    // column's total pairs.
    int r = 0, l = 0;
    for (int g = 1; g <= 5; ++g) {
        if (consecutivi(c, g)) {
            ++r;
            l = std::max(l, r);
        } else if (r > mx) {
            return true;
        } else if (gruppo) {
            r = 0;
        }
    }
    return r > mx || l < mn;
}

bool InterruzioniErrate(const ParametriCondizioni& p, const Colonna6& c) {
    // t counts the non-consecutive gaps and l the longest stretch of them in a row. Example: 1, 2,
    // 3, 7, 8, 20 gives t = 2, l = 1, so ParInterruzioni[3] must be non-zero.
    int t = 0, tratto = 0, l = 0;
    for (int g = 1; g <= 5; ++g) {
        if (!consecutivi(c, g)) {
            ++t;
            l = std::max(l, ++tratto);
        } else {
            tratto = 0;
        }
    }
    return p.ParInterruzioni[static_cast<std::size_t>(t + 1)] == 0 || l > p.ParInterruzioni[7];
}

bool GruppiErrati(const ParametriCondizioni& p, const Colonna6& c) {
    // Splits the column into maximal runs of equal parity; j = 7 closes the last run. Example: 2,
    // 4, 5, 7, 9, 10 makes runs of lengths 2, 3, 1, so e = 1, o = 2, and cells (1, 2) and (2, 3)
    // must be set.
    int e = 0, o = 0, lunghezza = 1;
    for (int j = 2; j <= 7; ++j) {
        if (j <= 6 && pari(c[j]) == pari(c[j - 1])) {
            ++lunghezza;
            continue;
        }
        (lunghezza % 2 == 0 ? e : o) += 1;
        lunghezza = 1;
    }
    return !p.ParGruppiPD(1, e + 1) || !p.ParGruppiPD(2, o + 1);
}

bool SommaErrata(const ParametriCondizioni& p, const Colonna6& c) {
    int somma = 0;
    for (int j = 1; j <= 6; ++j) somma += c[j];
    return somma < p.ParSomma[1] || somma > p.ParSomma[2];
}

bool PariDispariErrato(const ParametriCondizioni& p, const Colonna6& c) {
    // pe/po count even and odd numbers, re/ro the current run of each parity, and le/lo the
    // longest run of each.
    int pe = 0, po = 0, le = 0, lo = 0, re = 0, ro = 0;
    for (int j = 1; j <= 6; ++j) {
        if (pari(c[j])) {
            ++pe;
            ro = 0;
            le = std::max(le, ++re);
        } else {
            ++po;
            re = 0;
            lo = std::max(lo, ++ro);
        }
    }
    const auto& q = p.ParPariDispari;
    return pe < q[1] || pe > q[2] || le > q[3] || po < q[4] || po > q[5] || lo > q[6];
}

bool InterruzioniPDErrate(const ParametriCondizioni& p, const Colonna6& c) {
    // Same counting as the interruptions, taken on parity changes between neighbours instead of
    // gaps.
    int t = 0, tratto = 0, l = 0;
    for (int g = 1; g <= 5; ++g) {
        if (pari(c[g]) != pari(c[g + 1])) {
            ++t;
            l = std::max(l, ++tratto);
        } else {
            tratto = 0;
        }
    }
    return p.ParInterruzioniPD[static_cast<std::size_t>(t + 1)] == 0 || l > p.ParInterruzioniPD[7];
}

bool ColonnaFiltroErrata(const ParametriCondizioni& p, int k, const Colonna6& c) {
    // s is how many of the six numbers belong to filter column k. Example: 2 members require
    // ColonneFiltroPunti(3, k) to be set.
    int s = 0;
    for (int j = 1; j <= 6; ++j)
        if (p.ColonneFiltroNumeri(c[j], k)) ++s;
    return !p.ColonneFiltroPunti(s + 1, k);
}

bool SestineRecentiErrate(const ParametriCondizioni& p, const Colonna6& c) {
    // Each recent draw is counted on its own; the first one sharing more than the allowed numbers
    // fails the column.
    for (int k = 1; k <= p.numeroSestineRecenti(); ++k) {
        int s = 0;
        for (int j = 1; j <= 6; ++j)
            if (p.SestineRecenti(c[j], k)) ++s;
        if (s > p.PuntiMassimiSestine) return true;
    }
    return false;
}

bool SezioneErrataSchema(const ParametriCondizioni& p, int k, unsigned dentro, unsigned consecutivi) {
    const int pmin = p.Sezioni(3, k), pmax = p.Sezioni(4, k);
    const int rmin = p.Sezioni(5, k), rmax = p.Sezioni(6, k);
    auto in = [&](int j) { return ((dentro >> (j - 1)) & 1u) != 0; };
    // Because the column is ascending, the numbers inside the range are contiguous. r counts the
    // consecutive pairs of the open run, and a run ending at an inside number is checked against
    // rmin..rmax, so an isolated inside number is a run of 0.
    int presenze = 0, r = 0;
    for (int g = 1; g <= 5; ++g) {
        if (!in(g)) continue;
        ++presenze;
        // A pair whose second number is past the range's end still extends the run. Example: range
        // 10..20 and column 3, 11, 12, 13, 25, 30 give runs of 2 pairs, closed at 13, and 3
        // numbers inside.
        if ((consecutivi >> (g - 1)) & 1u) {
            ++r;
        } else {
            if (r > rmax || r < rmin) return true;
            r = 0;
        }
    }
    // The run still open: the one that ends at the last number inside the range, or that went on
    // past the range's end.
    if ((in(6) || r > 0) && (r > rmax || r < rmin)) return true;
    if (in(6)) ++presenze;
    return presenze > pmax || presenze < pmin;
}

bool SezioneErrata(const ParametriCondizioni& p, int k, const Colonna6& c) {
    const int da = p.Sezioni(1, k), a = p.Sezioni(2, k);
    unsigned dentro = 0, cons = 0;
    for (int j = 1; j <= 6; ++j)
        if (da <= c[j] && c[j] <= a) dentro |= 1u << (j - 1);
    for (int g = 1; g <= 5; ++g)
        if (consecutivi(c, g)) cons |= 1u << (g - 1);
    return SezioneErrataSchema(p, k, dentro, cons);
}

int PresenzeSequela(const ParametriCondizioni& p, int k, const Colonna6& c) {
    const int s1 = p.SequelePD(1, k), s2 = p.SequelePD(2, k), s3 = p.SequelePD(3, k);
    const int passo = p.SequelePD(4, k);
    // Sign 1 is even and 2 is odd, as the stored signs use them.
    auto segno = [&](int j) { return pari(c[j]) ? 1 : 2; };
    int m = 0, i = 1;
    while (i < 6) {
        // Example with step 1, signs P D and no third sign, on 2, 5, 8, 11, 14, 17: starts 1, 3
        // and 5 match, so m = 3.
        if (segno(i) == s1 && segno(i + 1) == s2 && (s3 == 0 || segno(i + 2) == s3)) {
            ++m;
            // With step 0 the decrement and the following +2 move the start on by one after a
            // match, or by two without one.
            if (passo == 0) --i;
        }
        if (passo == 1) {
            // Each step's guard lets a further start go ahead only below its limit; otherwise
            // counting ends.
            if ((s3 != 0 && i < 4) || (s3 == 0 && i < 5)) i += 1;
            else break;
        } else if (passo == 0 || passo == 2) {
            if ((s3 != 0 && i < 3) || (s3 == 0 && i < 5)) i += 2;
            else break;
        } else if (passo == 3) {
            if (i < 4) i += 3;
            else break;
        } else {
            break;   // no other step is ever stored; never loop on one
        }
    }
    return m;
}

bool SequelaErrata(const ParametriCondizioni& p, int k, const Colonna6& c) {
    // The row is m + 1, so a sequence found 0 times reads row 1.
    return !p.SequelePresenze(PresenzeSequela(p, k, c) + 1, k);
}

std::int32_t MediaRitardo(const ParametriCondizioni& p, const Colonna6& c) {
    std::int32_t somma = 0;
    // A column number indexes its row of StatisticheNumeri directly; column 1 holds delays.
    for (int j = 1; j <= 6; ++j) somma += p.StatisticheNumeri(c[j], 1);
    return divisioneIntera6(somma);
}

std::int32_t MediaFrequenza(const ParametriCondizioni& p, const Colonna6& c) {
    std::int32_t somma = 0;
    for (int j = 1; j <= 6; ++j) somma += p.StatisticheNumeri(c[j], 2);
    return divisioneIntera6(somma);
}

bool MediaRitardoErrata(const ParametriCondizioni& p, const Colonna6& c) {
    const auto md = static_cast<double>(MediaRitardo(p, c));
    // The integer mean is compared with float bounds. Example: delays summing to 37 give 6, which
    // passes the bounds 5.5..6.0.
    return md < p.ParRitardoFrequenza(1, 1) || md > p.ParRitardoFrequenza(1, 2);
}

bool MediaFrequenzaErrata(const ParametriCondizioni& p, const Colonna6& c) {
    const auto mf = static_cast<double>(MediaFrequenza(p, c));
    return mf < p.ParRitardoFrequenza(2, 1) || mf > p.ParRitardoFrequenza(2, 2);
}

std::int64_t ColonneSuccessiveNelBlocco(int n, int prefisso, const Colonna6& pos) {
    std::int64_t dopo = 0;
    // Term r covers the columns that keep positions 1..r-1 and put a larger position at r; the n -
    // pos[r] positions after pos[r] supply the 7 - r still to be chosen.
    for (int r = prefisso + 1; r <= 6; ++r) dopo += Combinazioni(n - pos[r], 7 - r);
    return dopo;
}

namespace {
// Moves the positions past the block of the columns that share the first q positions.
void saltaBlocco(Sistema& s, int q, const Colonna6& pos) {
    // Counted from the rejected column's positions in `pos`, which the index updates below do not
    // touch.
    s.NumEsaminate += static_cast<std::int32_t>(ColonneSuccessiveNelBlocco(s.NumeroNumeri, q, pos));
    std::int16_t* indice[6] = {nullptr, &s.Indice1, &s.Indice2, &s.Indice3, &s.Indice4, &s.Indice5};
    *indice[q] = static_cast<std::int16_t>(*indice[q] + 1);
    // Example with q = 2 and indices 1, 4, 5, 6, 7, 8: they become 1, 5, 6, 7, 8, with Indice6
    // then set to 8.
    for (int r = q + 1; r <= 5; ++r) *indice[r] = static_cast<std::int16_t>(*indice[r - 1] + 1);
    s.Indice6 = s.Indice5;
}
} // namespace

bool ValutaCondizioni(Sistema& s, const ParametriCondizioni& p) {
    const Colonna6& c = s.ColonnaCorrente;
    // A copy taken before any skip, so a skip can change the indices and the counts still read the
    // rejected column.
    const Colonna6 pos{0, s.Indice1, s.Indice2, s.Indice3, s.Indice4, s.Indice5, s.Indice6};
    const bool tolleranza = p.attiva(CondRecupero);
    int fallimenti = 0;
    // true when this failure rejects the column; otherwise it is counted and the tests go on.
    auto respinta = [&]() {
        // Example with ErroriAmmessi = 2: the first two failures are counted and the third
        // rejects. With kind 14 off, the first failure rejects.
        if (!tolleranza || fallimenti + 1 > p.ErroriAmmessi) return true;
        ++fallimenti;
        return false;
    };

    if (p.attiva(CondNumeriFissi)) {
        // Each missing fixed number is a separate failure against the tolerance.
        for (int k = 1; k <= p.numeroFissi(); ++k)
            if (NumeroFissoMancante(p.NumeriFissi[static_cast<std::size_t>(k)], c) && respinta()) return false;
    }
    if (p.attiva(CondPosizioni)) {
        if (const int q = PrimaPosizioneErrata(p, c)) {
            const bool nessunoPrima = fallimenti == 0;
            if (respinta()) {
                // A failure at position 6 has no later columns sharing its prefix, so nothing is
                // skipped.
                if (nessunoPrima && q <= 5) saltaBlocco(s, q, pos);
                return false;
            }
        }
    }
    if (p.attiva(CondDistanza)) {
        if (const int g = PrimaDistanzaErrata(p, c, pos)) {
            const bool nessunoPrima = fallimenti == 0;
            if (respinta()) {
                // Gap g lies between positions g and g + 1, so the block shares g + 1 positions; g
                // <= 4 keeps that prefix at 5 or less.
                if (nessunoPrima && g <= 4) saltaBlocco(s, g + 1, pos);
                return false;
            }
        }
    }
    if (p.attiva(CondConsecutivita) && ConsecutivitaErrata(p, c) && respinta()) return false;
    if (p.attiva(CondInterruzioni) && InterruzioniErrate(p, c) && respinta()) return false;
    if (p.attiva(CondGruppi) && GruppiErrati(p, c) && respinta()) return false;
    if (p.attiva(CondColonneFiltro)) {
        for (int k = 1; k <= p.numeroColonneFiltro(); ++k) {
            if (ColonnaFiltroErrata(p, k, c)) {
                if (respinta()) return false;
                // However many filter columns fail, kind 4 counts as one failure.
                break;
            }
        }
    }
    if (p.attiva(CondSestineRecenti) && SestineRecentiErrate(p, c) && respinta()) return false;
    if (p.attiva(CondSezioni)) {
        for (int k = 1; k <= p.numeroSezioni(); ++k)
            if (SezioneErrata(p, k, c) && respinta()) return false;
    }
    if (p.attiva(CondSomma) && SommaErrata(p, c) && respinta()) return false;
    if (p.attiva(CondPariDispari) && PariDispariErrato(p, c) && respinta()) return false;
    if (p.attiva(CondInterruzioniPD) && InterruzioniPDErrate(p, c) && respinta()) return false;
    if (p.attiva(CondSequelePD)) {
        for (int k = 1; k <= p.numeroSequele(); ++k)
            if (SequelaErrata(p, k, c) && respinta()) return false;
    }
    // Delay and frequency out of bounds together still count as one failure.
    if (p.attiva(CondRitardoFrequenza) && (MediaRitardoErrata(p, c) || MediaFrequenzaErrata(p, c)) && respinta())
        return false;
    return true;
}

} // namespace quintora
