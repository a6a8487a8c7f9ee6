/*
 * Builds the main window in one central layout: the 90-box forecast grid, a frame for system
 * commands, the column grid with its count, the version label and a four-panel status bar, plus
 * menus and a toolbar. The status panels are filled through a callback installed on Sistema, and
 * Form_Unload removes that callback again. Each change to a forecast box goes through
 * chkPron_Click, which switches off active conditions and recomputes the forecast and panel 1.
 * Commands first pass the Form2 guard and then delegate to the system, saving and exit functions,
 * asking to save before discarding an unsaved system.
 */
#include "app/core/frmownmnu.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/conditions/form3.h"
#include "app/conditions/preparazione.h"
#include "app/core/avvio.h"
#include "app/core/contesto.h"
#include "app/core/form2.h"
#include "app/core/frmsplash.h"
#include "app/core/gestionesistema.h"
#include "app/core/segnaposto.h"
#include "app/core/servizi_programma.h"
#include "app/core/versione.h"
#include "engine/core/formato.h"
#include "platform/cartella.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {

constexpr int Twip = 15;  // twips per pixel at 96 dpi

// This message is shown once per box change, however many of the fourteen conditions were active.
const QString MessaggioCondizioniAttive = QStringLiteral(
    "Ci sono delle condizioni attive, modificando il pronostico tali condizioni verranno disattivate.");

// The fourteen condition items of the Condizioni menu, by kind.
struct VoceCondizione {
    const char* nome;
    const char* titolo;
};
// Entry k - 1 describes condition kind k, matching vociCondizioni[k] and Form3::chkAttivo[k - 1].
const VoceCondizione VociCondizioni[14] = {
    {"MnuNumeriFissi", "Numeri Fissi"},       {"MnuConsecutivita", "Consecutività"},
    {"MnuInterruzioni", "Interruzioni"},      {"MnuColonneFiltro", "Colonne Filtro"},
    {"MnuSezioni", "Sezioni"},                {"MnuSomma", "Somma"},
    {"MnuPariDispari", "Pari e Dispari"},     {"MnuDistanza", "Distanza"},
    {"MnuGruppi", "Gruppi"},                  {"MnuInterruzioniPD", "InterruzioniPD"},
    {"MnuPosizioneNumeri", "PosizioniNumeri"}, {"MnuSequelePD", "SequelePD"},
    {"MnuPuntiSuSestine", "Punti su Sestine"}, {"MnuRecupero", "Recupero"}};

// The object name lets other code find the menu item by name. The action is owned by the menu.
QAction* voce(QMenu* menu, const char* nome, const QString& titolo) {
    QAction* a = menu->addAction(titolo);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

} // namespace

frmOwnMnu::frmOwnMnu(Contesto& contesto) : contesto_(contesto) {
    setObjectName(QStringLiteral("frmOwnMnu"));
    setWindowTitle(TitoloSenzaNome);

    auto* centrale = new QWidget(this);
    auto* colonne = new QVBoxLayout(centrale);
    auto* riga = new QHBoxLayout;
    // Stretch factor 1 gives the row of grid, commands and column list all the extra height,
    // leaving the version label and status bar at their natural size.
    colonne->addLayout(riga, 1);

    // Forecast grid.
    auto* areaPronostico = new QWidget(centrale);
    creaGrigliaPronostico(areaPronostico);
    riga->addWidget(areaPronostico, 0, Qt::AlignTop);

    // The command buttons of the system (added with their commands).
    FrameGestione = new QGroupBox(QStringLiteral("Gestione sistema"), centrale);
    FrameGestione->setObjectName(QStringLiteral("FrameGestione"));
    layoutGestione = new QVBoxLayout(FrameGestione);
    layoutGestione->addStretch(1);
    riga->addWidget(FrameGestione);

    // Column grid.
    FrameVisualizzazione = new QGroupBox(QStringLiteral("Visualizzazione sestine"), centrale);
    FrameVisualizzazione->setObjectName(QStringLiteral("FrameVisualizzazione"));
    auto* layoutGriglia = new QVBoxLayout(FrameVisualizzazione);
    MSFlexGrid1 = new QTableView(FrameVisualizzazione);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The model starts with no rows and two columns (ordinal and numbers) and is parented to the
    // view, which owns it.
    modelloColonne = new QStandardItemModel(0, 2, MSFlexGrid1);
    MSFlexGrid1->setModel(modelloColonne);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A fixed-pitch font keeps the numbers of every row aligned under each other.
    MSFlexGrid1->setFont(QFont(QStringLiteral("Monospace")));
    layoutGriglia->addWidget(MSFlexGrid1, 1);
    auto* rigaConteggio = new QHBoxLayout;
    // ListaCol holds the row count in plain digits and is rewritten whenever a row is appended or
    // the grid is cleared.
    ListaCol = new QLabel(QStringLiteral("0"), FrameVisualizzazione);
    ListaCol->setObjectName(QStringLiteral("ListaCol"));
    ListaCol->setFrameShape(QFrame::Panel);
    ListaCol->setFrameShadow(QFrame::Sunken);
    ListaCol->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rigaConteggio->addWidget(ListaCol);
    rigaConteggio->addStretch(1);
    layoutGriglia->addLayout(rigaConteggio);
    layoutPulsantiGriglia = new QVBoxLayout;  // "Aggiungi colonna", "Elimina colonne"
    layoutGriglia->addLayout(layoutPulsantiGriglia);
    riga->addWidget(FrameVisualizzazione, 1);

    lblVersion = new QLabel(centrale);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    colonne->addWidget(lblVersion, 0, Qt::AlignRight);

    // Status bar at the bottom, as wide as the window (the layout keeps it in place on resize).
    Frame4 = new QFrame(centrale);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* layoutStato = new QVBoxLayout(Frame4);
    layoutStato->setContentsMargins(0, 0, 0, 0);
    StatusBar1 = new QStatusBar(Frame4);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The panels go in slots 1..4 and slot 0 stays null, so a panel number from Sistema indexes
    // the array directly.
    for (int p = 1; p <= 4; ++p) {
        auto* l = new QLabel(StatusBar1);
        l->setObjectName(QStringLiteral("StatusBar1_Pannello%1").arg(p));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(l, 1);
        pannelli[static_cast<std::size_t>(p)] = l;
    }
    layoutStato->addWidget(StatusBar1);
    colonne->addWidget(Frame4);
    setCentralWidget(centrale);

    creaMenu();
    creaToolbar();

    // The panels show the system's status-bar record.
    Sistema& s = contesto_.sistema();
    // The callback captures this window and the Sistema. Form_Unload sets it to nullptr, so
    // Sistema stops writing into widgets of an unloaded window. Numbers outside 1..4 are ignored.
    s.pannelloCambiato = [this, &s](int p) {
        if (p >= 1 && p <= 4) pannelli[static_cast<std::size_t>(p)]->setText(QString::fromStdString(s.Pannello(p)));
    };
    // This calls the callback once per panel, so the labels show the record's current text from
    // the start.
    for (int p = 1; p <= 4; ++p) s.pannelloCambiato(p);

    // The new-version check, once, five seconds after the window was created.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Being single-shot, the timer fires once, 5000 ms after start.
    Timer1->setInterval(5000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmOwnMnu::Timer1_Timer);
    Timer1->start();
}

frmOwnMnu::~frmOwnMnu() = default;

void frmOwnMnu::creaGrigliaPronostico(QWidget* area) {
    auto* layout = new QVBoxLayout(area);
    auto* titolo = new QLabel(QStringLiteral("Pronostico"), area);
    titolo->setObjectName(QStringLiteral("lblPronostico"));
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    layout->addWidget(titolo);

    auto* rigaNumeri = new QHBoxLayout;
    auto* scelti = new QLabel(QStringLiteral("Numeri scelti"), area);
    scelti->setObjectName(QStringLiteral("lblNumeriScelti"));
    rigaNumeri->addWidget(scelti);
    lblNumeri = new QLabel(QStringLiteral("0"), area);
    lblNumeri->setObjectName(QStringLiteral("lblNumeri"));
    lblNumeri->setFrameShape(QFrame::Panel);
    lblNumeri->setFrameShadow(QFrame::Sunken);
    lblNumeri->setMinimumWidth(40);
    lblNumeri->setAlignment(Qt::AlignCenter);
    rigaNumeri->addWidget(lblNumeri);
    rigaNumeri->addStretch(1);
    // This 4x4 frameless edit only exists to take the focus away from a clicked box, as
    // chkPron_Click does at its end.
    txtNoFocus = new QLineEdit(area);
    txtNoFocus->setObjectName(QStringLiteral("txtNoFocus"));
    txtNoFocus->setFixedSize(4, 4);
    txtNoFocus->setFrame(false);
    rigaNumeri->addWidget(txtNoFocus);
    layout->addLayout(rigaNumeri);

    auto* griglia = new QGridLayout;
    griglia->setSpacing(2);
    QFont carattere(QStringLiteral("Sans Serif"), 12);
    carattere.setBold(true);
    // The boxes form 10 rows of 9. For example, i = 40 (number 41) lands in row 40/9 = 4, column
    // 40%9 = 4.
    for (int i = 0; i < 90; ++i) {
        auto* b = new QPushButton(QString::number(i + 1), area);
        b->setObjectName(QStringLiteral("chkPron_%1").arg(i));
        b->setCheckable(true);
        b->setFont(carattere);
        b->setFixedSize(38, 30);
        // With click focus only, Tab does not walk through the 90 boxes.
        b->setFocusPolicy(Qt::ClickFocus);
        chkPron[static_cast<std::size_t>(i)] = b;
        // This is called before the signal is connected, so the initial white background is set
        // without running chkPron_Click.
        colora(i);
        griglia->addWidget(b, i / 9, i % 9);
        // toggled also fires for setChecked from code, so programmatic changes run chkPron_Click
        // too, except under a QSignalBlocker.
        connect(b, &QPushButton::toggled, this, [this, i](bool) { chkPron_Click(i); });
    }
    layout->addLayout(griglia);
    layout->addStretch(1);
}

void frmOwnMnu::creaMenu() {
    QMenuBar* barra = menuBar();
    // Each top-level menu and its menu-bar action get separate object names; the action's name
    // ends in "_voce".
    auto menu = [&](const char* nome, const QString& titolo) {
        QMenu* m = barra->addMenu(titolo);
        m->setObjectName(QString::fromLatin1(nome));
        m->menuAction()->setObjectName(QString::fromLatin1(nome) + QStringLiteral("_voce"));
        return m;
    };
    MenuFile = menu("MenuFile", QStringLiteral("&File"));
    Calcola = menu("Calcola", QStringLiteral("&Calcola"));
    Condizioni = menu("Condizioni", QStringLiteral("&Condizioni"));
    Riduzione = menu("Riduzione", QStringLiteral("&Riduzione"));
    Visualizza = menu("Visualizza", QStringLiteral("&Visualizza"));
    Archivio = menu("Archivio", QStringLiteral("&Archivio"));
    Aiuto = menu("Aiuto", QStringLiteral("&?"));

    // File: Nuovo, Apri | Salva, Salva con nome, Esporta come matrice | Stampa su Tabulato,
    // Stampa su Schedine | Esci. Open, export and printing are added by their subsystems.
    Nuovo = voce(MenuFile, "Nuovo", QStringLiteral("&Nuovo sistema"));
    connect(Nuovo, &QAction::triggered, this, &frmOwnMnu::Nuovo_Click);
    MenuFile->addSeparator();
    Salva = voce(MenuFile, "Salva", QStringLiteral("&Salva"));
    connect(Salva, &QAction::triggered, this, &frmOwnMnu::Salva_Click);
    SalvaConNome = voce(MenuFile, "SalvaConNome", QStringLiteral("Salva &con nome..."));
    connect(SalvaConNome, &QAction::triggered, this, &frmOwnMnu::SalvaConNome_Click);
    MenuFile->addSeparator();
    Esci = voce(MenuFile, "Esci", QStringLiteral("&Esci"));
    connect(Esci, &QAction::triggered, this, &frmOwnMnu::Esci_Click);

    // Condizioni: "Visualizza" (the editor) goes first, then a separator and the fourteen kinds.
    Condizioni->addSeparator();
    // k runs over 1..14 so that vociCondizioni[k] is the item of kind k; element 0 stays null.
    for (int k = 1; k <= 14; ++k) {
        const auto& v = VociCondizioni[k - 1];
        QAction* a = voce(Condizioni, v.nome, QString::fromUtf8(v.titolo));
        a->setCheckable(true);
        vociCondizioni[static_cast<std::size_t>(k)] = a;
        // Until the toggle command exists a click changes nothing: the mark follows CondizioneAttiva.
        connect(a, &QAction::triggered, this, [this] { AggiornaMenuCondizioni(contesto_); });
    }
}

void frmOwnMnu::creaToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    QStyle* stile = style();
    // In order: nuovo, apri, salva, stampa, calcola, accorpa, disaccorpa, n-1, n-2, n-3, percentuali,
    // visualizza, quote, spoglio, archivio, help, esci. The others are added with their commands.
    aggiungiPulsanteToolbar(QStringLiteral("nuovo"), QStringLiteral("Crea un nuovo sistema"),
                            stile->standardIcon(QStyle::SP_FileIcon));
    aggiungiPulsanteToolbar(QStringLiteral("salva"), QStringLiteral("Salva il sistema"),
                            stile->standardIcon(QStyle::SP_DialogSaveButton));
    aggiungiPulsanteToolbar(QStringLiteral("esci"), QStringLiteral("Esce dal programma"),
                            stile->standardIcon(QStyle::SP_DialogCloseButton));
    // One handler serves the whole toolbar: the key kept in the action's data chooses the command.
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction* a) { Toolbar1_ButtonClick(a->data().toString()); });
}

// The key is stored both in the object name and in the data; pulsanteToolbar and the click handler
// read the data.
void frmOwnMnu::aggiungiPulsanteToolbar(const QString& chiave, const QString& suggerimento, const QIcon& icona) {
    QAction* a = Toolbar1->addAction(icona, suggerimento);
    a->setObjectName(QStringLiteral("Toolbar1_") + chiave);
    a->setData(chiave);
    a->setToolTip(suggerimento);
}

// The toolbar's actions are searched linearly for the first one whose data matches the key.
QAction* frmOwnMnu::pulsanteToolbar(const QString& chiave) const {
    for (QAction* a : Toolbar1->actions())
        if (a->data().toString() == chiave) return a;
    return nullptr;
}

// Valid for panels 1..4, the slots the constructor filled.
QString frmOwnMnu::testoPannello(int pannello) const {
    return pannelli.at(static_cast<std::size_t>(pannello))->text();
}

// The splash is shown and painted before the slower start-up work, and it is unloaded only after
// the window has been reset.
void frmOwnMnu::Form_Load() {
    Sistema& s = contesto_.sistema();
    auto* splash = contesto_.carica<frmSplash>();
    splash->show();
    splash->repaint();
    // Let the splash reach the screen; user input is not processed during the pause.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    splash->Pausa();

    LeggiCostoColonna(contesto_);
    // Widths in twips converted at 15 per pixel: 1600/15 = 106 and 2800/15 = 186 pixels.
    MSFlexGrid1->setColumnWidth(0, 1600 / Twip);
    MSFlexGrid1->setColumnWidth(1, 2800 / Twip);
    AzzeraDatiSistema(s);  // panels, forecast, column sets, description, saved
    // The current column and the active-condition flags are cleared here in addition to what
    // AzzeraDatiSistema resets.
    s.ColonnaCorrente.fill(0);
    s.SviluppoDaRifare = false;
    contesto_.parametri().CondizioneAttiva.fill(false);
    SvuotaQuoteSistema();
    AbilitaSalva(false);
    lblVersion->setText(VersioneProgramma());
    setWindowTitle(TitoloSenzaNome);
    contesto_.scarica<frmSplash>();
}

// The timer is stopped and the panel callback cleared before termination, so neither can reach
// this window afterwards.
void frmOwnMnu::Form_Unload() {
    Timer1->stop();
    contesto_.sistema().pannelloCambiato = nullptr;
    contesto_.TerminaProgramma();
}

void frmOwnMnu::Timer1_Timer() {
    Timer1->stop();
    ControllaAggiornamenti(contesto_);  // may end the program (installer started)
}

// A ticked box is yellow and an unticked one white. The colour is read from the current checked
// state, so it must be called after the state changes.
void frmOwnMnu::colora(int i) {
    QPushButton* b = chkPron[static_cast<std::size_t>(i)];
    b->setStyleSheet(b->isChecked() ? QStringLiteral("QPushButton { background-color: rgb(255, 255, 0); }")
                                    : QStringLiteral("QPushButton { background-color: rgb(255, 255, 255); }"));
}

void frmOwnMnu::chkPron_Click(int i) {
    QPushButton* casella = chkPron[static_cast<std::size_t>(i)];
    // 1. While the progress dialog is shown the forecast can't change: put the box back.
    if (Form2Mostrato(contesto_)) {
        // The blocker stops the reverting setChecked from firing toggled and re-entering this
        // handler.
        const QSignalBlocker blocco(casella);
        casella->setChecked(!casella->isChecked());
        return;
    }
    Sistema& s = contesto_.sistema();
    auto& attiva = contesto_.parametri().CondizioneAttiva;
    // 2-3. Conditions of the Condizioni menu are switched off (kind 15 is left to the editor).
    bool eraAttiva = false;
    // Each active kind is unticked in Form3 (loaded through carica), and the flag records that the
    // message is needed.
    for (int k = 1; k <= 14; ++k) {
        if (attiva[static_cast<std::size_t>(k)]) {
            contesto_.carica<Form3>()->chkAttivo[static_cast<std::size_t>(k - 1)] = false;
            eraAttiva = true;
        }
    }
    if (eraAttiva) {
        MsgBox(MessaggioCondizioniAttive, Pulsanti::OK, Icona::Information, QStringLiteral("Attenzione"));
        attiva.fill(false);
        AggiornaMenuCondizioni(contesto_);
    }
    // 4. Colour.
    colora(i);
    // 5. The forecast: the ticked boxes in index order.
    s.NumeriPronostico.assign(1, 0);
    for (int j = 0; j < 90; ++j)
        if (chkPron[static_cast<std::size_t>(j)]->isChecked()) s.NumeriPronostico.push_back(static_cast<std::int16_t>(j + 1));
    // 6-8.
    s.SistemaSalvato = false;
    // Marking the system unsaved makes the next Nuovo or exit ask about saving.
    lblNumeri->setText(QString::number(s.dimensionePronostico()));
    // Panel 1 shows the integral count with thousands separators, written through Sistema so the
    // panel callback updates the label.
    s.ImpostaPannello(1, "Sestine Integrali:  " + FormatoMigliaia(CalcolaIntegrali(s)));
    // 9-10.
    txtNoFocus->setFocus();
    // Focus leaves the clicked box before the conditions are prepared again for the new forecast.
    PreparaCondizioni(contesto_);
}

// Clearing the model's rows keeps its two columns.
void frmOwnMnu::SvuotaGrigliaColonne() {
    modelloColonne->setRowCount(0);
    ListaCol->setText(QStringLiteral("0"));
}

// Disabling a menu's bar action makes the whole menu unreachable, not just its items.
void frmOwnMnu::AbilitaMenuPrincipali(bool abilita) {
    for (QMenu* m : {MenuFile, Calcola, Condizioni, Riduzione, Visualizza, Archivio, Aiuto})
        m->menuAction()->setEnabled(abilita);
}

// This returns true only when all seven menus are enabled; one disabled menu makes it false.
bool frmOwnMnu::MenuPrincipaliAbilitati() const {
    for (QMenu* m : {MenuFile, Calcola, Condizioni, Riduzione, Visualizza, Archivio, Aiuto})
        if (!m->menuAction()->isEnabled()) return false;
    return true;
}

// If no "salva" toolbar button exists, only the menu item is changed.
void frmOwnMnu::AbilitaSalva(bool abilita) {
    Salva->setEnabled(abilita);
    if (QAction* a = pulsanteToolbar(QStringLiteral("salva"))) a->setEnabled(abilita);
}

// A shown Form2 blocks the command; a hidden one is unloaded before the command runs.
bool frmOwnMnu::GuardiaForm2() {
    if (Form2Mostrato(contesto_)) return false;
    contesto_.scarica<Form2>();
    return true;
}

// The guard comes first, so while Form2 is shown no toolbar key has any effect.
void frmOwnMnu::Toolbar1_ButtonClick(const QString& chiave) {
    if (!GuardiaForm2()) return;
    if (chiave == QLatin1String("nuovo")) Nuovo_Click();
    else if (chiave == QLatin1String("salva")) Salva_Click();
    else if (chiave == QLatin1String("esci")) Esci_Click();
    // A key not listed does nothing.
}

// This returns true when the system is already saved or the user answers anything but Yes. On Yes,
// the save dialog runs and only a failed save returns false.
bool frmOwnMnu::ChiediSalvataggio() {
    if (contesto_.sistema().SistemaSalvato) return true;
    if (MsgBox(QStringLiteral("Vuoi salvare il sistema in memoria?"), Pulsanti::YesNo, Icona::Question,
               QStringLiteral("Attenzione")) != Risposta::Yes)
        return true;
    // Saved or cancelled: go on. A save that failed keeps the system (it would be lost otherwise).
    return contesto_.SalvaConNome(contesto_) != EsitoSalvataggio::Fallito;
}

void frmOwnMnu::Nuovo_Click() {
    if (!ChiediSalvataggio()) return;
    AzzeraSistema(contesto_);
}

void frmOwnMnu::Salva_Click() { SalvaProvvisorio(contesto_); }

void frmOwnMnu::SalvaConNome_Click() { contesto_.SalvaConNome(contesto_); }

// The order matters: ask about saving, delete the page file in the program folder, close the
// program, then unload this window. A failed save stops before anything is deleted.
void frmOwnMnu::Esci_Click() {
    if (!ChiediSalvataggio()) return;
    EliminaFilePagina(CartellaProgramma());
    ChiudiProgramma(contesto_);
    contesto_.scarica<frmOwnMnu>();
}

void frmOwnMnu::closeEvent(QCloseEvent* evento) {
    // The program never closes its main window itself (it unloads it through the registry, which
    // only hides it), so a close event is always a request from the user or the desktop.
    if (Form2Mostrato(contesto_) || !ChiediSalvataggio()) {
        // An ignored event keeps the window open with the system untouched.
        evento->ignore();
        return;
    }
    EliminaFilePagina(CartellaProgramma());
    ChiudiProgramma(contesto_);
    evento->accept();
    contesto_.scarica<frmOwnMnu>();
}

} // namespace quintora
