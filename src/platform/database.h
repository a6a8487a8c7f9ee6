#pragma once
// The connection to the program's database archivio.db (SQLite through Qt SQL), opened once at
// start-up under the connection name "DbArchivio" and closed at exit. Every table access runs its
// own QSqlQuery on DbArchivio().
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace quintora {

inline const QString NomeConnessioneArchivio = QStringLiteral("DbArchivio");
inline const QString NomeFileArchivio = QStringLiteral("archivio.db");

// Opens `percorso` as DbArchivio. A missing file is a failure (it is never created) and so is a
// file that is not a readable database; `errore` then receives the database engine's text.
bool ApriDbArchivio(const QString& percorso, QString& errore);
// Whether the open DbArchivio holds every table of `tabelle` (names compared without regard to
// case, as the database engine does). When one is missing, `errore` names it.
bool ArchivioConTabelle(const QStringList& tabelle, QString& errore);
// The open connection (invalid when not open).
QSqlDatabase DbArchivio();
bool DbArchivioAperto();
// DbArchivio() into `db`; false, with "Il database non è aperto.", when it is not open.
bool ConnessioneArchivio(QSqlDatabase& db, QString& errore);
// The same with a transaction started on it; false, with the reason, when it can't be started.
bool TransazioneArchivio(QSqlDatabase& db, QString& errore);
// Closes and removes the connection; nothing happens when it is not open.
void ChiudiDbArchivio();

// The text of a failed statement for the user: the database's own words, else the driver's,
// else `riserva`.
QString TestoErroreDatabase(const QSqlError& errore, const QString& riserva);

} // namespace quintora
