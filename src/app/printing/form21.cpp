/*
 * Builds the two printing dialogs. Form22 asks whether to print the listing or the bet slips,
 * unloads itself and opens Form21 or Form20. Form21 sets the listing's four options and builds the
 * listing into the shared print preview. Form21 takes the win table's captions from its
 * `prospetto` function, which by default is LeggiProspettoVincite and copies them from the
 * win-percentage window when that window is loaded. Both windows run modal only when they are the
 * instance the context holds, and each closes through the context's unload, which reject() also
 * reaches.
 */
#include "app/printing/form21.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/checking/form9.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/pulsanti.h"
#include "app/core/form2.h"
#include "app/core/posizione_finestra.h"
#include "app/printing/calibrazione.h"
#include "app/printing/form20.h"
#include "app/printing/frmprintview.h"
#include "engine/core/formato.h"
#include "platform/messaggi.h"
#include "platform/stampante.h"

namespace quintora {

// Returns empty captions when the win-percentage window isn't loaded, and a missing label leaves
// its caption empty. Percentages are copied at indexes 0 to 4, but the minimum and maximum points
// only at 1 to 4, so index 0 of those stays empty.
ProspettoVincite LeggiProspettoVincite(Contesto& c) {
    ProspettoVincite p;
    const Form9* f = c.trova<Form9>();
    if (!f) return p;
    auto testo = [](const QLabel* l, QString& dove) {
        if (l) dove = l->text();
    };
    for (std::size_t i = 0; i <= 4; ++i) testo(f->lblPerc[i], p.lblPerc[i]);
    for (std::size_t k = 1; k <= 4; ++k) {
        testo(f->lblPuntiMin[k], p.lblPuntiMin[k]);
        testo(f->lblPuntiMax[k], p.lblPuntiMax[k]);
    }
    testo(f->lblGaranzia, p.lblGaranzia);
    return p;
}

// ---- Form21 ----

Form21::Form21(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form21"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Stampa tabulato"));
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Opzioni di stampa"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* opzioni = new QVBoxLayout(Frame1);
    auto casella = [this, opzioni](const char* nome, const QString& testo) {
        auto* c = new QCheckBox(testo, Frame1);
        c->setObjectName(QString::fromLatin1(nome));
        // Every option starts checked; Form_Load may then turn off the win table.
        c->setChecked(true);
        opzioni->addWidget(c);
        return c;
    };
    Check1 = casella("Check1", QStringLiteral("Stampa pronostico"));
    Check2 = casella("Check2", QStringLiteral("Stampa condizioni"));
    Check3 = casella("Check3", QStringLiteral("Stampa colonne"));
    Check4 = casella("Check4", QStringLiteral("Stampa prospetto vincite"));
    layout->addWidget(Frame1);
    auto* pulsanti = new QHBoxLayout;
    axButton1 = BottoneSenzaInvio(this, "axButton1", QStringLiteral("Avvia la stampa"));
    axButton2 = BottoneSenzaInvio(this, "axButton2", QStringLiteral("Chiudi finestra"));
    pulsanti->addWidget(axButton1);
    pulsanti->addWidget(axButton2);
    layout->addLayout(pulsanti);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(axButton1, &QPushButton::clicked, this, &Form21::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, &Form21::axButton2_Click);
    // Enter on an option prints ("Avvia la stampa"); on "Chiudi finestra" it closes the window.
    InvioPreme({Check1, Check2, Check3, Check4}, axButton1);
}

void Form21::Form_Load() {
    // Without computed percentages there is no win table to print, so its option is cleared and
    // locked.
    if (!contesto_.sistema().PercentualiCalcolate) {
        Check4->setChecked(false);
        Check4->setEnabled(false);
    }
}

void Form21::MostraModale() {
    // Does nothing unless this is the Form21 the context holds, so a stray instance never runs
    // modal.
    if (contesto_.trova<Form21>() != this) return;
    CentraSulloSchermo(this);
    exec();
}

void Form21::axButton2_Click() { contesto_.scarica<Form21>(); }

void Form21::axButton1_Click() {
    // Nothing is built without an installed printer.
    if (!StampanteCorrente().installata()) {
        MsgBox(MsgNessunaStampante, Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
        return;
    }
    PrinterPreview& anteprima = AnteprimaDiStampa(contesto_);
    anteprima.cosaStampata = QStringLiteral("tabulato");
    // The win table counts only when its box is both checked and enabled, so a box locked by
    // Form_Load is off whatever its check.
    const OpzioniTabulato opzioni{Check1->isChecked(), Check2->isChecked(), Check3->isChecked(),
                                  Check4->isChecked() && Check4->isEnabled()};
    // The captions are read only when the win table is printed.
    const ProspettoVincite vincite = opzioni.prospetto ? prospetto(contesto_) : ProspettoVincite{};

    // A long listing asks first; while its slips are drawn the progress dialog can stop it.
    Form2* progresso = nullptr;
    RichiamiTabulato richiami;
    richiami.conferma = [](std::int64_t pagine) {
        return MsgBox(QStringLiteral("Il tabulato sarà di ") + QString::fromStdString(FormatoMigliaia(pagine)) +
                          QStringLiteral(" pagine. Continuare?"),
                      Pulsanti::YesNo, Icona::Question, QStringLiteral("Attenzione"), 2) == Risposta::Yes;
    };
    // The progress window is created on the first call whose total reaches 1000; smaller listings
    // run without it and always continue. Before it is shown the stop request is cleared, so an
    // earlier request can't stop this build. From then on the build continues while Avanza returns
    // false.
    richiami.progresso = [this, &progresso](std::int64_t fatte, std::int64_t totale) {
        if (!progresso) {
            if (totale < 1000) return true;
            contesto_.sistema().Interrompi = false;
            progresso = contesto_.carica<Form2>();
            progresso->NascondiContatori();
            progresso->ImpostaMassimo(totale);
            progresso->Mostra();
        }
        return !progresso->Avanza(fatte);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const EsitoTabulato esito = CostruisciTabulato(anteprima.documento(), contesto_, opzioni, vincite, richiami);
    // The progress window is unloaded only if a call created it.
    if (progresso) contesto_.scarica<Form2>();
    QApplication::restoreOverrideCursor();
    if (esito != EsitoTabulato::Completo) {
        // The error text is taken from the preview's document before the preview window is
        // unloaded.
        const QString errore = anteprima.documento().errore();
        contesto_.scarica<frmPrintView>();
        // Only a failure gets a message; any other outcome short of complete closes the preview
        // silently.
        if (esito == EsitoTabulato::Guasto)
            MsgBox(MsgErroreSeguenteStampa + errore, Pulsanti::OK, Icona::Critical, QStringLiteral("Errore"));
        return;
    }
    // On success the preview is shown and this window unloaded.
    anteprima.ShowReport();
    contesto_.scarica<Form21>();
}

// ---- Form22 ----

Form22::Form22(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form22"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Scelta di stampa"));
    auto* layout = new QVBoxLayout(this);
    auto* scelte = new QHBoxLayout;
    Option1 = BottoneSenzaInvio(this, "Option1", QStringLiteral("TABULATO"));
    Option2 = BottoneSenzaInvio(this, "Option2", QStringLiteral("SCHEDINE"));
    auto* gruppo = new QButtonGroup(this);
    // The two choices are checkable buttons in an exclusive group with Option1 pressed, so exactly
    // one stays pressed.
    for (QPushButton* o : {Option1, Option2}) {
        o->setCheckable(true);
        MostraPremuto(o);
        o->setMinimumSize(120, 48);
        gruppo->addButton(o);
        scelte->addWidget(o);
    }
    gruppo->setExclusive(true);
    Option1->setChecked(true);
    layout->addLayout(scelte);
    auto* pulsanti = new QHBoxLayout;
    axButton1 = BottoneSenzaInvio(this, "axButton1", QStringLiteral("Avvia"));
    axButton2 = BottoneSenzaInvio(this, "axButton2", QStringLiteral("Annulla"));
    pulsanti->addStretch(1);
    pulsanti->addWidget(axButton1);
    pulsanti->addWidget(axButton2);
    layout->addLayout(pulsanti);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Enter on an option, which takes the focus when chosen with the mouse, presses "Avvia" and
    // leaves the choice as it is.
    InvioPreme({Option1, Option2}, axButton1);
    connect(axButton1, &QPushButton::clicked, this, &Form22::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, &Form22::axButton2_Click);
    // The window opens with the focus on "Avvia": Enter starts what the options choose.
    axButton1->setFocus();
}

void Form22::MostraModale() {
    if (contesto_.trova<Form22>() != this) return;
    CentraSulloSchermo(this);
    exec();
}

void Form22::axButton2_Click() { contesto_.scarica<Form22>(); }

void Form22::axButton1_Click() {
    // The choice and the context are taken into locals before this window is unloaded, because
    // only these locals are used afterwards. done() first ends the modal loop when the window is
    // showing, and processEvents lets pending events run before the next window starts its own
    // modal loop.
    const bool tabulato = Option1->isChecked();
    Contesto& c = contesto_;
    if (isVisible()) done(QDialog::Accepted);
    c.scarica<Form22>();
    QApplication::processEvents();
    if (tabulato) c.carica<Form21>()->MostraModale();
    else c.carica<Form20>()->MostraModale();
}

} // namespace quintora
