#include <QApplication>

#include "app/main/avvio.h"
#include "app/core/contesto.h"
#include "platform/messaggi.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program ends when the main window is unloaded, not when a window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own dialogs speak Italian too (the program's boxes set their buttons themselves).
    quintora::InstallaTraduzioneQt();
    quintora::Impostazioni impostazioni;
    impostazioni.allaFineProgramma = [] { QCoreApplication::quit(); };
    quintora::Contesto contesto(std::move(impostazioni));
    if (!quintora::AvviaProgramma(contesto)) return 0;
    return QApplication::exec();
}
