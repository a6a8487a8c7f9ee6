#pragma once
// The program folder: where archivio.db, matrici/, update.txt, guida.pdf and the preview's page
// files live. It is the executable's folder unless a test points it elsewhere.
#include <QString>
#include <limits>

class QFile;

namespace quintora {

QString CartellaProgramma();
// A path inside the program folder.
QString PercorsoProgramma(const QString& nome);
// Opens for reading a file that the program reads from its folder (or that a user may have put
// anywhere), without ever waiting: only a regular file, or a link to one, is opened; a named pipe,
// a device or a folder is refused at once, and so is a file larger than `massimo` bytes. On
// success `file` is open, read-only, on that file; on failure `errore`, when given, says why.
bool ApriFileProgramma(QFile& file, const QString& percorso, qint64 massimo = std::numeric_limits<qint64>::max(),
                       QString* errore = nullptr);

// The folder matrici of the program folder, where the reduction matrices and crossword systems are.
QString CartellaMatrici();
// Points the program folder elsewhere (tests); an empty text restores the executable's folder.
void ImpostaCartellaProgramma(const QString& cartella);

} // namespace quintora
