#pragma once
// "Aggiungi colonna": a six-number column typed by hand, appended to the conditioned or to the
// reduced columns of the system in memory. Opened fresh and modal by ApriAggiungiColonna
// (accorpa_comandi.h); "OK" and "Annulla" (or closing the window) unload it.
#include <QDialog>
#include <array>

#include "app/core/registro.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quintora {

class Contesto;

class Form7 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form7(Contesto& contesto);

    std::array<QLineEdit*, 6> Text1{};   // the six numbers, left to right (objectName Text1_0..Text1_5)
    QRadioButton* Option1 = nullptr;     // "Aggiungi alle condizionate", selected at opening
    QRadioButton* Option2 = nullptr;     // "Aggiungi alle ridotte"
    QPushButton* axButton1 = nullptr;    // "OK"
    QPushButton* axButton2 = nullptr;    // "Annulla"

    int ordineChiusura() const override { return 7; }

    // "OK": six distinct numbers 1..90, stored ascending; appended to the chosen set, panels and
    // cost updated, a row added to the column grid when it lists that set, the win percentages
    // (Form9) discarded; then the dialog closes. The description of the system stays.
    // A wrong box gets "Bisogna inserire 6 numeri da 1 a 90." and the focus; nothing changes.
    void axButton1_Click();
    // "Annulla": closes the dialog, nothing changed.
    void axButton2_Click();

protected:
    void reject() override { axButton2_Click(); }

private:
    Contesto& contesto_;
};

} // namespace quintora
