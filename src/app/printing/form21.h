#pragma once
// "Stampa tabulato": the four options of the listing and "Avvia la stampa", which builds the
// listing in the print preview and shows it (Enter on an option presses it); and "Scelta di stampa" (Form22), which opens either
// this window or the bet slips (Enter on an option presses "Avvia").
#include <QDialog>
#include <functional>

#include "app/core/registro.h"
#include "app/printing/tabulato.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace quintora {

class Contesto;

// The captions of the win-percentage window, as the listing's win table prints them.
ProspettoVincite LeggiProspettoVincite(Contesto& c);

class Form21 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form21(Contesto& contesto);
    void Form_Load() override;
    int ordineChiusura() const override { return 21; }
    void MostraModale();

    QGroupBox* Frame1 = nullptr;    // "Opzioni di stampa"
    QCheckBox* Check1 = nullptr;    // "Stampa pronostico"
    QCheckBox* Check2 = nullptr;    // "Stampa condizioni"
    QCheckBox* Check3 = nullptr;    // "Stampa colonne"
    QCheckBox* Check4 = nullptr;    // "Stampa prospetto vincite"
    QPushButton* axButton1 = nullptr;  // "Avvia la stampa"
    QPushButton* axButton2 = nullptr;  // "Chiudi finestra"

    // Where the win table's captions come from (the win-percentage window).
    std::function<ProspettoVincite(Contesto&)> prospetto = LeggiProspettoVincite;

    void axButton1_Click();
    void axButton2_Click();

protected:
    void reject() override { axButton2_Click(); }

private:
    Contesto& contesto_;
};

class Form22 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form22(Contesto& contesto);
    int ordineChiusura() const override { return 22; }
    void MostraModale();

    QPushButton* Option1 = nullptr;    // "TABULATO", selected at first
    QPushButton* Option2 = nullptr;    // "SCHEDINE"
    QPushButton* axButton1 = nullptr;  // "Avvia"
    QPushButton* axButton2 = nullptr;  // "Annulla"

    void axButton1_Click();
    void axButton2_Click();

protected:
    void reject() override { axButton2_Click(); }

private:
    Contesto& contesto_;
};

} // namespace quintora
