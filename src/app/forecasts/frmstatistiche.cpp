/*
 * The constructor builds the controls and wires their signals to the handlers, and Form_Load reads
 * the draws archive and takes the total T that later runs use. "Avvia calcolo" starts Avvia, which
 * hands VerificaPronostici callbacks: they pump the event loop around each step, read the boxes
 * through ValoriCorrenti, list each win and move the progress bar. The callback's return value
 * decides whether the run goes on. inCorso_, StopCalcolo and chiudiAllaFine_ are shared by Avvia
 * and the two button handlers, so a stop or close asked for during a run takes effect only once
 * the step in progress has returned.
 */
#include "app/forecasts/frmstatistiche.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/posizione_finestra.h"
#include "app/forecasts/pronostici.h"

namespace quintora {

namespace {

const QString AvviaCalcolo = QStringLiteral("Avvia calcolo");
const QString Stop = QStringLiteral("Stop");

// A right-aligned box 56 pixels wide; a lunghezza of 0 or less leaves Qt's default maximum length
// in place.
QLineEdit* casella(const char* nome, const QString& testo, int lunghezza) {
    auto* t = new QLineEdit(testo);
    t->setObjectName(QString::fromLatin1(nome));
    if (lunghezza > 0) t->setMaxLength(lunghezza);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setFixedWidth(56);
    return t;
}

// A box under its two-line label.
QVBoxLayout* conEtichetta(const QString& sopra, const QString& sotto, QLineEdit* box) {
    auto* l = new QVBoxLayout;
    l->setSpacing(2);
    l->addWidget(new QLabel(sopra));
    // An empty second line adds no label, so a one-line caption leaves no blank row above the box.
    if (!sotto.isEmpty()) l->addWidget(new QLabel(sotto));
    l->addWidget(box);
    l->addStretch(1);
    return l;
}

} // namespace

frmStatistiche::frmStatistiche(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("frmStatistiche"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Statistiche successo pronostici"));
    auto* l = new QVBoxLayout(this);

    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipologia di pronostico")));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("Statistico medie freq/rit"), QStringLiteral("Statistico posiz. ritardo num."),
                      QStringLiteral("Basato su freq e ritardi"), QStringLiteral("Casuale")});
    tipo->addWidget(Combo1, 1);
    l->addLayout(tipo);

    auto* valori = new QHBoxLayout;
    txtNumeri = casella("txtNumeri", QStringLiteral("30"), 0);
    txtPunti = casella("txtPunti", QStringLiteral("5"), 0);
    Text5 = casella("Text5", QStringLiteral("500"), 0);
    valori->addLayout(conEtichetta(QStringLiteral("Numeri"), QStringLiteral("da pronosticare"), txtNumeri));
    valori->addLayout(conEtichetta(QStringLiteral("punti min"), QString(), txtPunti));
    valori->addLayout(conEtichetta(QStringLiteral("Estraz. precedenti"), QStringLiteral("precedenti da verificare"), Text5));

    // Frame1 and Frame2 share one place, sized for the larger, so nothing moves when they switch.
    auto* posto = new QWidget(this);
    auto* lp = new QGridLayout(posto);
    lp->setContentsMargins(0, 0, 0, 0);
    Frame1 = new QFrame(posto);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Text4 = casella("Text4", QStringLiteral("100"), 3);
    auto* l1 = new QHBoxLayout(Frame1);
    l1->addLayout(conEtichetta(QStringLiteral("Estrazioni per il calcolo"), QStringLiteral("per routine calcolo"), Text4));
    lp->addWidget(Frame1, 0, 0, Qt::AlignLeft | Qt::AlignTop);

    Frame2 = new QFrame(posto);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    Text2 = casella("Text2", QStringLiteral("50"), 3);
    Text3 = casella("Text3", QStringLiteral("50"), 3);
    auto* l2 = new QHBoxLayout(Frame2);
    l2->addLayout(conEtichetta(QStringLiteral("% num ritardo"), QString(), Text2));
    l2->addLayout(conEtichetta(QStringLiteral("% num frequenti"), QString(), Text3));
    lp->addWidget(Frame2, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    // expandedTo takes the larger width and the larger height separately: hints of 200x60 and
    // 150x80 give a place of 200x80.
    posto->setMinimumSize(Frame1->sizeHint().expandedTo(Frame2->sizeHint()));
    valori->addWidget(posto);
    valori->addStretch(1);
    l->addLayout(valori);

    auto* pulsanti = new QHBoxLayout;
    axButton2 = new QPushButton(AvviaCalcolo, this);
    axButton2->setObjectName(QStringLiteral("axButton2"));
    axButton1 = new QPushButton(QStringLiteral("Chiudi"), this);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    pulsanti->addWidget(axButton2);
    pulsanti->addWidget(axButton1);
    pulsanti->addStretch(1);
    l->addLayout(pulsanti);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    l->addWidget(List1, 1);
    lblrisultato = new QLabel(this);
    lblrisultato->setObjectName(QStringLiteral("lblrisultato"));
    lblrisultato->setMinimumHeight(lblrisultato->fontMetrics().height() + 4);
    l->addWidget(lblrisultato);
    ARProgressBar1 = new QProgressBar(this);
    ARProgressBar1->setObjectName(QStringLiteral("ARProgressBar1"));
    ARProgressBar1->setTextVisible(false);
    // Hidden, but its place kept, so the window does not change size when it shows.
    QSizePolicy sp = ARProgressBar1->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    ARProgressBar1->setSizePolicy(sp);
    ARProgressBar1->hide();
    l->addWidget(ARProgressBar1);
    // The window cannot be resized, which is why the frames and the progress bar keep their places
    // when hidden.
    setFixedSize(640, 480);

    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmStatistiche::Combo1_Click);
    connect(Text2, &QLineEdit::textChanged, this, &frmStatistiche::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &frmStatistiche::Text3_Change);
    connect(axButton2, &QPushButton::clicked, this, &frmStatistiche::axButton2_Click);
    connect(axButton1, &QPushButton::clicked, this, &frmStatistiche::axButton1_Click);
    // Only these three boxes are clamped on leaving; Text2, Text3 and Text4 get no focus-out
    // handling.
    for (QLineEdit* box : {Text5, txtNumeri, txtPunti}) box->installEventFilter(this);
}

frmStatistiche::~frmStatistiche() = default;

void frmStatistiche::Form_Load() {
    Combo1->setCurrentIndex(0);
    // After addItems the combo already sits on entry 0, so setCurrentIndex(0) emits no
    // currentIndexChanged; the frames are set by calling the handler directly.
    Combo1_Click();
    QString errore;
    // The error text is not shown; a failed read leaves an empty archive, and T is then its size.
    archivio_ = LeggiArchivioPronostici(errore);
    TotaleEstrazioni = TotaleEstrazioniArchivio(contesto_, *archivio_);
}

void frmStatistiche::MostraModale() {
    // Only the instance registered in the context is shown; any other returns at once without
    // opening.
    if (contesto_.trova<frmStatistiche>() != this) return;
    CentraSulloSchermo(this);
    exec();
}

bool frmStatistiche::eventFilter(QObject* oggetto, QEvent* evento) {
    // The event is always passed on to QDialog::eventFilter, so the box still handles its own
    // focus-out after the clamp.
    if (evento->type() == QEvent::FocusOut) {
        if (oggetto == Text5) Text5_LostFocus();
        else if (oggetto == txtNumeri) txtNumeri_LostFocus();
        else if (oggetto == txtPunti) txtPunti_LostFocus();
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmStatistiche::Combo1_Click() {
    const int i = Combo1->currentIndex();
    // Entries 0 and 1 show Frame1, entry 2 shows Frame2, and entry 3 ("Casuale") shows neither.
    Frame1->setVisible(i == 0 || i == 1);
    Frame2->setVisible(i == 2);
}

// Keeps the two percentages at a sum of 100: typing 70 in Text2 writes 30 in Text3, whose change
// writes 70 back, and ScriviBox skips that write because Text2 already reads 70, so the pair
// settles. A value of 130 gives -30, which ValoriCorrenti later clamps.
void frmStatistiche::Text2_Change() { ScriviBox(Text3, TestoValore(100 - ValoreBox(Text2))); }
void frmStatistiche::Text3_Change() { ScriviBox(Text2, TestoValore(100 - ValoreBox(Text3))); }

void frmStatistiche::Text5_LostFocus() {
    // The checks run in this order, so when T is below 10 the upper bound wins: with T = 5, a 3
    // becomes 10 and then 5.
    if (ValoreBox(Text5) < 10) Text5->setText(QStringLiteral("10"));
    if (ValoreBox(Text5) > TotaleEstrazioni) Text5->setText(QString::number(TotaleEstrazioni));
}

void frmStatistiche::txtNumeri_LostFocus() {
    // Kept within 6..90 and made whole: a step compares the count of chosen numbers with it.
    ScriviBox(txtNumeri, QString::number(NumeriDaBox(txtNumeri)));
}

void frmStatistiche::txtPunti_LostFocus() {
    // P is held within 2..6; a value between the bounds, 3.5 for example, is left as typed.
    if (ValoreBox(txtPunti) < 2) txtPunti->setText(QStringLiteral("2"));
    if (ValoreBox(txtPunti) > 6) txtPunti->setText(QStringLiteral("6"));
}

ValoriPasso frmStatistiche::ValoriCorrenti() {
    // A percentage outside 0..100 would give one share more numbers than the forecast holds and the
    // other a negative count: both are brought into range, and shown so, before a step uses them.
    ScriviBox(Text2, TestoValore(PercentualeDaBox(Text2)));
    ScriviBox(Text3, TestoValore(PercentualeDaBox(Text3)));
    ValoriPasso v;
    // This runs through the run's valori callback, so it reads the boxes as they stand when
    // VerificaPronostici asks for them, not as they were at the start.
    v.N = NumeriDaBox(txtNumeri);
    v.P = ValoreBox(txtPunti);
    v.percentualeRitardo = PercentualeDaBox(Text2);
    v.percentualeFrequenti = PercentualeDaBox(Text3);
    return v;
}

void frmStatistiche::axButton2_Click() {
    // The caption shows "Stop" only while a run is going and no stop has been asked for. The
    // cursor is restored here because Avvia restores it only when a run completes.
    if (axButton2->text() == Stop) {
        StopCalcolo = true;
        axButton2->setText(AvviaCalcolo);
        QApplication::restoreOverrideCursor();
        return;
    }
    // A stopped run ends with the step in progress; until then no other run starts.
    if (inCorso_) return;
    // Reached only when no run is going.
    Avvia();
}

void frmStatistiche::Avvia() {
    // The caption is switched before anything else, so a click during the first processEvents is
    // already read as Stop.
    axButton2->setText(Stop);
    StopCalcolo = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    List1->clear();
    lblrisultato->clear();
    inCorso_ = true;

    const std::int32_t T = TotaleEstrazioni;
    // M and W are rounded to the nearest whole number: a Text5 of 500.4 gives M = 500.
    const auto M = static_cast<std::int32_t>(std::nearbyint(ValoreBox(Text5)));
    const auto W = static_cast<std::int32_t>(std::nearbyint(ValoreBox(Text4)));
    // The combo's index is cast straight to TipologiaPronostico, so the order of the four entries
    // must match that enum.
    const auto tipo = static_cast<TipologiaPronostico>(Combo1->currentIndex());
    // The bar spans the draws being replayed: with T = 2000 and M = 500 it runs from 1500 to 1999,
    // and dopoIlPasso sets it to each step's index.
    ARProgressBar1->setRange(T - M, T - 1);
    ARProgressBar1->setValue(T - M);
    ARProgressBar1->show();

    RichiamiVerifica richiami;
    // Events are pumped before and after every step; this is what lets Stop, Chiudi and the close
    // box act during a run.
    richiami.primaDelPasso = [] { QCoreApplication::processEvents(); };
    richiami.valori = [this] { return ValoriCorrenti(); };
    richiami.vincita = [this](const VincitaVerifica& v) { List1->addItem(QString::fromStdString(TestoVincita(v))); };
    richiami.dopoIlPasso = [this](std::int32_t i) {
        QCoreApplication::processEvents();
        ARProgressBar1->setValue(i);
        // Returning false ends the run after this step; StopCalcolo is set by either button
        // handler.
        return !StopCalcolo;
    };
    const RisultatoVerifica r =
        VerificaPronostici(contesto_.statistiche(), *archivio_, contesto_.casuale(), tipo, T, M, W, richiami);
    // The bar is hidden whether the run completed or was stopped.
    ARProgressBar1->hide();
    // Only a completed run shows the result line and resets the caption and cursor; on a stop, the
    // handler that asked for it has already reset both.
    if (r.esito == EsitoVerifica::Completa) {
        lblrisultato->setText(QString::fromStdString(TestoRisultato(r.vincite, r.sommaIntervalli)));
        QApplication::restoreOverrideCursor();
        axButton2->setText(AvviaCalcolo);
    }
    // Table Pronostico as the last step that ran left it (nothing reads it during a run).
    if (r.tabella) {
        // A write error is not reported.
        QString errore;
        ScriviTabellaPronostico(*r.tabella, errore);
    }
    inCorso_ = false;
    // The window is unloaded only here, after VerificaPronostici has returned, because Avvia is
    // still running inside this object when Chiudi is clicked.
    if (chiudiAllaFine_) contesto_.scarica<frmStatistiche>();
}

void frmStatistiche::axButton1_Click() {
    // Set even when idle; the next Avvia clears it before starting.
    StopCalcolo = true;
    if (inCorso_) {
        // The run ends at its next step; the window goes then.
        chiudiAllaFine_ = true;
        // When Stop was already pressed, the caption already reads "Avvia calcolo" and the cursor
        // was restored, so the check keeps the override cursor from being restored twice.
        if (axButton2->text() == Stop) {
            axButton2->setText(AvviaCalcolo);
            QApplication::restoreOverrideCursor();
        }
        // The window disappears at once while the run finishes its step; Avvia then unloads it
        // through chiudiAllaFine_.
        hide();
        return;
    }
    // With no run going, the window is unloaded straight away.
    contesto_.scarica<frmStatistiche>();
}

} // namespace quintora
