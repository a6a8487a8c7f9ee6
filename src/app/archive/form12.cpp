/*
 * Shows the archive of draws in a read-only grid fed by a QSqlQueryModel on DbArchivio, with
 * buttons that open the delay, frequency and add windows, delete the current draw, or close.
 * Form_Activate re-reads the table and refreshes "Ultimo aggiornamento" when a child window
 * closes, when the window is shown, and on each activation except one coming back from a message,
 * input or file box. It tells these cases apart by following the focus window through
 * focusCambiato. Interroga orders and titles the known fields and makes the last row current, and
 * that row's date feeds the label.
 */
#include "app/archive/form12.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

#include "app/archive/archivio.h"
#include "app/archive/evidenziazione.h"
#include "app/archive/form13.h"
#include "app/archive/form15.h"
#include "app/archive/form25.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "platform/database.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {

const QColor ColoreForm12(57, 200, 182);
const QString TestoUltimoAggiornamento = QStringLiteral("Ultimo aggiornamento");

// The button is not auto-default, so Enter does not press it; a tooltip is set only when one is
// given.
QPushButton* pulsante(QWidget* padre, const char* nome, const QString& testo, const QString& suggerimento = {}) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    if (!suggerimento.isEmpty()) b->setToolTip(suggerimento);
    b->setAutoDefault(false);
    return b;
}

// Whether a window of the program is a message, input or file box (closing one of those over the
// archive window is not an activation that re-reads the table).
bool EFinestraDiMessaggio(QWindow* finestra) {
    if (!finestra) return false;
    // A QWindow is matched to its widget through each top-level widget's window handle; a window
    // that matches none counts as no message box.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != finestra) continue;
        return qobject_cast<QMessageBox*>(w) || qobject_cast<QInputDialog*>(w) || qobject_cast<QFileDialog*>(w);
    }
    return false;
}

// The date of a draw as the window shows it: day/month/year for an ISO date, else the text as is.
QString TestoData(const QVariant& valore) {
    const QString testo = valore.toString();
    // Only the first ten characters are parsed, so a date followed by a time still shows as the
    // date alone; text that is not an ISO date is shown as it is.
    const QDate d = QDate::fromString(testo.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : testo;
}

} // namespace

Form12::Form12(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form12"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Archivio colonne vincenti"));
    setFixedSize(760, 540);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColoreForm12);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    DBGrid1Caption = new QLabel(QStringLiteral("COLONNE ESTRATTE NEI CONCORSI PRECEDENTI"), this);
    DBGrid1Caption->setObjectName(QStringLiteral("DBGrid1Caption"));
    DBGrid1Caption->setAlignment(Qt::AlignCenter);
    QFont grassetto = DBGrid1Caption->font();
    grassetto.setBold(true);
    DBGrid1Caption->setFont(grassetto);
    layout->addWidget(DBGrid1Caption);

    Data1 = new QSqlQueryModel(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Data1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->horizontalHeader()->setDefaultSectionSize(58);
    layout->addWidget(DBGrid1, 1);

    auto* riga = new QHBoxLayout;
    Frame2 = new QGroupBox(QStringLiteral("Gestione archivio"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* l2 = new QHBoxLayout(Frame2);
    Command3 = pulsante(Frame2, "Command3", QStringLiteral("Aggiungi"), QStringLiteral("Aggiunge una colonna in archivio"));
    Command4 = pulsante(Frame2, "Command4", QStringLiteral("Elimina"), QStringLiteral("Elimina la colonna selezionata"));
    l2->addWidget(Command3);
    l2->addWidget(Command4);
    Frame1 = new QGroupBox(QStringLiteral("Statistiche "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* l1 = new QHBoxLayout(Frame1);
    Command1 = pulsante(Frame1, "Command1", QStringLiteral("Ritardi"), QStringLiteral("Visualizza i numeri in ordine di ritardo"));
    Command2 = pulsante(Frame1, "Command2", QStringLiteral("Frequenze"),
                        QStringLiteral("Visualizza i numeri in ordine di frequenza"));
    l1->addWidget(Command1);
    l1->addWidget(Command2);
    riga->addWidget(Frame2);
    riga->addWidget(Frame1);
    riga->addStretch(1);
    axButton3 = pulsante(this, "axButton3", QStringLiteral("Chiudi Finestra"));
    riga->addWidget(axButton3, 0, Qt::AlignBottom);
    layout->addLayout(riga);

    Label6 = new QLabel(TestoUltimoAggiornamento, this);
    Label6->setObjectName(QStringLiteral("Label6"));
    layout->addWidget(Label6);

    evidenziazione = new EvidenziaPulsanti(ColoreForm12, this);
    evidenziazione->aggiungiCoppia(Command1, Command2);
    evidenziazione->aggiungiCoppia(Command3, Command4);
    // The form, both frames and the grid's viewport count as background; the viewport, not the
    // view, receives the mouse events over the rows.
    for (QWidget* sfondo : {static_cast<QWidget*>(this), static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2),
                            static_cast<QWidget*>(DBGrid1->viewport())})
        evidenziazione->aggiungiSfondo(sfondo);

    connect(Command1, &QPushButton::clicked, this, &Form12::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form12::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form12::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form12::Command4_Click);
    connect(axButton3, &QPushButton::clicked, this, &Form12::axButton3_Click);
    // The focus window is followed across the whole application so that event() can tell which
    // window an activation came from.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Form12::focusCambiato);
}

Form12::~Form12() = default;

void Form12::Form_Load() { Interroga(); }

// Unloading empties the model and releases its query.
void Form12::Form_Unload() { Data1->clear(); }

void Form12::Form_Activate() {
    Interroga();
    ScriviUltimoAggiornamento();
}

void Form12::Interroga() {
    // The model is cleared first, so a closed archive leaves an empty grid instead of stale rows.
    Data1->clear();
    if (!DbArchivioAperto()) return;
    Data1->setQuery(QueryArchivio, DbArchivio());
    while (Data1->canFetchMore()) Data1->fetchMore();
    const QSqlRecord campi = Data1->record();
    struct Intestazione {
        const char* campo;
        QString titolo;
    };
    const Intestazione intestazioni[] = {
        {"id", QStringLiteral("Sestina")},  {"num1", QStringLiteral("1° N.")}, {"num2", QStringLiteral("2° N.")},
        {"num3", QStringLiteral("3° N.")},  {"num4", QStringLiteral("4° N.")}, {"num5", QStringLiteral("5° N.")},
        {"num6", QStringLiteral("6° N.")},  {"num7", QStringLiteral("Jolly")}, {"Pari", QStringLiteral("PARI")},
        {"DisPari", QStringLiteral("DISPARI")}, {"somma", QStringLiteral("SOMMA")}};
    // Every field starts hidden, and only the fields named in intestazioni are shown again, so any
    // other field, such as estrazione, stays out of the grid.
    for (int c = 0; c < campi.count(); ++c) DBGrid1->setColumnHidden(c, true);
    // The eleven columns in their order, whatever the order of the fields in the table.
    QHeaderView* testata = DBGrid1->horizontalHeader();
    int posizione = 0;
    for (const Intestazione& i : intestazioni) {
        const int c = campi.indexOf(QString::fromLatin1(i.campo));
        if (c < 0) continue;
        Data1->setHeaderData(c, Qt::Horizontal, i.titolo);
        DBGrid1->setColumnHidden(c, false);
        // Positions are handed out only to fields that exist; in a table without num7, for
        // example, Pari moves to position 7.
        testata->moveSection(testata->visualIndex(c), posizione++);
    }
    // The last row of the query becomes current, and it is this row that ScriviUltimoAggiornamento
    // reads.
    if (Data1->rowCount() > 0) VaiARiga(Data1->rowCount() - 1);
}

void Form12::ScriviUltimoAggiornamento() {
    const int riga = RigaCorrente();
    // With no current row the label keeps its earlier text.
    if (riga < 0) return;
    Label6->setText(TestoUltimoAggiornamento + QLatin1Char(' ') +
                    TestoData(Data1->record(riga).value(QStringLiteral("estrazione"))));
}

std::int32_t Form12::RecordCount() const { return Data1->rowCount(); }

int Form12::RigaCorrente() const {
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void Form12::VaiARiga(int riga) {
    if (riga < 0 || riga >= Data1->rowCount()) return;
    int colonna = 0;
    const QSqlRecord campi = Data1->record();
    const int cId = campi.indexOf(QStringLiteral("id"));
    // The current cell goes to the id column when the query has one, otherwise to column 0.
    if (cId >= 0) colonna = cId;
    const QModelIndex i = Data1->index(riga, colonna);
    DBGrid1->setCurrentIndex(i);
    DBGrid1->scrollTo(i);
}

std::int32_t Form12::IdCorrente() const {
    const int riga = RigaCorrente();
    // With no current row the id is 0.
    if (riga < 0) return 0;
    return Data1->record(riga).value(QStringLiteral("id")).toInt();
}

void Form12::Command1_Click() {
    // The modal window may close this one through the context, so trova checks that this is still
    // the loaded Form12 before it is re-read.
    contesto_.carica<Form15>()->MostraModale();
    if (contesto_.trova<Form12>() == this) Form_Activate();
}

void Form12::Command2_Click() {
    contesto_.carica<Form13>()->MostraModale();
    if (contesto_.trova<Form12>() == this) Form_Activate();
}

void Form12::Command3_Click() {
    contesto_.carica<Form25>()->MostraModale();
    if (contesto_.trova<Form12>() == this) Form_Activate();
}

void Form12::Command4_Click() {
    const int riga = RigaCorrente();
    if (riga < 0) return;  // no current row: nothing to delete
    const std::int32_t id = IdCorrente();
    const Risposta r = MsgBox(QStringLiteral("Si è sicuri di volere eliminare la colonna n° ") + QLatin1Char(' ') +
                                  QString::number(id) + QStringLiteral(" dall'archivio?"),
                              Pulsanti::YesNo, Icona::Question, QStringLiteral("Attenzione"), 2);
    if (r != Risposta::Yes) return;
    // The deletion and the renumbering of the later ids run in one transaction, so a failure leaves
    // the archive exactly as it was (never a gap in the ids); the user is told why the draw is still
    // there instead of the command ending silently.
    QString errore;
    if (!EliminaEstrazione(id, errore)) {
        MsgBox(MsgErroreSeguente + errore, Pulsanti::OK, Icona::Critical, QStringLiteral("Errore"));
        return;
    }
    // On success the grid is re-read, so the deleted row disappears and the renumbered ids show.
    Form_Activate();
}

// Closing goes through the context, which unloads this window.
void Form12::axButton3_Click() { contesto_.scarica<Form12>(); }

void Form12::MostraModale() {
    // exec runs only when this instance is the Form12 loaded in the context.
    if (contesto_.trova<Form12>() != this) return;
    exec();
}

void Form12::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QScreen* schermo = screen()) move(schermo->availableGeometry().center() - rect().center());
    // Showing re-reads the table as well, once the window has been centred.
    Form_Activate();
}

void Form12::focusCambiato(QWindow* finestra) {
    // A repeated notice for the same window is ignored, so the previous window is not overwritten
    // with the current one.
    if (finestra == focusAttuale_) return;
    focusPrecedente_ = focusAttuale_;
    precedenteMessaggio_ = attualeMessaggio_;
    focusAttuale_ = finestra;
    // Whether the window is a message box is recorded when it takes the focus, because the box may
    // be destroyed before the activation arrives.
    attualeMessaggio_ = EFinestraDiMessaggio(finestra);
}

bool Form12::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && isVisible()) {
        // Where the activation comes from: the window that had the focus before this one.
        const bool daMessaggio = (focusAttuale_ && focusAttuale_ == windowHandle()) ? precedenteMessaggio_
                                                                                     : attualeMessaggio_;
        // An activation coming back from a message box, such as the delete confirmation, does not
        // re-read the table; any other activation does.
        if (!daMessaggio) Form_Activate();
    }
    // The event is always passed on to QDialog.
    return QDialog::event(e);
}

} // namespace quintora
