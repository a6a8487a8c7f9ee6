#pragma once
// The text of a column in the main window's column grid: three characters a number.
#include <cstdint>
#include <string>

namespace quintora {

// A blank, the digits, and one more blank for a single digit: 5 -> " 5 ", 12 -> " 12".
// Numbers below 1 (the 0 of a merged column kept with six numbers) are left out, so six numbers
// take 18 characters and a seven-number column 21.
std::string TestoColonna(const std::uint8_t* numeri, int quanti);

} // namespace quintora
