#pragma once
// "Sviluppo ridotto": packs every group of G numbers of the forecast into six-number columns (the
// reduced ones), then develops the whole forecast into the conditioned columns. "OK" runs it with
// the progress dialog, writes the panels and shows the outcome box.
#include <QDialog>

#include "app/core/registro.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace quintora {

class Contesto;

class Form19 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form19(Contesto& contesto);

    QComboBox* Combo1 = nullptr;          // "Garanzia 2" .. "Garanzia 5"
    QCheckBox* Check1 = nullptr;          // "Non al 100%"
    QPushButton* axButton1 = nullptr;     // "OK"
    QPushButton* axButton2 = nullptr;     // "Annulla"

    void Form_Load() override;
    int ordineChiusura() const override { return 19; }

    void axButton1_Click();
    void axButton2_Click();
    void MostraModale();

protected:
    void reject() override { axButton2_Click(); }

private:
    Contesto& contesto_;
};

} // namespace quintora
