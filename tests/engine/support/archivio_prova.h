#pragma once
// Small archives of draws written by hand for the engine tests.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/archive/estrazione.h"

namespace quintora::prova {

using Sei = std::array<std::int16_t, 6>;

// One draw a row, in the order given: ids from 1, all on one date, every one with the same jolly.
inline std::vector<Estrazione> ArchivioDi(std::initializer_list<Sei> estrazioni, std::int16_t jolly = 1) {
    std::vector<Estrazione> a;
    for (const Sei& sei : estrazioni) {
        Estrazione e;
        e.id = static_cast<std::int32_t>(a.size() + 1);
        e.estrazione = "2020-01-01";
        for (std::size_t i = 0; i < 6; ++i) e.num[i + 1] = sei[i];
        e.num[7] = jolly;
        a.push_back(e);
    }
    return a;
}

} // namespace quintora::prova
