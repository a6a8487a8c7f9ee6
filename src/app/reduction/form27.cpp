/*
 * Lets the user pick one of the built-in crossword systems and replaces the system's columns with
 * that system's matrix file from the folder matrici. Choosing an entry only fills the description.
 * "Applica Sistema" then checks the forecast size, offers to save unsaved changes, turns the
 * conditions off, closes the dialog, loads the file and finishes through ConcludiSistemaApplicato.
 * A wrong forecast size also closes the dialog. A missing selection, a cancelled save or
 * conditions that were not turned off return early and keep it open.
 */
#include "app/reduction/form27.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/domanda_salvataggio.h"
#include "app/core/pulsanti.h"
#include "app/persistence/file_matrici.h"
#include "app/reduction/matrici.h"
#include "app/reduction/parti_riduzione.h"
#include "engine/reduction/sistemi_predefiniti.h"
#include "platform/messaggi.h"

namespace quintora {

Form27::Form27(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form27"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Sistema a cruciverba "));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Sistemi a cruciverba disponibili"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // The list follows the order of SistemiCruciverba, so a combo index is also an index into that
    // table. Index -1 leaves nothing chosen when the dialog opens.
    for (const SistemaCruciverba& s : SistemiCruciverba) Combo1->addItem(QString::fromLatin1(s.testo));
    Combo1->setCurrentIndex(-1);
    layout->addWidget(Combo1, 0, Qt::AlignLeft);

    Frame1 = new QGroupBox(QStringLiteral("Informazioni sul sistema selezionato"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* informazioni = new QVBoxLayout(Frame1);
    Label2 = new QLabel(Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the three lines of the longest description, wrapped at this width.
    Label2->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 70);
    // Five line heights keep the frame from shrinking while Label2 is still empty.
    Label2->setMinimumHeight(fontMetrics().lineSpacing() * 5);
    informazioni->addWidget(Label2);
    layout->addWidget(Frame1);

    auto* pulsanti = new QHBoxLayout;
    axButton1 = BottoneSenzaInvio(this, "axButton1", QStringLiteral("Applica Sistema"));
    axButton2 = BottoneSenzaInvio(this, "axButton2", QStringLiteral("Annulla"));
    DaiMarginePulsanti({axButton1, axButton2});
    pulsanti->addWidget(axButton1);
    pulsanti->addWidget(axButton2);
    pulsanti->addStretch();
    layout->addLayout(pulsanti);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // activated: the user's choice, as the list's click.
    connect(Combo1, &QComboBox::activated, this, &Form27::Combo1_Click);
    // Enter in the list of systems applies the one chosen.
    InvioPreme({Combo1}, axButton1);
    connect(axButton1, &QPushButton::clicked, this, &Form27::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, &Form27::axButton2_Click);
}

void Form27::Combo1_Click() {
    const int i = Combo1->currentIndex();
    // Guards the -1 index of "nothing chosen" before the table is indexed.
    if (i < 0 || i >= static_cast<int>(SistemiCruciverba.size())) return;
    Label2->setText(QString::fromStdString(DescrizioneCruciverba(SistemiCruciverba[static_cast<std::size_t>(i)])));
}

void Form27::axButton1_Click() {
    const int i = Combo1->currentIndex();
    // With no system chosen, the message is shown and the dialog stays open for a choice.
    if (i < 0 || i >= static_cast<int>(SistemiCruciverba.size())) {
        MsgBox(QStringLiteral("Bisogna selezionare il tipo di sistema da sviluppare!"), Pulsanti::OK, Icona::Information);
        return;
    }
    const SistemaCruciverba& scelto = SistemiCruciverba[static_cast<std::size_t>(i)];
    // The system needs a forecast of exactly scelto.numeri numbers. On a mismatch the message
    // names the size required and the dialog closes.
    if (contesto_.sistema().dimensionePronostico() != scelto.numeri) {
        MsgBox(QString::fromStdString(MessaggioPronosticoRichiesto(scelto.numeri)), Pulsanti::OK, Icona::Critical);
        contesto_.scarica<Form27>();
        return;
    }
    // The crossword system takes the place of the system's columns: one with unsaved changes is
    // offered to be saved first, before the conditions go off.
    if (!ChiediSalvataggio(contesto_, DomandaSalvataggio::SiNoAnnulla)) return;
    if (!DisattivaCondizioniPerSistema(contesto_)) return;
    // Past this point the save question and the switch-off of the conditions have both succeeded.
    // The dialog is unloaded before the file is looked for, so the messages that follow appear
    // with it closed.
    contesto_.scarica<Form27>();
    const QString percorso = CartellaMatrici() + QLatin1Char('/') + QString::fromStdString(FileCruciverba(scelto));
    // Only a regular file passes: a missing path or a directory with that name both give the
    // reinstall message.
    if (!QFileInfo(percorso).isFile()) {
        MsgBox(QStringLiteral("La matrice del sistema non è stata trovata. Provare a reinstallare il programma."),
               Pulsanti::OK, Icona::Critical);
        return;
    }
    // A file that fails to read leaves the system as it was; the reader has said why.
    if (!CaricaMatriceCruciverba(contesto_, percorso, QString::fromLatin1(scelto.griglia), scelto.garanzia,
                                 scelto.colonne))
        return;
    // The closing step receives the selected system's description text.
    ConcludiSistemaApplicato(contesto_, QString::fromStdString(DescrizioneSistemaCruciverba(scelto)));
}

void Form27::axButton2_Click() { contesto_.scarica<Form27>(); }

// Each call opens a fresh modal Form27, with nothing chosen, centred.
void ApriSistemaCruciverba(Contesto& c) {
    ApriModaleAlCentro<Form27>(c);
}

} // namespace quintora
