#pragma once
// Matrix files: a reduced system written for any forecast of a given size, each column naming six
// positions of the ascending forecast (position p is the p-th smallest forecast number).
//
// Two kinds, both Windows-1252 text with CR LF line ends:
//   reduction matrix (.mtr): line 1 the forecast size n (free text to the list of matrices, which
//     compares it with the forecast count before a matrix is applied), line 2 the number of columns R,
//     line 3 the guarantee in points (0 for none), then one column a line: the six positions
//     separated by single blanks, between two double quotes;
//   crossword matrix (.cru): the column lines alone.
//
// Reading parses and checks the whole file before it changes anything: every column line holds
// exactly six distinct positions from 1 to the forecast's size between double quotes, and there are exactly as many
// column lines as the header (or the caller, for a crossword) says. Only then do the reduced columns replace
// the system's, and the conditioned columns are rebuilt as every column of the forecast when there
// are fewer than 40,000,000 (else they are emptied, never left from another system).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/colonne.h"
#include "engine/core/sistema.h"

namespace quintora {

enum class TipoMatrice { Riduzione, Cruciverba };

// A matrix read and turned into numbers of a forecast.
struct MatriceLetta {
    TabellaColonne ridotte{6};     // one column per column line, numbers ascending
    std::int32_t colonneDichiarate = 0;   // line 2 of a reduction matrix; the caller's count of a crossword
};

// Reads and checks a matrix file against the forecast (elements 1..n of `pronostico`).
// `colonneAttese` is the number of column lines a crossword file holds (ignored for a
// reduction matrix, whose line 2 says it). `progresso` is told each column line read and the
// number of lines the file declares (line 2, or `colonneAttese`). False,
// with `errore` the text for the message, on any error; `letta` is then of no use.
bool LeggiFileMatrice(const std::string& percorso, TipoMatrice tipo, const std::vector<std::int16_t>& pronostico,
                      std::int32_t colonneAttese, MatriceLetta& letta, std::string& errore,
                      const std::function<void(std::int32_t riga, std::int32_t righe)>& progresso = {});

// Whether a matrix file is one its reader accepts, for a library that receives it before any
// forecast: a reduction matrix is read against a forecast of the size its line 1 states (a whole
// number from 6 to 90), a crossword matrix against one of `numeri` positions with at most
// `colonneAttese` column lines. False, with `errore`, when the reader refuses it.
bool ControllaFileMatrice(const std::string& percorso, TipoMatrice tipo, int numeri, std::int32_t colonneAttese,
                          std::string& errore);

enum class EsitoMatrice {
    Applicata,        // Ridotte replaced, Condizionate rebuilt (or emptied above the limit)
    ErroreFile,       // the file could not be read or failed a check: nothing changed
    Interrotta,       // the rebuilding of Condizionate was stopped: the columns built so far stay
    MemoriaEsaurita,  // Condizionate could not be sized: it is emptied
};

// The reading of a matrix as the matrix and crossword commands run it, apart from their windows:
// reads and checks the file; on success the reduced columns replace s.Ridotte and, when C(n, 6)
// is below 40,000,000, s.Condizionate is sized for C(n, 6) and developed with every column of the
// forecast (Interrompi cleared first; `progressoSviluppo` as SviluppaPronostico's); above the
// limit Condizionate is emptied. Description, panels and flags are left to the caller.
EsitoMatrice CaricaMatrice(Sistema& s, const std::string& percorso, TipoMatrice tipo, std::int32_t colonneAttese,
                           std::string& errore, const std::function<void(std::int32_t riga, std::int32_t righe)>& progressoLettura = {},
                           const std::function<bool(Sistema&)>& progressoSviluppo = {});

// The guarantee in points that a description states: the number between "(" and " punti" for the
// reductions, the number that ends the text for a matrix or crossword system, 0 when none (also
// when the description says that reduced columns were deleted by hand).
int GaranziaDescritta(const std::string& descrizione);

// Writes the reduced columns as a reduction matrix for the forecast: header n, R and the
// guarantee, then each column's positions ascending. Goes through a temporary file that replaces
// the target only once complete. False, with `errore`, when a reduced column holds a number that
// is not in the forecast, or on any failure of the file (the target is then as it was).
// `progresso` is told the ordinal of each column written.
bool ScriviFileMatrice(const std::string& percorso, const TabellaColonne& ridotte,
                       const std::vector<std::int16_t>& pronostico, int garanzia, std::string& errore,
                       const std::function<void(std::int32_t colonna)>& progresso = {});

} // namespace quintora
