#pragma once
// "IMPOSTAZIONE PRONOSTICO": replaces the forecast of the system in memory with one chosen by the
// program. The count to forecast (Text1, 6..90) and one of four methods: a share of the most
// delayed and of the most frequent numbers (Check3, "PRONOSTICO SU RIT E FREQ"), the statistical
// forecast with its three sub-methods (Check2, "PRONOSTICO STATISTICO"), a random choice (Check1,
// "CASUALE") or the magic combination (Check4). "Ok" empties the system in memory and ticks the
// chosen numbers on the main window's forecast grid; the three methods that work on the archive
// of draws first check that it could be read, and when it could not they show the archive error
// and change nothing. A system with unsaved changes is then offered to be saved, with "Annulla"
// to keep it (domanda_salvataggio.h). Opened modal, fresh at every opening; its
// button Command1 opens the back-test window frmStatistiche.
#include <QDialog>
#include <array>
#include <memory>

#include "app/core/registro.h"
#include "engine/forecasts/archivio_pronostici.h"
#include "engine/forecasts/generatore.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace quintora {

class Contesto;

class Form14 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form14(Contesto& contesto);
    ~Form14() override;

    QLineEdit* Text1 = nullptr;        // "Numeri da pronosticare (1/90)"
    QToolButton* UpDown1_Su = nullptr;
    QToolButton* UpDown1_Giu = nullptr;
    QCheckBox* Check3 = nullptr;       // 1 "PRONOSTICO SU RIT E FREQ"
    QLineEdit* Text2 = nullptr;        // "Percentuale numeri in ritardo"
    QToolButton* UpDown2_Su = nullptr;
    QToolButton* UpDown2_Giu = nullptr;
    QLineEdit* Text3 = nullptr;        // "Percentuale numeri + frequenti"
    QToolButton* UpDown3_Su = nullptr;
    QToolButton* UpDown3_Giu = nullptr;
    QCheckBox* Check2 = nullptr;       // 2 "PRONOSTICO STATISTICO"
    std::array<QRadioButton*, 3> Option1{};   // "posizioni ritardo", "omogeneo", "rit/freq"
    QLineEdit* Text4 = nullptr;        // "Estrazioni da esaminare" (W)
    QLineEdit* Text5 = nullptr;        // "Esamina fino all'estrazione" (U)
    QCheckBox* Check1 = nullptr;       // 3 "CASUALE"
    QCheckBox* Check4 = nullptr;       // 4 "COMBINAZIONE MAGICA!!"
    QPushButton* Command1 = nullptr;   // "Visualizza le statistiche per le tipologie di pronostico"
    QPushButton* axButton1 = nullptr;  // "Ok"
    QPushButton* axButton2 = nullptr;  // "Annulla"

    // The archive size T, taken at load for the check of Text5.
    std::int32_t TotaleEstrazioni = 0;

    int ordineChiusura() const override { return 14; }
    // Reads the archive, takes T (with the delay window's ranking when that window is closed) and
    // writes it into Text5.
    void Form_Load() override;

    // Shows the dialog modal; returns when it has closed (it is then unloaded).
    void MostraModale();

    // The spin buttons: one up or down, then into range.
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void UpDown2_UpClick();
    void UpDown2_DownClick();
    void UpDown3_UpClick();
    void UpDown3_DownClick();
    // The rules of the method boxes, run on every change of their state.
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    // The percentages stay complementary.
    void Text2_Change();
    void Text3_Change();
    // Lost focus of the window and draw boxes.
    void Text4_LostFocus();
    void Text5_LostFocus();

    void Command1_Click();   // the back-test window, modal
    void axButton1_Click();  // "Ok"
    void axButton2_Click();  // "Annulla"

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void reject() override { axButton2_Click(); }

private:
    // "PRONOSTICO SU RIT E FREQ": false when a ranking could not be computed.
    bool PronosticoRitFreq(int N);
    // The statistical forecast: false when its statistics could not be written.
    bool GeneraPronostico(int N);
    void CASUALE(int N);
    // Ticks the numbers of a set on the main window, in choosing order.
    void Spunta(const NumeriScelti& scelti, std::size_t da = 0);
    // Brings the count and the percentages into range before a method runs.
    int PreparaValori();

    Contesto& contesto_;
    std::unique_ptr<ArchivioPronostici> archivio_;
};

// "Crea pronostico" and the archive windows' "Imposta un pronostico": the dialog, fresh and modal.
void ApriPronostico(Contesto& c);

} // namespace quintora
