#include "app/core/pulsanti.h"

#include <QPushButton>

namespace quintora {

QPushButton* BottoneSenzaInvio(QWidget* padre, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

void DaiMarginePulsanti(std::initializer_list<QPushButton*> pulsanti, int margine) {
    for (QPushButton* b : pulsanti) {
        const int larghezza = b->fontMetrics().horizontalAdvance(b->text().trimmed()) + 2 * margine;
        if (b->minimumWidth() < larghezza) b->setMinimumWidth(larghezza);
    }
}

} // namespace quintora
