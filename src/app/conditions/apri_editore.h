#pragma once
// Opening the conditions editor Form3 "Impostazione delle condizioni", modal, from the main window.
namespace quintora {

class Contesto;

// Shows the conditions editor modal and returns when it is closed. For now the editor holds only its
// "attiva" boxes: the call loads it (hidden) and reports the stand-in "ApriEditoreCondizioni".
void ApriEditoreCondizioni(Contesto& c);

} // namespace quintora
