/*
 * Builds a fixed-size dialog that shows three counts in sunken labels, two ratios in titled group
 * boxes and a hidden line for a stopped run, all in one grid above an OK button. Callers write the
 * public labels, may call MostraInterruzione, then call MostraModale. OK and the Escape rejection
 * both unload the dialog through Contesto, so MostraModale skips exec once the registry no longer
 * holds this instance.
 */
#include "app/core/form5.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/contesto.h"
#include "app/core/cornice.h"

namespace quintora {
namespace {
// Each label gets an object name from the Latin-1 name, so that it can be looked up by name like
// the dialog's other controls.
QLabel* etichetta(QWidget* padre, const char* nome, const QString& testo) {
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}
// Count labels share one look: a sunken panel with right-aligned text, at least 110 pixels wide,
// starting from "0".
QLabel* conteggio(QWidget* padre, const char* nome) {
    auto* l = etichetta(padre, nome, QStringLiteral("0"));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}
// lbl is an out-parameter: the caller's member receives the centred ratio label, which starts at
// "0:0". The group box is returned for the grid.
QGroupBox* rapporto(QWidget* padre, const char* nomeCornice, const QString& titolo, const char* nome, QLabel*& lbl) {
    auto* g = new QGroupBox(titolo, padre);
    g->setObjectName(QString::fromLatin1(nomeCornice));
    auto* l = new QVBoxLayout(g);
    lbl = etichetta(g, nome, QStringLiteral("0:0"));
    lbl->setAlignment(Qt::AlignCenter);
    l->addWidget(lbl);
    return g;
}
} // namespace

Form5::Form5(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form5"));
    ImpostaCornice(*this, Cornice::FissaSenzaChiusura);
    setWindowTitle(QStringLiteral("Esito dell'elaborazione"));
    // At 15 twips to the pixel this is 4920/15 = 328 by 3345/15 = 223 pixels. Because the size is
    // fixed, only MostraInterruzione changes it.
    setFixedSize(4920 / 15, 3345 / 15);
    auto* layout = new QGridLayout(this);
    label1 = etichetta(this, "label1", QStringLiteral("Colonne integrali:"));
    lblIntegrali = conteggio(this, "lblIntegrali");
    Label2 = etichetta(this, "Label2", QStringLiteral("Colonne condizionate:"));
    lblCondizionate = conteggio(this, "lblCondizionate");
    Label5 = etichetta(this, "Label5", QStringLiteral("Colonne ridotte:"));
    lblRidotte = conteggio(this, "lblRidotte");
    layout->addWidget(label1, 0, 0);
    layout->addWidget(lblIntegrali, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(lblCondizionate, 1, 1);
    layout->addWidget(Label5, 2, 0);
    layout->addWidget(lblRidotte, 2, 1);
    Frame1 = rapporto(this, "Frame1", QStringLiteral("Condizionate/Integrali"), "lblPerCondizionate", lblPerCondizionate);
    Frame2 = rapporto(this, "Frame2", QStringLiteral("Ridotte/Condizionate"), "lblPercRidotte", lblPercRidotte);
    layout->addWidget(Frame1, 3, 0);
    layout->addWidget(Frame2, 3, 1);
    lblInterruzione = etichetta(this, "lblInterruzione", QString());
    lblInterruzione->setWordWrap(true);
    lblInterruzione->setAlignment(Qt::AlignCenter);
    // A hidden label takes no grid space, so the fixed height leaves no room for it until
    // MostraInterruzione grows the box.
    lblInterruzione->hide();
    layout->addWidget(lblInterruzione, 4, 0, 1, 2);
    axButton1 = new QPushButton(QStringLiteral("OK"), this);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    axButton1->setDefault(true);
    layout->addWidget(axButton1, 5, 0, 1, 2, Qt::AlignCenter);
    connect(axButton1, &QPushButton::clicked, this, &Form5::axButton1_Click);
}

// Unloading rather than just closing means the next showing builds a new box with default labels.
void Form5::axButton1_Click() { contesto_.scarica<Form5>(); }

void Form5::MostraInterruzione(const QString& testo) {
    if (testo.isEmpty()) return;
    lblInterruzione->setText(testo);
    // Only the first showing grows the box. A later call just replaces the text at the height
    // already set.
    if (!lblInterruzione->isHidden()) return;
    lblInterruzione->show();
    // The box keeps its width and grows by the line (wrapped to the width there is) and the space
    // above it.
    auto* griglia = static_cast<QGridLayout*>(layout());
    const QMargins margini = griglia->contentsMargins();
    // The label wraps within the grid's inner width, so the added height is measured for that
    // width.
    const int larghezza = width() - margini.left() - margini.right();
    setFixedHeight(height() + griglia->verticalSpacing() + lblInterruzione->heightForWidth(larghezza));
}

void Form5::MostraModale() {
    if (contesto_.trova<Form5>() != this) return;  // already unloaded
    exec();
}

} // namespace quintora
