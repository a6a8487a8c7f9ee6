/*
 * Unload helpers for Form6 and Form9, plus main-window commands that only report their own name to
 * Impostazioni::segnapostoRaggiunto.
 */
#include "app/core/segnaposto.h"

namespace quintora {

void ScaricaForm6Provvisorio(Contesto&) {}
// Matches what the Form9 unload does: the percentages count as no longer computed.
void ScaricaForm9Provvisorio(Contesto& c) { c.sistema().PercentualiCalcolate = false; }

void SegnalaSegnaposto(Contesto& c, const QString& nome) {
    // With no observer set, nothing happens.
    if (c.impostazioni().segnapostoRaggiunto) c.impostazioni().segnapostoRaggiunto(nome);
}

// #nome turns the function's own name into the reported text, for example "SpoglioProvvisorio".
#define QUINTORA_SEGNAPOSTO(nome) \
    void nome(Contesto& c) { SegnalaSegnaposto(c, QStringLiteral(#nome)); }

QUINTORA_SEGNAPOSTO(PercentualiVincitaProvvisorio)
QUINTORA_SEGNAPOSTO(MostraForm4Provvisorio)
QUINTORA_SEGNAPOSTO(RiduzioneOrtogonaleProvvisorio)
QUINTORA_SEGNAPOSTO(SviluppoRidottoProvvisorio)
QUINTORA_SEGNAPOSTO(SistemaCruciverbaProvvisorio)
QUINTORA_SEGNAPOSTO(MatriceRiduzioneProvvisorio)
QUINTORA_SEGNAPOSTO(SpoglioProvvisorio)
QUINTORA_SEGNAPOSTO(StatisticheVinciteProvvisorio)
QUINTORA_SEGNAPOSTO(ParametriSestineProvvisorio)

#undef QUINTORA_SEGNAPOSTO

} // namespace quintora
