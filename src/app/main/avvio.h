#pragma once
// Start-up and shutdown of the program.
#include <QString>

namespace quintora {

class Contesto;

// The start-up chain: an interrupted update of the matrices is finished or undone
// (RiprendiInstallazioneMatrici), then the start-up form opens the database (or shows the error and closes
// everything), unloads itself and the main window loads and shows with the empty system.
// Returns whether the main window exists afterwards (false: the program must end).
bool AvviaProgramma(Contesto& c);

// Unloads every window but the main one (the progress dialog first, then by form number) and
// closes the database. Every failing step is passed over.
void ChiudiProgramma(Contesto& c);

// Deletes the print preview's page files of `cartella`: names beginning "~EMF" or "~Pagina" with
// the extension ".emf". Other files, other .emf files among them, are left alone.
// Returns how many files were deleted.
int EliminaFilePagina(const QString& cartella);

} // namespace quintora
