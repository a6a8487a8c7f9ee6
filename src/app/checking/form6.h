#pragma once
// The checking window "Spoglio colonne vincenti": the winning column and its jolly, the count of
// the active column set's columns in each category, the list of winning columns (Form8), the
// prizes and their total; "Salva esito" adds the outcome to the ledger of winnings, "memorizza"
// stores the winning column as a new draw, "Errori" shows the report of failed conditions (Form10).
//
// "Chiudi finestra" only hides the window, which keeps everything for the next opening; the
// window's close box, and Escape with it, unloads it (and Form8). While a check runs, the five
// buttons that could start another one or leave are disabled and the close box is refused.
//
// "Salva esito" is on only while the window shows a check that ran to its end, of the columns the
// system has now, against the winning column now typed, and not saved yet. The window forgets its
// check (counts, total, list of winning columns, report of errors) when the system's columns change
// or the winning column is typed otherwise, keeping what the player typed; a change during a run is
// applied when it ends. A run ended at the full list's question shows its counts, says how far it
// got (lblInterrotto) and cannot be saved. The prizes may change at any time: the total follows.
#include <QDialog>
#include <array>
#include <optional>

#include "app/core/registro.h"
#include "engine/checking/spoglio.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace quintora {

class Contesto;

class Form6 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form6(Contesto& contesto);

    QGroupBox* Frame1 = nullptr;                 // "Colonna vincente"
    std::array<QLineEdit*, 7> Text1{};           // the six winning numbers, then the jolly
    QPushButton* axButton4 = nullptr;            // "resetta"
    QPushButton* axButton5 = nullptr;            // "memorizza"
    std::array<QLabel*, NumeroCategorie> lblPunti{};
    QPushButton* axButton1 = nullptr;            // "Avvia ricerca"
    QProgressBar* ARProgressBar1 = nullptr;
    QGroupBox* Frame2 = nullptr;                 // "Vincite in €"
    std::array<QLineEdit*, CategoriePremiate> txtCifre{};
    QLabel* lblTotale = nullptr;
    QPushButton* axButton3 = nullptr;            // "Salva esito"
    QLabel* lblInterrotto = nullptr;             // how far a run ended early got; hidden otherwise
    std::array<QPushButton*, 3> axButton2{};     // "Colonne Vincenti", "Errori", "Chiudi finestra"

    // Lines the list of winning columns holds (a test may lower it).
    std::size_t capacitaElenco = CapacitaElencoVincenti;

    int ordineChiusura() const override { return 6; }
    // Fills the boxes with the last archived draw.
    void Form_Load() override;
    // Unloads Form8.
    void Form_Unload() override;
    // The check shown was of columns that are gone: forgotten now, or at the end of a run.
    void ColonneCambiate() override;

    void axButton1_Click();         // "Avvia ricerca"
    void axButton2_Click(int indice);
    void axButton3_Click();         // "Salva esito"
    void axButton4_Click();         // "resetta"
    void axButton5_Click();         // "memorizza"

    // Shows the window modal; returns when it is hidden or unloaded.
    void MostraModale();
    bool ricercaInCorso() const { return inCorso_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void ScriviConteggi(const Conteggi& c);
    void CalcolaTotale();
    void AbilitaPulsanti(bool abilita);
    void DimenticaSpoglio();
    // The winning column as a run reads the boxes; nothing, with the first box whose value is 0.
    std::optional<ColonnaVincente> LeggiColonnaVincente(std::size_t* casellaVuota = nullptr) const;
    // The boxes no longer hold the winning column of the check shown: it is forgotten.
    void ColonnaDigitata();

    Contesto& contesto_;
    ElencoVincenti elenco_;
    bool inCorso_ = false;
    bool colonneCambiate_ = false;  // announced during the run
    // The winning column of the check shown (counts of a run, whole or ended early).
    std::optional<ColonnaVincente> colonnaControllata_;
    bool daSalvare_ = false;  // the check shown ran to its end and was not saved yet
};

// The button "SPOGLIO", the menu item "Spoglio vincite" and the toolbar key "spoglio": the
// checking window, modal (the caller has unloaded the progress dialog, which must not be on screen).
void MostraSpoglio(Contesto& c);

} // namespace quintora
