#pragma once
// Windows that stand for no task of their own (the progress box, the start-up backdrop, every dialog,
// message box and file dialog) belong to the window that opens them and stay out of the desktop's
// task bar and pager. On an X11 desktop the
// window carries the states _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER from before it
// is mapped, each time it is shown (the desktop drops them when a window is hidden); being another
// window's transient is not enough, since some task bars list transient windows too. Elsewhere
// nothing needs doing.
#include <QWidget>

namespace quintora {

// Keeps the top-level `finestra` out of the task bar from its next showing on.
void TieniFuoriDallaBarra(QWidget& finestra);
// Whether TieniFuoriDallaBarra was asked for `finestra`.
bool FuoriDallaBarra(const QWidget& finestra);

// The program's main window: the owner of the windows that open while no other window of the
// program is active (the desktop moves the activation after a box closes, or nothing is active
// yet). Held weakly; nullptr forgets it.
void RegistraFinestraPrincipale(QWidget* principale);
// The owner of a window about to open: the active window, else the window of the program activated
// last that is still shown (the desktop tells of a new activation after the fact), else the modal
// dialog on top, else the main window; each only when it is a visible top-level window other than
// `finestra` that does not itself belong to `finestra` (directly or through its own owners).
// nullptr when none.
QWidget* ProprietarioPredefinito(const QWidget* finestra = nullptr);
// Makes `proprietario` the owner (transient parent) of the top-level `finestra`, which the desktop
// then keeps above it; nullptr leaves it without one.
void AffidaA(QWidget& finestra, QWidget* proprietario);

} // namespace quintora
