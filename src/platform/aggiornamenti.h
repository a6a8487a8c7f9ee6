#pragma once
// The signed version file and the check for a new version of the program.
#include <QString>
#include <functional>
#include <optional>

namespace quintora {

// What a version file says once its signature has been verified.
struct VersioneVerificata {
    QString versione;       // as written in the file; may be unreadable
    QString sha256Update;   // SHA-256 of the installer, 64 lower-case hex digits
};

// Reads the version file at `percorso` (layout in engine/core/versione.h) and verifies its Ed25519
// signature with `chiavePubblicaHex` (64 hex digits). Empty when the file is missing, unsigned,
// tampered with, signed by another key, or the key is not a valid key.
std::optional<VersioneVerificata> VerificaFileVersione(const QString& percorso, const QString& chiavePubblicaHex);

// The version text of a verified version file, or an empty text.
QString LeggiVersioneFile(const QString& percorso, const QString& chiavePubblicaHex);

// True when the SHA-256 of the file equals `sha256Hex` (any case).
bool Sha256FileUguale(const QString& percorso, const QString& sha256Hex);

inline constexpr const char* NomeFileAggiornamenti = "update.txt";
inline constexpr const char* NomeInstallatore = "update";
// The whole download of the version file must end within this (milliseconds): the check holds the
// main window meanwhile, and a server that accepts the connection and then stalls must not.
inline constexpr qint64 ScadenzaControlloVersione = 4'000;

struct ParametriControlloAggiornamenti {
    QString cartellaProgramma;
    QString versioneProgramma;   // "major.minor.revision" of the running program
    QString chiavePubblicaHex;   // from the settings of the shipped database
    // Asks a Yes/No question without icon; returns true on Yes.
    std::function<bool(const QString& testo, const QString& titolo)> chiedi;
    // Starts the installer; returns whether it started. Defaults to a detached process.
    std::function<bool(const QString& programma)> avvia;
};

enum class EsitoControlloAggiornamenti {
    NessunaOfferta,       // nothing to offer, or a step failed (never a message)
    OffertaRifiutata,     // the user answered No
    InstallatoreAvviato,  // the caller must end the program at once
};

// The new-version check: reads update.txt of the program folder (URL of the version file on line
// 1, its base name on line 2, at most three lines), downloads "<name>.upd" into the program folder,
// verifies its signature and, when it names a version strictly newer than the program's and the
// installer "update" of the program folder matches the SHA-256 it carries, asks
// "nuova versione disponibile di Quintora3\r\nAggiornare adesso?". On Yes the installer is
// checked once more and started. update.txt, the version file and the installer are read only when
// they are regular files (a named pipe is refused at once); the download never writes through a
// link or into a pipe named like the version file (ScaricaFile) and gives up after
// ScadenzaControlloVersione.
EsitoControlloAggiornamenti ControllaAggiornamenti(const ParametriControlloAggiornamenti& parametri);

} // namespace quintora
