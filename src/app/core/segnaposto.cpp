#include "app/core/segnaposto.h"

namespace quintora {

void SegnalaSegnaposto(Contesto& c, const QString& nome) {
    if (c.impostazioni().segnapostoRaggiunto) c.impostazioni().segnapostoRaggiunto(nome);
}

#define QUINTORA_SEGNAPOSTO(nome) \
    void nome(Contesto& c) { SegnalaSegnaposto(c, QStringLiteral(#nome)); }

QUINTORA_SEGNAPOSTO(MostraForm4Provvisorio)

#undef QUINTORA_SEGNAPOSTO

} // namespace quintora
