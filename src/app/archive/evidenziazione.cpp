/*
 * Implements the hover colouring: each button's colour is kept in its property "colore" and
 * written through ImpostaColore, and one event filter, installed on each registered button and
 * background, sends Enter and MouseMove to sopraPulsante or sopraSfondo.
 */
#include "app/archive/evidenziazione.h"

#include <QAbstractButton>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace quintora {

void ImpostaColore(QAbstractButton* pulsante, const QColor& colore) {
    // Skipping an unchanged colour keeps the style sheet from being rebuilt on every mouse move,
    // since the filter also reacts to MouseMove.
    if (ColoreDi(pulsante) == colore) return;
    pulsante->setProperty("colore", colore);
    pulsante->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3);")
                                .arg(colore.red())
                                .arg(colore.green())
                                .arg(colore.blue()));
}

QColor ColoreDi(const QAbstractButton* pulsante) { return pulsante->property("colore").value<QColor>(); }

EvidenziaPulsanti::EvidenziaPulsanti(QColor normale, QObject* padre) : QObject(padre), normale_(normale) {}

void EvidenziaPulsanti::aggiungiCoppia(QAbstractButton* a, QAbstractButton* b) {
    coppie_.push_back({a, b});
    for (QAbstractButton* p : {a, b}) {
        ImpostaColore(p, normale_);
        p->installEventFilter(this);
    }
}

void EvidenziaPulsanti::aggiungiSfondo(QWidget* sfondo) {
    sfondi_.push_back(sfondo);
    sfondo->installEventFilter(this);
}

void EvidenziaPulsanti::sopraPulsante(QAbstractButton* pulsante) {
    for (const Coppia& c : coppie_) {
        if (c.a != pulsante && c.b != pulsante) continue;
        QAbstractButton* partner = c.a == pulsante ? c.b : c.a;
        // Only a button still in its normal colour turns cyan, and only a cyan partner goes back
        // to normal; a button in several pairs is handled once for each pair.
        if (ColoreDi(pulsante) == normale_) ImpostaColore(pulsante, Ciano);
        if (ColoreDi(partner) == Ciano) ImpostaColore(partner, normale_);
    }
}

void EvidenziaPulsanti::sopraSfondo() {
    for (const Coppia& c : coppie_)
        for (QAbstractButton* p : {c.a, c.b})
            if (ColoreDi(p) == Ciano) ImpostaColore(p, normale_);
}

bool EvidenziaPulsanti::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::Enter || evento->type() == QEvent::MouseMove) {
        // Backgrounds are checked first, so a widget registered as background is never handled as
        // a button.
        if (std::find(sfondi_.begin(), sfondi_.end(), oggetto) != sfondi_.end()) {
            sopraSfondo();
        } else if (auto* p = qobject_cast<QAbstractButton*>(oggetto)) {
            sopraPulsante(p);
        }
    }
    // The event is never consumed: the watched widgets still receive their Enter and MouseMove.
    return QObject::eventFilter(oggetto, evento);
}

} // namespace quintora
