#pragma once
// Pieces shared by the two tabbed windows of the conditions (the editor and the archive
// parameters): the help text at the top of a tab and the arrows of a spin button.
#include <QString>
#include <vector>

class QLabel;
class QToolButton;
class QWidget;

namespace quintora {

// A tab's help text, in a sunken panel, wrapping its lines.
QLabel* TestoAiuto(QWidget* genitore, const QString& testo, const QString& nome);
// Every help text `larghezza` wide and exactly as tall as its lines.
void AdattaAiuti(const std::vector<QLabel*>& aiuti, int larghezza);

// The two arrows of a spin button, one over the other, in a widget named `nome`; the arrows are
// named nome_su and nome_giu and take no focus: the keyboard goes from field to field.
struct Frecce {
    QWidget* riquadro = nullptr;
    QToolButton* su = nullptr;
    QToolButton* giu = nullptr;
};
Frecce FrecceSpin(QWidget* genitore, const QString& nome);

} // namespace quintora
