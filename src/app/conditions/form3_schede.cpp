// The conditions editor's widgets: the tab strip, one function per tab, the buttons under the
// tabs and the keyboard order. Every tab is laid out from the top: its help text at its natural
// height, its "attiva" box, then its frames, each no larger than what it holds; a label stands
// next to its box and the spin arrows right beside their field. The window takes the size its
// largest tab needs.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QComboBox>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/conditions/form3.h"
#include "app/conditions/form3_interni.h"
#include "app/conditions/pezzi_schede.h"
#include "app/core/contesto.h"
#include "app/core/pulsanti.h"

namespace quintora {

namespace editore {

namespace {

const DescrizioneCampo Campi[] = {
    {Campo::SezioneDa, "txtSezioneDa", "UpDown1", 2, Filtro::Cifre},
    {Campo::SezioneA, "txtSezioneA", "UpDown2", 2, Filtro::Cifre},
    {Campo::SezioneMin, "txtSezioneMin", "UpDown3", 2, Filtro::Cifre},
    {Campo::SezioneMax, "txtSezioneMax", "UpDown4", 2, Filtro::Cifre},
    {Campo::SezioneCMin, "txtSezioneCMin", "UpDown5", 2, Filtro::Cifre},
    {Campo::SezioneCMax, "txtSezioneCMax", "UpDown6", 2, Filtro::Cifre},
    {Campo::Somma0, "txtSomma_0", "UpDown7_0", 3, Filtro::Cifre},
    {Campo::Somma1, "txtSomma_1", "UpDown7_1", 3, Filtro::Cifre},
    {Campo::PariMin, "txtPariMin", "UpDownPariMin", 1, Filtro::Cifre},
    {Campo::PariMax, "txtPariMax", "UpDownPariMax", 1, Filtro::Cifre},
    {Campo::PariCons, "txtPariCons", "UpDownPariCons", 1, Filtro::Cifre},
    {Campo::DispariMin, "txtDispariMin", "UpDownDisPariMin", 1, Filtro::Cifre},
    {Campo::DispariMax, "txtDispariMax", "UpDownDispariMax", 1, Filtro::Cifre},
    {Campo::DispariCons, "txtDispariCons", "UpDownDispariCons", 1, Filtro::Cifre},
    {Campo::DistanzaMin, "txtDistanzaMin", "UpDown8", 2, Filtro::Cifre},
    {Campo::DistanzaMax, "txtDistanzaMax", "UpDown9", 2, Filtro::Cifre},
    {Campo::NSestine, "txtNSestine", "UpDown11", 4, Filtro::Qualsiasi},
    {Campo::RitardoMin, "txtRitardoMin", "UpDown12", 0, Filtro::Virgola},
    {Campo::RitardoMax, "txtRitardoMax", "UpDown13", 0, Filtro::Virgola},
    {Campo::FrequenzaMin, "txtFrequenzaMin", "UpDown14", 0, Filtro::Virgola},
    {Campo::FrequenzaMax, "txtFrequenzaMax", "UpDown15", 0, Filtro::Virgola},
    {Campo::UltimeEstrazioni, "txtUltimeEstrazioni", "UpDown16", 0, Filtro::Qualsiasi},
};

} // namespace

const DescrizioneCampo& descrizione(Campo c) {
    for (const auto& d : Campi)
        if (d.campo == c) return d;
    return Campi[0];
}

} // namespace editore

using namespace editore;

namespace {

const QString TitoliSchede[15] = {
    QStringLiteral("Numeri Fissi"),   QStringLiteral("Consecutività"), QStringLiteral("Interruzioni"),
    QStringLiteral("Colonne Filtro"), QStringLiteral("Sezioni"),       QStringLiteral("Somma"),
    QStringLiteral("Pari e dispari"), QStringLiteral("Distanza"),      QStringLiteral("Gruppi"),
    QStringLiteral("InterruzioniPD"), QStringLiteral("Posizione numeri"), QStringLiteral("SequelePD"),
    QStringLiteral("Punti su sestine"), QStringLiteral("Rit/Frq"),     QStringLiteral("RECUPERO"),
};

const QString TestiAiuto[15] = {
#include "app/conditions/aiuto_form3.inc"
};

// The "attiva" box on each tab: the last two tabs hold the boxes of kinds 15 and 14.
constexpr int AttivaDellaScheda[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 13};

constexpr QSize CasellaNumero{30, 22};  // the boxes of the numbers and of the counts

QLabel* etichetta(QWidget* genitore, const QString& testo) { return new QLabel(testo, genitore); }

QGroupBox* cornice(QWidget* genitore, const QString& titolo, const char* nome) {
    auto* g = new QGroupBox(titolo, genitore);
    g->setObjectName(QString::fromLatin1(nome));
    g->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return g;
}

// A row of widgets and layouts that keeps them at their natural width, from the left.
QHBoxLayout* riga(std::initializer_list<QObject*> elementi, int spaziatura = -1) {
    auto* r = new QHBoxLayout;
    if (spaziatura >= 0) r->setSpacing(spaziatura);
    for (QObject* e : elementi) {
        if (auto* w = qobject_cast<QWidget*>(e)) r->addWidget(w);
        else if (auto* l = qobject_cast<QLayout*>(e)) r->addLayout(l);
    }
    r->addStretch(1);
    return r;
}

} // namespace

// ---- the pieces every tab is made of ----

void Form3::nelFuoco(QWidget* w) { catenaFuoco_.push_back(w); }

QPushButton* Form3::pulsante(QWidget* genitore, const QString& nome, const QString& titolo) {
    auto* b = new QPushButton(titolo, genitore);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    nelFuoco(b);
    return b;
}

QPushButton* Form3::casella(QWidget* genitore, const QString& nome, const QString& titolo, bool& valore) {
    auto* b = pulsante(genitore, nome, titolo);
    b->setCheckable(true);
    MostraPremuto(b);
    // The pressed-in look has a border of its own, with which the style sizes a box to its caption
    // alone: a box whose size were first asked while ticked (a tab first shown after a saved system
    // or the Condizioni menu ticked it) would shrink to its text. Every box keeps at least the size
    // it has unticked, whatever ticks it; the boxes of fixed size set their own afterwards.
    b->setMinimumSize(b->sizeHint());
    connect(b, &QPushButton::toggled, this, [this, &valore](bool spuntata) {
        if (inAggiornamento_) return;
        valore = spuntata;
        aggiornaVista();
        fuocoSuText1();
    });
    return b;
}

QComboBox* Form3::tendina(QWidget* genitore, const QString& nome, const QStringList& voci) {
    auto* c = new QComboBox(genitore);
    c->setObjectName(nome);
    c->addItems(voci);
    c->setEditable(false);
    c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    nelFuoco(c);
    return c;
}

QListWidget* Form3::lista(QWidget* genitore, const QString& nome) {
    auto* l = new QListWidget(genitore);
    l->setObjectName(nome);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    nelFuoco(l);
    return l;
}

// A numeric field with its spin button right beside it; the pair keeps its own width.
QWidget* Form3::campoConSpin(QWidget* genitore, Campo c) {
    const DescrizioneCampo& d = descrizione(c);
    auto* riquadro = new QWidget(genitore);
    riquadro->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* r = new QHBoxLayout(riquadro);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(1);

    auto* e = new QLineEdit(riquadro);
    e->setObjectName(QString::fromLatin1(d.nome));
    if (d.lunghezza > 0) {
        e->setMaxLength(d.lunghezza);
        e->setFixedWidth(22 + 10 * d.lunghezza);
    } else {
        e->setFixedWidth(70);
    }
    e->setProperty(ProprietaFiltro, static_cast<int>(d.filtro));
    // The key filter drops every key but the digits; the validator also refuses pasted text that
    // is not digits alone, so nothing else can get into these fields from the keyboard.
    if (d.filtro == Filtro::Cifre)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setProperty(ProprietaCampo, static_cast<int>(c));
    // The check on leaving runs from the focus-out event (eventFilter), every time the field
    // loses the focus: also when its text was set by a spin button or from outside.
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, this, [this, c](const QString& t) {
        if (!inAggiornamento_) testo(c) = t;
    });
    ui_.campi[c] = e;
    nelFuoco(e);
    r->addWidget(e);

    const auto [frecce, su, giu] = FrecceSpin(riquadro, QString::fromLatin1(d.spin));
    r->addWidget(frecce);
    connect(su, &QToolButton::clicked, this, [this, c] {
        Spin(c, true);
        aggiornaVista();
    });
    connect(giu, &QToolButton::clicked, this, [this, c] {
        Spin(c, false);
        aggiornaVista();
    });
    ui_.spin[c] = {su, giu};
    return riquadro;
}

// "testo [field]↕": a label and its field, side by side.
QHBoxLayout* Form3::etichettaECampo(QWidget* genitore, const QString& testo, Campo c) {
    auto* r = new QHBoxLayout;
    r->setSpacing(4);
    r->addWidget(etichetta(genitore, testo));
    r->addWidget(campoConSpin(genitore, c));
    return r;
}

// The ninety number boxes in six rows of fifteen.
QGridLayout* Form3::grigliaNumeri(QWidget* genitore, const char* nome, std::array<bool, 90>& valori,
                                  std::array<QPushButton*, 90>& caselle) {
    auto* g = new QGridLayout;
    g->setSpacing(1);
    for (int n = 0; n < 90; ++n) {
        auto* b = casella(genitore, QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(n), QString::number(n + 1),
                          valori[static_cast<std::size_t>(n)]);
        b->setFixedSize(CasellaNumero);
        caselle[static_cast<std::size_t>(n)] = b;
        g->addWidget(b, n / 15, n % 15);
    }
    return g;
}

// A row of count boxes captioned 0, 1, 2, ...
QHBoxLayout* Form3::filaCaselle(QWidget* genitore, const char* nome, int quante, bool* valori, QPushButton** caselle) {
    auto* r = new QHBoxLayout;
    r->setSpacing(2);
    for (int i = 0; i < quante; ++i) {
        auto* b = casella(genitore, QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i), QString::number(i), valori[i]);
        b->setFixedSize(CasellaNumero);
        caselle[i] = b;
        r->addWidget(b);
    }
    r->addStretch(1);
    return r;
}

// The column of a list editor's buttons.
QVBoxLayout* Form3::colonnaComandi(QWidget* genitore, std::initializer_list<std::pair<int, const char*>> voci) {
    auto* c = new QVBoxLayout;
    for (const auto& [numero, titolo] : voci) {
        auto* b = pulsante(genitore, QStringLiteral("Command%1").arg(numero), QString::fromUtf8(titolo));
        ui_.Command[static_cast<std::size_t>(numero)] = b;
        c->addWidget(b);
    }
    c->addStretch(1);
    return c;
}

// A list of the entries of a list editor, under its caption.
QVBoxLayout* Form3::elencoAttive(QWidget* genitore, const QString& titolo, const QString& nome, QListWidget*& l) {
    auto* v = new QVBoxLayout;
    v->addWidget(etichetta(genitore, titolo));
    l = lista(genitore, nome);
    l->setMinimumWidth(270);
    v->addWidget(l, 1);
    return v;
}

// A tab page: the help text at the top, the "attiva" box of the tab's kind under it on the right,
// then what the tab function puts in `contenuto`; the rest of the page stays empty below.
Form3::Pagina Form3::pagina(int s) {
    auto* p = new QWidget(ui_.SSTab1);
    p->setObjectName(QStringLiteral("Scheda_%1").arg(s));
    auto* v = new QVBoxLayout(p);
    auto* aiuto = TestoAiuto(p, TestiAiuto[s], QStringLiteral("lblAiuto_%1").arg(s));
    ui_.aiuto[static_cast<std::size_t>(s)] = aiuto;
    v->addWidget(aiuto);
    const int k = AttivaDellaScheda[s];
    auto* attiva = casella(p, QStringLiteral("chkAttivo_%1").arg(k), QStringLiteral("attiva"),
                           chkAttivo[static_cast<std::size_t>(k)]);
    ui_.chkAttivo[static_cast<std::size_t>(k)] = attiva;
    auto* rigaAttiva = new QHBoxLayout;
    rigaAttiva->addStretch(1);
    rigaAttiva->addWidget(attiva);
    v->addLayout(rigaAttiva);
    auto* contenuto = new QVBoxLayout;
    v->addLayout(contenuto);
    v->addStretch(1);
    ui_.SSTab1->addWidget(p);
    return {p, contenuto};
}

// ---- the fifteen tabs ----

void Form3::schedaNumeriFissi() {
    auto [p, contenuto] = pagina(0);
    ui_.List1 = lista(p, QStringLiteral("List1"));
    ui_.List1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui_.List1->setFixedSize(110, 200);
    contenuto->addLayout(riga({ui_.List1}));
    // Text1 only takes the focus after clicks on tick boxes and sign buttons: it has no size, and
    // Tab never stops on it.
    ui_.Text1 = new QLineEdit(QStringLiteral("Text1"), p);
    ui_.Text1->setObjectName(QStringLiteral("Text1"));
    ui_.Text1->setFrame(false);
    ui_.Text1->setFixedSize(0, 0);
    ui_.Text1->setFocusPolicy(Qt::NoFocus);
    connect(ui_.List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* voce) {
        if (inAggiornamento_) return;
        const int i = ui_.List1->row(voce);
        if (i < 0 || i >= static_cast<int>(List1.size())) return;
        List1[static_cast<std::size_t>(i)].spuntata = voce->checkState() == Qt::Checked;
        List1_Click(contesto_.parametri());
        aggiornaVista();
    });
}

void Form3::schedaConsecutivita() {
    auto [p, contenuto] = pagina(1);
    auto* intervallo = cornice(p, QStringLiteral("INTERVALLO"), "FrameIntervallo");
    auto* gi = new QGridLayout(intervallo);
    gi->addWidget(etichetta(intervallo, QStringLiteral("Minimo")), 0, 0);
    gi->addWidget(etichetta(intervallo, QStringLiteral("Massimo")), 0, 1);
    ui_.Combo1 = tendina(intervallo, QStringLiteral("Combo1"), ElementiCombo1);
    ui_.Combo2 = tendina(intervallo, QStringLiteral("Combo2"), ElementiCombo1);
    gi->addWidget(ui_.Combo1, 1, 0);
    gi->addWidget(ui_.Combo2, 1, 1);
    auto* modalita = cornice(p, QStringLiteral("MODALITA'"), "FrameModalita");
    auto* gm = new QGridLayout(modalita);
    gm->addWidget(etichetta(modalita, QStringLiteral("Tipo")), 0, 0);
    ui_.Combo3 = tendina(modalita, QStringLiteral("Combo3"), ElementiCombo3);
    gm->addWidget(ui_.Combo3, 1, 0);
    contenuto->addLayout(riga({intervallo, modalita}));
}

void Form3::schedaInterruzioni() {
    auto [p, contenuto] = pagina(2);
    contenuto->addWidget(etichetta(p, QStringLiteral("Presenze")));
    contenuto->addLayout(filaCaselle(p, "Check1", 6, Check1.data(), ui_.Check1.data()));
    contenuto->addSpacing(8);
    auto* titolo = etichetta(p, QStringLiteral("Interruzioni massime consecutive"));
    ui_.Combo5 = tendina(p, QStringLiteral("Combo5"), ElementiCombo5);
    contenuto->addLayout(riga({titolo, ui_.Combo5}));
}

void Form3::schedaColonneFiltro() {
    auto [p, contenuto] = pagina(3);
    auto* sinistra = new QVBoxLayout;
    sinistra->addLayout(grigliaNumeri(p, "chkNumeriCF", chkNumeriCF, ui_.chkNumeriCF));
    sinistra->addWidget(etichetta(p, QStringLiteral("punti")));
    sinistra->addLayout(filaCaselle(p, "chkPuntiCF", 7, chkPuntiCF.data(), ui_.chkPuntiCF.data()));
    sinistra->addStretch(1);
    auto* r = new QHBoxLayout;
    r->addLayout(sinistra);
    r->addLayout(colonnaComandi(p, {{1, "-> aggiungi ->"}, {2, "-> modifica <-"}, {3, "elimina <-"},
                                    {4, "resetta <-*"}, {5, "azzera"}}));
    r->addLayout(elencoAttive(p, QStringLiteral("Colonne filtro attive"), QStringLiteral("List2"), ui_.List2), 1);
    contenuto->addLayout(r);
}

void Form3::schedaSezioni() {
    auto [p, contenuto] = pagina(4);
    auto* impostazione = cornice(p, QStringLiteral("Impostazione delle sezioni"), "FrameSezioni");
    auto* vi = new QVBoxLayout(impostazione);
    // Each inner frame holds one pair of fields on one line: "da [ ] a [ ]", "min [ ] max [ ]".
    auto coppia = [&](const QString& titolo, const char* nome, const QString& e1, Campo c1, const QString& e2, Campo c2) {
        auto* f = cornice(impostazione, titolo, nome);
        f->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        auto* l = new QHBoxLayout(f);
        l->addLayout(etichettaECampo(f, e1, c1));
        l->addSpacing(10);
        l->addLayout(etichettaECampo(f, e2, c2));
        l->addStretch(1);
        vi->addWidget(f);
    };
    coppia(QStringLiteral("Intervallo"), "FrameIntervalloSezione", QStringLiteral("da"), Campo::SezioneDa,
           QStringLiteral("a"), Campo::SezioneA);
    coppia(QStringLiteral("Presenze"), "FramePresenzeSezione", QStringLiteral("min"), Campo::SezioneMin,
           QStringLiteral("max"), Campo::SezioneMax);
    coppia(QStringLiteral("Consecutivi"), "FrameConsecutiviSezione", QStringLiteral("min"), Campo::SezioneCMin,
           QStringLiteral("max"), Campo::SezioneCMax);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(impostazione);
    sinistra->addStretch(1);
    auto* r = new QHBoxLayout;
    r->addLayout(sinistra);
    r->addLayout(colonnaComandi(p, {{10, "-> aggiungi ->"}, {9, "-> modifica <-"}, {8, "elimina <-"},
                                    {7, "resetta <-*"}, {6, "azzera"}}));
    r->addLayout(elencoAttive(p, QStringLiteral("Sezioni attive"), QStringLiteral("List3"), ui_.List3), 1);
    contenuto->addLayout(r);
}

void Form3::schedaSomma() {
    auto [p, contenuto] = pagina(5);
    auto* g = new QGridLayout;
    g->addWidget(etichetta(p, QStringLiteral("Somma globale minima")), 0, 0);
    g->addWidget(campoConSpin(p, Campo::Somma0), 0, 1);
    g->addWidget(etichetta(p, QStringLiteral("Somma globale massima")), 1, 0);
    g->addWidget(campoConSpin(p, Campo::Somma1), 1, 1);
    g->setColumnStretch(2, 1);
    contenuto->addLayout(g);
}

void Form3::schedaPariDispari() {
    auto [p, contenuto] = pagina(6);
    auto gruppo = [&](const QString& titolo, const char* nome, Campo minimo, Campo massimo, Campo consecutivi) {
        auto* f = cornice(p, titolo, nome);
        auto* v = new QVBoxLayout(f);
        v->addWidget(etichetta(f, QStringLiteral("Presenze")));
        auto* presenze = etichettaECampo(f, QStringLiteral("min"), minimo);
        presenze->addSpacing(10);
        presenze->addLayout(etichettaECampo(f, QStringLiteral("max"), massimo));
        presenze->addStretch(1);
        v->addLayout(presenze);
        auto* cons = etichettaECampo(f, QStringLiteral("Consecutivi max"), consecutivi);
        cons->addStretch(1);
        v->addLayout(cons);
        return f;
    };
    auto* pari = gruppo(QStringLiteral("Numeri Pari"), "FramePari", Campo::PariMin, Campo::PariMax, Campo::PariCons);
    auto* dispari = gruppo(QStringLiteral("Numeri Dispari"), "FrameDispari", Campo::DispariMin, Campo::DispariMax,
                           Campo::DispariCons);
    contenuto->addLayout(riga({pari, dispari}));
}

void Form3::schedaDistanza() {
    auto [p, contenuto] = pagina(7);
    auto* f = cornice(p, QStringLiteral("Distanza tra i numeri in sestina"), "FrameDistanza");
    auto* l = new QHBoxLayout(f);
    l->addLayout(etichettaECampo(f, QStringLiteral("min"), Campo::DistanzaMin));
    l->addSpacing(10);
    l->addLayout(etichettaECampo(f, QStringLiteral("max"), Campo::DistanzaMax));
    auto* tipo = etichetta(p, QStringLiteral("Tipo"));
    ui_.Combo6 = tendina(p, QStringLiteral("Combo6"), ElementiCombo6);
    contenuto->addLayout(riga({f, tipo, ui_.Combo6}));
}

void Form3::schedaGruppi() {
    auto [p, contenuto] = pagina(8);
    auto* pari = cornice(p, QStringLiteral("Gruppi Pari di segni PD"), "FrameGruppiPari");
    pari->setLayout(filaCaselle(pari, "chkGruppiPari", 4, chkGruppiPari.data(), ui_.chkGruppiPari.data()));
    auto* dispari = cornice(p, QStringLiteral("Gruppi Dispari di segni PD"), "FrameGruppiDispari");
    dispari->setLayout(filaCaselle(dispari, "chkGruppiDispari", 7, chkGruppiDispari.data(), ui_.chkGruppiDispari.data()));
    contenuto->addLayout(riga({pari}));
    contenuto->addLayout(riga({dispari}));
}

void Form3::schedaInterruzioniPD() {
    auto [p, contenuto] = pagina(9);
    contenuto->addWidget(etichetta(p, QStringLiteral("Presenze")));
    contenuto->addLayout(filaCaselle(p, "chkInterruzioniPD", 6, chkInterruzioniPD.data(), ui_.chkInterruzioniPD.data()));
    contenuto->addSpacing(8);
    auto* titolo = etichetta(p, QStringLiteral("InterruzioniPD massime consecutive"));
    ui_.Combo7 = tendina(p, QStringLiteral("Combo7"), ElementiCombo5);
    contenuto->addLayout(riga({titolo, ui_.Combo7}));
}

void Form3::schedaPosizioneNumeri() {
    auto [p, contenuto] = pagina(10);
    auto* griglia = grigliaNumeri(p, "Check18", Check18, ui_.Check18);
    auto* r = new QHBoxLayout;
    r->addLayout(griglia);
    r->addStretch(1);
    contenuto->addLayout(r);

    auto* posizione = etichetta(p, QStringLiteral("Posizione in sestina"));
    ui_.txtPosizioni = new QLineEdit(p);
    ui_.txtPosizioni->setObjectName(QStringLiteral("txtPosizioni"));
    ui_.txtPosizioni->setMaxLength(1);
    ui_.txtPosizioni->setFixedWidth(32);
    // Only the digits 1 to 6 name a position.
    ui_.txtPosizioni->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-6]")), ui_.txtPosizioni));
    nelFuoco(ui_.txtPosizioni);
    const Frecce frecce = FrecceSpin(p, QStringLiteral("UpDown10"));
    ui_.UpDown10Su = frecce.su;
    ui_.UpDown10Giu = frecce.giu;
    auto* stato = etichetta(p, QStringLiteral("Stato"));
    ui_.Check20 = casella(p, QStringLiteral("Check20"), QStringLiteral("attivo"), Check20);
    auto* campo = new QHBoxLayout;
    campo->setSpacing(1);
    campo->addWidget(ui_.txtPosizioni);
    campo->addWidget(frecce.riquadro);
    auto* sotto = new QHBoxLayout;
    sotto->addWidget(posizione);
    sotto->addLayout(campo);
    sotto->addSpacing(20);
    sotto->addWidget(stato);
    sotto->addWidget(ui_.Check20);
    sotto->addStretch(1);
    contenuto->addLayout(sotto);

    connect(ui_.txtPosizioni, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (inAggiornamento_) return;
        if (ScriviPosizione(contesto_.parametri(), t)) aggiornaVista();
    });
    connect(ui_.txtPosizioni, &QLineEdit::editingFinished, this, [this] { aggiornaVista(); });
    connect(ui_.UpDown10Su, &QToolButton::clicked, this, [this] {
        UpDown10_Click(contesto_.parametri(), true);
        aggiornaVista();
    });
    connect(ui_.UpDown10Giu, &QToolButton::clicked, this, [this] {
        UpDown10_Click(contesto_.parametri(), false);
        aggiornaVista();
    });
}

void Form3::schedaSequelePD() {
    auto [p, contenuto] = pagina(11);
    auto* f = cornice(p, QStringLiteral("Impostazione sequela"), "FrameSequela");
    auto* g = new QGridLayout(f);
    g->addWidget(etichetta(f, QStringLiteral("Combinazione")), 0, 0);
    auto* segni = new QHBoxLayout;
    segni->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        auto* b = pulsante(f, QStringLiteral("Command11_%1").arg(i), QString());
        b->setFixedSize(30, 26);
        ui_.Command11[static_cast<std::size_t>(i)] = b;
        segni->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            Command11_Click(i);
            aggiornaVista();
            fuocoSuText1();
        });
    }
    segni->addStretch(1);
    g->addLayout(segni, 1, 0);
    g->addWidget(etichetta(f, QStringLiteral("Passo")), 0, 1);
    ui_.Combo8 = tendina(f, QStringLiteral("Combo8"), ElementiCombo8);
    g->addWidget(ui_.Combo8, 1, 1, Qt::AlignLeft);
    g->addWidget(etichetta(f, QStringLiteral("Presenze")), 2, 0, 1, 2);
    g->addLayout(filaCaselle(f, "Check2", 7, Check2.data(), ui_.Check2.data()), 3, 0, 1, 2);
    auto* azzera = pulsante(f, QStringLiteral("Command16"), QStringLiteral("azzera"));
    ui_.Command[16] = azzera;
    g->addWidget(azzera, 4, 0, Qt::AlignLeft);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(f);
    sinistra->addStretch(1);
    auto* r = new QHBoxLayout;
    r->addLayout(sinistra);
    r->addLayout(colonnaComandi(p, {{15, "-> aggiungi ->"}, {14, "-> modifica <-"}, {13, "elimina <-"}, {12, "resetta <-*"}}));
    r->addLayout(elencoAttive(p, QStringLiteral("SequelePD attive"), QStringLiteral("List4"), ui_.List4), 1);
    contenuto->addLayout(r);
}

void Form3::schedaPuntiSuSestine() {
    auto [p, contenuto] = pagina(12);
    auto* sestine = cornice(p, QStringLiteral("Precedenti sestine da considerare"), "FrameNSestine");
    auto* ls = new QHBoxLayout(sestine);
    ls->addWidget(campoConSpin(sestine, Campo::NSestine));
    ls->addStretch(1);
    auto* punti = cornice(p, QStringLiteral("Punti massimi nelle sestine"), "FramePuntiMassimi");
    auto* lp = new QHBoxLayout(punti);
    ui_.Combo10 = tendina(punti, QStringLiteral("Combo10"), ElementiCombo9);
    lp->addWidget(ui_.Combo10);
    lp->addStretch(1);
    contenuto->addLayout(riga({sestine, punti}));
}

void Form3::schedaRitardoFrequenza() {
    auto [p, contenuto] = pagina(13);
    auto righe = [this](QGroupBox* f, std::initializer_list<std::pair<QString, Campo>> campi) {
        auto* g = new QGridLayout(f);
        int i = 0;
        for (const auto& [testo, c] : campi) {
            g->addWidget(etichetta(f, testo), i, 0, Qt::AlignRight);
            g->addWidget(campoConSpin(f, c), i, 1);
            ++i;
        }
    };
    auto* ritardo = cornice(p, QStringLiteral("Ritardo medio sestine"), "FrameRitardo");
    righe(ritardo, {{QStringLiteral("Min"), Campo::RitardoMin}, {QStringLiteral("Max"), Campo::RitardoMax}});
    auto* frequenza = cornice(p, QStringLiteral("Frequenza media sestine"), "FrameFrequenza");
    righe(frequenza, {{QStringLiteral("Numero ultime estrazioni"), Campo::UltimeEstrazioni},
                      {QStringLiteral("Min"), Campo::FrequenzaMin},
                      {QStringLiteral("Max"), Campo::FrequenzaMax}});
    auto* r = riga({ritardo, frequenza});
    r->setAlignment(ritardo, Qt::AlignTop);
    r->setAlignment(frequenza, Qt::AlignTop);
    contenuto->addLayout(r);
}

void Form3::schedaRecupero() {
    auto [p, contenuto] = pagina(14);
    auto* f = cornice(p, QStringLiteral("Numero condizioni errate ammesse"), "FrameRecupero");
    auto* l = new QHBoxLayout(f);
    l->addWidget(etichetta(f, QStringLiteral("Errori")));
    ui_.Combo9 = tendina(f, QStringLiteral("Combo9"), ElementiCombo9);
    l->addWidget(ui_.Combo9);
    l->addStretch(1);
    contenuto->addLayout(riga({f}));
}

// ---- the window ----

void Form3::costruisci() {
    auto* principale = new QVBoxLayout(this);
    principale->setSizeConstraint(QLayout::SetFixedSize);

    // Three rows of five tab buttons over the pages. They take no Tab stop; Ctrl+PgDown and
    // Ctrl+PgUp (or Ctrl+Tab and Ctrl+Shift+Tab) move to the next and the previous tab. A click on a
    // tab caption gives the tab strip the focus, as a click on a tab control does: Enter there runs
    // the default button "Accetta", whichever button had the focus before.
    auto* righeSchede = new QGridLayout;
    righeSchede->setSpacing(1);
    for (int s = 0; s < 15; ++s) {
        auto* b = new QPushButton(TitoliSchede[s], this);
        b->setObjectName(QStringLiteral("SSTab1_%1").arg(s));
        b->setAutoDefault(false);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::ClickFocus);
        ui_.schede[static_cast<std::size_t>(s)] = b;
        righeSchede->addWidget(b, s / 5, s % 5);
        connect(b, &QPushButton::clicked, this, [this, s] { mostraScheda(s); });
    }
    principale->addLayout(righeSchede);
    for (const auto& [tasto, passo] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                       std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), 14},
                                       std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                       std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), 14}}) {
        auto* scorciatoia = new QShortcut(tasto, this);
        connect(scorciatoia, &QShortcut::activated, this, [this, passo] { mostraScheda((SSTab1 + passo) % 15); });
    }

    ui_.SSTab1 = new QStackedWidget(this);
    ui_.SSTab1->setObjectName(QStringLiteral("SSTab1"));
    principale->addWidget(ui_.SSTab1);
    schedaNumeriFissi();
    schedaConsecutivita();
    schedaInterruzioni();
    schedaColonneFiltro();
    schedaSezioni();
    schedaSomma();
    schedaPariDispari();
    schedaDistanza();
    schedaGruppi();
    schedaInterruzioniPD();
    schedaPosizioneNumeri();
    schedaSequelePD();
    schedaPuntiSuSestine();
    schedaRitardoFrequenza();
    schedaRecupero();

    auto* bottoni = new QHBoxLayout;
    ui_.axButton1 = pulsante(this, QStringLiteral("axButton1"), QStringLiteral("Accetta"));
    ui_.axButton2 = pulsante(this, QStringLiteral("axButton2"), QStringLiteral("Resetta"));
    ui_.axButton3 = pulsante(this, QStringLiteral("axButton3"), QStringLiteral("Suggerisci"));
    bottoni->addWidget(ui_.axButton1);
    bottoni->addWidget(ui_.axButton2);
    bottoni->addWidget(ui_.axButton3);
    principale->addLayout(bottoni);
    // "Accetta" is the default button: Enter runs it wherever the focus is, except on a widget that
    // takes Enter itself (an open drop-down list, a push button that Enter presses). "Resetta" is
    // not a default button in any case.
    ui_.axButton1->setDefault(true);
    ui_.axButton2->setDefault(false);
    connect(ui_.axButton1, &QPushButton::clicked, this, [this] {
        esciDalCampoConFuoco();
        axButton1_Click();
    });
    connect(ui_.axButton2, &QPushButton::clicked, this, &Form3::axButton2_Click);
    connect(ui_.axButton3, &QPushButton::clicked, this, &Form3::axButton3_Click);

    adattaAiuti();
    // Tab follows the reading order in which the tabs were built.
    for (std::size_t i = 1; i < catenaFuoco_.size(); ++i) QWidget::setTabOrder(catenaFuoco_[i - 1], catenaFuoco_[i]);
    collegaTendine();
    collegaEditoriListe();
}

// Every help text as wide as the widest tab's contents and exactly as tall as its lines.
void Form3::adattaAiuti() {
    int larghezza = 520;
    for (int s = 0; s < 15; ++s) {
        auto* v = static_cast<QVBoxLayout*>(ui_.SSTab1->widget(s)->layout());
        larghezza = std::max(larghezza, v->itemAt(2)->layout()->sizeHint().width());
    }
    AdattaAiuti({ui_.aiuto.begin(), ui_.aiuto.end()}, larghezza);
}

void Form3::mostraScheda(int s) {
    SSTab1 = s;
    aggiornaVista();
}

} // namespace quintora
