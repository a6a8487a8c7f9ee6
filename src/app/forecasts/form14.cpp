/*
 * Builds and runs the modal forecast dialog. The constructor lays out the count box, four coloured
 * method panels and the buttons, and wires the widgets to the handlers. Form_Load reads the draw
 * archive into archivio_ and the draw total into TotaleEstrazioni; the Ok path and the archive
 * methods rely on both, so loading must come first. The check-box handlers keep at most one method
 * ticked and enable only the boxes that method reads. "Ok" validates the archive, asks about
 * saving, empties the system, runs the ticked method and ticks its numbers on the main window.
 */
#include "app/forecasts/form14.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/archive/archivio.h"
#include "app/conditions/form3.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/domanda_salvataggio.h"
#include "app/core/posizione_finestra.h"
#include "app/core/versione.h"
#include "app/core/visualizzazione.h"
#include "app/forecasts/frmstatistiche.h"
#include "app/forecasts/pronostici.h"
#include "platform/messaggi.h"

namespace quintora {

namespace {

const QString MsgSuccesso = QStringLiteral("Pronostico impostato con successo.");
const QString MsgMancanti =
    QStringLiteral("Impossibile impostare la quantità di numeri selezionati. Procedere manualmente");

// Right-aligned boxes 56 px wide. A length of 0 keeps the default maximum length, as for Text5,
// which holds a draw number.
QLineEdit* casella(const char* nome, const QString& testo, int lunghezza, QWidget* genitore) {
    auto* t = new QLineEdit(testo, genitore);
    t->setObjectName(QString::fromLatin1(nome));
    if (lunghezza > 0) t->setMaxLength(lunghezza);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setFixedWidth(56);
    return t;
}

// The two arrows of a spin button beside a box.
QWidget* frecce(const QString& nome, QToolButton*& su, QToolButton*& giu, QWidget* genitore) {
    auto* w = new QWidget(genitore);
    w->setObjectName(nome);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    su = new QToolButton(w);
    su->setObjectName(nome + QStringLiteral("_Su"));
    su->setArrowType(Qt::UpArrow);
    su->setFixedSize(18, 12);
    giu = new QToolButton(w);
    giu->setObjectName(nome + QStringLiteral("_Giu"));
    giu->setArrowType(Qt::DownArrow);
    giu->setFixedSize(18, 12);
    l->addWidget(su);
    l->addWidget(giu);
    return w;
}

// A method's coloured panel with its number at the left; returns the layout for its controls.
QVBoxLayout* pannello(QVBoxLayout* finestra, const char* nome, const QString& numero, const QColor& sfondo,
                      const QColor& testo) {
    // The frame has no parent until the window layout takes it below, which reparents it to the
    // dialog.
    auto* f = new QFrame;
    f->setObjectName(QString::fromLatin1(nome));
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, sfondo);
    p.setColor(QPalette::WindowText, testo);
    f->setPalette(p);
    auto* riga = new QHBoxLayout(f);
    // The panel number is bold, 8 points larger than the default font and 28 px wide.
    auto* n = new QLabel(numero, f);
    QFont font = n->font();
    font.setPointSize(font.pointSize() + 8);
    font.setBold(true);
    n->setFont(font);
    n->setFixedWidth(28);
    riga->addWidget(n, 0, Qt::AlignTop);
    auto* colonna = new QVBoxLayout;
    riga->addLayout(colonna, 1);
    finestra->addWidget(f);
    return colonna;
}

QCheckBox* metodo(const char* nome, const QString& testo) {
    // The box has no parent until a layout takes it.
    auto* c = new QCheckBox(testo);
    c->setObjectName(QString::fromLatin1(nome));
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    return c;
}

// Adds "etichetta [box][spin] suffisso" as a row.
void riga(QVBoxLayout* l, const QString& etichetta, QLineEdit* box, QWidget* spin, const QString& suffisso) {
    auto* h = new QHBoxLayout;
    auto* e = new QLabel(etichetta);
    h->addWidget(e);
    // The stretch pushes the box, its arrows and the suffix to the right edge.
    h->addStretch(1);
    h->addWidget(box);
    if (spin) h->addWidget(spin);
    if (!suffisso.isEmpty()) h->addWidget(new QLabel(suffisso));
    l->addLayout(h);
}

} // namespace

Form14::Form14(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form14"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("IMPOSTAZIONE PRONOSTICO"));
    auto* l = new QVBoxLayout(this);

    auto* conteggio = new QFrame(this);
    conteggio->setObjectName(QStringLiteral("FrameNumeri"));
    conteggio->setFrameShape(QFrame::StyledPanel);
    auto* lc = new QHBoxLayout(conteggio);
    // The count starts at 20 and takes at most two characters.
    Text1 = casella("Text1", QStringLiteral("20"), 2, conteggio);
    lc->addWidget(new QLabel(QStringLiteral("Numeri da pronosticare (1/90)"), conteggio));
    lc->addStretch(1);
    lc->addWidget(Text1);
    lc->addWidget(frecce(QStringLiteral("UpDown1"), UpDown1_Su, UpDown1_Giu, conteggio));
    l->addWidget(conteggio);

    QVBoxLayout* p1 = pannello(l, "Frame1", QStringLiteral("1"), QColor(200, 230, 200), Qt::black);
    Check3 = metodo("Check3", QStringLiteral("PRONOSTICO SU RIT E FREQ"));
    p1->addWidget(Check3);
    // Three characters so that 100 fits.
    Text2 = casella("Text2", QStringLiteral("50"), 3, this);
    Text3 = casella("Text3", QStringLiteral("50"), 3, this);
    riga(p1, QStringLiteral("Percentuale numeri in ritardo"), Text2,
         frecce(QStringLiteral("UpDown2"), UpDown2_Su, UpDown2_Giu, this), QStringLiteral("%"));
    riga(p1, QStringLiteral("Percentuale numeri + frequenti"), Text3,
         frecce(QStringLiteral("UpDown3"), UpDown3_Su, UpDown3_Giu, this), QStringLiteral("%"));

    QVBoxLayout* p2 = pannello(l, "Frame2", QStringLiteral("2"), QColor(200, 215, 245), Qt::black);
    Check2 = metodo("Check2", QStringLiteral("PRONOSTICO STATISTICO"));
    // The statistical method starts ticked with "rit/freq" selected. This happens before the
    // connections below, so Check2_Click does not run here.
    Check2->setChecked(true);
    p2->addWidget(Check2);
    auto* opzioni = new QHBoxLayout;
    const QString testi[3] = {QStringLiteral("posizioni ritardo"), QStringLiteral("omogeneo"), QStringLiteral("rit/freq")};
    for (int i = 0; i < 3; ++i) {
        Option1[static_cast<std::size_t>(i)] = new QRadioButton(testi[i], this);
        Option1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        opzioni->addWidget(Option1[static_cast<std::size_t>(i)]);
    }
    Option1[2]->setChecked(true);
    p2->addLayout(opzioni);
    Text4 = casella("Text4", QStringLiteral("100"), 3, this);
    // Left empty until Form_Load writes the archive's total.
    Text5 = casella("Text5", QString(), 0, this);
    riga(p2, QStringLiteral("Estrazioni da esaminare"), Text4, nullptr, QString());
    riga(p2, QStringLiteral("Esamina fino all'estrazione"), Text5, nullptr, QString());

    QVBoxLayout* p3 = pannello(l, "Frame3", QStringLiteral("3"), QColor(250, 240, 190), Qt::black);
    Check1 = metodo("Check1", QStringLiteral("CASUALE"));
    p3->addWidget(Check1);

    QVBoxLayout* p4 = pannello(l, "Frame4", QStringLiteral("4"), QColor(210, 30, 30), Qt::white);
    Check4 = metodo("Check4", QStringLiteral("COMBINAZIONE MAGICA!!"));
    QPalette bianco = Check4->palette();
    bianco.setColor(QPalette::WindowText, Qt::white);
    Check4->setPalette(bianco);
    p4->addWidget(Check4);

    Command1 = new QPushButton(QStringLiteral("Visualizza le statistiche per le tipologie di pronostico"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    l->addWidget(Command1);
    auto* pulsanti = new QHBoxLayout;
    axButton1 = new QPushButton(QStringLiteral("Ok"), this);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    // Enter presses "Ok" from the boxes; a focused button takes it itself.
    axButton1->setDefault(true);
    axButton2 = new QPushButton(QStringLiteral("Annulla"), this);
    axButton2->setObjectName(QStringLiteral("axButton2"));
    pulsanti->addStretch(1);
    pulsanti->addWidget(axButton1);
    pulsanti->addWidget(axButton2);
    pulsanti->addStretch(1);
    l->addLayout(pulsanti);
    // The dialog's size is fixed to what its layout needs.
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(UpDown1_Su, &QToolButton::clicked, this, &Form14::UpDown1_UpClick);
    connect(UpDown1_Giu, &QToolButton::clicked, this, &Form14::UpDown1_DownClick);
    connect(UpDown2_Su, &QToolButton::clicked, this, &Form14::UpDown2_UpClick);
    connect(UpDown2_Giu, &QToolButton::clicked, this, &Form14::UpDown2_DownClick);
    connect(UpDown3_Su, &QToolButton::clicked, this, &Form14::UpDown3_UpClick);
    connect(UpDown3_Giu, &QToolButton::clicked, this, &Form14::UpDown3_DownClick);
    // toggled also fires on programmatic setChecked, so a handler that unticks the other boxes
    // also runs their handlers. Ticking Check3, for example, unticks Check2, whose handler then
    // disables Text4, Text5 and the first two options.
    connect(Check1, &QCheckBox::toggled, this, &Form14::Check1_Click);
    connect(Check2, &QCheckBox::toggled, this, &Form14::Check2_Click);
    connect(Check3, &QCheckBox::toggled, this, &Form14::Check3_Click);
    connect(Check4, &QCheckBox::toggled, this, &Form14::Check4_Click);
    connect(Text2, &QLineEdit::textChanged, this, &Form14::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &Form14::Text3_Change);
    connect(Command1, &QPushButton::clicked, this, &Form14::Command1_Click);
    connect(axButton1, &QPushButton::clicked, this, &Form14::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, &Form14::axButton2_Click);
    // The filter turns a focus loss on these two boxes into the range checks of Text4_LostFocus
    // and Text5_LostFocus.
    Text4->installEventFilter(this);
    Text5->installEventFilter(this);
}

Form14::~Form14() = default;

void Form14::Form_Load() {
    QString errore;
    archivio_ = LeggiArchivioPronostici(errore);
    // Sets the bound used by Text5_LostFocus and Text5's starting value.
    TotaleEstrazioni = TotaleEstrazioniArchivio(contesto_, *archivio_);
    Text5->setText(QString::number(TotaleEstrazioni));
}

void Form14::MostraModale() {
    // Only the instance the context has loaded is shown; any other returns at once.
    if (contesto_.trova<Form14>() != this) return;
    CentraSulloSchermo(this);
    exec();
}

bool Form14::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        if (oggetto == Text4) Text4_LostFocus();
        else if (oggetto == Text5) Text5_LostFocus();
    }
    // The event is passed on, so the boxes still get their own focus handling.
    return QDialog::eventFilter(oggetto, evento);
}

namespace {
// The unclamped value is written first and then replaced when out of range. Text1 at 90 going up
// writes 91 and then 90. For Text2 and Text3 each write also updates the other box through its
// change handler.
void passo(QLineEdit* box, double delta, double minimo, double massimo) {
    const double v = ValoreBox(box) + delta;
    box->setText(TestoValore(v));
    if (v < minimo) box->setText(TestoValore(minimo));
    else if (v > massimo) box->setText(TestoValore(massimo));
}
} // namespace

void Form14::UpDown1_UpClick() { passo(Text1, 1, 6, 90); }
void Form14::UpDown1_DownClick() { passo(Text1, -1, 6, 90); }
void Form14::UpDown2_UpClick() { passo(Text2, 1, 0, 100); }
void Form14::UpDown2_DownClick() { passo(Text2, -1, 0, 100); }
void Form14::UpDown3_UpClick() { passo(Text3, 1, 0, 100); }
void Form14::UpDown3_DownClick() { passo(Text3, -1, 0, 100); }

void Form14::Check3_Click() {
    // Unticking does nothing; only a tick clears the other methods.
    if (!Check3->isChecked()) return;
    Check1->setChecked(false);
    Check2->setChecked(false);
    Check4->setChecked(false);
}

void Form14::Check2_Click() {
    const bool spuntato = Check2->isChecked();
    if (spuntato) {
        Check1->setChecked(false);
        Check3->setChecked(false);
        Check4->setChecked(false);
    }
    // Option1[2] stays enabled in both states, and Check4_Click selects it.
    Text4->setEnabled(spuntato);
    Text5->setEnabled(spuntato);
    Option1[0]->setEnabled(spuntato);
    Option1[1]->setEnabled(spuntato);
}

void Form14::Check1_Click() {
    if (Check1->isChecked()) {
        Check2->setChecked(false);
        Check3->setChecked(false);
        Check4->setChecked(false);
    }
    // The random method does not use the percentages, so their boxes follow its state.
    Text2->setEnabled(!Check1->isChecked());
    Text3->setEnabled(!Check1->isChecked());
}

void Form14::Check4_Click() {
    if (Check4->isChecked()) {
        Check2->setChecked(false);
        Check3->setChecked(false);
        Check1->setChecked(false);
    }
    // Runs on untick as well as tick, and sets the count to 6 and "rit/freq".
    Option1[2]->setChecked(true);
    Text1->setText(QStringLiteral("6"));
}

// Each percentage is kept as 100 minus the other: 35 in Text2 writes 65 into Text3.
void Form14::Text2_Change() { ScriviBox(Text3, TestoValore(100 - ValoreBox(Text2))); }
void Form14::Text3_Change() { ScriviBox(Text2, TestoValore(100 - ValoreBox(Text3))); }

void Form14::Text4_LostFocus() {
    if (ValoreBox(Text4) < 10) Text4->setText(QStringLiteral("10"));
}

void Form14::Text5_LostFocus() {
    // The checks run in this order: at most T, at least 10, then not below Text4. With T=1000,
    // Text4=100 and 5 typed, the box becomes 10 and then 100.
    if (ValoreBox(Text5) > TotaleEstrazioni) Text5->setText(QString::number(TotaleEstrazioni));
    if (ValoreBox(Text5) < 10) Text5->setText(QStringLiteral("10"));
    if (ValoreBox(Text5) < ValoreBox(Text4)) Text5->setText(Text4->text());
}

void ApriPronostico(Contesto& c) { c.carica<Form14>()->MostraModale(); }

void Form14::Command1_Click() { contesto_.carica<frmStatistiche>()->MostraModale(); }

// Unloading the dialog also serves Esc and the close button, through reject().
void Form14::axButton2_Click() { contesto_.scarica<Form14>(); }

int Form14::PreparaValori() {
    // No method may start with a count that is not a whole number in 6..90, nor with a
    // percentage outside 0..100: both are brought into range, and shown so.
    const int N = NumeriDaBox(Text1);
    ScriviBox(Text1, QString::number(N));
    ScriviBox(Text2, TestoValore(PercentualeDaBox(Text2)));
    ScriviBox(Text3, TestoValore(PercentualeDaBox(Text3)));
    return N;
}

void Form14::axButton1_Click() {
    // The methods that work on the archive need it readable before anything of the system goes:
    // an empty or unreadable archive leaves the system, the main window and the dialog as they are.
    const bool usaArchivio = Check3->isChecked() || Check2->isChecked() || Check4->isChecked();
    if (usaArchivio && archivio_->dimensione() == 0) {
        MsgBox(MsgErroreElaborazione, Pulsanti::OK, Icona::Critical, TitoloErroreElaborazione);
        return;
    }
    // The system in memory is about to go: one with unsaved changes is offered to be saved first.
    // "Annulla", or a save that did not complete, leaves it whole and the dialog open.
    if (!ChiediSalvataggio(contesto_, DomandaSalvataggio::SiNoAnnulla)) return;
    // Values are brought into range only after the save question, so "Annulla" leaves the boxes as
    // typed.
    const int N = PreparaValori();
    Sistema& s = contesto_.sistema();
    // The conditions window is unloaded before the system behind it is emptied.
    contesto_.scarica<Form3>();
    SvuotaGriglia(contesto_);
    // Seeded at every "Ok", so two random forecasts differ.
    contesto_.casuale().SeminaDalTempo();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // All 90 numbers are unticked before a method ticks its choice.
    for (int n = 1; n <= 90; ++n) SpuntaPronostico(contesto_, n, false);
    ScriviConteggioPronostico(contesto_, QStringLiteral("0"));
    // Columns, panels and description emptied; a new, unsaved system to be developed afresh.
    AzzeraDatiSistema(s);
    contesto_.AnnunciaColonneCambiate();
    s.SviluppoDaRifare = true;
    s.PercentualiCalcolate = false;
    s.SistemaSalvato = false;
    AbilitaSalvaPrincipale(contesto_, false);
    ImpostaTitoloPrincipale(contesto_, TitoloSenzaNome);

    // The boxes are checked in the order 3, then 4 or 2, then 1. With none ticked no method runs,
    // riuscito stays true and the system remains emptied.
    bool riuscito = true;
    if (Check3->isChecked()) riuscito = PronosticoRitFreq(N);
    else if (Check4->isChecked() || Check2->isChecked()) riuscito = GeneraPronostico(N);
    else if (Check1->isChecked()) CASUALE(N);
    QApplication::restoreOverrideCursor();
    // A failure comes after the system was emptied; the dialog stays open for another try.
    if (!riuscito) {
        MsgBox(MsgErroreElaborazione, Pulsanti::OK, Icona::Critical, TitoloErroreElaborazione);
        return;
    }
    MsgBox(MsgSuccesso, Pulsanti::OK, Icona::Exclamation, QStringLiteral("FINE OPERAZIONE"));
    contesto_.scarica<Form14>();
}

void Form14::Spunta(const NumeriScelti& scelti, std::size_t da) {
    // Ticks from index `da` on, so a second call can tick only the numbers added since the first.
    for (std::size_t i = da; i < scelti.ordine().size(); ++i) SpuntaPronostico(contesto_, scelti.ordine()[i], true);
}

bool Form14::PronosticoRitFreq(int N) {
    // The count N is split into a number of delayed picks and a number of frequent picks, from the
    // two percentages.
    const QuoteRitFreq quote = CalcolaQuote(N, ValoreBox(Text2), ValoreBox(Text3));
    StatisticheArchivio& st = contesto_.statistiche();
    // The delays of the whole archive, as the delay window ranks them at its opening.
    if (archivio_->dimensione() == 0 ||
        !ElaboraRitardi(st, archivio_->estrazioni(), Esamina::Ultime, archivio_->dimensione()))
        return false;
    ValoriNumeri perRitardo{};
    // Index 0 stays unused; numbers 1..90 keep their own slots.
    for (int k = 1; k <= 90; ++k) perRitardo[static_cast<std::size_t>(k)] = st.ClassificaNumeri(k, 2);
    NumeriScelti scelti;
    ScegliDaClassifica(perRitardo, quote.ritardati, scelti);
    Spunta(scelti);
    // The last draw to examine is Text5, rounded to the nearest whole number.
    const auto U = static_cast<std::int32_t>(std::nearbyint(ValoreBox(Text5)));
    if (!Elabora2(st, *archivio_, U, 500)) return false;
    // `scelti` keeps the delayed picks, so the frequent ones are chosen into the same set and only
    // those from this index on are ticked.
    const std::size_t ritardati = scelti.ordine().size();
    ScegliDaClassifica(st.ConteggioNumeri, quote.frequenti, scelti);
    Spunta(scelti, ritardati);
    return true;
}

bool Form14::GeneraPronostico(int N) {
    ImpostazioniStatistiche imp;
    imp.N = N;
    // W is the count of draws to examine and U the last of them, both rounded from the boxes.
    imp.W = static_cast<std::int32_t>(std::nearbyint(ValoreBox(Text4)));
    imp.U = static_cast<std::int32_t>(std::nearbyint(ValoreBox(Text5)));
    // With neither of the first two options selected, "rit/freq" is used.
    imp.metodo = Option1[0]->isChecked()   ? MetodoStatistico::PosizioniRitardo
                 : Option1[1]->isChecked() ? MetodoStatistico::Omogeneo
                                           : MetodoStatistico::RitFreq;
    imp.magica = Check4->isChecked();
    StatisticheArchivio& st = contesto_.statistiche();
    const StatistichePronostico statistiche = CalcolaStatistichePronostico(st, *archivio_, imp.U, imp.W);
    // The methods that query the table have no ground without it: the statistics step failed.
    // "rit/freq" never reads it, and goes on.
    QString errore;
    const bool leggeTabella = imp.magica || imp.metodo != MetodoStatistico::RitFreq;
    if (!ScriviTabellaPronostico(statistiche.righe, errore) && leggeTabella) return false;
    NumeriScelti scelti;
    // false when fewer than N numbers could be chosen; those chosen are still ticked.
    const bool completo = ScegliPronosticoStatistico(st, *archivio_, imp, statistiche, scelti);
    Spunta(scelti);
    if (!completo) {
        // The normal cursor is shown over the message, and the wait cursor is put back because
        // axButton1_Click restores it after this returns.
        QApplication::restoreOverrideCursor();
        MsgBox(MsgMancanti);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    return true;
}

void Form14::CASUALE(int N) {
    NumeriScelti scelti;
    // Uses the context's generator, seeded from the time in axButton1_Click.
    ScegliCasuali(contesto_.casuale(), N, scelti);
    Spunta(scelti);
}

} // namespace quintora
