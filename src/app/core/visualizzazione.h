#pragma once
// The column grid of the main window: listing the active column set, deleting listed rows or a
// whole set, and emptying the grid. The grid (ModelloColonne) holds a snapshot of the set it
// listed and remembers which set that was.
#include <cstdint>

#include "app/core/modellocolonne.h"

class QTableView;

namespace quintora {

class Contesto;

// Sizes the column grid for its columns: the ordinal (up to 40.000.000) and seven numbers fit whole
// in the grid's font, never less than the classic 1600 and 2800 twips; the grid asks for the width
// that shows both columns with a vertical scroll bar beside them.
void DimensionaGrigliaColonne(QTableView* griglia);

// Index of a grid cell: riga * (number of grid columns) + colonna.
std::int32_t CalcolaIndiceCella(std::int32_t riga, std::int32_t colonna);

// Empties the column grid (no rows, no listed set) and sets ListaCol to "0". Every command that
// replaces or changes the columns in memory calls it. Nothing happens without a main window.
void SvuotaGriglia(Contesto& c);
// Empties the grid only when it lists `insieme` (for commands that change one set only).
void SvuotaGrigliaSeElenca(Contesto& c, InsiemeColonne insieme);
// Rows the grid lists; 0 without a main window.
int RigheGriglia(Contesto& c);
// The set the grid lists (Nessuno when it is empty or there is no main window).
InsiemeColonne InsiemeElencato(Contesto& c);

// "VISUALIZZA": lists the active set (the reduced columns when there are any, else the merged
// ones, else the conditioned ones) with the file progress box on screen. Without the memory for
// the snapshot it shows "Impossibile visualizzare le colonne, memoria insufficiente." and leaves
// the grid empty. The system is not changed.
void ElencaColonneSistema(Contesto& c);

// "Elimina colonne": with a selection that counts (the selection marker is not black and the grid
// has rows) deletes the selected rows and rebuilds the listed set from the rows left; otherwise
// offers to delete the whole reduced set, or the whole conditioned set when nothing is reduced.
// Whatever it deletes marks the system unsaved and is announced as a change of the columns
// (Contesto::AnnunciaColonneCambiate). Reduced rows deleted take the guarantee out of the
// description (DescrizioneColonneTolte); without its reduced set the system's description is
// "Nessuna".
void EliminaColonneSistema(Contesto& c);

// Appends one column to the grid, in the same layout, when the grid lists at least one row; the
// count label then shows the new count as plain digits. Returns whether a row was added.
// (For the dialog that adds a column typed by hand: it decides whether the grid shows the set that
// receives the column.)
bool AccodaColonnaGriglia(Contesto& c, const std::uint8_t* numeri, int quante);

} // namespace quintora
