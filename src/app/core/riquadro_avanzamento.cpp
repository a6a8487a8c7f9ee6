/*
 * Keeps a shown progress box open against close requests and brings it back in front after another
 * window takes the activation.
 */
#include "app/core/riquadro_avanzamento.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

namespace quintora {

void RiquadroAvanzamento::closeEvent(QCloseEvent* e) {
    // Once the box is hidden, the base handling applies.
    if (isVisible()) e->ignore();
    else QDialog::closeEvent(e);
}

bool RiquadroAvanzamento::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        // Deferred so the other window finishes activating first; a modal box keeps the front.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && !QApplication::activeModalWidget()) raise();
        });
    }
    return QDialog::event(e);
}

} // namespace quintora
