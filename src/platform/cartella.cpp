/*
 * Resolves the program folder and paths inside it, and opens files from it for reading.
 * CartellaProgramma returns the folder set by ImpostaCartellaProgramma when that is not empty,
 * else the executable's folder; PercorsoProgramma and CartellaMatrici build their paths on it.
 * ApriFileProgramma opens the file with POSIX calls, checks what it opened, and only then hands
 * the descriptor to a QFile.
 */
#include "platform/cartella.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/formato.h"
#include "engine/persistence/file_sicuro.h"

namespace quintora {
namespace {
// A function-local static, so it starts empty before any call and lasts for the whole run.
QString& sostituta() {
    static QString cartella;
    return cartella;
}
} // namespace

QString CartellaProgramma() {
    if (!sostituta().isEmpty()) return sostituta();
    return QCoreApplication::applicationDirPath();
}

QString PercorsoProgramma(const QString& nome) { return QDir(CartellaProgramma()).filePath(nome); }

bool ApriFileProgramma(QFile& file, const QString& percorso, qint64 massimo, QString* errore) {
    auto fallisci = [errore](int fd, const QString& perche) {
        if (fd >= 0) ::close(fd);
        if (errore) *errore = perche;
        return false;
    };
    // Opening a named pipe without O_NONBLOCK waits for a writer; with it, nothing waits, and a
    // regular file then reads as usual.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    auto erroreSistema = [] { return QString::fromStdString(TestoErroreSistema(errno)); };
    if (fd < 0) return fallisci(-1, erroreSistema());
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fallisci(fd, erroreSistema());
    if (!S_ISREG(st.st_mode)) return fallisci(fd, QStringLiteral("Il percorso non indica un file"));
    // The size is read from the descriptor already opened, so it is the size of the file that will
    // be read.
    if (st.st_size > massimo)
        return fallisci(fd, QStringLiteral("Il file supera %1 byte").arg(QString::fromStdString(FormatoMigliaia(massimo))));
    const int stato = ::fcntl(fd, F_GETFL);
    // Blocking mode is restored before QFile takes the descriptor, so its reads wait for data as
    // on any regular file.
    if (stato < 0 || ::fcntl(fd, F_SETFL, stato & ~O_NONBLOCK) != 0)
        return fallisci(fd, erroreSistema());
    // AutoCloseHandle makes the QFile close the descriptor when the file is closed.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return fallisci(fd, file.errorString());
    return true;
}
QString CartellaMatrici() { return PercorsoProgramma(QStringLiteral("matrici")); }

void ImpostaCartellaProgramma(const QString& cartella) { sostituta() = cartella; }

} // namespace quintora
