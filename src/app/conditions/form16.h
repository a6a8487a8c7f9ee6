#pragma once
// "Parametri delle sestine in archivio": how the archived draws EsameDa..EsameTotale behaved under
// ten kinds of condition, shown read-only in the layout of the conditions editor (same control
// names), and "Imposta questi parametri", which turns the results into the editor's settings.
//
// The analysis runs in the load (engine: AnalizzaArchivio), so every opening computes afresh:
// open it with MostraParametriSestine, which unloads a previous instance first.
#include <QDialog>
#include <array>

#include "app/core/registro.h"
#include "engine/conditions/analisi_archivio.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QGridLayout;
class QVBoxLayout;

namespace quintora {

class Contesto;
class Form3;

class Form16 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form16(Contesto& contesto);

    // Reads the range's draws with one query and analyses them; on a failure shows the error and
    // keeps the values computed before it.
    void Form_Load() override;
    int ordineChiusura() const override { return 16; }

    // Shows the window modal, centred; returns when it has been closed or unloaded.
    void Mostra();

    // "Imposta questi parametri": the editor started afresh with the results, then shown.
    void axButton1_Click();
    // "Chiudi finestra".
    void axButton2_Click();

    // The position view: txtPosizioni changed; the spin arrows of UpDown10.
    void txtPosizioni_Change();
    void UpDown10_Click(bool su);

    // The results of the load (aSection, PosizioniN, nRitMedioMin, ... and how the analysis ended).
    const AnalisiArchivio& analisi() const { return analisi_; }

    struct Controlli {
        QStackedWidget* SSTab1 = nullptr;
        std::array<QPushButton*, 10> schede{};
        QComboBox* Combo1 = nullptr;
        QComboBox* Combo2 = nullptr;
        std::array<QPushButton*, 6> Check1{};
        QComboBox* Combo5 = nullptr;
        QListWidget* List3 = nullptr;
        std::array<QLineEdit*, 2> txtSomma{};
        QLineEdit* txtPariMin = nullptr;
        QLineEdit* txtPariMax = nullptr;
        QLineEdit* txtPariCons = nullptr;
        QLineEdit* txtDispariMin = nullptr;
        QLineEdit* txtDispariMax = nullptr;
        QLineEdit* txtDispariCons = nullptr;
        QLineEdit* txtDistanzaMin = nullptr;
        std::array<QPushButton*, 4> chkGruppiPari{};
        std::array<QPushButton*, 7> chkGruppiDispari{};
        std::array<QPushButton*, 6> chkInterruzioniPD{};
        QComboBox* Combo7 = nullptr;
        std::array<QPushButton*, 90> Check18{};
        QLineEdit* txtPosizioni = nullptr;
        QToolButton* UpDown10Su = nullptr;
        QToolButton* UpDown10Giu = nullptr;
        QComboBox* Combo10 = nullptr;
        QLineEdit* Text2 = nullptr;
        QPushButton* axButton1 = nullptr;
        QPushButton* axButton2 = nullptr;
    };
    const Controlli& controlli() const { return ui_; }

protected:
    void reject() override;

private:
    struct Pagina {
        QWidget* widget;
        QVBoxLayout* contenuto;
    };
    void costruisci();
    Pagina pagina(const QString& titolo, int etichetta, int testoEditore);
    void schedaConsecutivita();
    void schedaInterruzioni();
    void schedaSezioni();
    void schedaSomma();
    void schedaPariDispari();
    void schedaDistanza();
    void schedaGruppi();
    void schedaInterruzioniPD();
    void schedaPosizioniNumeri();
    void schedaPuntiSuSestine();
    void mostraScheda(int s);
    void mostraRisultati();
    void scriviEditore(Form3& e) const;

    Contesto& contesto_;
    Controlli ui_;
    AnalisiArchivio analisi_;
    std::vector<QLabel*> aiuti_;
};

// Opens the window afresh, modal, over the draws EsameDa..EsameTotale of the context.
void MostraParametriSestine(Contesto& c);

// Asks "Numero ultime sestine da esaminare? (1-R)" and sets EsameDa..EsameTotale to the last N of
// the R archived draws: N is taken as a whole number, more than R gives the whole archive. False,
// with nothing changed, when the box is cancelled or the answer is not a number of at least 1.
bool ChiediUltimeSestine(Contesto& c);

} // namespace quintora
