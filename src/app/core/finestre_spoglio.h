#pragma once
// The windows of the checking subsystem that hold results of the system in memory, unloaded from
// below it through these two functions, which the checking subsystem defines (so that no window
// below it includes it). A command that changes the columns does not call them: it announces the
// change (Contesto::AnnunciaColonneCambiate), and each window forgets what it computed. These are
// for what the columns alone do not say: "Nuovo sistema" unloads the checking window, and opening
// the conditions editor, or a file not chosen after all, drops the win percentages.
namespace quintora {

class Contesto;

// Unloads the checking window Form6, and its list Form8 with it; nothing when it is not loaded.
void ScaricaForm6(Contesto& c);
// Unloads the win-percentages window Form9, whose unloading clears PercentualiCalcolate; nothing
// when it is not loaded. While the window computes, it is unloaded as soon as the computation ends.
void ScaricaForm9(Contesto& c);

} // namespace quintora
