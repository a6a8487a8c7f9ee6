#pragma once
// Push buttons: one that Enter does not press, and room around a button's caption. The style sizes
// a button to its caption with a few pixels either side, so a long caption ("AGGIORNA MATRICI", a tab
// title) runs from border to border; DaiMarginePulsanti gives those buttons a margin of their own on
// each side. Call it before the window fixes its size.
#include <QObject>
#include <QString>
#include <initializer_list>

class QPushButton;
class QWidget;

namespace quintora {

// A push button named `nome` that is not a dialog's default: Enter in a text box of its window
// does not press it (Enter on the button itself does, see InvioSulPulsante).
QPushButton* BottoneSenzaInvio(QWidget* padre, const char* nome, const QString& testo);

// Enter (Return or the keypad's Enter) on a focused push button presses it, in every window of the
// program, as Space does: the desktop's convention. Qt presses on Enter only a dialog's default
// buttons; this covers the others. Buttons that stay down (check boxes and options drawn as buttons)
// are left alone, as the desktop does. While one lives it filters the application's key presses.
class InvioSulPulsante : public QObject {
public:
    InvioSulPulsante();
    ~InvioSulPulsante() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// Enter (Return or the keypad's Enter, no other modifier) in each text box of `caselle` presses
// `pulsante`, as a default button would be pressed: for a window whose main action is plain but
// that names no default button, from the boxes the user fills last. As a click does, the focus
// moves to the button before it is pressed. A disabled or hidden button is not pressed, and the key
// goes no further either way.
void InvioPreme(std::initializer_list<QWidget*> caselle, QPushButton* pulsante);

// A push button that stays down (an on/off box, an option drawn as a button): chosen, it shows plainly
// pressed in, darker and with a sunken border, also when it is disabled; the style alone draws it
// only a shade darker than a released one.
void MostraPremuto(QPushButton* pulsante);
// The same look for every option button drawn as a push button in a window's own style sheet:
// the rules for `selettore` (e.g. "QRadioButton") in the released and in the chosen state.
QString StilePremuto(const QString& selettore, const QString& sfondo, const QString& bordo);

// At least `margine` pixels between the caption and each side of every button given.
void DaiMarginePulsanti(std::initializer_list<QPushButton*> pulsanti, int margine = 12);

} // namespace quintora
