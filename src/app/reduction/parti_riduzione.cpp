#include "app/reduction/parti_riduzione.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

namespace quintora {

QComboBox* ElencoGaranzie(QWidget* padre) {
    auto* elenco = new QComboBox(padre);
    elenco->setObjectName(QStringLiteral("Combo1"));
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

QPushButton* BottoneSenzaInvio(QWidget* padre, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

void EseguiAlCentro(QDialog& d) {
    d.adjustSize();
    if (QScreen* schermo = QApplication::primaryScreen()) d.move(schermo->availableGeometry().center() - d.rect().center());
    d.exec();
}

} // namespace quintora
