/*
 * Manages the single named SQLite connection that the program reads its archive through.
 * ApriDbArchivio first closes any earlier connection, then adds, opens and probes a new one, and
 * removes it again on failure, so the name stays registered only while an open database stands
 * behind it. The other functions look the connection up by name without opening it, and report
 * failures as text the caller shows.
 */
#include "platform/database.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace quintora {

bool ApriDbArchivio(const QString& percorso, QString& errore) {
    // Removing the old connection first lets addDatabase reuse the same name without Qt replacing
    // a connection that is still registered.
    ChiudiDbArchivio();
    const QFileInfo info(percorso);
    if (!info.exists() || !info.isFile()) {
        // SQLite would create an empty database here: refuse instead.
        errore = QStringLiteral("Impossibile trovare il file '%1'.").arg(info.absoluteFilePath());
        return false;
    }
    bool aperto = false;
    {
        // The handle lives only inside this block, so no copy of it is held when ChiudiDbArchivio
        // removes the connection below; Qt warns when a connection still in use is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), NomeConnessioneArchivio);
        db.setDatabaseName(percorso);
        if (!db.open()) {
            errore = db.lastError().text();
        } else {
            // Opening is lazy in SQLite: reading the catalogue proves that the file is a database.
            QSqlQuery prova(db);
            if (!prova.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !prova.next()) {
                errore = prova.lastError().text();
                // Some failures carry no text at all; a fixed text keeps the caller from showing
                // an empty message.
                if (errore.trimmed().isEmpty()) errore = QStringLiteral("file is not a database");
            } else {
                aperto = true;
            }
        }
    }
    if (!aperto) ChiudiDbArchivio();
    return aperto;
}

bool ArchivioConTabelle(const QStringList& tabelle, QString& errore) {
    QSqlQuery q(DbArchivio());
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        errore = q.lastError().text();
        return false;
    }
    QStringList presenti;
    while (q.next()) presenti << q.value(0).toString();
    for (const QString& t : tabelle) {
        // The comparison ignores case, so "Tabella" and "tabella" count as the same table.
        if (!presenti.contains(t, Qt::CaseInsensitive)) {
            errore = QStringLiteral("Il database '%1' non è l'archivio del programma: manca la tabella %2.")
                         .arg(QFileInfo(DbArchivio().databaseName()).absoluteFilePath(), t);
            return false;
        }
    }
    return true;
}

QSqlDatabase DbArchivio() {
    if (!QSqlDatabase::contains(NomeConnessioneArchivio)) return QSqlDatabase();
    // Passing false fetches the connection as it stands; it is never opened here.
    return QSqlDatabase::database(NomeConnessioneArchivio, false);
}

bool DbArchivioAperto() { return DbArchivio().isOpen(); }

void ChiudiDbArchivio() {
    if (!QSqlDatabase::contains(NomeConnessioneArchivio)) return;
    {
        // The copy is scoped as in ApriDbArchivio, so it is gone before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::database(NomeConnessioneArchivio, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(NomeConnessioneArchivio);
}

bool ConnessioneArchivio(QSqlDatabase& db, QString& errore) {
    db = DbArchivio();
    if (db.isOpen()) return true;
    errore = QStringLiteral("Il database non è aperto.");
    return false;
}

bool TransazioneArchivio(QSqlDatabase& db, QString& errore) {
    if (!ConnessioneArchivio(db, errore)) return false;
    if (db.transaction()) return true;
    errore = TestoErroreDatabase(db.lastError(), QStringLiteral("transazione non avviata"));
    return false;
}

QString TestoErroreDatabase(const QSqlError& errore, const QString& riserva) {
    QString t = errore.databaseText().trimmed();
    if (t.isEmpty()) t = errore.text().trimmed();
    return t.isEmpty() ? riserva : t;
}

} // namespace quintora
