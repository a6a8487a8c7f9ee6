#pragma once
// Plain transcriptions of the greedy covers ("metodo 4" with its incidence table, "Ultra" and the
// continuation), kept only to check the fast ones against: every score recounted column by column,
// every table row filled by comparing columns.
//
// Progress: every place where the event loop runs is recorded as a point (the bar and the phase
// line as they stand); places that only set the bar are recorded with soloBarra. A stop is asked at
// the point numbered `fermaAl` (1-based, counting the points that run the event loop; 0: never), and
// takes effect at the next place that tests the stop request.
#include <cstdint>
#include <vector>

#include "engine/reduction/copertura.h"
#include "riferimento.h"

namespace quintora::prova {

struct RisultatoCopertura {
    StatoRiduzione stato = StatoRiduzione::Completata;
    std::vector<Col> ridotte;
    std::vector<Avanzamento> punti;
    Avanzamento barra;
};

RisultatoCopertura ProseguiRiferimento(const std::vector<Col>& condizionate, const std::vector<Col>& ridotte, int punti,
                                       const Avanzamento& barra, int fermaAl);
RisultatoCopertura UltraRiferimento(const std::vector<Col>& condizionate, int punti, int fermaAl);
RisultatoCopertura Metodo4Riferimento(const std::vector<Col>& condizionate, int punti, Compressione compressione,
                                      const ImpostazioniCopertura& impostazioni, int fermaAl);

} // namespace quintora::prova
