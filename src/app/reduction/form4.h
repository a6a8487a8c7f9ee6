#pragma once
// src/app/reduction: the reduction dialogs (this file for now).
//
// The reduction dialog "Impostazione tipo di riduzione", reduced for now to the settings that the
// main window's presets make: the guarantee options, the methods 1 and 2, "100%", the compression
// frame and the window parameter of the engine. Each setting has the effect of the user's click on
// that control. Showing it is still a stand-in (MostraForm4Provvisorio); the dialog with its
// controls and "Avvia" replaces this class, keeping its name and members.
#include <QObject>

#include "app/core/registro.h"

namespace quintora {

class Contesto;

class Form4 : public QObject, public Finestra {
    Q_OBJECT
public:
    explicit Form4(Contesto& contesto) : contesto_(contesto) {}

    // Guarantee: Option1 "Garanzia 5 punti" (initially selected), Option2 "Garanzia 4 punti",
    // Option3 "Garanzia 3 punti".
    bool Option1 = true;
    bool Option2 = false;
    bool Option3 = false;
    // Method: Option4 "metodo 1" (initially selected), Option5 "metodo 2".
    bool Option4 = true;
    bool Option5 = false;
    // "100%": ticked and enabled at first.
    bool Check1 = true;
    bool Check1Abilitato = true;
    // The frame "Compressione" (hidden at first) and its options; "Media" is selected at first.
    bool Frame2Visibile = false;
    bool Option8 = false;   // "Minima"
    bool Option9 = true;    // "Media"
    bool Option10 = false;  // "Massima"
    bool Option12Visibile = false;  // "Ultra"

    // The load step: LivelloCompressione = 0.
    void Form_Load() override;
    int ordineChiusura() const override { return 4; }

    // Selecting an option or changing "100%", as a click does.
    void SelezionaGaranzia(int punti);  // 5 -> Option1, 4 -> Option2, 3 -> Option3
    void SelezionaOption4();            // "metodo 1"
    void SelezionaOption5();            // "metodo 2"
    void ImpostaCheck1(bool spuntato);

    // Shows the dialog modal; it is unloaded when it closes.
    void MostraModale();

private:
    void impostaLivello(int metodo1Minima, int metodo1Media, int metodo1Massima);
    Contesto& contesto_;
};

} // namespace quintora
