#pragma once
// "Informazioni sul programma": the program's name and a text from table commenti that scrolls up
// inside a strip for as long as the box is open. Opened fresh and modal by
// ApriInformazioniProgramma (accorpa_comandi.h); "Chiudi finestra" unloads it.
#include <QDialog>

#include "app/core/registro.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;

namespace quintora {

class Contesto;

class Form24 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form24(Contesto& contesto);

    QLabel* Label1 = nullptr;        // "Quintora3.0"
    QWidget* Picture1 = nullptr;     // the strip that clips the text
    QTextEdit* Text1 = nullptr;      // the scrolling text
    QTimer* Timer1 = nullptr;        // 60 ms
    QPushButton* axButton1 = nullptr;  // "Chiudi finestra"

    int ordineChiusura() const override { return 24; }

    // Starts the timer and appends the first row's commento3 to Text1 (nothing when there is none).
    void Form_Load() override;
    void Form_Unload() override;
    // Ten twips up; below -1900 twips the text starts again at 600.
    void Timer1_Timer();
    void axButton1_Click();

    // The top of Text1 inside the strip, in twips.
    int TopTwips() const { return topTwips_; }

    static constexpr int TopIniziale = 600;
    static constexpr int PassoTwips = 10;
    static constexpr int TopMinimo = -1900;

protected:
    void reject() override { axButton1_Click(); }

private:
    void posiziona();
    Contesto& contesto_;
    int topTwips_ = TopIniziale;
};

} // namespace quintora
