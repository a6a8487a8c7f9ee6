/*
 * Builds and runs the program's main window. It holds 90 toggle buttons for the forecast, the
 * Gestione sistema buttons, the column grid with its count, and a four-panel status bar; the menus
 * come from a table of rows and the toolbar from a table of keys. The buttons, every toolbar key
 * and the menu items that reuse a button handler first pass GuardiaForm2, which refuses while the
 * progress dialog is shown. They then hand the shared Contesto to free commands. The panels follow
 * Sistema through its pannelloCambiato callback, which is set in the constructor and cleared on
 * unload. Esci and the window's own close both ask to save, delete the page files and end the
 * program.
 */
#include "app/main/frmownmnu.h"
#include "app/main/griglia_pronostico.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

#include "app/archive/comando_aggiorna_archivio.h"
#include "app/archive/form12.h"
#include "app/checking/form18.h"
#include "app/checking/form6.h"
#include "app/checking/form9.h"
#include "app/conditions/form3.h"
#include "app/conditions/preparazione.h"
#include "app/forecasts/form14.h"
#include "app/main/accorpa_comandi.h"
#include "app/main/avvio.h"
#include "app/main/comando_sviluppo.h"
#include "app/main/comandiriduzione.h"
#include "app/core/contesto.h"
#include "app/core/domanda_salvataggio.h"
#include "app/core/form2.h"
#include "app/main/frmsplash.h"
#include "app/main/gestionesistema.h"
#include "app/core/quote_sistema.h"
#include "app/printing/form20.h"
#include "app/printing/form21.h"
#include "app/printing/form23.h"
#include "app/persistence/comandi_file.h"
#include "app/printing/form20.h"
#include "app/printing/form21.h"
#include "app/printing/form23.h"
#include "app/core/modellocolonne.h"
#include "app/core/servizi_programma.h"
#include "app/core/versione.h"
#include "app/core/visualizzazione.h"
#include "app/reduction/form26.h"
#include "app/reduction/form27.h"
#include "app/reduction/form28.h"
#include "app/reduction/form4.h"
#include "engine/core/formato.h"
#include "platform/apertura.h"
#include "platform/barra_applicazioni.h"
#include "platform/cartella.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {

// Shown on a forecast change that finds any condition of kinds 1..14 active, just before the flags
// are cleared.
const QString MessaggioCondizioniAttive = QStringLiteral(
    "Ci sono delle condizioni attive, modificando il pronostico tali condizioni verranno disattivate.");

} // namespace

// One toolbar button: its key, tooltip, picture and handler, in the toolbar's order.
struct frmOwnMnu::PulsanteToolbar {
    // Stored in the toolbar action's data and matched exactly, case included, by
    // Toolbar1_ButtonClick.
    const char* chiave;
    const char* suggerimento;
    QStyle::StandardPixmap icona;
    // Called with the window itself, so member handlers and the lambdas built by rapida both fit.
    std::function<void(frmOwnMnu&)> comando;
};

// The order of construction matters: the frames, the grid and its layouts must exist before
// creaPulsanti reparents buttons into them, and the panel labels must exist before the callback
// below fills them.
frmOwnMnu::frmOwnMnu(Contesto& contesto) : contesto_(contesto) {
    // Keeps a SalvaConNome command already placed in the context; only an empty slot gets the one
    // from comandi_file.
    if (!contesto_.SalvaConNome) contesto_.SalvaConNome = quintora::SalvaConNome;
    setObjectName(QStringLiteral("frmOwnMnu"));
    setWindowTitle(TitoloSenzaNome);
    // The owner of every dialog and box that opens while no other window of the program is active.
    RegistraFinestraPrincipale(this);

    auto* centrale = new QWidget(this);
    // The window's contents with their margins, then the status bar's frame edge to edge.
    auto* esterno = new QVBoxLayout(centrale);
    // No outer margins, so the status bar frame reaches the window's edges; the usual margins go
    // on the inner layout instead.
    esterno->setContentsMargins(0, 0, 0, 0);
    esterno->setSpacing(0);
    auto* colonne = new QVBoxLayout;
    {
        QStyle* st = style();
        // The style's layout metrics give the contents the platform's ordinary margins on all four
        // sides.
        colonne->setContentsMargins(st->pixelMetric(QStyle::PM_LayoutLeftMargin), st->pixelMetric(QStyle::PM_LayoutTopMargin),
                                    st->pixelMetric(QStyle::PM_LayoutRightMargin),
                                    st->pixelMetric(QStyle::PM_LayoutBottomMargin));
    }
    // Stretch 1 gives all extra height to the contents, while the status bar keeps its own height.
    esterno->addLayout(colonne, 1);
    auto* riga = new QHBoxLayout;
    colonne->addLayout(riga, 1);

    // Forecast grid.
    auto* areaPronostico = new QWidget(centrale);
    creaGrigliaPronostico(areaPronostico);
    // AlignTop keeps the forecast grid at its natural size at the top of the row instead of
    // spreading it.
    riga->addWidget(areaPronostico, 0, Qt::AlignTop);

    // The command buttons of the system (added with their commands).
    FrameGestione = new QGroupBox(QStringLiteral("Gestione sistema"), centrale);
    FrameGestione->setObjectName(QStringLiteral("FrameGestione"));
    layoutGestione = new QVBoxLayout(FrameGestione);
    // The stretch stays last: creaPulsanti inserts the six buttons from index 0 upwards, so they
    // stack above it at the top of the frame.
    layoutGestione->addStretch(1);
    riga->addWidget(FrameGestione);

    // Column grid.
    creaGrigliaColonne(centrale);
    // Stretch factor 1: extra width goes to the column grid, not to the forecast or the buttons.
    riga->addWidget(FrameVisualizzazione, 1);

    lblVersion = new QLabel(centrale);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    colonne->addWidget(lblVersion, 0, Qt::AlignRight);

    // Status bar at the bottom, as wide as the window (the layout keeps it there on every resize).
    creaBarraDiStato(centrale);
    // Added after the content layout, so the status bar is the last item of the outer layout and
    // sits at the bottom.
    esterno->addWidget(Frame4);
    setCentralWidget(centrale);

    // Needs FrameGestione, FrameVisualizzazione and layoutPulsantiGriglia, which are built above.
    creaPulsanti();
    ImpostaSelezioneValida(true);
    // Menus before toolbar: AbilitaSalva, called from Form_Load, needs both the Salva item and the
    // "salva" key.
    creaMenu();
    creaToolbar();

    // The panels show the system's status-bar record.
    Sistema& s = contesto_.sistema();
    // Panels are numbered 1..4 like Sistema::Pannello; any other number is ignored, so slot 0 of
    // pannelli is never touched here.
    s.pannelloCambiato = [this, &s](int p) {
        if (p >= 1 && p <= 4) pannelli[static_cast<std::size_t>(p)]->setText(QString::fromStdString(s.Pannello(p)));
    };
    // Fills each panel with the record's current text at once, instead of waiting for the first
    // change.
    for (int p = 1; p <= 4; ++p) s.pannelloCambiato(p);

    // The new-version check, once, five seconds after the window was created.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // 5000 ms, fired once by the single-shot setting.
    Timer1->setInterval(5000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmOwnMnu::Timer1_Timer);
    Timer1->start();
}

frmOwnMnu::~frmOwnMnu() = default;

void frmOwnMnu::creaGrigliaColonne(QWidget* centrale) {
    FrameVisualizzazione = new QGroupBox(QStringLiteral("Visualizzazione sestine"), centrale);
    FrameVisualizzazione->setObjectName(QStringLiteral("FrameVisualizzazione"));
    auto* layoutGriglia = new QVBoxLayout(FrameVisualizzazione);
    MSFlexGrid1 = new QTableView(FrameVisualizzazione);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The model backs the view; its rows are what ElencaColonneSistema and the other column
    // commands show.
    modelloColonne = new ModelloColonne(MSFlexGrid1);
    MSFlexGrid1->setModel(modelloColonne);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Whole rows, one contiguous block at a time, and cells can't be edited; Elimina colonne works
    // on that block.
    MSFlexGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setWordWrap(false);
    MSFlexGrid1->setGridStyle(Qt::SolidLine);
    // The style sheet sets the grid line colour, which SolidLine alone leaves to the style.
    MSFlexGrid1->setStyleSheet(QStringLiteral("QTableView { gridline-color: black; }"));
    {
        // Fixed-pitch, so that the three-character fields line up.
        QFont carattere(QStringLiteral("Courier New"));
        carattere.setPointSizeF(11.25);
        carattere.setStyleHint(QFont::Monospace);
        carattere.setFixedPitch(true);
        MSFlexGrid1->setFont(carattere);
        // Uniform rows: the header keeps no per-row sizes, however many rows are listed.
        QHeaderView* righe = MSFlexGrid1->verticalHeader();
        righe->setSectionResizeMode(QHeaderView::Fixed);
        // Row height is the font's line height plus 4 px; for example, a 17 px line gives 21 px
        // rows.
        righe->setDefaultSectionSize(QFontMetrics(carattere).height() + 4);
        QPalette tavolozza = MSFlexGrid1->palette();
        // Only the Base colour is set here; the selection colours come from
        // ImpostaSelezioneValida.
        tavolozza.setColor(QPalette::Base, SfondoColonne);
        MSFlexGrid1->setPalette(tavolozza);
    }
    ImpostaSelezioneValida(true);
    // Sizes the grid's columns; Form_Load calls it again once the window is loaded.
    DimensionaGrigliaColonne(MSFlexGrid1);
    // Routes the grid's FocusIn to MSFlexGrid1_GotFocus through eventFilter, so a focused grid
    // always shows a valid selection.
    MSFlexGrid1->installEventFilter(this);
    layoutGriglia->addWidget(MSFlexGrid1, 1);
    auto* rigaConteggio = new QHBoxLayout;
    lblNumeroColonne = new QLabel(QStringLiteral("Numero Colonne:"), FrameVisualizzazione);
    lblNumeroColonne->setObjectName(QStringLiteral("lblNumeroColonne"));
    rigaConteggio->addWidget(lblNumeroColonne);
    ListaCol = new QLabel(QStringLiteral("0"), FrameVisualizzazione);
    ListaCol->setObjectName(QStringLiteral("ListaCol"));
    ListaCol->setFrameShape(QFrame::Panel);
    ListaCol->setFrameShadow(QFrame::Sunken);
    ListaCol->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A minimum width keeps the right-aligned count readable for large numbers of columns.
    ListaCol->setMinimumWidth(90);
    rigaConteggio->addWidget(ListaCol);
    rigaConteggio->addStretch(1);
    layoutGriglia->addLayout(rigaConteggio);
    layoutPulsantiGriglia = new QVBoxLayout;  // "Aggiungi colonna", "Elimina colonne"
    layoutGriglia->addLayout(layoutPulsantiGriglia);
}

void frmOwnMnu::creaBarraDiStato(QWidget* centrale) {
    Frame4 = new QFrame(centrale);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* layoutStato = new QVBoxLayout(Frame4);
    layoutStato->setContentsMargins(0, 0, 0, 0);
    // The four panels side by side, down to the window's bottom edge (no size grip, no strip).
    StatusBar1 = new QFrame(Frame4);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto* layoutPannelli = new QHBoxLayout(StatusBar1);
    // No bottom margin, so the panels reach the window's bottom edge.
    layoutPannelli->setContentsMargins(2, 2, 2, 0);
    layoutPannelli->setSpacing(2);
    for (int p = 1; p <= 4; ++p) {
        auto* l = new QLabel(StatusBar1);
        l->setObjectName(QStringLiteral("StatusBar1_Pannello%1").arg(p));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        layoutPannelli->addWidget(l, 1);
        // Stored at 1..4 so that panel numbers index the array directly, as the callback and
        // testoPannello do.
        pannelli[static_cast<std::size_t>(p)] = l;
    }
    layoutStato->addWidget(StatusBar1);
}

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
    layout->addLayout(rigaNumeri);

    // The boxes, one stop of the Tab key (arrows and Space inside it).
    grigliaPronostico = new GrigliaPronostico(9, area);
    QFont carattere(QStringLiteral("Sans Serif"), 12);
    carattere.setBold(true);
    // One checkable button per number: index i holds number i + 1, the mapping that
    // PronosticoSpuntato, SpuntaPronostico and chkPron_Click rely on.
    for (int i = 0; i < 90; ++i) {
        auto* b = new QPushButton(QString::number(i + 1), grigliaPronostico);
        b->setObjectName(QStringLiteral("chkPron_%1").arg(i));
        b->setCheckable(true);
        b->setFont(carattere);
        b->setFixedSize(38, 30);
        chkPron[static_cast<std::size_t>(i)] = b;
        // Gives the button its unchecked colour from the start; later colours follow each toggle
        // in chkPron_Click.
        colora(i);
        grigliaPronostico->aggiungi(b);
        // Every toggle runs chkPron_Click, whether it comes from a click or from a call to
        // setChecked (SpuntaPronostico included).
        connect(b, &QPushButton::toggled, this, [this, i](bool) { chkPron_Click(i); });
    }
    layout->addWidget(grigliaPronostico);
    // Takes the focus off the boxes and the column grid after a change. It has no size and no Tab
    // stop, and hands the focus to the forecast grid, so the focus never seems to vanish into it.
    txtNoFocus = new QLineEdit(area);
    txtNoFocus->setObjectName(QStringLiteral("txtNoFocus"));
    txtNoFocus->setFixedSize(0, 0);
    txtNoFocus->setFrame(false);
    txtNoFocus->setFocusPolicy(Qt::NoFocus);
    txtNoFocus->setFocusProxy(grigliaPronostico);
    // Sits invisibly in the numbers row; its only job is to receive the focus from TogliFuoco and
    // chkPron_Click.
    rigaNumeri->addWidget(txtNoFocus);
    layout->addStretch(1);
}

void frmOwnMnu::creaPulsanti() {
    // "Gestione sistema": the six commands of the system, above the frame's stretch.
    const struct {
        QPushButton** dove;
        const char* nome;
        const char* titolo;
        const char* suggerimento;
        void (frmOwnMnu::*comando)();
    } gestione[] = {
        {&axButton1, "axButton1", "SVILUPPO", "Avvia lo sviluppo del sistema", &frmOwnMnu::axButton1_Click},
        {&axButton2, "axButton2", "CONDIZIONI", "Apre la finestra delle condizioni", &frmOwnMnu::axButton2_Click},
        {&axButton3, "axButton3", "RIDUZIONE", "Riduce le colonne condizionate", &frmOwnMnu::axButton3_Click},
        {&axButton4, "axButton4", "VISUALIZZA", "Visualizza le sestine del sistema", &frmOwnMnu::axButton4_Click},
        {&axButton5, "axButton5", "STAMPA", "Stampa le sestine su tabulato/schedine", &frmOwnMnu::axButton5_Click},
        {&axButton6, "axButton6", "SPOGLIO", "Apre la finestra di spoglio", &frmOwnMnu::axButton6_Click},
    };
    // Inserting at positions 0, 1, 2 and onwards keeps the table's order above the frame's
    // stretch.
    int posizione = 0;
    for (const auto& g : gestione) {
        *g.dove = pulsante(g.nome, QString::fromUtf8(g.titolo), QString::fromUtf8(g.suggerimento));
        (*g.dove)->setParent(FrameGestione);
        layoutGestione->insertWidget(posizione++, *g.dove);
        connect(*g.dove, &QPushButton::clicked, this, g.comando);
    }
    // Under the column grid.
    axButton7 = pulsante("axButton7", QStringLiteral("Aggiungi colonna"),
                         QStringLiteral("Aggiunge una colonna a quelle del sistema"));
    axButton8 = pulsante("axButton8", QStringLiteral("Elimina colonne"),
                         QStringLiteral("Elimina le colonne selezionate in lista"));
    // The two grid buttons go under the count row, in the order Aggiungi, Elimina.
    for (QPushButton* b : {axButton7, axButton8}) {
        b->setParent(FrameVisualizzazione);
        layoutPulsantiGriglia->addWidget(b);
    }
    connect(axButton7, &QPushButton::clicked, this, &frmOwnMnu::axButton7_Click);
    connect(axButton8, &QPushButton::clicked, this, &frmOwnMnu::axButton8_Click);
}

QPushButton* frmOwnMnu::pulsante(const char* nome, const QString& titolo, const QString& suggerimento) {
    auto* b = new QPushButton(titolo, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(suggerimento);
    // Autodefault is switched off, so no button becomes a default button when it takes the focus.
    b->setAutoDefault(false);
    return b;
}

namespace {

// One row of a menu table: a top menu, a submenu and its end, an item with its handler, one of the
// fourteen condition items, or a separator. The rows are read top to bottom like the menus.
struct RigaMenu {
    enum class Tipo { Menu, Sottomenu, FineSottomenu, Voce, Condizione, Separatore };
    Tipo tipo = Tipo::Separatore;
    const char* nome = nullptr;    // objectName of the menu or item
    const char* titolo = nullptr;  // caption, "&" before the access key
    // Member that receives the created menu; used by Menu and Sottomenu rows.
    QMenu* frmOwnMnu::*menu = nullptr;
    // Member that receives the created action; used by Voce rows.
    QAction* frmOwnMnu::*azione = nullptr;
    // Handler for a Voce row, called with the window when the item is triggered.
    std::function<void(frmOwnMnu&)> comando = {};
    int condizione = 0;  // kind 1..14 of a condition item
};

RigaMenu Menu(const char* nome, const char* titolo, QMenu* frmOwnMnu::*menu) {
    // Designated initialisers leave every other field at its default, so a Menu row has no action
    // and no command.
    return {.tipo = RigaMenu::Tipo::Menu, .nome = nome, .titolo = titolo, .menu = menu};
}
RigaMenu Sottomenu(const char* nome, const char* titolo, QMenu* frmOwnMnu::*menu) {
    return {.tipo = RigaMenu::Tipo::Sottomenu, .nome = nome, .titolo = titolo, .menu = menu};
}
// Ends a submenu: the following rows go back into the top menu.
RigaMenu FineSottomenu() { return {.tipo = RigaMenu::Tipo::FineSottomenu}; }
RigaMenu Voce(const char* nome, const char* titolo, QAction* frmOwnMnu::*azione,
              std::function<void(frmOwnMnu&)> comando) {
    return {.tipo = RigaMenu::Tipo::Voce, .nome = nome, .titolo = titolo, .azione = azione, .comando = std::move(comando)};
}
RigaMenu Condizione(const char* nome, const char* titolo, int tipo) {
    return {.tipo = RigaMenu::Tipo::Condizione, .nome = nome, .titolo = titolo, .condizione = tipo};
}
RigaMenu Separatore() { return {.tipo = RigaMenu::Tipo::Separatore}; }

} // namespace


void frmOwnMnu::creaMenu() {
    using M = frmOwnMnu;
    // A factory: each call captures its own punti and modo, so each of the nine preset items gets
    // a distinct handler.
    const auto preimpostata = [](int punti, ModoGaranzia modo) {
        return [punti, modo](M& f) { ApriRiduzionePreimpostata(f.contesto_, punti, modo); };
    };
    // Same pattern for the three completions: 5, 4 and 3 points at 100%.
    const auto garantisci = [](int punti) { return [punti](M& f) { CompletaGaranzia(f.contesto_, punti); }; };
    // The three captions are reused under each of the three guarantee submenus.
    const char* const al100 = "Garanzia di vincita al &100%";
    const char* const al90 = "Garanzia di vincita al &90%";
    const char* const al60 = "Garanzia di vincita al &60-90%";
    // Rows are read in order. Every row other than Menu goes into the last Menu or Sottomenu above
    // it, so the table must open with a Menu row.
    const RigaMenu righe[] = {
        Menu("MenuFile", "&File", &M::MenuFile),
        Voce("Nuovo", "&Nuovo sistema", &M::Nuovo, &M::Nuovo_Click),
        Voce("Apri", "&Apri sistema", &M::Apri, &M::Apri_Click),
        Separatore(),
        Voce("Salva", "&Salva", &M::Salva, &M::Salva_Click),
        Voce("SalvaConNome", "Salva &con nome...", &M::SalvaConNome, &M::SalvaConNome_Click),
        Voce("EsportaComeMatrice", "Esporta come &matrice", &M::EsportaComeMatrice, &M::EsportaComeMatrice_Click),
        Separatore(),
        Voce("StampaTabulato", "Stampa su &Tabulato", &M::StampaTabulato, &M::StampaTabulato_Click),
        Voce("StampaSchedine", "Stampa su Sc&hedine", &M::StampaSchedine, &M::StampaSchedine_Click),
        Separatore(),
        Voce("Esci", "&Esci", &M::Esci, &M::Esci_Click),

        Menu("Calcola", "&Calcola", &M::Calcola),
        Voce("Sviluppo", "&Sviluppo sistema condizionato", &M::Sviluppo, &M::axButton1_Click),
        Separatore(),
        Voce("Accorpa", "Accorpa", &M::Accorpa, &M::Accorpa_Click),
        Voce("Disaccorpa", "Disaccorpa", &M::Disaccorpa, &M::Disaccorpa_Click),
        Separatore(),
        Voce("PercentualiVincita", "Percentuali di vincita", &M::PercentualiVincita, &M::PercentualiVincita_Click),
        Separatore(),
        Voce("DividiQuote", "Divisione in quote", &M::DividiQuote, &M::DividiQuote_Click),

        // Every top menu has a letter of its own: Alt+C is Calcola's, Condizioni takes its "o".
        Menu("Condizioni", "C&ondizioni", &M::Condizioni),
        Voce("ApriCondizioni", "&Visualizza", &M::ApriCondizioni, &M::axButton2_Click),
        Separatore(),
        Condizione("MnuNumeriFissi", "Numeri Fissi", 1),
        Condizione("MnuConsecutivita", "Consecutività", 2),
        Condizione("MnuInterruzioni", "Interruzioni", 3),
        Condizione("MnuColonneFiltro", "Colonne Filtro", 4),
        Condizione("MnuSezioni", "Sezioni", 5),
        Condizione("MnuSomma", "Somma", 6),
        Condizione("MnuPariDispari", "Pari e Dispari", 7),
        Condizione("MnuDistanza", "Distanza", 8),
        Condizione("MnuGruppi", "Gruppi", 9),
        Condizione("MnuInterruzioniPD", "InterruzioniPD", 10),
        Condizione("MnuPosizioneNumeri", "PosizioniNumeri", 11),
        Condizione("MnuSequelePD", "SequelePD", 12),
        Condizione("MnuPuntiSuSestine", "Punti su Sestine", 13),
        Condizione("MnuRecupero", "Recupero", 14),

        Menu("Riduzione", "&Riduzione", &M::Riduzione),
        Sottomenu("Garanzia5", "N-1 (5 Punti)", &M::Garanzia5),
        Voce("Garanzia5al100", al100, &M::Garanzia5al100, preimpostata(5, ModoGaranzia::Al100)),
        Voce("Garanzia5al90", al90, &M::Garanzia5al90, preimpostata(5, ModoGaranzia::Al90)),
        Voce("Garanzia5al60", al60, &M::Garanzia5al60, preimpostata(5, ModoGaranzia::Al60_90)),
        FineSottomenu(),
        Sottomenu("Garanzia4", "N-2 (4 Punti)", &M::Garanzia4),
        Voce("Garanzia4al100", al100, &M::Garanzia4al100, preimpostata(4, ModoGaranzia::Al100)),
        Voce("Garanzia4al90", al90, &M::Garanzia4al90, preimpostata(4, ModoGaranzia::Al90)),
        Voce("Garanzia4al60", al60, &M::Garanzia4al60, preimpostata(4, ModoGaranzia::Al60_90)),
        FineSottomenu(),
        Sottomenu("Garanzia3", "N-3 (3 Punti)", &M::Garanzia3),
        Voce("Garanzia3al100", al100, &M::Garanzia3al100, preimpostata(3, ModoGaranzia::Al100)),
        Voce("Garanzia3al90", al90, &M::Garanzia3al90, preimpostata(3, ModoGaranzia::Al90)),
        Voce("Garanzia3al60", al60, &M::Garanzia3al60, preimpostata(3, ModoGaranzia::Al60_90)),
        FineSottomenu(),
        Separatore(),
        Voce("Garantisci5", "5 Punti al 100%", &M::Garantisci5, garantisci(5)),
        Voce("Garantisci4", "4 Punti al 100%", &M::Garantisci4, garantisci(4)),
        Voce("Garantisci3", "3 Punti al 100%", &M::Garantisci3, garantisci(3)),
        Separatore(),
        Voce("RiduzioneOrtogonale", "Riduzione ortogonale", &M::RiduzioneOrtogonale, &M::RiduzioneOrtogonale_Click),
        Separatore(),
        Voce("SviluppoRidotto", "Sviluppo ridotto", &M::SviluppoRidotto, &M::SviluppoRidotto_Click),
        Separatore(),
        Voce("SistemaCruciverba", "Sistema a Cruciverba", &M::SistemaCruciverba, &M::SistemaCruciverba_Click),
        Separatore(),
        Voce("ApplicaMatriceRiduzione", "Applica matrice di riduzione", &M::ApplicaMatriceRiduzione,
             &M::ApplicaMatriceRiduzione_Click),

        Menu("Visualizza", "&Visualizza", &M::Visualizza),
        Voce("Informazioni", "Informazioni sul sistema", &M::Informazioni, &M::Informazioni_Click),
        Separatore(),
        Voce("VisualizzaColonne", "Visualizza colonne", &M::VisualizzaColonne, &M::axButton4_Click),
        Separatore(),
        Voce("Spoglio", "Spoglio vincite", &M::Spoglio, &M::axButton6_Click),

        Menu("Archivio", "&Archivio", &M::Archivio),
        Voce("ColonneVincenti", "Estrazioni", &M::ColonneVincenti, &M::ColonneVincenti_Click),
        Voce("StatisticheCondizioni", "Elabora condizioni", &M::StatisticheCondizioni, &M::StatisticheCondizioni_Click),
        Voce("GeneraPronostico", "Crea pronostico", &M::GeneraPronostico, &M::GeneraPronostico_Click),
        Separatore(),
        Voce("Vincite", "Statistiche Vincite", &M::Vincite, &M::Vincite_Click),
        Voce("AggiornaArchivio", "Aggiorna archivio", &M::AggiornaArchivio, &M::AggiornaArchivio_Click),

        Menu("Aiuto", "&?", &M::Aiuto),
        Voce("InformazioniProgramma", "Informazioni sul programma", &M::InformazioniProgramma,
             &M::InformazioniProgramma_Click),
    };

    QMenuBar* barra = menuBar();
    QMenu* principale = nullptr;  // the top menu being filled
    QMenu* corrente = nullptr;    // where items go: the top menu or its open submenu
    for (const RigaMenu& r : righe) {
        const QString titolo = r.titolo ? QString::fromUtf8(r.titolo) : QString();
        const QString nome = r.nome ? QString::fromLatin1(r.nome) : QString();
        switch (r.tipo) {
        case RigaMenu::Tipo::Menu:
        case RigaMenu::Tipo::Sottomenu: {
            // A Sottomenu is added to principale, the top menu being filled, so submenus nest one
            // level only.
            QMenu* m = r.tipo == RigaMenu::Tipo::Menu ? barra->addMenu(titolo) : principale->addMenu(titolo);
            m->setObjectName(nome);
            // The menu's own action gets the suffix _voce, so its name differs from the menu
            // object's.
            m->menuAction()->setObjectName(nome + QStringLiteral("_voce"));
            // Stores the new menu in the member the row names, for example &M::Garanzia5.
            this->*r.menu = m;
            if (r.tipo == RigaMenu::Tipo::Menu) principale = m;
            corrente = m;
            break;
        }
        // Later rows return to the top menu: for example, the separator after Garanzia3's end
        // lands in Riduzione.
        case RigaMenu::Tipo::FineSottomenu: corrente = principale; break;
        case RigaMenu::Tipo::Separatore: corrente->addSeparator(); break;
        case RigaMenu::Tipo::Voce: {
            QAction* a = corrente->addAction(titolo);
            a->setObjectName(nome);
            this->*r.azione = a;
            // The command is copied into the lambda, so it outlives the local table of rows.
            connect(a, &QAction::triggered, this, [this, comando = r.comando] { comando(*this); });
            break;
        }
        case RigaMenu::Tipo::Condizione: {
            QAction* a = corrente->addAction(titolo);
            a->setObjectName(nome);
            a->setCheckable(true);
            const int k = r.condizione;
            // Indexed by kind 1..14, so SegnaVoceCondizione can find the item for a kind.
            vociCondizioni[static_cast<std::size_t>(k)] = a;
            connect(a, &QAction::triggered, this, [this, a, k] {
                // A checkable item has already switched its mark: the command reads the mark it had.
                a->setChecked(!a->isChecked());
                // CommutaCondizione then switches the flag, this mark and editor box k - 1
                // together, or refuses and leaves the mark restored.
                MnuCondizione_Click(k);
            });
            break;
        }
        }
    }
}

void frmOwnMnu::creaToolbar() {
    using M = frmOwnMnu;
    // livello becomes meno of EseguiRiduzioneRapida: "n-1" passes 1, "n-2" passes 2, "n-3" passes
    // 3.
    const auto rapida = [](int livello) { return [livello](M& f) { EseguiRiduzioneRapida(f.contesto_, livello); }; };
    // Kept as a member: Toolbar1_ButtonClick looks up handlers here by key for as long as the
    // window lives.
    pulsantiToolbar_ = {
        {"nuovo", "Crea un nuovo sistema", QStyle::SP_FileIcon, &M::Nuovo_Click},
        {"apri", "Apre un sistema", QStyle::SP_DialogOpenButton, &M::Apri_Click},
        {"salva", "Salva il sistema", QStyle::SP_DialogSaveButton, &M::Salva_Click},
        {"stampa", "Stampa il sistema", QStyle::SP_FileDialogDetailedView, &M::axButton5_Click},
        {"calcola", "Calcola il sistema", QStyle::SP_MediaPlay, &M::axButton1_Click},
        {"accorpa", "Accorpa il sistema", QStyle::SP_ArrowDown, &M::Accorpa_Click},
        {"disaccorpa", "Disaccorpa il sistema", QStyle::SP_ArrowUp, &M::Disaccorpa_Click},
        {"n-1", "Riduci N-1", QStyle::SP_MediaSeekBackward, rapida(1)},
        {"n-2", "Riduci N-2", QStyle::SP_MediaSkipBackward, rapida(2)},
        {"n-3", "Riduci N-3", QStyle::SP_MediaStop, rapida(3)},
        {"percentuali", "Calcola prospetto vincite", QStyle::SP_FileDialogInfoView, &M::PercentualiVincita_Click},
        {"visualizza", "Visualizza le colonne del sistema", QStyle::SP_FileDialogListView, &M::axButton4_Click},
        {"quote", "Dividi in quote il sistema", QStyle::SP_FileDialogContentsView, &M::DividiQuote_Click},
        {"spoglio", "Effettua lo spoglio delle colonne vincenti", QStyle::SP_DialogApplyButton, &M::axButton6_Click},
        {"archivio", "Apre l'archivio delle sestine vincenti", QStyle::SP_DirIcon, &M::ColonneVincenti_Click},
        {"help", "Visualizza l'help del programma", QStyle::SP_DialogHelpButton, &M::ApriGuida},
        {"esci", "Esce dal programma", QStyle::SP_DialogCloseButton, &M::Esci_Click},
    };
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // Fixed toolbar: the user can't drag it to another edge.
    Toolbar1->setMovable(false);
    // The actions carry only key, tooltip and icon; their handlers stay in pulsantiToolbar_.
    for (const auto& p : pulsantiToolbar_)
        aggiungiPulsanteToolbar(QString::fromLatin1(p.chiave), QString::fromUtf8(p.suggerimento),
                                style()->standardIcon(p.icona));
    // One connection serves the whole bar: the triggered action's key picks the handler, after the
    // Form2 guard.
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction* a) { Toolbar1_ButtonClick(a->data().toString()); });
}

void frmOwnMnu::aggiungiPulsanteToolbar(const QString& chiave, const QString& suggerimento, const QIcon& icona) {
    QAction* a = Toolbar1->addAction(icona, suggerimento);
    a->setObjectName(QStringLiteral("Toolbar1_") + chiave);
    // The key in the action's data is what pulsanteToolbar and the bar's connection read.
    a->setData(chiave);
    a->setToolTip(suggerimento);
}

// Linear search over the bar's actions; returns nullptr when no key matches.
QAction* frmOwnMnu::pulsanteToolbar(const QString& chiave) const {
    for (QAction* a : Toolbar1->actions())
        if (a->data().toString() == chiave) return a;
    return nullptr;
}

QString frmOwnMnu::testoPannello(int pannello) const {
    // Panels 1..4 give their shown text; at() throws for any index past the array.
    return pannelli.at(static_cast<std::size_t>(pannello))->text();
}

void frmOwnMnu::Form_Load() {
    Sistema& s = contesto_.sistema();
    auto* splash = contesto_.carica<frmSplash>();
    splash->show();
    splash->repaint();
    // Let the splash reach the screen; user input is not processed during the pause.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    splash->Pausa();

    // Reads the column cost before the system reset below.
    LeggiCostoColonna(contesto_);
    DimensionaGrigliaColonne(MSFlexGrid1);
    AzzeraDatiSistema(s);  // panels, forecast, column sets, description, saved
    // These are reset outside AzzeraDatiSistema: current column, redo flag, every condition flag
    // and the fixed numbers.
    s.ColonnaCorrente.fill(0);
    s.SviluppoDaRifare = false;
    contesto_.parametri().CondizioneAttiva.fill(false);
    // The list keeps a leading 0 element, so an empty list has size 1; NumeriPronostico follows
    // the same layout in chkPron_Click.
    contesto_.parametri().NumeriFissi.assign(1, 0);
    SvuotaQuoteSistema(contesto_);
    // Save starts disabled, both the menu item and the toolbar key.
    AbilitaSalva(false);
    lblVersion->setText(VersioneProgramma());
    setWindowTitle(TitoloSenzaNome);
    // The splash is unloaded only after the reset, so it stays up for the whole load.
    contesto_.scarica<frmSplash>();
}

void frmOwnMnu::Form_Unload() {
    Timer1->stop();
    // Cleared first, so Sistema no longer calls into this window's panel labels once the program
    // is ending.
    contesto_.sistema().pannelloCambiato = nullptr;
    // Ends the program after the window's own state is released.
    contesto_.TerminaProgramma();
}

void frmOwnMnu::Timer1_Timer() {
    Timer1->stop();
    ControllaAggiornamenti(contesto_);  // may end the program (installer started)
}

void frmOwnMnu::colora(int i) {
    QPushButton* b = chkPron[static_cast<std::size_t>(i)];
    // Yellow when ticked and white when not; the colour reads the current state, so call it after
    // any change.
    b->setStyleSheet(b->isChecked() ? QStringLiteral("QPushButton { background-color: rgb(255, 255, 0); }")
                                    : QStringLiteral("QPushButton { background-color: rgb(255, 255, 255); }"));
}

void frmOwnMnu::chkPron_Click(int i) {
    QPushButton* casella = chkPron[static_cast<std::size_t>(i)];
    // 1. While the progress dialog is shown the forecast can't change: put the box back.
    if (Form2Mostrato(contesto_)) {
        // Signals are blocked while the box is restored, so the undo doesn't run this handler
        // again.
        const QSignalBlocker blocco(casella);
        // The click has already flipped the state; flipping it again puts the box back as it was.
        casella->setChecked(!casella->isChecked());
        return;
    }
    Sistema& s = contesto_.sistema();
    auto& attiva = contesto_.parametri().CondizioneAttiva;
    // 2-3. Conditions of the Condizioni menu are switched off (kind 15 is left to the editor).
    bool eraAttiva = false;
    // Kinds 1..14 map to Form3's boxes 0..13, which are unticked for each active kind.
    for (int k = 1; k <= 14; ++k) {
        if (attiva[static_cast<std::size_t>(k)]) {
            contesto_.carica<Form3>()->chkAttivo[static_cast<std::size_t>(k - 1)] = false;
            eraAttiva = true;
        }
    }
    // The message, the clearing of the flags and the menu refresh happen only when at least one
    // kind was on.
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
    // The count shown is dimensionePronostico(), taken after the rebuild.
    lblNumeri->setText(QString::number(s.dimensionePronostico()));
    // Panel 1 shows the integral count with thousands grouping; it is 0 whenever no development is
    // possible, the case SviluppaSistema refuses.
    s.ImpostaPannello(1, "Sestine Integrali:  " + FormatoMigliaia(CalcolaIntegrali(s)));
    // 9-10.
    txtNoFocus->setFocus();
    // Runs last, on the forecast just stored and with the conditions already off.
    PreparaCondizioni(contesto_);
}

bool frmOwnMnu::SelezioneValida() const {
    // Reads the marker back: black selected text means invalid, and any other colour means valid.
    return MSFlexGrid1->palette().color(QPalette::Active, QPalette::HighlightedText) != QColor(Qt::black);
}

void frmOwnMnu::ImpostaSelezioneValida(bool valida) {
    // The marker is the selected-text colour; the ground under it changes with it, so that either
    // text reads plainly.
    QPalette tavolozza = MSFlexGrid1->palette();
    for (auto gruppo : {QPalette::Active, QPalette::Inactive}) {
        tavolozza.setColor(gruppo, QPalette::HighlightedText, valida ? QColor(Qt::white) : QColor(Qt::black));
        tavolozza.setColor(gruppo, QPalette::Highlight, valida ? SfondoSelezione : SfondoSelezioneNonValida);
    }
    MSFlexGrid1->setPalette(tavolozza);
}

// Any focus arriving in the grid makes the selection valid again.
void frmOwnMnu::MSFlexGrid1_GotFocus() { ImpostaSelezioneValida(true); }

bool frmOwnMnu::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == MSFlexGrid1 && evento->type() == QEvent::FocusIn) MSFlexGrid1_GotFocus();
    // Returns the base result, so the FocusIn still reaches the grid as usual.
    return QMainWindow::eventFilter(oggetto, evento);
}

void frmOwnMnu::AbilitaMenuPrincipali(bool abilita) {
    // Only the seven top menus' own actions change; the items inside them keep their state.
    for (QMenu* m : {MenuFile, Calcola, Condizioni, Riduzione, Visualizza, Archivio, Aiuto})
        m->menuAction()->setEnabled(abilita);
}

bool frmOwnMnu::MenuPrincipaliAbilitati() const {
    // True only when all seven are enabled; a single disabled menu gives false.
    for (QMenu* m : {MenuFile, Calcola, Condizioni, Riduzione, Visualizza, Archivio, Aiuto})
        if (!m->menuAction()->isEnabled()) return false;
    return true;
}

void frmOwnMnu::AbilitaSalva(bool abilita) {
    // Menu item and toolbar key are kept in step; the key is skipped if it is not found.
    Salva->setEnabled(abilita);
    if (QAction* a = pulsanteToolbar(QStringLiteral("salva"))) a->setEnabled(abilita);
}

void frmOwnMnu::ImpostaTitolo(const QString& titolo) { setWindowTitle(titolo); }

void frmOwnMnu::SegnaVoceCondizione(int tipo, bool segnata) {
    // Kinds outside 1..14 are ignored, as is a slot that holds no item.
    if (tipo < 1 || tipo > 14) return;
    if (QAction* a = vociCondizioni[static_cast<std::size_t>(tipo)]) a->setChecked(segnata);
}

void frmOwnMnu::TogliFuoco() { txtNoFocus->setFocus(); }

bool frmOwnMnu::PronosticoSpuntato(int numero) const {
    // Numbers 1..90 map to index number - 1; there is no range check, so the caller must keep the
    // number in range.
    return chkPron[static_cast<std::size_t>(numero - 1)]->isChecked();
}

void frmOwnMnu::SpuntaPronostico(int numero, bool spuntato) {
    // A real change of state emits toggled, so this runs chkPron_Click in full: conditions off,
    // forecast rebuilt, system unsaved.
    chkPron[static_cast<std::size_t>(numero - 1)]->setChecked(spuntato);
}

void frmOwnMnu::ImpostaConteggioPronostico(const QString& testo) { lblNumeri->setText(testo); }

void frmOwnMnu::SvuotaSistema() { AzzeraSistema(contesto_); }

bool frmOwnMnu::GuardiaForm2() {
    // False while the progress dialog is shown. Otherwise any loaded Form2 is unloaded and the
    // command may go on.
    if (Form2Mostrato(contesto_)) return false;
    contesto_.scarica<Form2>();
    return true;
}

void frmOwnMnu::Toolbar1_ButtonClick(const QString& chiave) {
    if (!GuardiaForm2()) return;
    // Keys are compared exactly, case included; a key not listed does nothing.
    for (const PulsanteToolbar& p : pulsantiToolbar_)
        if (chiave == QLatin1String(p.chiave)) {
            // Only the first entry with a matching key runs.
            p.comando(*this);
            return;
        }
}

// ---- buttons ----

void frmOwnMnu::axButton1_Click() {
    if (!GuardiaForm2()) return;
    // The whole development, with its own checks, lives in SviluppaSistema.
    SviluppaSistema(contesto_);
}

void frmOwnMnu::axButton2_Click() {
    if (!GuardiaForm2()) return;
    quintora::ApriCondizioni(contesto_);
}

void frmOwnMnu::axButton3_Click() {
    if (!GuardiaForm2()) return;
    // Refused before Form4 is loaded, when there are no conditioned columns to reduce.
    if (contesto_.sistema().NumCondizionate == 0) {
        RifiutaComando(QStringLiteral("Nessuna colonna condizionata in memoria."));
        return;
    }
    // Unloaded whenever it closes: this opens it with its defaults.
    contesto_.carica<Form4>()->MostraModale();
}

void frmOwnMnu::axButton4_Click() {
    if (!GuardiaForm2()) return;
    ElencaColonneSistema(contesto_);
}

void frmOwnMnu::axButton5_Click() {
    if (!GuardiaForm2()) return;
    // Printing needs a forecast: zero integral columns refuse with the critical box.
    if (CalcolaIntegrali(contesto_.sistema()) == 0) {
        RifiutaComando(QStringLiteral("Impostare un pronostico"));
        return;
    }
    contesto_.carica<Form22>()->MostraModale();
}

void frmOwnMnu::axButton6_Click() {
    if (!GuardiaForm2()) return;
    MostraSpoglio(contesto_);
}

void frmOwnMnu::axButton7_Click() {
    if (!GuardiaForm2()) return;
    ApriAggiungiColonna(contesto_);
}

void frmOwnMnu::axButton8_Click() {
    if (!GuardiaForm2()) return;
    EliminaColonneSistema(contesto_);
}

// ---- menus ----

void frmOwnMnu::Apri_Click() { quintora::Apri(contesto_); }

void frmOwnMnu::EsportaComeMatrice_Click() { quintora::EsportaComeMatrice(contesto_); }

void frmOwnMnu::StampaTabulato_Click() {
    if (CalcolaIntegrali(contesto_.sistema()) == 0) {
        RifiutaComando(QStringLiteral("Impostare un pronostico"));
        return;
    }
    // Same check as the STAMPA button, but this menu item has no Form2 guard.
    contesto_.carica<Form21>()->MostraModale();
}

void frmOwnMnu::StampaSchedine_Click() {
    if (CalcolaIntegrali(contesto_.sistema()) == 0) {
        RifiutaComando(QStringLiteral("Impostare un pronostico"));
        return;
    }
    contesto_.carica<Form20>()->MostraModale();
}

void frmOwnMnu::Accorpa_Click() { quintora::Accorpa_Click(contesto_); }

void frmOwnMnu::Disaccorpa_Click() { quintora::Disaccorpa_Click(contesto_); }

void frmOwnMnu::PercentualiVincita_Click() { MostraPercentualiVincita(contesto_); }

void frmOwnMnu::DividiQuote_Click() {
    const Sistema& s = contesto_.sistema();
    // Refused only when all three are empty: no Settine capacity, no conditioned count and no
    // Ridotte capacity.
    if (s.Settine.capacita() < 1 && s.NumCondizionate < 1 && s.Ridotte.capacita() < 1) {
        RifiutaComando(QStringLiteral("Bisogna prima sviluppare un sistema."));
        return;
    }
    contesto_.carica<Form23>()->MostraModale();
}

void frmOwnMnu::MnuCondizione_Click(int tipo) { CommutaCondizione(contesto_, tipo); }

void frmOwnMnu::RiduzioneOrtogonale_Click() {
    if (contesto_.sistema().NumCondizionate == 0) {
        RifiutaComando(QStringLiteral("Nessuna colonna condizionata in memoria."));
        return;
    }
    // Unloaded first, so the dialog always opens from a fresh load even if a copy was still
    // loaded.
    contesto_.scarica<Form26>();
    contesto_.carica<Form26>()->MostraModale();
}

void frmOwnMnu::SviluppoRidotto_Click() { AvviaSviluppoRidotto(contesto_); }

void frmOwnMnu::SistemaCruciverba_Click() { ApriSistemaCruciverba(contesto_); }

void frmOwnMnu::ApplicaMatriceRiduzione_Click() { ApriMatriceRiduzione(contesto_); }

void frmOwnMnu::Informazioni_Click() { ApriInformazioniSistema(contesto_); }

// Opens the draw archive with no check and no guard.
void frmOwnMnu::ColonneVincenti_Click() { contesto_.carica<Form12>()->MostraModale(); }

void frmOwnMnu::StatisticheCondizioni_Click() { ElaboraCondizioni(contesto_); }

void frmOwnMnu::GeneraPronostico_Click() { ApriPronostico(contesto_); }

void frmOwnMnu::Vincite_Click() { MostraStatisticheVincite(contesto_); }

void frmOwnMnu::AggiornaArchivio_Click() { quintora::AggiornaArchivio_Click(contesto_); }

void frmOwnMnu::InformazioniProgramma_Click() { ApriInformazioniProgramma(contesto_); }

void frmOwnMnu::ApriGuida() {
    const QString cartella = CartellaProgramma();
    const QString guida = cartella + QStringLiteral("/guida.pdf");
    QString mancanza;
    // The two failures get two texts: either the file is missing, or there is no associated PDF
    // reader.
    if (!QFileInfo(guida).isFile())
        mancanza = QStringLiteral("il file guida.pdf non si trova nella cartella del programma:\r");
    else if (!ApriConProgrammaAssociato(guida))
        mancanza = QStringLiteral("non c'è un programma per leggere i file PDF.\r"
                                  "La guida è il file guida.pdf nella cartella del programma:\r");
    // The folder always ends the message, in native separators, so the user can find the file by
    // hand.
    if (!mancanza.isEmpty())
        MsgBox(QStringLiteral("Impossibile aprire la guida: ") + mancanza + QDir::toNativeSeparators(cartella),
               Pulsanti::OK, Icona::Exclamation, QStringLiteral("Attenzione"));
}

void frmOwnMnu::Nuovo_Click() {
    // False means the save question was cancelled, and the current system stays as it is.
    if (!ChiediSalvataggio(contesto_)) return;
    AzzeraSistema(contesto_);
}

void frmOwnMnu::Salva_Click() { quintora::Salva(contesto_); }

void frmOwnMnu::SalvaConNome_Click() { contesto_.SalvaConNome(contesto_); }

void frmOwnMnu::Esci_Click() {
    if (!ChiediSalvataggio(contesto_)) return;
    // The same steps as a user close in closeEvent: delete the page files, end the program, unload
    // the window.
    EliminaFilePagina(CartellaProgramma());
    ChiudiProgramma(contesto_);
    contesto_.scarica<frmOwnMnu>();
}

void frmOwnMnu::closeEvent(QCloseEvent* evento) {
    // Ending the event loop closes every window that is still on screen (the exit's own end, the
    // installer of a new version): that close goes ahead without the exit's steps, which have run
    // already or must not run. Any other close is a request from the user.
    if (contesto_.ProgrammaInChiusura()) {
        evento->accept();
        return;
    }
    // Refused while the progress dialog is shown or when the save question is cancelled; the
    // window stays open.
    if (Form2Mostrato(contesto_) || !ChiediSalvataggio(contesto_)) {
        evento->ignore();
        return;
    }
    EliminaFilePagina(CartellaProgramma());
    ChiudiProgramma(contesto_);
    evento->accept();
    // Unloaded after the close is accepted, as Esci does.
    contesto_.scarica<frmOwnMnu>();
}

} // namespace quintora
