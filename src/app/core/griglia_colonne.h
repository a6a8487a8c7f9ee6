#pragma once
// The main window's column grid as the dialogs reach it: its row count and the append of a row.
// These are the defaults of Contesto::RigheGrigliaColonne and Contesto::AggiungiRigaGrigliaColonne.
#include <array>

namespace quintora {

class Contesto;

// Rows listed in the main window's column grid; 0 without the main window.
int RigheGrigliaFinestra(Contesto& c);
// Appends a row to the main window's column grid: the column's text (three characters a number)
// in grid column 1, the new row count as its ordinal in grid column 0, and the new row count, in
// plain digits, in the count label ListaCol. Nothing without the main window.
void AggiungiRigaGrigliaFinestra(Contesto& c, const std::array<int, 6>& numeri);

} // namespace quintora
