#pragma once
// The main window's commands that do more than open a dialog: the condition items of the
// Condizioni menu, the reduction presets and the completions of the Riduzione menu, the toolbar's
// quick reductions, "Sviluppo ridotto" and "Elabora condizioni".
// Every refusal is a message box with the critical icon, titled "Attenzione", shown before
// anything changes.
#include <QString>

namespace quintora {

class Contesto;

// The refusal of a command: `testo`, critical icon, title "Attenzione".
void RifiutaComando(const QString& testo);

// The condition item of kind `tipo` (1..14): refuses with "Impostare un pronostico." without a
// forecast; otherwise switches the kind's flag, its menu mark and the editor's box k - 1 together,
// and marks the system unsaved.
void CommutaCondizione(Contesto& c, int tipo);

// How a reduction preset sets the reduction dialog.
enum class ModoGaranzia { Al100, Al90, Al60_90 };
// The reduction preset of guarantee `punti` (5, 4, 3): refuses with "Nessuna colonna condizionata
// in memoria." without conditioned columns; otherwise sets the options of a freshly loaded Form4
// and shows it modal. It never starts the reduction itself.
void ApriRiduzionePreimpostata(Contesto& c, int punti, ModoGaranzia modo);

// "5 Punti al 100%", "4 Punti al 100%", "3 Punti al 100%": refuses with "Bisogna prima ridurre il
// sistema condizionato." on a system that is not reduced (panel 3 "Ridotte:  0") or is merged;
// otherwise completes the reduced columns to a guarantee of `punti` at 100% with the progress
// dialog, then shows the outcome box. The grid is emptied when it lists the reduced set and the
// run changed it.
void CompletaGaranzia(Contesto& c, int punti);

// The toolbar's "n-1", "n-2", "n-3" (meno = 1, 2, 3): refuses with "Nessuna colonna condizionata
// in memoria." without conditioned columns; otherwise empties the grid, reduces at 100% with the
// progress dialog and shows the outcome box. A stopped run leaves no reduced columns and the
// description "Nessuna".
void EseguiRiduzioneRapida(Contesto& c, int meno);

// "Sviluppo ridotto": refuses with "Impostare un pronostico." without a forecast; with conditions of
// kinds 1..14 active asks to switch them all off (No ends the command); then opens Form19.
void AvviaSviluppoRidotto(Contesto& c);

// "Elabora condizioni": asks how many of the last draws to examine, sets EsameDa and EsameTotale
// and opens the archive parameters. A cancelled box, or an answer that is not a number of at least
// 1, ends the command silently.
void ElaboraCondizioni(Contesto& c);

} // namespace quintora
