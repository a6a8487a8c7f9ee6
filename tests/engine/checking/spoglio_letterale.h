#pragma once
// A plain transcription of the checking, kept only for the tests: every column and sub-column is
// scored by comparing its numbers one by one with the six winning numbers, and every winning one
// gets its line at once. The fast checking must give the same counts and the same lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/colonne.h"

namespace quintora::prova {

struct SpoglioLetterale {
    std::array<std::int32_t, 8> conteggi{};  // 6, 5+1, 5, 4, 3, 2, 1, 0
    std::vector<std::string> righe;          // in the order found
};

// The slip and position of column j as the rule is written: five to a slip, and when the last
// slip would hold a single column, the column before it moves to that slip.
std::array<std::int32_t, 2> SchedinaLetterale(std::int32_t j, std::int32_t N, std::int32_t numSchede);

SpoglioLetterale SpogliaLetterale(const TabellaColonne& insieme, std::int32_t N, std::int32_t numSchede,
                                  const std::array<int, 6>& vincenti, int jolly);

} // namespace quintora::prova
