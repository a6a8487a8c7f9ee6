#pragma once
// Draws read from the results page or from the import file, before they enter the archive:
// date texts, validation, the import line format and the even/odd/sum parameters.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quintora {

// One draw as read from a source: date as 'YYYY-MM-DD', the six numbers, the jolly and the
// further number of the page that is read but never stored (0 when absent).
struct EstrazioneLetta {
    std::string estrazione;
    std::array<std::int16_t, 6> numeri{};
    std::int16_t jolly = 0;
    std::int16_t ottavo = 0;
};

// True when the text has exactly 10 characters with '/' as the 3rd and the 6th ("dd/mm/yyyy").
bool IsDataValida(std::string_view testo);

// "dd/mm/yyyy" -> "yyyy-mm-dd": the parts split at '/' joined in reverse order with '-'.
std::string DataToISO(std::string_view testo);

// True when the text is 'YYYY-MM-DD' (digits only) and names a real calendar day.
bool DataISOReale(std::string_view testo);

// Makes a draw fit for the archive: sorts the six numbers ascending and accepts the draw only when
// its date is real, the six are distinct and within 1..90 and the jolly is within 1..90 and not
// one of the six. Returns false (draw left sorted but unusable) otherwise.
bool NormalizzaEstrazione(EstrazioneLetta& e);

// The number a text begins with, leading blanks skipped; 0 when it begins with no digit.
// Values that do not fit a 16-bit integer give -1 (never a valid number).
std::int16_t NumeroIniziale(std::string_view testo);

// One draw line of the import file: columns separated by one or two TABs, column 1 the date
// (its first ten characters, 'dd/mm/yyyy' or 'yyyy-mm-dd'), columns 2..7 the six numbers,
// column 8 the jolly, further columns ignored. The draw is normalised; on any fault the result is
// empty and `errore` says why.
std::optional<EstrazioneLetta> LeggiRigaImport(std::string_view riga, std::string* errore = nullptr);

// Even count, odd count and sum of the six numbers (a number is even when it halves exactly).
struct ParametriSestina {
    std::int16_t Pari = 0;
    std::int16_t DisPari = 0;
    std::int16_t somma = 0;
};
ParametriSestina CalcolaParametriSestina(const std::array<std::int16_t, 6>& numeri);

} // namespace quintora
