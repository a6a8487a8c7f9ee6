#pragma once
// Extraction of a zip archive into a folder, through libzip.
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>

namespace quintora {

enum class EsitoZip {
    Estratto,         // every entry written
    ArchivioAssente,  // no archive: the folder was created, nothing else; not a failure
    Fallito,          // the failure was reported through the callback
};

// Shows a failure: a critical message box with the given text and title. The windows call the
// two-argument DecomprimiZip of app/core/servizi_programma.h, which passes the message layer; tests
// record the call.
using SegnalaErrore = std::function<void(const QString& testo, const QString& titolo)>;

inline constexpr const char* MessaggioUnzipFallito = "Impossibile effettuare unzip!";
// Cap on the total size of what one archive may write.
inline constexpr qint64 LimiteZipPredefinito = 2LL * 1024 * 1024 * 1024;

// Caps on what one archive may write: the whole of it, any one entry, and the number of entries
// written.
struct LimitiZip {
    qint64 totale;
    qint64 voce;
    qint64 voci = std::numeric_limits<qint64>::max();
};

// Why an extraction failed: the entry at fault, by its name as stored in the archive (empty when
// the fault is the archive's as a whole), and what is wrong, in a few words that read after it and
// a colon ("10N_G3.mtr: più di 32 MiB"; "p.zip: non è un archivio zip leggibile").
struct ErroreZip {
    QString voce;
    QString motivo;
};

// The names of the entries of `zip` as stored, in archive order. False when it can't be read,
// with `errore` saying why.
bool NomiVociZip(const QString& zip, QStringList& nomi, ErroreZip* errore = nullptr);

// Where an entry named `nome` (as stored) would land in the folder it is extracted into; '/' and
// '\' both separate folders.
enum class PosizioneVoceZip {
    Dentro,      // a path inside the folder
    Fuori,       // out of it: an absolute name, or ".." above the folder ("porta fuori dalla cartella")
    NonAmmessa,  // no name a file may have: ':', a control character, ".." within the path, no name
                 // at all ("nome non ammesso per un file")
};
PosizioneVoceZip PosizioneVoce(const QString& nome);

// Writes every entry of `zip` that `accetta` chooses by its name as stored (all when not given)
// into the existing folder `cartella`, replacing files of the same name, as DecomprimiZip below
// does, but shows nothing; entries not chosen are skipped unread. A chosen entry that is not
// PosizioneVoceZip::Dentro refuses the archive, for the reason told above. False on any failure (a
// missing or damaged archive, an entry refused, a size above a limit, a write that fails), with
// `errore` saying why. Each entry counts against `limiti.voce` and all of them against
// `limiti.totale`, by their declared sizes before anything is written and by the bytes actually
// written; an archive of more than `limiti.voci` entries to write is refused before anything is
// written. Files already written stay on failure.
bool EstraiZip(const QString& zip, const QString& cartella, const LimitiZip& limiti,
               const std::function<bool(const QString& nome)>& accetta = {}, ErroreZip* errore = nullptr);

// Creates `cartella` when missing (its parent must exist), then writes every entry of `zip` into
// it, replacing files of the same name. Entries that would land outside the folder (absolute
// names, "..", symbolic links) or whose names no file may have make the whole archive refused
// before anything is written, and so
// does a total declared size above `limite`; the bytes actually written count against `limite` as
// well, so an entry holding more than it declares stops the extraction. Every file is written to a temporary file first and renamed,
// so a failure never leaves a half-written file in place. On failure `segnala` is called once with
// "Impossibile effettuare unzip!" and the program's title "Quintora3".
//
// `accetta`, when given, chooses the entries by their name as stored in the archive: the others
// are skipped unread (a package keeps only its matrix files this way).
EsitoZip DecomprimiZip(const QString& zip, const QString& cartella, const SegnalaErrore& segnala,
                       qint64 limite = LimiteZipPredefinito,
                       const std::function<bool(const QString& nome)>& accetta = {});

} // namespace quintora
