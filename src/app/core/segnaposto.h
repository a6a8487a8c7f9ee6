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
// Form21 "Stampa tabulato", shown modal.
void StampaTabulatoProvvisorio(Contesto& c);
// Form20 "Anteprima di stampa su schede", shown modal.
void StampaSchedineProvvisorio(Contesto& c);
// Form22 "Scelta di stampa", shown modal.
void SceltaStampaProvvisorio(Contesto& c);
// Form23 "Divisione in quote del sistema", shown modal.
void DivisioneQuoteProvvisorio(Contesto& c);
// Form4 "Impostazione tipo di riduzione" on screen, modal (the settings are in Form4 meanwhile).
void MostraForm4Provvisorio(Contesto& c);
// Form26 "Riduzione Ortogonale", shown modal.
void RiduzioneOrtogonaleProvvisorio(Contesto& c);
// Form19 "Sviluppo ridotto", shown modal.
void SviluppoRidottoProvvisorio(Contesto& c);
// Form27 "Sistema a cruciverba ", shown modal.
void SistemaCruciverbaProvvisorio(Contesto& c);
// Form28 "Sistema ridotto con matrice di riduzione", shown modal.
void MatriceRiduzioneProvvisorio(Contesto& c);
// Form16 "Parametri delle sestine in archivio", shown modal (it reads EsameDa and EsameTotale).
void ParametriSestineProvvisorio(Contesto& c);

} // namespace quintora
