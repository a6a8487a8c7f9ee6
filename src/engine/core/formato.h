#pragma once
// Italian number formats: a point groups the thousands, a comma marks the decimals.
#include <cstdint>
#include <string>

#include "engine/core/denaro.h"

namespace quintora {

// "##,##0": 1234567 -> "1.234.567".
std::string FormatoMigliaia(std::int64_t valore);
// "##,##0.00" of a money value: 12345000 (1234,5 euro) -> "1.234,50". Rounded half away from zero.
std::string FormatoEuro(Denaro valore);
// A money value to the ten-thousandth, never rounded: "##,##0.00" followed by its third and fourth
// decimals when it has them. 16650 -> "1,665", 17500 -> "1,75", 50000 -> "5,00".
std::string FormatoEuroEsatto(Denaro valore);
// "##,##0.00" of a plain number: 1234.5 -> "1.234,50".
std::string FormatoMigliaiaDecimali(double valore);
// "##0.00": 1234.5 -> "1234,50" (no grouping).
std::string FormatoDecimali(double valore);
// The plain decimal form with the sign's place in front: 5 -> " 5", -5 -> "-5".
std::string ConSegno(std::int64_t valore);

} // namespace quintora
