#pragma once
// The back-test: a forecast method replayed once for each of the last M draws of the archive, as if
// that draw were the latest one. Each step makes a forecast of N numbers from the draws up to it
// alone, scores it against the draw that follows (the jolly never counts) and counts a win when the
// points reach P. The result is the list of winning steps, with the draws since the previous win,
// the number of wins and the mean interval between them.
//
// A run is the engine loop of the back-test window: it calls back before each step (the window
// lets the event loop run), after each winning step (a line of the list) and after each step (the
// window lets the event loop run and moves its bar; returning false stops the run there).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/archive/statistiche.h"
#include "engine/core/casuale.h"
#include "engine/forecasts/archivio_pronostici.h"
#include "engine/forecasts/generatore.h"

namespace quintora {

// The entries of the back-test's list of methods, in list order.
enum class TipologiaPronostico {
    StatisticoMedie = 0,       // "Statistico medie freq/rit"
    StatisticoPosizioni = 1,   // "Statistico posiz. ritardo num."
    FreqRit = 2,               // "Basato su freq e ritardi"
    Casuale = 3,               // "Casuale"
};

// What a step reads from the window's boxes when it runs (a change typed during a run applies from
// the next step). The values are already in range: N 6..90, the percentages 0..100.
struct ValoriPasso {
    int N = 30;
    double P = 5;              // least points for a win
    double percentualeRitardo = 50;
    double percentualeFrequenti = 50;
};

struct VincitaVerifica {
    std::int32_t estrazione = 0;   // i, the draw as of which the forecast was made
    int punti = 0;
    std::int32_t trascorse = 0;    // draws since the previous win
};

struct RichiamiVerifica {
    std::function<void()> primaDelPasso;                       // before each step
    std::function<ValoriPasso()> valori;                       // the step's values (defaults when empty)
    std::function<void(const VincitaVerifica&)> vincita;       // after each winning step
    std::function<bool(std::int32_t i)> dopoIlPasso;           // after each step; false stops the run
};

enum class EsitoVerifica { Completa, Interrotta };

struct RisultatoVerifica {
    EsitoVerifica esito = EsitoVerifica::Completa;
    std::int32_t vincite = 0;
    std::int64_t sommaIntervalli = 0;
    // The statistical methods: table Pronostico as the last step that ran computed it.
    std::optional<TabellaPronostico> tabella;
};

// The run over the draws T - M .. T - 1 (T the number of draws in the archive, M and W as read when
// the run starts). The statistical methods and "Basato su freq e ritardi" rewrite the shared arrays
// at each step; the random method draws from the program's generator without reseeding it.
RisultatoVerifica VerificaPronostici(StatisticheArchivio& s, const ArchivioPronostici& a, GeneratoreCasuale& g,
                                     TipologiaPronostico tipo, std::int32_t T, std::int32_t M, std::int32_t W,
                                     const RichiamiVerifica& richiami = {});

// The forecast of one step as of draw i.
NumeriScelti PronosticoStatisticoMedie(StatisticheArchivio& s, const ArchivioPronostici& a, std::int32_t i,
                                       std::int32_t W, int N, TabellaPronostico* tabella = nullptr);
NumeriScelti PronosticoStatisticoPosizioni(StatisticheArchivio& s, const ArchivioPronostici& a, std::int32_t i,
                                           std::int32_t W, int N, TabellaPronostico* tabella = nullptr);
NumeriScelti PronosticoFreqRit(StatisticheArchivio& s, const ArchivioPronostici& a, std::int32_t i,
                               const ValoriPasso& v);

// The points of a forecast on the first draw whose id is above i (0 when there is none).
int PuntiDopo(const ArchivioPronostici& a, std::int32_t i, const NumeriScelti& scelti);

// "Estrazione: 3510 - Punti: 5 - Numero estrazioni trascorse dalla precedente: 11"
std::string TestoVincita(const VincitaVerifica& v);
// "Numero Vincite Effettuate: 2 - Media numero estrazioni tra una vincita e l'altra: 15"; empty
// with no win.
std::string TestoRisultato(std::int32_t vincite, std::int64_t sommaIntervalli);

} // namespace quintora
