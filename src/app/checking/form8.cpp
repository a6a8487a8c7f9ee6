/*
 * Shows a fixed-size dialog with a monospaced list of text lines and a close button. Riempi
 * replaces every line in the order given, Svuota empties the list, and MostraModale runs the
 * dialog modally until it is hidden. The close button only hides the dialog, so its lines stay
 * until the next Riempi or Svuota.
 */
#include "app/checking/form8.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/contesto.h"
#include "app/core/cornice.h"
#include "app/core/pulsanti.h"

namespace quintora {

Form8::Form8(Contesto& contesto)
    : QDialog(nullptr), contesto_(contesto) {
    setObjectName(QStringLiteral("Form8"));
    ImpostaCornice(*this, Cornice::Fissa);
    setWindowTitle(QStringLiteral("Elenco colonne vincenti"));
    auto* layout = new QVBoxLayout(this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // A fixed-pitch font keeps the fields of every line aligned; the style hint picks another
    // monospaced font where Courier New is not installed.
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setStyleHint(QFont::Monospace);
    carattere.setPointSizeF(10.5);
    List1->setFont(carattere);
    List1->setUniformItemSizes(true);
    // Wide enough for a whole line (42 characters) and the scroll bar.
    const QFontMetrics m(carattere);
    List1->setMinimumWidth(m.horizontalAdvance(QString(44, QLatin1Char('0'))) + 40);
    List1->setMinimumHeight(m.height() * 16);
    layout->addWidget(List1);
    axButton1 = new QPushButton(QStringLiteral("Chiudi finestra"), this);
    axButton1->setObjectName(QStringLiteral("axButton1"));
    axButton1->setAutoDefault(false);
    DaiMarginePulsanti({axButton1});
    layout->addWidget(axButton1, 0, Qt::AlignCenter);
    // The size is fixed to what the layout asks for, which includes the list's minimum width and
    // height set above.
    setFixedSize(sizeHint());
    // Enter in the list closes the window, as "Chiudi finestra" does.
    InvioPreme({List1}, axButton1);
    connect(axButton1, &QPushButton::clicked, this, &Form8::axButton1_Click);
}

void Form8::Riempi(const std::vector<std::string>& righe) {
    // Clearing first makes each call a replacement rather than an append.
    List1->clear();
    QStringList testi;
    testi.reserve(static_cast<qsizetype>(righe.size()));
    for (const std::string& r : righe) testi << QString::fromStdString(r);
    List1->addItems(testi);
}

void Form8::Svuota() { List1->clear(); }

void Form8::axButton1_Click() { hide(); }

void Form8::MostraModale() { exec(); }

} // namespace quintora
