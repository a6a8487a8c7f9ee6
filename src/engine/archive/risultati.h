#pragma once
// Draws read from the results page or from the import file, before they enter the archive:
// date texts, validation, the import line format and the even/odd/sum parameters.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/archive/estrazione.h"

namespace quintora {

// One draw as read from a source: date as 'YYYY-MM-DD', the six numbers, the jolly and the
// further number of the page that is read but never stored (0 when absent).
struct EstrazioneLetta {
    std::string estrazione;
    std::array<std::int16_t, 6> numeri{};
    std::int16_t jolly = 0;
    std::int16_t ottavo = 0;
};

// The day of the game's first draw: no draw of the archive is earlier.
inline constexpr const char* PrimaEstrazione = "1997-12-03";

// True when `data` is a real "YYYY-MM-DD" date from the game's first draw to `oggi` ("YYYY-MM-DD"),
// both included: a draw can be neither older than the game nor in the future.
bool DataEstrazioneAmmessa(const std::string& data, const std::string& oggi);

// Why a draw read from a source can't enter the archive.
enum class DifettoEstrazione {
    Nessuno,
    DataInesistente,        // not a real calendar date (31/09), or no date to be read
    NumeriMancanti,         // fewer than six numbers and the jolly, or a number that is not one
    NumeroFuoriIntervallo,  // one of the six beyond 1..90
    NumeroRipetuto,         // two of the six equal
    JollyFuoriIntervallo,   // the jolly beyond 1..90
    JollyTraISei,           // the jolly equal to one of the six
    // Of a draw element of the results page alone:
    NumeroIlleggibile,      // a number written with anything else, as "1x"
    NumeriInPiu,            // more numbers than the six, the jolly and the further one
    JollyFuoriPosto,        // the number the page marks as the jolly is not the seventh
};

// Makes a draw fit for the archive: sorts the six numbers ascending and tells what keeps it out,
// checked in the order of the enumeration: a date that is not real, a missing number (0), a
// number beyond 1..90 or repeated, a jolly missing, beyond 1..90 or one of the six.
DifettoEstrazione DifettoDi(EstrazioneLetta& e);
// What is wrong, as the player reads it ("il jolly è uno dei sei numeri"); empty for Nessuno.
const char* TestoDifetto(DifettoEstrazione d);

// A number of a draw element of the results page (a "ball" item), as its text gives it.
struct NumeroPagina {
    std::int16_t valore = 0;  // 0 when the text has no digit at all (a draw not drawn yet shows
                              // none), -1 for a number beyond 0..90
    bool leggibile = true;    // false: digits with anything else, as "1x" or "19*"
    bool jolly = false;       // the page marks it as the jolly
};
// Reads the text of a number of the page exactly: blanks around it do not count, and what is left
// is a number only when it is digits alone.
NumeroPagina LeggiNumeroPagina(std::string_view testo, bool jolly);
// Puts the numbers of a draw element of the page, in page order, in their places: the first six
// are the six numbers, the seventh the jolly, an eighth the further number (the number the page
// marks as the jolly, if any, must be the seventh). The draw goes into `e` with `data`
// ("YYYY-MM-DD"); the result tells what keeps it out: a date that is not real, more than eight
// numbers, a number that does not read, fewer than seven numbers, a jolly out of its place, then
// what DifettoDi finds.
DifettoEstrazione EstrazioneDiPagina(const std::string& data, std::span<const NumeroPagina> numeri, EstrazioneLetta& e);

// DifettoDi(e) == Nessuno.
bool NormalizzaEstrazione(EstrazioneLetta& e);

// One draw line of the import file: columns separated by one or two TABs, column 1 the date
// (its first ten characters, 'dd/mm/yyyy' or 'yyyy-mm-dd'), columns 2..7 the six numbers,
// column 8 the jolly, further columns ignored. The draw is normalised; on any fault the result is
// empty and `errore` says why, as the player reads it ("un numero è ripetuto").
std::optional<EstrazioneLetta> LeggiRigaImport(std::string_view riga, std::string* errore = nullptr);

} // namespace quintora
