#pragma once
// Windows that stand for no task of their own (the progress box, the start-up backdrop, the dialogs
// held by the main window) stay out of the desktop's task bar and pager. On an X11 desktop the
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

} // namespace quintora
