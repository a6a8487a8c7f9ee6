#pragma once
// The plain number form of the program's texts, and reading a number back from a text.
//
// Plain form: one blank where a minus sign would stand, then the digits, a point as decimal
// separator, no zero before the point of a value below 1, no thousands separator, no trailing
// zeros, at most 15 significant digits: 5 -> " 5", 23.92 -> " 23.92", 0.5 -> " .5", -1.5 -> "-1.5".
#include <string>
#include <string_view>

namespace quintora {

std::string FormaSemplice(double valore);

// The number a text begins with: leading blanks skipped, then an optional sign, digits and a
// point with decimals, up to the first character that can't continue the number. A text without
// a number reads as 0.
double LeggiNumero(std::string_view testo);

} // namespace quintora
