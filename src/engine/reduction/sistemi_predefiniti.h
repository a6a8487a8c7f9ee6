#pragma once
// The ready systems that play a forecast without reducing it: the thirteen crossword systems and
// the reduction matrices of the folder matrici, with the texts their dialogs show.
//
// A crossword system lays the forecast positions 1..n in a grid row by row (a "10X9" grid has
// rows of 10 positions and 9 rows). Its file holds, for every row and every column of the grid,
// columns that put every G positions of that line together in one column: whenever G drawn
// numbers lie in one row or one column, some column scores at least G points.
#include <array>
#include <cstdint>
#include <string>

namespace quintora {

struct SistemaCruciverba {
    const char* testo;        // the entry of the list, e.g. "9x9 81N 378COL G4 Punti"
    const char* griglia;      // the grid name, e.g. "9X9"
    std::int16_t numeri;      // forecast size
    std::int16_t colonne;     // column lines of the file
    std::int16_t garanzia;    // points
};

// The thirteen crossword systems, in the order of the crossword dialog's list.
inline constexpr std::array<SistemaCruciverba, 13> SistemiCruciverba{{
    {"6x6 36N 12COL G5 Punti", "6X6", 36, 12, 5},
    {"7x7 49N 56COL G3 Punti", "7X7", 49, 56, 3},
    {"7x7 49N 70COL G4 Punti", "7X7", 49, 70, 4},
    {"7x7 49N 84COL G5 Punti", "7X7", 49, 84, 5},
    {"8x8 64N 80COL G3 Punti", "8X8", 64, 80, 3},
    {"8x8 64N 128COL G4 Punti", "8X8", 64, 128, 4},
    {"8x8 64N 256COL G5 Punti", "8X8", 64, 256, 5},
    {"9x9 81N 162COL G3 Punti", "9X9", 81, 162, 3},
    {"9x9 81N 378COL G4 Punti", "9X9", 81, 378, 4},
    {"9x9 81N 846COL G5 Punti", "9X9", 81, 846, 5},
    {"10x9 90N 234COL G3 Punti", "10X9", 90, 234, 3},
    {"10x9 90N 507COL G4 Punti", "10X9", 90, 507, 4},
    {"10x9 90N 1244COL G5 Punti", "10X9", 90, 1244, 5},
}};

// The file of a crossword system: grid name, "_G", the guarantee and ".cru" (e.g. "9X9_G4.cru").
std::string FileCruciverba(const SistemaCruciverba& s);

// The three lines, joined by CR LF, that describe a crossword system.
std::string DescrizioneCruciverba(const SistemaCruciverba& s);

// The description of the system in memory after a crossword system: "Cruciverba con riduzione a
// garanzia " and the guarantee.
std::string DescrizioneSistemaCruciverba(const SistemaCruciverba& s);

// The entry of the matrix list for a matrix whose three header lines are given as they stand:
// "Sistema 10 numeri, 30 colonne, garanzia 3 punti".
std::string VoceListaMatrici(const std::string& numeri, const std::string& colonne, const std::string& garanzia);

// The description of the system in memory after a reduction matrix whose line 3 is `garanzia`.
std::string DescrizioneSistemaMatrice(const std::string& garanzia);

// "E' necessario impostare un pronostico di " + the size with a blank of its own in front +
// " numeri per utilizzare questo sistema!" (two blanks before the number).
std::string MessaggioPronosticoRichiesto(long long numeri);

// The number a header line begins with (leading blanks skipped; 0 when none), as the size
// message shows line 1.
long long NumeroInizialeRiga(const std::string& riga);

} // namespace quintora
