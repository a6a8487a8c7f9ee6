/*
 * Measures a range of draws in one pass in id order, keeping the fewest and the most of each
 * measure. Draws before the range are read first, only to prime two rolling states: Ritardi keeps
 * the latest id of each number, and Frequenze keeps counts over a sliding window of
 * EstrazioniFrequenzaMedia ids, which gains the current draw and loses the draw leaving. Each draw
 * in the range is checked, measured on its own by esaminaSestina, compared with its stored
 * predecessors, and only then registered.
 */
#include "engine/conditions/analisi_archivio.h"

#include <algorithm>
#include <cmath>

namespace quintora {

namespace {

using Sei = std::array<int, 7>;  // c1..c6 in elements 1..6

// The numbers must also be strictly ascending, so an unsorted draw or a repeated number stops the
// analysis just like one outside 1..90.
bool leggiSestina(const Estrazione& e, Sei& c) {
    for (int i = 1; i <= 6; ++i) {
        c[static_cast<std::size_t>(i)] = e.num[static_cast<std::size_t>(i)];
        if (c[static_cast<std::size_t>(i)] < 1 || c[static_cast<std::size_t>(i)] > 90) return false;
        if (i > 1 && c[static_cast<std::size_t>(i)] <= c[static_cast<std::size_t>(i - 1)]) return false;
    }
    return true;
}

// The longest run of pairs (c_i, c_i+1), i = 1..5, for which `nella` holds.
template <class F> int corsaPiuLunga(const Sei& c, F nella) {
    // For 1, 2, 3, 10, 11, 20 with consecutivi the pairs give true, true, false, true, false: runs
    // of 2 and 1, so the result is 2.
    int corsa = 0, massima = 0;
    for (int i = 1; i <= 5; ++i) {
        if (nella(c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>(i + 1)])) massima = std::max(massima, ++corsa);
        else corsa = 0;
    }
    return massima;
}

bool consecutivi(int a, int b) { return b == a + 1; }
bool stessaParita(int a, int b) { return (a + b) % 2 == 0; }

// Rounded to the nearest whole number, halves to the even one (both non-negative).
std::int64_t arrotondaPari(std::int64_t somma, std::int64_t n) {
    // With n = 10, somma 25 gives q 2 and r 5, an exact half on an even quotient, so 2; somma 35
    // gives 4.
    const std::int64_t q = somma / n, r = somma % n;
    if (2 * r > n || (2 * r == n && q % 2 != 0)) return q + 1;
    return q;
}

// Delays as of a draw, kept up to date draw by draw: `ultima[n]` is the latest id below the
// current draw whose draw holds n (0 when none of the draws read does).
class Ritardi {
public:
    void registra(const Estrazione& e) {
        for (int i = 1; i <= 6; ++i) {
            const int n = e.num[static_cast<std::size_t>(i)];
            if (n >= 1 && n <= 90) ultima_[static_cast<std::size_t>(n)] = e.id;
        }
    }
    // The delays as of the draw `id`: for each number the draws from id - 1 back that don't hold it
    // before the first that does, at most MassimoRitardo. A scan that runs past the first draw of the
    // archive ends the count over the numbers: the numbers above it keep 0.
    ValoriNumeri al(std::int32_t id) const {
        ValoriNumeri r{};
        for (int n = 1; n <= 90; ++n) {
            const std::int32_t l = ultima_[static_cast<std::size_t>(n)];
            // For id 1000, a number last seen at 990 gets 9 (the draws 991..999). A number never
            // seen, or last seen more than MassimoRitardo draws back, takes the capped count
            // below.
            if (l >= 1 && id - 1 - l <= MassimoRitardo) {
                r[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(id - 1 - l);
                continue;
            }
            const std::int32_t contate = std::min<std::int32_t>(MassimoRitardo, std::max(id - 1, 0));
            r[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(contate);
            // Once the count reaches back to id 1, for example id 200 giving 199 and 200 - 1 - 199
            // = 0, the loop stops and every higher number keeps 0.
            if (id - 1 - contate < 1) break;
        }
        return r;
    }

private:
    std::array<std::int32_t, 91> ultima_{};
};

// Presences of each number over the draws of the last EstrazioniFrequenzaMedia ids up to the
// current one.
class Frequenze {
public:
    void aggiungi(const Estrazione& e, int segno) {
        for (int i = 1; i <= 6; ++i) {
            const int n = e.num[static_cast<std::size_t>(i)];
            if (n >= 1 && n <= 90) conteggio[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(conteggio[static_cast<std::size_t>(n)] + segno);
        }
    }
    ValoriNumeri conteggio{};
};

int mediaDi(const ValoriNumeri& valori, const Sei& c) {
    int somma = 0;
    for (int i = 1; i <= 6; ++i) somma += valori[static_cast<std::size_t>(c[static_cast<std::size_t>(i)])];
    return somma / 6;
}

void minimoMassimo(std::int16_t& minimo, std::int16_t& massimo, int valore) {
    if (valore < minimo) minimo = static_cast<std::int16_t>(valore);
    if (valore > massimo) massimo = static_cast<std::int16_t>(valore);
}

// Everything one draw tells on its own (steps a to i).
void esaminaSestina(AnalisiArchivio& a, const Sei& c) {
    // distanza counts the numbers strictly between neighbours (5 and 8 give 2); no six numbers of
    // 1..90 can have a smallest gap above 84.
    int distanza = 84, coppie = 0, cambi = 0;
    for (int i = 1; i <= 5; ++i) {
        const int x = c[static_cast<std::size_t>(i)], y = c[static_cast<std::size_t>(i + 1)];
        distanza = std::min(distanza, y - x - 1);
        if (consecutivi(x, y)) ++coppie;
        if (!stessaParita(x, y)) ++cambi;
    }
    a.sommaDistanzeMinime += distanza;

    a.Combo1 = std::min(a.Combo1, coppie);
    a.Combo2 = std::max(a.Combo2, coppie);

    // Five pairs minus the consecutive ones is the number of interruptions, so a draw with 2
    // consecutive pairs marks Check1[3].
    a.Check1[static_cast<std::size_t>(5 - coppie)] = true;
    const int interruzioni = corsaPiuLunga(c, [](int x, int y) { return !consecutivi(x, y); });
    // The run is stored as an item index, one less than its length; since Combo5 starts at 0, a
    // run of 1 leaves it at 0 and a run of 3 sets it to 2.
    if (interruzioni > a.Combo5 + 1) a.Combo5 = interruzioni - 1;

    int gruppiPari = 0, gruppiDispari = 0, lunghezza = 1;
    // i = 7 is a sentinel that closes the last group. For 2, 4, 7, 9, 11, 20 the groups have
    // lengths 2, 3 and 1: one even-length group and two odd-length ones. There can be at most 3 of
    // the first kind and 6 of the second, which fits both arrays.
    for (int i = 2; i <= 7; ++i) {
        if (i <= 6 && stessaParita(c[static_cast<std::size_t>(i - 1)], c[static_cast<std::size_t>(i)])) {
            ++lunghezza;
            continue;
        }
        (lunghezza % 2 == 0 ? gruppiPari : gruppiDispari)++;
        lunghezza = 1;
    }
    a.chkGruppiPari[static_cast<std::size_t>(gruppiPari)] = true;
    a.chkGruppiDispari[static_cast<std::size_t>(gruppiDispari)] = true;

    for (int i = 1; i <= 6; ++i) a.PosizioniN[static_cast<std::size_t>(i)][static_cast<std::size_t>(c[static_cast<std::size_t>(i)])] = true;

    // Section s covers 30s-29..30s. A consecutive pair counts in the section of its first number,
    // so 30, 31 counts in section 1.
    for (int s = 1; s <= NumeroSezioniArchivio; ++s) {
        const int da = 30 * s - 29, fino = 30 * s;
        int presenze = 0, coppieSezione = 0;
        for (int i = 1; i <= 6; ++i) {
            const int x = c[static_cast<std::size_t>(i)];
            if (x < da || x > fino) continue;
            ++presenze;
            if (i < 6 && consecutivi(x, c[static_cast<std::size_t>(i + 1)])) ++coppieSezione;
        }
        auto& sez = a.aSection;
        const auto colonna = static_cast<std::size_t>(s);
        minimoMassimo(sez[5][colonna], sez[6][colonna], coppieSezione);
        minimoMassimo(sez[3][colonna], sez[4][colonna], presenze);
    }

    int somma = 0, pari = 0;
    for (int i = 1; i <= 6; ++i) {
        somma += c[static_cast<std::size_t>(i)];
        if (c[static_cast<std::size_t>(i)] % 2 == 0) ++pari;
    }
    minimoMassimo(a.txtSomma[0], a.txtSomma[1], somma);

    int corsaPari = 0, corsaDispari = 0, massimaPari = 0, massimaDispari = 0;
    for (int i = 1; i <= 6; ++i) {
        if (c[static_cast<std::size_t>(i)] % 2 == 0) {
            massimaPari = std::max(massimaPari, ++corsaPari);
            corsaDispari = 0;
        } else {
            massimaDispari = std::max(massimaDispari, ++corsaDispari);
            corsaPari = 0;
        }
    }
    minimoMassimo(a.txtPariMin, a.txtPariMax, pari);
    a.txtPariCons = std::max<std::int16_t>(a.txtPariCons, static_cast<std::int16_t>(massimaPari));
    minimoMassimo(a.txtDispariMin, a.txtDispariMax, 6 - pari);
    a.txtDispariCons = std::max<std::int16_t>(a.txtDispariCons, static_cast<std::int16_t>(massimaDispari));

    a.chkInterruzioniPD[static_cast<std::size_t>(cambi)] = true;
    const int corsaCambi = corsaPiuLunga(c, [](int x, int y) { return !stessaParita(x, y); });
    // This uses the same item-index scheme as Combo5 but starts at -1, so one parity change sets
    // it to 0 and a draw with no change leaves it at -1.
    if (corsaCambi > a.Combo7 + 1) a.Combo7 = corsaCambi - 1;
}

} // namespace

// Rows 1 and 2 hold each section's bounds. Presences start at fewest 6 and most 0, and pairs at
// fewest 6 and most 1.
AnalisiArchivio::AnalisiArchivio() {
    for (int s = 1; s <= NumeroSezioniArchivio; ++s) {
        const auto colonna = static_cast<std::size_t>(s);
        aSection[1][colonna] = static_cast<std::int16_t>(30 * s - 29);
        aSection[2][colonna] = static_cast<std::int16_t>(30 * s);
        aSection[3][colonna] = 6;
        aSection[4][colonna] = 0;
        aSection[5][colonna] = 6;
        aSection[6][colonna] = 1;
    }
}

std::vector<std::string> AnalisiArchivio::righeSezioni() const {
    std::vector<std::string> righe;
    for (int s = 1; s <= NumeroSezioniArchivio; ++s) {
        const auto c = static_cast<std::size_t>(s);
        // Pairs are shown plus one, so a stored 0 reads as 1.
        righe.push_back("Da " + std::to_string(aSection[1][c]) + " a " + std::to_string(aSection[2][c]) + ", min " +
                        std::to_string(aSection[3][c]) + " max " + std::to_string(aSection[4][c]) + ", c.min " +
                        std::to_string(aSection[5][c] + 1) + " c.max " + std::to_string(aSection[6][c] + 1));
    }
    return righe;
}

std::int32_t PrimaEstrazioneNecessaria(std::int32_t EsameDa) { return std::max<std::int32_t>(1, EsameDa - MassimoRitardo); }

AnalisiArchivio AnalizzaArchivio(const std::vector<Estrazione>& estrazioni, std::int32_t EsameDa, std::int32_t EsameTotale) {
    AnalisiArchivio a;
    // Ids below 1 are taken as 1. The range is found by binary search, which relies on the draws
    // being in id order.
    const std::int32_t da = std::max<std::int32_t>(EsameDa, 1);
    auto prima = std::lower_bound(estrazioni.begin(), estrazioni.end(), da,
                                  [](const Estrazione& e, std::int32_t id) { return e.id < id; });
    auto fine = std::upper_bound(prima, estrazioni.end(), EsameTotale,
                                 [](std::int32_t id, const Estrazione& e) { return id < e.id; });
    if (prima == fine) return a;

    Ritardi ritardi;
    Frequenze frequenze;
    for (auto it = estrazioni.begin(); it != prima; ++it) {
        ritardi.registra(*it);
        // Every earlier draw primes the delays, but only draws inside the first examined draw's
        // frequency window enter the counts: for prima id 200, that is ids 111..199.
        if (it->id > prima->id - EstrazioniFrequenzaMedia) frequenze.aggiungi(*it, +1);
    }
    // The oldest draw inside the frequency window.
    auto uscente = std::upper_bound(estrazioni.begin(), prima, prima->id - EstrazioniFrequenzaMedia,
                                    [](std::int32_t id, const Estrazione& e) { return id < e.id; });

    // The numbers of each examined draw, for the comparison with its predecessors in the range.
    std::vector<std::array<bool, 91>> presenze;
    presenze.reserve(static_cast<std::size_t>(fine - prima));
    a.esito = EsitoAnalisi::Completa;
    for (auto it = prima; it != fine; ++it) {
        Sei c{};
        if (!leggiSestina(*it, c)) {
            a.esito = EsitoAnalisi::EstrazioneGuasta;
            // Returning here skips the rounding after the loop, so txtDistanzaMin stays 0, while
            // the other fields keep what the earlier draws gave.
            a.idGuasto = it->id;
            return a;
        }
        esaminaSestina(a, c);

        std::array<bool, 91> questa{};
        for (int i = 1; i <= 6; ++i) questa[static_cast<std::size_t>(c[static_cast<std::size_t>(i)])] = true;
        const std::size_t x = presenze.size();  // 0-based: the draw x + 1 of the range
        // Comparisons start only from the eleventh draw of the range, once ten predecessors are
        // stored.
        if (x >= PredecessoriConfrontati) {
            for (std::size_t k = 1; k <= PredecessoriConfrontati; ++k) {
                int comuni = 0;
                for (int i = 1; i <= 6; ++i) comuni += presenze[x - k][static_cast<std::size_t>(c[static_cast<std::size_t>(i)])];
                a.Combo10 = std::max(a.Combo10, comuni);
            }
        }
        presenze.push_back(questa);

        // Reading the delays before registering this draw makes them the delays as of the draw
        // before it. Swapping the two lines would give each number of the draw a delay of -1.
        const ValoriNumeri r = ritardi.al(it->id);
        ritardi.registra(*it);
        frequenze.aggiungi(*it, +1);
        while (uscente->id <= it->id - EstrazioniFrequenzaMedia) frequenze.aggiungi(*uscente++, -1);
        const int ritardoMedio = mediaDi(r, c);
        // The frequencies are read after the window has moved, so they cover the 90 draws ending
        // with this one.
        const int frequenzaMedia = mediaDi(frequenze.conteggio, c);
        if (ritardoMedio < a.nRitMedioMin) a.nRitMedioMin = static_cast<std::int16_t>(ritardoMedio);
        if (ritardoMedio > a.nRitMedioMax) a.nRitMedioMax = static_cast<std::int16_t>(ritardoMedio);
        if (frequenzaMedia < a.nFreqMedioMin) a.nFreqMedioMin = static_cast<std::int16_t>(frequenzaMedia);
        if (frequenzaMedia > a.nFreqMedioMax) a.nFreqMedioMax = static_cast<std::int16_t>(frequenzaMedia);

        ++a.esaminate;
        for (int i = 1; i <= 6; ++i) a.ultimaSestina[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(c[static_cast<std::size_t>(i)]);
        a.ritardiUltima = r;
        a.frequenzeUltima = frequenze.conteggio;
    }
    a.txtDistanzaMin = static_cast<std::int16_t>(arrotondaPari(a.sommaDistanzeMinime, a.esaminate));
    return a;
}

void LasciaStatistiche(const AnalisiArchivio& a, StatisticheArchivio& s) {
    if (a.esaminate == 0) return;
    s.StatisticheNumeri.azzera();
    s.ClassificaNumeri.azzera();
    for (int n = 1; n <= 90; ++n) s.StatisticheNumeri(n, 1) = a.ritardiUltima[static_cast<std::size_t>(n)];
    s.ConteggioNumeri = a.frequenzeUltima;
}

bool IntervalloUltime(std::int32_t R, double N, IntervalloAnalisi& intervallo) {
    if (!std::isfinite(N)) return false;
    // nearbyint rounds in the current rounding mode, which by default is to the nearest with
    // halves to even. With R = 1000, N = 10.4 gives 10 and EsameDa 991, N = 2000 gives EsameDa 1,
    // and N = 0.4 gives no range.
    const double intero = std::nearbyint(N);
    if (intero < 1) return false;
    intervallo.EsameTotale = R;
    intervallo.EsameDa = intero >= R ? 1 : static_cast<std::int32_t>(R - intero + 1);
    return true;
}

} // namespace quintora
