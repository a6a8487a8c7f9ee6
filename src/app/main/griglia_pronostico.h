#pragma once
// The forecast grid as the keyboard meets it: the 90 boxes are one stop of the Tab key. Inside it
// the arrows move a focus mark from box to box (left and right to the number before and after, up
// and down to the row above and below) and Space ticks or unticks the marked box, exactly as a click
// does. The boxes themselves never take the focus.
//
// The mark shows while the grid has the focus and the keyboard brought it there or has been used in
// it (Tab, an arrow, Space); a click moves it to the box clicked and hides it, and so does the focus
// coming back by the program's hand (the field that takes the focus after a change leads here):
// the desktop's way of showing focus marks only to a player who uses the keyboard.
#include <QWidget>
#include <vector>

class QGridLayout;
class QPushButton;

namespace quintora {

class GrigliaPronostico : public QWidget {
    Q_OBJECT
public:
    // A grid of `colonne` boxes a row.
    GrigliaPronostico(int colonne, QWidget* padre);

    // Adds the next box (row by row); the grid takes it as its child and keeps the focus off it.
    void aggiungi(QPushButton* casella);
    // Index of the marked box (0 for the first).
    int corrente() const { return corrente_; }
    // Whether the player sees the mark now.
    bool marcaVisibile() const;
    // The rectangle of the mark, in the grid's coordinates (empty while hidden).
    QRect rettangoloMarca() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void sposta(int indice);
    void aggiornaMarca();

    QGridLayout* layout_ = nullptr;
    QWidget* marca_ = nullptr;
    std::vector<QPushButton*> caselle_;
    int colonne_;
    int corrente_ = 0;
    bool daTastiera_ = false;  // the keyboard brought the focus or has been used since
};

} // namespace quintora
