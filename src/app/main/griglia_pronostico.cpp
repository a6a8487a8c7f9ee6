/*
 * Keeps keyboard focus on the grid widget itself rather than on its boxes. Each added box gets
 * focus turned off and this grid as its event filter. Keys, focus changes and filtered clicks
 * update corrente_ and daTastiera_, and every change goes through aggiornaMarca. aggiornaMarca
 * lays the Marca child over the current box's geometry, or hides it. Boxes must be added through
 * aggiungi for clicks and layout moves to reach the mark.
 */
#include "app/main/griglia_pronostico.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace quintora {
namespace {

// The focus mark: a dark blue frame inside the marked box, plain on yellow and on white. It lets the
// mouse through to the box under it.
class Marca : public QWidget {
public:
    explicit Marca(QWidget* padre) : QWidget(padre) {
        // Clicks pass through the frame to the box beneath it, so a box under the mark still
        // works.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(0, 0, 160), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
    }
};

} // namespace

GrigliaPronostico::GrigliaPronostico(int colonne, QWidget* padre) : QWidget(padre), colonne_(colonne) {
    setObjectName(QStringLiteral("grigliaPronostico"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Pronostico"));
    layout_ = new QGridLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);
    marca_ = new Marca(this);
}

void GrigliaPronostico::aggiungi(QPushButton* casella) {
    const int i = static_cast<int>(caselle_.size());
    casella->setParent(this);
    casella->setFocusPolicy(Qt::NoFocus);
    casella->installEventFilter(this);
    caselle_.push_back(casella);
    // Boxes fill row by row. With colonne_ 10, the thirteenth box (i = 12) goes to row 1, column
    // 2.
    layout_->addWidget(casella, i / colonne_, i % colonne_);
    // Each newly added child stacks above the mark, so raising it again keeps the frame drawn over
    // every box.
    marca_->raise();
}

bool GrigliaPronostico::marcaVisibile() const { return marca_->isVisible(); }

QRect GrigliaPronostico::rettangoloMarca() const { return marca_->isVisible() ? marca_->geometry() : QRect(); }

void GrigliaPronostico::keyPressEvent(QKeyEvent* evento) {
    const int n = static_cast<int>(caselle_.size());
    // Ctrl, Shift or Alt with a key falls through to the base class. Keypad arrows still move the
    // mark.
    if (n == 0 || (evento->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(evento);
        return;
    }
    int verso = 0;
    switch (evento->key()) {
    case Qt::Key_Left: verso = -1; break;
    case Qt::Key_Right: verso = 1; break;
    // With 10 boxes a row, Up from index 15 gives 5. From index 3 it gives -7, which is out of
    // range.
    case Qt::Key_Up: verso = -colonne_; break;
    case Qt::Key_Down: verso = colonne_; break;
    case Qt::Key_Space:
        daTastiera_ = true;
        aggiornaMarca();
        // A held Space keeps the mark shown but ticks the box only once, not on every repeat.
        if (!evento->isAutoRepeat()) caselle_[static_cast<std::size_t>(corrente_)]->click();
        return;
    default:
        QWidget::keyPressEvent(evento);
        return;
    }
    daTastiera_ = true;
    // At an edge the mark stays where it is.
    const int nuovo = corrente_ + verso;
    // Left and Right step through indices across rows. With 10 a row, Left on index 10 marks 9,
    // the last box of the row above.
    sposta(nuovo >= 0 && nuovo < n ? nuovo : corrente_);
}

void GrigliaPronostico::focusInEvent(QFocusEvent* evento) {
    switch (evento->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: daTastiera_ = true; break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason: break;  // back as it was
    // Mouse clicks and focus set by the program hide the mark.
    default: daTastiera_ = false; break;
    }
    aggiornaMarca();
    QWidget::focusInEvent(evento);
}

void GrigliaPronostico::focusOutEvent(QFocusEvent* evento) {
    aggiornaMarca();
    QWidget::focusOutEvent(evento);
}

bool GrigliaPronostico::eventFilter(QObject* oggetto, QEvent* evento) {
    const auto* casella = qobject_cast<QPushButton*>(oggetto);
    if (casella && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)) {
        for (std::size_t i = 0; i < caselle_.size(); ++i)
            if (caselle_[i] == casella) corrente_ = static_cast<int>(i);
        daTastiera_ = false;
        aggiornaMarca();
    } else if (casella && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize)) {
        // Keeps the frame over the box when the layout moves or resizes it.
        aggiornaMarca();
    }
    // The event is not consumed, so the box still receives the click.
    return QWidget::eventFilter(oggetto, evento);
}

void GrigliaPronostico::sposta(int indice) {
    corrente_ = indice;
    aggiornaMarca();
}

void GrigliaPronostico::aggiornaMarca() {
    const bool visibile = hasFocus() && daTastiera_ && !caselle_.empty();
    // Box and mark share this grid as parent, so the box's geometry is already in the mark's
    // coordinates.
    if (visibile) marca_->setGeometry(caselle_[static_cast<std::size_t>(corrente_)]->geometry());
    marca_->setVisible(visibile);
    if (visibile) marca_->update();
}

} // namespace quintora
