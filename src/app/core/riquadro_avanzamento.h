#pragma once
// What the two progress boxes (Form2, Form17) share: they have no control box, so Escape (a close
// request, cornice.h), Alt+F4 and the desktop's close neither hide them nor stop the work (only
// "Stop" does, where there is one); and, shown, they come back in front when another window takes
// the activation, leaving a modal box (e.g. the stop question) where it is.
#include <QDialog>

namespace quintora {

class RiquadroAvanzamento : public QDialog {
public:
    RiquadroAvanzamento() : QDialog(nullptr) {}

protected:
    // Only the program takes the box away (unloading it).
    void reject() override {}
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
};

} // namespace quintora
