/*
 * The dialog that previews a system's bet slips one at a time and prints a range of them. A
 * painted picture of the five panels is overlaid with 450 hidden marks. VisualizzaScheda shows the
 * marks for the slip named in lblScheda, and PosizionaQuadrettatura moves all of them whenever one
 * of the four read-only calibration boxes changes text. Those boxes change only through the
 * arrows, the reset button and Form_Load, each by setText. Form_Load must run before MostraModale:
 * it counts the slips, fills the range and reads the stored calibration. Every way of closing goes
 * through contesto_.scarica<Form20>().
 */
#include "app/printing/form20.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/pulsanti.h"
#include "app/core/posizione_finestra.h"
#include "app/printing/calibrazione.h"
#include "engine/core/numero_semplice.h"
#include "platform/messaggi.h"
#include "platform/stampante.h"

namespace quintora {

// The picture of the paper slip: five panels of the numbers 1 to 90, drawn where the preview's
// marks fall with the factory calibration. Its own coordinates are millimetres from its top-left
// corner (4.23 mm and 2.8 mm inside the window).
class ImmagineSchedina : public QWidget {
public:
    // pixelPerMm scales every millimetre drawn, and the picture keeps it for its whole life.
    ImmagineSchedina(QWidget* padre, double pixelPerMm) : QWidget(padre), mm_(pixelPerMm) {
        setObjectName(QStringLiteral("Image1"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(255, 250, 240));
        p.setPen(QColor(200, 60, 60));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // The picture always uses the factory calibration, so it stays still while the marks move
        // with the values in the boxes.
        const Calibrazione fabbrica;
        QFont f = font();
        f.setPixelSize(std::max(6, int(mm_ * 1.7)));
        p.setFont(f);
        for (int s = 1; s <= 5; ++s) {
            const PuntoMm primo = PosizioneAnteprimaNumero(fabbrica, s, 1);
            // Each panel's frame starts 1 mm left of and 0.6 mm above number 1, and spans 15
            // horizontal steps plus 0.5 mm by 6 vertical steps plus 0.8 mm.
            const QRectF pannello(x(primo.x - 1), y(primo.y - 0.6), 15 * fabbrica.passoOrizzontale * mm_ + 0.5 * mm_,
                                  6 * fabbrica.passoVerticale * mm_ + 0.8 * mm_);
            p.setPen(QColor(200, 60, 60));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(pannello, 3, 3);
            for (int n = 1; n <= 90; ++n) {
                const PuntoMm c = PosizioneAnteprimaNumero(fabbrica, s, n);
                // Each number's cell is 3.6 by 2.3 mm, starting 0.6 mm left of and 0.1 mm above
                // the number's position.
                const QRectF cella(x(c.x - 0.6), y(c.y - 0.1), 3.6 * mm_, 2.3 * mm_);
                p.setPen(QColor(220, 120, 120));
                p.drawRect(cella);
                p.setPen(QColor(190, 50, 50));
                p.drawText(cella, Qt::AlignCenter, QString::number(n));
            }
        }
    }

private:
    // Window millimetres to the picture's pixels.
    double x(double mm) const { return (mm - 4.23) * mm_; }
    // These subtract the same offsets at which costruisci places the picture. A window point at
    // 4.23 mm, 2.8 mm therefore lands on the picture's pixel 0, 0.
    double y(double mm) const { return (mm - 2.8) * mm_; }
    double mm_;
};

namespace {

QPushButton* freccia(QWidget* padre, const char* nome, QChar simbolo) {
    auto* b = BottoneSenzaInvio(padre, nome, QString(simbolo));
    b->setFixedSize(24, 22);
    return b;
}

// The box is read-only, so its text changes only through the code's own setText calls.
QLineEdit* casellaCalibrazione(QWidget* padre, const char* nome, const QString& testo) {
    auto* t = new QLineEdit(testo, padre);
    t->setObjectName(QString::fromLatin1(nome));
    t->setReadOnly(true);
    t->setFixedWidth(64);
    t->setAlignment(Qt::AlignRight);
    return t;
}

// One calibration row of a group's grid: caption, value box, "mm", and the two arrows that move the value.
void rigaCalibrazione(QGridLayout* griglia, int riga, QLabel* didascalia, QLineEdit* casella, QPushButton* freccia1,
                      QPushButton* freccia2) {
    griglia->addWidget(didascalia, riga, 0);
    griglia->addWidget(casella, riga, 1);
    griglia->addWidget(new QLabel(QStringLiteral("mm"), griglia->parentWidget()), riga, 2);
    griglia->addWidget(freccia1, riga, 3);
    griglia->addWidget(freccia2, riga, 4);
}

QString intero(std::int64_t v) { return QString::number(v); }

// Both the calibration boxes and the range of slips are read through LeggiNumero.
double valore(const QLineEdit* t) { return LeggiNumero(t->text().toStdString()); }

} // namespace

// The constructor builds the widgets and connections only; no system data or calibration is read
// until Form_Load.
Form20::Form20(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form20"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Anteprima di stampa su schede"));
    costruisci();
}

// The logical horizontal dpi, or 96 when it is not positive, is used for both axes. For example,
// 101 mm at 96 dpi is 101 * 96 / 25.4 = 381.7, which rounds to 382 pixels.
int Form20::millimetri(double mm) const {
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return int(std::lround(mm * dpi / 25.4));
}

void Form20::costruisci() {
    auto* principale = new QHBoxLayout(this);
    principale->setContentsMargins(0, 0, 8, 8);

    // ---- the slip: picture, title and the 450 marks, placed in millimetres ----
    zonaScheda_ = new QWidget(this);
    zonaScheda_->setObjectName(QStringLiteral("zonaScheda"));
    zonaScheda_->setFixedSize(millimetri(101), millimetri(147));
    // The picture's scale comes from a rounded 100 mm, so it matches the rounding of millimetri.
    // At 96 dpi, 378 / 100 gives 3.78 pixels per millimetre.
    const double pxMm = millimetri(100) / 100.0;
    Image1 = new ImmagineSchedina(zonaScheda_, pxMm);
    // The picture sits at the offsets that its x() and y() subtract, so positions in window
    // millimetres agree between the picture and the marks.
    Image1->setGeometry(millimetri(4.23), millimetri(2.8), millimetri(92.87), millimetri(141.29));
    lblTitolo = new QLabel(zonaScheda_);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    QFont titolo(QStringLiteral("Verdana"));
    titolo.setPointSizeF(7.5);
    lblTitolo->setFont(titolo);
    lblTitolo->setAttribute(Qt::WA_TranslucentBackground);
    lblTitolo->setGeometry(millimetri(8), millimetri(6), millimetri(86), millimetri(5));
    QFont segno;
    segno.setPixelSize(std::max(6, millimetri(2.2)));
    // There are 5 panels of 90 numbers each. Panel s and number n map to index 90 * (s - 1) + n -
    // 1; for example, panel 2 number 1 is index 90. All marks start hidden.
    for (int i = 0; i < 450; ++i) {
        auto* l = new QLabel(QStringLiteral("■"), zonaScheda_);
        l->setObjectName(QStringLiteral("lblPannello1_%1").arg(i));
        l->setFont(segno);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setFixedSize(millimetri(2.4), millimetri(2.4));
        l->hide();
        lblPannello1[static_cast<std::size_t>(i)] = l;
    }
    principale->addWidget(zonaScheda_, 0, Qt::AlignTop);

    // ---- the options ----
    auto* destra = new QVBoxLayout;
    destra->setContentsMargins(0, 8, 0, 0);
    auto* opzioni = new QGroupBox(QStringLiteral("Opzioni di stampa"), this);
    auto* vOpzioni = new QVBoxLayout(opzioni);
    auto* calibrazione = new QGroupBox(QStringLiteral("Calibrazione quadrettatura"), opzioni);
    auto* vCal = new QVBoxLayout(calibrazione);

    // The four calibration labels share one width, so that the boxes of both frames line up.
    std::vector<QLabel*> etichette;
    auto etichetta = [&etichette](const QString& testo, QWidget* padre) {
        etichette.push_back(new QLabel(testo, padre));
        return etichette.back();
    };
    auto* margini = new QGroupBox(QStringLiteral("Margini"), calibrazione);
    auto* gMargini = new QGridLayout(margini);
    txtMSuperiore = casellaCalibrazione(margini, "txtMSuperiore", QStringLiteral("23.82"));
    txtMSinistro = casellaCalibrazione(margini, "txtMSinistro", QStringLiteral("9"));
    Command3 = freccia(margini, "Command3", QChar(0x2191));
    Command6 = freccia(margini, "Command6", QChar(0x2193));
    Command4 = freccia(margini, "Command4", QChar(0x2190));
    Command5 = freccia(margini, "Command5", QChar(0x2192));
    rigaCalibrazione(gMargini, 0, etichetta(QStringLiteral("Margine superiore"), margini), txtMSuperiore, Command3, Command6);
    rigaCalibrazione(gMargini, 1, etichetta(QStringLiteral("Margine sinistro"), margini), txtMSinistro, Command4, Command5);
    vCal->addWidget(margini);

    auto* passo = new QGroupBox(QStringLiteral("Passo quadrettatura"), calibrazione);
    auto* gPasso = new QGridLayout(passo);
    txtPOrizzontale = casellaCalibrazione(passo, "txtPOrizzontale", QStringLiteral("4.5"));
    txtPVerticale = casellaCalibrazione(passo, "txtPVerticale", QStringLiteral("2.57"));
    Command9 = freccia(passo, "Command9", QChar(0x2190));
    Command8 = freccia(passo, "Command8", QChar(0x2192));
    Command10 = freccia(passo, "Command10", QChar(0x2191));
    Command7 = freccia(passo, "Command7", QChar(0x2193));
    rigaCalibrazione(gPasso, 0, etichetta(QStringLiteral("Passo orizzontale"), passo), txtPOrizzontale, Command9, Command8);
    rigaCalibrazione(gPasso, 1, etichetta(QStringLiteral("Passo verticale"), passo), txtPVerticale, Command10, Command7);
    vCal->addWidget(passo);
    // The widest caption of the four sets the minimum width of all of them.
    int larghezza = 0;
    for (QLabel* l : etichette) larghezza = std::max(larghezza, l->sizeHint().width());
    for (QLabel* l : etichette) l->setMinimumWidth(larghezza);

    auto* salva = new QHBoxLayout;
    Command12 = BottoneSenzaInvio(calibrazione, "Command12", QStringLiteral("salva posizionamento"));
    Command11 = BottoneSenzaInvio(calibrazione, "Command11", QStringLiteral("posizionamento originale"));
    salva->addWidget(Command12);
    salva->addWidget(Command11);
    vCal->addLayout(salva);
    vOpzioni->addWidget(calibrazione);

    auto* schede = new QGroupBox(QStringLiteral("N° schede da stampare"), opzioni);
    auto* hSchede = new QHBoxLayout(schede);
    auto spin = [schede](const char* nomeSu, const char* nomeGiu, QToolButton*& su, QToolButton*& giu) {
        su = new QToolButton(schede);
        su->setObjectName(QString::fromLatin1(nomeSu));
        su->setArrowType(Qt::UpArrow);
        giu = new QToolButton(schede);
        giu->setObjectName(QString::fromLatin1(nomeGiu));
        giu->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {su, giu}) b->setFixedSize(18, 12);
        auto* colonna = new QVBoxLayout;
        colonna->setSpacing(0);
        colonna->addWidget(su);
        colonna->addWidget(giu);
        return colonna;
    };
    txtSchedeDa = new QLineEdit(schede);
    txtSchedeDa->setObjectName(QStringLiteral("txtSchedeDa"));
    txtSchedeDa->setFixedWidth(60);
    txtSchedeA = new QLineEdit(schede);
    txtSchedeA->setObjectName(QStringLiteral("txtSchedeA"));
    txtSchedeA->setFixedWidth(60);
    hSchede->addWidget(new QLabel(QStringLiteral("Da scheda n°"), schede));
    hSchede->addWidget(txtSchedeDa);
    hSchede->addLayout(spin("UpDown1_su", "UpDown1_giu", UpDown1Su, UpDown1Giu));
    hSchede->addWidget(new QLabel(QStringLiteral("a"), schede));
    hSchede->addWidget(txtSchedeA);
    hSchede->addLayout(spin("UpDown2_su", "UpDown2_giu", UpDown2Su, UpDown2Giu));
    hSchede->addStretch(1);
    vOpzioni->addWidget(schede);

    auto* alimentazione = new QHBoxLayout;
    alimentazione->addWidget(new QLabel(QStringLiteral("Alimentazione schede:"), opzioni));
    // Single-slip feeding is on by default. While it is on, printing asks for a fresh slip before
    // each one.
    Check1 = BottoneSenzaInvio(opzioni, "Check1", QStringLiteral("Schedina singola"));
    Check1->setCheckable(true);
    Check1->setChecked(true);
    MostraPremuto(Check1);
    alimentazione->addWidget(Check1);
    alimentazione->addStretch(1);
    vOpzioni->addLayout(alimentazione);
    destra->addWidget(opzioni);

    auto* anteprima = new QGroupBox(QStringLiteral("Anteprima scheda n°"), this);
    auto* hAnteprima = new QHBoxLayout(anteprima);
    Command1 = BottoneSenzaInvio(anteprima, "Command1", QStringLiteral("<<"));
    Command2 = BottoneSenzaInvio(anteprima, "Command2", QStringLiteral(">>"));
    lblScheda = new QLabel(anteprima);
    lblScheda->setObjectName(QStringLiteral("lblScheda"));
    lblSchedeMax = new QLabel(anteprima);
    lblSchedeMax->setObjectName(QStringLiteral("lblSchedeMax"));
    hAnteprima->addWidget(Command1);
    hAnteprima->addStretch(1);
    hAnteprima->addWidget(lblScheda);
    hAnteprima->addWidget(lblSchedeMax);
    hAnteprima->addStretch(1);
    hAnteprima->addWidget(Command2);
    destra->addWidget(anteprima);
    destra->addStretch(1);

    auto* pulsanti = new QHBoxLayout;
    axButton1 = BottoneSenzaInvio(this, "axButton1", QStringLiteral("Avvia la stampa"));
    axButton1->setToolTip(QStringLiteral("Avvia la stampa delle schedine"));
    axButton2 = BottoneSenzaInvio(this, "axButton2", QStringLiteral("Chiudi finestra"));
    axButton2->setToolTip(QStringLiteral("Chiude la finestra di anteprima di stampa"));
    pulsanti->addWidget(axButton1);
    pulsanti->addWidget(axButton2);
    destra->addLayout(pulsanti);
    principale->addLayout(destra);
    principale->setSizeConstraint(QLayout::SetFixedSize);

    // ---- events ----
    for (QLineEdit* t : {txtMSuperiore, txtMSinistro, txtPOrizzontale, txtPVerticale})
        connect(t, &QLineEdit::textChanged, this, &Form20::PosizionaQuadrettatura);
    // Changing the first slip of the range also shows that slip in the preview.
    connect(txtSchedeDa, &QLineEdit::textChanged, this, &Form20::impostaScheda);
    connect(txtSchedeA, &QLineEdit::textChanged, this,
            [this](const QString& t) { lblSchedeMax->setText(QStringLiteral("di ") + t); });
    // Losing focus runs the range corrections in txtSchedeDa_LostFocus and txtSchedeA_LostFocus,
    // through eventFilter.
    txtSchedeDa->installEventFilter(this);
    txtSchedeA->installEventFilter(this);
    // Enter in the range of slips, filled last, starts the printing; in a margin or a step it does
    // nothing (the grid follows what is typed).
    InvioPreme({txtSchedeDa, txtSchedeA}, axButton1);
    // Margins move by 0.1 mm and steps by 0.01 mm. The up and left arrows subtract, and the down
    // and right arrows add.
    connect(Command3, &QPushButton::clicked, this, [this] { sposta(txtMSuperiore, -0.1); });
    connect(Command6, &QPushButton::clicked, this, [this] { sposta(txtMSuperiore, 0.1); });
    connect(Command4, &QPushButton::clicked, this, [this] { sposta(txtMSinistro, -0.1); });
    connect(Command5, &QPushButton::clicked, this, [this] { sposta(txtMSinistro, 0.1); });
    connect(Command10, &QPushButton::clicked, this, [this] { sposta(txtPVerticale, -0.01); });
    connect(Command7, &QPushButton::clicked, this, [this] { sposta(txtPVerticale, 0.01); });
    connect(Command9, &QPushButton::clicked, this, [this] { sposta(txtPOrizzontale, -0.01); });
    connect(Command8, &QPushButton::clicked, this, [this] { sposta(txtPOrizzontale, 0.01); });
    connect(Command11, &QPushButton::clicked, this, &Form20::Command11_Click);
    connect(Command12, &QPushButton::clicked, this, &Form20::Command12_Click);
    connect(Command1, &QPushButton::clicked, this, &Form20::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form20::Command2_Click);
    connect(UpDown1Su, &QToolButton::clicked, this, [this] { UpDown1_Click(true); });
    connect(UpDown1Giu, &QToolButton::clicked, this, [this] { UpDown1_Click(false); });
    connect(UpDown2Su, &QToolButton::clicked, this, [this] { UpDown2_Click(true); });
    connect(UpDown2Giu, &QToolButton::clicked, this, [this] { UpDown2_Click(false); });
    connect(axButton1, &QPushButton::clicked, this, &Form20::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, [this] { contesto_.scarica<Form20>(); });
}

void Form20::Form_Load() {
    const Sistema& s = contesto_.sistema();
    const std::int32_t colonne = s.NumeroColonneAttive();
    // With fewer than 2 active columns there are no slips: the message is shown, and both printing
    // and saving the calibration are disabled.
    numSchede_ = colonne >= 2 ? NumeroSchedeColonne(colonne) : 0;
    if (numSchede_ == 0) {
        MsgBox(QStringLiteral("Nessun sistema sviluppato in memoria o numero di colonne insufficiente per la stampa su "
                              "schede."),
               Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
        axButton1->setEnabled(false);
        Command12->setEnabled(false);
    }
    txtSchedeDa->setText(QStringLiteral("1"));
    // The range defaults to 1..numSchede_. With no slips it reads 1..0, and printing is already
    // disabled.
    txtSchedeA->setText(intero(numSchede_));
    // A row missing, or a value missing in it, leaves the factory value in its box.
    const auto valori = LeggiCalibrazione();
    QLineEdit* caselle[] = {txtMSuperiore, txtMSinistro, txtPOrizzontale, txtPVerticale};
    // Only the fields that were found replace the factory text. Each setText that changes a box
    // also moves the grid.
    for (std::size_t i = 0; i < 4; ++i)
        if (valori[i]) caselle[i]->setText(QString::fromStdString(FormaSemplice(*valori[i])));
    // Both calls are made directly, since textChanged fires only when a text actually changes.
    VisualizzaScheda();
    PosizionaQuadrettatura();
}

void Form20::MostraModale() {
    // The dialog shows only when it is the instance the Contesto holds; otherwise nothing happens.
    if (contesto_.trova<Form20>() != this) return;
    CentraSulloSchermo(this);
    exec();
}

// Escape and the window's close button unload through the Contesto, the same as "Chiudi finestra".
void Form20::reject() { contesto_.scarica<Form20>(); }

Calibrazione Form20::calibrazione() const {
    return Calibrazione{valore(txtMSuperiore), valore(txtMSinistro), valore(txtPOrizzontale), valore(txtPVerticale)};
}

void Form20::PosizionaQuadrettatura() {
    const Calibrazione c = calibrazione();
    for (int s = 1; s <= 5; ++s)
        for (int n = 1; n <= 90; ++n) {
            const PuntoMm p = PosizioneAnteprimaNumero(c, s, n);
            // Each mark goes to the calibrated position of its number, converted from millimetres
            // to window pixels.
            lblPannello1[static_cast<std::size_t>(90 * (s - 1) + n - 1)]->move(millimetri(p.x), millimetri(p.y));
        }
}

void Form20::impostaScheda(const QString& testo) {
    lblScheda->setText(testo);
    VisualizzaScheda();
}

void Form20::VisualizzaScheda() {
    for (QLabel* l : lblPannello1) l->hide();
    const Sistema& s = contesto_.sistema();
    const TabellaColonne& insieme = s.InsiemeAttivo();
    const std::int32_t colonne = s.NumeroColonneAttive();
    // A slip number outside 1..numSchede_, or fewer than 2 columns, gives a default ColonneScheda
    // instead of a slip's columns.
    const double letta = LeggiNumero(lblScheda->text().toStdString());
    const ColonneScheda cs =
        colonne >= 2 && letta >= 1 && letta <= numSchede_ ? ColonneDellaScheda(colonne, std::int32_t(letta)) : ColonneScheda{};
    int mostrate = 0;
    for (int q = 1; q <= cs.quante; ++q) {
        const std::int32_t colonna = cs.prima + q - 1;
        if (colonna > insieme.capacita()) break;
        for (int r = 1; r <= insieme.righe(); ++r) {
            const int n = insieme(r, colonna);
            // Panel q shows column prima + q - 1. For example, number 37 in panel 2 lights mark 90
            // + 36 = 126.
            if (n >= 1 && n <= 90) lblPannello1[static_cast<std::size_t>(90 * (q - 1) + n - 1)]->show();
        }
        // Only the columns within the table's capacity are counted, so the title's cost covers
        // just the panels shown.
        ++mostrate;
    }
    lblTitolo->setText(IntestazioneSchedina(QStringLiteral(" ") + lblScheda->text(),
                                            SestineGiocate(insieme, cs.prima, mostrate) * s.CostoColonna));
}

void Form20::sposta(QLineEdit* casella, double passo) {
    // For example, 2.57 + 0.01 becomes 2.58 as FormaSemplice writes it. The setText then moves the
    // grid.
    casella->setText(QString::fromStdString(FormaSemplice(valore(casella) + passo)));
}

// These are the same factory texts the boxes start with in costruisci.
void Form20::Command11_Click() {
    txtMSuperiore->setText(QStringLiteral("23.82"));
    txtMSinistro->setText(QStringLiteral("9"));
    txtPOrizzontale->setText(QStringLiteral("4.5"));
    txtPVerticale->setText(QStringLiteral("2.57"));
    txtMSuperiore->setFocus();
}

void Form20::Command12_Click() {
    QString errore;
    // The values are stored as the boxes hold them, with no range check.
    if (!SalvaCalibrazione(calibrazione(), errore)) {
        MsgBox(MsgErroreSeguenteStampa + errore, Pulsanti::OK, Icona::Critical, QStringLiteral("Errore"));
        return;
    }
    txtMSuperiore->setFocus();
    MsgBox(QStringLiteral("Posizionamento quadrettatura salvato con successo."), Pulsanti::OK, Icona::Information,
           QStringLiteral("Salva margini/passi"));
}

void Form20::Command1_Click() {
    const double p = LeggiNumero(lblScheda->text().toStdString());
    // Steps back one slip, but not below the first of the range; for example, slip 3 with a first
    // of 2 becomes 2. The range boxes stay as they are.
    if (p > valore(txtSchedeDa)) impostaScheda(intero(std::llround(p) - 1));
}

void Form20::Command2_Click() {
    const double p = LeggiNumero(lblScheda->text().toStdString());
    // Steps forward one slip, but not past the last of the range.
    if (p < valore(txtSchedeA)) impostaScheda(intero(std::llround(p) + 1));
}

void Form20::UpDown1_Click(bool su) {
    const double da = valore(txtSchedeDa);
    // The first slip moves within 1..numSchede_ without regard to the last. The focus-out rule
    // corrects the first only when its box loses focus.
    if (su && da < numSchede_) txtSchedeDa->setText(intero(std::llround(da) + 1));
    if (!su && da > 1) txtSchedeDa->setText(intero(std::llround(da) - 1));
}

void Form20::UpDown2_Click(bool su) {
    const double a = valore(txtSchedeA);
    if (su && a < numSchede_) txtSchedeA->setText(intero(std::llround(a) + 1));
    // The last slip moves up to numSchede_ and down no lower than the first.
    if (!su && a > valore(txtSchedeDa)) txtSchedeA->setText(intero(std::llround(a) - 1));
}

void Form20::txtSchedeDa_LostFocus() {
    if (valore(txtSchedeDa) < 1) txtSchedeDa->setText(QStringLiteral("1"));
    // Runs after the first slip is raised to at least 1. A first above the last takes the last's
    // text; for example, a range of 7..5 becomes 5..5.
    if (valore(txtSchedeA) < valore(txtSchedeDa)) txtSchedeDa->setText(txtSchedeA->text());
}

void Form20::txtSchedeA_LostFocus() {
    if (valore(txtSchedeA) > numSchede_) txtSchedeA->setText(intero(numSchede_));
    // A last slip typed below the first pulls the first down to it, as the first box's own rule does.
    if (valore(txtSchedeDa) > valore(txtSchedeA)) txtSchedeDa->setText(txtSchedeA->text());
}

bool Form20::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        if (oggetto == txtSchedeDa) txtSchedeDa_LostFocus();
        if (oggetto == txtSchedeA) txtSchedeA_LostFocus();
    }
    // The event is always passed on, never consumed.
    return QDialog::eventFilter(oggetto, evento);
}

void Form20::axButton1_Click() {
    const Sistema& s = contesto_.sistema();
    const TabellaColonne& insieme = s.InsiemeAttivo();
    const std::int32_t colonne = s.NumeroColonneAttive();
    const Calibrazione c = calibrazione();
    const double ultima = valore(txtSchedeA), prima = valore(txtSchedeDa);
    // Slips run from the first of the range to the last. Those before the first are skipped, not
    // computed.
    for (std::int32_t k = 1; k <= ultima; ++k) {
        if (k < prima) continue;
        const ColonneScheda cs = ColonneDellaScheda(colonne, k);
        if (cs.quante == 0 || cs.prima > insieme.capacita()) return;  // beyond the set: no more slips
        // With single-slip feeding, Cancel followed by Yes stops the run. Cancel followed by No
        // prints the slip anyway.
        if (Check1->isChecked() &&
            MsgBox(QStringLiteral("Inserire una schedina nuova e premere invio."), Pulsanti::OKCancel, Icona::Information,
                   QStringLiteral("STAMPA SCHEDINE")) == Risposta::Cancel &&
            MsgBox(QStringLiteral("Si vuole interrompere la stampa?"), Pulsanti::YesNo, Icona::Question,
                   QStringLiteral("STAMPA SCHEDINE")) == Risposta::Yes)
            return;
        // The printer is checked before every slip. The run stops at the first slip that finds
        // none installed.
        if (!StampanteCorrente().installata()) {
            MsgBox(MsgNessunaStampante, Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
            return;
        }
        // A failed slip does not stop the run; the loop goes on to the next slip.
        StampaSchedina(c, insieme, cs.prima, cs.quante, k, s.CostoColonna);
    }
}

} // namespace quintora
