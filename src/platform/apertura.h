#pragma once
// Opening a file with the program the desktop associates with its type (the shell's "Open").
#include <QString>
#include <functional>

namespace quintora {

// Asks the desktop to open `percorso`; the outcome is not reported. A missing file or a missing
// viewer gives no message.
void ApriConProgrammaAssociato(const QString& percorso);

// Replaces the desktop's opening (tests); an empty function puts it back.
void InstallaApertura(std::function<void(const QString& percorso)> apertura);

} // namespace quintora
