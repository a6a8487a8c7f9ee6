#include "app/core/contesto.h"

#include "app/core/pulsanti.h"

#include <utility>

namespace quintora {

Contesto::Contesto(Impostazioni impostazioni)
    : impostazioni_(std::move(impostazioni)), invio_(std::make_unique<InvioSulPulsante>()), registro_(*this) {}

// The registry, destroyed first, unloads and destroys every window still loaded. The run's end hook
// is dropped before that: the main window's unload step would otherwise "end the program" from a
// destructor, calling back into whoever set the hook, which may already be gone.
Contesto::~Contesto() {
    impostazioni_.allaFineProgramma = nullptr;
}

void Contesto::AnnunciaColonneCambiate() {
    sistema_.PercentualiCalcolate = false;
    registro_.avvisaColonneCambiate();
}

void Contesto::TerminaProgramma() {
    inChiusura_ = true;
    if (impostazioni_.allaFineProgramma) impostazioni_.allaFineProgramma();
}

} // namespace quintora
