#pragma once
// Checks of how a window is laid out, for the window tests: no control over another, every control
// inside the window, no caption or value cut.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

namespace quintora::prova {

// The controls a user sees: labels, fields, lists, drop-down lists and buttons, without the parts
// that lists and drop-down lists are made of.
inline bool Controllo(const QWidget* w) {
    if (!(qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
          qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QListWidget*>(w)))
        return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QListWidget*>(p)) return false;
    return true;
}

inline QRect NellaFinestra(const QWidget* w, const QWidget* finestra) { return QRect(w->mapTo(finestra, QPoint(0, 0)), w->size()); }

inline QString Descrivi(const QWidget* w) {
    QString t = w->objectName();
    if (auto* l = qobject_cast<const QLabel*>(w)) t += QStringLiteral(" \"%1\"").arg(l->text().left(30));
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) t += QStringLiteral(" \"%1\"").arg(b->text());
    return t;
}

// The faults of the window as it is shown now, one line each; empty when there is none.
inline QStringList DifettiDiAspetto(const QWidget* finestra) {
    QStringList difetti;
    QList<QWidget*> visibili;
    for (QWidget* w : finestra->findChildren<QWidget*>())
        if (Controllo(w) && w->isVisibleTo(finestra) && !w->size().isEmpty()) visibili << w;
    for (QWidget* w : visibili) {
        const QRect r = NellaFinestra(w, finestra);
        if (!finestra->rect().contains(r)) difetti << Descrivi(w) + QStringLiteral(" fuori dalla finestra");
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->sizeHint().width() > l->width())
            difetti << Descrivi(w) + QStringLiteral(" tagliata");
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->fontMetrics().horizontalAdvance(b->text()) + 4 > b->width())
            difetti << Descrivi(w) + QStringLiteral(" tagliato");
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->sizeHint().width() > c->width())
            difetti << Descrivi(w) + QStringLiteral(" stretta");
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->fontMetrics().horizontalAdvance(e->text()) + 6 > e->width())
            difetti << Descrivi(w) + QStringLiteral(" stretto");
    }
    for (int i = 0; i < visibili.size(); ++i)
        for (int j = i + 1; j < visibili.size(); ++j) {
            const QWidget* a = visibili[i];
            const QWidget* b = visibili[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            if (NellaFinestra(a, finestra).intersects(NellaFinestra(b, finestra)))
                difetti << Descrivi(a) + QStringLiteral(" sopra ") + Descrivi(b);
        }
    return difetti;
}

} // namespace quintora::prova
