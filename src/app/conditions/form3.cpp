#include "app/conditions/form3.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/archive/archivio.h"
#include "app/conditions/archivio_condizioni.h"
#include "app/conditions/preparazione.h"
#include "app/core/contesto.h"
#include "app/core/segnaposto.h"
#include "platform/messaggi.h"

namespace quintora {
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

enum class Filtro { Cifre, Virgola, Qualsiasi };

struct DescrizioneCampo {
    Campo campo;
    const char* nome;
    const char* spin;
    int lunghezza;  // 0: no limit
    Filtro filtro;
};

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

const DescrizioneCampo& descrizione(Campo c) {
    for (const auto& d : Campi)
        if (d.campo == c) return d;
    return Campi[0];
}

const char* const ProprietaFiltro = "filtroTasti";
const char* const ProprietaCampo = "campo";

QLabel* etichetta(QWidget* genitore, const QString& testo) { return new QLabel(testo, genitore); }

QGroupBox* cornice(QWidget* genitore, const QString& titolo, const char* nome) {
    auto* g = new QGroupBox(titolo, genitore);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

// Shows the entries of a list. Entries appended at the end leave the selection where it was (as
// adding an entry does); any other change empties the list and fills it again with nothing
// selected (as deleting, modifying or resetting does).
void impostaLista(QListWidget* lista, const QStringList& voci) {
    QStringList attuali;
    for (int i = 0; i < lista->count(); ++i) attuali << lista->item(i)->text();
    if (attuali == voci) return;
    if (voci.size() > attuali.size() && voci.mid(0, attuali.size()) == attuali) {
        lista->addItems(voci.mid(attuali.size()));
        return;
    }
    lista->clear();
    lista->addItems(voci);
}

// The selected entry of a list (0-based), -1 when none is selected. The current row alone is not
// a selection: the list makes its first entry current when it merely receives the focus.
int rigaSelezionata(const QListWidget* lista) {
    const QList<QListWidgetItem*> scelte = lista->selectedItems();
    return scelte.isEmpty() ? -1 : lista->row(scelte.front());
}

void impostaTesto(QLineEdit* e, const QString& t) {
    if (e->text() != t) e->setText(t);
}

void impostaStile(QWidget* w, const QString& stile) {
    if (w->styleSheet() != stile) w->setStyleSheet(stile);
}

} // namespace

Form3::Form3(Contesto& contesto) : contesto_(contesto) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Impostazione delle condizioni"));
    // Fixed border, no minimise, maximise or close box: the buttons are the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    costruisci();
    aggiornaVista();
}

// Fields losing the focus while the window goes away check nothing.
Form3::~Form3() { inAggiornamento_ = true; }

// ---- construction ----

QPushButton* Form3::pulsante(QWidget* genitore, const QString& nome, const QString& titolo) {
    auto* b = new QPushButton(titolo, genitore);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

QPushButton* Form3::casella(QWidget* genitore, const QString& nome, const QString& titolo, bool& valore) {
    auto* b = pulsante(genitore, nome, titolo);
    b->setCheckable(true);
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
    return c;
}

QLineEdit* Form3::campo(QWidget* genitore, const QString& nome, Campo c, int lunghezza) {
    auto* e = new QLineEdit(genitore);
    e->setObjectName(nome);
    if (lunghezza > 0) {
        e->setMaxLength(lunghezza);
        e->setFixedWidth(22 + 10 * lunghezza);
    } else {
        e->setFixedWidth(70);
    }
    e->setProperty(ProprietaFiltro, static_cast<int>(descrizione(c).filtro));
    e->setProperty(ProprietaCampo, static_cast<int>(c));
    // The check on leaving runs from the focus-out event (eventFilter), every time the field
    // loses the focus: also when its text was set by a spin button or from outside, not only
    // after typing.
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, this, [this, c](const QString& t) {
        if (!inAggiornamento_) testo(c) = t;
    });
    ui_.campi[c] = e;
    return e;
}

QWidget* Form3::conSpin(QWidget* genitore, QLineEdit* e, const QString& nome, Campo c) {
    auto* riquadro = new QWidget(genitore);
    auto* riga = new QHBoxLayout(riquadro);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(1);
    e->setParent(riquadro);
    riga->addWidget(e);
    auto* spin = new QWidget(riquadro);
    spin->setObjectName(nome);
    auto* colonna = new QVBoxLayout(spin);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    auto* su = new QToolButton(spin);
    su->setObjectName(nome + QStringLiteral("_su"));
    su->setArrowType(Qt::UpArrow);
    su->setFixedSize(16, 11);
    auto* giu = new QToolButton(spin);
    giu->setObjectName(nome + QStringLiteral("_giu"));
    giu->setArrowType(Qt::DownArrow);
    giu->setFixedSize(16, 11);
    colonna->addWidget(su);
    colonna->addWidget(giu);
    riga->addWidget(spin);
    riga->addStretch(1);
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

QWidget* Form3::pagina(int s) {
    auto* p = new QWidget(ui_.SSTab1);
    p->setObjectName(QStringLiteral("Scheda_%1").arg(s));
    auto* v = new QVBoxLayout(p);
    auto* aiuto = new QLabel(TestiAiuto[s], p);
    aiuto->setObjectName(QStringLiteral("lblAiuto_%1").arg(s));
    aiuto->setWordWrap(true);
    aiuto->setFrameShape(QFrame::Panel);
    aiuto->setFrameShadow(QFrame::Sunken);
    aiuto->setMinimumWidth(560);
    ui_.aiuto[static_cast<std::size_t>(s)] = aiuto;
    v->addWidget(aiuto);
    // The "attiva" box of the tab's kind.
    const int k = AttivaDellaScheda[s];
    auto* attiva = casella(p, QStringLiteral("chkAttivo_%1").arg(k), QStringLiteral("attiva"),
                           chkAttivo[static_cast<std::size_t>(k)]);
    ui_.chkAttivo[static_cast<std::size_t>(k)] = attiva;
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(attiva);
    v->addLayout(riga);
    ui_.SSTab1->addWidget(p);
    return p;
}

void Form3::costruisci() {
    auto* principale = new QVBoxLayout(this);
    principale->setSizeConstraint(QLayout::SetFixedSize);

    // Three rows of five tab buttons over the pages.
    auto* righeSchede = new QGridLayout;
    righeSchede->setSpacing(1);
    for (int s = 0; s < 15; ++s) {
        auto* b = pulsante(this, QStringLiteral("SSTab1_%1").arg(s), TitoliSchede[s]);
        b->setCheckable(true);
        ui_.schede[static_cast<std::size_t>(s)] = b;
        righeSchede->addWidget(b, s / 5, s % 5);
        connect(b, &QPushButton::clicked, this, [this, s] {
            SSTab1 = s;
            aggiornaVista();
        });
    }
    principale->addLayout(righeSchede);
    ui_.SSTab1 = new QStackedWidget(this);
    ui_.SSTab1->setObjectName(QStringLiteral("SSTab1"));
    principale->addWidget(ui_.SSTab1);

    auto numeri = [this](QWidget* genitore, const char* nome, std::array<bool, 90>& valori,
                         std::array<QPushButton*, 90>& caselle) {
        auto* g = new QGridLayout;
        g->setSpacing(1);
        for (int n = 0; n < 90; ++n) {
            auto* b = casella(genitore, QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(n), QString::number(n + 1),
                              valori[static_cast<std::size_t>(n)]);
            b->setFixedSize(30, 22);
            caselle[static_cast<std::size_t>(n)] = b;
            g->addWidget(b, n / 15, n % 15);
        }
        return g;
    };
    auto filaCaselle = [this](QWidget* genitore, const char* nome, int quante, bool* valori, QPushButton** caselle) {
        auto* r = new QHBoxLayout;
        for (int i = 0; i < quante; ++i) {
            auto* b = casella(genitore, QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i), QString::number(i), valori[i]);
            b->setFixedSize(30, 22);
            caselle[i] = b;
            r->addWidget(b);
        }
        r->addStretch(1);
        return r;
    };
    auto comandi = [this](QWidget* genitore, std::initializer_list<std::pair<int, const char*>> voci) {
        auto* c = new QVBoxLayout;
        for (const auto& [numero, titolo] : voci) {
            auto* b = pulsante(genitore, QStringLiteral("Command%1").arg(numero), QString::fromUtf8(titolo));
            ui_.Command[static_cast<std::size_t>(numero)] = b;
            c->addWidget(b);
        }
        c->addStretch(1);
        return c;
    };
    auto inserisci = [](QWidget* p, QLayout* contenuto) {
        static_cast<QVBoxLayout*>(p->layout())->insertLayout(1, contenuto, 1);
    };

    // 0 "Numeri Fissi"
    {
        QWidget* p = pagina(0);
        auto* r = new QHBoxLayout;
        ui_.List1 = new QListWidget(p);
        ui_.List1->setObjectName(QStringLiteral("List1"));
        ui_.List1->setMinimumHeight(200);
        r->addWidget(ui_.List1);
        ui_.Text1 = new QLineEdit(QStringLiteral("Text1"), p);
        ui_.Text1->setObjectName(QStringLiteral("Text1"));
        ui_.Text1->setFixedWidth(40);
        r->addWidget(ui_.Text1, 0, Qt::AlignTop);
        inserisci(p, r);
        connect(ui_.List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* voce) {
            if (inAggiornamento_) return;
            const int i = ui_.List1->row(voce);
            if (i < 0 || i >= static_cast<int>(List1.size())) return;
            List1[static_cast<std::size_t>(i)].spuntata = voce->checkState() == Qt::Checked;
            List1_Click(contesto_.parametri());
            aggiornaVista();
        });
    }
    // 1 "Consecutività"
    {
        QWidget* p = pagina(1);
        auto* r = new QHBoxLayout;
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
        r->addWidget(intervallo);
        r->addWidget(modalita);
        r->addStretch(1);
        inserisci(p, r);
    }
    // 2 "Interruzioni"
    {
        QWidget* p = pagina(2);
        auto* v = new QVBoxLayout;
        v->addWidget(etichetta(p, QStringLiteral("Presenze")));
        v->addLayout(filaCaselle(p, "Check1", 6, Check1.data(), ui_.Check1.data()));
        v->addWidget(etichetta(p, QStringLiteral("Interruzioni massime consecutive")));
        ui_.Combo5 = tendina(p, QStringLiteral("Combo5"), ElementiCombo5);
        v->addWidget(ui_.Combo5, 0, Qt::AlignLeft);
        v->addStretch(1);
        inserisci(p, v);
    }
    // 3 "Colonne Filtro"
    {
        QWidget* p = pagina(3);
        auto* r = new QHBoxLayout;
        auto* sinistra = new QVBoxLayout;
        sinistra->addLayout(numeri(p, "chkNumeriCF", chkNumeriCF, ui_.chkNumeriCF));
        sinistra->addWidget(etichetta(p, QStringLiteral("punti")));
        sinistra->addLayout(filaCaselle(p, "chkPuntiCF", 7, chkPuntiCF.data(), ui_.chkPuntiCF.data()));
        r->addLayout(sinistra);
        r->addLayout(comandi(p, {{1, "-> aggiungi ->"}, {2, "-> modifica <-"}, {3, "elimina <-"},
                                 {4, "resetta <-*"}, {5, "azzera"}}));
        auto* destra = new QVBoxLayout;
        destra->addWidget(etichetta(p, QStringLiteral("Colonne filtro attive")));
        ui_.List2 = new QListWidget(p);
        ui_.List2->setObjectName(QStringLiteral("List2"));
        ui_.List2->setSelectionMode(QAbstractItemView::SingleSelection);
        destra->addWidget(ui_.List2);
        r->addLayout(destra, 1);
        inserisci(p, r);
    }
    // 4 "Sezioni"
    {
        QWidget* p = pagina(4);
        auto* r = new QHBoxLayout;
        auto* impostazione = cornice(p, QStringLiteral("Impostazione delle sezioni"), "FrameSezioni");
        auto* vi = new QVBoxLayout(impostazione);
        auto coppia = [this](QGroupBox* g, const QString& e1, Campo c1, const QString& e2, Campo c2) {
            auto* gl = new QGridLayout(g);
            gl->addWidget(etichetta(g, e1), 0, 0);
            const auto& d1 = descrizione(c1);
            gl->addWidget(conSpin(g, campo(g, QString::fromLatin1(d1.nome), c1, d1.lunghezza), QString::fromLatin1(d1.spin), c1), 0, 1);
            gl->addWidget(etichetta(g, e2), 1, 0);
            const auto& d2 = descrizione(c2);
            gl->addWidget(conSpin(g, campo(g, QString::fromLatin1(d2.nome), c2, d2.lunghezza), QString::fromLatin1(d2.spin), c2), 1, 1);
        };
        auto* fi = cornice(impostazione, QStringLiteral("Intervallo"), "FrameIntervalloSezione");
        coppia(fi, QStringLiteral("da"), Campo::SezioneDa, QStringLiteral("a"), Campo::SezioneA);
        auto* fp = cornice(impostazione, QStringLiteral("Presenze"), "FramePresenzeSezione");
        coppia(fp, QStringLiteral("min"), Campo::SezioneMin, QStringLiteral("max"), Campo::SezioneMax);
        auto* fc = cornice(impostazione, QStringLiteral("Consecutivi"), "FrameConsecutiviSezione");
        coppia(fc, QStringLiteral("min"), Campo::SezioneCMin, QStringLiteral("max"), Campo::SezioneCMax);
        vi->addWidget(fi);
        vi->addWidget(fp);
        vi->addWidget(fc);
        r->addWidget(impostazione);
        r->addLayout(comandi(p, {{10, "-> aggiungi ->"}, {9, "-> modifica <-"}, {8, "elimina <-"},
                                 {7, "resetta <-*"}, {6, "azzera"}}));
        auto* destra = new QVBoxLayout;
        destra->addWidget(etichetta(p, QStringLiteral("Sezioni attive")));
        ui_.List3 = new QListWidget(p);
        ui_.List3->setObjectName(QStringLiteral("List3"));
        ui_.List3->setSelectionMode(QAbstractItemView::SingleSelection);
        destra->addWidget(ui_.List3);
        r->addLayout(destra, 1);
        inserisci(p, r);
    }
    // 5 "Somma"
    {
        QWidget* p = pagina(5);
        auto* g = new QGridLayout;
        for (int i = 0; i < 2; ++i) {
            const Campo c = i == 0 ? Campo::Somma0 : Campo::Somma1;
            const auto& d = descrizione(c);
            g->addWidget(etichetta(p, i == 0 ? QStringLiteral("Somma globale minima") : QStringLiteral("Somma globale massima")), i, 0);
            g->addWidget(conSpin(p, campo(p, QString::fromLatin1(d.nome), c, d.lunghezza), QString::fromLatin1(d.spin), c), i, 1);
        }
        g->setColumnStretch(2, 1);
        g->setRowStretch(2, 1);
        inserisci(p, g);
    }
    // 6 "Pari e dispari"
    {
        QWidget* p = pagina(6);
        auto* r = new QHBoxLayout;
        auto gruppo = [&](const QString& titolo, const char* nome, Campo mn, Campo mx, Campo cons) {
            auto* f = cornice(p, titolo, nome);
            auto* g = new QGridLayout(f);
            g->addWidget(etichetta(f, QStringLiteral("Presenze")), 0, 0, 1, 2);
            const Campo campiGruppo[3] = {mn, mx, cons};
            const QString etichette[3] = {QStringLiteral("min"), QStringLiteral("max"), QStringLiteral("Consecutivi max")};
            for (int i = 0; i < 3; ++i) {
                const auto& d = descrizione(campiGruppo[i]);
                g->addWidget(etichetta(f, etichette[i]), i + 1, 0);
                g->addWidget(conSpin(f, campo(f, QString::fromLatin1(d.nome), campiGruppo[i], d.lunghezza),
                                     QString::fromLatin1(d.spin), campiGruppo[i]), i + 1, 1);
            }
            r->addWidget(f);
        };
        gruppo(QStringLiteral("Numeri Pari"), "FramePari", Campo::PariMin, Campo::PariMax, Campo::PariCons);
        gruppo(QStringLiteral("Numeri Dispari"), "FrameDispari", Campo::DispariMin, Campo::DispariMax, Campo::DispariCons);
        r->addStretch(1);
        inserisci(p, r);
    }
    // 7 "Distanza"
    {
        QWidget* p = pagina(7);
        auto* r = new QHBoxLayout;
        auto* f = cornice(p, QStringLiteral("Distanza tra i numeri in sestina"), "FrameDistanza");
        auto* g = new QGridLayout(f);
        const auto& dmin = descrizione(Campo::DistanzaMin);
        const auto& dmax = descrizione(Campo::DistanzaMax);
        g->addWidget(etichetta(f, QStringLiteral("min")), 0, 0);
        g->addWidget(conSpin(f, campo(f, QString::fromLatin1(dmin.nome), Campo::DistanzaMin, 2), QString::fromLatin1(dmin.spin),
                             Campo::DistanzaMin), 0, 1);
        g->addWidget(etichetta(f, QStringLiteral("max")), 1, 0);
        g->addWidget(conSpin(f, campo(f, QString::fromLatin1(dmax.nome), Campo::DistanzaMax, 2), QString::fromLatin1(dmax.spin),
                             Campo::DistanzaMax), 1, 1);
        r->addWidget(f);
        r->addWidget(etichetta(p, QStringLiteral("Tipo")));
        ui_.Combo6 = tendina(p, QStringLiteral("Combo6"), ElementiCombo6);
        r->addWidget(ui_.Combo6);
        r->addStretch(1);
        inserisci(p, r);
    }
    // 8 "Gruppi"
    {
        QWidget* p = pagina(8);
        auto* v = new QVBoxLayout;
        auto* fp = cornice(p, QStringLiteral("Gruppi Pari di segni PD"), "FrameGruppiPari");
        fp->setLayout(filaCaselle(fp, "chkGruppiPari", 4, chkGruppiPari.data(), ui_.chkGruppiPari.data()));
        auto* fd = cornice(p, QStringLiteral("Gruppi Dispari di segni PD"), "FrameGruppiDispari");
        fd->setLayout(filaCaselle(fd, "chkGruppiDispari", 7, chkGruppiDispari.data(), ui_.chkGruppiDispari.data()));
        v->addWidget(fp);
        v->addWidget(fd);
        v->addStretch(1);
        inserisci(p, v);
    }
    // 9 "InterruzioniPD"
    {
        QWidget* p = pagina(9);
        auto* v = new QVBoxLayout;
        v->addWidget(etichetta(p, QStringLiteral("Presenze")));
        v->addLayout(filaCaselle(p, "chkInterruzioniPD", 6, chkInterruzioniPD.data(), ui_.chkInterruzioniPD.data()));
        v->addWidget(etichetta(p, QStringLiteral("InterruzioniPD massime consecutive")));
        ui_.Combo7 = tendina(p, QStringLiteral("Combo7"), ElementiCombo5);
        v->addWidget(ui_.Combo7, 0, Qt::AlignLeft);
        v->addStretch(1);
        inserisci(p, v);
    }
    // 10 "Posizione numeri"
    {
        QWidget* p = pagina(10);
        auto* v = new QVBoxLayout;
        v->addLayout(numeri(p, "Check18", Check18, ui_.Check18));
        auto* r = new QHBoxLayout;
        r->addWidget(etichetta(p, QStringLiteral("Posizione in sestina")));
        ui_.txtPosizioni = new QLineEdit(p);
        ui_.txtPosizioni->setObjectName(QStringLiteral("txtPosizioni"));
        ui_.txtPosizioni->setMaxLength(1);
        ui_.txtPosizioni->setFixedWidth(32);
        // Only the digits 1 to 6 name a position.
        ui_.txtPosizioni->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-6]")), ui_.txtPosizioni));
        r->addWidget(ui_.txtPosizioni);
        auto* spin = new QWidget(p);
        spin->setObjectName(QStringLiteral("UpDown10"));
        auto* cs = new QVBoxLayout(spin);
        cs->setContentsMargins(0, 0, 0, 0);
        cs->setSpacing(0);
        ui_.UpDown10Su = new QToolButton(spin);
        ui_.UpDown10Su->setObjectName(QStringLiteral("UpDown10_su"));
        ui_.UpDown10Su->setArrowType(Qt::UpArrow);
        ui_.UpDown10Su->setFixedSize(16, 11);
        ui_.UpDown10Giu = new QToolButton(spin);
        ui_.UpDown10Giu->setObjectName(QStringLiteral("UpDown10_giu"));
        ui_.UpDown10Giu->setArrowType(Qt::DownArrow);
        ui_.UpDown10Giu->setFixedSize(16, 11);
        cs->addWidget(ui_.UpDown10Su);
        cs->addWidget(ui_.UpDown10Giu);
        r->addWidget(spin);
        r->addSpacing(20);
        r->addWidget(etichetta(p, QStringLiteral("Stato")));
        ui_.Check20 = casella(p, QStringLiteral("Check20"), QStringLiteral("attivo"), Check20);
        r->addWidget(ui_.Check20);
        r->addStretch(1);
        v->addLayout(r);
        inserisci(p, v);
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
    // 11 "SequelePD"
    {
        QWidget* p = pagina(11);
        auto* r = new QHBoxLayout;
        auto* f = cornice(p, QStringLiteral("Impostazione sequela"), "FrameSequela");
        auto* vf = new QVBoxLayout(f);
        vf->addWidget(etichetta(f, QStringLiteral("Combinazione")));
        auto* segni = new QHBoxLayout;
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
        vf->addLayout(segni);
        vf->addWidget(etichetta(f, QStringLiteral("Passo")));
        ui_.Combo8 = tendina(f, QStringLiteral("Combo8"), ElementiCombo8);
        vf->addWidget(ui_.Combo8, 0, Qt::AlignLeft);
        vf->addWidget(etichetta(f, QStringLiteral("Presenze")));
        vf->addLayout(filaCaselle(f, "Check2", 7, Check2.data(), ui_.Check2.data()));
        auto* azzera = pulsante(f, QStringLiteral("Command16"), QStringLiteral("azzera"));
        ui_.Command[16] = azzera;
        vf->addWidget(azzera, 0, Qt::AlignLeft);
        r->addWidget(f);
        r->addLayout(comandi(p, {{15, "-> aggiungi ->"}, {14, "-> modifica <-"}, {13, "elimina <-"}, {12, "resetta <-*"}}));
        auto* destra = new QVBoxLayout;
        destra->addWidget(etichetta(p, QStringLiteral("SequelePD attive")));
        ui_.List4 = new QListWidget(p);
        ui_.List4->setObjectName(QStringLiteral("List4"));
        ui_.List4->setSelectionMode(QAbstractItemView::SingleSelection);
        destra->addWidget(ui_.List4);
        r->addLayout(destra, 1);
        inserisci(p, r);
    }
    // 12 "Punti su sestine"
    {
        QWidget* p = pagina(12);
        auto* r = new QHBoxLayout;
        auto* fs = cornice(p, QStringLiteral("Precedenti sestine da considerare"), "FrameNSestine");
        auto* ls = new QHBoxLayout(fs);
        ls->addWidget(conSpin(fs, campo(fs, QStringLiteral("txtNSestine"), Campo::NSestine, 4), QStringLiteral("UpDown11"),
                              Campo::NSestine));
        auto* fpunti = cornice(p, QStringLiteral("Punti massimi nelle sestine"), "FramePuntiMassimi");
        auto* lp = new QHBoxLayout(fpunti);
        ui_.Combo10 = tendina(fpunti, QStringLiteral("Combo10"), ElementiCombo9);
        lp->addWidget(ui_.Combo10);
        r->addWidget(fs);
        r->addWidget(fpunti);
        r->addStretch(1);
        inserisci(p, r);
    }
    // 13 "Rit/Frq"
    {
        QWidget* p = pagina(13);
        auto* r = new QHBoxLayout;
        auto riga = [this](QGroupBox* f, QGridLayout* g, int i, const QString& e, Campo c) {
            const auto& d = descrizione(c);
            g->addWidget(etichetta(f, e), i, 0);
            g->addWidget(conSpin(f, campo(f, QString::fromLatin1(d.nome), c, d.lunghezza), QString::fromLatin1(d.spin), c), i, 1);
        };
        auto* fr = cornice(p, QStringLiteral("Ritardo medio sestine"), "FrameRitardo");
        auto* gr = new QGridLayout(fr);
        riga(fr, gr, 0, QStringLiteral("Min"), Campo::RitardoMin);
        riga(fr, gr, 1, QStringLiteral("Max"), Campo::RitardoMax);
        auto* ff = cornice(p, QStringLiteral("Frequenza media sestine"), "FrameFrequenza");
        auto* gf = new QGridLayout(ff);
        riga(ff, gf, 0, QStringLiteral("Numero ultime estrazioni"), Campo::UltimeEstrazioni);
        riga(ff, gf, 1, QStringLiteral("Min"), Campo::FrequenzaMin);
        riga(ff, gf, 2, QStringLiteral("Max"), Campo::FrequenzaMax);
        r->addWidget(fr, 0, Qt::AlignTop);
        r->addWidget(ff, 0, Qt::AlignTop);
        r->addStretch(1);
        inserisci(p, r);
    }
    // 14 "RECUPERO"
    {
        QWidget* p = pagina(14);
        auto* r = new QHBoxLayout;
        auto* f = cornice(p, QStringLiteral("Numero condizioni errate ammesse"), "FrameRecupero");
        auto* l = new QHBoxLayout(f);
        l->addWidget(etichetta(f, QStringLiteral("Errori")));
        ui_.Combo9 = tendina(f, QStringLiteral("Combo9"), ElementiCombo9);
        l->addWidget(ui_.Combo9);
        r->addWidget(f, 0, Qt::AlignTop);
        r->addStretch(1);
        inserisci(p, r);
    }

    // Drop-down lists.
    const std::pair<QComboBox*, int ImpostazioniCondizioni::*> tendine[] = {
        {ui_.Combo3, &ImpostazioniCondizioni::Combo3}, {ui_.Combo5, &ImpostazioniCondizioni::Combo5},
        {ui_.Combo6, &ImpostazioniCondizioni::Combo6}, {ui_.Combo7, &ImpostazioniCondizioni::Combo7},
        {ui_.Combo8, &ImpostazioniCondizioni::Combo8}, {ui_.Combo9, &ImpostazioniCondizioni::Combo9},
        {ui_.Combo10, &ImpostazioniCondizioni::Combo10}};
    for (const auto& [combo, membro] : tendine) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, membro](int i) {
            if (inAggiornamento_ || i < 0) return;
            this->*membro = i;
        });
    }
    connect(ui_.Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (inAggiornamento_ || i < 0) return;
        ScegliCombo1(i);
        aggiornaVista();
    });
    connect(ui_.Combo2, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (inAggiornamento_ || i < 0) return;
        ScegliCombo2(i);
        aggiornaVista();
    });

    // List editors.
    ParametriCondizioni& par = contesto_.parametri();
    auto collega = [this](int numero, auto azione) {
        connect(ui_.Command[static_cast<std::size_t>(numero)], &QPushButton::clicked, this, [this, azione] {
            azione();
            aggiornaVista();
        });
    };
    collega(1, [this, &par] { Command1_Click(par); });
    // Deleting an entry, also as the first half of "modifica", leaves no entry selected.
    auto senzaSelezione = [](QListWidget* lista, int selezionata) {
        if (selezionata < 0) return;
        lista->setCurrentItem(nullptr);
        lista->clearSelection();
    };
    collega(2, [this, &par, senzaSelezione] {
        const int s = rigaSelezionata(ui_.List2);
        Command2_Click(par, s);
        senzaSelezione(ui_.List2, s);
    });
    collega(3, [this, &par, senzaSelezione] {
        const int s = rigaSelezionata(ui_.List2);
        Command3_Click(par, s);
        senzaSelezione(ui_.List2, s);
    });
    collega(4, [this, &par] {
        if (confermaReset(QStringLiteral("Si è sicuri di voler cancellare tutte le colonne filtro?"))) ResettaColonneFiltro(par);
    });
    collega(5, [this] {
        Command5_Click();
        fuocoSuText1();
    });
    collega(10, [this, &par] { Command10_Click(par); });
    collega(9, [this, &par, senzaSelezione] {
        const int s = rigaSelezionata(ui_.List3);
        Command9_Click(par, s);
        senzaSelezione(ui_.List3, s);
    });
    collega(8, [this, &par, senzaSelezione] {
        const int s = rigaSelezionata(ui_.List3);
        Command8_Click(par, s);
        senzaSelezione(ui_.List3, s);
    });
    collega(7, [this, &par] {
        if (confermaReset(QStringLiteral("Si è sicuri di voler cancellare tutte le sezioni?"))) ResettaSezioni(par);
    });
    collega(6, [this] {
        Command6_Click();
        fuocoSuText1();
    });
    collega(15, [this, &par] {
        if (!Command15_Click(par)) MsgBox(MsgSequelaCorta, Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
    });
    collega(14, [this, &par, senzaSelezione] {
        // A refused modification changes nothing, the selection included.
        const int s = rigaSelezionata(ui_.List4);
        if (!Command14_Click(par, s)) {
            MsgBox(MsgSequelaCorta, Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
            return;
        }
        senzaSelezione(ui_.List4, s);
    });
    collega(13, [this, &par, senzaSelezione] {
        const int s = rigaSelezionata(ui_.List4);
        Command13_Click(par, s);
        senzaSelezione(ui_.List4, s);
    });
    collega(12, [this, &par] {
        if (confermaReset(QStringLiteral("Si è sicuri di voler cancellare tutte le sequelePD?"))) ResettaSequele(par);
    });
    collega(16, [this] { Command16_Click(); });

    // The three buttons under the tabs.
    auto* bottoni = new QHBoxLayout;
    ui_.axButton1 = pulsante(this, QStringLiteral("axButton1"), QStringLiteral("Accetta"));
    ui_.axButton2 = pulsante(this, QStringLiteral("axButton2"), QStringLiteral("Resetta"));
    ui_.axButton3 = pulsante(this, QStringLiteral("axButton3"), QStringLiteral("Suggerisci"));
    bottoni->addWidget(ui_.axButton1);
    bottoni->addWidget(ui_.axButton2);
    bottoni->addWidget(ui_.axButton3);
    principale->addLayout(bottoni);
    connect(ui_.axButton1, &QPushButton::clicked, this, &Form3::axButton1_Click);
    connect(ui_.axButton2, &QPushButton::clicked, this, &Form3::axButton2_Click);
    connect(ui_.axButton3, &QPushButton::clicked, this, &Form3::axButton3_Click);
}

// ---- store -> widgets ----

void Form3::aggiornaVista() {
    inAggiornamento_ = true;
    ui_.SSTab1->setCurrentIndex(std::clamp(SSTab1, 0, 14));
    for (int s = 0; s < 15; ++s) ui_.schede[static_cast<std::size_t>(s)]->setChecked(s == ui_.SSTab1->currentIndex());
    for (int k = 0; k < 15; ++k) ui_.chkAttivo[static_cast<std::size_t>(k)]->setChecked(chkAttivo[static_cast<std::size_t>(k)]);

    // List1: its texts, then its ticks.
    bool uguali = ui_.List1->count() == static_cast<int>(List1.size());
    for (int i = 0; uguali && i < ui_.List1->count(); ++i)
        uguali = ui_.List1->item(i)->text() == List1[static_cast<std::size_t>(i)].testo;
    if (!uguali) {
        ui_.List1->clear();
        for (const auto& v : List1) {
            auto* voce = new QListWidgetItem(v.testo, ui_.List1);
            voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
        }
    }
    for (int i = 0; i < ui_.List1->count(); ++i)
        ui_.List1->item(i)->setCheckState(List1[static_cast<std::size_t>(i)].spuntata ? Qt::Checked : Qt::Unchecked);

    ui_.Combo1->setCurrentIndex(Combo1);
    ui_.Combo2->setCurrentIndex(Combo2);
    ui_.Combo3->setCurrentIndex(Combo3);
    ui_.Combo5->setCurrentIndex(Combo5);
    ui_.Combo6->setCurrentIndex(Combo6);
    ui_.Combo7->setCurrentIndex(Combo7);
    ui_.Combo8->setCurrentIndex(Combo8);
    ui_.Combo9->setCurrentIndex(Combo9);
    ui_.Combo10->setCurrentIndex(Combo10);

    auto caselle = [](auto& widget, const auto& valori) {
        for (std::size_t i = 0; i < valori.size(); ++i) widget[i]->setChecked(valori[i]);
    };
    caselle(ui_.Check1, Check1);
    caselle(ui_.chkNumeriCF, chkNumeriCF);
    caselle(ui_.chkPuntiCF, chkPuntiCF);
    caselle(ui_.chkGruppiPari, chkGruppiPari);
    caselle(ui_.chkGruppiDispari, chkGruppiDispari);
    caselle(ui_.chkInterruzioniPD, chkInterruzioniPD);
    caselle(ui_.Check18, Check18);
    caselle(ui_.Check2, Check2);
    ui_.Check20->setChecked(Check20);
    for (int i = 0; i < 3; ++i) ui_.Command11[static_cast<std::size_t>(i)]->setText(Command11[static_cast<std::size_t>(i)]);

    for (auto& [c, e] : ui_.campi) impostaTesto(e, testo(c));
    impostaTesto(ui_.txtPosizioni, txtPosizioni);

    impostaLista(ui_.List2, List2);
    impostaLista(ui_.List3, List3);
    impostaLista(ui_.List4, List4);
    aggiornaNumeri();
    inAggiornamento_ = false;
}

void Form3::aggiornaNumeri() {
    for (int n = 0; n < 90; ++n) {
        const bool abilitato = abilitati_[static_cast<std::size_t>(n)];
        for (QPushButton* b : {ui_.chkNumeriCF[static_cast<std::size_t>(n)], ui_.Check18[static_cast<std::size_t>(n)]}) {
            b->setEnabled(abilitato);
            QString stile = QStringLiteral("QPushButton { color: %1; %2}")
                                .arg(abilitato ? QStringLiteral("blue") : QStringLiteral("black"),
                                     b->isChecked() ? QStringLiteral("background-color: rgb(255, 255, 0); ") : QString());
            impostaStile(b, stile);
        }
    }
}

// Each activation: the number boxes of the forecast numbers are enabled (blue), the others
// disabled (black); their ticks stay.
void Form3::attivazione() {
    abilitati_.fill(false);
    const auto& pronostico = contesto_.sistema().NumeriPronostico;
    for (std::size_t i = 1; i < pronostico.size(); ++i) {
        const int n = pronostico[i];
        if (n >= 1 && n <= 90) abilitati_[static_cast<std::size_t>(n - 1)] = true;
    }
    aggiornaVista();
}

void Form3::showEvent(QShowEvent* e) {
    attivazione();
    QDialog::showEvent(e);
}

void Form3::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) attivazione();
    QDialog::changeEvent(e);
}

void Form3::closeEvent(QCloseEvent* e) {
    if (e->spontaneous()) e->ignore();
    else QDialog::closeEvent(e);
}

void Form3::reject() {}

bool Form3::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut && !inAggiornamento_) {
        // Leaving a numeric field: its check. Switching to another application or opening a
        // drop-down list is not leaving it.
        const auto ragione = static_cast<QFocusEvent*>(evento)->reason();
        const QVariant campo = oggetto->property(ProprietaCampo);
        if (campo.isValid() && ragione != Qt::ActiveWindowFocusReason && ragione != Qt::PopupFocusReason) {
            EsciCampo(static_cast<Campo>(campo.toInt()));
            aggiornaVista();
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* e = qobject_cast<QLineEdit*>(oggetto);
        const QVariant filtro = oggetto->property(ProprietaFiltro);
        if (e && filtro.isValid()) {
            auto* tasto = static_cast<QKeyEvent*>(evento);
            const QString t = tasto->text();
            const bool carattere = !t.isEmpty() && t[0].isPrint();
            switch (static_cast<Filtro>(filtro.toInt())) {
            case Filtro::Cifre:
                // Digits and Backspace only.
                if (carattere && !(t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128)) return true;
                break;
            case Filtro::Virgola:
                if (t == QLatin1String(".")) {
                    e->insert(QStringLiteral(","));
                    emit e->textEdited(e->text());
                    return true;
                }
                break;
            case Filtro::Qualsiasi: break;
            }
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void Form3::fuocoSuText1() {
    if (ui_.Text1->isVisible() && ui_.Text1->isEnabled()) ui_.Text1->setFocus();
}

bool Form3::confermaReset(const QString& domanda) {
    return MsgBox(domanda, Pulsanti::YesNo, Icona::Question, QStringLiteral("Attenzione"), 2) == Risposta::Yes;
}

// ---- lifetime and buttons ----

void Form3::Form_Load() {
    DimensionaParametriIniziali(contesto_.parametri());
    AggiornaMenuCondizioni(contesto_);
}

void Form3::Mostra() {
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(schermo->availableGeometry().center() - rect().center());
    }
    exec();
}

void Form3::axButton1_Click() {
    SorgenteDbArchivio archivio;
    const QStringList errori = Accetta(contesto_.parametri(), contesto_.statistiche(), archivio);
    for (const QString& e : errori) MsgBox(e, Pulsanti::OK, Icona::Critical, TitoloErroreArchivio);
    AggiornaMenuCondizioni(contesto_);
    aggiornaVista();
    hide();
}

void Form3::axButton2_Click() {
    if (MsgBox(QStringLiteral("Si è sicuri di voler resettare tutte le condizioni?"), Pulsanti::YesNo, Icona::Question,
               QStringLiteral("Attenzione"), 2) != Risposta::Yes)
        return;
    // From here on this window is gone: only the context is used.
    Contesto& c = contesto_;
    c.scarica<Form3>();
    PreparaCondizioni(c);
    c.carica<Form3>()->Mostra();
}

void Form3::axButton3_Click() {
    Contesto& c = contesto_;
    const std::int32_t R = NumeroEstrazioniArchiviate(c);
    bool annullato = false;
    const QString risposta = InputBox(QStringLiteral("Numero ultime sestine da esaminare? (1-") + QString::number(R) +
                                          QStringLiteral(")"),
                                      QStringLiteral("Numero sestine"), QString(), &annullato);
    const std::optional<double> N = annullato ? std::nullopt : ValoreDecimale(risposta);
    if (!N) return;
    // The first draw examined, rounded half to even; out of 0..R it becomes R.
    double da = std::nearbyint(static_cast<double>(R) - *N + 1.0);
    if (da > R || da < 0) da = R;
    c.EsameDa = static_cast<std::int16_t>(std::clamp(da, -32768.0, 32767.0));
    c.EsameTotale = static_cast<std::int16_t>(std::clamp<std::int32_t>(R, -32768, 32767));
    // The current settings are dropped: a fresh editor, prepared for the forecast, under the
    // archive parameters.
    c.scarica<Form3>();
    PreparaCondizioni(c);
    Form3* nuovo = c.carica<Form3>();
    nuovo->setCursor(Qt::WaitCursor);
    ParametriSestineProvvisorio(c);
    if (Form3* ancora = c.trova<Form3>()) ancora->unsetCursor();
}

void CliccaAccetta(Contesto& c) { c.carica<Form3>()->CliccaAccetta(); }

} // namespace quintora
