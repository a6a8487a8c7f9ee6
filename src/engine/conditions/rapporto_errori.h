#pragma once
// The report of failed conditions: which active conditions a given column (the winning one,
// typically) fails, every failure listed, without the tolerance, and how many of its numbers lie
// outside the forecast. The tests are the evaluator's own (valutatore.h); the order is the report's.
#include <algorithm>
#include <array>
#include <optional>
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

// The column of the report as the six boxes of the checking window hold it, in box order: each box's
// value (the number its text begins with, 0 when it begins with none, so an empty box counts as 0)
// to the nearest whole number. Nothing when a value lies outside 0..90, whose numbers the condition
// tables cover, or a number 1..90 stands in two boxes, which would count twice against the forecast.
std::optional<std::array<int, 6>> ColonnaDelRapporto(const std::array<std::string, 6>& caselle);

// `numeri`: six numbers 0..90 in any order, none of 1..90 twice; `pronostico` the forecast in
// elements 1..n, ascending (element 0 unused). Kind 15 is judged on p.ParRitardoFrequenza and
// p.StatisticheNumeri as they are: the caller refreshes them first. Distance "Segni" measures gaps
// between forecast positions; a gap next to a number outside the forecast has no measure and is
// not judged.
RapportoErrori CondizioniErrate(const ParametriCondizioni& p, std::array<int, 6> numeri,
                                const std::vector<std::int16_t>& pronostico);

} // namespace quintora
