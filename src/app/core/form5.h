#pragma once
// The outcome box "Esito dell'elaborazione": integral, conditioned and reduced (or merged) counts
// and their ratios, and, after a run the player stopped, a line that says so. The caller writes the
// labels it needs (a label it leaves keeps its default) and shows it with MostraModale(); "OK"
// unloads it, so every showing starts from the defaults.
#include <QDialog>

#include "app/core/registro.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace quintora {

class Contesto;

class Form5 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form5(Contesto& contesto);

    QLabel* label1 = nullptr;              // "Colonne integrali:"
    QLabel* lblIntegrali = nullptr;
    QLabel* Label2 = nullptr;              // "Colonne condizionate:"
    QLabel* lblCondizionate = nullptr;
    QLabel* Label5 = nullptr;              // "Colonne ridotte:" (the merge: "Colonne accorpate:")
    QLabel* lblRidotte = nullptr;
    QGroupBox* Frame1 = nullptr;           // "Condizionate/Integrali"
    QLabel* lblPerCondizionate = nullptr;
    QGroupBox* Frame2 = nullptr;           // "Ridotte/Condizionate" (the merge: "Accorpate/Condizionate")
    QLabel* lblPercRidotte = nullptr;
    QLabel* lblInterruzione = nullptr;     // the line of a stopped run (hidden, empty)
    QPushButton* axButton1 = nullptr;      // "OK"

    int ordineChiusura() const override { return 5; }

    void axButton1_Click();
    // After a run the player stopped: shows `testo` (such as "Riduzione interrotta dall'utente: il
    // risultato è incompleto.") on a line of its own above "OK", the box growing to hold it. An empty
    // text (a run that was not stopped) changes nothing.
    void MostraInterruzione(const QString& testo);
    // Shows the box modal; returns when the user has closed it (the box is then unloaded).
    void MostraModale();

protected:
    void reject() override { axButton1_Click(); }

private:
    Contesto& contesto_;
};

} // namespace quintora
