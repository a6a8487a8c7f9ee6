#pragma once
// Pieces the reduction dialogs build alike: the guarantee list, the "OK"/"Annulla" row, a button
// that Enter does not press, and a dialog opened afresh, centred and modal.
#include <QString>

#include "app/core/contesto.h"

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace quintora {

// Combo1: "Garanzia 2" .. "Garanzia 5".
QComboBox* ElencoGaranzie(QWidget* padre);

// axButton1 "OK" (the default button) and axButton2 "Annulla", on the right of the row returned.
QHBoxLayout* RigaOkAnnulla(QWidget* padre, QPushButton*& ok, QPushButton*& annulla);

// A push button named `nome` that Enter does not press.
QPushButton* BottoneSenzaInvio(QWidget* padre, const char* nome, const QString& testo);

// Sizes the dialog, centres it on the screen and runs it modal.
void EseguiAlCentro(QDialog& d);

// Unloads any F, loads a fresh one, runs it modal and centred, and unloads it when it closes.
template <class F> void ApriModaleAlCentro(Contesto& c) {
    c.scarica<F>();
    F* f = c.carica<F>();
    EseguiAlCentro(*f);
    if (c.trova<F>() == f) c.scarica<F>();
}

} // namespace quintora
