#pragma once
// Pieces the reduction dialogs build alike: the guarantee list, the "OK"/"Annulla" row, and a dialog
// opened afresh, centred and modal.
#include "app/core/contesto.h"
#include "app/core/posizione_finestra.h"

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace quintora {

// Combo1: "Garanzia 2" .. "Garanzia 5".
QComboBox* ElencoGaranzie(QWidget* padre);

// axButton1 "OK" (the default button) and axButton2 "Annulla", on the right of the row returned.
QHBoxLayout* RigaOkAnnulla(QWidget* padre, QPushButton*& ok, QPushButton*& annulla);

// Unloads any F, loads a fresh one, runs it modal and centred, and unloads it when it closes.
template <class F> void ApriModaleAlCentro(Contesto& c) {
    c.scarica<F>();
    F* f = c.carica<F>();
    CentraSulloSchermo(f);
    f->exec();
    if (c.trova<F>() == f) c.scarica<F>();
}

} // namespace quintora
