#pragma once
// Preparing the conditions editor for the forecast, and the marks of the Condizioni menu.
namespace quintora {

class Contesto;

// Prepares the conditions editor for the current forecast (sum limits, list of forecast numbers,
// no fixed numbers). For now it only touches the editor, which loads it when it is not loaded.
void PreparaCondizioni(Contesto& c);

// Sets the check marks of the fourteen condition items of the Condizioni menu from
// CondizioneAttiva(1..14). Nothing happens when the main window is not loaded.
void AggiornaMenuCondizioni(Contesto& c);

} // namespace quintora
