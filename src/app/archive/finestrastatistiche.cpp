/*
 * Builds the body shared by the delay and frequency windows from the design's twip coordinates,
 * which Posto turns into pixels, with the texts that differ coming in through Testi. It also holds
 * their common behaviour: reading and clamping N in Text1, opening the forecast window and the
 * parameters window with the chosen range, and filling the 90-row grid. Text1's loss of focus is
 * caught by the window's own event filter, while the hover colours of Command1 and Command2 are
 * left to EvidenziaPulsanti.
 */
#include "app/archive/finestrastatistiche.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableWidget>
#include <limits>

#include "app/archive/archivio.h"
#include "app/archive/evidenziazione.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/pulsanti.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {

// Design sizes are twips; dividing by 15 gives pixels at 96 dpi, so 1932 twips become 128 pixels
// because integer division drops the remainder.
constexpr int Twip = 15;  // twips per pixel at 96 dpi
const QColor ColoreFinestra(135, 199, 166);
const QColor BluScuro(0, 0, 192);

// Each value is truncated on its own: Posto(240, 720, 1932, 3012) gives the rectangle at 16, 48
// with size 128 x 200.
QRect Posto(int sinistra, int alto, int larghezza, int altezza) {
    return QRect(sinistra / Twip, alto / Twip, larghezza / Twip, altezza / Twip);
}

QFont Carattere(const QString& famiglia, double punti, bool grassetto) {
    QFont f(famiglia);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

// By default a label is bold 7.5 pt Verdana in dark blue; passing false keeps the font and palette
// it inherits.
QLabel* Etichetta(QWidget* padre, const char* nome, const QString& testo, const QRect& posto, bool bluGrassetto = true) {
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(posto);
    if (bluGrassetto) {
        l->setFont(Carattere(QStringLiteral("Verdana"), 7.5, true));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, BluScuro);
        l->setPalette(p);
    }
    return l;
}

QPushButton* Pulsante(QWidget* padre, const char* nome, const QString& testo, const QRect& posto, const QFont& font,
                      const QColor& colore = QColor()) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setGeometry(posto);
    b->setFont(font);
    // Not auto-default, so Enter in the dialog does not press whichever push button last had the
    // focus; Enter is routed explicitly through InvioPreme.
    b->setAutoDefault(false);
    // An invalid colour, the default, leaves the button's text colour untouched.
    if (colore.isValid()) {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, colore);
        b->setPalette(p);
    }
    return b;
}

// Option buttons drawn as push buttons: the chosen one plainly pressed in.
const QString StileOpzione = StilePremuto(QStringLiteral("QRadioButton"), QStringLiteral("#87c7a6"),
                                          QStringLiteral("#6eaa8c")) +
                             QStringLiteral("QRadioButton { padding-left: 4px; }"
                                            "QRadioButton::indicator { width: 0px; height: 0px; }");

} // namespace


FinestraStatistiche::FinestraStatistiche(Contesto& contesto, const Testi& t)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QString::fromLatin1(t.nome));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(t.titolo);
    // 6870 x 5520 twips make a fixed 458 x 368 pixel window.
    setFixedSize(6870 / Twip, 5520 / Twip);
    TieniLarghezzaDelDisegno(*this);  // the controls stand at the places of the design
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColoreFinestra);
    // The Button role gets the window colour too, so buttons and option buttons blend with the
    // background.
    pal.setColor(QPalette::Button, ColoreFinestra);
    setPalette(pal);
    setAutoFillBackground(true);

    Label1 = Etichetta(this, "Label1", t.label1, Posto(240, 240, 1932, 492));
    Label1->setWordWrap(true);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(2);
    Shape1->setGeometry(Posto(240, 720, 1932, 3012));
    Label7 = Etichetta(this, "Label7", QStringLiteral("N°"), Posto(600, 840, 372, 252));
    Label9 = Etichetta(this, "Label9", t.label9, Posto(1320, 840, t.larghezzaLabel9, 252));

    MSFlexGrid1 = new QTableWidget(0, 2, this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(Posto(480, 1080, 1452, 2532));
    MSFlexGrid1->horizontalHeader()->setVisible(false);
    MSFlexGrid1->verticalHeader()->setVisible(false);
    // Rows are 18 pixels tall, so the 90 numbers need the vertical scroll bar.
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(18);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ImpostaLarghezzeColonne();

    Label2 = Etichetta(this, "Label2", t.label2, Posto(2400, t.altoLabel2, 4212, t.altezzaLabel2));
    Label2->setWordWrap(true);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(Posto(2400, 720, 4212, 2892));
    Label3->setFrameShape(QFrame::Box);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setFont(Carattere(QStringLiteral("Verdana"), 10.5, false));

    const QFont opzioni = Carattere(QStringLiteral("Verdana"), 7.5, true);
    Option2 = new QRadioButton(QStringLiteral("Esamina le ultime"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(Posto(2400, 3720, 2052, 252));
    Option1 = new QRadioButton(QStringLiteral("Esamina le prime"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(Posto(2400, 3960, 2052, 252));
    // Both options share one style sheet with a zero-size indicator, so they look like push
    // buttons with the checked one pressed in.
    for (QRadioButton* o : {Option2, Option1}) {
        o->setFont(opzioni);
        o->setStyleSheet(StileOpzione);
    }
    // The group keeps exactly one option checked; Option2, the last draws, is the starting choice.
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option2);
    gruppo->addButton(Option1);
    Option2->setChecked(true);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(Posto(4560, 3720, 1212, 372));
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1->setFont(Carattere(QStringLiteral("Comic Sans MS"), 9, true));
    // The validator admits only digits or nothing; an empty box reads as 0 in ValoreText1.
    Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Text1));
    // The window watches Text1's own events to catch its loss of focus in eventFilter.
    Text1->installEventFilter(this);
    Label8 = Etichetta(this, "Label8", QStringLiteral("SESTINE"), Posto(5880, 3840, 852, 252));
    // Label8 gets the window's palette back, dropping the dark blue Etichetta gave it while
    // keeping its bold font.
    Label8->setPalette(palette());

    axButton1 = Pulsante(this, "axButton1", QStringLiteral("RIELABORA"), Posto(240, 3840, 1932, 252), opzioni,
                         QColor(255, 0, 0));
    const QFont pulsanti = Carattere(QStringLiteral("Verdana"), 9, true);
    Command1 = Pulsante(this, "Command1", QStringLiteral("Imposta un pronostico"), Posto(360, 4440, 2772, 372), pulsanti);
    Command2 = Pulsante(this, "Command2", QStringLiteral("Visualizza parametri"), Posto(360, 4920, 2772, 372), pulsanti);
    axButton4 = Pulsante(this, "axButton4", QStringLiteral("Chiudi Finestra"), Posto(4440, 4680, 2172, 372), pulsanti,
                         QColor(0, 0, 255));

    // Only Command1 and Command2 form a hover pair; the dialog itself is the background that
    // clears their cyan.
    evidenziazione = new EvidenziaPulsanti(ColoreFinestra, this);
    evidenziazione->aggiungiCoppia(Command1, Command2);
    evidenziazione->aggiungiSfondo(this);

    // Enter in the box of the number of draws recomputes over them.
    InvioPreme({Text1}, axButton1);
    connect(Command1, &QPushButton::clicked, this, &FinestraStatistiche::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FinestraStatistiche::Command2_Click);
}

// Option1 checked means the first draws; any other state means the last.
Esamina FinestraStatistiche::Scelta() const { return Option1->isChecked() ? Esamina::Prime : Esamina::Ultime; }

std::int32_t FinestraStatistiche::ValoreText1() const {
    // The leading digits of the box, as a number; a value too large for 32 bits stays the largest.
    std::int64_t v = 0;
    // Reading stops at the first non-digit: "12a5" gives 12 and "" gives 0, while "3000000000"
    // gives 2147483647.
    for (const QChar ch : Text1->text()) {
        if (!ch.isDigit()) break;
        v = v * 10 + ch.digitValue();
        // The return comes as soon as v passes the 32-bit limit, so the 64-bit v never grows
        // beyond about ten times that limit.
        if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(v);
}

void FinestraStatistiche::Text1_LostFocus() {
    // D is the size of Table. With 250 draws, 0 or 300 become 250 and 40 stays; with an empty
    // Table every value is reset to 0, since any N is either below 1 or above 0.
    const auto D = static_cast<std::int32_t>(Table.size());
    const std::int32_t N = ValoreText1();
    if (N < 1 || N > D) Text1->setText(QString::number(D));
}

void FinestraStatistiche::Command1_Click() {
    // No question here: opening the forecast window loses nothing. Its "Ok", where the system
    // would go, asks to save a system with unsaved changes, with "Annulla" to keep it.
    MostraForm14(contesto_);
}

void FinestraStatistiche::Command2_Click() {
    // The count here comes from NumeroEstrazioniArchiviate, not from Table; the choice and N
    // become the first draw and the number of draws stored in the context before the parameters
    // window opens.
    const std::int32_t D = NumeroEstrazioniArchiviate(contesto_);
    const IntervalloEsame intervallo = IntervalloDaEsaminare(D, Scelta(), ValoreText1());
    contesto_.EsameDa = static_cast<std::int16_t>(intervallo.EsameDa);
    contesto_.EsameTotale = static_cast<std::int16_t>(intervallo.EsameTotale);
    // The wait cursor lasts while the parameters window opens and is restored once MostraForm16
    // returns.
    setCursor(Qt::WaitCursor);
    MostraForm16(contesto_);
    unsetCursor();
}

void FinestraStatistiche::ImpostaLarghezzeColonne() {
    // 560 twips make each column 37 pixels wide.
    MSFlexGrid1->setColumnWidth(0, 560 / Twip);
    MSFlexGrid1->setColumnWidth(1, 560 / Twip);
}

void FinestraStatistiche::ScriviColonnaNumeri() {
    MSFlexGrid1->setRowCount(90);
    for (int n = 1; n <= 90; ++n) {
        // Row n - 1 shows " n" with a leading space, and its value cell starts empty.
        MSFlexGrid1->setItem(n - 1, 0, new QTableWidgetItem(QLatin1Char(' ') + QString::number(n)));
        MSFlexGrid1->setItem(n - 1, 1, new QTableWidgetItem(QString()));
    }
}

void FinestraStatistiche::ScriviGriglia(const ValoriNumeri& valori, bool zeroVuoto) {
    ScriviColonnaNumeri();
    for (int n = 1; n <= 90; ++n) {
        // valori is indexed by the number itself, 1 to 90, so its element 0 is never read here.
        const std::int16_t v = valori[static_cast<std::size_t>(n)];
        // With zeroVuoto a 0 becomes an empty cell; without it the 0 is written out.
        auto* cella = new QTableWidgetItem(zeroVuoto && v == 0 ? QString() : QString::number(v));
        cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // setItem replaces the empty item that ScriviColonnaNumeri put in column 1.
        MSFlexGrid1->setItem(n - 1, 1, cella);
    }
}

bool FinestraStatistiche::eventFilter(QObject* oggetto, QEvent* evento) {
    // A FocusOut on Text1 runs the clamp, and the event then goes on to the dialog unchanged.
    if (oggetto == Text1 && evento->type() == QEvent::FocusOut) Text1_LostFocus();
    return QDialog::eventFilter(oggetto, evento);
}

void FinestraStatistiche::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The window is centred on the available area of its screen each time it is shown.
    if (QScreen* schermo = screen()) move(schermo->availableGeometry().center() - rect().center());
}

} // namespace quintora
