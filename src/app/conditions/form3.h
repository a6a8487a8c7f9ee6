#pragma once
// The conditions editor's settings, with the editor's lifetime (loaded by the first touch through
// the registry, values kept until it is unloaded). For now it holds only the "attiva" boxes; the
// editor window with the rest of its controls replaces this class, keeping its name and members.
#include <QObject>
#include <array>

#include "app/core/registro.h"

namespace quintora {

class Contesto;

class Form3 : public QObject, public Finestra {
    Q_OBJECT
public:
    explicit Form3(Contesto& contesto) : contesto_(contesto) {}

    // The "attiva" boxes: box k - 1 belongs to condition kind k (1..15).
    std::array<bool, 15> chkAttivo{};

    // Loading switches every condition off and refreshes the marks of the Condizioni menu.
    void Form_Load() override;
    int ordineChiusura() const override { return 3; }

private:
    Contesto& contesto_;
};

} // namespace quintora
