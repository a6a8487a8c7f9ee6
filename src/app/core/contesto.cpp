#include "app/core/contesto.h"

#include <utility>

#include "app/core/segnaposto.h"

namespace quintora {

Contesto::Contesto(Impostazioni impostazioni)
    : SalvaConNome(SalvaConNomeProvvisorio),
      impostazioni_(std::move(impostazioni)), registro_(*this) {}

// The registry, destroyed first, unloads and destroys every window still loaded.
Contesto::~Contesto() = default;

void Contesto::TerminaProgramma() {
    inChiusura_ = true;
    if (impostazioni_.allaFineProgramma) impostazioni_.allaFineProgramma();
}

} // namespace quintora
