#pragma once
// The forecast generator: the statistics of table Pronostico as of a draw, and the ways of choosing
// N numbers from them ("posizioni ritardo", "omogeneo", "rit/freq", "COMBINAZIONE MAGICA!!"), from
// the delay and frequency rankings ("PRONOSTICO SU RIT E FREQ") or at random ("CASUALE").
//
// The chosen numbers are collected in a NumeriScelti, in the order in which they are ticked; the
// forecast dialog then ticks them on the main window, the back-test scores them. The statistics
// procedures are called on the shared arrays, which hold afterwards exactly what those calls leave.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/archive/statistiche.h"
#include "engine/core/casuale.h"
#include "engine/forecasts/archivio_pronostici.h"

namespace quintora {

// One row of table Pronostico.
struct RigaPronostico {
    std::int32_t Numeri = 0;
    std::int32_t posizioni_ritardo = 0;             // current delay d(n); 0 when above W
    std::int32_t frequenze_posizioni_ritardo = 0;   // how often, in the window, a drawn number had been absent d(n) draws
    std::int32_t frequenze = 0;                     // presences of n in the window
    bool operator==(const RigaPronostico&) const = default;
};
// The 90 rows, in ascending order of Numeri (element n - 1 for number n).
using TabellaPronostico = std::array<RigaPronostico, 90>;

// A set of chosen numbers (the forecast boxes, or the set of a back-test step), in choosing order.
class NumeriScelti {
public:
    bool libero(int n) const { return !scelto_[static_cast<std::size_t>(n)]; }
    // Chooses a free number 1..90 (a chosen one, or 0, is passed over). Returns whether it was new.
    bool scegli(int n);
    int conteggio() const { return static_cast<int>(ordine_.size()); }
    // The chosen numbers in the order they were chosen.
    const std::vector<int>& ordine() const { return ordine_; }
    // How many of the draw's six numbers are chosen (the jolly never counts).
    int punti(const Estrazione& e) const;

private:
    std::array<bool, 91> scelto_{};
    std::vector<int> ordine_;
};

// ---- Statistics (the table Pronostico and the current delays) ----

struct StatistichePronostico {
    TabellaPronostico righe{};
    ValoriNumeri ritardi{};   // d(n) as read from StatisticheNumeri(n, 1) after the current delay ranking
};

// The statistics of the statistical forecast as of the last draw up to U over a window of W draws:
// the delay histogram of the window (how many drawn numbers had been absent exactly d draws just
// before their draw), the current delays and the window's frequencies, as the table's 90 rows.
// The shared arrays end as the delay ranking of every window draw, the current delay ranking and
// the window's frequency count leave them; failed rankings on a short archive leave column 1 of
// StatisticheNumeri as it was, and the histogram reads it so.
StatistichePronostico CalcolaStatistichePronostico(StatisticheArchivio& s, const ArchivioPronostici& a,
                                                   std::int32_t U, std::int32_t W);

// ---- The statistical forecast ----

enum class MetodoStatistico { PosizioniRitardo = 0, Omogeneo = 1, RitFreq = 2 };

// The rows ordered as "order by frequenze_posizioni_ritardo desc, frequenze desc"; rows equal in
// both keys keep ascending Numeri (the order in which the table is written).
std::array<RigaPronostico, 90> OrdinePerGruppi(const TabellaPronostico& t);
// The rows ordered as "order by posizioni_ritardo desc", equal rows in ascending Numeri.
std::array<RigaPronostico, 90> OrdinePerRitardo(const TabellaPronostico& t);

// "posizioni ritardo": passes over OrdinePerGruppi, each taking up to four free numbers of every
// group of equal frequenze_posizioni_ritardo, until N are chosen or a pass takes nothing new.
void ScegliPosizioniRitardo(const TabellaPronostico& t, int N, NumeriScelti& scelti);
// "omogeneo": passes of a first half (one free number per group until Int(N / 1.2) are chosen) and a
// second half (one number per group from the middle of the group), until N or nothing new.
void ScegliOmogeneo(const TabellaPronostico& t, int N, NumeriScelti& scelti);
// The decade scores of "rit/freq": for each decade (1-10, 11-20, ... 81-90) the average of its ten
// values, summed in single precision and rounded as Int(sum / 10 + 0.5), and each number's
// distance from it.
ValoriNumeri PunteggiDecine(const ValoriNumeri& valori);

// "rit/freq": the least frequent numbers of the last 90 draws up to U until Int(N / 7) are chosen,
// the most delayed (delays 90 down to 0) until 2 * Int(N / 8), then by ascending total of the
// decade scores of delay and frequency (over W draws) until N; a total above 100 is never taken.
// Calls ElaboraFrequenze(U, 90) and ElaboraFrequenze(U, W) on the shared arrays.
void ScegliRitFreq(StatisticheArchivio& s, const ArchivioPronostici& a, std::int32_t U, std::int32_t W, int N,
                   const ValoriNumeri& ritardi, NumeriScelti& scelti);

struct ImpostazioniStatistiche {
    int N = 20;                 // numbers to forecast, 6..90
    std::int32_t W = 100;       // statistics window, in draws
    std::int32_t U = 0;         // last draw id considered
    MetodoStatistico metodo = MetodoStatistico::RitFreq;
    bool magica = false;        // "COMBINAZIONE MAGICA!!" (selects rit/freq)
};

// The choosing steps of the forecast dialog's statistical forecast, on an empty set, from the
// statistics already computed (and written to table Pronostico): the three numbers of highest
// posizioni_ritardo first (not for rit/freq), the one of highest posizioni_ritardo for the magic
// combination, then the method. Returns whether N numbers were chosen.
bool ScegliPronosticoStatistico(StatisticheArchivio& s, const ArchivioPronostici& a,
                                const ImpostazioniStatistiche& imp, const StatistichePronostico& st,
                                NumeriScelti& scelti);

// ---- "PRONOSTICO SU RIT E FREQ" and "CASUALE" ----

struct QuoteRitFreq {
    int ritardati = 0;
    int frequenti = 0;
};
// Int(N / 100 * percentuale) of each, in double precision; a shortfall goes to the delayed numbers.
QuoteRitFreq CalcolaQuote(int N, double percentualeRitardo, double percentualeFrequenti);

// Takes the numbers of a ranking (place 1..90) that are not yet chosen, in ranking order, until
// `quota` are taken by this call; nothing when quota is 0 (a negative quota takes every free
// number). Places holding no number (0) are passed over.
void ScegliDaClassifica(const ValoriNumeri& classifica, int quota, NumeriScelti& scelti);

// Random numbers 1..90 until N distinct ones are chosen (N at most 90).
void ScegliCasuali(GeneratoreCasuale& g, int N, NumeriScelti& scelti);

} // namespace quintora
