#pragma once
#include <cstdint>

namespace quintora {
// Money: integer ten-thousandths of a euro (four decimals, fixed point).
using Denaro = std::int64_t;
inline constexpr Denaro UnEuro = 10000;
} // namespace quintora
