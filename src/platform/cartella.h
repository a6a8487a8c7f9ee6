#pragma once
// The program folder: where archivio.db, matrici/, update.txt, guida.pdf and the preview's page
// files live. It is the executable's folder unless a test points it elsewhere.
#include <QString>

namespace quintora {

QString CartellaProgramma();
// A path inside the program folder.
QString PercorsoProgramma(const QString& nome);
// Points the program folder elsewhere (tests); an empty text restores the executable's folder.
void ImpostaCartellaProgramma(const QString& cartella);

} // namespace quintora
