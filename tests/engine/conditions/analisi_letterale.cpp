/*
 * Recomputes every field of AnalisiArchivio the slow way, for the tests that compare it with the
 * fast analysis. AnalisiLetterale walks, in order, the draws whose ids fall in the range. For each
 * draw it validates the six numbers, then updates running minima, maxima and seen-flags for gaps,
 * consecutive pairs, parity runs, positions, thirds of 1..90, sums and likeness with the ten
 * previous draws. It then calls Elabora and ElaboraFrequenze afresh on the archive up to that
 * draw. Both helpers write into the same Lavoro arrays, so each result must be read before the
 * next call.
 */
#include "analisi_letterale.h"

#include <cmath>

namespace quintora::prova {

namespace {

// Indexed by number 1..90; slot 0 is never written.
struct Lavoro {
    std::array<int, 91> ConteggioNumeri{};
    std::array<int, 91> Ritardo{};  // StatisticheNumeri(n, 1)
};

// The draws with id up to `ultimo`: positions 0..k-1 of the archive.
int selezionate(const std::vector<Estrazione>& archivio, std::int32_t ultimo) {
    // Counts from the front and stops at the first id above ultimo, so the result is a prefix
    // length only while the archive is in id order.
    int k = 0;
    while (k < static_cast<int>(archivio.size()) && archivio[static_cast<std::size_t>(k)].id <= ultimo) ++k;
    return k;
}

bool contiene(const Estrazione& e, int n) {
    // Only slots 1..6 are looked at, so a number in slot 7 never counts as a presence.
    for (int i = 1; i <= 6; ++i)
        if (e.num[static_cast<std::size_t>(i)] == n) return true;
    return false;
}

// Elabora(last id, steps back).
void Elabora(Lavoro& w, const std::vector<Estrazione>& archivio, std::int32_t ultimo, int passi) {
    const int k = selezionate(archivio, ultimo);
    w.ConteggioNumeri.fill(0);
    for (int n = 1; n <= 90; ++n) {
        // With passi 1 the scan starts at the draw before the last selected one, so a number drawn
        // there has delay 0.
        int pos = k - 1 - passi;
        // Each draw without the number adds one, for at most 500 draws, so a number still absent
        // after 500 draws keeps a delay of 500.
        for (int i = 1; i <= 500; ++i) {
            if (pos < 0) break;
            if (contiene(archivio[static_cast<std::size_t>(pos)], n)) break;
            w.ConteggioNumeri[static_cast<std::size_t>(n)] += 1;
            pos -= 1;
        }
        if (pos < 0) break;
    }
    w.Ritardo.fill(0);
    for (int n = 1; n <= 90; ++n) w.Ritardo[static_cast<std::size_t>(n)] = w.ConteggioNumeri[static_cast<std::size_t>(n)];
}

// ElaboraFrequenze(last id, number of draws).
void ElaboraFrequenze(Lavoro& w, const std::vector<Estrazione>& archivio, std::int32_t ultimo, int quante) {
    const int k = selezionate(archivio, ultimo);
    w.ConteggioNumeri.fill(0);
    // The window ends at the last selected draw itself, so in the first draw of an archive every
    // number it holds counts 1.
    int pos = k - 1;
    for (int j = 0; j < quante && pos >= 0; ++j, --pos)
        for (int i = 1; i <= 6; ++i) w.ConteggioNumeri[static_cast<std::size_t>(archivio[static_cast<std::size_t>(pos)].num[static_cast<std::size_t>(i)])] += 1;
}

} // namespace

AnalisiArchivio AnalisiLetterale(const std::vector<Estrazione>& archivio, std::int32_t EsameDa, std::int32_t EsameTotale) {
    // An empty range returns these starting values with the default esito unchanged.
    AnalisiArchivio a;  // the window's starting values
    std::vector<const Estrazione*> range;
    for (const auto& e : archivio)
        if (e.id >= EsameDa && e.id <= EsameTotale) range.push_back(&e);
    const int N = static_cast<int>(range.size());
    if (N == 0) return a;
    a.esito = EsitoAnalisi::Completa;
    // Indexed by the 1-based position x in the range; row 0 stays unused.
    std::vector<std::array<bool, 91>> presenza(static_cast<std::size_t>(N) + 1);
    long long sommaDistanze = 0;
    Lavoro w;
    for (int x = 1; x <= N; ++x) {
        const Estrazione& e = *range[static_cast<std::size_t>(x - 1)];
        int c[7] = {};
        for (int i = 1; i <= 6; ++i) {
            c[i] = e.num[static_cast<std::size_t>(i)];
            // A number outside 1..90, or one not strictly above the one before, stops the analysis
            // at once and records the draw's id. esaminate and every running value keep what the
            // earlier draws gave.
            if (c[i] < 1 || c[i] > 90 || (i > 1 && c[i] <= c[i - 1])) {
                a.esito = EsitoAnalisi::EstrazioneGuasta;
                a.idGuasto = e.id;
                return a;
            }
        }
        // (a)
        int g = 84;
        // 84 is the largest single gap six ascending numbers in 1..90 can leave (1, 2, 3, 4, 5,
        // 90), so g ends as the smallest of the five gaps. That is 0 for 1..6 and 1 for 2, 4, …,
        // 12.
        for (int i = 1; i <= 5; ++i)
            if (c[i + 1] - c[i] - 1 < g) g = c[i + 1] - c[i] - 1;
        sommaDistanze += g;
        a.sommaDistanzeMinime += g;
        // (b)
        int t = 0;
        // t counts adjacent pairs that are consecutive, 0..5; Combo1 and Combo2 keep its fewest
        // and most over the range.
        for (int i = 1; i <= 5; ++i)
            if (c[i + 1] == c[i] + 1) t += 1;
        if (t < a.Combo1) a.Combo1 = t;
        if (t > a.Combo2) a.Combo2 = t;
        // (c)
        int u = 0, r = 0, corsa = 0;
        // u counts the adjacent pairs that are not consecutive (0..5), and r is the longest run of
        // such pairs. Combo5 keeps the longest run minus one, so 2, 4, …, 12 gives u 5, r 5 and
        // Combo5 4.
        for (int i = 1; i <= 5; ++i) {
            if (c[i + 1] != c[i] + 1) {
                u += 1;
                corsa += 1;
                if (corsa > r) r = corsa;
            } else {
                corsa = 0;
            }
        }
        a.Check1[static_cast<std::size_t>(u)] = true;
        if (r > a.Combo5 + 1) a.Combo5 = r - 1;
        // (d)
        int gp = 0, gd = 0, lun = 1;
        // lun is the length of the current run of numbers with one parity. When the parity
        // changes, the finished run counts as an even-length group or an odd-length group, and the
        // last run is counted after the loop. 1..6 makes six runs of one, so gd is 6; 2, 4, …, 12
        // makes one run of six, so gp is 1.
        for (int i = 1; i <= 5; ++i) {
            if ((c[i] + c[i + 1]) % 2 == 0) {
                lun += 1;
            } else {
                if (lun % 2 == 0) gp += 1; else gd += 1;
                lun = 1;
            }
        }
        if (lun % 2 == 0) gp += 1; else gd += 1;
        a.chkGruppiPari[static_cast<std::size_t>(gp)] = true;
        a.chkGruppiDispari[static_cast<std::size_t>(gd)] = true;
        // (e)
        for (int i = 1; i <= 6; ++i) a.PosizioniN[static_cast<std::size_t>(i)][static_cast<std::size_t>(c[i])] = true;
        // (f)
        for (int s = 1; s <= 3; ++s) {
            // Section s covers 30s−29..30s. p counts the numbers inside it and q the consecutive
            // pairs whose lower number is inside, so the pair 30, 31 belongs to section 1. Rows 3
            // and 4 of aSection keep the min and max of p, rows 5 and 6 those of q.
            int p = 0, q = 0;
            for (int i = 1; i <= 6; ++i)
                if (c[i] >= 30 * s - 29 && c[i] <= 30 * s) p += 1;
            for (int i = 1; i <= 5; ++i)
                if (c[i] >= 30 * s - 29 && c[i] <= 30 * s && c[i + 1] == c[i] + 1) q += 1;
            auto& sz = a.aSection;
            const auto S = static_cast<std::size_t>(s);
            if (q < sz[5][S]) sz[5][S] = static_cast<std::int16_t>(q);
            if (q > sz[6][S]) sz[6][S] = static_cast<std::int16_t>(q);
            if (p < sz[3][S]) sz[3][S] = static_cast<std::int16_t>(p);
            if (p > sz[4][S]) sz[4][S] = static_cast<std::int16_t>(p);
        }
        // (g)
        const int S = c[1] + c[2] + c[3] + c[4] + c[5] + c[6];
        if (S < a.txtSomma[0]) a.txtSomma[0] = static_cast<std::int16_t>(S);
        if (S > a.txtSomma[1]) a.txtSomma[1] = static_cast<std::int16_t>(S);
        // (h)
        int ep = 0, od = 0, re = 0, ro = 0, ce = 0, co = 0;
        // ce and co are the current runs of even or odd numbers in ascending order, each reset by
        // the other parity; re and ro are their longest runs.
        for (int i = 1; i <= 6; ++i) {
            if (c[i] % 2 == 0) {
                ep += 1;
                ce += 1;
                co = 0;
                if (ce > re) re = ce;
            } else {
                od += 1;
                co += 1;
                ce = 0;
                if (co > ro) ro = co;
            }
        }
        if (ep < a.txtPariMin) a.txtPariMin = static_cast<std::int16_t>(ep);
        if (ep > a.txtPariMax) a.txtPariMax = static_cast<std::int16_t>(ep);
        if (re > a.txtPariCons) a.txtPariCons = static_cast<std::int16_t>(re);
        if (od < a.txtDispariMin) a.txtDispariMin = static_cast<std::int16_t>(od);
        if (od > a.txtDispariMax) a.txtDispariMax = static_cast<std::int16_t>(od);
        if (ro > a.txtDispariCons) a.txtDispariCons = static_cast<std::int16_t>(ro);
        // (i)
        int wc = 0, m = 0, cc = 0;
        // wc counts the adjacent pairs of different parity (0..5), and m is the longest run of
        // such changes. Combo7 keeps m minus one, so 1..6 gives 4.
        for (int i = 1; i <= 5; ++i) {
            if ((c[i] + c[i + 1]) % 2 != 0) {
                wc += 1;
                cc += 1;
                if (cc > m) m = cc;
            } else {
                cc = 0;
            }
        }
        a.chkInterruzioniPD[static_cast<std::size_t>(wc)] = true;
        if (m > a.Combo7 + 1) a.Combo7 = m - 1;
        // (j)
        if (x > 10) {
            // Only from the eleventh draw of the range on are the ten previous draws of the range
            // compared; draws before EsameDa never are. k counts the numbers they share.
            for (int y = x - 1; y >= x - 10; --y) {
                int k = 0;
                for (int i = 1; i <= 6; ++i)
                    if (presenza[static_cast<std::size_t>(y)][static_cast<std::size_t>(c[i])]) k += 1;
                if (k > a.Combo10) a.Combo10 = k;
            }
        }
        // Marked after the comparison, so a draw is never compared with itself.
        for (int i = 1; i <= 6; ++i) presenza[static_cast<std::size_t>(x)][static_cast<std::size_t>(c[i])] = true;
        // (k)
        Elabora(w, archivio, EsameDa + x - 1, 1);
        // The id passed to Elabora, EsameDa + x − 1, is this draw's id only while ids run without
        // gaps. The mean of the six delays is floored, so a sum of 13 gives 2.
        int somma = 0;
        for (int i = 1; i <= 6; ++i) somma += w.Ritardo[static_cast<std::size_t>(c[i])];
        const int rm = static_cast<int>(std::floor(somma / 6.0));
        if (rm < a.nRitMedioMin) a.nRitMedioMin = static_cast<std::int16_t>(rm);
        if (rm > a.nRitMedioMax) a.nRitMedioMax = static_cast<std::int16_t>(rm);
        // Overwritten for each draw, so after the loop it holds the delays as of the last examined
        // draw.
        for (int n = 1; n <= 90; ++n) a.ritardiUltima[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(w.Ritardo[static_cast<std::size_t>(n)]);
        // (l)
        ElaboraFrequenze(w, archivio, EsameDa + x - 1, 90);
        // ElaboraFrequenze counted over the 90 draws that end at this one.
        somma = 0;
        for (int i = 1; i <= 6; ++i) somma += w.ConteggioNumeri[static_cast<std::size_t>(c[i])];
        const int fm = static_cast<int>(std::floor(somma / 6.0));
        if (fm < a.nFreqMedioMin) a.nFreqMedioMin = static_cast<std::int16_t>(fm);
        if (fm > a.nFreqMedioMax) a.nFreqMedioMax = static_cast<std::int16_t>(fm);
        for (int n = 1; n <= 90; ++n) a.frequenzeUltima[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(w.ConteggioNumeri[static_cast<std::size_t>(n)]);
        for (int i = 1; i <= 6; ++i) a.ultimaSestina[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(c[i]);
        // esaminate counts the draws fully processed, which is also what a later broken draw
        // leaves behind.
        a.esaminate = x;
    }
    // Step 3.3: the mean minimum gap, halves to even.
    a.txtDistanzaMin = static_cast<std::int16_t>(std::nearbyint(static_cast<double>(sommaDistanze) / N));
    return a;
}

} // namespace quintora::prova
