#pragma once
// The check of a file of the matrix library (the folder matrici) as the program will use it: a
// package installs a file only when it passes, and every file that ships with the program passes it.
//
// Two kinds of file, told by the name:
//  - a reduction matrix "NNN_Gt.mtr" (the forecast size n in two digits, 06 to 90, and the
//    guarantee t, 1 to 6; "10N_G3.mtr"): line 1 is n, line 2 the number of columns R (at least
//    1), line 3 is t, each as a plain decimal number, then exactly R column lines. The matrix
//    list shows lines 1 to 3 as they stand and compares line 1 with the forecast count, and a
//    system made from it carries line 3 in its description: they must say what the name says.
//    Every six of the n positions (every draw) meet some column in at least t of them;
//  - a crossword file, the name of one of the thirteen crossword systems ("9X9_G4.cru"): exactly
//    the column lines of its system. The system lays positions 1..n in its grid row by row; every
//    G positions of a row or of a column of the grid lie together in some column.
// Every line ends with CR LF. A column line is a double quote, six positions 1..n ascending
// separated by single blanks, a double quote; no two columns are the same.
//
// The guarantee is checked exhaustively, for every draw, which takes time: the check counts its
// steps (a draw marked as met by a column, or counted; a choice of a crossword line compared with
// a column) against an allowance, and refuses what it can't finish within it.
#include <cstdint>
#include <string>
#include <string_view>

namespace quintora {

// The steps that checking a whole package may take. The shipped library takes about 28 million;
// this leaves room for a library five times larger and keeps a package's check to a few seconds.
inline constexpr std::uint64_t LavoroVerificaPacchetto = 150'000'000;

// Whether `nome` is the name of a file of the library (either kind above).
bool NomeFileLibreriaMatrici(std::string_view nome);

// Checks the library file named `nome` whose content is `testo`. `lavoro` is the allowance still
// left: the check takes from it the steps it makes, and refuses a file it can't finish within it
// (a reduction matrix at once, its steps being known before it starts). False, with `errore`
// saying why in a few words, on the first fault.
//
// The text is read a line at a time, each line looked for no further than it may be long: a
// reduction matrix's header first, whose count of columns then bounds the rest, so that a text
// longer than the columns its header (or its crossword system) states can hold is refused before
// any column is read, and the columns of a matrix whose guarantee the allowance can't check are
// never read. A file is never gone through further than its header allows.
bool VerificaFileLibreriaMatrici(std::string_view nome, std::string_view testo, std::uint64_t& lavoro,
                                 std::string& errore);

} // namespace quintora
