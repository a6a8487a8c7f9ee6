#pragma once
// The win percentages computed plainly, kept only for the tests: every draw is scored against
// every reduced column by comparing numbers one by one, and the figures follow the rules as the
// program states them, step by step.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/checking/percentuali.h"

namespace quintora::prova {

using Sei = std::array<int, 6>;

// `sinistra`: the draws of the left panel in order; `pronostico`: the forecast numbers (right
// panel: every set of k of them); `ridotte`: the reduced columns.
FigurePercentuali PercentualiLetterali(const std::vector<Sei>& sinistra, const std::vector<int>& pronostico,
                                       const std::vector<Sei>& ridotte);

} // namespace quintora::prova
