#pragma once
// The plain number form of the program's texts, and reading a number back from a text.
//
// Plain form: one blank where a minus sign would stand, then the digits, a point as decimal
// separator, no zero before the point of a value below 1, no thousands separator, no trailing
// zeros, at most 15 significant digits: 5 -> " 5", 23.92 -> " 23.92", 0.5 -> " .5", -1.5 -> "-1.5".
//
// Every number the program writes or reads in its own formats goes through these functions: they
// never look at the C library's locale, which the toolkit sets from the desktop (an Italian desktop
// would otherwise turn the point into a comma, and read " 23.82" back as 23).
#include <string>
#include <string_view>

namespace quintora {

std::string FormaSemplice(double valore);

// The number a text begins with: leading blanks skipped, then an optional sign, digits and a
// point with decimals, up to the first character that can't continue the number. A text without
// a number reads as 0.
double LeggiNumero(std::string_view testo);

// `valore` with at most `cifre` significant digits, as printf's "%.*g" writes it in the C locale:
// 23.82 -> "23.82", 0.5 -> "0.5", 1e16 -> "1e+16".
std::string CifreSignificative(double valore, int cifre);

// A whole decimal text as CifreSignificative writes it ("-1.5", ".5", "5.", "1e+16"; a leading "+"
// is allowed), with a point as decimal separator. A text that is not such a number reads as 0; a
// value beyond the range of double reads as an infinity of its sign.
double LeggiDecimale(std::string_view testo);

} // namespace quintora
