#pragma once
// What the reductions' windows share: the engines' progress shown on the progress dialog, and the
// outcome box filled and shown once the progress dialog has gone.
#include "engine/reduction/riduzione.h"

namespace quintora {

class Contesto;
class Form2;

// Bar (its maximum follows the engine's), counters and the stop request on Form2.
CallbackAvanzamento CallbackForm2(Form2* f2);
// Fills the outcome box, unloads Form2 and shows the outcome box modal.
void MostraEsitoRiduzione(Contesto& c, const ValoriEsito& v);

} // namespace quintora
