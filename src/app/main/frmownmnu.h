#pragma once
// src/app/main: the main window and what only it runs: start-up and shutdown (avvio.h,
// frmctrlschermo.h), the splash, and the handlers of its menus, toolbar and buttons (development,
// reductions, merge, condition items, system management). The only folder that includes the
// subsystem folders; nothing includes it but main.cpp and the tests.
//
// The main window: forecast grid, column grid, status bar, menus and toolbar.
// Menus and toolbar are built from one table each (creaMenu, creaToolbar): a new item is one row.
// Controls are public members named as the program names them (objectName = the same name,
// `chkPron_0`..`chkPron_89` for the array), so that other windows can read and write them.
// Command handlers stay thin: they check the progress-dialog guard and call the functions of
// gestionesistema.h / avvio.h or of the other subsystems.
#include <QCloseEvent>
#include <QMainWindow>
#include <array>
#include <vector>

#include "app/core/finestra_principale.h"
#include "app/core/registro.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QToolBar;
class QVBoxLayout;

namespace quintora {

class Contesto;
class GrigliaPronostico;
class ModelloColonne;

class frmOwnMnu : public QMainWindow, public Finestra, public FinestraPrincipale {
    Q_OBJECT
public:
    explicit frmOwnMnu(Contesto& contesto);
    ~frmOwnMnu() override;

    void Form_Load() override;
    void Form_Unload() override;

    // ---- forecast grid ----
    std::array<QPushButton*, 90> chkPron{};  // box i is number i + 1
    GrigliaPronostico* grigliaPronostico = nullptr;  // holds the boxes: their keyboard and focus mark
    QLabel* lblNumeri = nullptr;
    // Where the focus goes after a change, so that no box keeps it: it hands it to the forecast grid
    // (with no mark showing) and is never a Tab stop.
    QLineEdit* txtNoFocus = nullptr;
    // A change of box i, by the user or by code (connected to toggled).
    void chkPron_Click(int i);

    // ---- column grid (listing and deletion in visualizzazione.h) ----
    QTableView* MSFlexGrid1 = nullptr;
    ModelloColonne* modelloColonne = nullptr;  // model of MSFlexGrid1: column 0 ordinal, column 1 numbers
    QLabel* lblNumeroColonne = nullptr;        // "Numero Colonne:"
    QLabel* ListaCol = nullptr;
    // The selection marker (the grid's selected-text colour): white when the highlighted rows count
    // as a selection, black when they don't. White at start-up and whenever the grid gets the focus,
    // black after selected rows have been deleted.
    bool SelezioneValida() const override;
    void ImpostaSelezioneValida(bool valida) override;
    void MSFlexGrid1_GotFocus();

    // ---- command buttons ----
    QPushButton* axButton1 = nullptr;  // "SVILUPPO"
    QPushButton* axButton2 = nullptr;  // "CONDIZIONI"
    QPushButton* axButton3 = nullptr;  // "RIDUZIONE"
    QPushButton* axButton4 = nullptr;  // "VISUALIZZA"
    QPushButton* axButton5 = nullptr;  // "STAMPA"
    QPushButton* axButton6 = nullptr;  // "SPOGLIO"
    QPushButton* axButton7 = nullptr;  // "Aggiungi colonna"
    QPushButton* axButton8 = nullptr;  // "Elimina colonne"
    // Each one begins with the progress-dialog guard.
    void axButton1_Click();  // the development (also "Sviluppo" and the toolbar key "calcola")
    void axButton2_Click();  // the conditions editor
    void axButton3_Click();  // the reduction dialog
    void axButton4_Click();  // lists the active column set
    void axButton5_Click();  // the print choice
    void axButton6_Click();  // the checking window
    void axButton7_Click();  // a column typed by hand
    void axButton8_Click();  // deletes listed columns or a whole set

    // ---- frames where the command buttons go ----
    QGroupBox* FrameGestione = nullptr;        // "Gestione sistema": SVILUPPO .. SPOGLIO
    QVBoxLayout* layoutGestione = nullptr;
    QGroupBox* FrameVisualizzazione = nullptr;  // "Visualizzazione sestine": grid and its buttons
    QVBoxLayout* layoutPulsantiGriglia = nullptr;

    // ---- status bar (its four panels show Sistema::StatoSistema) ----
    QFrame* Frame4 = nullptr;
    QFrame* StatusBar1 = nullptr;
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
    // File
    QAction* Nuovo = nullptr;
    QAction* Apri = nullptr;
    QAction* Salva = nullptr;
    QAction* SalvaConNome = nullptr;
    QAction* EsportaComeMatrice = nullptr;
    QAction* StampaTabulato = nullptr;
    QAction* StampaSchedine = nullptr;
    QAction* Esci = nullptr;
    // Calcola
    QAction* Sviluppo = nullptr;
    QAction* Accorpa = nullptr;
    QAction* Disaccorpa = nullptr;
    QAction* PercentualiVincita = nullptr;
    QAction* DividiQuote = nullptr;
    // Condizioni: "Visualizza" (the editor), then the fourteen condition items by kind 1..14
    // (element 0 unused).
    QAction* ApriCondizioni = nullptr;
    std::array<QAction*, 15> vociCondizioni{};
    // Riduzione: the presets in the submenus Garanzia5 "N-1 (5 Punti)", Garanzia4, Garanzia3.
    QMenu* Garanzia5 = nullptr;
    QMenu* Garanzia4 = nullptr;
    QMenu* Garanzia3 = nullptr;
    QAction* Garanzia5al100 = nullptr;
    QAction* Garanzia5al90 = nullptr;
    QAction* Garanzia5al60 = nullptr;
    QAction* Garanzia4al100 = nullptr;
    QAction* Garanzia4al90 = nullptr;
    QAction* Garanzia4al60 = nullptr;
    QAction* Garanzia3al100 = nullptr;
    QAction* Garanzia3al90 = nullptr;
    QAction* Garanzia3al60 = nullptr;
    QAction* Garantisci5 = nullptr;
    QAction* Garantisci4 = nullptr;
    QAction* Garantisci3 = nullptr;
    QAction* RiduzioneOrtogonale = nullptr;
    QAction* SviluppoRidotto = nullptr;
    QAction* SistemaCruciverba = nullptr;
    QAction* ApplicaMatriceRiduzione = nullptr;
    // Visualizza
    QAction* Informazioni = nullptr;
    QAction* VisualizzaColonne = nullptr;
    QAction* Spoglio = nullptr;
    // Archivio
    QAction* ColonneVincenti = nullptr;
    QAction* StatisticheCondizioni = nullptr;
    QAction* GeneraPronostico = nullptr;
    QAction* Vincite = nullptr;
    QAction* AggiornaArchivio = nullptr;
    // ?
    QAction* InformazioniProgramma = nullptr;
    // Enables or disables the seven top-level menus (the progress dialog does, while loaded).
    void AbilitaMenuPrincipali(bool abilita) override;
    bool MenuPrincipaliAbilitati() const;

    // ---- toolbar ----
    QToolBar* Toolbar1 = nullptr;
    // The toolbar button of a key ("nuovo", "salva", "esci", ...), or nullptr.
    QAction* pulsanteToolbar(const QString& chiave) const;
    void Toolbar1_ButtonClick(const QString& chiave);

    // ---- commands of the menus (no guard: the menus are disabled while Form2 is loaded) ----
    void Nuovo_Click();
    void Apri_Click();
    void Salva_Click();
    void SalvaConNome_Click();
    void EsportaComeMatrice_Click();
    void StampaTabulato_Click();
    void StampaSchedine_Click();
    void Esci_Click();
    void Accorpa_Click();
    void Disaccorpa_Click();
    void PercentualiVincita_Click();
    void DividiQuote_Click();
    // The condition item of kind k (1..14), as clicked: the mark is read as it was before the click.
    void MnuCondizione_Click(int tipo);
    void RiduzioneOrtogonale_Click();
    void SviluppoRidotto_Click();
    void SistemaCruciverba_Click();
    void ApplicaMatriceRiduzione_Click();
    void Informazioni_Click();
    void ColonneVincenti_Click();
    void StatisticheCondizioni_Click();
    void GeneraPronostico_Click();
    void Vincite_Click();
    void AggiornaArchivio_Click();
    void InformazioniProgramma_Click();
    // The toolbar key "help": opens guida.pdf of the program folder with its associated program;
    // when the file is missing or no program can open it, a box says so and names the file.
    void ApriGuida();
    // "Salva" and the toolbar key "salva" together.
    void AbilitaSalva(bool abilita) override;

    // ---- the rest of FinestraPrincipale ----
    void ImpostaTitolo(const QString& titolo) override;
    void SegnaVoceCondizione(int tipo, bool segnata) override;
    QTableView* GrigliaColonne() override { return MSFlexGrid1; }
    ModelloColonne* ModelloGriglia() override { return modelloColonne; }
    QLabel* ConteggioGriglia() override { return ListaCol; }
    void TogliFuoco() override;
    bool PronosticoSpuntato(int numero) const override;
    void SpuntaPronostico(int numero, bool spuntato) override;
    void ImpostaConteggioPronostico(const QString& testo) override;
    void SvuotaSistema() override;

    // The progress-dialog guard of buttons and toolbar: false while Form2 is shown (the command must
    // do nothing); otherwise unloads a hidden Form2 and returns true.
    bool GuardiaForm2();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // Closing asked by the user (close box, system menu, keyboard): refused while the progress dialog
    // is shown, otherwise the exit's steps. A close while the program is ending goes ahead as it is.
    void closeEvent(QCloseEvent* evento) override;

private:
    void creaGrigliaPronostico(QWidget* contenitore);
    void creaGrigliaColonne(QWidget* centrale);    // FrameVisualizzazione and MSFlexGrid1
    void creaBarraDiStato(QWidget* centrale);      // Frame4 and StatusBar1
    void creaPulsanti();
    QPushButton* pulsante(const char* nome, const QString& titolo, const QString& suggerimento);
    void creaMenu();
    void creaToolbar();
    void aggiungiPulsanteToolbar(const QString& chiave, const QString& suggerimento, const QIcon& icona);
    void colora(int i);

    Contesto& contesto_;
    // The toolbar's table (key, tooltip, picture, handler), filled by creaToolbar.
    struct PulsanteToolbar;
    std::vector<PulsanteToolbar> pulsantiToolbar_;
};

} // namespace quintora
