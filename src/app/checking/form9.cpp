/*
 * Computes the system's winning percentages when the window loads and shows them in two framed
 * panels, plus the minimum guarantee. Form_Load runs the computation behind the progress dialog
 * (Form2) and writes the figures into the labels. A discard asked during the computation is only
 * recorded and is carried out once it returns. CHIUDI hides the window and keeps its figures,
 * while the close box, a change of columns and ScaricaForm9 unload it, and every unload marks the
 * percentages as not computed.
 */
#include "app/checking/form9.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/conditions/impostazioni.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/finestre_spoglio.h"
#include "app/core/form2.h"
#include "engine/core/formato.h"
#include "platform/messaggi.h"

namespace quintora {

namespace {

const QString GaranziaNessuna = QStringLiteral("Garanzia di vincita:  nessuna");

// A sunken, centred figure at least larghezza pixels wide, so its longest expected value fits.
QLabel* Valore(QWidget* padre, const QString& nome, const QString& testo, int larghezza) {
    auto* l = new QLabel(testo, padre);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(larghezza);
    return l;
}

QLabel* Fisso(QWidget* padre, const QString& testo) { return new QLabel(testo, padre); }

// One framed row: "Da" min "a" max "al" perc "%", or, without a minimum, max "al" perc "%".
QGroupBox* Riga(QWidget* padre, const QString& titolo, QLabel* minimo, QLabel* massimo, QLabel* percentuale) {
    auto* g = new QGroupBox(titolo, padre);
    auto* l = new QHBoxLayout(g);
    // A null minimo leaves out the "Da … a" part, as for the left 6-point row.
    if (minimo) {
        l->addWidget(Fisso(g, QStringLiteral("Da")));
        l->addWidget(minimo);
        l->addWidget(Fisso(g, QStringLiteral("a")));
    }
    l->addWidget(massimo);
    l->addWidget(Fisso(g, QStringLiteral("al")));
    l->addWidget(percentuale);
    l->addWidget(Fisso(g, QStringLiteral("%")));
    l->addStretch(1);
    return g;
}

} // namespace

Form9::Form9(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form9"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Percentuali di vincita del sistema"));
    // Count labels fit eight digits and percentage labels fit "100,00", each with a few pixels of
    // margin.
    const int conteggio = fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 8;
    const int percento = fontMetrics().horizontalAdvance(QStringLiteral("100,00")) + 12;
    // Index 5 is skipped, so lblPerc and lblPuntiMax serve 0 to 4 on the left and 6 to 9 on the
    // right; the 6-point maximum starts at 1.
    for (int i = 0; i < 10; ++i) {
        if (i == 5) continue;
        lblPerc[static_cast<std::size_t>(i)] = Valore(this, QStringLiteral("lblPerc_%1").arg(i), QStringLiteral("0"), percento);
        lblPuntiMax[static_cast<std::size_t>(i)] =
            Valore(this, QStringLiteral("lblPuntiMax_%1").arg(i), i == 0 ? QStringLiteral("1") : QStringLiteral("0"), conteggio);
    }
    // lblPuntiMin 1 to 4 serve the left rows for 5 to 2 points; 0, 5, 6 and 7 serve the right
    // rows.
    for (int i = 0; i < 8; ++i)
        lblPuntiMin[static_cast<std::size_t>(i)] = Valore(this, QStringLiteral("lblPuntiMin_%1").arg(i), QStringLiteral("0"), conteggio);

    auto* layout = new QVBoxLayout(this);
    auto* pannelli = new QHBoxLayout;
    layout->addLayout(pannelli);
    FrameSinistra = new QGroupBox(QStringLiteral("Con 6 punti in pronostico"), this);
    FrameSinistra->setObjectName(QStringLiteral("FrameSinistra"));
    auto* ls = new QVBoxLayout(FrameSinistra);
    ls->addWidget(Riga(FrameSinistra, QStringLiteral("6 PUNTI"), nullptr, lblPuntiMax[0], lblPerc[0]));
    for (int r = 1; r <= 4; ++r)
        ls->addWidget(Riga(FrameSinistra, QStringLiteral("%1 PUNTI").arg(6 - r), lblPuntiMin[static_cast<std::size_t>(r)],
                           lblPuntiMax[static_cast<std::size_t>(r)], lblPerc[static_cast<std::size_t>(r)]));
    ls->addStretch(1);
    pannelli->addWidget(FrameSinistra);

    FrameDestra = new QGroupBox(QStringLiteral("Con minimo punti in pronostico"), this);
    FrameDestra->setObjectName(QStringLiteral("FrameDestra"));
    auto* ld = new QVBoxLayout(FrameDestra);
    // Right row r, for 5 − r points, takes its minimum from minimiDestra[r] and its maximum and
    // percentage from 6 + r: the 3-point row (r = 2) uses lblPuntiMin[6], lblPuntiMax[8] and
    // lblPerc[8].
    const int minimiDestra[4] = {0, 5, 6, 7};
    for (int r = 0; r < 4; ++r)
        ld->addWidget(Riga(FrameDestra, QStringLiteral("%1 PUNTI").arg(5 - r), lblPuntiMin[static_cast<std::size_t>(minimiDestra[r])],
                           lblPuntiMax[static_cast<std::size_t>(6 + r)], lblPerc[static_cast<std::size_t>(6 + r)]));
    lblGaranzia = new QLabel(GaranziaNessuna, FrameDestra);
    lblGaranzia->setObjectName(QStringLiteral("lblGaranzia"));
    QFont grassetto = lblGaranzia->font();
    grassetto.setBold(true);
    lblGaranzia->setFont(grassetto);
    lblGaranzia->setAlignment(Qt::AlignCenter);
    ld->addWidget(lblGaranzia);
    ld->addStretch(1);
    pannelli->addWidget(FrameDestra);

    lblInterrotto = new QLabel(QStringLiteral("Calcolo interrotto dall'utente: le caselle vuote non sono state calcolate."), this);
    lblInterrotto->setObjectName(QStringLiteral("lblInterrotto"));
    lblInterrotto->setAlignment(Qt::AlignCenter);
    lblInterrotto->setFont(grassetto);
    lblInterrotto->hide();
    layout->addWidget(lblInterrotto);

    axButton1 = new QPushButton(QStringLiteral("CHIUDI"), this);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    axButton1->setAutoDefault(false);
    layout->addWidget(axButton1, 0, Qt::AlignCenter);
    // The size is fixed without lblInterrotto; ScriviFigure refits it if that line appears.
    setFixedSize(sizeHint());
    connect(axButton1, &QPushButton::clicked, this, &Form9::axButton1_Click);
}

// Builds "Garanzia minima: ", then the columns as ConSegno writes them, a slash and the points.
QString Form9::TestoGaranzia(std::int32_t colonne, std::int32_t punti) {
    return QStringLiteral("Garanzia minima: ") + QString::fromStdString(ConSegno(colonne)) + QStringLiteral("/") +
           QString::number(punti);
}

void Form9::Form_Load() {
    Sistema& s = contesto_.sistema();
    ParametriCondizioni& p = contesto_.parametri();
    // The evaluator judges kind 15 on the statistics as they are now, not as the last "Accetta" left them.
    if (s.SviluppoDaRifare) CopiaStatisticheNelValutatore(p, contesto_.statistiche());
    s.Interrompi = false;
    auto* f2 = contesto_.carica<Form2>();
    f2->NascondiContatori();
    f2->ImpostaMassimo(MassimoPercentuali(s));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f2->Mostra();
    // The progress callback's result becomes false when Avanza returns true or once daScartare_ is
    // set.
    RichiamiPercentuali richiami;
    // The event loop runs at the progress points: an unload asked there stops the computation,
    // which writes into this window, and waits for its end.
    richiami.progresso = [this, f2](Sistema&, std::int64_t fatti) { return !f2->Avanza(fatti) && !daScartare_; };
    // inCalcolo_ brackets the computation so that Scarta, reached from the progress points, only
    // records daScartare_ instead of unloading the window the computation writes into.
    inCalcolo_ = true;
    esito_ = CalcolaPercentualiVincita(s, p, figure_, richiami);
    inCalcolo_ = false;
    // The progress dialog is unloaded and the cursor restored however the computation ended.
    contesto_.scarica<Form2>();
    QApplication::restoreOverrideCursor();
    // A discard recorded during the run is carried out here and no figures are written; nothing of
    // the window is touched after the unload.
    if (daScartare_) {
        contesto_.scarica<Form9>();
        return;
    }
    ScriviFigure();
}

void Form9::ScriviFigure() {
    // A row the computation did not reach shows no figure rather than its design zeros.
    const bool interrotto = esito_ == EsitoPercentuali::Interrotto;
    auto scrivi = [interrotto](const RigaPercentuale& riga, QLabel* perc, QLabel* da, QLabel* a) {
        // Only an interrupted run empties an uncomputed row; after a complete run such a row keeps
        // what its labels already held.
        if (!riga.calcolata) {
            if (!interrotto) return;
            for (QLabel* l : {perc, da, a})
                if (l) l->clear();
            return;
        }
        perc->setText(QString::fromStdString(FormatoDecimali(riga.percentuale)));
        if (da) da->setText(QString::number(riga.da));
        if (a) a->setText(QString::number(riga.a));
    };
    // The left 6-point row has no "Da" and a fixed "a".
    scrivi(figure_.sinistra[0], lblPerc[0], nullptr, nullptr);
    for (std::size_t r = 1; r < 5; ++r) scrivi(figure_.sinistra[r], lblPerc[r], lblPuntiMin[r], lblPuntiMax[r]);
    // A positive garanziaPunti gives the guarantee text; otherwise an interrupted run that missed
    // the left 6-point row says it was not computed, and in any other case the label keeps its
    // text.
    if (figure_.garanziaPunti > 0) lblGaranzia->setText(TestoGaranzia(figure_.garanziaColonne, figure_.garanziaPunti));
    else if (interrotto && !figure_.sinistra[0].calcolata) lblGaranzia->setText(QStringLiteral("Garanzia di vincita:  non calcolata"));
    const std::size_t minimiDestra[4] = {0, 5, 6, 7};
    for (std::size_t r = 0; r < 4; ++r) scrivi(figure_.destra[r], lblPerc[6 + r], lblPuntiMin[minimiDestra[r]], lblPuntiMax[6 + r]);
    if (interrotto) {
        // The window is not on screen yet: it takes the line it needs.
        lblInterrotto->show();
        // Activating the layout makes sizeHint count the newly shown line before the size is fixed
        // again.
        layout()->activate();
        setFixedSize(sizeHint());
    }
}

// Every unload marks the percentages as not computed.
void Form9::Form_Unload() { contesto_.sistema().PercentualiCalcolate = false; }

void Form9::ColonneCambiate() { Scarta(); }

// During the computation the unload is only recorded; Form_Load carries it out when
// CalcolaPercentualiVincita returns.
void Form9::Scarta() {
    if (inCalcolo_) daScartare_ = true;
    else contesto_.scarica<Form9>();
}

void Form9::axButton1_Click() { hide(); }

void Form9::MostraModale() {
    // Form_Load may already have unloaded this window for a discard asked during the computation;
    // then trova no longer returns it and no dialog runs.
    if (contesto_.trova<Form9>() != this) return;
    exec();
}

// Unlike CHIUDI, the close box goes through Scarta, so the window is unloaded now or when the
// computation ends.
void Form9::closeEvent(QCloseEvent* e) {
    e->ignore();
    Scarta();
}

void ScaricaForm9(Contesto& c) {
    if (Form9* f = c.trova<Form9>()) f->Scarta();
    // The flag is cleared even when no Form9 is loaded or its unload is only recorded.
    c.sistema().PercentualiCalcolate = false;
}

void MostraPercentualiVincita(Contesto& c) {
    const Sistema& s = c.sistema();
    // Both checks come before the window is loaded, so Form9 computes only for a developed system
    // that has reduced columns.
    if (s.NumCondizionate == 0) {
        MsgBox(QStringLiteral("Bisogna prima sviluppare un sistema."), Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
        return;
    }
    if (s.Ridotte.capacita() == 0) {
        MsgBox(QStringLiteral("Il sistema non ha colonne ridotte, pertanto la garanzia minima sarà di 1/6."), Pulsanti::OK,
               Icona::Information, QStringLiteral("Attenzione"));
        return;
    }
    c.carica<Form9>()->MostraModale();
}

} // namespace quintora
