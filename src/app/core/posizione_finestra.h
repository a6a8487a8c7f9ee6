#pragma once
// Where the program's windows open on the screen.
#include <QScreen>
#include <QWidget>

namespace quintora {

// Sizes the window to its contents and centres it on its screen, as the fixed dialogs open.
inline void CentraSulloSchermo(QWidget* finestra) {
    finestra->adjustSize();
    if (QScreen* schermo = finestra->screen())
        finestra->move(schermo->availableGeometry().center() - finestra->rect().center());
}

// Opens the window maximised; it first takes the screen's whole work area, so that it fills the
// screen also where the desktop does not maximise windows itself.
inline void ApriMassimizzata(QWidget* finestra) {
    if (QScreen* schermo = finestra->screen()) finestra->setGeometry(schermo->availableGeometry());
    finestra->setWindowState(finestra->windowState() | Qt::WindowMaximized);
}

} // namespace quintora
