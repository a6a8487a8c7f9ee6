#include "app/system/form7.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/visualizzazione.h"
#include "engine/core/colonna_manuale.h"
#include "engine/core/formato.h"
#include "engine/core/sistema.h"
#include "engine/reduction/riduzione.h"
#include "platform/messaggi.h"

namespace quintora {

Form7::Form7(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form7"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Aggiungi colonna"));
    auto* layout = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        t->setMaxLength(2);
        t->setAlignment(Qt::AlignCenter);
        t->setFixedWidth(36);
        Text1[static_cast<std::size_t>(i)] = t;
        riga->addWidget(t);
    }
    layout->addLayout(riga);
    Option1 = new QRadioButton(QStringLiteral("Aggiungi alle condizionate"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Aggiungi alle ridotte"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    auto* pulsanti = new QHBoxLayout;
    axButton1 = new QPushButton(QStringLiteral("OK"), this);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    axButton1->setDefault(true);
    axButton2 = new QPushButton(QStringLiteral("Annulla"), this);
    axButton2->setObjectName(QStringLiteral("axButton2"));
    axButton2->setAutoDefault(false);
    pulsanti->addWidget(axButton1);
    pulsanti->addWidget(axButton2);
    layout->addLayout(pulsanti);
    connect(axButton1, &QPushButton::clicked, this, &Form7::axButton1_Click);
    connect(axButton2, &QPushButton::clicked, this, &Form7::axButton2_Click);
}

void Form7::axButton1_Click() {
    // 1. Six distinct whole numbers 1..90 (repeats are refused like numbers out of range).
    std::array<std::string, 6> testi;
    for (std::size_t i = 0; i < 6; ++i) testi[i] = Text1[i]->text().toStdString();
    const ColonnaManuale colonna = VerificaColonnaManuale(testi);
    if (!colonna.valida) {
        MsgBox(QStringLiteral("Bisogna inserire 6 numeri da 1 a 90."), Pulsanti::OK, Icona::Critical,
               QStringLiteral("Attenzione"));
        Text1[static_cast<std::size_t>(colonna.casellaErrata)]->setFocus();
        return;
    }

    Sistema& s = contesto_.sistema();
    const bool alleRidotte = Option2->isChecked();
    // A column played twice would be charged twice and counted twice by the check.
    if (ColonnaPresente(alleRidotte ? s.Ridotte : s.Condizionate, alleRidotte ? s.Ridotte.capacita() : s.NumCondizionate,
                        colonna.numeri)) {
        MsgBox(alleRidotte ? MsgGiaNelleRidotte : MsgGiaNelleCondizionate, Pulsanti::OK, Icona::Critical,
               QStringLiteral("Attenzione"));
        Text1[0]->setFocus();
        return;
    }
    // A reduced system plays its reduced columns: one added to the conditioned ones is not played,
    // and the reduction's guarantee may no longer reach every conditioned column.
    const bool nonGiocata = !alleRidotte && s.Ridotte.capacita() > 0;
    const std::string descrizione =
        nonGiocata ? DescrizioneConCondizionataAggiunta(s.DescrizioneSistema, s.Ridotte, colonna.numeri) : s.DescrizioneSistema;
    const bool garanziaPersa = descrizione != s.DescrizioneSistema;

    // 3-4. Store the column (ascending) in the chosen set; panels and cost.
    bool aggiunta = false;
    TabellaColonne& tabella = alleRidotte ? s.Ridotte : s.Condizionate;
    const std::int32_t nuove = (alleRidotte ? s.Ridotte.capacita() : s.NumCondizionate) + 1;
    if (tabella.dimensiona(nuove)) {
        for (int r = 1; r <= 6; ++r) tabella.imposta(r, nuove, colonna.numeri[static_cast<std::size_t>(r - 1)]);
        if (alleRidotte) {
            s.ImpostaPannello(3, "Ridotte: " + FormatoMigliaia(nuove));
        } else {
            s.NumCondizionate = nuove;
            s.ImpostaPannello(2, "Condizionate:  " + FormatoMigliaia(nuove));
        }
        s.ImpostaPannello(4, TestoCostoSistema(s));
        s.DescrizioneSistema = descrizione;
        s.SistemaSalvato = false;
        // What the windows computed was of the system without this column.
        contesto_.AnnunciaColonneCambiate();
        aggiunta = true;
    }
    if (!aggiunta) {
        MsgBox(QStringLiteral("Memoria insufficiente: la colonna non è stata aggiunta."), Pulsanti::OK,
               Icona::Critical, QStringLiteral("Errore"));
        return;
    }
    // The grid row is written from the stored numbers, so a later deletion reads them back as they are.
    // Only the grid that lists the receiving set gets the row.
    if (InsiemeElencato(contesto_) == (alleRidotte ? InsiemeColonne::Ridotte : InsiemeColonne::Condizionate))
        AccodaColonnaGriglia(contesto_, tabella.colonna(nuove), 6);
    if (nonGiocata) {
        QString testo = MsgCondizionataNonGiocata;
        if (garanziaPersa) testo += QStringLiteral("\r") + MsgGaranziaNonPiuAl100.arg(QString::fromStdString(descrizione));
        MsgBox(testo, Pulsanti::OK, Icona::Information, QStringLiteral("Aggiungi colonna"));
    }

    // 5.
    contesto_.scarica<Form7>();
}

void Form7::axButton2_Click() { contesto_.scarica<Form7>(); }

} // namespace quintora
