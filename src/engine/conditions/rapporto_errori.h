#pragma once
// The report of failed conditions: which active conditions a given column (the winning one,
// typically) fails, every failure listed, without the tolerance, and how many of its numbers lie
// outside the forecast. The tests are the evaluator's own (valutatore.h); the order is the report's.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/conditions/valutatore.h"

namespace quintora {

inline const char* const NessunaCondizioneErrata = "Nessuna condizione errata.";

struct RapportoErrori {
    Colonna6 colonna{};                   // the column tested, c[1..6] ascending
    std::vector<std::string> condizioni;  // one line per failure, or NessunaCondizioneErrata
    std::string pronostico;               // "Tutti i numeri sono in pronostico" / "Numeri non in pronostico: 2"
};

// `numeri`: six distinct numbers 1..90 in any order; `pronostico` the forecast in
// elements 1..n, ascending (element 0 unused). Kind 15 is judged on p.ParRitardoFrequenza and
// p.StatisticheNumeri as they are: the caller refreshes them first. Distance "Segni" measures gaps
// between forecast positions; a gap next to a number outside the forecast has no measure and is
// not judged.
RapportoErrori CondizioniErrate(const ParametriCondizioni& p, std::array<int, 6> numeri,
                                const std::vector<std::int16_t>& pronostico);

} // namespace quintora
