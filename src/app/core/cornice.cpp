#include "app/core/cornice.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QWindow>

#include "platform/barra_applicazioni.h"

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
constexpr const char* StrutDelTitolo = "quintoraStrutDelTitolo";

// Applies, when the window is shown, what can only be decided then: the fixed size from the
// finished layout, its owner (the window active as it opens) and, the first time, the place in the
// middle of the screen (a dialog held by a window would otherwise be centred on it). And it turns
// Escape, once no control of the window has taken it, into a request to close the window.
class GuardiaCornice : public QObject {
public:
    GuardiaCornice(QWidget& finestra, bool fissa) : QObject(&finestra), finestra_(finestra), fissa_(fissa) {
        finestra.installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto == &finestra_ && evento->type() == QEvent::Show) {
            const QRect prima = finestra_.geometry();
            if (fissa_ && !finestra_.windowFlags().testFlag(Qt::FramelessWindowHint) &&
                !finestra_.property(LarghezzaDelDisegno).toBool())
                LasciaSpazioAlTitolo(finestra_);
            if (fissa_) fissaDimensioni();
            AffidaA(finestra_, ProprietarioPredefinito(&finestra_));
            if (fissa_ && !mostrata_ && !finestra_.testAttribute(Qt::WA_Moved)) centraSulloSchermo();
            else if (finestra_.size() != prima.size()) tieniIlCentro(prima.center());
            mostrata_ = true;
        }
        if (oggetto == &finestra_ && evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Cancel)) {
            // Left to a dialog, Escape would only hide it (QDialog::reject), still loaded with what
            // it showed. As a close request it goes where the close box goes: the window's own
            // closeEvent or reject, which unload it, or refuse while it must stay.
            evento->accept();
            finestra_.close();
            return true;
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

    // A window placed before it showed keeps its centre when it grows for its title.
    void tieniIlCentro(QPoint centro) { finestra_.move(finestra_.pos() + centro - finestra_.geometry().center()); }

    void centraSulloSchermo() {
        const QScreen* schermo = finestra_.screen();
        if (!schermo) return;
        QRect r = finestra_.frameGeometry();
        r.moveCenter(schermo->availableGeometry().center());
        finestra_.move(r.topLeft());
    }

    QWidget& finestra_;
    const bool fissa_;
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
    auto* colonna = qobject_cast<QBoxLayout*>(finestra.layout());
    const bool verticale = colonna && (colonna->direction() == QBoxLayout::TopToBottom ||
                                       colonna->direction() == QBoxLayout::BottomToTop);
    const bool fissataDalLayout = finestra.layout() && finestra.layout()->sizeConstraint() == QLayout::SetFixedSize;
    if (verticale && (fissataDalLayout || finestra.minimumWidth() != finestra.maximumWidth())) {
        // The layout fixes the size: the width goes in as a strut, once for each wider title. Set
        // from outside, the width would be undone by the layout's next pass.
        if (finestra.property(StrutDelTitolo).toInt() < serve) {
            colonna->addStrut(serve);
            finestra.setProperty(StrutDelTitolo, serve);
        }
        if (fissataDalLayout) colonna->activate();
    } else if (finestra.minimumWidth() == finestra.maximumWidth()) {
        // Sized by the window itself.
        if (finestra.width() < serve) finestra.setFixedWidth(serve);
    } else if (!finestra.layout() && finestra.minimumWidth() < serve) {
        finestra.setMinimumWidth(serve);
    }
    // A grid fixes the window's size itself: left as it lays the window out.
}

void TieniLarghezzaDelDisegno(QWidget& finestra) { finestra.setProperty(LarghezzaDelDisegno, true); }

void ImpostaCornice(QWidget& finestra, Cornice cornice) {
    finestra.setWindowFlags(FlagsCornice(cornice));
    TieniFuoriDallaBarra(finestra);
    new GuardiaCornice(finestra, cornice != Cornice::Ridimensionabile);
}

} // namespace quintora
