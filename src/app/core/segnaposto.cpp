#include "app/core/segnaposto.h"

namespace quintora {


void SegnalaSegnaposto(Contesto& c, const QString& nome) {
    if (c.impostazioni().segnapostoRaggiunto) c.impostazioni().segnapostoRaggiunto(nome);
}

#define QUINTORA_SEGNAPOSTO(nome) \
    void nome(Contesto& c) { SegnalaSegnaposto(c, QStringLiteral(#nome)); }

QUINTORA_SEGNAPOSTO(StampaTabulatoProvvisorio)
QUINTORA_SEGNAPOSTO(StampaSchedineProvvisorio)
QUINTORA_SEGNAPOSTO(SceltaStampaProvvisorio)
QUINTORA_SEGNAPOSTO(DivisioneQuoteProvvisorio)
QUINTORA_SEGNAPOSTO(MostraForm4Provvisorio)
QUINTORA_SEGNAPOSTO(RiduzioneOrtogonaleProvvisorio)
QUINTORA_SEGNAPOSTO(SviluppoRidottoProvvisorio)
QUINTORA_SEGNAPOSTO(SistemaCruciverbaProvvisorio)
QUINTORA_SEGNAPOSTO(MatriceRiduzioneProvvisorio)
QUINTORA_SEGNAPOSTO(ParametriSestineProvvisorio)

#undef QUINTORA_SEGNAPOSTO

} // namespace quintora
