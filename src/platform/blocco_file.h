#pragma once
// An exclusive lock that one process at a time holds on a file, for work that two instances of the
// program must not do at once. The system releases it when the process ends, however it ends (a
// crash, a kill), so a lock is never left behind; the file itself stays.
#include <QString>

namespace quintora {

enum class EsitoBlocco {
    Preso,        // held until the object is destroyed
    Occupato,     // another holder has it (another process, or another object of this one)
    Impossibile,  // the file can't be opened or created, or is not a regular file (a link, a pipe)
};

class BloccoFile {
public:
    BloccoFile() = default;
    ~BloccoFile();
    BloccoFile(const BloccoFile&) = delete;
    BloccoFile& operator=(const BloccoFile&) = delete;

    // Takes the lock on `percorso`, creating the file when missing, without waiting.
    EsitoBlocco prendi(const QString& percorso);

private:
    int fd_ = -1;
};

} // namespace quintora
