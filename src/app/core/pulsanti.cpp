#include "app/core/pulsanti.h"

#include <QPushButton>

namespace quintora {

void DaiMarginePulsanti(std::initializer_list<QPushButton*> pulsanti, int margine) {
    for (QPushButton* b : pulsanti) {
        const int larghezza = b->fontMetrics().horizontalAdvance(b->text().trimmed()) + 2 * margine;
        if (b->minimumWidth() < larghezza) b->setMinimumWidth(larghezza);
    }
}

} // namespace quintora
