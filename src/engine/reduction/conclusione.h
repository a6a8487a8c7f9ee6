#pragma once
// The common ending of every reduction: the status panels of the reduced columns and their cost,
// and the values of the outcome box "Esito dell'elaborazione".
#include <string>

#include "engine/core/sistema.h"

namespace quintora {

// The line of the outcome box after a reduction the player stopped.
inline const char* const RiduzioneInterrotta = "Riduzione interrotta dall'utente: il risultato è incompleto.";

// The values of the outcome box "Esito dell'elaborazione".
struct ValoriEsito {
    std::string lblIntegrali;
    std::string lblCondizionate;
    std::string lblRidotte;
    std::string lblPerCondizionate;
    std::string lblPercRidotte;
    // The run was stopped by the player: RiduzioneInterrotta, a line under the counts; empty (no
    // line) after a run that was not stopped.
    std::string lblInterruzione;
};

// The outcome box's values for the system as it stands: integral columns C(n,6), conditioned and
// reduced counts ("##,##0"), and the ratios "1: " C/N and "1: " N/R, "0: 0" when the divisor is 0.
ValoriEsito CalcolaValoriEsito(Sistema& s);

// The common ending: panel 3 "Ridotte:  " (two blanks) with the reduced count, panel 4 the cost, and
// the values of the outcome box (with the line of a stop when `interrotta`: the player stopped it).
ValoriEsito ConclusioneRiduzione(Sistema& s, bool interrotta = false);

} // namespace quintora
