#pragma once
// src/app/system: the dialogs of the system in memory other than the main window: the system
// information and price of a column (this file), the column typed by hand (form7.h), the about box
// (form24.h). Reads the conditions editor (conditions/form3.h) for the active conditions.
//
// "Informazioni sul sistema in memoria": a sentence on the kind of system in memory, the active
// conditions with the tolerance of failed ones, and the price of one column, which "OK" stores in
// table costo and in CostoColonna. Opened fresh and modal by ApriInformazioniSistema
// (accorpa_comandi.h); closing it without "OK" leaves the price as it was.
#include <QDialog>

#include "app/core/registro.h"
#include "engine/core/denaro.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace quintora {

class Contesto;

class Form11 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form11(Contesto& contesto);

    QLabel* lbltiposistema = nullptr;  // frame "Tipo di sistema"
    QListWidget* List1 = nullptr;      // frame "Condizioni attive"
    QLabel* Label1 = nullptr;          // the tolerance of failed conditions
    QLineEdit* Text1 = nullptr;        // frame "Costo di una colonna", beside it "€"
    QWidget* UpDown1 = nullptr;        // the spin buttons
    QToolButton* UpDown1_Su = nullptr;
    QToolButton* UpDown1_Giu = nullptr;
    QPushButton* axButton1 = nullptr;  // "OK"

    int ordineChiusura() const override { return 11; }

    // Fills the sentence, the list of active conditions and the tolerance.
    void Form_Load() override;
    // Writes the price of a column into Text1 (run as the dialog is shown).
    void Form_Activate();
    // Half a euro down / up, kept inside 0,5..10. An unreadable text starts from the current price.
    void UpDown1_DownClick();
    void UpDown1_UpClick();
    // Stores the price (0,5..10 euro) in table costo and CostoColonna, recomputes panel 4, closes.
    // Any other text is refused with a message and the previous price comes back in Text1.
    void axButton1_Click();

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    Denaro valoreTesto() const;
    Contesto& contesto_;
};

// Writes the price of a column into the first row of table costo. False when it can't be stored.
bool ScriviCostoColonna(Denaro costo);

} // namespace quintora
