#pragma once
// The hourglass pointer over the given windows only (e.g. the main window and the progress dialog),
// for as long as the object lives or until Togli(): a message box or question shown meanwhile keeps
// the normal pointer, as it would with an application-wide override cursor it would not.
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace quintora {

class Clessidra {
public:
    explicit Clessidra(std::initializer_list<QWidget*> finestre);
    ~Clessidra();
    Clessidra(const Clessidra&) = delete;
    Clessidra& operator=(const Clessidra&) = delete;
    // The normal pointer again on every window still alive; later calls do nothing.
    void Togli();

private:
    std::vector<QPointer<QWidget>> finestre_;
};

} // namespace quintora
