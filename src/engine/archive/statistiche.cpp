/*
 * Computes per-number statistics of the six drawn numbers over an archive ordered by ascending id
 * and addressed by 1-based positions. RitardiAl gives delays (draws since each number last came
 * out), PresenzeIn and EstrazioniConIn give occurrence counts, and classifica ranks the numbers
 * 1..90 by such values. The Elabora* and Calcola* functions clear and refill the shared
 * StatisticheArchivio: ClassificaNumeri column 2 holds a ranking, StatisticheNumeri column 1 holds
 * delays and column 2 counts, and ConteggioNumeri holds counts, delays, a ranking or a reversed
 * ranking depending on the function. Functions taking UltimaEstrazione first turn that id into a
 * position with EstrazioniFinoA.
 */
#include "engine/archive/statistiche.h"

#include <algorithm>

namespace quintora {

namespace {

// Largest value an int16_t holds; ElaboraRitardi refuses a larger window, so every delay, which is
// at most N, fits the int16_t results.
constexpr std::int32_t MassimoSedici = 32767;

std::int32_t dimensione(const std::vector<Estrazione>& archivio) {
    return static_cast<std::int32_t>(archivio.size());
}

// Position 1 is archivio[0]; callers keep positions within 1..size.
const Estrazione& in(const std::vector<Estrazione>& archivio, std::int32_t posizione) {
    return archivio[static_cast<std::size_t>(posizione - 1)];
}

void azzeraClassificaEConteggio(StatisticheArchivio& s) {
    s.ClassificaNumeri.azzera();
    s.ConteggioNumeri.fill(0);
}

void scriviClassifica(StatisticheArchivio& s, const ValoriNumeri& classifica) {
    for (int k = 1; k <= 90; ++k) s.ClassificaNumeri(k, 2) = classifica[static_cast<std::size_t>(k)];
}

// ConteggioNumeri(k) = ClassificaNumeri(91 - k, 2): the ranking read backwards.
void conteggioAlRovescio(StatisticheArchivio& s) {
    // Example: after a ranking by decreasing delay, ConteggioNumeri[1] becomes the number with the
    // smallest delay.
    for (int k = 1; k <= 90; ++k) s.ConteggioNumeri[static_cast<std::size_t>(k)] = s.ClassificaNumeri(91 - k, 2);
}

// Positions of the last or first N draws, clamped to the archive; empty (da > a) when none.
std::pair<std::int32_t, std::int32_t> intervallo(std::int32_t D, Esamina scelta, std::int32_t N) {
    // Example: D=100, N=30 gives 71..100 for Ultime and 1..30 for Prime; N=0 gives 101..100 or
    // 1..0, both empty, and a negative N acts as 0.
    const std::int32_t n = std::clamp(N, 0, D);
    return scelta == Esamina::Ultime ? std::pair{D - n + 1, D} : std::pair{1, n};
}

// Slot 0 stays out of the sort and the result; the stable sort keeps equal values in ascending
// number order, so if 3 and 5 share the top value, a decreasing ranking puts 3 first.
ValoriNumeri classifica(const ValoriNumeri& valori, bool decrescente) {
    std::array<int, 91> numeri{};
    for (int n = 0; n <= 90; ++n) numeri[static_cast<std::size_t>(n)] = n;
    std::stable_sort(numeri.begin() + 1, numeri.end(), [&](int a, int b) {
        const auto va = valori[static_cast<std::size_t>(a)], vb = valori[static_cast<std::size_t>(b)];
        return decrescente ? va > vb : va < vb;
    });
    ValoriNumeri esito{};
    for (int k = 1; k <= 90; ++k) esito[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(numeri[static_cast<std::size_t>(k)]);
    return esito;
}

} // namespace

std::int32_t EstrazioniFinoA(const std::vector<Estrazione>& archivio, std::int32_t UltimaEstrazione) {
    // The archive must be sorted by ascending id; the count of draws with id <= UltimaEstrazione
    // is also the position of the last such draw, and 0 when every id is larger.
    const auto fine = std::upper_bound(archivio.begin(), archivio.end(), UltimaEstrazione,
                                       [](std::int32_t u, const Estrazione& e) { return u < e.id; });
    return static_cast<std::int32_t>(fine - archivio.begin());
}

int ScansioneRitardi::primoOltreInizio() const {
    for (int n = 1; n <= 90; ++n)
        if (oltreInizio[static_cast<std::size_t>(n)]) return n;
    return 0;
}

ScansioneRitardi RitardiAl(const std::vector<Estrazione>& archivio, std::int32_t inizio, std::int32_t limite) {
    if (inizio > dimensione(archivio)) throw std::out_of_range("RitardiAl: start after the last draw");
    ScansioneRitardi esito;
    // With no draw to look at, every number 1..90 is marked as reaching past the archive start and
    // nothing is scanned.
    if (inizio < 1) {
        esito.oltreInizio.fill(true);
        esito.oltreInizio[0] = false;
        return esito;
    }
    std::array<bool, 91> trovato{};
    // The backward scan covers at most limite draws and stops at position 1.
    const std::int32_t ultima = std::max(1, inizio - limite + 1);
    for (std::int32_t p = inizio; p >= ultima; --p) {
        const auto& e = in(archivio, p);
        for (int i = 1; i <= 6; ++i) {
            const int v = e.num[static_cast<std::size_t>(i)];
            // Going backwards, the first sighting is the latest one, so the delay is 0 for a
            // number in draw inizio itself; values outside 1..90 are skipped.
            if (v >= 1 && v <= 90 && !trovato[static_cast<std::size_t>(v)]) {
                trovato[static_cast<std::size_t>(v)] = true;
                esito.ritardi[static_cast<std::size_t>(v)] = static_cast<std::int16_t>(inizio - p);
            }
        }
    }
    // If inizio < limite, the scan hit position 1 first, so an unseen number gets inizio and is
    // flagged; otherwise it gets limite. Example: inizio=5, limite=100 gives 5, flagged;
    // inizio=500, limite=100 scans 500..401 and gives 100.
    const bool oltre = inizio < limite;
    for (int n = 1; n <= 90; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (trovato[i]) continue;
        esito.ritardi[i] = static_cast<std::int16_t>(oltre ? inizio : limite);
        esito.oltreInizio[i] = oltre;
    }
    return esito;
}

// Counts every slot, so a number twice in one draw counts twice; bounds are clamped to 1..size.
ValoriNumeri PresenzeIn(const std::vector<Estrazione>& archivio, std::int32_t da, std::int32_t a) {
    ValoriNumeri esito{};
    const std::int32_t primo = std::max(da, 1), ultimo = std::min(a, dimensione(archivio));
    for (std::int32_t p = primo; p <= ultimo; ++p) {
        const auto& e = in(archivio, p);
        for (int i = 1; i <= 6; ++i) {
            const int v = e.num[static_cast<std::size_t>(i)];
            if (v >= 1 && v <= 90) ++esito[static_cast<std::size_t>(v)];
        }
    }
    return esito;
}

ValoriNumeri EstrazioniConIn(const std::vector<Estrazione>& archivio, std::int32_t da, std::int32_t a) {
    ValoriNumeri esito{};
    const std::int32_t primo = std::max(da, 1), ultimo = std::min(a, dimensione(archivio));
    for (std::int32_t p = primo; p <= ultimo; ++p) {
        const auto& e = in(archivio, p);
        // Reset for each draw, so a number repeated within a draw counts once.
        std::array<bool, 91> visto{};
        for (int i = 1; i <= 6; ++i) {
            const int v = e.num[static_cast<std::size_t>(i)];
            if (v >= 1 && v <= 90 && !visto[static_cast<std::size_t>(v)]) {
                visto[static_cast<std::size_t>(v)] = true;
                ++esito[static_cast<std::size_t>(v)];
            }
        }
    }
    return esito;
}

ValoriNumeri ClassificaDecrescente(const ValoriNumeri& valori) { return classifica(valori, true); }
ValoriNumeri ClassificaCrescente(const ValoriNumeri& valori) { return classifica(valori, false); }

std::optional<ValoriNumeri> ElaboraRitardi(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                                           Esamina scelta, std::int32_t N) {
    const std::int32_t D = dimensione(archivio);
    // An empty archive returns before s is cleared, leaving earlier results in place.
    if (D == 0) return std::nullopt;
    azzeraClassificaEConteggio(s);
    if (N < 1 || N > MassimoSedici) return std::nullopt;
    if (scelta == Esamina::Prime && N > D) return std::nullopt;

    // Ultime reads delays as of the last draw over N draws back; Prime reads them as of draw N
    // over draws 1..N, where limite equals inizio and nothing gets flagged.
    const std::int32_t inizio = scelta == Esamina::Ultime ? D : N;
    const ScansioneRitardi scansione = RitardiAl(archivio, inizio, N);
    // Only Ultime with N > D flags: ConteggioNumeri then gets the delays of numbers 1..primo and
    // stays 0 beyond, e.g. D=50, N=100, first unseen number 7 fills entries 1..7.
    if (const int primo = scansione.primoOltreInizio(); primo != 0) {
        for (int n = 1; n <= primo; ++n)
            s.ConteggioNumeri[static_cast<std::size_t>(n)] = scansione.ritardi[static_cast<std::size_t>(n)];
        return std::nullopt;
    }
    // ClassificaNumeri gets numbers by decreasing delay, and ConteggioNumeri gets the same ranking
    // reversed, smallest delay first.
    const ValoriNumeri ordine = ClassificaDecrescente(scansione.ritardi);
    scriviClassifica(s, ordine);
    for (int n = 1; n <= 90; ++n) s.StatisticheNumeri(n, 1) = scansione.ritardi[static_cast<std::size_t>(n)];
    conteggioAlRovescio(s);
    return scansione.ritardi;
}

namespace {

ValoriNumeri presenzeConClassifica(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                                   Esamina scelta, std::int32_t N, bool scriviStatistiche) {
    azzeraClassificaEConteggio(s);
    const auto [da, a] = intervallo(dimensione(archivio), scelta, N);
    const ValoriNumeri presenze = PresenzeIn(archivio, da, a);
    // Ascending ranking puts the least frequent first; reversed into ConteggioNumeri, the most
    // frequent leads and ties list the higher number first.
    scriviClassifica(s, ClassificaCrescente(presenze));
    if (scriviStatistiche)
        for (int n = 1; n <= 90; ++n) s.StatisticheNumeri(n, 2) = presenze[static_cast<std::size_t>(n)];
    conteggioAlRovescio(s);
    return presenze;
}

} // namespace

ValoriNumeri ElaboraPresenze(StatisticheArchivio& s, const std::vector<Estrazione>& archivio) {
    return presenzeConClassifica(s, archivio, Esamina::Ultime, dimensione(archivio), true);
}

ValoriNumeri RielaboraPresenze(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                               Esamina scelta, std::int32_t N) {
    // StatisticheNumeri column 2 keeps its earlier values.
    return presenzeConClassifica(s, archivio, scelta, N, false);
}

std::string TestoClassifica(const StatisticheArchivio& s) {
    std::string testo;
    // Every entry has a leading blank and a trailing comma, the last one included: " 12, 45,
    // ...,".
    for (int k = 1; k <= 90; ++k) testo += " " + std::to_string(s.ClassificaNumeri(k, 2)) + ",";
    return testo;
}

IntervalloEsame IntervalloDaEsaminare(std::int32_t D, Esamina scelta, std::int32_t N) {
    // Unlike intervallo, N is not clamped: D=10, N=15 with Ultime gives -4..10.
    return scelta == Esamina::Ultime ? IntervalloEsame{D - N + 1, D} : IntervalloEsame{1, N};
}

bool ElaboraRitardiAl(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                      std::int32_t UltimaEstrazione, std::int32_t nEstrazioni) {
    const std::int32_t P = EstrazioniFinoA(archivio, UltimaEstrazione);
    // Returns before anything in s is cleared.
    if (P == 0) return false;
    azzeraClassificaEConteggio(s);
    // nEstrazioni counts steps back from draw P; 0..P-1 keeps the start at position 1 or later.
    if (nEstrazioni < 0 || nEstrazioni >= P) return false;
    const std::int32_t inizio = P - nEstrazioni;
    const ScansioneRitardi scansione = RitardiAl(archivio, inizio, MassimoRitardo);
    // As in ElaboraRitardi, a number unseen back to position 1 with fewer than MassimoRitardo
    // draws behind it fails the call, and partial delays are left in ConteggioNumeri.
    if (const int primo = scansione.primoOltreInizio(); primo != 0) {
        for (int n = 1; n <= primo; ++n)
            s.ConteggioNumeri[static_cast<std::size_t>(n)] = scansione.ritardi[static_cast<std::size_t>(n)];
        return false;
    }
    s.StatisticheNumeri.azzera();
    scriviClassifica(s, ClassificaDecrescente(scansione.ritardi));
    for (int n = 1; n <= 90; ++n) s.StatisticheNumeri(n, 1) = scansione.ritardi[static_cast<std::size_t>(n)];
    conteggioAlRovescio(s);
    return true;
}

bool ElaboraClassificaFrequenze(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                                std::int32_t UltimaEstrazione, std::int32_t nEstrazioni) {
    const std::int32_t P = EstrazioniFinoA(archivio, UltimaEstrazione);
    // ClassificaNumeri is not cleared, but column 2 of every row is rewritten below.
    s.StatisticheNumeri.azzera();
    s.ConteggioNumeri.fill(0);
    if (P == 0) return false;
    // A window of 0 gives the empty range P+1..P, so all counts are zero and the ranking is 1..90
    // in order.
    const std::int32_t finestra = std::clamp(nEstrazioni, 0, P);
    const ValoriNumeri ordine = ClassificaDecrescente(EstrazioniConIn(archivio, P - finestra + 1, P));
    // All three tables take the same ranking of numbers by decreasing draw count; the counts
    // themselves are not kept.
    for (int k = 1; k <= 90; ++k) {
        const auto n = ordine[static_cast<std::size_t>(k)];
        s.ClassificaNumeri(k, 2) = n;
        s.StatisticheNumeri(k, 2) = n;
        s.ConteggioNumeri[static_cast<std::size_t>(k)] = n;
    }
    return true;
}

bool ElaboraFrequenze(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                      std::int32_t UltimaEstrazione, std::int32_t numeroEstrazioni) {
    const std::int32_t P = EstrazioniFinoA(archivio, UltimaEstrazione);
    if (P == 0) return false;
    azzeraClassificaEConteggio(s);
    const std::int32_t finestra = std::clamp(numeroEstrazioni, 0, P);
    s.ConteggioNumeri = PresenzeIn(archivio, P - finestra + 1, P);
    // The counts are filled from the clamped window even when numeroEstrazioni exceeds P; false
    // only reports that.
    return numeroEstrazioni <= P;
}

void ElaboraRitardiEsame(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                         std::int32_t UltimaEstrazione, std::int32_t passiIndietro) {
    const std::int32_t P = EstrazioniFinoA(archivio, UltimaEstrazione);
    azzeraClassificaEConteggio(s);
    s.StatisticheNumeri.azzera();
    // Negative steps count as 0; a start before position 1 leaves all three tables cleared.
    const std::int32_t inizio = P - std::max(passiIndietro, 0);
    if (inizio < 1) return;
    // Flags are not checked, so a number unseen back to position 1 keeps delay inizio.
    const ScansioneRitardi scansione = RitardiAl(archivio, inizio, MassimoRitardo);
    for (int n = 1; n <= 90; ++n) {
        const auto r = scansione.ritardi[static_cast<std::size_t>(n)];
        s.StatisticheNumeri(n, 1) = r;
        s.ConteggioNumeri[static_cast<std::size_t>(n)] = r;
    }
}

bool CalcolaFrequenzeUltime(StatisticheArchivio& s, const std::vector<Estrazione>& archivio, std::int32_t N) {
    azzeraClassificaEConteggio(s);
    const std::int32_t R = dimensione(archivio);
    if (N < 0 || N >= R) return false;
    // R-N..R holds N+1 draws: R=100, N=10 counts positions 90..100, eleven draws.
    const ValoriNumeri presenze = PresenzeIn(archivio, R - N, R);
    // Here ConteggioNumeri holds counts indexed by number, not the reversed ranking that
    // presenzeConClassifica stores.
    s.ConteggioNumeri = presenze;
    scriviClassifica(s, ClassificaCrescente(presenze));
    for (int n = 1; n <= 90; ++n) s.StatisticheNumeri(n, 2) = presenze[static_cast<std::size_t>(n)];
    return true;
}

} // namespace quintora
