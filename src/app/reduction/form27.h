#pragma once
// "Sistema a cruciverba ": plays the forecast through one of the thirteen crossword systems, whose
// files are in the folder matrici. Opened fresh and modal from the main window ("Sistema a
// Cruciverba") by ApriSistemaCruciverba.
#include <QDialog>

#include "app/core/registro.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace quintora {

class Contesto;

class Form27 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form27(Contesto& contesto);

    QLabel* Label1 = nullptr;          // "Sistemi a cruciverba disponibili"
    QComboBox* Combo1 = nullptr;       // the thirteen systems; nothing chosen at open
    QGroupBox* Frame1 = nullptr;       // "Informazioni sul sistema selezionato"
    QLabel* Label2 = nullptr;          // the chosen system's three lines; empty at open
    QPushButton* axButton1 = nullptr;  // "Applica Sistema"
    QPushButton* axButton2 = nullptr;  // "Annulla"

    int ordineChiusura() const override { return 27; }

    void Combo1_Click();
    void axButton1_Click();
    void axButton2_Click();

protected:
    void reject() override { axButton2_Click(); }

private:
    Contesto& contesto_;
};

// "Sistema a Cruciverba": Form27, loaded afresh and shown modal.
void ApriSistemaCruciverba(Contesto& c);

} // namespace quintora
