#pragma once
// The start-up form: a borderless, maximised backdrop. Its load opens the database; once
// activated it unloads itself, and its unload shows the main window.
#include <QStringList>
#include <QWidget>

#include "app/core/registro.h"

namespace quintora {

class Contesto;

extern const QStringList TabelleArchivio;

class frmCtrlSchermo : public QWidget, public Finestra {
    Q_OBJECT
public:
    explicit frmCtrlSchermo(Contesto& contesto);
    // Opens archivio.db of the program folder and checks that it holds the program's tables
    // (TabelleArchivio); on failure shows the start-up error message.
    void Form_Load() override;
    void Form_Activate();
    // Shows the main window (only when the database is open).
    void Form_Unload() override;
    bool databaseAperto() const { return databaseAperto_; }

private:
    Contesto& contesto_;
    bool databaseAperto_ = false;
};

} // namespace quintora
