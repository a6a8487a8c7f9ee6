/*
 * Keeps the ledger of winnings, the single row of table Vincite. The row is read with its rowid,
 * and amounts go between the REAL euro columns and Denaro units. Adding an outcome reads the row
 * inside a transaction and adds to it in memory with AggiungiEsito. It then writes all six counts
 * and both sums back to that rowid. Any failure rolls the transaction back.
 */
#include "app/checking/registro_vincite.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "platform/database.h"

namespace quintora {

namespace {

// Column names in the order of RegistroVincite::conteggi; the UPDATE binds its values in this same
// order, so the two must not drift apart.
const char* const CampiConteggi[CategoriePremiate] = {"sei", "cinquepiuuno", "cinque", "quattro", "tre", "due"};

// A stored euro amount becomes whole units: the value is multiplied by UnEuro and rounded to the
// nearest integer, so fractions below one unit are lost.
Denaro DenaroDa(const QVariant& v) { return static_cast<Denaro>(std::llround(v.toDouble() * static_cast<double>(UnEuro))); }
double EuroDa(Denaro d) { return static_cast<double>(d) / static_cast<double>(UnEuro); }

// Reads the row with its rowid on `db`.
bool Leggi(QSqlDatabase& db, RegistroVincite& r, qlonglong& rowid, QString& errore) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // LIMIT 1 with ORDER BY rowid takes the lowest rowid when the table holds more than one row;
    // that rowid is what the update later targets.
    if (!q.exec(QStringLiteral("SELECT rowid, sei, cinquepiuuno, cinque, quattro, tre, due, sommavinta, sommaspesa "
                               "FROM Vincite ORDER BY rowid LIMIT 1"))) {
        errore = TestoErroreDatabase(q.lastError(), QStringLiteral("lettura della tabella Vincite non riuscita"));
        return false;
    }
    if (!q.next()) {
        errore = QStringLiteral("la tabella Vincite non ha la sua riga");
        return false;
    }
    rowid = q.value(0).toLongLong();
    // Result columns 1..6 are the six counts, in the same order as CampiConteggi.
    for (int i = 0; i < CategoriePremiate; ++i) r.conteggi[static_cast<std::size_t>(i)] = q.value(i + 1).toLongLong();
    r.sommavinta = DenaroDa(q.value(7));
    r.sommaspesa = DenaroDa(q.value(8));
    return true;
}

} // namespace

bool LeggiRegistroVincite(RegistroVincite& registro, QString& errore) {
    QSqlDatabase db;
    if (!ConnessioneArchivio(db, errore)) return false;
    qlonglong rowid = 0;
    return Leggi(db, registro, rowid, errore);
}

bool AggiungiAlRegistroVincite(const std::array<std::int64_t, CategoriePremiate>& conteggi, Denaro vinta, Denaro spesa,
                               QString& errore) {
    QSqlDatabase db;
    if (!TransazioneArchivio(db, errore)) return false;
    // Every failure after the transaction opened goes through here: it sets the text, rolls back
    // and yields false, so nothing partial is committed.
    auto annulla = [&](const QString& testo) {
        errore = testo;
        db.rollback();
        return false;
    };
    RegistroVincite r;
    qlonglong rowid = 0;
    if (!Leggi(db, r, rowid, errore)) return annulla(errore);
    // AggiungiEsito refuses a sum that would overflow; the row is left untouched.
    if (!AggiungiEsito(r, conteggi, vinta, spesa)) return annulla(QStringLiteral("importo troppo grande"));
    QString sql = QStringLiteral("UPDATE Vincite SET ");
    // Builds "sei = ?, cinquepiuuno = ?, … due = ?, " so the six counts take the first six
    // placeholders.
    for (const char* campo : CampiConteggi) sql += QString::fromLatin1(campo) + QStringLiteral(" = ?, ");
    sql += QStringLiteral("sommavinta = ?, sommaspesa = ? WHERE rowid = ?");
    QSqlQuery u(db);
    if (!u.prepare(sql)) return annulla(TestoErroreDatabase(u.lastError(), QStringLiteral("aggiornamento non riuscito")));
    for (std::int64_t n : r.conteggi) u.addBindValue(static_cast<qlonglong>(n));
    u.addBindValue(EuroDa(r.sommavinta));
    u.addBindValue(EuroDa(r.sommaspesa));
    u.addBindValue(rowid);
    // An update that touches no row, for example because the row vanished, counts as a failure
    // too.
    if (!u.exec() || u.numRowsAffected() != 1)
        return annulla(TestoErroreDatabase(u.lastError(), QStringLiteral("aggiornamento non riuscito")));
    if (!db.commit()) return annulla(TestoErroreDatabase(db.lastError(), QStringLiteral("salvataggio non riuscito")));
    return true;
}

} // namespace quintora
