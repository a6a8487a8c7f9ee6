#pragma once
// Draws read from the results page or from the import file, before they enter the archive:
// date texts, validation, the import line format and the even/odd/sum parameters.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The date field of an import line: "dd/mm/yyyy" (day and month of one digit too, "2/3/2010") or
// "yyyy-mm-dd", the whole field and a real date, as "YYYY-MM-DD"; empty otherwise.
std::string DataImport(std::string_view campo);

// One draw line of the import file as text (UTF-8), read exactly: eight fields, the date
// (DataImport), the six numbers and the jolly, each number all digits and 1..90. Fields are
// separated by any run of TABs, blanks, ';' and ',' (a spreadsheet's CSV) and of the Unicode
// spaces (the non-breaking space of a web page's text, U+2000..U+200A, U+202F, U+205F, U+3000);
// a field a spreadsheet wrapped in double quotes is read without them. The draw is normalised; on
// any fault the result is empty and `errore` says why, as the player reads it: what the player
// can't see (a control character, a zero-width space, a BOM) is named with its column, never
// quoted ("ha un carattere invisibile (NUL) alla colonna 15"); a long field is quoted shortened.
std::optional<EstrazioneLetta> LeggiRigaImport(std::string_view riga, std::string* errore = nullptr);

// The import file tmp.txt from its bytes, read line by line in the encoding its editor saved it in
// (TestoDiFile: UTF-8 with or without BOM, UTF-16 with its BOM, else Windows-1252); a Ctrl-Z at the
// very end, the end-of-file mark of old editors, is no part of it. Lines end at LF, CRLF or a lone
// CR and are numbered as an editor shows them, 1 = the first; empty lines (nothing but separators)
// are skipped wherever they stand. Of the first two lines that are not empty, a line with neither a
// date nor a number is a header and is skipped; every other line is a draw (LeggiRigaImport) dated
// within the game's period up to `oggi`. Every line that isn't is refused: `errate` names the first
// MassimoRigheErrate of them with why, `righeErrate` counts them all, `rigaErrata` and `errore` are
// the first. A file without a BOM whose every other byte is NUL was saved as UTF-16 without its BOM: its
// first refused line says so, and the reading stops there. Time and memory grow linearly with the file.
inline constexpr std::size_t MassimoRigheErrate = 10;
struct RigaErrata {
    int riga = 0;
    std::string errore;
};
struct LetturaImport {
    std::vector<EstrazioneLetta> estrazioni;  // in file order
    std::vector<int> righe;                   // the line of each draw
    int rigaErrata = 0;                       // 0 when every line was read
    std::string errore;
    std::vector<RigaErrata> errate;           // in file order, at most MassimoRigheErrate
    std::size_t righeErrate = 0;
};
LetturaImport LeggiFileImport(std::string_view byte, const std::string& oggi);

} // namespace quintora
