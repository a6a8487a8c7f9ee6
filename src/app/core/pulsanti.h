#pragma once
// Room around a push button's caption. The style sizes a button to its caption with a few pixels
// either side, so a long caption ("AGGIORNA MATRICI", a tab title) runs from border to border; these
// buttons get a margin of their own on each side. Call it before the window fixes its size.
#include <initializer_list>

class QPushButton;

namespace quintora {

// At least `margine` pixels between the caption and each side of every button given.
void DaiMarginePulsanti(std::initializer_list<QPushButton*> pulsanti, int margine = 12);

} // namespace quintora
