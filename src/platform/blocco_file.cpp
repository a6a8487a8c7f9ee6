#include "platform/blocco_file.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quintora {

BloccoFile::~BloccoFile() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

EsitoBlocco BloccoFile::prendi(const QString& percorso) {
    if (fd_ >= 0) return EsitoBlocco::Preso;
    // A link in its place is refused, never followed; a pipe opens without waiting and is refused.
    const int fd = ::open(QFile::encodeName(percorso).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return EsitoBlocco::Impossibile;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return EsitoBlocco::Impossibile;
    }
    int esito = 0;
    do esito = ::flock(fd, LOCK_EX | LOCK_NB);
    while (esito != 0 && errno == EINTR);
    if (esito != 0) {
        const bool occupato = errno == EWOULDBLOCK;
        ::close(fd);
        return occupato ? EsitoBlocco::Occupato : EsitoBlocco::Impossibile;
    }
    fd_ = fd;
    return EsitoBlocco::Preso;
}

} // namespace quintora
