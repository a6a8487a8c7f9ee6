#pragma once
// The commands of the File menu that act on files: "&Salva", "Salva &con nome...", "&Apri sistema"
// and "Esporta come &matrice" (the toolbar keys "salva" and "apri" run the first and the third).
// Together they keep the current file of the system (Contesto::NomeFileSistema), the main
// window's title, "Salva" with its toolbar button, and SistemaSalvato:
//
//   state                          title                                   "Salva"
//   no current file                "Quintora 3.0 - sistema senza nome"     disabled   start-up, "Nuovo", failed opening
//   file written or read           "Quintora 3.0 - sistema: " + path       enabled    complete save or opening
//
// A "Salva con nome..." that is cancelled or whose write fails changes none of the three.
//
// The export writes a matrix to a path of its own and changes none of these.
#include "app/core/contesto.h"

namespace quintora {

// Saves to the current file; nothing at all without one. SistemaSalvato is set when the file
// was written completely.
void Salva(Contesto& c);
// Asks for a file and saves to it. Salvato when the file was written completely: it is then the
// current file, "Salva" is enabled and SistemaSalvato set. Fallito when the write failed and
// Annullato when the dialog was cancelled: the current file, the title, "Salva" and SistemaSalvato
// stay as they were.
EsitoSalvataggio SalvaConNome(Contesto& c);
// Asks to save an unsaved system first (on Yes, a save that does not complete, cancelled or failed,
// stops the opening), then asks for a file and opens it in place of the system in memory.
void Apri(Contesto& c);
// Writes the reduced columns as a reduction matrix to a file asked for; refuses, before asking, a
// system without reduced columns and reduced columns that do not belong to the forecast set (a
// number of theirs not in it, or a forecast number in no column of the system), saying why.
void EsportaComeMatrice(Contesto& c);

} // namespace quintora
