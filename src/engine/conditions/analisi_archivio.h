#pragma once
// How a range of archived draws behaved under the kinds of condition of the conditions editor:
// the window "Parametri delle sestine in archivio" shows this analysis and can turn it into the
// editor's settings.
//
// The range is the draws with ids EsameDa..EsameTotale, x = 1..N in id order. For each draw the
// analysis measures its consecutive pairs, interruptions, groups of equal parity, numbers per
// position, presences and consecutive pairs in the three sections 1-30, 31-60, 61-90, sum, even and
// odd numbers, parity changes, the numbers it shares with its ten predecessors in the range, its
// mean delay (as of the draw before it, each scan looking back at most 500 draws) and its mean
// frequency (over the 90 draws ending with it), and keeps the fewest and the most of each over the
// range. Each member below names the editor control it fills and starts at the value the window
// shows before any draw is examined (so after an empty range minima lie above maxima).
//
// The delays and frequencies reach before the range: the caller passes the draws from
// PrimaEstrazioneNecessaria(EsameDa) to EsameTotale (or more), ids contiguous, in id order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/archive/estrazione.h"
#include "engine/archive/statistiche.h"

namespace quintora {

inline constexpr int NumeroSezioniArchivio = 3;      // 1-30, 31-60, 61-90
inline constexpr int EstrazioniFrequenzaMedia = 90;  // the frequency window of each draw
inline constexpr int PredecessoriConfrontati = 10;   // draws compared with each draw of the range

enum class EsitoAnalisi {
    Completa,         // every draw of the range examined
    IntervalloVuoto,  // no draw has an id in the range
    EstrazioneGuasta  // a draw of the range is missing or holds a number outside 1..90: the analysis
                      // stops there and keeps what the draws before it gave
};

struct AnalisiArchivio {
    EsitoAnalisi esito = EsitoAnalisi::IntervalloVuoto;
    std::int32_t esaminate = 0;        // draws examined
    std::int32_t idGuasto = 0;         // EstrazioneGuasta: the id of the draw that stopped it

    // "Consecutività": item indexes (pairs of consecutive numbers) of the fewest and the most.
    int Combo1 = 5;
    int Combo2 = 0;
    // "Interruzioni": totals met; longest run of interruptions, as item index of "1".."5".
    std::array<bool, 6> Check1{};
    int Combo5 = 0;
    // "Sezioni": aSection(riga, s), rows 1..6 = da, a, fewest and most presences, fewest and most
    // consecutive pairs, sections s = 1..3 (row 0 and column 0 unused).
    std::array<std::array<std::int16_t, NumeroSezioniArchivio + 1>, 7> aSection{};
    // "Somma": smallest and largest sum.
    std::array<std::int16_t, 2> txtSomma{525, 21};
    // "Pari e Dispari".
    std::int16_t txtPariMin = 6, txtPariMax = 0, txtPariCons = 0;
    std::int16_t txtDispariMin = 6, txtDispariMax = 0, txtDispariCons = 0;
    // "Distanza": the mean over the draws of the fewest numbers between two neighbours, rounded to
    // the nearest (halves to even); 0 until the analysis is complete.
    std::int16_t txtDistanzaMin = 0;
    std::int64_t sommaDistanzeMinime = 0;
    // "Gruppi": counts of even-length and odd-length groups met.
    std::array<bool, 4> chkGruppiPari{};
    std::array<bool, 7> chkGruppiDispari{};
    // "InterruzioniPD": totals met; longest run of parity changes as item index, -1 none.
    std::array<bool, 6> chkInterruzioniPD{};
    int Combo7 = -1;
    // "Posizioni Numeri": PosizioniN(p, n) true when n stood at position p in some draw.
    std::array<std::array<bool, 91>, 7> PosizioniN{};
    // "Punti su sestine": the most numbers a draw shared with one of its ten predecessors.
    int Combo10 = 0;
    // "Rit/Frq": smallest and largest mean delay and mean frequency.
    std::int16_t nRitMedioMin = 100, nRitMedioMax = 0;
    std::int16_t nFreqMedioMin = 90, nFreqMedioMax = 0;

    // The last draw examined, its numbers' delays (as of the draw before it) and frequencies (over
    // the 90 draws ending with it): what the analysis leaves in the shared work space.
    std::array<std::int16_t, 7> ultimaSestina{};
    ValoriNumeri ritardiUltima{};
    ValoriNumeri frequenzeUltima{};

    AnalisiArchivio();
    // The three lines of the sections list, "Da 1 a 30, min 6 max 6, c.min 6 c.max 6": the
    // consecutive pairs are shown as run lengths, one more than the pairs.
    std::vector<std::string> righeSezioni() const;
};

// The first id whose draw the analysis of a range starting at EsameDa may read.
std::int32_t PrimaEstrazioneNecessaria(std::int32_t EsameDa);

// Analyses the draws EsameDa..EsameTotale. `estrazioni` are draws in id order with contiguous ids,
// covering at least PrimaEstrazioneNecessaria(EsameDa)..EsameTotale where they exist; the ids of
// the archive start at 1, so a scan that would reach id 0 has run past the first draw.
AnalisiArchivio AnalizzaArchivio(const std::vector<Estrazione>& estrazioni, std::int32_t EsameDa,
                                 std::int32_t EsameTotale);

// What the analysis leaves in the shared arrays after a run that examined draws: StatisticheNumeri
// cleared, its column 1 the delays as of the last draw; ClassificaNumeri all 0; ConteggioNumeri the
// frequencies over the 90 draws ending with the last draw. Nothing changes when no draw was examined.
void LasciaStatistiche(const AnalisiArchivio& a, StatisticheArchivio& s);

// The range to examine for "the last N draws" of an archive of R draws, as the commands that suggest
// conditions take it: N is rounded to a whole number; below 1 there is no range (nothing), above R it
// gives the whole archive. The range is EsameDa..R.
struct IntervalloAnalisi {
    std::int32_t EsameDa = 1;
    std::int32_t EsameTotale = 0;
};
bool IntervalloUltime(std::int32_t R, double N, IntervalloAnalisi& intervallo);

} // namespace quintora
