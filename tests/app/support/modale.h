#pragma once
// Acting on a window that a command shows modal (and so waits for): the action runs from the event
// loop as soon as the window is loaded and visible (and is the active modal window when `modale`).
// A window that never shows within five seconds fails the running test.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/core/contesto.h"

namespace quintora::prova {

template <class F> void quandoVisibile(Contesto& c, std::function<void(F*)> azione, bool modale = true) {
    auto* timer = new QTimer;
    auto* scadenza = new QTimer(timer);
    scadenza->setSingleShot(true);
    scadenza->start(5000);
    timer->setInterval(0);  // every pass of the event loop, so a progress point always sees it
    QObject::connect(timer, &QTimer::timeout, [timer, scadenza, &c, azione, modale] {
        F* f = c.trova<F>();
        const bool pronta = f && f->isVisible() && (!modale || QApplication::activeModalWidget() == f);
        if (!pronta && scadenza->isActive()) return;
        timer->stop();
        timer->deleteLater();
        if (!pronta) {
            QTest::qFail("the window was never shown", __FILE__, __LINE__);
            return;
        }
        azione(f);
    });
    timer->start();
}

} // namespace quintora::prova
