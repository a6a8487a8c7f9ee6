#pragma once
// "Errori commessi dal sistema": which active conditions the winning column typed in the checking
// window fails, every failure on its own line, and how many of its numbers lie outside the
// forecast. The report is built when the window loads; "Chiudi Finestra" and the close box unload
// it, so every opening reads the boxes again. A box that does not begin with a number counts as 0;
// the checking window opens the report only when no box reads above 90 or below 0 and no number
// 1..90 stands in two boxes.
#include <QDialog>

#include "app/core/registro.h"

class QGroupBox;
class QListWidget;
class QPushButton;

namespace quintora {

class Contesto;

class Form10 : public QDialog, public Finestra {
    Q_OBJECT
public:
    explicit Form10(Contesto& contesto);

    QGroupBox* FramePronostico = nullptr;  // "Pronostico"
    QListWidget* List1 = nullptr;
    QGroupBox* FrameCondizioni = nullptr;  // "Condizioni errate"
    QListWidget* List2 = nullptr;
    QPushButton* axButton1 = nullptr;      // "Chiudi Finestra"

    int ordineChiusura() const override { return 10; }
    // Builds the report from Form6's boxes, the conditions and, for kind 15, the archive.
    void Form_Load() override;

    void axButton1_Click();
    void MostraModale();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Contesto& contesto_;
};

} // namespace quintora
