/*
 * Builds the widgets the tabbed condition windows share: sunken, wrapping help labels, a sizer
 * fitting them to one width, and stacked arrow buttons for spin controls. Each widget is created
 * with the given parent, which owns it.
 */
#include "app/conditions/pezzi_schede.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace quintora {

QLabel* TestoAiuto(QWidget* genitore, const QString& testo, const QString& nome) {
    auto* aiuto = new QLabel(testo, genitore);
    aiuto->setObjectName(nome);
    aiuto->setWordWrap(true);
    aiuto->setFrameShape(QFrame::Panel);
    aiuto->setFrameShadow(QFrame::Sunken);
    aiuto->setMargin(3);
    return aiuto;
}

void AdattaAiuti(const std::vector<QLabel*>& aiuti, int larghezza) {
    // heightForWidth gives the wrapped height because TestoAiuto turned word wrap on; fixing both
    // width and height keeps layouts from stretching the panel.
    for (QLabel* aiuto : aiuti) aiuto->setFixedSize(larghezza, aiuto->heightForWidth(larghezza));
}

namespace {

QToolButton* freccia(QWidget* genitore, const QString& nome, Qt::ArrowType verso) {
    auto* b = new QToolButton(genitore);
    b->setObjectName(nome);
    b->setArrowType(verso);
    b->setFixedSize(16, 11);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

Frecce FrecceSpin(QWidget* genitore, const QString& nome) {
    Frecce f;
    f.riquadro = new QWidget(genitore);
    f.riquadro->setObjectName(nome);
    auto* colonna = new QVBoxLayout(f.riquadro);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    f.su = freccia(f.riquadro, nome + QStringLiteral("_su"), Qt::UpArrow);
    f.giu = freccia(f.riquadro, nome + QStringLiteral("_giu"), Qt::DownArrow);
    colonna->addWidget(f.su);
    colonna->addWidget(f.giu);
    return f;
}

} // namespace quintora
