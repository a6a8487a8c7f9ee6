#pragma once
// Delays and presences of the numbers 1..90 over the archive of draws, their rankings, and the
// three shared arrays in which every statistics computation of the program leaves its results:
//
//   StatisticheNumeri(n, 1)  delay of n; (n, 2) presences of n, or the number at rank n after the
//                            frequency ranking of the forecasts
//   ClassificaNumeri(k, 2)   the number at place k (1..90) of the last computation's ranking
//   ConteggioNumeri(k)       a count per number while counting; afterwards a count per number or a
//                            ranking, as each computation below says
//
// Index 0 of every dimension and column 0 hold nothing. All computations work on the draws as read
// once by the caller ("select * from sestine order by id"), in id order: position p (1..D) is
// archivio[p - 1]. They never touch a database.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/archive/estrazione.h"

namespace quintora {

// A fixed table of 16-bit integers indexed (0..Righe-1, 0..Colonne-1).
template <int Righe, int Colonne>
class Tabella16 {
public:
    std::int16_t& operator()(int r, int c) { return celle_.at(indice(r, c)); }
    std::int16_t operator()(int r, int c) const { return celle_.at(indice(r, c)); }
    void azzera() { celle_.fill(0); }
    bool operator==(const Tabella16&) const = default;

private:
    static std::size_t indice(int r, int c) {
        if (r < 0 || r >= Righe || c < 0 || c >= Colonne) throw std::out_of_range("Tabella16");
        return static_cast<std::size_t>(r) * Colonne + static_cast<std::size_t>(c);
    }
    std::array<std::int16_t, static_cast<std::size_t>(Righe) * Colonne> celle_{};
};

// One 16-bit value per number: element n for number n, element 0 unused.
using ValoriNumeri = std::array<std::int16_t, 91>;

// The shared arrays, created once with every element 0 and never resized.
struct StatisticheArchivio {
    Tabella16<91, 3> StatisticheNumeri;
    Tabella16<91, 3> ClassificaNumeri;
    ValoriNumeri ConteggioNumeri{};
};

// The most draws a delay scan examines in the computations as of a draw.
inline constexpr int MassimoRitardo = 500;

// ---- Building blocks ----

// Number of draws whose id is at most `UltimaEstrazione` (the archive is in ascending id order).
std::int32_t EstrazioniFinoA(const std::vector<Estrazione>& archivio, std::int32_t UltimaEstrazione);

// Delays as of the draw at position `inizio` (1..D): for each number, the draws from `inizio` back
// that don't hold it before the first that does, examining at most `limite` draws.
struct ScansioneRitardi {
    ValoriNumeri ritardi{};
    // Numbers whose scan reached past the first draw without finding them (fewer than `limite` draws
    // from `inizio` back to the first one, none holding the number); their delay is `inizio`.
    std::array<bool, 91> oltreInizio{};
    int primoOltreInizio() const;   // the lowest such number, 0 when none
};
ScansioneRitardi RitardiAl(const std::vector<Estrazione>& archivio, std::int32_t inizio, std::int32_t limite);

// Presences over the positions da..a (1-based, inclusive; positions outside 1..D are ignored):
// every field num1..num6 holding a value 1..90 adds one to that value, so a draw holding a number
// twice adds two. The jolly takes no part.
ValoriNumeri PresenzeIn(const std::vector<Estrazione>& archivio, std::int32_t da, std::int32_t a);
// Over the same positions, how many draws hold each number (a draw counts once per number).
ValoriNumeri EstrazioniConIn(const std::vector<Estrazione>& archivio, std::int32_t da, std::int32_t a);

// Rankings: place k (1..90) holds a number, element 0 unused.
// By descending value, ties by ascending number.
ValoriNumeri ClassificaDecrescente(const ValoriNumeri& valori);
// By ascending value, ties by ascending number.
ValoriNumeri ClassificaCrescente(const ValoriNumeri& valori);

// ---- The archive's delay and frequency windows ----

enum class Esamina { Ultime, Prime };   // "Esamina le ultime" / "Esamina le prime" N draws

// The delay window's computation over the last or first N draws of the D in the archive.
// A number's delay is the count of draws of the range after the latest one holding it, N when none
// does. Makes ClassificaNumeri and ConteggioNumeri anew, writes StatisticheNumeri(n, 1) = delay of
// n (column 2 untouched), ClassificaNumeri(k, 2) = the number at place k by descending delay, ties by
// ascending number, and ConteggioNumeri(k) = ClassificaNumeri(91 - k, 2).
// Returns the delays, or nothing when the computation fails: an empty archive (arrays untouched);
// N below 1 or above 32767 (the two arrays made anew, all 0); a range reaching outside the archive
// ("prime" with N > D: the two arrays all 0; "ultime" with N > D: ConteggioNumeri holds the delays
// of the numbers counted before the first one found in no draw, which got D, ClassificaNumeri 0).
std::optional<ValoriNumeri> ElaboraRitardi(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                                           Esamina scelta, std::int32_t N);

// The frequency window's presence computation at its opening, over the whole archive: makes
// ClassificaNumeri and ConteggioNumeri anew, writes StatisticheNumeri(n, 2) = presences of n (column
// 1 untouched), ClassificaNumeri(k, 2) = the number at place k by ascending presences, ties by
// ascending number, and ConteggioNumeri(k) = ClassificaNumeri(91 - k, 2). Never fails: an empty
// archive gives all 0 and the ranking 1..90. Returns the presences.
ValoriNumeri ElaboraPresenze(StatisticheArchivio& s, const std::vector<Estrazione>& archivio);

// The frequency window's "RIELABORA": as ElaboraPresenze over the last or first N draws, but
// StatisticheNumeri is not written. N beyond the archive counts the draws there are; N < 1 none.
ValoriNumeri RielaboraPresenze(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                               Esamina scelta, std::int32_t N);

// The ranked list of the two windows: for each place k = 1..90 a blank, ClassificaNumeri(k, 2) and a
// comma, joined with nothing between them (" 12, 5, 77,...").
std::string TestoClassifica(const StatisticheArchivio& s);

// First and last position of the draws the archive parameters examine for a window's range:
// the last N of D draws are D - N + 1 .. D, the first N are 1 .. N.
struct IntervalloEsame {
    std::int32_t EsameDa = 0;
    std::int32_t EsameTotale = 0;
};
IntervalloEsame IntervalloDaEsaminare(std::int32_t D, Esamina scelta, std::int32_t N);

// ---- Computations as of a draw (forecasts, back-test, archive parameters, conditions) ----
// "The draws up to U" are those whose id is at most U; a U above the highest id acts as the highest.

// Delay ranking as of the draw `nEstrazioni` places before the last draw up to U, each scan looking
// back at most 500 draws (a number found in none of them has delay 500).
// On success: StatisticheNumeri cleared whole, then (n, 1) = delay of n; ClassificaNumeri(k, 2) = the
// number at place k by descending delay, ties by ascending number; ConteggioNumeri(k) =
// ClassificaNumeri(91 - k, 2).
// Returns false, leaving what was written so far, when: there is no draw up to U (nothing changed);
// the start draw doesn't exist (ClassificaNumeri and ConteggioNumeri made anew, all 0); fewer than
// 500 draws lie from the start draw back to the first one and a number is in none of them
// (ConteggioNumeri holds the delays of the lower numbers and, for that number, the draws scanned;
// ClassificaNumeri all 0; StatisticheNumeri unchanged).
bool ElaboraRitardiAl(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                      std::int32_t UltimaEstrazione, std::int32_t nEstrazioni);

// Frequency ranking over the last nEstrazioni draws up to U (all of them when there are fewer),
// counting the draws that hold each number. StatisticheNumeri is cleared whole; then
// ClassificaNumeri(k, 2), StatisticheNumeri(k, 2) and ConteggioNumeri(k) all become the number at
// place k by descending frequency, ties by ascending number; column 1 stays 0. The frequencies
// themselves are not kept. Returns false when there is no draw up to U, after StatisticheNumeri has
// been cleared and ConteggioNumeri made anew (ClassificaNumeri untouched).
bool ElaboraClassificaFrequenze(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                                std::int32_t UltimaEstrazione, std::int32_t nEstrazioni);

// Presences over the last `numeroEstrazioni` draws up to U: ClassificaNumeri made anew and left all
// 0; ConteggioNumeri(n) = presences of n; StatisticheNumeri untouched. When fewer draws exist, all
// of them are counted and the result is false (the arrays are as on success); with no draw up to U
// it is false and nothing changes. Callers that take a short window as normal ignore the result.
bool ElaboraFrequenze(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                      std::int32_t UltimaEstrazione, std::int32_t numeroEstrazioni);

// The delays used by the archive parameters: as ElaboraRitardiAl for the start draw `passiIndietro`
// places before the last draw up to U, but it never fails and ranks nothing: ClassificaNumeri made
// anew (all 0), ConteggioNumeri(n) = StatisticheNumeri(n, 1) = delay of n after StatisticheNumeri is
// cleared whole. A number in none of the draws from the start back to the first has as delay the
// draws scanned; a start before the first draw gives every delay 0.
void ElaboraRitardiEsame(StatisticheArchivio& s, const std::vector<Estrazione>& archivio,
                         std::int32_t UltimaEstrazione, std::int32_t passiIndietro);

// Frequencies in the N + 1 most recent draws of the archive (positions D - N .. D) for the mean delay
// and frequency condition: ClassificaNumeri and ConteggioNumeri made anew; ConteggioNumeri(n) =
// presences of n (left as counts); ClassificaNumeri(k, 2) = the number at place k by ascending
// presences, ties by ascending number; StatisticheNumeri(n, 2) = presences of n (column 1 untouched).
// Returns false when N < 0 or N >= D: the two arrays are then all 0 and StatisticheNumeri unchanged.
bool CalcolaFrequenzeUltime(StatisticheArchivio& s, const std::vector<Estrazione>& archivio, std::int32_t N);

} // namespace quintora
