#pragma once
// The archive of draws in the database (table sestine on DbArchivio): reading it in id order,
// appending a draw, deleting one with the renumbering of the later ids, and the statistics of the
// whole archive for the windows that need them without showing the delay and frequency windows.
// Every statement is parameterised; every writer runs in one transaction.
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/archive/estrazione.h"

namespace quintora {

class Contesto;

// The one query every reader of the archive runs.
inline const QString QueryArchivio = QStringLiteral("select * from sestine order by id");

// Prefix of the message shown when a write to the archive fails.
inline const QString MsgErroreSeguente = QStringLiteral("Si è verificato l'errore seguente: ");

// The message of a failed delay computation (title "ERRORE", critical icon).
inline const QString MsgErroreElaborazione = QStringLiteral(
    "Si è verificato un errore! Controllare che l'archivio delle colonne sia presente nella directory del "
    "progamma e che contenga un numero di sestine sufficiente a garantire l'elaborazione.");
inline const QString TitoloErroreElaborazione = QStringLiteral("ERRORE");

// Reads every draw in id order. Empty fields, and numbers outside 0..90, read as 0. Returns false
// with the database's text in `errore` when the table can't be read (`archivio` is then empty).
bool LeggiArchivio(std::vector<Estrazione>& archivio, QString& errore);

// The date of the archive's last draw (the highest id) read on `db`, nothing for an empty archive.
// False, with the database's text, when the table can't be read.
bool DataUltimaEstrazione(const QSqlDatabase& db, std::optional<QString>& data, QString& errore);

// What a hand entry did to the archive.
struct EsitoAggiunta {
    std::int32_t id = 0;                     // the new draw's id; 0 when nothing was stored
    std::optional<Estrazione> giaInArchivio; // the archived draw that refused the entry
    QString errore;                          // the database's text when the write failed
};

// Appends a checked hand entry as the new last draw: id = highest + 1 (1 in an empty table), the
// six numbers as given (ascending), the jolly, the date, Pari, DisPari and somma. One draw per date
// and per drawing: when the archive holds a draw of the entry's date, or the same six numbers and
// jolly dated up to GiorniAttornoEstrazione days before it (the same drawing, already archived by the
// update or by hand; a jolly of 0, left empty, on either side matches any), nothing is stored and
// `giaInArchivio` is that draw. One transaction: on
// failure nothing is stored.
EsitoAggiunta AggiungiEstrazione(const Estrazione& estrazione);

// The refusal of a hand entry `nuova` by the archived draw `archiviata` that holds its date or its
// drawing, naming it (title "Attenzione", exclamation icon).
QString MsgGiaInArchivio(const Estrazione& archiviata, const Estrazione& nuova);

// Puts a checked draw into the archive at its date's place, inside the transaction the caller holds
// on `db`: before the first draw dated later (in id order), whose id it takes, the ids from there on
// moving up by one; at the end, with the highest id + 1, when none is later. So ids stay 1..N
// without gaps, in date order. Writes every field. Returns the id it took, or 0 with the error text
// (the caller rolls back).
std::int32_t InserisciEstrazioneAlSuoPosto(QSqlDatabase& db, const Estrazione& estrazione, QString& errore);

// Moves an archived draw to another date, or gives it other numbers, inside the transaction the
// caller holds on `db`: the first row in id order with the date and the seven numbers of
// `archiviata` leaves its place (the later ids moving down by one) and `nuova` goes in at the place
// of its date as InserisciEstrazioneAlSuoPosto puts it. Returns the id it took, or 0 with the error
// text (the caller rolls back).
// `scritta`, when given, receives the row's numbers as stored (TestoRigaArchiviata).
std::int32_t SpostaEstrazione(QSqlDatabase& db, const Estrazione& archiviata, const Estrazione& nuova, QString& errore,
                              QString* scritta = nullptr);

// Takes away, inside the transaction the caller holds on `db`, the first row in id order with the
// date and the seven numbers of `archiviata` (each number as every reader takes it), the later ids
// moving down by one unless another row shares its id. `scritta`, when given, receives the row's
// seven numbers as stored, "1 2 3 4 5 65565 jolly 6" (an empty field as "-"). False with the error
// text when the row can't be found or taken away (the caller rolls back).
bool TogliEstrazione(QSqlDatabase& db, const Estrazione& archiviata, QString& errore, QString* scritta = nullptr);

// Deletes the draw with the given id and lowers by one the id of every later draw, in one
// transaction: on any failure nothing changes and `errore` holds the database's text.
bool EliminaEstrazione(std::int32_t id, QString& errore);

// The number of archived draws as the archive window counts it. When the archive window is already
// loaded (for instance on screen under the caller) its count is read and the window is left alone;
// otherwise it is loaded hidden, counted and unloaded again.
std::int32_t NumeroEstrazioniArchiviate(Contesto& c);

// The delay statistics of the whole archive, as the delay window computes them at its opening with
// an empty box ("Esamina le ultime", N = D): StatisticheNumeri column 1, ClassificaNumeri and
// ConteggioNumeri. Runs on the archive directly, so a delay window that is open keeps its own range
// and figures. On failure (no archive, empty archive) shows the "ERRORE" box and returns 0, the
// archive size that a caller then reads; otherwise returns D.
std::int32_t CalcolaRitardiArchivio(Contesto& c);

// The presence statistics of the whole archive, as the frequency window computes them at its opening:
// StatisticheNumeri column 2, ClassificaNumeri and ConteggioNumeri. Never shows a message: a table
// that can't be read counts as an empty archive. Returns D.
std::int32_t CalcolaPresenzeArchivio(Contesto& c);

} // namespace quintora
