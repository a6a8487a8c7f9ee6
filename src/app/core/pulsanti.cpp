#include "app/core/pulsanti.h"

#include <QColor>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace quintora {
namespace {

// Enter, from the main keys or the keypad, without Shift, Ctrl or Alt.
bool eInvio(const QKeyEvent* tasto) {
    return (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) &&
           !(tasto->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

QPushButton* BottoneSenzaInvio(QWidget* padre, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

void MostraPremuto(QPushButton* pulsante) {
    pulsante->setStyleSheet(
        QStringLiteral("QPushButton:checked { background-color: #b4c2d6; border: 2px inset #5b6b82; }"
                       "QPushButton:checked:disabled { background-color: #dde2e8; color: #7a7a7a;"
                       " border: 2px inset #a6afbb; }"));
}

QString StilePremuto(const QString& selettore, const QString& sfondo, const QString& bordo) {
    return selettore + QStringLiteral(" { background-color: ") + sfondo + QStringLiteral("; border: 2px outset ") + bordo +
           QStringLiteral("; }") + selettore + QStringLiteral(":checked { background-color: ") +
           QColor(sfondo).darker(135).name() + QStringLiteral("; border: 2px inset ") + QColor(bordo).darker(160).name() +
           QStringLiteral("; }");
}

InvioSulPulsante::InvioSulPulsante() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

InvioSulPulsante::~InvioSulPulsante() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool InvioSulPulsante::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (!eInvio(tasto)) return false;
    auto* pulsante = qobject_cast<QPushButton*>(oggetto);
    // A button that stays down is a check box or an option drawn as a button: Enter is not for it.
    // A button Qt presses on Enter by itself (a dialog's auto-default one) is left to Qt.
    // Keys go to the focused widget: a button receiving Enter has the keyboard.
    if (!pulsante || pulsante->isCheckable() || pulsante->autoDefault() || pulsante->isDefault()) return false;
    if (!tasto->isAutoRepeat() && pulsante->isEnabled() && pulsante->isVisible()) pulsante->click();
    return true;
}

namespace {

class InvioSullaCasella : public QObject {
public:
    InvioSullaCasella(QWidget* casella, QPushButton* pulsante) : QObject(casella), pulsante_(pulsante) {
        casella->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || !eInvio(static_cast<QKeyEvent*>(evento))) return false;
        if (!static_cast<QKeyEvent*>(evento)->isAutoRepeat() && pulsante_ && pulsante_->isEnabled() &&
            pulsante_->isVisible()) {
            // As a click with the mouse: the box is left first (what it does on losing the focus
            // happens before the action), then the button is pressed.
            pulsante_->setFocus(Qt::OtherFocusReason);
            pulsante_->click();
        }
        return true;
    }

private:
    QPointer<QPushButton> pulsante_;
};

} // namespace

void InvioPreme(std::initializer_list<QWidget*> caselle, QPushButton* pulsante) {
    for (QWidget* c : caselle) new InvioSullaCasella(c, pulsante);
}

void DaiMarginePulsanti(std::initializer_list<QPushButton*> pulsanti, int margine) {
    for (QPushButton* b : pulsanti) {
        const int larghezza = b->fontMetrics().horizontalAdvance(b->text().trimmed()) + 2 * margine;
        if (b->minimumWidth() < larghezza) b->setMinimumWidth(larghezza);
    }
}

} // namespace quintora
