#pragma once
// Acting on a window that a command shows modal (and so waits for): the action runs from the event
// loop as soon as the window is loaded and visible (and is the active modal window when `modale`).
// The wait has no time limit, so a slow or busy machine never fails it: a window the running test
// never showed fails that test in ProgrammaAvviato::chiudiProgramma() (its cleanup), and the wait
// ends by itself once that test is over. A window that shows and goes away inside one synchronous
// command never lets the event loop see it: follow such a window with allaMostra / adOgniPunto
// (supporto.h).
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/core/contesto.h"
#include "support/supporto.h"

namespace quintora::prova {

template <class F> void quandoVisibile(Contesto& c, std::function<void(F*)> azione, bool modale = true) {
    auto* timer = new QTimer;
    timer->setInterval(0);  // every pass of the event loop
    const QByteArray prova = provaInCorso();
    QObject::connect(timer, &QTimer::timeout, [timer, prova, &c, azione, modale] {
        if (provaInCorso() != prova) {  // the test is over (and `c` may be gone): stop waiting
            timer->stop();
            timer->deleteLater();
            return;
        }
        F* f = c.trova<F>();
        if (!f || !f->isVisible() || (modale && QApplication::activeModalWidget() != f)) return;
        timer->stop();
        timer->deleteLater();
        azione(f);
    });
    registraAttesa(timer);
    timer->start();
}

} // namespace quintora::prova
