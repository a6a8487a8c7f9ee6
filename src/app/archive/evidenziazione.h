#pragma once
// The hover colours of the archive windows' command buttons: moving the mouse over a button of a
// pair paints it cyan and gives its partner its normal colour back; moving it over the window's
// background (the form, its frames, its grid) gives every cyan button its normal colour back.
#include <QColor>
#include <QObject>
#include <vector>

class QAbstractButton;
class QWidget;

namespace quintora {

inline const QColor Ciano(0, 255, 255);

// Paints a button's background (its current colour is kept in the property "colore").
void ImpostaColore(QAbstractButton* pulsante, const QColor& colore);
QColor ColoreDi(const QAbstractButton* pulsante);

class EvidenziaPulsanti : public QObject {
    Q_OBJECT
public:
    EvidenziaPulsanti(QColor normale, QObject* padre);
    // A pair of buttons: each gives the other its normal colour back when the mouse enters it.
    void aggiungiCoppia(QAbstractButton* a, QAbstractButton* b);
    // A background widget: entering it gives every cyan button its normal colour back.
    void aggiungiSfondo(QWidget* sfondo);

    // What the mouse moving over a button or over the background does (also called by tests).
    void sopraPulsante(QAbstractButton* pulsante);
    void sopraSfondo();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    struct Coppia {
        QAbstractButton* a;
        QAbstractButton* b;
    };
    QColor normale_;
    std::vector<Coppia> coppie_;
    std::vector<QObject*> sfondi_;
};

} // namespace quintora
