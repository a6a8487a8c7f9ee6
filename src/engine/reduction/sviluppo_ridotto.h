#pragma once
// The reduced development: every group of G numbers of the forecast (G = the guarantee's points,
// one less when not at 100%) is packed greedily into six-number columns, so that each group lies
// whole in some column; those columns become the reduced ones, and the whole forecast is then
// developed, without conditions, into the conditioned columns.
#include <cstdint>
#include <string>

#include "engine/core/sistema.h"
#include "engine/reduction/riduzione.h"

namespace quintora {

inline const char* const MessaggioMemoriaCondizionate = "Memoria insufficiente per elaborare le colonne condizionate.";
inline const char* const TitoloMemoriaInsufficiente = "Memoria insufficiente";

// "N-4 (2 punti con 2 numeri), al 100%" and the like; indice is the guarantee list's index (0..3).
std::string DescrizioneSviluppoRidotto(int indice, bool nonAl100);

// Packs the groups held in Condizionate (1..NumCondizionate, rows 1..G) into Ridotte, which the
// caller sized for NumCondizionate columns with column 1 preset to the six smallest forecast
// numbers; NumEsaminate starts at 1 and runs over the groups. Trims Ridotte to the columns made.
// Reports the bar (value NumEsaminate) before every hundredth examination; false when stopped there.
bool GeneraSviluppoRidotto(Sistema& s, int G, const CallbackAvanzamento& avanzamento = {});

enum class StatoSviluppoRidotto {
    Completato,             // reduced and conditioned columns made
    MemoriaCondizionate,    // reduced columns made; the conditioned ones did not fit (message to show)
    Interrotto,             // stopped: both sets empty
    Rifiutato,              // the groups or the reduced store can't be held: nothing changed (message)
};

struct EsitoSviluppoRidotto {
    StatoSviluppoRidotto stato = StatoSviluppoRidotto::Completato;
    ValoriEsito esito;   // Completato and MemoriaCondizionate: the outcome box
};

// "OK" of the dialog apart from its windows. The callback sees each phase's bar (maximum and value);
// returning true stops at the next progress point.
EsitoSviluppoRidotto EseguiSviluppoRidotto(Sistema& s, int indice, bool nonAl100,
                                           const CallbackAvanzamento& avanzamento = {});

} // namespace quintora
