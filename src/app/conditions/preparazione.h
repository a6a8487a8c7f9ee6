#pragma once
// Keeping the conditions editor and the Condizioni menu in step with the system in memory, and
// opening the editor.
#include <QString>

namespace quintora {

class Contesto;

// Fits the conditions editor to the current forecast: sum limits of its six smallest and six
// largest numbers, the fixed-number list refilled with its numbers, no number fixed. Creates
// the editor, hidden, when it is not loaded.
void PreparaCondizioni(Contesto& c);

// Before a command that can't keep the conditions (a reduced development, a ready system): when
// any of the kinds 1..14 is active, asks `domanda` (Yes/No, question icon, "Attenzione") and, on
// Yes, unloads the editor, prepares it afresh for the forecast, switches every kind off and
// clears the menu marks, marking the system unsaved. False when the user answered No; true otherwise.
bool ChiediDisattivaCondizioni(Contesto& c, const QString& domanda);

// Sets the check marks of the fourteen condition items of the Condizioni menu from
// CondizioneAttiva(1..14). Nothing happens when the main window is not loaded.
void AggiornaMenuCondizioni(Contesto& c);

// The main window's "CONDIZIONI" (and Condizioni > "Visualizza"): refuses without a forecast of
// six numbers or more ("Impostare un pronostico."); otherwise marks the system unsaved and to be
// developed again, discards the win percentages and shows the editor modal.
void ApriCondizioni(Contesto& c);

// Shows the conditions editor modal, creating it when it is not loaded.
void MostraEditorCondizioni(Contesto& c);

} // namespace quintora
