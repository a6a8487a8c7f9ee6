/*
 * Builds the modal window "Parametri delle sestine in archivio": ten pages of read-only controls,
 * chosen by checkable buttons above a stacked widget. Form_Load reads the draws of the range
 * contesto_.EsameDa..EsameTotale. It analyses them into analisi_, passes the statistics to the
 * context, copies the last draw into ColonnaCorrente and shows the figures. "Imposta questi
 * parametri" writes analisi_ into a freshly loaded Form3 and into the context's parameters, then
 * unloads this window. ChiediUltimeSestine sets the range, and MostraParametriSestine rebuilds and
 * shows the window.
 */
#include "app/conditions/form16.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/archive/archivio.h"
#include "app/conditions/form3.h"
#include "app/conditions/pezzi_schede.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/domanda_salvataggio.h"
#include "app/core/posizione_finestra.h"
#include "app/core/pulsanti.h"
#include "platform/database.h"
#include "platform/messaggi.h"

namespace quintora {

namespace {

// Help texts for the pages, picked by the `testoEditore` index that pagina receives.
const QString TestiAiuto[15] = {
#include "app/conditions/aiuto_form3.inc"
};

const QString Attenzione = QStringLiteral("Attenzione");

// The draws with ids da..a, in id order, read with one bound query. A number that is empty or
// outside 1..90 is read as 0, which the analysis refuses. Nothing when the table can't be read.
std::optional<std::vector<Estrazione>> leggiEstrazioni(std::int32_t da, std::int32_t a, QString& errore) {
    // Every failure fills `errore`, which Form_Load puts into its error message.
    if (!DbArchivioAperto()) {
        errore = QStringLiteral("archivio non aperto.");
        return std::nullopt;
    }
    QSqlQuery q(DbArchivio());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select id, num1, num2, num3, num4, num5, num6, num7 from sestine "
                                  "where id >= ? and id <= ? order by id"))) {
        errore = q.lastError().text();
        return std::nullopt;
    }
    // Both bounds are inclusive: da=5, a=8 reads ids 5, 6, 7 and 8.
    q.addBindValue(static_cast<qlonglong>(da));
    q.addBindValue(static_cast<qlonglong>(a));
    if (!q.exec()) {
        errore = q.lastError().text();
        return std::nullopt;
    }
    std::vector<Estrazione> righe;
    while (q.next()) {
        Estrazione e;
        e.id = static_cast<std::int32_t>(q.value(0).toLongLong());
        // All seven columns are read, including the seventh number, each checked on its own.
        for (int j = 1; j <= 7; ++j) {
            const QVariant v = q.value(j);
            bool ok = false;
            const qlonglong n = v.toLongLong(&ok);
            e.num[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(!v.isNull() && ok && n >= 1 && n <= 90 ? n : 0);
        }
        righe.push_back(std::move(e));
    }
    return righe;
}

// Swallows the mouse, the wheel and the keys of the read-only values.
class Bloccante : public QObject {
public:
    using QObject::QObject;
    // Returning true drops the event before the widget sees it; paint, focus and other events
    // still pass, so the control looks normal.
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return true;
        default: return QObject::eventFilter(o, e);
        }
    }
};

// A read-only value: it looks as usual but takes neither the mouse nor the keyboard.
void bloccato(QWidget* w) {
    w->setFocusPolicy(Qt::NoFocus);
    const QString nome = QStringLiteral("bloccante");
    // One filter object is shared by the whole window: it is looked up by name among the window's
    // direct children and created only on the first call.
    QObject* filtro = w->window()->findChild<QObject*>(nome, Qt::FindDirectChildrenOnly);
    if (!filtro) {
        filtro = new Bloccante(w->window());
        filtro->setObjectName(nome);
    }
    // The filter is parented to the window, so it lives as long as every widget it blocks.
    w->installEventFilter(filtro);
}

QGroupBox* cornice(QWidget* genitore, const QString& titolo) {
    auto* g = new QGroupBox(titolo, genitore);
    // Maximum size policy keeps each frame at its size hint instead of stretching across the page.
    g->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return g;
}

// The trailing stretch pushes the widgets to the left of the row.
QHBoxLayout* riga(std::initializer_list<QWidget*> elementi) {
    auto* r = new QHBoxLayout;
    for (QWidget* w : elementi) r->addWidget(w);
    r->addStretch(1);
    return r;
}

QString numero(int n) { return QString::number(n); }

QLabel* etichettaNuova(QWidget* genitore, const QString& testo) { return new QLabel(testo, genitore); }

} // namespace

Form16::Form16(Contesto& contesto) : contesto_(contesto) {
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Parametri delle sestine in archivio"));
    ImpostaCornice(*this, Cornice::Fissa);
    setModal(true);
    costruisci();
    mostraRisultati();
}

// ---- the window ----

Form16::Pagina Form16::pagina(const QString& titolo, int etichetta, int testoEditore) {
    // Builds one page from three parts: the help text, an empty content layout that the caller
    // fills, and a stretch. It also builds the checkable title button that selects the page.
    auto* p = new QWidget(ui_.SSTab1);
    p->setObjectName(titolo.trimmed());
    auto* v = new QVBoxLayout(p);
    // The label name takes `etichetta` and the text takes `testoEditore`; these differ for some
    // pages, for example Gruppi passes 12 and 8.
    auto* aiuto = TestoAiuto(p, TestiAiuto[testoEditore], QStringLiteral("Label1_%1").arg(etichetta));
    aiuti_.push_back(aiuto);
    v->addWidget(aiuto);
    auto* contenuto = new QVBoxLayout;
    v->addLayout(contenuto);
    v->addStretch(1);
    // The index is read before addWidget, so button s and page s match: the first page gets 0 and
    // the tenth gets 9.
    const int s = ui_.SSTab1->count();
    auto* b = new QPushButton(titolo, this);
    b->setObjectName(QStringLiteral("SSTab1_%1").arg(s));
    b->setCheckable(true);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    DaiMarginePulsanti({b});
    ui_.schede[static_cast<std::size_t>(s)] = b;
    // `s` is captured by value, so each button keeps its own page index.
    connect(b, &QPushButton::clicked, this, [this, s] { mostraScheda(s); });
    ui_.SSTab1->addWidget(p);
    // The caller gets both the page, as the parent for its widgets, and the layout to fill.
    return {p, contenuto};
}

namespace {

QComboBox* tendina(QWidget* genitore, const QString& nome, const QStringList& voci) {
    auto* c = new QComboBox(genitore);
    c->setObjectName(nome);
    c->addItems(voci);
    // Fixed size policy keeps the drop-down list at its hint; blocking it means only code can
    // change the selection.
    c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bloccato(c);
    return c;
}

QLineEdit* valore(QWidget* genitore, const QString& nome, int larghezza = 40) {
    auto* e = new QLineEdit(genitore);
    e->setObjectName(nome);
    // Read-only and unfocusable, so only mostraRisultati writes these fields.
    e->setReadOnly(true);
    e->setFixedWidth(larghezza);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A box that shows a tick as a pressed, yellow button and can't be clicked.
QPushButton* casella(QWidget* genitore, const QString& nome, const QString& titolo) {
    auto* b = new QPushButton(titolo, genitore);
    b->setObjectName(nome);
    b->setCheckable(true);
    b->setFixedSize(30, 22);
    // The yellow background marks a ticked box; the box itself can't be toggled by the user.
    b->setStyleSheet(QStringLiteral("QPushButton:checked { background-color: rgb(255, 255, 0); }"));
    bloccato(b);
    return b;
}

template <std::size_t N> QHBoxLayout* filaCaselle(QWidget* genitore, const char* nome, std::array<QPushButton*, N>& caselle) {
    auto* r = new QHBoxLayout;
    r->setSpacing(2);
    for (std::size_t i = 0; i < N; ++i) {
        // Names run from "<nome>_0" to "<nome>_N-1", and titles show the same index starting at 0.
        caselle[i] = casella(genitore, QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i), numero(static_cast<int>(i)));
        r->addWidget(caselle[i]);
    }
    r->addStretch(1);
    return r;
}

} // namespace

void Form16::schedaConsecutivita() {
    auto [p, contenuto] = pagina(QStringLiteral("Consecutività"), 1, 1);
    auto* intervallo = cornice(p, QStringLiteral("INTERVALLO"));
    auto* gi = new QGridLayout(intervallo);
    gi->addWidget(etichettaNuova(intervallo, QStringLiteral("Minimo")), 0, 0);
    gi->addWidget(etichettaNuova(intervallo, QStringLiteral("Massimo")), 0, 1);
    // Both drop-down lists take the same item list; the analysis sets the minimum in Combo1 and
    // the maximum in Combo2.
    ui_.Combo1 = tendina(intervallo, QStringLiteral("Combo1"), ImpostazioniCondizioni::ElementiCombo1);
    ui_.Combo2 = tendina(intervallo, QStringLiteral("Combo2"), ImpostazioniCondizioni::ElementiCombo1);
    gi->addWidget(ui_.Combo1, 1, 0);
    gi->addWidget(ui_.Combo2, 1, 1);
    auto* modalita = cornice(p, QStringLiteral("MODALITA'"));
    auto* lm = new QHBoxLayout(modalita);
    lm->addWidget(etichettaNuova(modalita, QStringLiteral("Totale")));
    contenuto->addLayout(riga({intervallo, modalita}));
}

void Form16::schedaInterruzioni() {
    auto [p, contenuto] = pagina(QStringLiteral("Interruzioni"), 2, 2);
    contenuto->addWidget(etichettaNuova(p, QStringLiteral("Presenze")));
    // Six boxes, matching the six values mostraRisultati copies from Check1.
    contenuto->addLayout(filaCaselle(p, "Check1", ui_.Check1));
    contenuto->addSpacing(8);
    auto* titolo = etichettaNuova(p, QStringLiteral("Interruzioni massime consecutive"));
    ui_.Combo5 = tendina(p, QStringLiteral("Combo5"), ImpostazioniCondizioni::ElementiCombo5);
    contenuto->addLayout(riga({titolo, ui_.Combo5}));
}

void Form16::schedaSezioni() {
    auto [p, contenuto] = pagina(QStringLiteral("Sezioni"), 4, 4);
    contenuto->addWidget(etichettaNuova(p, QStringLiteral("Sezioni consigliate")));
    ui_.List3 = new QListWidget(p);
    ui_.List3->setObjectName(QStringLiteral("List3"));
    ui_.List3->setFixedSize(320, 80);
    ui_.List3->setFocusPolicy(Qt::NoFocus);
    contenuto->addLayout(riga({ui_.List3}));
}

void Form16::schedaSomma() {
    auto [p, contenuto] = pagina(QStringLiteral("Somma"), 5, 5);
    auto* g = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        g->addWidget(etichettaNuova(p, i == 0 ? QStringLiteral("Somma globale minima") : QStringLiteral("Somma globale massima")), i, 0);
        ui_.txtSomma[static_cast<std::size_t>(i)] = valore(p, QStringLiteral("txtSomma_%1").arg(i), 52);
        g->addWidget(ui_.txtSomma[static_cast<std::size_t>(i)], i, 1);
    }
    g->setColumnStretch(2, 1);
    contenuto->addLayout(g);
}

void Form16::schedaPariDispari() {
    auto [p, contenuto] = pagina(QStringLiteral("Pari e Dispari"), 6, 6);
    auto gruppo = [&](const QString& titolo, const QString& nome, QLineEdit*& minimo, QLineEdit*& massimo,
                      QLineEdit*& consecutivi) {
        auto* f = cornice(p, titolo);
        auto* v = new QVBoxLayout(f);
        v->addWidget(etichettaNuova(f, QStringLiteral("Presenze")));
        minimo = valore(f, QStringLiteral("txt%1Min").arg(nome), 32);
        massimo = valore(f, QStringLiteral("txt%1Max").arg(nome), 32);
        consecutivi = valore(f, QStringLiteral("txt%1Cons").arg(nome), 32);
        v->addLayout(riga({etichettaNuova(f, QStringLiteral("min")), minimo, etichettaNuova(f, QStringLiteral("max")), massimo}));
        v->addLayout(riga({etichettaNuova(f, QStringLiteral("Consecutivi max")), consecutivi}));
        return f;
    };
    auto* pari = gruppo(QStringLiteral("Numeri Pari"), QStringLiteral("Pari"), ui_.txtPariMin, ui_.txtPariMax, ui_.txtPariCons);
    auto* dispari = gruppo(QStringLiteral("Numeri Dispari"), QStringLiteral("Dispari"), ui_.txtDispariMin,
                           ui_.txtDispariMax, ui_.txtDispariCons);
    contenuto->addLayout(riga({pari, dispari}));
}

void Form16::schedaDistanza() {
    auto [p, contenuto] = pagina(QStringLiteral("Distanza"), 7, 7);
    auto* f = cornice(p, QStringLiteral("Distanza media minima"));
    ui_.txtDistanzaMin = valore(f, QStringLiteral("txtDistanzaMin"), 42);
    auto* l = riga({etichettaNuova(f, QStringLiteral("min")), ui_.txtDistanzaMin, etichettaNuova(f, QStringLiteral("Unità"))});
    f->setLayout(l);
    contenuto->addLayout(riga({f}));
}

void Form16::schedaGruppi() {
    auto [p, contenuto] = pagina(QStringLiteral("Gruppi"), 12, 8);
    auto* pari = cornice(p, QStringLiteral("Gruppi Pari di segni PD"));
    pari->setLayout(filaCaselle(pari, "chkGruppiPari", ui_.chkGruppiPari));
    auto* dispari = cornice(p, QStringLiteral("Gruppi Dispari di segni PD"));
    dispari->setLayout(filaCaselle(dispari, "chkGruppiDispari", ui_.chkGruppiDispari));
    contenuto->addLayout(riga({pari}));
    contenuto->addLayout(riga({dispari}));
}

void Form16::schedaInterruzioniPD() {
    auto [p, contenuto] = pagina(QStringLiteral("InterruzioniPD"), 9, 9);
    contenuto->addWidget(etichettaNuova(p, QStringLiteral("Presenze")));
    contenuto->addLayout(filaCaselle(p, "chkInterruzioniPD", ui_.chkInterruzioniPD));
    contenuto->addSpacing(8);
    auto* titolo = etichettaNuova(p, QStringLiteral("InterruzioniPD massime consecutive"));
    // Combo7 takes the same item list as Combo5.
    ui_.Combo7 = tendina(p, QStringLiteral("Combo7"), ImpostazioniCondizioni::ElementiCombo5);
    contenuto->addLayout(riga({titolo, ui_.Combo7}));
}

void Form16::schedaPosizioniNumeri() {
    auto [p, contenuto] = pagina(QStringLiteral(" Posizioni Numeri"), 10, 10);
    auto* f = cornice(p, QString());
    auto* g = new QGridLayout(f);
    g->setSpacing(1);
    // 90 boxes in six rows of 15: box n=16 goes to row 1, column 1, and is titled 17.
    for (int n = 0; n < 90; ++n) {
        auto* b = casella(f, QStringLiteral("Check18_%1").arg(n), numero(n + 1));
        ui_.Check18[static_cast<std::size_t>(n)] = b;
        g->addWidget(b, n / 15, n % 15);
    }
    contenuto->addLayout(riga({f}));
    ui_.txtPosizioni = new QLineEdit(p);
    ui_.txtPosizioni->setObjectName(QStringLiteral("txtPosizioni"));
    // A single character, so only 1..9 can be typed; txtPosizioni_Change accepts only 1..6.
    ui_.txtPosizioni->setMaxLength(1);
    ui_.txtPosizioni->setFixedWidth(32);
    const Frecce frecce = FrecceSpin(p, QStringLiteral("UpDown10"));
    ui_.UpDown10Su = frecce.su;
    ui_.UpDown10Giu = frecce.giu;
    auto* campo = new QHBoxLayout;
    campo->setSpacing(1);
    campo->addWidget(ui_.txtPosizioni);
    campo->addWidget(frecce.riquadro);
    auto* r = new QHBoxLayout;
    r->addWidget(etichettaNuova(p, QStringLiteral("Posizione in sestina")));
    r->addLayout(campo);
    r->addStretch(1);
    contenuto->addLayout(r);
    // Every change of the text, typed or set by the arrows, redraws the 90 boxes.
    connect(ui_.txtPosizioni, &QLineEdit::textChanged, this, &Form16::txtPosizioni_Change);
    connect(ui_.UpDown10Su, &QToolButton::clicked, this, [this] { UpDown10_Click(true); });
    connect(ui_.UpDown10Giu, &QToolButton::clicked, this, [this] { UpDown10_Click(false); });
}

void Form16::schedaPuntiSuSestine() {
    auto [p, contenuto] = pagina(QStringLiteral(" Punti su sestine"), 8, 12);
    auto* punti = cornice(p, QStringLiteral("Punti massimi nelle sestine"));
    // Combo10 takes the item list ElementiCombo9.
    ui_.Combo10 = tendina(punti, QStringLiteral("Combo10"), ImpostazioniCondizioni::ElementiCombo9);
    punti->setLayout(riga({ui_.Combo10}));
    auto* sestine = cornice(p, QStringLiteral("N° sestine considerate"));
    ui_.Text2 = valore(sestine, QStringLiteral("Text2"));
    sestine->setLayout(riga({ui_.Text2}));
    contenuto->addLayout(riga({punti, sestine}));
}

void Form16::costruisci() {
    auto* principale = new QVBoxLayout(this);
    // The window takes its layout's size hint and can't be resized.
    principale->setSizeConstraint(QLayout::SetFixedSize);
    auto* righeSchede = new QGridLayout;
    righeSchede->setSpacing(1);
    principale->addLayout(righeSchede);
    ui_.SSTab1 = new QStackedWidget(this);
    ui_.SSTab1->setObjectName(QStringLiteral("SSTab1"));
    principale->addWidget(ui_.SSTab1);
    schedaConsecutivita();
    schedaInterruzioni();
    schedaSezioni();
    schedaSomma();
    schedaPariDispari();
    schedaDistanza();
    schedaGruppi();
    schedaInterruzioniPD();
    schedaPosizioniNumeri();
    schedaPuntiSuSestine();
    // Ten title buttons in two rows of five: button s=7 goes to row 1, column 2.
    for (int s = 0; s < 10; ++s) righeSchede->addWidget(ui_.schede[static_cast<std::size_t>(s)], s / 5, s % 5);

    // Every help text as wide as the widest tab's contents, or as the two rows of tab titles above
    // the page, and as tall as its lines.
    int larghezza = 480;
    // Each page's layout holds the help text at item 0 and the content layout at item 1, which is
    // the width measured here.
    for (int s = 0; s < ui_.SSTab1->count(); ++s) {
        auto* v = static_cast<QVBoxLayout*>(ui_.SSTab1->widget(s)->layout());
        larghezza = std::max(larghezza, v->itemAt(1)->layout()->sizeHint().width());
        const QMargins m = v->contentsMargins();
        // The button grid's width is reduced by the page margins, so the help text lines up with
        // the two rows of titles.
        larghezza = std::max(larghezza, righeSchede->sizeHint().width() - m.left() - m.right());
    }
    // The width is only known once every page is built, so the help texts are sized last.
    AdattaAiuti(aiuti_, larghezza);

    auto* bottoni = new QHBoxLayout;
    ui_.axButton1 = new QPushButton(QStringLiteral("Imposta questi parametri"), this);
    ui_.axButton1->setObjectName(QStringLiteral("axButton1"));
    ui_.axButton2 = new QPushButton(QStringLiteral("Chiudi finestra"), this);
    ui_.axButton2->setObjectName(QStringLiteral("axButton2"));
    for (QPushButton* b : {ui_.axButton1, ui_.axButton2}) {
        b->setAutoDefault(false);
        bottoni->addWidget(b);
    }
    principale->addLayout(bottoni);
    connect(ui_.axButton1, &QPushButton::clicked, this, &Form16::axButton1_Click);
    connect(ui_.axButton2, &QPushButton::clicked, this, &Form16::axButton2_Click);
    // Index 5 is the sixth page built.
    mostraScheda(5);  // "Distanza"
}

void Form16::mostraScheda(int s) {
    ui_.SSTab1->setCurrentIndex(s);
    // Only button s stays checked, so the buttons act as tabs.
    for (int i = 0; i < 10; ++i) ui_.schede[static_cast<std::size_t>(i)]->setChecked(i == s);
}

// The close box (and Escape) unload the window, as "Chiudi finestra" does.
void Form16::reject() { contesto_.scarica<Form16>(); }

// ---- the analysis ----

void Form16::Form_Load() {
    // Starts from a default analysis, so a failed read shows default figures instead of those of
    // an earlier load.
    analisi_ = AnalisiArchivio();
    // The draw under analysis starts empty: an empty range leaves it so.
    contesto_.sistema().ColonnaCorrente.fill(0);
    // The wait cursor covers the read and the analysis; it is restored before any message box.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString errore;
    const std::int32_t da = contesto_.EsameDa, a = contesto_.EsameTotale;
    // The read starts at the id PrimaEstrazioneNecessaria returns for `da`, not at `da` itself,
    // and ends at `a`.
    if (const auto estrazioni = leggiEstrazioni(PrimaEstrazioneNecessaria(da), a, errore)) {
        analisi_ = AnalizzaArchivio(*estrazioni, da, a);
        if (analisi_.esito == EsitoAnalisi::IntervalloVuoto)
            errore = QStringLiteral("nessuna sestina in archivio tra la %1 e la %2.").arg(da).arg(a);
        else if (analisi_.esito == EsitoAnalisi::EstrazioneGuasta)
            errore = QStringLiteral("la sestina %1 dell'archivio non ha sei numeri validi.").arg(analisi_.idGuasto);
    }
    // The statistics are handed over even when the analysis failed.
    LasciaStatistiche(analisi_, contesto_.statistiche());
    if (analisi_.esaminate > 0) {
        auto& corrente = contesto_.sistema().ColonnaCorrente;
        // Only positions 1..6 are copied and index 0 is left as filled above; the size check
        // guards a shorter column.
        for (std::size_t i = 1; i <= 6 && i < corrente.size(); ++i) corrente[i] = analisi_.ultimaSestina[i];
    }
    mostraRisultati();
    QApplication::restoreOverrideCursor();
    // Any outcome but Completa ends in the error message; a failed read keeps the database's text
    // in `errore`.
    if (analisi_.esito != EsitoAnalisi::Completa)
        MsgBox(QStringLiteral("Si è verificato l'errore seguente: ") + errore +
                   QStringLiteral("\rControllare che l'archivio sia presente nella cartella di installazione del programma e "
                                  "che contenga almeno 1 sestina vincente."),
               Pulsanti::OK, Icona::Critical, Attenzione);
}

void Form16::mostraRisultati() {
    const AnalisiArchivio& a = analisi_;
    const bool completa = a.esito == EsitoAnalisi::Completa;
    // The constructor calls this too, with the default analysis, before Form_Load has read
    // anything.
    ui_.Combo1->setCurrentIndex(a.Combo1);
    ui_.Combo2->setCurrentIndex(a.Combo2);
    for (std::size_t i = 0; i < 6; ++i) ui_.Check1[i]->setChecked(a.Check1[i]);
    ui_.Combo5->setCurrentIndex(a.Combo5);
    ui_.List3->clear();
    // The suggested sections are listed only after a complete analysis.
    if (completa)
        for (const std::string& r : a.righeSezioni()) ui_.List3->addItem(QString::fromStdString(r));
    ui_.txtSomma[0]->setText(numero(a.txtSomma[0]));
    ui_.txtSomma[1]->setText(numero(a.txtSomma[1]));
    ui_.txtPariMin->setText(numero(a.txtPariMin));
    ui_.txtPariMax->setText(numero(a.txtPariMax));
    ui_.txtPariCons->setText(numero(a.txtPariCons));
    ui_.txtDispariMin->setText(numero(a.txtDispariMin));
    ui_.txtDispariMax->setText(numero(a.txtDispariMax));
    ui_.txtDispariCons->setText(numero(a.txtDispariCons));
    ui_.txtDistanzaMin->setText(numero(a.txtDistanzaMin));
    for (std::size_t i = 0; i < 4; ++i) ui_.chkGruppiPari[i]->setChecked(a.chkGruppiPari[i]);
    for (std::size_t i = 0; i < 7; ++i) ui_.chkGruppiDispari[i]->setChecked(a.chkGruppiDispari[i]);
    for (std::size_t i = 0; i < 6; ++i) ui_.chkInterruzioniPD[i]->setChecked(a.chkInterruzioniPD[i]);
    ui_.Combo7->setCurrentIndex(a.Combo7);
    ui_.Combo10->setCurrentIndex(a.Combo10);
    // Always 10, the same number scriviEditore writes into txtNSestine.
    ui_.Text2->setText(QStringLiteral("10"));
    // The view of position 1, once the analysis is complete; after a failure the boxes stay clear
    // until the position is changed, which then shows the draws examined before it.
    ui_.txtPosizioni->setText(QStringLiteral("1"));
    // Setting "1" may not change the text, so the boxes are redrawn explicitly as well.
    txtPosizioni_Change();
    // After a failure the boxes filled for position 1 are cleared again.
    if (!completa)
        for (QPushButton* b : ui_.Check18) b->setChecked(false);
}

// ---- the position view ----

void Form16::txtPosizioni_Change() {
    bool ok = false;
    // A text that is not 1..6 clears all 90 boxes; for p=3, box 45 is ticked when
    // PosizioniN[3][45] holds.
    const int p = ui_.txtPosizioni->text().toInt(&ok);
    for (int n = 1; n <= 90; ++n)
        ui_.Check18[static_cast<std::size_t>(n - 1)]->setChecked(
            ok && p >= 1 && p <= 6 && analisi_.PosizioniN[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)]);
}

void Form16::UpDown10_Click(bool su) {
    bool ok = false;
    // Examples: "x" becomes 1; "9" becomes 6; "6" going up or "1" going down stays; "0" going up
    // becomes 1.
    const int p = ui_.txtPosizioni->text().toInt(&ok);
    // From a text that is not a number, or a position past 6, the arrows go to the nearest one.
    if (!ok || p > 6) ui_.txtPosizioni->setText(numero(ok ? 6 : 1));
    else if (su && p < 6) ui_.txtPosizioni->setText(numero(p + 1));
    else if (!su && p > 1) ui_.txtPosizioni->setText(numero(p - 1));
}

// ---- the buttons ----

void Form16::axButton2_Click() { contesto_.scarica<Form16>(); }

void Form16::axButton1_Click() {
    // A total of zero from CalcolaIntegrali is the case with no forecast set.
    if (CalcolaIntegrali(contesto_.sistema()) == 0) {
        MsgBox(QStringLiteral("Bisogna prima impostare un pronostico!"), Pulsanti::OK, Icona::Critical, Attenzione);
        return;
    }
    // Parameters from a failed analysis are never written into the editor.
    if (analisi_.esito != EsitoAnalisi::Completa) {
        MsgBox(QStringLiteral("Nessun parametro da impostare: l'esame delle sestine in archivio non è riuscito."),
               Pulsanti::OK, Icona::Critical, Attenzione);
        return;
    }
    // The editor starts again from these parameters, and the conditions it held are the system's:
    // a system with unsaved changes is offered to be saved first.
    if (!ChiediSalvataggio(contesto_, DomandaSalvataggio::SiNoAnnulla)) return;
    // This window is unloaded below (its destruction waits for the event loop): after that only
    // the context is used.
    Contesto& c = contesto_;
    // Unloading first makes carica build a fresh editor, so the kinds scriviEditore does not write
    // keep their defaults.
    c.scarica<Form3>();
    Form3* editore = c.carica<Form3>();
    // Writes into the editor and into the context's parameters while this window's analisi_ is
    // still alive.
    scriviEditore(*editore);
    // After this the system counts as unsaved, since its conditions changed.
    c.sistema().SistemaSalvato = false;  // the editor now holds other conditions
    // From here on only the local reference `c` is used, never a member of this window.
    c.scarica<Form16>();
    MsgBox(QStringLiteral("Condizioni impostate correttamente."), Pulsanti::OK, Icona::Information,
           QStringLiteral("Condizioni"));
    // The editor is looked up again and shown only if it is still loaded after the message box.
    if (Form3* e = c.trova<Form3>()) e->Mostra();
}

// The editor's controls and parameters, kind by kind, each kind's "attiva" box ticked after its
// values. The editor was just loaded afresh: the kinds not written keep its defaults.
void Form16::scriviEditore(Form3& e) const {
    const AnalisiArchivio& a = analisi_;
    ParametriCondizioni& par = contesto_.parametri();
    // Consecutività: the drop-down lists keep "Minimo" not above "Massimo" as they are written.
    e.ScegliCombo1(a.Combo1);
    e.ScegliCombo2(a.Combo2);
    e.Combo3 = 1;
    e.chkAttivo[1] = true;
    // Interruzioni.
    e.Check1 = a.Check1;
    e.Combo5 = a.Combo5;
    e.chkAttivo[2] = true;
    // Sezioni: the three sections into the parameters and their lines into the list.
    par.Sezioni.dimensiona(6, NumeroSezioniArchivio);
    for (int s = 1; s <= NumeroSezioniArchivio; ++s)
        for (int r = 1; r <= 6; ++r) par.Sezioni(r, s) = a.aSection[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
    // The list is cleared first, so it holds only the lines of this analysis.
    e.List3.clear();
    for (const std::string& r : a.righeSezioni()) e.List3 << QString::fromStdString(r);
    e.chkAttivo[4] = true;
    // Somma.
    e.txtSomma = {numero(a.txtSomma[0]), numero(a.txtSomma[1])};
    e.chkAttivo[5] = true;
    // Pari e dispari.
    e.txtPariMin = numero(a.txtPariMin);
    e.txtPariMax = numero(a.txtPariMax);
    e.txtPariCons = numero(a.txtPariCons);
    e.txtDispariMin = numero(a.txtDispariMin);
    e.txtDispariMax = numero(a.txtDispariMax);
    e.txtDispariCons = numero(a.txtDispariCons);
    e.chkAttivo[6] = true;
    // Distanza.
    e.txtDistanzaMin = numero(a.txtDistanzaMin);
    e.txtDistanzaMax = QStringLiteral("84");
    e.Combo6 = 0;
    e.chkAttivo[7] = true;
    // Gruppi.
    e.chkGruppiPari = a.chkGruppiPari;
    e.chkGruppiDispari = a.chkGruppiDispari;
    e.chkAttivo[8] = true;
    // InterruzioniPD (the list may stay with no selection).
    e.chkInterruzioniPD = a.chkInterruzioniPD;
    e.Combo7 = a.Combo7;
    e.chkAttivo[9] = true;
    // Posizione numeri: every position active with the numbers seen there; the editor shows 1.
    for (int p = 1; p <= 6; ++p) {
        for (int n = 1; n <= 90; ++n)
            par.PosizioniNumeri(p, n) = a.PosizioniN[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)] ? 1 : 0;
        par.PosizioniNumeri(p, 91) = 1;
    }
    // The editor's boxes show position 1, which matches the txtPosizioni "1" set below.
    for (int n = 1; n <= 90; ++n) e.Check18[static_cast<std::size_t>(n - 1)] = a.PosizioniN[1][static_cast<std::size_t>(n)];
    e.txtPosizioni = QStringLiteral("1");
    e.Check20 = true;
    e.chkAttivo[10] = true;
    // Punti su sestine.
    e.txtNSestine = QStringLiteral("10");
    e.Combo10 = a.Combo10;
    e.chkAttivo[12] = true;
    // Numeri Fissi: the forecast, nothing ticked, so no fixed number either.
    const auto& pronostico = contesto_.sistema().NumeriPronostico;
    e.List1.clear();
    // One unticked entry for each forecast number, starting from index 1 of NumeriPronostico.
    for (std::size_t i = 1; i < pronostico.size(); ++i) e.List1.push_back({numero(pronostico[i]), false});
    // NumeriFissi is reset to a single element, 0.
    par.NumeriFissi.assign(1, 0);
    // Rit/Frq.
    e.txtRitardoMin = numero(a.nRitMedioMin);
    e.txtRitardoMax = numero(a.nRitMedioMax);
    e.txtUltimeEstrazioni = QStringLiteral("90");
    e.txtFrequenzaMin = numero(a.nFreqMedioMin);
    e.txtFrequenzaMax = numero(a.nFreqMedioMax);
    e.chkAttivo[14] = true;
    // Called after every field is written, so the editor shows them all.
    e.aggiornaVista();
}

void Form16::Mostra() {
    CentraSulloSchermo(this);
    // exec blocks until the window is closed.
    exec();
}

bool ChiediUltimeSestine(Contesto& c) {
    // R is the count of draws in the archive and sets the upper bound of the question.
    const std::int32_t R = NumeroEstrazioniArchiviate(c);
    bool annullato = false;
    const QString risposta = InputBox(QStringLiteral("Numero ultime sestine da esaminare? (1-%1)").arg(R),
                                      QStringLiteral("Numero sestine"), QString(), &annullato);
    // A cancelled box or an answer that is not a number gives no value, and the function returns
    // false.
    const std::optional<double> N = annullato ? std::nullopt : ImpostazioniCondizioni::ValoreDecimale(risposta);
    IntervalloAnalisi intervallo;
    // EsameDa and EsameTotale are 16-bit.
    if (!N || !IntervalloUltime(R, *N, intervallo) || R > 32767) return false;
    // Reached only when R fits in 16 bits; IntervalloUltime has already filled the range from R
    // and the answer.
    c.EsameDa = static_cast<std::int16_t>(intervallo.EsameDa);
    c.EsameTotale = static_cast<std::int16_t>(intervallo.EsameTotale);
    return true;
}

void MostraParametriSestine(Contesto& c) {
    // Unloading first means carica builds a new window, which analyses the current range instead
    // of reusing an older one.
    c.scarica<Form16>();
    c.carica<Form16>()->Mostra();
}

} // namespace quintora
