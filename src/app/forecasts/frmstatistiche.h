#pragma once
// "Statistiche successo pronostici": the back-test of the forecast methods. For the method chosen
// in Combo1 it replays the forecast as of each of the last M draws (Text5), N numbers (txtNumeri),
// scores it on the draw that followed and lists every step with at least P points (txtPunti), then
// the number of wins and the mean interval between them. The statistical methods take their window
// W from Text4 (Frame1); "Basato su freq e ritardi" its two percentages from Text2 and Text3
// (Frame2). A run stays in the window's button handler and lets the event loop run twice a step,
// so "Stop", "Chiudi" and the close box work at any moment.
#include <QDialog>
#include <memory>

#include "app/core/registro.h"
#include "engine/forecasts/archivio_pronostici.h"
#include "engine/forecasts/verifica.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace quintora {

class Contesto;

class frmStatistiche : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit frmStatistiche(Contesto& contesto);
    ~frmStatistiche() override;

    QComboBox* Combo1 = nullptr;         // "Tipologia di pronostico"
    QLineEdit* txtNumeri = nullptr;      // N, "Numeri" "da pronosticare"
    QLineEdit* txtPunti = nullptr;       // P, "punti min"
    QLineEdit* Text5 = nullptr;          // M, "Estraz. precedenti" "precedenti da verificare"
    QFrame* Frame1 = nullptr;
    QLineEdit* Text4 = nullptr;          // W, "Estrazioni per il calcolo" "per routine calcolo"
    QFrame* Frame2 = nullptr;
    QLineEdit* Text2 = nullptr;          // "% num ritardo"
    QLineEdit* Text3 = nullptr;          // "% num frequenti"
    QPushButton* axButton2 = nullptr;    // "Avvia calcolo" / "Stop"
    QPushButton* axButton1 = nullptr;    // "Chiudi"
    QListWidget* List1 = nullptr;        // one line per winning step
    QLabel* lblrisultato = nullptr;      // the result line
    QProgressBar* ARProgressBar1 = nullptr;

    std::int32_t TotaleEstrazioni = 0;   // T, taken at load
    bool StopCalcolo = false;            // the stop request of a running replay

    int ordineChiusura() const override { return 1000; }
    // Selects entry 0, reads the archive and takes T.
    void Form_Load() override;
    // Shows the window modal; returns when it has closed (it is then unloaded).
    void MostraModale();
    // True while a replay runs (also after a stop request, until the step in progress has ended).
    bool CalcoloInCorso() const { return inCorso_; }

    void Combo1_Click();
    void Text2_Change();
    void Text3_Change();
    void Text5_LostFocus();
    void txtNumeri_LostFocus();
    void txtPunti_LostFocus();
    void axButton2_Click();   // "Avvia calcolo" / "Stop"
    void axButton1_Click();   // "Chiudi"

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void reject() override { axButton1_Click(); }

private:
    void Avvia();
    ValoriPasso ValoriCorrenti();

    Contesto& contesto_;
    std::unique_ptr<ArchivioPronostici> archivio_;
    bool inCorso_ = false;
    bool chiudiAllaFine_ = false;
};

} // namespace quintora
