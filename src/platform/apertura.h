#pragma once
// Opening a file with the program the desktop associates with its type (the shell's "Open").
#include <QString>
#include <functional>

namespace quintora {

// Asks the desktop to open `percorso`: false when the desktop has no program to hand it to (no
// viewer for its type, no launcher). A program that starts and then fails is not seen here.
bool ApriConProgrammaAssociato(const QString& percorso);

// Replaces the desktop's opening (tests); an empty function puts it back.
void InstallaApertura(std::function<bool(const QString& percorso)> apertura);

} // namespace quintora
