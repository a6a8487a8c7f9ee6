#pragma once
// The main window: forecast grid, column grid, status bar, menus and toolbar.
// Controls are public members named as the program names them (objectName = the same name,
// `chkPron_0`..`chkPron_89` for the array), so that other windows can read and write them.
// Command handlers stay thin: they check the progress-dialog guard and call the functions of
// gestionesistema.h / avvio.h or of the other subsystems.
#include <QCloseEvent>
#include <QMainWindow>
#include <array>

#include "app/core/registro.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QStatusBar;
class QTableView;
class QTimer;
class QToolBar;
class QVBoxLayout;

namespace quintora {

class Contesto;

class frmOwnMnu : public QMainWindow, public Finestra {
    Q_OBJECT
public:
    explicit frmOwnMnu(Contesto& contesto);
    ~frmOwnMnu() override;

    void Form_Load() override;
    void Form_Unload() override;

    // ---- forecast grid ----
    std::array<QPushButton*, 90> chkPron{};  // box i is number i + 1
    QLabel* lblNumeri = nullptr;
    QLineEdit* txtNoFocus = nullptr;
    // A change of box i, by the user or by code (connected to toggled).
    void chkPron_Click(int i);

    // ---- column grid ----
    QTableView* MSFlexGrid1 = nullptr;
    QStandardItemModel* modelloColonne = nullptr;  // model of MSFlexGrid1: column 0 ordinal, column 1 numbers
    QLabel* ListaCol = nullptr;
    // No rows, ListaCol "0".
    void SvuotaGrigliaColonne();

    // ---- frames where the command buttons go ----
    QGroupBox* FrameGestione = nullptr;        // "Gestione sistema": SVILUPPO .. SPOGLIO
    QVBoxLayout* layoutGestione = nullptr;
    QGroupBox* FrameVisualizzazione = nullptr;  // "Visualizzazione sestine": grid and its buttons
    QVBoxLayout* layoutPulsantiGriglia = nullptr;

    // ---- status bar (its four panels show Sistema::StatoSistema) ----
    QFrame* Frame4 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 5> pannelli{};  // 1..4
    QString testoPannello(int pannello) const;
    QLabel* lblVersion = nullptr;

    // ---- timer of the new-version check ----
    QTimer* Timer1 = nullptr;
    void Timer1_Timer();

    // ---- menus ----
    QMenu* MenuFile = nullptr;
    QMenu* Calcola = nullptr;
    QMenu* Condizioni = nullptr;
    QMenu* Riduzione = nullptr;
    QMenu* Visualizza = nullptr;
    QMenu* Archivio = nullptr;
    QMenu* Aiuto = nullptr;
    QAction* Nuovo = nullptr;
    QAction* Salva = nullptr;
    QAction* SalvaConNome = nullptr;
    QAction* Esci = nullptr;
    // The fourteen condition items of the Condizioni menu, by kind 1..14 (element 0 unused).
    std::array<QAction*, 15> vociCondizioni{};
    // Enables or disables the seven top-level menus (the progress dialog does, while loaded).
    void AbilitaMenuPrincipali(bool abilita);
    bool MenuPrincipaliAbilitati() const;

    // ---- toolbar ----
    QToolBar* Toolbar1 = nullptr;
    // The toolbar button of a key ("nuovo", "salva", "esci", ...), or nullptr.
    QAction* pulsanteToolbar(const QString& chiave) const;
    void Toolbar1_ButtonClick(const QString& chiave);

    // ---- commands ----
    void Nuovo_Click();
    void Salva_Click();
    void SalvaConNome_Click();
    void Esci_Click();
    // "Salva" and the toolbar key "salva" together.
    void AbilitaSalva(bool abilita);

    // The progress-dialog guard of buttons and toolbar: false while Form2 is shown (the command must
    // do nothing); otherwise unloads a hidden Form2 and returns true.
    bool GuardiaForm2();

    // The save question of "Nuovo sistema" and of the exit. Returns false only when the user chose
    // to save and the save failed: the caller must then keep the system.
    bool ChiediSalvataggio();

protected:
    // Closing asked by the user (close box, system menu, keyboard): refused while the progress dialog
    // is shown, otherwise the exit's steps.
    void closeEvent(QCloseEvent* evento) override;

private:
    void creaGrigliaPronostico(QWidget* contenitore);
    void creaMenu();
    void creaToolbar();
    void aggiungiPulsanteToolbar(const QString& chiave, const QString& suggerimento, const QIcon& icona);
    void colora(int i);

    Contesto& contesto_;
};

} // namespace quintora
