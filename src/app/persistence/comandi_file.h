#pragma once
// The commands of the File menu that act on files: "&Salva", "Salva &con nome...", "&Apri sistema"
// and "Esporta come &matrice" (the toolbar keys "salva" and "apri" run the first and the third).
// Together they keep the current file of the system (Contesto::NomeFileSistema), the main
// window's title, "Salva" with its toolbar button, and SistemaSalvato:
//
//   state                          title                                   "Salva"
//   no current file                "Quintora 3.0 - sistema senza nome"     disabled   start-up, "Nuovo", failed opening
//   file chosen, write failed      as before                               enabled    "Salva con nome..." that failed
//   file written or read           "Quintora 3.0 - sistema: " + path       enabled    complete save or opening
//
// The export writes a matrix to a path of its own and changes none of these.
#include "app/core/contesto.h"

namespace quintora {

// Saves to the current file; nothing at all without one. SistemaSalvato is set when the file
// was written completely.
void Salva(Contesto& c);
// Asks for a file (a cancel changes nothing), makes it the current file, enables "Salva" and
// saves. Salvato when the file was written completely (SistemaSalvato is then set), Fallito when
// the write failed, Annullato when the dialog was cancelled.
EsitoSalvataggio SalvaConNome(Contesto& c);
// Asks to save an unsaved system first (a failed save stops the opening), then asks for a file and
// opens it in place of the system in memory.
void Apri(Contesto& c);
// Writes the reduced columns as a reduction matrix to a file asked for; refuses a system without
// reduced columns.
void EsportaComeMatrice(Contesto& c);

} // namespace quintora
