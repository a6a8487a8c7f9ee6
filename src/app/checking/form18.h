#pragma once
// "STATISTICHE SULLE VINCITE": the ledger of winnings as it is in the database when the window
// loads, with the balance won minus spent (red when negative). "Chiudi finestra" unloads it.
#include <QDialog>

#include "app/core/registro.h"

class QLabel;
class QPushButton;

namespace quintora {

class Contesto;

class Form18 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form18(Contesto& contesto);

    QLabel* lblPunti6 = nullptr;
    QLabel* lblPunti51 = nullptr;
    QLabel* lblPunti5 = nullptr;
    QLabel* lblPunti4 = nullptr;
    QLabel* lblPunti3 = nullptr;
    QLabel* lblVincite = nullptr;
    QLabel* lblSpese = nullptr;
    QLabel* lblTotale = nullptr;
    QPushButton* axButton1 = nullptr;  // "Chiudi finestra"

    int ordineChiusura() const override { return 18; }
    void Form_Load() override;
    void axButton1_Click();
    void MostraModale();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Contesto& contesto_;
};

// The menu item "Statistiche Vincite": the ledger window, modal.
void MostraStatisticheVincite(Contesto& c);

} // namespace quintora
