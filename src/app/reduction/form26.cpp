/*
 * Runs the orthogonal reduction of the conditioned columns with the guarantee in Combo1, the
 * engine picked by the two radio buttons and, for "Veloce", the "Non al 100%" box. OK gathers
 * these into OpzioniOrtogonale, may ask first when "Accurata" meets many conditioned columns, then
 * empties the grid, hides the dialog and shows Form2 with one step per conditioned column. Form26
 * is unloaded after every run. An interrupted run ends silently, and any other result reaches the
 * outcome box.
 */
#include "app/reduction/form26.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/esito_riduzione.h"
#include "app/core/form2.h"
#include "app/core/visualizzazione.h"
#include "app/reduction/parti_riduzione.h"
#include "engine/reduction/ortogonale.h"
#include "platform/messaggi.h"

namespace quintora {

Form26::Form26(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form26"));
    ImpostaCornice(*this, Cornice::Strumento);
    setWindowTitle(QStringLiteral("Riduzione Ortogonale"));
    auto* layout = new QVBoxLayout(this);

    Label1 = new QLabel(QStringLiteral("La riduzione ortogonale consente di ridurre le colonne condizionate ottenendo "
                                       "una garanzia di vincita con il minimo dei numeri sortiti in pronostico."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setFixedWidth(340);
    layout->addWidget(Label1);

    auto* riga = new QHBoxLayout;
    Combo1 = ElencoGaranzie(this);
    riga->addWidget(Combo1);
    auto* motore = new QGroupBox(this);
    motore->setObjectName(QStringLiteral("Frame1"));
    auto* lm = new QVBoxLayout(motore);
    const QString nomi[2] = {QStringLiteral("Veloce"), QStringLiteral("Accurata")};
    // The buttons share one group box, which makes them exclusive, so checking one also unchecks
    // the other.
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(nomi[i], motore);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        lm->addWidget(Option1[i]);
        // toggled fires for both the button turned off and the one turned on. Filtering on acceso
        // means Option1_Click runs once, for the newly selected button.
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool acceso) {
            if (acceso) Option1_Click(i);
        });
    }
    riga->addWidget(motore);
    layout->addLayout(riga);

    Check1 = new QCheckBox(QStringLiteral("Non al 100%"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    layout->addWidget(Check1);

    layout->addLayout(RigaOkAnnulla(this, axButton1, axButton2));
    connect(axButton1, &QPushButton::clicked, this, &Form26::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, &Form26::axButton2_Click);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Form26::Form_Load() {
    Combo1->setCurrentIndex(0);
    Option1[0]->setChecked(true);
    Check1->setChecked(false);
}

// Only a checked "Accurata" locks the box. Any other call, such as "Veloce" being selected,
// enables it again without changing its tick.
void Form26::Option1_Click(int indice) {
    if (indice == 1 && Option1[1]->isChecked()) {
        Check1->setChecked(false);
        Check1->setEnabled(false);
    } else {
        Check1->setEnabled(true);
    }
}

void Form26::axButton1_Click() {
    Contesto& c = contesto_;
    Sistema& s = c.sistema();
    const OpzioniOrtogonale o{Combo1->currentIndex(), Check1->isChecked(), Option1[1]->isChecked()};
    // The question comes before the cursor or the grid are touched, so any answer but Yes leaves
    // everything as it was and the dialog open.
    if (o.accurata && s.NumCondizionate > LimiteDomandaAccurata &&
        MsgBox(QString::fromUtf8(DomandaAccurata), Pulsanti::YesNo, Icona::Question) != Risposta::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SvuotaGriglia(c);
    auto* f2 = c.carica<Form2>();
    // The maximum equals NumCondizionate, the count the engine steps through, so the bar can fill
    // before Form2 is shown.
    f2->ImpostaMassimo(s.NumCondizionate);
    f2->NascondiContatori();
    c.AnnunciaColonneCambiate();
    hide();
    f2->Mostra();
    const EsitoRiduzione esito = EseguiRiduzioneOrtogonale(s, c.parametriRiduzione(), o, CallbackForm2(f2));
    // The dialog is unloaded before the result is checked, so it is gone whatever the engine
    // returned.
    c.scarica<Form26>();
    if (esito.stato == StatoRiduzione::Interrotta) {
        c.scarica<Form2>();
        QApplication::restoreOverrideCursor();
        return;
    }
    // A failure shows the engine's own message and still goes on to the outcome box, unlike an
    // interruption.
    if (esito.stato == StatoRiduzione::Fallita)
        MsgBox(QString::fromStdString(esito.messaggio), Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
    QApplication::restoreOverrideCursor();
    MostraEsitoRiduzione(c, esito.esito);
}

void Form26::axButton2_Click() { contesto_.scarica<Form26>(); }

void Form26::MostraModale() {
    // Only the instance the context holds as Form26 is shown modal.
    if (contesto_.trova<Form26>() != this) return;
    exec();
}

} // namespace quintora
