#pragma once
// Stand-ins for windows and services that are not part of the program yet. Each one is called
// where the real one will be; replace the call (and delete the stand-in) when it arrives.
// A stand-in that stands for a window or a command tells Impostazioni::segnapostoRaggiunto its
// own name and does nothing else.
#include "app/core/contesto.h"

namespace quintora {

// Tells the context's observer that a stand-in was reached.
void SegnalaSegnaposto(Contesto& c, const QString& nome);

// ---- commands of the main window whose windows or engines are not here yet ----

} // namespace quintora
