#pragma once
// "Anteprima di stampa su schede": the active column set printed onto paper bet slips. The window
// previews one slip at a time over a picture of the paper slip, lets the user calibrate where the
// marks fall (stored in table Stampante), choose the range of slips and whether slips are fed one
// at a time, and sends every slip to the printer as a print job of its own.
//
// The window works on the active set (Ridotte, else Settine, else Condizionate) and counts its
// slips from that same set, so the range, the preview, the headers and the marks always rest on
// one set; a set of fewer than two columns has no slips.
#include <QDialog>
#include <array>

#include "app/core/registro.h"
#include "engine/printing/schedine.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quintora {

class Contesto;
class ImmagineSchedina;

class Form20 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form20(Contesto& contesto);

    void Form_Load() override;
    int ordineChiusura() const override { return 20; }
    void MostraModale();

    QPushButton* axButton1 = nullptr;   // "Avvia la stampa"
    QPushButton* axButton2 = nullptr;   // "Chiudi finestra"
    QPushButton* Command12 = nullptr;   // "salva posizionamento"
    QPushButton* Command11 = nullptr;   // "posizionamento originale"
    QPushButton* Command3 = nullptr;    // top margin up (-0.1)
    QPushButton* Command6 = nullptr;    // top margin down (+0.1)
    QPushButton* Command4 = nullptr;    // left margin left (-0.1)
    QPushButton* Command5 = nullptr;    // left margin right (+0.1)
    QPushButton* Command10 = nullptr;   // vertical step up (-0.01)
    QPushButton* Command7 = nullptr;    // vertical step down (+0.01)
    QPushButton* Command9 = nullptr;    // horizontal step left (-0.01)
    QPushButton* Command8 = nullptr;    // horizontal step right (+0.01)
    QLineEdit* txtMSuperiore = nullptr;
    QLineEdit* txtMSinistro = nullptr;
    QLineEdit* txtPOrizzontale = nullptr;
    QLineEdit* txtPVerticale = nullptr;
    QLineEdit* txtSchedeDa = nullptr;
    QToolButton* UpDown1Su = nullptr;
    QToolButton* UpDown1Giu = nullptr;
    QLineEdit* txtSchedeA = nullptr;
    QToolButton* UpDown2Su = nullptr;
    QToolButton* UpDown2Giu = nullptr;
    QPushButton* Check1 = nullptr;      // "Schedina singola", a toggle pressed at opening
    QPushButton* Command1 = nullptr;    // "<<"
    QPushButton* Command2 = nullptr;    // ">>"
    QLabel* lblScheda = nullptr;
    QLabel* lblSchedeMax = nullptr;
    QLabel* lblTitolo = nullptr;
    ImmagineSchedina* Image1 = nullptr;
    std::array<QLabel*, 450> lblPannello1{};  // element 90 (s - 1) + n - 1: number n of panel s

    // Number of slips of the active set (0 below two columns).
    std::int32_t NumSchede() const { return numSchede_; }
    // Places the 450 marks from the calibration boxes.
    void PosizionaQuadrettatura();
    // Shows the marks and the title of the slip in lblScheda.
    void VisualizzaScheda();
    // The calibration as the four boxes read.
    Calibrazione calibrazione() const;

    void axButton1_Click();
    void Command11_Click();
    void Command12_Click();
    void Command1_Click();
    void Command2_Click();
    void UpDown1_Click(bool su);
    void UpDown2_Click(bool su);
    void txtSchedeDa_LostFocus();
    void txtSchedeA_LostFocus();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void reject() override;

private:
    void costruisci();
    void sposta(QLineEdit* casella, double passo);
    void impostaScheda(const QString& testo);
    int millimetri(double mm) const;

    Contesto& contesto_;
    std::int32_t numSchede_ = 0;
    QWidget* zonaScheda_ = nullptr;
};

} // namespace quintora
