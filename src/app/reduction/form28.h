#pragma once
// "Sistema ridotto con matrice di riduzione": applies one of the reduction matrices of the folder
// matrici to the forecast, and refreshes that folder from the matrices package. Opened fresh and
// modal from the main window ("Applica matrice di riduzione") by ApriMatriceRiduzione.
#include <QDialog>
#include <QList>

#include "app/core/registro.h"
#include "app/reduction/matrici.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace quintora {

class Contesto;

class Form28 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form28(Contesto& contesto);

    QLabel* Label1 = nullptr;          // "Matrici di riduzione disponibili"
    QComboBox* Combo1 = nullptr;       // the matrices, filled at load
    QPushButton* axButton1 = nullptr;  // "Applica Matrice"
    QPushButton* axButton2 = nullptr;  // "Annulla"
    QPushButton* axButton3 = nullptr;  // "AGGIORNA MATRICI"

    // The file of each entry of Combo1, in list order.
    const QList<VoceMatrice>& Voci() const { return voci_; }

    // Fills the list (CaricaListaMatrici).
    void Form_Load() override;
    int ordineChiusura() const override { return 28; }

    // Empties the list and fills it again from the folder matrici; a header that can't be read
    // shows "Si è verificato l'errore seguente: " and the reason, and the list keeps the entries
    // before it.
    void CaricaListaMatrici();
    void axButton1_Click();
    void axButton2_Click();
    // "AGGIORNA MATRICI": AggiornaPacchettoMatriciConAvanzamento, then the list read again (unless
    // the update was stopped or another copy of the program holds it) and the outcome: "Aggiornamento
    // completato", or "Impossibile aggiornare le matrici." with the reason on the lines after it.
    void axButton3_Click();

protected:
    void reject() override { axButton2_Click(); }

private:
    Contesto& contesto_;
    QList<VoceMatrice> voci_;
};

// "Applica matrice di riduzione": Form28, loaded afresh and shown modal.
void ApriMatriceRiduzione(Contesto& c);

} // namespace quintora
