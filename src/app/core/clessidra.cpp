/*
 * Sets the wait cursor on chosen windows and restores it on destruction or Togli, skipping null
 * windows and windows deleted meanwhile.
 */
#include "app/core/clessidra.h"

namespace quintora {

Clessidra::Clessidra(std::initializer_list<QWidget*> finestre) {
    for (QWidget* w : finestre) {
        if (!w) continue;
        w->setCursor(Qt::WaitCursor);
        finestre_.emplace_back(w);
    }
}

Clessidra::~Clessidra() { Togli(); }

void Clessidra::Togli() {
    for (const QPointer<QWidget>& w : finestre_)
        if (w) w->unsetCursor();
    finestre_.clear();
}

} // namespace quintora
