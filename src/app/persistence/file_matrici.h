#pragma once
// Reading and writing matrix files with their windows: the file progress box, the progress dialog
// of the development, the hourglass and the I/O error message. The formats and checks are in
// engine/persistence/file_matrice.h.
//
// The readers are for the matrix and crossword commands: on success the reduced columns are the
// matrix's and the conditioned columns every column of the forecast (emptied when there would be
// 40,000,000 or more); the caller then sets the description, the panels and its message. On any
// error the reader shows "Si è verificato l'errore seguente: " and the error, titled "Errore di
// I/O", and returns false having changed nothing: the caller must stop there, without a message of
// its own.
#include <QString>
#include <cstdint>

namespace quintora {

class Contesto;

// A reduction matrix (.mtr) for the current forecast.
bool CaricaMatriceRiduzione(Contesto& c, const QString& percorso);
// A crossword matrix (.cru) of `colonne` column lines; the grid and the guarantee are the caller's
// and only travel along.
bool CaricaMatriceCruciverba(Contesto& c, const QString& percorso, const QString& griglia, std::int16_t garanzia,
                             std::int16_t colonne);
// Writes the reduced columns to `percorso` as a reduction matrix (header: forecast size, columns,
// the points every draw of the forecast reaches on them, engine/reduction/garanzia_matrice.h). An empty path writes nothing and shows nothing (false).
// Refuses, with the I/O error message, a reduced column holding a number outside the forecast;
// a failed write leaves any existing file as it was. Changes nothing of the system in memory.
bool ScriviMatrice(Contesto& c, const QString& percorso);

// The I/O error message of the file operations: "Si è verificato l'errore seguente: " and the
// error's text, critical icon, titled "Errore di I/O".
void MostraErroreIO(const QString& errore);

} // namespace quintora
