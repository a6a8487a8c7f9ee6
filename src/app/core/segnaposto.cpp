#include "app/core/segnaposto.h"

namespace quintora {

void SegnalaSegnaposto(Contesto& c, const QString& nome) {
    if (c.impostazioni().segnapostoRaggiunto) c.impostazioni().segnapostoRaggiunto(nome);
}

#define QUINTORA_SEGNAPOSTO(nome) \
    void nome(Contesto& c) { SegnalaSegnaposto(c, QStringLiteral(#nome)); }

QUINTORA_SEGNAPOSTO(MostraForm4Provvisorio)
QUINTORA_SEGNAPOSTO(SistemaCruciverbaProvvisorio)
QUINTORA_SEGNAPOSTO(MatriceRiduzioneProvvisorio)

#undef QUINTORA_SEGNAPOSTO

} // namespace quintora
