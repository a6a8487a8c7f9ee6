/*
 * Runs the reduced development from the guarantee chosen in Combo1 and the "Non al 100%" box, and
 * drives the Form2 progress dialog through the engine's progress callback. Nothing visible changes
 * until the engine first reports progress: only then is the grid emptied, this dialog hidden and
 * Form2 shown. Every way out of axButton1_Click restores the wait cursor it set. Form19 is
 * unloaded on every outcome except a refusal that came before any progress, which leaves the
 * dialog open for another choice.
 */
#include "app/reduction/form19.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/esito_riduzione.h"
#include "app/core/form2.h"
#include "app/core/visualizzazione.h"
#include "app/reduction/parti_riduzione.h"
#include "engine/reduction/sviluppo_ridotto.h"
#include "platform/messaggi.h"

namespace quintora {

Form19::Form19(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form19"));
    ImpostaCornice(*this, Cornice::Strumento);
    setWindowTitle(QStringLiteral("Sviluppo ridotto"));
    auto* layout = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    Combo1 = ElencoGaranzie(this);
    riga->addWidget(Combo1);
    Check1 = new QCheckBox(QStringLiteral("Non al 100%"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    riga->addWidget(Check1);
    layout->addLayout(riga);
    layout->addLayout(RigaOkAnnulla(this, axButton1, axButton2));
    connect(axButton1, &QPushButton::clicked, this, &Form19::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, &Form19::axButton2_Click);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Form19::Form_Load() {
    Combo1->setCurrentIndex(0);
    Check1->setChecked(false);
}

void Form19::axButton1_Click() {
    Contesto& c = contesto_;
    Sistema& s = c.sistema();
    const int indice = Combo1->currentIndex();
    const bool nonAl100 = Check1->isChecked();
    const QString titolo = QString::fromUtf8(TitoloMemoriaInsufficiente);
    const QString memoria = QString::fromUtf8(MessaggioMemoriaCondizionate);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* f2 = c.carica<Form2>();
    f2->NascondiContatori();
    c.AnnunciaColonneCambiate();
    // Until the groups are known to fit, nothing is changed and the dialog stays where it is.
    bool avviato = false;
    // The callback captures avviato by reference, so it runs its one-time switch to the progress
    // dialog only on the first report. The progress maximum is reset whenever the engine reports a
    // new one. Avanza's result is handed back to the engine.
    const EsitoSviluppoRidotto esito = EseguiSviluppoRidotto(s, indice, nonAl100, [&](const Avanzamento& a) {
        if (!avviato) {
            avviato = true;
            SvuotaGriglia(c);
            hide();
            f2->Mostra();
        }
        if (a.massimo != f2->massimo()) f2->ImpostaMassimo(a.massimo);
        return f2->Avanza(a.valore);
    });
    // A refusal unloads the progress dialog before the message box, so the box is not shown over
    // it.
    if (esito.stato == StatoSviluppoRidotto::Rifiutato) {
        c.scarica<Form2>();
        QApplication::restoreOverrideCursor();
        MsgBox(memoria, Pulsanti::OK, Icona::Critical, titolo);
        // When progress never started, the grid and this dialog were never touched, so they are
        // left as they are.
        if (!avviato) return;
        SvuotaGriglia(c);
        c.scarica<Form19>();
        return;
    }
    SvuotaGriglia(c);
    c.scarica<Form19>();
    // By this point Form19 is already unloaded. An interrupted run shows no outcome box.
    if (esito.stato == StatoSviluppoRidotto::Interrotto) {
        c.scarica<Form2>();
        QApplication::restoreOverrideCursor();
        return;
    }
    QApplication::restoreOverrideCursor();
    // Here the memory message only warns: the outcome box still follows it.
    if (esito.stato == StatoSviluppoRidotto::MemoriaCondizionate)
        MsgBox(memoria, Pulsanti::OK, Icona::Critical, titolo);
    MostraEsitoRiduzione(c, esito.esito);
}

void Form19::axButton2_Click() { contesto_.scarica<Form19>(); }

void Form19::MostraModale() {
    // Only the instance the context holds as Form19 is shown, so a stale or already unloaded one
    // does nothing.
    if (contesto_.trova<Form19>() != this) return;
    exec();
}

} // namespace quintora
