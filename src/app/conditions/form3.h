#pragma once
// src/app/conditions: the conditions editor (this file), its settings (impostazioni.h) and their
// copy in the archive, and the glue that keeps editor and Condizioni menu in step (preparazione.h).
// Reads the archive (archive/archivio.h) for its suggestions.
//
// The conditions editor "Impostazione delle condizioni".
//
// Form3 is at once the lasting store of the condition settings (its base ImpostazioniCondizioni,
// whose members carry the controls' names: `carica<Form3>()->chkAttivo[k - 1]`,
// `->txtSomma[0]`, `->List2`) and the modal dialog that shows and edits them. It lives through
// the window registry: the first touch creates it hidden with the initial values, hiding keeps
// everything, unloading throws it away. Other parts of the program read and write the store and
// never the widgets; the dialog copies the store into its widgets whenever it is shown, and every
// edit in a widget goes straight into the store.
//
// The fifteen tabs stand in three rows of five tab buttons above the pages (SSTab1_0 .. SSTab1_14
// over the stacked pages SSTab1).
#include <QDialog>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "app/conditions/impostazioni.h"
#include "app/core/registro.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace quintora {

class Contesto;

class Form3 : public QDialog, public Finestra, public ImpostazioniCondizioni {
    Q_OBJECT
public:
    explicit Form3(Contesto& contesto);
    ~Form3() override;

    // Loading: the parameters get their initial sizes (every kind off), the menu marks go.
    void Form_Load() override;
    int ordineChiusura() const override { return 3; }

    // Shows the editor modal; returns when it has been hidden (by "Accetta") or unloaded.
    void Mostra();
    // Copies the store into the widgets.
    void aggiornaVista();

    // "Accetta" (also run by the development before every run, through CliccaAccetta). A field that
    // it can't read (CampoIllegibile) is refused with its message and nothing is accepted: the
    // parameters, the flags and the menu marks stay, and a shown editor stays open on the field's
    // tab with the field in focus. Returns whether it accepted.
    bool axButton1_Click();
    bool CliccaAccetta() { return axButton1_Click(); }
    // The refusal of "Accetta" without the rest: false, after the message, when a field can't be read.
    bool CampiLeggibili() { return !rifiuta(CampoIllegibile()); }
    // "Resetta": asks, then replaces the editor with a fresh one and shows it.
    void axButton2_Click();
    // "Suggerisci": asks how many recent draws to examine, then the archive parameters.
    void axButton3_Click();

    // The widgets, named (objectName) as the controls: chkAttivo_0, txtSomma_1, Combo8, List4, ...
    struct Controlli {
        QStackedWidget* SSTab1 = nullptr;
        std::array<QPushButton*, 15> schede{};     // the tab buttons SSTab1_0 .. SSTab1_14
        std::array<QLabel*, 15> aiuto{};           // the help text of each tab
        std::array<QPushButton*, 15> chkAttivo{};  // chkAttivo(k - 1) on its tab
        QPushButton* axButton1 = nullptr;
        QPushButton* axButton2 = nullptr;
        QPushButton* axButton3 = nullptr;
        QListWidget* List1 = nullptr;
        QLineEdit* Text1 = nullptr;
        QComboBox* Combo1 = nullptr;
        QComboBox* Combo2 = nullptr;
        QComboBox* Combo3 = nullptr;
        QComboBox* Combo5 = nullptr;
        QComboBox* Combo6 = nullptr;
        QComboBox* Combo7 = nullptr;
        QComboBox* Combo8 = nullptr;
        QComboBox* Combo9 = nullptr;
        QComboBox* Combo10 = nullptr;
        std::array<QPushButton*, 6> Check1{};
        std::array<QPushButton*, 90> chkNumeriCF{};
        std::array<QPushButton*, 7> chkPuntiCF{};
        QListWidget* List2 = nullptr;
        std::array<QPushButton*, 17> Command{};    // Command1 .. Command16 (Command11 apart)
        QListWidget* List3 = nullptr;
        std::array<QPushButton*, 4> chkGruppiPari{};
        std::array<QPushButton*, 7> chkGruppiDispari{};
        std::array<QPushButton*, 6> chkInterruzioniPD{};
        std::array<QPushButton*, 90> Check18{};
        QLineEdit* txtPosizioni = nullptr;
        QToolButton* UpDown10Su = nullptr;
        QToolButton* UpDown10Giu = nullptr;
        QPushButton* Check20 = nullptr;
        std::array<QPushButton*, 3> Command11{};
        std::array<QPushButton*, 7> Check2{};
        QListWidget* List4 = nullptr;
        std::map<Campo, QLineEdit*> campi;                                    // the numeric fields
        std::map<Campo, std::pair<QToolButton*, QToolButton*>> spin;          // their arrows: up, down
    };
    const Controlli& controlli() const { return ui_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;  // no way out but the three buttons
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // Construction (form3_schede.cpp): one function per tab, in tab order.
    struct Pagina {
        QWidget* widget;
        QVBoxLayout* contenuto;
    };
    void costruisci();
    Pagina pagina(int scheda);
    void schedaNumeriFissi();
    void schedaConsecutivita();
    void schedaInterruzioni();
    void schedaColonneFiltro();
    void schedaSezioni();
    void schedaSomma();
    void schedaPariDispari();
    void schedaDistanza();
    void schedaGruppi();
    void schedaInterruzioniPD();
    void schedaPosizioneNumeri();
    void schedaSequelePD();
    void schedaPuntiSuSestine();
    void schedaRitardoFrequenza();
    void schedaRecupero();
    void adattaAiuti();
    void mostraScheda(int scheda);
    // The pieces: each control that takes the keyboard joins the Tab order as it is made.
    void nelFuoco(QWidget* w);
    QPushButton* pulsante(QWidget* genitore, const QString& nome, const QString& titolo);
    QPushButton* casella(QWidget* genitore, const QString& nome, const QString& titolo, bool& valore);
    QComboBox* tendina(QWidget* genitore, const QString& nome, const QStringList& voci);
    QListWidget* lista(QWidget* genitore, const QString& nome);
    QWidget* campoConSpin(QWidget* genitore, Campo c);
    QHBoxLayout* etichettaECampo(QWidget* genitore, const QString& testo, Campo c);
    QGridLayout* grigliaNumeri(QWidget* genitore, const char* nome, std::array<bool, 90>& valori,
                               std::array<QPushButton*, 90>& caselle);
    QHBoxLayout* filaCaselle(QWidget* genitore, const char* nome, int quante, bool* valori, QPushButton** caselle);
    QVBoxLayout* colonnaComandi(QWidget* genitore, std::initializer_list<std::pair<int, const char*>> voci);
    QVBoxLayout* elencoAttive(QWidget* genitore, const QString& titolo, const QString& nome, QListWidget*& l);
    // The commands of the drop-down lists and of the list editors (form3.cpp).
    void collegaTendine();
    void collegaEditoriListe();

    void attivazione();
    void fuocoSuText1();
    // Shows the refusal of a field, if any, and moves a shown editor to it; true when it refused.
    bool rifiuta(const std::optional<CampoRifiutato>& rifiuto);
    // A field left with a text it can't take: its refusal is shown once the event that moved the
    // focus is over (not in the middle of a click), and only if by then the field still can't take
    // its text, the editor is still shown and no other refusal has been shown meanwhile. Nothing
    // is shown when a click moved the focus to "Accetta", which refuses the field itself, or to
    // "Resetta" or "Suggerisci", which ask their own question.
    void segnalaUscita(Campo c, Qt::FocusReason ragione);
    // Enter runs "Accetta" from the field that has the focus: the field is left first, as a click
    // with the mouse leaves it, so that its check on leaving runs before "Accetta" reads it.
    void esciDalCampoConFuoco();
    bool confermaReset(const QString& domanda);
    void aggiornaNumeri();

    Contesto& contesto_;
    Controlli ui_;
    std::array<bool, 90> abilitati_{};  // numbers of the forecast at the last activation
    bool inAggiornamento_ = false;
    int rifiutiMostrati_ = 0;  // refusals shown so far
    std::vector<QWidget*> catenaFuoco_;  // the Tab order, in reading order
};

// Runs the editor's "Accetta", creating the editor first when it is not loaded. False when the
// editor refused a field that it can't read (its message shown, nothing accepted).
bool CliccaAccetta(Contesto& c);
// Whether "Accetta" can read every field of the editor as it stands (creating the editor first
// when it is not loaded); when it can't, shows the refusal of the first field, as "Accetta" does,
// and returns false. The development asks it before it starts.
bool CampiCondizioniLeggibili(Contesto& c);

} // namespace quintora
