#pragma once
// The orthogonal reduction: every group of P numbers that a conditioned column holds must lie whole
// in some reduced column, so that whichever P numbers of a conditioned column are drawn, one
// reduced column holds them all.
//  - "Veloce" (`RiduciOrtogonaleVeloce`): a method-3 reduction, then a completion pass that appends
//    every conditioned column holding a group no reduced column contains.
//  - "Accurata" (`RiduciOrtogonaleAccurata`): a greedy cover that keeps, step by step, the first
//    conditioned column bringing the most groups not yet held by a kept column.
// `EseguiRiduzioneOrtogonale` is the whole command apart from its windows.
#include <cstdint>
#include <string>

#include "engine/core/sistema.h"
#include "engine/reduction/riduzione.h"

namespace quintora {

// The dialog's choices: the guarantee list's index (0 "Garanzia 2" .. 3 "Garanzia 5"),
// "Non al 100%" and the engine.
struct OpzioniOrtogonale {
    int indice = 0;
    bool nonAl100 = false;
    bool accurata = false;
};

// Above this many conditioned columns "Accurata" asks before it starts.
inline constexpr std::int32_t LimiteDomandaAccurata = 300'000;
inline const char* const DomandaAccurata = "L'elaborazione potrebbe richiedere del tempo, vuoi proseguire?";

// P' = the guarantee's points, one less when not at 100% (1..5).
int PuntiOrtogonali(const OpzioniOrtogonale& o);
// "N-4 ortogonale (2 punti), al 100%" and the like.
std::string DescrizioneOrtogonale(const OpzioniOrtogonale& o);
// The number of columns "Accurata" expects to keep, for its progress bar only.
std::int64_t StimaColonneAccurata(std::int32_t condizionate, int k);

// Method-3 reduction at threshold P' (2 when P' is 1, without completion), then the completion pass.
// `parametri` are read by the reduction as the caller set them. Stopped: returns Interrotta at once.
// A failure of the reduction is returned as Fallita (message to show) after the completion pass ran.
EsitoRiduzione RiduciOrtogonaleVeloce(Sistema& s, std::int16_t puntiRidotti, const ParametriRiduzione& parametri,
                                      const CallbackAvanzamento& avanzamento = {});
// Greedy cover by groups of k = 6 - d numbers (limited to 1..6), bar from 0 to 100. Stopped: the
// columns kept so far stay in Ridotte. Failed (memory): no reduced columns, message to show.
EsitoRiduzione RiduciOrtogonaleAccurata(Sistema& s, std::int16_t d, const CallbackAvanzamento& avanzamento = {});

// "OK" of the dialog, apart from its windows: description, parameters, the engine, then the panels
// and the outcome values. A stopped run gives up only the reduced columns: the conditioned columns
// and their count stay, panel 3 reads "Ridotte:  0" and panel 4 the cost of the conditioned columns.
// The result's stato is Interrotta after a stop, Fallita when a message must be shown (the run
// still ended normally and the outcome box follows), else Completata.
EsitoRiduzione EseguiRiduzioneOrtogonale(Sistema& s, ParametriRiduzione& parametri, const OpzioniOrtogonale& o,
                                         const CallbackAvanzamento& avanzamento = {});

} // namespace quintora
