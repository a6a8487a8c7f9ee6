#pragma once
// The condition parameters that the evaluator reads, filled by the conditions editor's acceptance.
#include <array>

namespace quintora {

struct ParametriCondizioni {
    // On/off flags of the fifteen condition kinds, 1..15 (element 0 unused).
    std::array<bool, 16> CondizioneAttiva{};
};

} // namespace quintora
