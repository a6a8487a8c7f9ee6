/*
 * Manages the division of the system's cost into shares. The window keeps the system's share rows
 * in `quote_` and, after every change, rebuilds from them the name-sorted `righe_` and the
 * read-only grid; it also prints them in the preview. Form_Load reads the rows, or keeps the
 * reason they can't be read, in which case MostraModale refuses to open. Form_Activate runs on
 * every show and activation: it takes the number of shares from the first row and recomputes the
 * free shares. Add and delete build a new full set of rows, and reset an empty one, and pass it to
 * cambia, which stores it and marks the system unsaved.
 */
#include "app/printing/form23.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/pulsanti.h"
#include "app/core/posizione_finestra.h"
#include "app/printing/calibrazione.h"
#include "app/printing/frmprintview.h"
#include "app/printing/tabulato.h"
#include "engine/core/formato.h"
#include "engine/core/numero_semplice.h"
#include "engine/core/sistema.h"
#include "engine/printing/quote.h"
#include "platform/messaggi.h"
#include "platform/stampante.h"

namespace quintora {
namespace {

// Title of the three input boxes of "Aggiungi quota".
const QString TitoloAggiungi = QStringLiteral("aggiungi quota");

// Text read as a number through LeggiNumero; the grid's fields and the boxes are all read this
// way.
double numero(const QString& t) { return LeggiNumero(t.toStdString()); }

// A field with no value becomes an empty string.
QString testo(const CampoQuota& campo) { return campo ? QString::fromStdString(*campo) : QString(); }

} // namespace

Form23::Form23(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form23"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Divisione in quote del sistema"));
    auto* layout = new QVBoxLayout(this);

    auto* alto = new QHBoxLayout;
    auto* impostazione = new QGroupBox(QStringLiteral("Impostazione numero di quote"), this);
    auto* g = new QGridLayout(impostazione);
    // The number of shares starts at 1.
    Text1 = new QLineEdit(QStringLiteral("1"), impostazione);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFixedWidth(70);
    lblCostoQuota = new QLabel(QStringLiteral("0"), impostazione);
    lblCostoQuota->setObjectName(QStringLiteral("lblCostoQuota"));
    lblQuoteLibere = new QLabel(QStringLiteral("0"), impostazione);
    lblQuoteLibere->setObjectName(QStringLiteral("lblQuoteLibere"));
    g->addWidget(new QLabel(QStringLiteral("Numero di quote in cui dividere il sistema:"), impostazione), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Costo di una quota €."), impostazione), 1, 0);
    g->addWidget(lblCostoQuota, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Quote libere:"), impostazione), 2, 0);
    g->addWidget(lblQuoteLibere, 2, 1);
    alto->addWidget(impostazione);
    auto* laterali = new QVBoxLayout;
    axButton4 = BottoneSenzaInvio(this, "axButton4", QStringLiteral("Resetta quote"));
    axButton3 = BottoneSenzaInvio(this, "axButton3", QStringLiteral("Stampa quote"));
    laterali->addWidget(axButton4);
    laterali->addWidget(axButton3);
    laterali->addStretch(1);
    alto->addLayout(laterali);
    layout->addLayout(alto);

    auto* gestione = new QHBoxLayout;
    axButton1 = BottoneSenzaInvio(this, "axButton1", QStringLiteral("Aggiungi quota"));
    axButton2 = BottoneSenzaInvio(this, "axButton2", QStringLiteral("Elimina quota"));
    gestione->addWidget(axButton1);
    gestione->addWidget(axButton2);
    gestione->addStretch(1);
    layout->addLayout(gestione);

    auto* vendute = new QGroupBox(QStringLiteral("Visualizzazione quote vendute"), this);
    auto* v = new QVBoxLayout(vendute);
    DBGrid1 = new QTableWidget(0, 4, vendute);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Nominativo"), QStringLiteral("Telefono"), QStringLiteral("Quote"),
                                        QStringLiteral("%")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The name (25 characters) and the telephone (15) show whole, however wide their letters.
    const QFontMetrics misure(DBGrid1->font());
    // Each text column is as wide as 25 'W' or 15 '0' plus the frame margins, and never under 200
    // or 130 pixels; the name and telephone are cut to those lengths when added.
    const int margine = 2 * DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DBGrid1) + 8;
    DBGrid1->setColumnWidth(0, std::max(200, misure.horizontalAdvance(QString(25, u'W')) + margine));
    DBGrid1->setColumnWidth(1, std::max(130, misure.horizontalAdvance(QString(15, u'0')) + margine));
    DBGrid1->setColumnWidth(2, 60);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->setMinimumWidth(misure.horizontalAdvance(QStringLiteral("999")) + margine);
    // The minimum width adds the row header, the four columns (the last at its default size), the
    // scroll bar that is always shown and both frame sides, with 520 pixels as the floor.
    const int larghezza = DBGrid1->verticalHeader()->minimumWidth() + DBGrid1->columnWidth(0) + DBGrid1->columnWidth(1) +
                          DBGrid1->columnWidth(2) + DBGrid1->horizontalHeader()->defaultSectionSize() +
                          DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid1) +
                          2 * DBGrid1->frameWidth();
    DBGrid1->setMinimumSize(std::max(520, larghezza), 220);
    v->addWidget(DBGrid1);
    layout->addWidget(vendute);

    auto* basso = new QHBoxLayout;
    axButton5 = BottoneSenzaInvio(this, "axButton5", QStringLiteral("Chiudi finestra"));
    basso->addStretch(1);
    basso->addWidget(axButton5);
    layout->addLayout(basso);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Typing a number recomputes the share cost and shows the whole number as free. While rows are
    // recorded the box is read-only, and RefresQuoteDisponibili puts the real free count back.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) {
        CalcolaQuota();
        lblQuoteLibere->setText(t);
    });
    connect(axButton1, &QPushButton::clicked, this, &Form23::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, &Form23::axButton2_Click);
    connect(axButton3, &QPushButton::clicked, this, &Form23::axButton3_Click);
    connect(axButton4, &QPushButton::clicked, this, &Form23::axButton4_Click);
    connect(axButton5, &QPushButton::clicked, this, &Form23::axButton5_Click);
}

void Form23::mostra() {
    // Rebuilt from `quote_` on every call. Fields 0 to 4 are the number of shares, name,
    // telephone, shares bought and percentage, the order in which "Aggiungi quota" stores them.
    // `indice` keeps each row's place in `quote_`, so a grid row can still be deleted after the
    // sort.
    righe_.clear();
    for (std::size_t k = 0; k < quote_.size(); ++k) {
        const RigaQuote& r = quote_[k];
        righe_.push_back({k, testo(r[0]), testo(r[1]), testo(r[2]), testo(r[3]), testo(r[4])});
    }
    // By name as the database orders text: no name first, then byte by byte; equal names keep
    // their order.
    std::stable_sort(righe_.begin(), righe_.end(), [this](const Partecipante& a, const Partecipante& b) {
        return quote_[a.indice][1] < quote_[b.indice][1];
    });
    // Grid rows follow `righe_` one for one, so a grid row number indexes `righe_` directly.
    DBGrid1->setRowCount(static_cast<int>(righe_.size()));
    for (int r = 0; r < static_cast<int>(righe_.size()); ++r) {
        const Partecipante& p = righe_[static_cast<std::size_t>(r)];
        const QString celle[4] = {p.nominativo, p.telefono, p.numeroquote, p.percentuale};
        for (int c = 0; c < 4; ++c) DBGrid1->setItem(r, c, new QTableWidgetItem(celle[c]));
    }
    // The first row is selected so "Elimina quota" has a target.
    if (!righe_.empty()) DBGrid1->selectRow(0);
}

void Form23::cambia(std::vector<RigaQuote> nuove) {
    // In the table, or waiting in memory when the database can't take them: saved with the system
    // either way.
    QString causa;
    // The new rows replace `quote_` and the grid whatever ImpostaQuoteSistema returns.
    ImpostaQuoteSistema(contesto_, nuove, causa);
    quote_ = std::move(nuove);
    mostra();
    // Every call, including a reset of existing rows, marks the system unsaved.
    contesto_.sistema().SistemaSalvato = false;
}

void Form23::Form_Load() {
    QString causa;
    // A failed read keeps its reason, and MostraModale then refuses to open.
    if (QuoteSistema(contesto_, quote_, causa)) illeggibili_.reset();
    else illeggibili_ = causa;
    mostra();
    // The box is reset to 1 and the free count to 0; the first showing runs Form_Activate, which
    // sets both from the rows.
    Text1->setText(QStringLiteral("1"));
    lblQuoteLibere->setText(QStringLiteral("0"));
    CalcolaQuota();
}

void Form23::MostraModale() {
    if (contesto_.trova<Form23>() != this) return;
    if (illeggibili_) {
        // The reason is copied before the unload, as the window's members are not used after it.
        const QString causa = *illeggibili_;
        contesto_.scarica<Form23>();
        MsgBox(MsgQuoteNonDisponibili.arg(causa), Pulsanti::OK, Icona::Critical, QStringLiteral("Errore di I/O"));
        return;
    }
    CentraSulloSchermo(this);
    exec();
}

bool Form23::event(QEvent* e) {
    // Form_Activate runs on each activation and also on show, so it may run twice; it only sets
    // values from the rows, so a second run changes nothing.
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(e);
}

void Form23::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Shown is as good as activated: a desktop that does not activate the window still shows
    // the number of shares of the table.
    Form_Activate();
}

void Form23::Form_Activate() {
    // Every row carries the number of shares in force when it was added, and the box is locked
    // while rows exist, so the first row's value stands for all of them; a value not above 0
    // leaves the box as it is. Setting the text fires textChanged first, and
    // RefresQuoteDisponibili then replaces the free count that handler showed.
    if (!righe_.empty() && numero(righe_.front().quotesistema) > 0) Text1->setText(righe_.front().quotesistema);
    RefresQuoteDisponibili();
}

void Form23::CalcolaQuota() {
    const Sistema& s = contesto_.sistema();
    // The cost is CostoQuota of the system's whole cost over the typed number, formatted as euros.
    lblCostoQuota->setText(QString::fromStdString(FormatoEuro(CostoQuota(CostoSistema(s), numero(Text1->text())))));
}

void Form23::RefresQuoteDisponibili() {
    // With rows, the free count comes from QuoteLibere over the first row's total and every row's
    // bought shares, and adding is allowed only while some shares are free. Without rows, every
    // share is free and adding is always allowed.
    if (!righe_.empty()) {
        std::vector<double> acquistate;
        for (const Partecipante& p : righe_) acquistate.push_back(numero(p.numeroquote));
        const std::int64_t libere = QuoteLibere(numero(righe_.front().quotesistema), acquistate);
        lblQuoteLibere->setText(QString::fromStdString(FormaSemplice(static_cast<double>(libere))));
        axButton1->setEnabled(libere > 0);
    } else {
        lblQuoteLibere->setText(Text1->text());
        axButton1->setEnabled(true);
    }
    // The number of shares stays as it is while participants are recorded.
    Text1->setReadOnly(!righe_.empty());
}

void Form23::axButton1_Click() {
    // A count the program can't hold would make the saved file unreadable.
    if (!ConteggioQuoteAmmesso(Text1->text().toStdString())) {
        MsgBox(MsgTroppeQuote, Pulsanti::OK, Icona::Exclamation, QStringLiteral("Attenzione"));
        return;
    }
    // The name is cut to 25 characters and the telephone to 15, the widths the grid columns are
    // sized for; an empty answer to either abandons the row.
    const QString nome = InputBox(QStringLiteral("Inserire il nominativo"), TitoloAggiungi).left(25);
    if (nome.isEmpty()) return;
    const QString telefono = InputBox(QStringLiteral("Inserire il numero telefonico"), TitoloAggiungi).left(15);
    if (telefono.isEmpty()) return;
    // A count the free shares can't cover is asked again, with what was typed, so the name and the
    // telephone already typed are not lost; an empty answer (or the box's cancel) abandons the row.
    const auto libere = static_cast<std::int64_t>(numero(lblQuoteLibere->text()));
    QString risposta;
    std::optional<int> quote;
    for (;;) {
        risposta = InputBox(QStringLiteral("Inserire il numero di quote acquistate"), TitoloAggiungi, risposta);
        if (risposta.isEmpty()) return;
        // QuoteAcquistate accepts the answer only within the free shares; the message shows that
        // bound, or 0 when none are free.
        quote = QuoteAcquistate(risposta.toStdString(), libere);
        if (quote) break;
        MsgBox(QStringLiteral("Il numero di quote acquistate deve essere un numero intero da 1 a %1.").arg(std::max<std::int64_t>(libere, 0)),
               Pulsanti::OK, Icona::Exclamation, QStringLiteral("Attenzione"));
    }
    // PercentualeQuota gives no value when the number of shares can't be divided by, and that case
    // is reported as a division by zero.
    const auto percentuale = PercentualeQuota(numero(Text1->text()), *quote);
    if (!percentuale) {
        MsgBox(MsgErroreSeguenteStampa + QStringLiteral("Divisione per zero"), Pulsanti::OK, Icona::Critical,
               QStringLiteral("Attenzione"));
        return;
    }
    // The new row stores the current number of shares with the name, telephone, shares bought and
    // percentage. The full copy with this row appended goes to cambia, and the refresh then locks
    // the number of shares.
    std::vector<RigaQuote> nuove = quote_;
    nuove.push_back({Text1->text().toStdString(), nome.toStdString(), telefono.toStdString(), std::to_string(*quote),
                     *percentuale});
    cambia(std::move(nuove));
    RefresQuoteDisponibili();
}

void Form23::axButton2_Click() {
    // The current grid row indexes `righe_`; with no selection it is -1, and only the free count
    // is refreshed.
    const int riga = DBGrid1->currentRow();
    if (riga < 0 || riga >= static_cast<int>(righe_.size())) {
        RefresQuoteDisponibili();
        return;
    }
    // Copied, because cambia rebuilds `righe_`; its `indice` picks the row to erase in `quote_`.
    const Partecipante p = righe_[static_cast<std::size_t>(riga)];
    if (MsgBox(QStringLiteral("Eliminare la quota relativa a ") + p.nominativo + QStringLiteral("?"), Pulsanti::YesNo,
               Icona::Question, QStringLiteral("Attenzione"), 1) != Risposta::Yes)
        return;
    std::vector<RigaQuote> nuove = quote_;
    nuove.erase(nuove.begin() + static_cast<std::ptrdiff_t>(p.indice));
    cambia(std::move(nuove));
    RefresQuoteDisponibili();
}

void Form23::axButton4_Click() {
    if (MsgBox(QStringLiteral("Resettare le quote?"), Pulsanti::YesNo, Icona::Question, QStringLiteral("Attenzione"), 2) !=
        Risposta::Yes)
        return;
    // Resetting an empty set changes nothing and leaves the system saved. In either case all
    // shares become free and the number of shares can be edited again.
    if (!quote_.empty()) cambia({});
    lblQuoteLibere->setText(Text1->text());
    axButton1->setEnabled(true);
    Text1->setReadOnly(false);
}

void Form23::axButton5_Click() { contesto_.scarica<Form23>(); }

// Prints the header, the system information and the prediction, then a framed block with the
// number of shares, the cost and the participant count, then one line per participant in name
// order.
void Form23::axButton3_Click() {
    if (!StampanteCorrente().installata()) {
        MsgBox(MsgNessunaStampante, Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
        return;
    }
    PrinterPreview& anteprima = AnteprimaDiStampa(contesto_);
    anteprima.cosaStampata = QStringLiteral("quote del sistema");
    DocumentoStampa& d = anteprima.documento();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool aperto = ApriReport(d);
    if (aperto) {
        Sistema& s = contesto_.sistema();
        StampaIntestazione(d);
        StampaInformazioni(d, contesto_);
        StampaPronostico(d, s);
        d.FontSize(13);
        d.FontBold(true);
        d.PrintOut(110, 1320, QStringLiteral("Divisione in quote del sistema"));
        d.DrawRect(false, 100, 1300, 2700, 1380);
        d.FontSize(11);
        d.PrintOut(120, 1420, QStringLiteral("Numero di quote: ") + Text1->text());
        d.PrintOut(120, 1490, QStringLiteral("Costo di una quota: ") + lblCostoQuota->text());
        d.PrintOut(120, 1570, QStringLiteral("Partecipanti al sistema:") +
                                  QString::fromStdString(ConSegno(static_cast<std::int64_t>(righe_.size()))));
        d.DrawRect(false, 100, 1300, 2700, 1640);
        d.FontName(QStringLiteral("courier new"));
        d.FontSize(12);
        d.FontBold(false);
        // `y` is the next line and `alto` the top of a frame that grows with each line, redrawn
        // from `alto` to 70 below that line each time. At 80 per line the first page holds 27
        // lines: starting from 1670, the 28th would fall at 3830, past 3800. Each later page holds
        // 47 lines, from 120 up to 3800.
        std::int32_t y = 1670;
        std::int16_t alto = 1300;
        for (const Partecipante& p : righe_) {
            // A new page resets the colours, prints its number at the foot in verdana, draws a
            // header strip from 100 to 190 and starts lines at 120 inside a new frame that begins
            // at 100.
            if (y > 3800) {
                d.NewPage();
                d.backColor(0xFFFFFF);
                d.foreColor(0);
                d.FontName(QStringLiteral("verdana"));
                d.PrintOut(1200, 3900, QStringLiteral("Pagina ") + QString::fromStdString(ConSegno(d.Page())));
                d.FontName(QStringLiteral("courier new"));
                d.DrawRect(false, 100, 100, 2700, 190);
                y = 120;
                alto = 100;
            }
            d.PrintOut(120, y, QString::fromStdString(RigaPartecipante(p.nominativo.toStdString(), p.telefono.toStdString(),
                                                                        p.numeroquote.toStdString(),
                                                                        p.percentuale.toStdString())));
            d.DrawRect(false, 100, alto, 2700, static_cast<std::int16_t>(y + 70));
            y += 80;
        }
        // The result of EndDoc decides success when the report opened.
        aperto = d.EndDoc();
    }
    QApplication::restoreOverrideCursor();
    // The cursor is restored before any message, and the error text is read from the document
    // before the preview window is unloaded.
    if (!aperto) {
        const QString errore = d.errore();
        contesto_.scarica<frmPrintView>();
        MsgBox(MsgErroreSeguenteStampa + errore, Pulsanti::OK, Icona::Critical, QStringLiteral("Errore"));
        return;
    }
    // The preview is shown, but this window stays open.
    anteprima.ShowReport();
}

} // namespace quintora
