#pragma once
// "Nuova colonna": the hand entry of one draw (six numbers in any order, the jolly and the date),
// appended to the archive as its new last draw (id = highest + 1) with the numbers ascending and
// Pari, DisPari and somma filled. Shown modal by the archive window's "Aggiungi".
#include <QDialog>
#include <array>

#include "app/core/registro.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quintora {

class Contesto;

class Form25 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form25(Contesto& contesto);

    std::array<QLineEdit*, 7> Numeri{};  // Numeri_0 .. Numeri_5 the six numbers, Numeri_6 the jolly
    QLabel* LabelJolly = nullptr;         // "Jolly"
    QLabel* LabelData = nullptr;          // "Data estrazione"
    QLineEdit* txtDay = nullptr;
    QLineEdit* txtMonth = nullptr;
    QLineEdit* txtYear = nullptr;         // two or four digits
    QPushButton* axButton1 = nullptr;     // "OK"
    QPushButton* axButton2 = nullptr;     // "Annulla"

    int ordineChiusura() const override { return 25; }

    // The focus to Numeri_0 and today's date into the date boxes (day and month without a leading
    // zero, the year's last two digits). Run when the window is shown.
    void Form_Activate();
    // Checks the entries and appends the draw; a bad entry shows its message and keeps the window.
    void axButton1_Click();
    void axButton2_Click();
    void MostraModale();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override { axButton2_Click(); }

private:
    Contesto& contesto_;
};

} // namespace quintora
