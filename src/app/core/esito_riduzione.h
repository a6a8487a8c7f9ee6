#pragma once
// What the reductions' windows share: the engines' progress shown on the progress dialog, and the
// outcome box filled and shown once the progress dialog has gone.
#include "engine/reduction/riduzione.h"

namespace quintora {

class Contesto;
class Form2;

// The engines' progress on Form2: the phase line (when the engine gives phases), the bar (its
// maximum follows the engine's), the counters unless hidden, and the progress point with the stop
// request (Form2::Punto).
CallbackAvanzamento CallbackForm2(Form2* f2);
// Fills the outcome box (with the line of a stop when the values have one), unloads Form2 and shows
// the outcome box modal.
void MostraEsitoRiduzione(Contesto& c, const ValoriEsito& v);

} // namespace quintora
