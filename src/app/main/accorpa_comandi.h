#pragma once
// The main window's commands for merging, adding a column by hand, the system information and the
// about box. The main window wires its menu items, toolbar keys and buttons to these functions;
// the progress-dialog guard of buttons and toolbar keys is the main window's.
namespace quintora {

class Contesto;

// Calcola > "Accorpa" (toolbar "accorpa"): refuses a reduced, an already merged and a one-column
// system; otherwise empties the column grid, merges the conditioned columns into seven-number
// columns with the progress dialog (stop honoured), sets panel 3 to "Accorpate:  " and the count
// when something was merged, and shows the outcome box.
void Accorpa_Click(Contesto& c);
// Calcola > "Disaccorpa" (toolbar "disaccorpa"): discards the merged columns, empties the column
// grid, panel 3 "Ridotte:  0"; refused when the system is not merged.
void Disaccorpa_Click(Contesto& c);
// "Aggiungi colonna": opens Form7 fresh and waits until it is closed; refused while the merged
// columns are the ones played (MsgAggiuntaAccorpato).
void ApriAggiungiColonna(Contesto& c);
// Visualizza > "Informazioni sul sistema": opens Form11 fresh and waits until it is closed.
void ApriInformazioniSistema(Contesto& c);
// ? > "Informazioni sul programma": opens the about box Form24 fresh and waits until it is closed.
void ApriInformazioniProgramma(Contesto& c);

} // namespace quintora
