#pragma once
// The save question of a system with unsaved changes (SistemaSalvato clear), asked by every command
// that would lose it: "Vuoi salvare il sistema in memoria?", question icon, titled "Attenzione".
// On "Sì" it runs the save-as command (Contesto::SalvaConNome). Only a complete save lets the
// command go on: a save dialog cancelled or a write that failed keeps the system, which is still
// its only copy.
//
// "Nuovo sistema" and the exit ask it with "Sì" and "No", and "No" goes on. The commands that
// empty or replace the system as a side effect (the forecast dialog's "Ok", applying a crossword
// system or a reduction matrix, the archive parameters sent into the conditions editor) add
// "Annulla", which keeps everything: the command does nothing further.

namespace quintora {

class Contesto;

enum class DomandaSalvataggio {
    SiNo,         // "Nuovo sistema", "Esci" and closing the main window
    SiNoAnnulla,  // a command that would lose the system as a side effect
};

// Asks when the system has unsaved changes. True when the command may go on: nothing to save,
// "No", or "Sì" and the system saved. False on "Annulla", or on "Sì" without a complete save.
bool ChiediSalvataggio(Contesto& c, DomandaSalvataggio domanda = DomandaSalvataggio::SiNo);

} // namespace quintora
