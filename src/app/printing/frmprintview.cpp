/*
 * Shows the pages of a finished print document one at a time, at a chosen zoom, and sends one page
 * or all of them to the current printer. PaginaVista paints whichever recorded page it was last
 * given. PrinterPreview owns the DocumentoStampa, turns the toolbar's buttons, zoom list and go-to
 * box into page reads that feed PaginaVista, and keeps the page label in step. frmPrintView hosts
 * the control and fills its three callbacks to show itself modal, hide itself and unload itself.
 * It also refuses to close while stampaInCorso_ is set, so a print run always finishes before the
 * host goes away.
 */
#include "app/printing/frmprintview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/posizione_finestra.h"
#include "engine/core/numero_semplice.h"

namespace quintora {

// ---- the page box ----

PaginaVista::PaginaVista(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("PCT"));
    // paintEvent fills the whole rectangle with white before anything else, so Qt is told it need
    // not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaginaVista::mostra(PaginaRegistrata pagina) {
    // The page arrives by value and is moved into the member; update() only schedules a repaint,
    // and paintEvent draws the new page.
    pagina_ = std::move(pagina);
    update();
}

void PaginaVista::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The recorded page is scaled into the widget's full rectangle, so the box size set by the
    // zoom decides how large the page appears.
    RiproduciPagina(pagina_, p, QRectF(rect()));
    p.setPen(QColor(128, 128, 128));
    p.setBrush(Qt::NoBrush);
    // Shrinking the rectangle by one pixel keeps the grey outline's right and bottom edges inside
    // the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- the control ----

namespace {

QPushButton* pulsante(QWidget* padre, const char* nome, const QString& testo, const QString& suggerimento) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(suggerimento);
    // Without this, a button that takes focus inside the dialog becomes its default and Enter
    // would press it instead of reaching the go-to box.
    b->setAutoDefault(false);
    // Clicking a button leaves the focus where it was; only Tab moves it onto the button.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

PrinterPreview::PrinterPreview(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("PrinterPreview1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    frame_bottoni = new QFrame(this);
    frame_bottoni->setObjectName(QStringLiteral("frame_bottoni"));
    frame_bottoni->setFrameShape(QFrame::StyledPanel);
    frame_bottoni->setFixedHeight(40);
    auto* barra = new QHBoxLayout(frame_bottoni);
    barra->setContentsMargins(6, 4, 6, 4);
    btn_Begin = pulsante(frame_bottoni, "btn_Begin", QStringLiteral("<<"), QStringLiteral("Visualizza la prima pagina"));
    btn_Prec = pulsante(frame_bottoni, "btn_Prec", QStringLiteral("<"), QStringLiteral("Visualizza la pagina precedente"));
    txt_Pagina = new QLabel(QStringLiteral("1/1"), frame_bottoni);
    txt_Pagina->setObjectName(QStringLiteral("txt_Pagina"));
    txt_Pagina->setAlignment(Qt::AlignCenter);
    txt_Pagina->setMinimumWidth(90);
    btn_Succ = pulsante(frame_bottoni, "btn_Succ", QStringLiteral(">"), QStringLiteral("Visualizza la pagina successiva"));
    btn_End = pulsante(frame_bottoni, "btn_End", QStringLiteral(">>"), QStringLiteral("Visualizza l'ultima pagina"));
    for (QPushButton* b : {btn_Begin, btn_Prec, btn_Succ, btn_End}) b->setFixedWidth(36);
    Label1 = new QLabel(QStringLiteral("Zoom"), frame_bottoni);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmb_Zoom = new QComboBox(frame_bottoni);
    cmb_Zoom->setObjectName(QStringLiteral("cmb_Zoom"));
    // Each item's data holds the bare percentage that cmb_Zoom_Click reads, and this order puts
    // 100% at index 3.
    for (int z : {200, 150, 120, 100, 80, 70, 50, 40, 30, 20}) cmb_Zoom->addItem(QStringLiteral("%1%").arg(z), z);
    Label2 = new QLabel(QStringLiteral("Vai a"), frame_bottoni);
    Label2->setObjectName(QStringLiteral("Label2"));
    txt_VaiA = new QLineEdit(QStringLiteral("1"), frame_bottoni);
    txt_VaiA->setObjectName(QStringLiteral("txt_VaiA"));
    txt_VaiA->setFixedWidth(60);
    // Enter and focus-in on the go-to box are handled in eventFilter below.
    txt_VaiA->installEventFilter(this);
    btn_stampaPagina = pulsante(frame_bottoni, "btn_stampaPagina", QStringLiteral("Stampa Pagina"),
                                QStringLiteral("Stampa la pagina corrente"));
    btn_stampa = pulsante(frame_bottoni, "btn_stampa", QStringLiteral("Stampa"), QStringLiteral("Stampa tutte le pagine"));
    barra->addWidget(btn_Begin);
    barra->addWidget(btn_Prec);
    barra->addWidget(txt_Pagina);
    barra->addWidget(btn_Succ);
    barra->addWidget(btn_End);
    barra->addSpacing(16);
    barra->addWidget(Label1);
    barra->addWidget(cmb_Zoom);
    barra->addSpacing(16);
    barra->addWidget(Label2);
    barra->addWidget(txt_VaiA);
    barra->addSpacing(24);
    barra->addWidget(btn_stampaPagina);
    barra->addWidget(btn_stampa);
    barra->addStretch(1);
    layout->addWidget(frame_bottoni);

    area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("area"));
    area->setAlignment(Qt::AlignCenter);
    area->setBackgroundRole(QPalette::Dark);
    area->horizontalScrollBar()->setObjectName(QStringLiteral("HS"));
    area->verticalScrollBar()->setObjectName(QStringLiteral("VS"));
    PCT = new PaginaVista(area);
    // The scroll area keeps PCT at the fixed size that the zoom gives it, so scroll bars appear
    // when the page is larger than the view.
    area->setWidget(PCT);
    layout->addWidget(area, 1);

    connect(btn_Begin, &QPushButton::clicked, this, &PrinterPreview::btn_Begin_Click);
    connect(btn_Prec, &QPushButton::clicked, this, &PrinterPreview::btn_Prec_Click);
    connect(btn_Succ, &QPushButton::clicked, this, &PrinterPreview::btn_Succ_Click);
    connect(btn_End, &QPushButton::clicked, this, &PrinterPreview::btn_End_Click);
    // activated fires only on a user's choice, not on setCurrentIndex, which is why ShowReport
    // calls the handler itself.
    connect(cmb_Zoom, &QComboBox::activated, this, &PrinterPreview::cmb_Zoom_Click);
    // The lambda drops clicked's checked flag so it never reaches the page parameter, and the
    // default page 0 prints the page on view.
    connect(btn_stampaPagina, &QPushButton::clicked, this, [this] { PrintPage(); });
    connect(btn_stampa, &QPushButton::clicked, this, &PrinterPreview::PrintReport);
}

void PrinterPreview::aggiornaEtichetta() {
    txt_Pagina->setText(QStringLiteral("%1/%2").arg(documento_.Page()).arg(documento_.Pages()));
}

bool PrinterPreview::ShowPage(std::int32_t pagina) {
    // Nothing can be read before EndDoc; the page on view changes only after getPage succeeds.
    if (!documento_.completo()) return false;
    PaginaRegistrata dati;
    if (!documento_.getPage(pagina, dati)) return false;
    documento_.impostaPaginaVista(pagina);
    PCT->mostra(std::move(dati));
    return true;
}

void PrinterPreview::cmb_Zoom_Click() {
    const int z = cmb_Zoom->currentData().toInt();
    const MisureStampante& m = documento_.misure();
    // Uses the paper size in millimetres when it is known, otherwise the printable pixels
    // converted at the printer's DPI.
    const double larghezzaMm = m.cartaLarghezzaMm > 0 ? m.cartaLarghezzaMm : m.larghezzaPx * 25.4 / m.dpiX;
    const double altezzaMm = m.cartaAltezzaMm > 0 ? m.cartaAltezzaMm : m.altezzaPx * 25.4 / m.dpiY;
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    // The box is the paper size at screen DPI scaled by z: 210 mm wide at 96 DPI and 100% gives
    // 210/25.4*96 ≈ 793.7, which rounds to 794 pixels.
    PCT->setFixedSize(int(std::lround(z * larghezzaMm / 25.4 * dpi / 100)), int(std::lround(z * altezzaMm / 25.4 * dpi / 100)));
    // Page 0 means no page has been shown yet, so page 1 is used. The label is not updated here.
    ShowPage(documento_.Page() == 0 ? 1 : documento_.Page());
}

void PrinterPreview::ShowReport() {
    if (!documento_.completo()) return;
    documento_.impostaPaginaVista(1);
    cmb_Zoom->setCurrentIndex(3);
    cmb_Zoom_Click();
    aggiornaEtichetta();
    // The host's callback blocks in exec(), so ShowReport returns only after the window closes.
    if (mostraOspite) mostraOspite();
}

void PrinterPreview::btn_Begin_Click() {
    if (ShowPage(1)) aggiornaEtichetta();
}

void PrinterPreview::btn_Prec_Click() {
    // Already on the first page: nothing to go back to.
    if (documento_.Page() <= 1) return;
    if (ShowPage(documento_.Page() - 1)) aggiornaEtichetta();
}

void PrinterPreview::btn_Succ_Click() {
    // Already on the last page: nothing to go forward to.
    if (documento_.Page() >= documento_.Pages()) return;
    if (ShowPage(documento_.Page() + 1)) aggiornaEtichetta();
}

void PrinterPreview::btn_End_Click() {
    if (ShowPage(documento_.Pages())) aggiornaEtichetta();
}

void PrinterPreview::txt_VaiA_Invio() {
    const QString testo = txt_VaiA->text().trimmed();
    bool numero = false;
    const double valore = testo.toDouble(&numero);
    if (!numero || testo.isEmpty()) return;
    // Decimals are accepted and rounded, so "2.6" goes to page 3. Values outside 1..Pages() are
    // clamped below, and the box is rewritten to show the page used.
    std::int32_t pagina = static_cast<std::int32_t>(std::nearbyint(valore));
    if (valore < 1) {
        pagina = 1;
        txt_VaiA->setText(QStringLiteral("1"));
    } else if (valore > documento_.Pages()) {
        pagina = documento_.Pages();
        txt_VaiA->setText(QString::number(pagina));
    }
    if (ShowPage(pagina)) aggiornaEtichetta();
}

bool PrinterPreview::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == txt_VaiA) {
        // selectAll is deferred to the next event-loop pass so that the line edit's own focus and
        // mouse handling, which follow, do not clear the selection.
        if (evento->type() == QEvent::FocusIn) QTimer::singleShot(0, txt_VaiA, &QLineEdit::selectAll);
        if (evento->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
                txt_VaiA_Invio();
                // Consuming the key keeps the line edit, and anything above it, from handling
                // Enter as well.
                return true;
            }
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

QString PrinterPreview::titoloPagina(std::int32_t pagina) const {
    // With no description set, a title reads as "stampa, pagina 2 di 5" before TitoloLavoro adds
    // to it.
    const QString cosa = cosaStampata.isEmpty() ? QStringLiteral("stampa") : cosaStampata;
    return TitoloLavoro(cosa + QStringLiteral(", pagina %1 di %2").arg(pagina).arg(documento_.Pages()));
}

bool PrinterPreview::PrintPage(std::int32_t pagina) {
    if (!documento_.completo() || stampaInCorso_) return false;
    // 0 means the page on view.
    if (pagina == 0) pagina = documento_.Page();
    PaginaRegistrata dati;
    if (!documento_.getPage(pagina, dati)) return false;
    // One page at a time: a click that arrives while this page is being sent waits for nothing
    // and prints nothing.
    stampaInCorso_ = true;
    QString errore;
    const bool stampata = StampanteCorrente().stampaPagina(dati, titoloPagina(pagina), errore);
    stampaInCorso_ = false;
    return stampata;
}

void PrinterPreview::PrintReport() {
    if (!documento_.completo() || stampaInCorso_) return;
    // The guard notices if the preview is destroyed while events are processed below.
    QPointer<PrinterPreview> vivo(this);
    stampaInCorso_ = true;
    if (nascondiOspite) nascondiOspite();
    // Lets the host's hiding take effect before the long print loop starts.
    QApplication::processEvents();
    if (!vivo) return;
    const std::int32_t pagine = documento_.Pages();
    for (std::int32_t p = 1; p <= pagine; ++p) {
        PaginaRegistrata dati;
        // The run stops at the first page that can't be read; the pages before it are already
        // sent.
        if (!documento_.getPage(p, dati)) break;
        documento_.impostaPaginaVista(p);
        // The page is copied here rather than moved, because the same data goes to the printer
        // next.
        PCT->mostra(dati);
        QString errore;
        // Each page is its own job; a page that fails to print does not stop the run.
        StampanteCorrente().stampaPagina(dati, titoloPagina(p), errore);
    }
    stampaInCorso_ = false;
    // The host is unloaded once the run ends, even when it stopped early.
    if (scaricaOspite) scaricaOspite();
}

// ---- the host ----

frmPrintView::frmPrintView(Contesto& contesto) : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("frmPrintView"));
    ImpostaCornice(*this, Cornice::Ridimensionabile);
    setWindowTitle(QStringLiteral("Anteprima di stampa su tabulato"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PrinterPreview1 = new PrinterPreview(this);
    // Every document the preview opens reseeds the program's random generator from the clock.
    PrinterPreview1->documento().allApertura = [&contesto] { contesto.casuale().SeminaDalTempo(); };
    layout->addWidget(PrinterPreview1);
    resize(1000, 760);
    // exec() runs the modal loop, so this callback returns only when the dialog ends.
    PrinterPreview1->mostraOspite = [this] {
        ApriMassimizzata(this);
        exec();
    };
    PrinterPreview1->nascondiOspite = [this] { hide(); };
    PrinterPreview1->scaricaOspite = [this] {
        // done() is called only while the dialog is shown, and the host is unloaded either way.
        if (isVisible()) done(QDialog::Accepted);
        contesto_.scarica<frmPrintView>();
    };
}

void frmPrintView::closeEvent(QCloseEvent* e) {
    // While the pages are being printed the window stays: the print run unloads it at its end.
    if (PrinterPreview1->stampaInCorso()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmPrintView::reject() {
    // Escape and other rejects are ignored during a print run, matching closeEvent.
    if (PrinterPreview1->stampaInCorso()) return;
    QDialog::reject();
    contesto_.scarica<frmPrintView>();
}

// Returns the control of the host that carica gives back; the reference belongs to that host.
PrinterPreview& AnteprimaDiStampa(Contesto& c) { return *c.carica<frmPrintView>()->PrinterPreview1; }

} // namespace quintora
