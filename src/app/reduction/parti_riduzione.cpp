/*
 * Builds two pieces the reduction dialogs share, each parented to the caller's widget: a guarantee
 * combo and a right-aligned OK/Annulla row whose buttons come back through the reference
 * arguments.
 */
#include "app/reduction/parti_riduzione.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace quintora {

QComboBox* ElencoGaranzie(QWidget* padre) {
    auto* elenco = new QComboBox(padre);
    elenco->setObjectName(QStringLiteral("Combo1"));
    // Item index i stands for guarantee i + 2, so index 0 is "Garanzia 2".
    for (int p = 2; p <= 5; ++p) elenco->addItem(QStringLiteral("Garanzia %1").arg(p));
    return elenco;
}

QHBoxLayout* RigaOkAnnulla(QWidget* padre, QPushButton*& ok, QPushButton*& annulla) {
    auto* pulsanti = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("OK"), padre);
    ok->setObjectName(QStringLiteral("axButton1"));
    ok->setDefault(true);
    annulla = new QPushButton(QStringLiteral("Annulla"), padre);
    annulla->setObjectName(QStringLiteral("axButton2"));
    pulsanti->addStretch();
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    return pulsanti;
}

} // namespace quintora
