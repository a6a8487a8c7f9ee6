#pragma once
// A plain transcription of the analysis of archived draws, kept only for the tests: every draw of
// the range is read in turn, and for each one the delays are scanned back number by number and the
// frequencies counted over its 90 draws afresh, as the window's own procedures do. The fast
// analysis must give the same values.
#include <cstdint>
#include <vector>

#include "engine/conditions/analisi_archivio.h"

namespace quintora::prova {

// `archivio` holds the draws with ids 1..D in id order.
AnalisiArchivio AnalisiLetterale(const std::vector<Estrazione>& archivio, std::int32_t EsameDa, std::int32_t EsameTotale);

} // namespace quintora::prova
