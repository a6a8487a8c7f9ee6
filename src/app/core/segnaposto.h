#pragma once
// Stand-ins for windows and services that are not part of the program yet. Each one is called
// where the real one will be; replace the call (and delete the stand-in) when it arrives.
// A stand-in that stands for a window or a command tells Impostazioni::segnapostoRaggiunto its
// own name and does nothing else.
#include "app/core/contesto.h"

namespace quintora {

// Unloading the checking window (Form6): nothing to unload yet.
void ScaricaForm6Provvisorio(Contesto& c);
// Unloading the win-percentages window (Form9): its unload clears PercentualiCalcolate.
void ScaricaForm9Provvisorio(Contesto& c);

// Tells the context's observer that a stand-in was reached.
void SegnalaSegnaposto(Contesto& c, const QString& nome);

// ---- commands of the main window whose windows or engines are not here yet ----
// Form9 "Percentuali di vincita del sistema", shown modal.
void PercentualiVincitaProvvisorio(Contesto& c);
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
// Form6 "Spoglio colonne vincenti", shown modal.
void SpoglioProvvisorio(Contesto& c);
// Form18 "STATISTICHE SULLE VINCITE", shown modal.
void StatisticheVinciteProvvisorio(Contesto& c);
// Form16 "Parametri delle sestine in archivio", shown modal (it reads EsameDa and EsameTotale).
void ParametriSestineProvvisorio(Contesto& c);

} // namespace quintora
