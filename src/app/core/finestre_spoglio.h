#pragma once
// The windows of the checking subsystem that hold results of the system in memory. A command that
// changes the system unloads them before it starts, through these two functions, which the
// checking subsystem defines (so that no window below it includes it).
namespace quintora {

class Contesto;

// Unloads the checking window Form6, and its list Form8 with it; nothing when it is not loaded.
void ScaricaForm6(Contesto& c);
// Unloads the win-percentages window Form9, whose unloading clears PercentualiCalcolate; nothing
// when it is not loaded.
void ScaricaForm9(Contesto& c);

} // namespace quintora
