#pragma once
// The frame of the program's windows: which buttons the title bar shows and whether the window can
// be resized. A window says it once, in its constructor:
//
//     ImpostaCornice(*this, Cornice::Fissa);
//
// A fixed window has no minimise or maximise button and keeps the size its layout gives it (or the
// size it set itself), growing with its contents but never by the user's hand; unless it placed
// itself, it opens in the middle of the screen. Every window so framed belongs to the window that
// opens it: each time it is shown, the active window of the program (the main window when none
// other is) becomes its owner (transient parent), so the desktop keeps it above its owner, and it
// carries the states that ask the desktop for no entry of its own in the task bar
// (platform/barra_applicazioni.h).
//
// Escape closes a framed window exactly as its close box does: the key, when no control of the
// window takes it, becomes the same close request, which the window's closeEvent (or, for a dialog
// that leaves it to Qt, its reject) carries out. So a window that unloads on its close box unloads
// on Escape too, and is loaded afresh at its next opening; one that refuses to close (a run in
// progress, a window without a way out but its own buttons) refuses Escape as well.
#include <QWidget>

namespace quintora {

enum class Cornice {
    Fissa,               // fixed dialog: a title bar with the close box only
    FissaSenzaChiusura,  // fixed dialog: a title bar without any button (left through its own buttons)
    Strumento,           // fixed tool window: a small title bar with the close box only
    SenzaTitolo,         // fixed, without title bar
    Ridimensionabile,    // a dialog the user may resize, minimise and maximise
};

// The window flags of a frame (a top-level Qt::Dialog or Qt::Tool).
Qt::WindowFlags FlagsCornice(Cornice cornice);

// The width a window needs for its whole title to show in the desktop's title bar: the title in a
// bold title font of at least 12 points, and room for the window's icon and the bar's buttons.
int LarghezzaPerIlTitolo(const QWidget& finestra);
// Widens a fixed window whose layout or own size leaves it narrower than its title needs. Every
// fixed window with a title bar gets it when it is shown, unless it keeps the width of its design.
void LasciaSpazioAlTitolo(QWidget& finestra);
// The window keeps the width it set itself (its controls stand at fixed places), whatever its title.
void TieniLarghezzaDelDisegno(QWidget& finestra);

// Gives the top-level `finestra` its frame. Call it in the constructor, before the window is shown.
void ImpostaCornice(QWidget& finestra, Cornice cornice);

} // namespace quintora
