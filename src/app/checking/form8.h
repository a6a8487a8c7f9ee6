#pragma once
// "Elenco colonne vincenti": the winning columns of the last check, one line each, by slip and
// position, in the list's text order. The checking window fills it; "Chiudi finestra" hides it.
#include <QDialog>
#include <string>
#include <vector>

#include "app/core/registro.h"

class QListWidget;
class QPushButton;

namespace quintora {

class Contesto;

class Form8 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form8(Contesto& contesto);

    QListWidget* List1 = nullptr;
    QPushButton* axButton1 = nullptr;  // "Chiudi finestra"

    int ordineChiusura() const override { return 8; }

    // Replaces the lines (already in the list's order).
    void Riempi(const std::vector<std::string>& righe);
    void Svuota();
    void axButton1_Click();
    void MostraModale();

private:
    Contesto& contesto_;
};

} // namespace quintora
