#pragma once
// The development of the forecast into its six-number columns.
//
// `SviluppaConCondizioni` walks every column of the forecast in lexicographic order of positions
// and keeps those that pass the active conditions, exactly as calling `ValutaCondizioni` once per
// visited column would (same columns, same order, same block skips, same NumEsaminate), but with
// tables prepared once per run and incremental work per position, so that no column is tested
// from scratch. The walk is reusable: a callback receives each accepted column and a progress
// callback runs every 5000 visited columns.
#include <cstdint>
#include <functional>

#include "engine/conditions/parametri.h"
#include "engine/core/sistema.h"

namespace quintora {

// Columns visited between two progress points.
inline constexpr int PassoProgresso = 5000;

enum class EsitoSviluppo {
    Completo,          // every column visited
    Interrotto,        // stopped at a progress point (the callback said so or Interrompi was set)
    MemoriaEsaurita,   // an accepted column did not fit in the store (not counted)
    Fermato,           // the accepted-column callback ended the run (that column not counted)
};

struct RichiamiSviluppo {
    // Receives each accepted column: numbers in s.ColonnaCorrente(1..6), positions in
    // s.Indice1..6, s.NumCondizionate already counting it. Returning false ends the run there and
    // the column is not counted. When empty, the column is stored in s.Condizionate.
    std::function<bool(Sistema&)> colonnaAccettata;
    // Runs every 5000 visited columns, with NumEsaminate, NumCondizionate, the positions and
    // ColonnaCorrente of the last visited column. It may let the user interface run; returning
    // false, or setting s.Interrompi, stops the run at this point.
    std::function<bool(Sistema&)> progresso;
};

// The loop of the development. Preconditions as the handler sets them: NumeroNumeri current
// (CalcolaIntegrali), the store sized, NumCondizionate and NumEsaminate where counting starts
// (normally 0), Interrompi cleared. After a complete run NumEsaminate grew by C(n, 6).
EsitoSviluppo SviluppaConCondizioni(Sistema& s, const ParametriCondizioni& p, const RichiamiSviluppo& richiami = {});

// The line of the outcome box after a development the player stopped.
inline const char* const SviluppoInterrotto = "Sviluppo interrotto dall'utente: il risultato è incompleto.";

// What the outcome box of a development needs.
struct RisultatoSviluppo {
    std::int64_t integrali = 0;       // C(n, 6); 0 means no forecast (nothing was done)
    std::int32_t condizionate = 0;
    bool memoriaEsaurita = false;     // "Memoria esaurita."
    bool interrotto = false;
};

// The whole development as the command runs it, apart from its windows: sizes the store for
// min(C(n,6), 40,000,000) columns (retrying once for 40,000,000), empties the reduced and merged
// columns, resets the counters and flags, runs the loop, shrinks the store to the accepted
// columns and writes status-bar panels 2, 3 and 4. With fewer than six numbers it changes nothing
// and returns integrali = 0.
RisultatoSviluppo EseguiSviluppo(Sistema& s, const ParametriCondizioni& p,
                                 const std::function<bool(Sistema&)>& progresso = {});

// The plain development into all C(n, k) combinations of k numbers (1..6), stored in rows 1..k of
// s.Condizionate, which the caller has sized. `progresso` runs at the start of every pass of the
// first level; returning false or setting s.Interrompi ends it. Returns false when the store was
// too small (the columns that fitted stay).
bool SviluppaPronostico(Sistema& s, int k, const std::function<bool(Sistema&)>& progresso = {});

} // namespace quintora
