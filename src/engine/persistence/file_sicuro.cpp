#include "engine/persistence/file_sicuro.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

namespace quintora {

std::string TestoErroreSistema(int numero) {
    switch (numero) {
    case ENOENT: return "Percorso non trovato";
    case ENOTDIR: return "Percorso non trovato";
    case EACCES: case EPERM: case EROFS: return "Accesso negato al percorso/file";
    case ENOSPC: return "Disco pieno";
    case EDQUOT: return "Disco pieno";
    case EISDIR: return "Il percorso indica una cartella, non un file";
    case ENAMETOOLONG: return "Nome di file troppo lungo";
    case ELOOP: return "Troppi collegamenti simbolici nel percorso";
    case EMFILE: case ENFILE: return "Troppi file aperti";
    default: return "Errore di I/O sul file (" + std::string(std::strerror(numero)) + ")";
    }
}

namespace {

std::string cartellaDi(const std::string& percorso) {
    const auto barra = percorso.find_last_of('/');
    if (barra == std::string::npos) return ".";
    if (barra == 0) return "/";
    return percorso.substr(0, barra);
}

std::string nomeDi(const std::string& percorso) {
    const auto barra = percorso.find_last_of('/');
    return barra == std::string::npos ? percorso : percorso.substr(barra + 1);
}

// The file a path names: a symbolic link is followed, link after link, to the path it points to
// (which need not exist yet). False with `numero` set when the chain can't be followed.
bool seguiCollegamenti(std::string& percorso, int& numero) {
    for (int passo = 0; passo < 40; ++passo) {
        struct stat st {};
        if (::lstat(percorso.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string destinazione(4096, '\0');
        const ssize_t n = ::readlink(percorso.c_str(), destinazione.data(), destinazione.size());
        if (n < 0) {
            numero = errno;
            return false;
        }
        if (static_cast<std::size_t>(n) == destinazione.size()) {
            numero = ENAMETOOLONG;
            return false;
        }
        destinazione.resize(static_cast<std::size_t>(n));
        if (destinazione.empty()) {
            numero = ENOENT;
            return false;
        }
        percorso = destinazione.front() == '/' ? destinazione : cartellaDi(percorso) + "/" + destinazione;
    }
    numero = ELOOP;
    return false;
}

// A save's temporary file is named "." name "." process "-" number ".tmp", beside its target.
// When that would pass the longest name the folder takes, the target's name is cut and marked
// with a digest of the whole name ("~" and eight hex digits), so that the name stays its own.
constexpr std::string_view FineTemporaneo = ".tmp";
// "." process (ten digits at most) "-" number (six digits at most) ".tmp".
constexpr std::size_t CodaTemporaneoMassima = 1 + 10 + 1 + 6 + FineTemporaneo.size();

std::size_t nomeMassimo(const std::string& cartella) {
    const long n = ::pathconf(cartella.c_str(), _PC_NAME_MAX);
    return n > 0 ? static_cast<std::size_t>(n) : 255;
}

// "." and the target's name, as every temporary file of that target begins.
std::string testaTemporaneo(const std::string& nome, std::size_t massimo) {
    if (1 + nome.size() + CodaTemporaneoMassima <= massimo) return "." + nome;
    std::uint32_t digest = 2166136261u;  // FNV-1a
    for (const unsigned char c : nome) digest = (digest ^ c) * 16777619u;
    char hex[10];
    std::snprintf(hex, sizeof hex, "~%08x", digest);
    std::size_t taglio = massimo > 1 + 9 + CodaTemporaneoMassima ? massimo - 1 - 9 - CodaTemporaneoMassima : 0;
    taglio = std::min(taglio, nome.size());
    // Never half a UTF-8 character.
    while (taglio > 0 && (static_cast<unsigned char>(nome[taglio]) & 0xC0) == 0x80) --taglio;
    return "." + nome.substr(0, taglio) + hex;
}

// Whether `voce` is a temporary file whose name begins with `testa`: "." digits "-" digits ".tmp"
// follow it.
bool temporaneoDi(std::string_view voce, std::string_view testa) {
    if (voce.size() <= testa.size() + FineTemporaneo.size() || voce.substr(0, testa.size()) != testa ||
        voce.substr(voce.size() - FineTemporaneo.size()) != FineTemporaneo)
        return false;
    const std::string_view coda = voce.substr(testa.size(), voce.size() - testa.size() - FineTemporaneo.size());
    if (coda.size() < 4 || coda.front() != '.') return false;
    const auto trattino = coda.find('-');
    if (trattino == std::string_view::npos || trattino < 2 || trattino + 1 == coda.size()) return false;
    for (std::size_t i = 1; i < coda.size(); ++i)
        if (i != trattino && (coda[i] < '0' || coda[i] > '9')) return false;
    return true;
}

// Removes the temporary files that a save of the same target killed half-way left in `cartella`.
// Only those of the target's own name, and only when nothing has written to them for a while: a
// save in progress elsewhere (another process namespace, another machine sharing the folder)
// writes its file as it goes, and its process id says nothing here.
void rimuoviTemporaneiAbbandonati(const std::string& cartella, const std::string& testa) {
    DIR* d = ::opendir(cartella.c_str());
    if (d == nullptr) return;
    const auto adesso = static_cast<std::int64_t>(::time(nullptr));
    while (const dirent* voce = ::readdir(d)) {
        if (!temporaneoDi(voce->d_name, testa)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(d), voce->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            adesso - static_cast<std::int64_t>(st.st_mtime) > EtaTemporaneoAbbandonato)
            ::unlinkat(::dirfd(d), voce->d_name, 0);
    }
    ::closedir(d);
}

bool scriviTutto(int fd, const char* dati, std::size_t quanti, int& numero) {
    while (quanti > 0) {
        const ssize_t n = ::write(fd, dati, quanti);
        if (n < 0) {
            if (errno == EINTR) continue;
            numero = errno;
            return false;
        }
        dati += n;
        quanti -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// ---- ScritturaSicura ----

ScritturaSicura::ScritturaSicura(std::string percorso, Collegamenti collegamenti)
    : percorso_(std::move(percorso)), collegamenti_(collegamenti) {}

ScritturaSicura::~ScritturaSicura() {
    abbandona();
    std::free(buffer_);
}

bool ScritturaSicura::apri() {
    if (percorso_.empty() || percorso_.back() == '/') {
        errore_ = TestoErroreSistema(ENOENT);
        return false;
    }
    buffer_ = static_cast<char*>(std::malloc(Capacita));
    if (buffer_ == nullptr) {
        errore_ = "Memoria esaurita";
        return false;
    }
    // Saving through a link writes the file the link names; the link stays a link.
    int numero = 0;
    if (collegamenti_ == Collegamenti::Seguiti && !seguiCollegamenti(percorso_, numero)) {
        errore_ = TestoErroreSistema(numero);
        return false;
    }
    struct stat collegamento {};
    if (collegamenti_ == Collegamenti::Rifiutati && ::lstat(percorso_.c_str(), &collegamento) == 0 &&
        S_ISLNK(collegamento.st_mode)) {
        errore_ = TestoErroreSistema(EACCES);
        return false;
    }
    // A target that exists keeps its permissions; a new one gets the usual ones. One that may not
    // be written (read-only), or that is not a file (a named pipe, a device), is not replaced.
    struct stat st {};
    const bool esiste = ::stat(percorso_.c_str(), &st) == 0;
    if (esiste && S_ISDIR(st.st_mode)) {
        errore_ = TestoErroreSistema(EISDIR);
        return false;
    }
    if (esiste && (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                   ::access(percorso_.c_str(), W_OK) != 0)) {
        errore_ = TestoErroreSistema(EACCES);
        return false;
    }
    const std::string cartella = cartellaDi(percorso_);
    const std::string testa = testaTemporaneo(nomeDi(percorso_), nomeMassimo(cartella));
    rimuoviTemporaneiAbbandonati(cartella, testa);
    std::random_device caso;
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        temporaneo_ = cartella + "/" + testa + "." + std::to_string(::getpid()) + "-" + std::to_string(caso() % 1000000) +
                      std::string(FineTemporaneo);
        fd_ = ::open(temporaneo_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) break;
        if (errno != EEXIST) {
            const int numero = errno;
            temporaneo_.clear();
            errore_ = TestoErroreSistema(numero);
            return false;
        }
    }
    if (fd_ < 0) {
        temporaneo_.clear();
        errore_ = TestoErroreSistema(EEXIST);
        return false;
    }
    if (esiste) ::fchmod(fd_, st.st_mode & 07777);
    return true;
}

void ScritturaSicura::fallisci(int numero) {
    if (errore_.empty()) errore_ = TestoErroreSistema(numero);
}

void ScritturaSicura::svuota() {
    if (usati_ == 0) return;
    int numero = 0;
    if (!fallita() && fd_ >= 0 && !scriviTutto(fd_, buffer_, usati_, numero)) fallisci(numero);
    usati_ = 0;
}

void ScritturaSicura::scrivi(std::string_view byte) {
    while (!byte.empty()) {
        if (usati_ == Capacita) svuota();
        const std::size_t n = std::min(byte.size(), Capacita - usati_);
        std::memcpy(buffer_ + usati_, byte.data(), n);
        usati_ += n;
        byte.remove_prefix(n);
    }
}

void ScritturaSicura::scriviInteroRiga(std::int64_t valore) {
    if (Capacita - usati_ < 24) svuota();
    if (valore >= 0 && valore < 10) {
        buffer_[usati_++] = static_cast<char>('0' + valore);
    } else if (valore >= 10 && valore < 100) {
        buffer_[usati_++] = static_cast<char>('0' + valore / 10);
        buffer_[usati_++] = static_cast<char>('0' + valore % 10);
    } else {
        const auto r = std::to_chars(buffer_ + usati_, buffer_ + Capacita, valore);
        usati_ = static_cast<std::size_t>(r.ptr - buffer_);
    }
    buffer_[usati_++] = '\r';
    buffer_[usati_++] = '\n';
}

bool ScritturaSicura::conferma() {
    if (fd_ < 0) {
        if (errore_.empty()) errore_ = TestoErroreSistema(EBADF);
        return false;
    }
    svuota();
    if (!fallita() && ::fsync(fd_) != 0) fallisci(errno);
    if (::close(fd_) != 0 && !fallita()) fallisci(errno);
    fd_ = -1;
    if (!fallita() && ::rename(temporaneo_.c_str(), percorso_.c_str()) != 0) fallisci(errno);
    if (fallita()) {
        ::unlink(temporaneo_.c_str());
        temporaneo_.clear();
        return false;
    }
    temporaneo_.clear();
    // The rename itself reaches the disk with the folder.
    const int cartella = ::open(cartellaDi(percorso_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella >= 0) {
        ::fsync(cartella);
        ::close(cartella);
    }
    return true;
}

void ScritturaSicura::abbandona() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporaneo_.empty()) {
        ::unlink(temporaneo_.c_str());
        temporaneo_.clear();
    }
    usati_ = 0;
}

// ---- LetturaRighe ----

LetturaRighe::~LetturaRighe() {
    if (fd_ >= 0) ::close(fd_);
    std::free(buffer_);
}

bool LetturaRighe::apri(const std::string& percorso) {
    // Opened without waiting, so that a named pipe or a device can't hold the program: only a
    // regular file is read, and it then reads as usual.
    fd_ = ::open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        errore_ = TestoErroreSistema(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        errore_ = TestoErroreSistema(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errore_ = S_ISDIR(st.st_mode) ? TestoErroreSistema(EISDIR) : std::string("Il percorso non indica un file");
        return false;
    }
    const int stato = ::fcntl(fd_, F_GETFL);
    if (stato < 0 || ::fcntl(fd_, F_SETFL, stato & ~O_NONBLOCK) != 0) {
        errore_ = TestoErroreSistema(errno);
        return false;
    }
    dimensione_ = static_cast<std::uint64_t>(st.st_size);
    buffer_ = static_cast<char*>(std::malloc(Capacita));
    if (buffer_ == nullptr) {
        errore_ = "Memoria esaurita";
        return false;
    }
    return true;
}

void LetturaRighe::riempi(std::size_t quanti) {
    if (fine_ - inizio_ >= quanti || eof_ || fd_ < 0) return;
    if (inizio_ > 0) {
        std::memmove(buffer_, buffer_ + inizio_, fine_ - inizio_);
        fine_ -= inizio_;
        inizio_ = 0;
    }
    while (fine_ - inizio_ < quanti && !eof_ && fine_ < Capacita) {
        const ssize_t n = ::read(fd_, buffer_ + fine_, Capacita - fine_);
        if (n < 0) {
            if (errno == EINTR) continue;
            fallisci(TestoErroreSistema(errno));
            eof_ = true;
        } else if (n == 0) {
            eof_ = true;
        } else {
            fine_ += static_cast<std::size_t>(n);
        }
    }
}

bool LetturaRighe::finita() {
    riempi(1);
    return inizio_ == fine_;
}

bool LetturaRighe::riga(std::string_view& testo, bool soloCrLf) {
    if (!errore_.empty()) return false;
    std::size_t cercato = 0;   // bytes already searched
    for (;;) {
        const char* base = buffer_ + inizio_;
        const std::size_t disponibili = fine_ - inizio_;
        const void* lf = disponibili > cercato ? std::memchr(base + cercato, '\n', disponibili - cercato) : nullptr;
        if (lf != nullptr) {
            const auto pos = static_cast<std::size_t>(static_cast<const char*>(lf) - base);
            std::size_t lunghezza = pos;
            if (pos > 0 && base[pos - 1] == '\r') --lunghezza;
            else if (soloCrLf) {
                fallisci("riga senza CR LF");
                return false;
            }
            testo = std::string_view(base, lunghezza);
            inizio_ += pos + 1;
            consumati_ += pos + 1;
            return true;
        }
        cercato = disponibili;
        if (disponibili >= RigaMassima) {
            fallisci("riga troppo lunga");
            return false;
        }
        if (eof_) {
            if (disponibili == 0) return false;
            if (soloCrLf) {
                fallisci("ultima riga senza CR LF");
                return false;
            }
            testo = std::string_view(base, disponibili);
            // A last line without its end: a trailing CR is not part of it.
            if (!testo.empty() && testo.back() == '\r') testo.remove_suffix(1);
            inizio_ = fine_;
            consumati_ += disponibili;
            return true;
        }
        riempi(disponibili + 1);
        if (!errore_.empty()) return false;
    }
}

bool LetturaRighe::interoRiga(std::int64_t& valore) {
    if (!errore_.empty()) return false;
    // A whole number of 32 bits, its sign and CR LF fit in 14 bytes; a longer line is not one.
    if (fine_ - inizio_ < 16) riempi(16);
    const char* p = buffer_ + inizio_;
    const char* fine = buffer_ + fine_;
    const char* q = p;
    bool negativo = false;
    if (q < fine && *q == '-') {
        negativo = true;
        ++q;
    }
    const char* cifre = q;
    std::int64_t v = 0;
    while (q < fine && *q >= '0' && *q <= '9' && q - cifre < 11) v = v * 10 + (*q++ - '0');
    if (q == cifre || fine - q < 2 || q[0] != '\r' || q[1] != '\n') {
        if (inizio_ == fine_ && eof_) fallisci("il file finisce prima del suo ultimo valore");
        else fallisci("un valore non è un numero intero");
        return false;
    }
    valore = negativo ? -v : v;
    const auto usati = static_cast<std::size_t>(q + 2 - p);
    inizio_ += usati;
    consumati_ += usati;
    return true;
}

} // namespace quintora
