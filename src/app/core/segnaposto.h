#pragma once
// Stand-ins for windows and services that are not part of the program yet. Each one is called
// where the real one will be; replace the call (and delete the stand-in) when it arrives.
#include "app/core/contesto.h"

namespace quintora {

// "Salva con nome..." until the saved-system file exists: behaves as a save dialog that the user
// cancelled (writes nothing, leaves SistemaSalvato as it is).
EsitoSalvataggio SalvaConNomeProvvisorio(Contesto& c);
// "Salva" (save to the current file) until the saved-system file exists: does nothing.
void SalvaProvvisorio(Contesto& c);
// Unloading the checking window (Form6): nothing to unload yet.
void ScaricaForm6Provvisorio(Contesto& c);
// Unloading the win-percentages window (Form9): its unload clears PercentualiCalcolate.
void ScaricaForm9Provvisorio(Contesto& c);

} // namespace quintora
