#pragma once
// Push buttons: one that Enter does not press, and room around a button's caption. The style sizes
// a button to its caption with a few pixels either side, so a long caption ("AGGIORNA MATRICI", a tab
// title) runs from border to border; DaiMarginePulsanti gives those buttons a margin of their own on
// each side. Call it before the window fixes its size.
#include <QString>
#include <initializer_list>

class QPushButton;
class QWidget;

namespace quintora {

// A push button named `nome` that Enter does not press.
QPushButton* BottoneSenzaInvio(QWidget* padre, const char* nome, const QString& testo);

// At least `margine` pixels between the caption and each side of every button given.
void DaiMarginePulsanti(std::initializer_list<QPushButton*> pulsanti, int margine = 12);

} // namespace quintora
