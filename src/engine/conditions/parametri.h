#pragma once
// The condition parameters that the evaluator reads, filled by the conditions editor's acceptance.
#include <array>
#include <cstdint>

namespace quintora {

struct ParametriCondizioni {
    // On/off flags of the fifteen condition kinds, 1..15 (element 0 unused).
    std::array<bool, 16> CondizioneAttiva{};
    // First and last draw id (positions 1..D in id order) of the archived draws that the archive
    // parameters window examines.
    std::int16_t EsameDa = 0;
    std::int16_t EsameTotale = 0;
};

} // namespace quintora
