#pragma once
// "Riduzione Ortogonale": the guarantee, the engine ("Veloce" or "Accurata") and, for "Veloce" only,
// "Non al 100%". "OK" runs the reduction with the progress dialog, then writes the panels and shows
// the outcome box; every opening starts from "Garanzia 2", "Veloce", "Non al 100%" unticked.
#include <QDialog>

#include "app/core/registro.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quintora {

class Contesto;

class Form26 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form26(Contesto& contesto);

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;          // "Garanzia 2" .. "Garanzia 5"
    QRadioButton* Option1[2] = {};        // "Veloce", "Accurata"
    QCheckBox* Check1 = nullptr;          // "Non al 100%"
    QPushButton* axButton1 = nullptr;     // "OK"
    QPushButton* axButton2 = nullptr;     // "Annulla"

    void Form_Load() override;
    int ordineChiusura() const override { return 26; }

    // "Accurata" selected unticks and disables "Non al 100%"; "Veloce" enables it again.
    void Option1_Click(int indice);
    void axButton1_Click();
    void axButton2_Click();
    // Shows the dialog modal; it is unloaded when it closes.
    void MostraModale();

protected:
    void reject() override { axButton2_Click(); }

private:
    Contesto& contesto_;
};

} // namespace quintora
