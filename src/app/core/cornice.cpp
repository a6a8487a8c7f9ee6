#include "app/core/cornice.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QWindow>

#include "app/core/contesto.h"
#include "app/core/finestra_principale.h"

namespace quintora {

Qt::WindowFlags FlagsCornice(Cornice cornice) {
    const Qt::WindowFlags titolo = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const Qt::WindowFlags chiusura = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (cornice) {
    case Cornice::Fissa: return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | titolo | chiusura;
    case Cornice::FissaSenzaChiusura: return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | titolo;
    case Cornice::Strumento: return Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | titolo | chiusura;
    case Cornice::SenzaTitolo: return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint;
    case Cornice::Ridimensionabile: return Qt::Dialog | titolo | chiusura | Qt::WindowMinMaxButtonsHint;
    }
    return Qt::Dialog;
}

namespace {

constexpr const char* LarghezzaDelDisegno = "quintoraLarghezzaDelDisegno";

// Applies, when the window is shown, what can only be decided then: the fixed size from the
// finished layout, the main window as transient parent (the main window may come later) and, the
// first time, the place in the middle of the screen (a dialog held by a window would otherwise be
// centred on it).
class GuardiaCornice : public QObject {
public:
    GuardiaCornice(QWidget& finestra, Contesto& contesto, bool fissa, bool fuoriBarra)
        : QObject(&finestra), finestra_(finestra), contesto_(contesto), fissa_(fissa), fuoriBarra_(fuoriBarra) {
        finestra.installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto == &finestra_ && evento->type() == QEvent::Show) {
            if (fissa_ && !finestra_.windowFlags().testFlag(Qt::FramelessWindowHint) &&
                !finestra_.property(LarghezzaDelDisegno).toBool())
                LasciaSpazioAlTitolo(finestra_);
            if (fissa_) fissaDimensioni();
            if (fuoriBarra_) affidaAllaPrincipale();
            if (fissa_ && !mostrata_ && !finestra_.testAttribute(Qt::WA_Moved)) centraSulloSchermo();
            mostrata_ = true;
        }
        return false;
    }

private:
    void fissaDimensioni() {
        if (finestra_.minimumSize() == finestra_.maximumSize()) return;  // sized by the window itself
        if (QLayout* l = finestra_.layout()) {
            l->setSizeConstraint(QLayout::SetFixedSize);
            l->activate();
        } else {
            finestra_.setFixedSize(finestra_.size());
        }
    }

    void centraSulloSchermo() {
        const QScreen* schermo = finestra_.screen();
        if (!schermo) return;
        QRect r = finestra_.frameGeometry();
        r.moveCenter(schermo->availableGeometry().center());
        finestra_.move(r.topLeft());
    }

    void affidaAllaPrincipale() {
        auto* principale = dynamic_cast<QWidget*>(contesto_.trovaInterfaccia<FinestraPrincipale>());
        if (!principale || principale == &finestra_) return;
        if (!finestra_.windowHandle()) finestra_.winId();
        if (!principale->windowHandle()) principale->winId();
        finestra_.windowHandle()->setTransientParent(principale->windowHandle());
    }

    QWidget& finestra_;
    Contesto& contesto_;
    const bool fissa_;
    const bool fuoriBarra_;
    bool mostrata_ = false;
};

} // namespace

int LarghezzaPerIlTitolo(const QWidget& finestra) {
    QFont carattere = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    carattere.setBold(true);
    if (carattere.pointSizeF() < 12) carattere.setPointSizeF(12);
    // The icon and the menu button on the left, the close box on the right, and the bar's margins.
    constexpr int Contorno = 3 * 24 + 24;
    return QFontMetrics(carattere).horizontalAdvance(finestra.windowTitle()) + Contorno;
}

void LasciaSpazioAlTitolo(QWidget& finestra) {
    const int serve = LarghezzaPerIlTitolo(finestra);
    if (finestra.minimumWidth() == finestra.maximumWidth()) {
        // Sized by the window itself.
        if (finestra.width() < serve) finestra.setFixedWidth(serve);
    } else if (auto* colonna = qobject_cast<QBoxLayout*>(finestra.layout());
               colonna && (colonna->direction() == QBoxLayout::TopToBottom ||
                           colonna->direction() == QBoxLayout::BottomToTop)) {
        colonna->addStrut(serve);  // the layout fixes the size when the window shows
    } else if (!finestra.layout() && finestra.minimumWidth() < serve) {
        finestra.setMinimumWidth(serve);
    }
    // A grid fixes the window's size itself: left as it lays the window out.
}

void TieniLarghezzaDelDisegno(QWidget& finestra) { finestra.setProperty(LarghezzaDelDisegno, true); }

void ImpostaCornice(QWidget& finestra, Contesto& contesto, Cornice cornice, Barra barra) {
    finestra.setWindowFlags(FlagsCornice(cornice));
    new GuardiaCornice(finestra, contesto, cornice != Cornice::Ridimensionabile, barra == Barra::Assente);
}

} // namespace quintora
