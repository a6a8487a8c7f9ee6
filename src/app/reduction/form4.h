#pragma once
// src/app/reduction: the reduction dialogs (Form4, the orthogonal reduction Form26, the reduced
// development Form19, the matrix and crossword systems Form28 and Form27).
//
// The reduction dialog "Impostazione tipo di riduzione": the guarantee (5, 4, 3 or 2 points), the
// method (1 to 4), "100%" and the compression. "Avvia" closes it and reduces the conditioned columns
// with the progress dialog on screen, then writes panels 3 and 4 and shows the outcome box;
// "Annulla" closes it and changes nothing. Every opening loads it afresh (the window parameter of
// the engine back to 0).
//
// The options and "100%" are push buttons that stay down; selecting one by code runs the same
// handling as the user's click. The main window's presets select them before MostraModale(). Enter
// on any of them presses "Avvia" (the focus opens on "Garanzia 5 punti").
#include <QDialog>

#include "app/core/registro.h"
#include "engine/reduction/avvia_riduzione.h"
#include "engine/reduction/copertura.h"

class QGroupBox;
class QPushButton;

namespace quintora {

class Contesto;

class Form4 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form4(Contesto& contesto);

    // Guarantee.
    QPushButton* Option1 = nullptr;    // "Garanzia 5 punti" (selected)
    QPushButton* Option2 = nullptr;    // "Garanzia 4 punti"
    QPushButton* Option3 = nullptr;    // "Garanzia 3 punti"
    QPushButton* Option11 = nullptr;   // "Garanzia 2 punti"
    // Method, in Frame1 (no caption).
    QGroupBox* Frame1 = nullptr;
    QPushButton* Option4 = nullptr;    // "metodo 1" (selected)
    QPushButton* Option5 = nullptr;    // "metodo 2"
    QPushButton* Option6 = nullptr;    // "metodo 3"
    QPushButton* Option7 = nullptr;    // "metodo 4"
    QPushButton* Check1 = nullptr;     // "100%" (down, enabled)
    // Compression, in Frame2 "Compressione" (hidden).
    QGroupBox* Frame2 = nullptr;
    QPushButton* Option8 = nullptr;    // "Minima"
    QPushButton* Option9 = nullptr;    // "Media" (selected)
    QPushButton* Option10 = nullptr;   // "Massima"
    QPushButton* Option12 = nullptr;   // "Ultra" (hidden; method 4 only)
    QPushButton* axButton1 = nullptr;  // "Avvia"
    QPushButton* axButton2 = nullptr;  // "Annulla"

    // LivelloCompressione = 0.
    void Form_Load() override;
    int ordineChiusura() const override { return 4; }

    // Shows the dialog modal; it is unloaded when it closes.
    void MostraModale();

    void axButton1_Click();   // "Avvia"
    void axButton2_Click();   // "Annulla"

    // The compressed reduction "Ultra": closes the dialog and builds the reduced columns afresh as
    // a greedy cover at the selected guarantee, with its own progress. Returns how it ended.
    StatoRiduzione RiduzioneCompressa2();

    // The choices as they stand.
    SceltaRiduzione Scelta() const;

protected:
    void reject() override { axButton2_Click(); }

private:
    void Metodo1o2Selezionato(int minima, int media, int massima);
    void ImpostaLivello(int metodo1, int metodo2);
    void Prepara();
    StatoRiduzione RiduzioneCopertura(const SceltaRiduzione& scelta);
    void RiduzioneMotore(const SceltaRiduzione& scelta);
    // Panels 3 and 4 and the outcome box; `interrotta`: the player stopped the run.
    void ConclusioneComune(bool interrotta);
    void Chiudi();

    Contesto& contesto_;
};

} // namespace quintora
