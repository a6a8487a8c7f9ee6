#pragma once
// The saved-system file between the system in memory and the disk: the values gathered from the
// system, the conditions editor and the shares table, and put back into them. The format is
// engine/persistence/file_sistema.h; the commands that call these are in comandi_file.h.
#include <QString>

#include "engine/persistence/file_sistema.h"

namespace quintora {

class Contesto;

// The values of the file as the system in memory, the conditions editor (loaded when it is not)
// and the system's shares stand now. Item 30 carries the per-number figures that the evaluator
// reads. False, with the error's text, when the shares can't be read.
bool RaccogliDatiSistema(Contesto& c, DatiFileSistema& d, QString& errore);

// Writes the system to the current file (Contesto::NomeFileSistema). Nothing, and false, when
// there is none. Asks whether to leave out the conditioned columns of a reduced system that has
// more than 500,000 of them. On success sets the title to the file's and returns true. On failure
// (the shares that can't be read among them) shows the I/O error, leaves the title, the system and
// the file on disk as they were and returns false. The hourglass shows while it works.
bool SalvaSistema(Contesto& c);

// Opens the file `percorso` (already the current file) in place of the system in memory, the
// conditions editor and the shares. The whole file is read and checked before anything of it is
// taken. On success the title names the file. On failure shows the incompatible-file message, empties
// the system as "Nuovo sistema" does (no current file, "Salva" disabled) and returns false.
// The file progress box stays loaded for the command to close. When the shares of a file that was
// opened can't be stored in the database, says so and keeps them in memory
// (Contesto::QuoteInSospeso), still returning true: the system is open, but not saved with its shares.
bool CaricaSistema(Contesto& c, const QString& percorso);

// The message of a file that can't be opened.
inline const QString MsgFileIncompatibile =
    QStringLiteral("Il file che si è tentato di aprire non è compatibile con Quintora 3.0.\rImpossibile proseguire.");
// The message of a system opened whose shares could not be stored in the database (%1: the cause).
inline const QString MsgQuoteNonCaricate = QStringLiteral(
    "Impossibile caricare le quote del sistema: %1.\rIl sistema è stato aperto e le sue quote sono conservate in "
    "memoria: saranno salvate con il sistema.");
// The question of a reduced system with many conditioned columns.
inline const QString MsgSalvareCondizionate = QStringLiteral(
    "Il sistema in memoria contiene un numero molto alto di colonne; non salvando le colonne condizionate si potrà "
    "risparmiare molto spazio su disco, tuttavia aprendo in seguito il file le colonne condizionate non saranno "
    "disponibili.\rSalvare le colonne condizionate?");

} // namespace quintora
