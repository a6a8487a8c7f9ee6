/*
 * Builds the winnings ledger dialog as a grid of caption and value label pairs and fills it at
 * load from LeggiRegistroVincite. It shows five hit counts with thousands separators, the amounts
 * won and spent in euro, and the balance. A failed read shows an error box and leaves every value
 * at its initial "0". The button and the close box both unload the window through the context, and
 * MostraStatisticheVincite loads it and runs it modal.
 */
#include "app/checking/form18.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/archive/archivio.h"
#include "app/checking/registro_vincite.h"
#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/pulsanti.h"
#include "engine/core/formato.h"
#include "platform/messaggi.h"

namespace quintora {

namespace {

// Only the text colour (WindowText) changes; the background is left as it is.
void Colore(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

Form18::Form18(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form18"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("STATISTICHE SULLE VINCITE"));
    auto* layout = new QGridLayout(this);
    // Each row ties a caption to the member that receives its value label, so one loop creates and
    // stores all eight labels.
    struct Riga { const char* didascalia; const char* nome; QLabel** valore; };
    const Riga righe[] = {
        {"Punti 6 totalizzati:", "lblPunti6", &lblPunti6},     {"Punti 5+1 totalizzati:", "lblPunti51", &lblPunti51},
        {"Punti 5 totalizzati:", "lblPunti5", &lblPunti5},     {"Punti 4  totalizzati:", "lblPunti4", &lblPunti4},
        {"Punti 3 totalizzati:", "lblPunti3", &lblPunti3},     {"Vincita totalizzata:", "lblVincite", &lblVincite},
        {"Spese sostenute:", "lblSpese", &lblSpese},           {"TOTALE:", "lblTotale", &lblTotale},
    };
    int r = 0;
    for (const Riga& riga : righe) {
        auto* d = new QLabel(QString::fromUtf8(riga.didascalia), this);
        d->setObjectName(QStringLiteral("Didascalia_%1").arg(QString::fromLatin1(riga.nome)));
        auto* v = new QLabel(QStringLiteral("0"), this);
        v->setObjectName(QString::fromLatin1(riga.nome));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(140);
        *riga.valore = v;
        layout->addWidget(d, r, 0);
        layout->addWidget(v, r, 1);
        ++r;
    }
    QFont grassetto = lblTotale->font();
    grassetto.setBold(true);
    lblTotale->setFont(grassetto);
    Colore(lblVincite, Qt::black);
    Colore(lblSpese, Qt::red);
    axButton1 = new QPushButton(QStringLiteral("Chiudi finestra"), this);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    axButton1->setAutoDefault(false);
    DaiMarginePulsanti({axButton1});
    // The button spans both columns under the last row, with r at 8 after the loop.
    layout->addWidget(axButton1, r, 0, 1, 2, Qt::AlignCenter);
    // The window is fixed at its natural size, so it cannot be resized.
    setFixedSize(sizeHint());
    connect(axButton1, &QPushButton::clicked, this, &Form18::axButton1_Click);
}

void Form18::Form_Load() {
    RegistroVincite v;
    QString errore;
    const bool letto = LeggiRegistroVincite(v, errore);
    if (letto) {
        // conta formats counts with thousands separators and euro formats Denaro amounts, both
        // through the engine's formatters.
        auto conta = [](std::int64_t n) { return QString::fromStdString(FormatoMigliaia(n)); };
        auto euro = [](Denaro d) { return QString::fromStdString(FormatoEuro(d)); };
        lblPunti6->setText(conta(v.conteggi[Punti6]));
        lblPunti51->setText(conta(v.conteggi[Punti5Jolly]));
        lblPunti5->setText(conta(v.conteggi[Punti5]));
        lblPunti4->setText(conta(v.conteggi[Punti4]));
        lblPunti3->setText(conta(v.conteggi[Punti3]));
        lblVincite->setText(euro(v.sommavinta));
        lblSpese->setText(euro(v.sommaspesa));
        lblTotale->setText(euro(v.saldo()));
        // Only a balance below zero turns the total red; zero or more keeps the default colour.
        if (v.saldo() < 0) Colore(lblTotale, Qt::red);
    } else {
        // The message joins the fixed prefix and the read's error, and the labels keep their "0".
        MsgBox(MsgErroreSeguente + errore);
    }
}

void Form18::axButton1_Click() { contesto_.scarica<Form18>(); }

void Form18::MostraModale() {
    if (contesto_.trova<Form18>() != this) return;
    exec();
}

void Form18::closeEvent(QCloseEvent* e) {
    // The close is ignored so that the window is unloaded through the context instead, and the
    // next opening reads the ledger again.
    e->ignore();
    contesto_.scarica<Form18>();
}

// Loads the window through the context and runs it modal; this returns when the window closes.
void MostraStatisticheVincite(Contesto& c) { c.carica<Form18>()->MostraModale(); }

} // namespace quintora
