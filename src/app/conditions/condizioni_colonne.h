#pragma once
// The conditions the columns in memory were made with. A development fixes them as it runs (the
// parameters and the editor's settings after its "Accetta"); opening a saved system fixes those the
// file holds. Settings changed afterwards with "Accetta", or a condition switched from the menu,
// change what the next development uses, not what the columns in memory passed: the listing prints
// these. Kept beside the system in the context, in memory only (the saved file is unchanged).
#include <cstdint>
#include <vector>

#include "app/conditions/impostazioni.h"
#include "engine/conditions/parametri.h"

namespace quintora {

class Contesto;

struct CondizioniDelleColonne {
    std::vector<std::int16_t> pronostico;  // the forecast they were fixed for (NumeriPronostico)
    ParametriCondizioni parametri;
    ImpostazioniCondizioni editor;
};

// Fixes the conditions as they stand now: the parameters and the editor's settings (a fresh
// editor's when it is not loaded).
void FissaCondizioniDelleColonne(Contesto& c);
// Forgets them, as "Nuovo sistema" does.
void DimenticaCondizioniDelleColonne(Contesto& c);
// The conditions of the columns in memory: those fixed for the present forecast, else the
// conditions as they stand now (written into `adesso`, which the result then points to).
const CondizioniDelleColonne& CondizioniDelleColonneInMemoria(Contesto& c, CondizioniDelleColonne& adesso);

} // namespace quintora
