#pragma once
// The steps of the reduction dialog's "Avvia" that hold no window: the engine's arguments for
// methods 1 to 3, the confirmation boundaries, the preparation of the system and the description of
// a reduction that did not finish.
#include <cstdint>
#include <string>

#include "engine/core/sistema.h"
#include "engine/reduction/copertura.h"
#include "engine/reduction/riduzione.h"

namespace quintora {

// The dialog's choices.
struct SceltaRiduzione {
    int punti = 5;          // 5, 4, 3 or 2
    int metodo = 1;         // 1..4
    bool al100 = true;      // "100%"
    bool ultra = false;     // "Ultra" selected (it counts only under method 4)
    Compressione compressione = Compressione::Media;
};

// What methods 1 to 3 pass to the engine.
struct ArgomentiRiduzione {
    int punti = 0;
    std::int16_t SogliaPunti = 0;
    std::int16_t MetodoRiduzione = 0;
    ParametriRiduzione parametri;
    std::string descrizione;   // "N-1 (5 punti), al 100%" ...
    std::int64_t massimoBarra = 0;
};

// The arguments of methods 1 to 3 from the choices, `livello` being the window parameter the option
// clicks left (0 when none set it).
ArgomentiRiduzione ArgomentiMetodo(const SceltaRiduzione& scelta, std::int16_t livello, std::int32_t numCondizionate);

// Whether "Avvia" asks "L'elaborazione potrebbe richiedere del tempo." first: "Ultra" above 10,000
// conditioned columns, method 4 above 70,000.
bool RichiedeConferma(const SceltaRiduzione& scelta, std::int32_t numCondizionate);

// The text of that question.
inline const char* const DomandaTempo = "L'elaborazione potrebbe richiedere del tempo.\rProcedere?";

// The system's part of the preparation: no merged columns, NumEsaminate 0, unsaved, win percentages
// not computed.
void PreparaSistemaRiduzione(Sistema& s);

// The description of a reduction that did not finish: its guarantee part (the first 13 characters)
// followed by ", non completato"; "Nessuna" when no reduced column is left.
void DescriviRiduzioneIncompleta(Sistema& s);

} // namespace quintora
