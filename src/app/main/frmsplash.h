#pragma once
// The splash shown while the main window loads: the program's version on the program's picture.
#include <QDialog>

#include "app/core/registro.h"

class QLabel;

namespace quintora {

class Contesto;

class frmSplash : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit frmSplash(Contesto& contesto);
    QLabel* Label1 = nullptr;  // the version
    void Form_Load() override;
    // The 2-second pause, blocking (no event loop); skipped when the settings say so (tests).
    void Pausa();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Contesto& contesto_;
};

} // namespace quintora
