/*
 * Keeps the table of draws in the archive database in order: it reads it, appends a hand entry,
 * puts a draw at its date's place, moves or takes away a draw, deletes one by id, and computes
 * whole-archive statistics. Ids are kept as the sequence 1..N in date order: an insertion shifts
 * the later ids up to free its place, a removal shifts them down to close the gap. The functions
 * that open their own transaction (the hand append and the delete by id) roll back on any failure.
 * The others work inside a transaction the caller holds and leave the rollback to it, which lets a
 * move chain the removal and the insertion.
 */
#include "app/archive/archivio.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include "app/archive/aggiorna_archivio.h"
#include "app/archive/form12.h"
#include "app/core/contesto.h"
#include "engine/archive/aggiornamento.h"
#include "engine/archive/statistiche.h"
#include "platform/database.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {

// Ends a transaction that failed: rolls back and keeps the first error text.
bool Annulla(QSqlDatabase& db, QString& errore, const QString& testo) {
    // The given text is stored before the rollback, whose own outcome is ignored, so the caller
    // sees the failure that caused it; the constant false lets a caller return the call's result
    // directly.
    errore = testo;
    db.rollback();
    return false;
}

} // namespace

bool LeggiArchivio(std::vector<Estrazione>& archivio, QString& errore) {
    archivio.clear();
    QSqlDatabase db;
    if (!ConnessioneArchivio(db, errore)) return false;
    QSqlQuery q(db);
    // The rows are read once, front to back, so the driver need not keep them for scrolling back.
    q.setForwardOnly(true);
    if (!q.exec(QueryArchivio)) {
        errore = TestoErroreDatabase(q.lastError(), QStringLiteral("lettura dell'archivio non riuscita"));
        return false;
    }
    // Columns are found by name, so "select *" works whatever their order; a column that is absent
    // gives -1 and that field keeps its default.
    const QSqlRecord r = q.record();
    const int cId = r.indexOf(QStringLiteral("id"));
    const int cData = r.indexOf(QStringLiteral("estrazione"));
    // Index 0 stays unused so that cNum[k] matches the column numk.
    int cNum[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    for (int k = 1; k <= 7; ++k) cNum[k] = r.indexOf(QStringLiteral("num%1").arg(k));
    while (q.next()) {
        Estrazione e;
        if (cId >= 0) e.id = q.value(cId).toInt();
        if (cData >= 0) e.estrazione = q.value(cData).toString().toStdString();
        for (int k = 1; k <= 7; ++k)
            if (cNum[k] >= 0) e.num[static_cast<std::size_t>(k)] = NumeroArchiviato(q.value(cNum[k]).toLongLong());
        archivio.push_back(std::move(e));
    }
    // next() also returns false on an error, not only at the end; a partial read is thrown away so
    // the caller never gets a truncated archive.
    if (q.lastError().isValid()) {
        errore = TestoErroreDatabase(q.lastError(), QStringLiteral("lettura dell'archivio non riuscita"));
        archivio.clear();
        return false;
    }
    return true;
}

bool DataUltimaEstrazione(const QSqlDatabase& db, std::optional<QString>& data, QString& errore) {
    data.reset();
    QSqlQuery q(db);
    // The highest id is the last draw; when two rows share it, the one with the higher rowid is
    // taken.
    if (!q.exec(QStringLiteral("select estrazione from sestine order by id desc, rowid desc limit 1"))) {
        errore = TestoErroreDatabase(q.lastError(), QStringLiteral("lettura dell'archivio non riuscita"));
        return false;
    }
    // An empty table leaves `data` reset and still succeeds.
    if (q.next()) data = q.value(0).toString();
    return true;
}

namespace {

// Writes one whole row of sestine with the given id: date, the six numbers as given, the jolly,
// Pari, DisPari and somma.
bool scriviRiga(QSqlDatabase& db, std::int32_t id, const Estrazione& e, QString& errore) {
    // Pari, DisPari and somma come from the six main numbers alone: num[1..6] become sei[0..5] and
    // the jolly is left out.
    std::array<std::int16_t, 6> sei{};
    for (std::size_t k = 0; k < 6; ++k) sei[k] = e.num[k + 1];
    const ParametriSestina p = CalcolaParametri(sei);
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral(
        "insert into sestine (id, estrazione, num1, num2, num3, num4, num5, num6, num7, Pari, DisPari, somma) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    ins.addBindValue(id);
    ins.addBindValue(QString::fromStdString(e.estrazione));
    for (std::size_t k = 1; k <= 7; ++k) ins.addBindValue(static_cast<int>(e.num[k]));
    ins.addBindValue(static_cast<int>(p.Pari));
    ins.addBindValue(static_cast<int>(p.DisPari));
    ins.addBindValue(static_cast<int>(p.somma));
    if (ins.exec()) return true;
    errore = TestoErroreDatabase(ins.lastError(), QStringLiteral("inserimento non riuscito"));
    return false;
}

// The single integer a query gives (0 for an empty or NULL answer); false with the error text.
bool intero(QSqlQuery& q, std::int32_t& valore, QString& errore) {
    if (!q.exec() || !q.next()) {
        errore = TestoErroreDatabase(q.lastError(), QStringLiteral("lettura dell'archivio non riuscita"));
        return false;
    }
    // max() on an empty table answers one NULL row, read here as 0, so the caller's id + 1 gives
    // 1.
    valore = q.value(0).isNull() ? 0 : q.value(0).toInt();
    return true;
}

} // namespace

EsitoAggiunta AggiungiEstrazione(const Estrazione& e) {
    EsitoAggiunta esito;
    QSqlDatabase db;
    if (!TransazioneArchivio(db, esito.errore)) return esito;
    // Read in the same transaction as the write: a second click can't store the date twice. The
    // draw of the same date first, else the same drawing a few days earlier.
    QSqlQuery stessa(db);
    // Twelve values are bound in placeholder order: the date, the window [date −
    // GiorniAttornoEstrazione, date), the seven numbers, the jolly again for the "? = 0" wildcard,
    // and the date for the ordering. The ordering prefers a row of the same date, then the most
    // recent match.
    stessa.prepare(QStringLiteral("select id, estrazione, num1, num2, num3, num4, num5, num6, num7 from sestine "
                                  "where estrazione = ? or (estrazione >= ? and estrazione < ? and num1 = ? and num2 = ? "
                                  "and num3 = ? and num4 = ? and num5 = ? and num6 = ? and (num7 = ? or num7 = 0 or ? = 0)) "
                                  "order by estrazione = ? desc, estrazione desc, id limit 1"));
    const QString data = QString::fromStdString(e.estrazione);
    stessa.addBindValue(data);
    stessa.addBindValue(QString::fromStdString(DataDopo(e.estrazione, -GiorniAttornoEstrazione)));
    stessa.addBindValue(data);
    for (std::size_t k = 1; k <= 7; ++k) stessa.addBindValue(static_cast<int>(e.num[k]));
    stessa.addBindValue(static_cast<int>(e.num[7]));
    stessa.addBindValue(data);
    if (!stessa.exec()) {
        Annulla(db, esito.errore, TestoErroreDatabase(stessa.lastError(), QStringLiteral("lettura dell'archivio non riuscita")));
        return esito;
    }
    if (stessa.next()) {
        Estrazione a;
        a.id = stessa.value(0).toInt();
        a.estrazione = stessa.value(1).toString().toStdString();
        for (std::size_t k = 1; k <= 7; ++k) a.num[k] = NumeroArchiviato(stessa.value(static_cast<int>(k + 1)).toLongLong());
        esito.giaInArchivio = a;
        // The open statement is finished before the rollback; nothing was written, so a refusal
        // leaves the archive as it was.
        stessa.finish();
        db.rollback();
        return esito;
    }
    stessa.finish();
    QSqlQuery massimo(db);
    massimo.prepare(QStringLiteral("select max(id) from sestine"));
    std::int32_t id = 0;
    if (!intero(massimo, id, esito.errore)) {
        db.rollback();
        return esito;
    }
    massimo.finish();
    // Example: with max(id) 57 the entry is written as 58, inside the same transaction as the
    // read.
    ++id;
    if (!scriviRiga(db, id, e, esito.errore)) {
        db.rollback();
        return esito;
    }
    // A failed commit is rolled back and esito.id stays 0, so the caller reads that nothing was
    // stored.
    if (!db.commit()) {
        Annulla(db, esito.errore, TestoErroreDatabase(db.lastError(), QStringLiteral("salvataggio non riuscito")));
        return esito;
    }
    esito.id = id;
    return esito;
}

QString MsgGiaInArchivio(const Estrazione& a, const Estrazione& nuova) {
    NumeriEstrazione numeri{};
    // The archived draw keeps its numbers at positions 1..7; NumeriEstrazione holds them at 0..6,
    // with the jolly last.
    for (std::size_t k = 0; k < 7; ++k) numeri[k] = a.num[k + 1];
    const QString data = QString::fromStdString(DataLeggibile(a.estrazione));
    const QString sette = QString::fromStdString(TestoNumeri(numeri));
    // The same date means a second draw for that date; otherwise the match is the same drawing
    // stored under an earlier date.
    if (a.estrazione == nuova.estrazione)
        return QStringLiteral("L'archivio ha già l'estrazione del %1:\r%2.\rL'archivio tiene una sola estrazione per data.")
            .arg(data, sette);
    return QStringLiteral("L'archivio ha già questa estrazione, con la data del %1:\r%2.\rL'archivio tiene ogni estrazione "
                          "una volta sola.")
        .arg(data, sette);
}

std::int32_t InserisciEstrazioneAlSuoPosto(QSqlDatabase& db, const Estrazione& e, QString& errore) {
    // Before the first draw dated later, in archive order; the last when there is none.
    QSqlQuery posto(db);
    // This relies on ids already being in date order. Example: with ids 1..5 and the new date
    // between those of ids 3 and 4, min gives 4, the rows 4..5 become 5..6 and the new draw takes
    // 4.
    posto.prepare(QStringLiteral("select min(id) from sestine where estrazione > ?"));
    posto.addBindValue(QString::fromStdString(e.estrazione));
    std::int32_t id = 0;
    if (!intero(posto, id, errore)) return 0;
    posto.finish();
    // No later date makes min() NULL, read as 0, and the draw is appended after the highest id.
    if (id == 0) {
        QSqlQuery massimo(db);
        massimo.prepare(QStringLiteral("select max(id) from sestine"));
        if (!intero(massimo, id, errore)) return 0;
        ++id;
    } else {
        QSqlQuery sposta(db);
        // The shift runs before the write, so the id taken is free when the row goes in.
        sposta.prepare(QStringLiteral("update sestine set id = id + 1 where id >= ?"));
        sposta.addBindValue(id);
        if (!sposta.exec()) {
            errore = TestoErroreDatabase(sposta.lastError(), QStringLiteral("rinumerazione non riuscita"));
            return 0;
        }
    }
    return scriviRiga(db, id, e, errore) ? id : 0;
}

namespace {

// Deletes the row with the given id and lowers the later ids by one, inside the caller's transaction.
bool togliEstrazione(QSqlDatabase& db, std::int32_t id, QString& errore) {
    QSqlQuery del(db);
    del.prepare(QStringLiteral("delete from sestine where id = ?"));
    del.addBindValue(id);
    if (!del.exec()) {
        errore = TestoErroreDatabase(del.lastError(), QStringLiteral("eliminazione non riuscita"));
        return false;
    }
    // Exactly one row must go; when there is none, or more than one, the message names the id and
    // the caller rolls back.
    if (del.numRowsAffected() != 1) {
        errore = del.numRowsAffected() == 0 ? QStringLiteral("La colonna n° %1 non è in archivio.").arg(id)
                                            : QStringLiteral("In archivio ci sono più colonne con il n° %1.").arg(id);
        return false;
    }
    QSqlQuery rinumera(db);
    rinumera.prepare(QStringLiteral("update sestine set id = id - 1 where id > ?"));
    rinumera.addBindValue(id);
    if (!rinumera.exec()) {
        errore = TestoErroreDatabase(rinumera.lastError(), QStringLiteral("rinumerazione non riuscita"));
        return false;
    }
    return true;
}

// A draw deleted by hand is asked of the pages again: the date where the next update starts
// (ultima_estrazione_pagine) goes back to the day before it when it was later, so that the page of
// its year is read again and its draw, the page's own, goes in at its place.
bool riapriPaginaDi(QSqlDatabase& db, std::int32_t id, QString& errore) {
    QSqlQuery q(db);
    // The dates are compared as "YYYY-MM-DD" text, so text order is date order. Example: with a
    // kept date of 2024-05-20 and a deleted draw of 2024-03-10, the kept date becomes 2024-03-09;
    // a kept date of 2024-02-01 stays as it is.
    q.prepare(QStringLiteral("update impostazioni set valore = ? where chiave = ? and valore >= "
                             "(select estrazione from sestine where id = ?)"));
    QSqlQuery data(db);
    data.prepare(QStringLiteral("select estrazione from sestine where id = ?"));
    data.addBindValue(id);
    if (!data.exec()) {
        errore = TestoErroreDatabase(data.lastError(), QStringLiteral("lettura dell'archivio non riuscita"));
        return false;
    }
    // With no such row, or an unreadable date, there is nothing to reopen; true lets the deletion
    // go on and report the missing row itself.
    if (!data.next() || !DataISOValida(data.value(0).toString().toStdString())) return true;
    q.addBindValue(QString::fromStdString(DataDopo(data.value(0).toString().toStdString(), -1)));
    q.addBindValue(QString::fromLatin1(ImpostazioneUltimaDallePagine));
    q.addBindValue(id);
    if (!q.exec()) {
        errore = TestoErroreDatabase(q.lastError(), QStringLiteral("salvataggio non riuscito"));
        return false;
    }
    return true;
}

} // namespace

bool TogliEstrazione(QSqlDatabase& db, const Estrazione& archiviata, QString& errore, QString* scritta) {
    QSqlQuery trova(db);
    // Each number as every reader takes it (NumeroArchiviato): an empty field, or one beyond 0..90, is 0.
    QString sql = QStringLiteral("select rowid, id, num1, num2, num3, num4, num5, num6, num7 from sestine where estrazione = ?");
    // The same mapping as the readers apply, so a row is found by the values the program showed
    // for it.
    for (int k = 1; k <= 7; ++k) sql += QStringLiteral(" and (case when num%1 between 0 and 90 then num%1 else 0 end) = ?").arg(k);
    // Archive order; rowid decides between rows that share an id.
    trova.prepare(sql + QStringLiteral(" order by id, rowid limit 1"));
    trova.addBindValue(QString::fromStdString(archiviata.estrazione));
    for (std::size_t k = 1; k <= 7; ++k) trova.addBindValue(static_cast<int>(archiviata.num[k]));
    if (!trova.exec()) {
        errore = TestoErroreDatabase(trova.lastError(), QStringLiteral("lettura dell'archivio non riuscita"));
        return false;
    }
    if (!trova.next()) {
        errore = QStringLiteral("l'estrazione del %1 non è in archivio").arg(QString::fromStdString(DataLeggibile(archiviata.estrazione)));
        return false;
    }
    const qint64 rowid = trova.value(0).toLongLong();
    const std::int32_t id = trova.value(1).toInt();
    if (scritta) {
        QStringList numeri;
        for (int k = 0; k < 7; ++k) {
            const QVariant v = trova.value(k + 2);
            // The text is built from the raw fields, so an out-of-range number shows as stored and
            // an empty or NULL field shows as "-".
            numeri << (v.isNull() || v.toString().isEmpty() ? QStringLiteral("-") : v.toString());
        }
        *scritta = numeri.mid(0, 6).join(QLatin1Char(' ')) + QStringLiteral(" jolly ") + numeri[6];
    }
    trova.finish();
    // The row found leaves; the later ids move down unless another row shares its id (left by an
    // older fault), which keeps that place.
    QSqlQuery del(db);
    // Deleting by rowid removes only the row found, even when another row has the same id.
    del.prepare(QStringLiteral("delete from sestine where rowid = ?"));
    del.addBindValue(rowid);
    if (!del.exec()) {
        errore = TestoErroreDatabase(del.lastError(), QStringLiteral("eliminazione non riuscita"));
        return false;
    }
    QSqlQuery rinumera(db);
    // Example: when two rows had id 7 and one is removed, the other keeps 7 and the later ids stay
    // where they are.
    rinumera.prepare(QStringLiteral("update sestine set id = id - 1 where id > ? and not exists (select 1 from sestine where id = ?)"));
    rinumera.addBindValue(id);
    rinumera.addBindValue(id);
    if (!rinumera.exec()) {
        errore = TestoErroreDatabase(rinumera.lastError(), QStringLiteral("rinumerazione non riuscita"));
        return false;
    }
    return true;
}

std::int32_t SpostaEstrazione(QSqlDatabase& db, const Estrazione& archiviata, const Estrazione& nuova, QString& errore,
                              QString* scritta) {
    // The removal comes first, so the new place is computed on the archive without the old row;
    // when the removal fails, nothing is inserted.
    if (!TogliEstrazione(db, archiviata, errore, scritta)) return 0;
    return InserisciEstrazioneAlSuoPosto(db, nuova, errore);
}

bool EliminaEstrazione(std::int32_t id, QString& errore) {
    QSqlDatabase db;
    if (!TransazioneArchivio(db, errore)) return false;
    // The draw's date is read by id before the deletion, because afterwards that id belongs to the
    // next draw.
    if (!riapriPaginaDi(db, id, errore) || !togliEstrazione(db, id, errore)) {
        db.rollback();
        return false;
    }
    if (!db.commit())
        return Annulla(db, errore, TestoErroreDatabase(db.lastError(), QStringLiteral("salvataggio non riuscito")));
    return true;
}

std::int32_t NumeroEstrazioniArchiviate(Contesto& c) {
    // An open window is only counted; otherwise it is loaded for the count and unloaded again.
    if (Form12* aperta = c.trova<Form12>()) return aperta->RecordCount();
    const std::int32_t n = c.carica<Form12>()->RecordCount();
    c.scarica<Form12>();
    return n;
}

std::int32_t CalcolaRitardiArchivio(Contesto& c) {
    std::vector<Estrazione> archivio;
    QString errore;
    const bool letto = LeggiArchivio(archivio, errore);
    // A failed read leaves the vector empty, so D is 0 in that case too.
    const auto D = static_cast<std::int32_t>(archivio.size());
    // The statistics are computed only on a non-empty archive; their own failure shows the same
    // error box.
    if (!letto || D == 0 || !ElaboraRitardi(c.statistiche(), archivio, Esamina::Ultime, D)) {
        MsgBox(MsgErroreElaborazione, Pulsanti::OK, Icona::Critical, TitoloErroreElaborazione);
        return 0;
    }
    return D;
}

std::int32_t CalcolaPresenzeArchivio(Contesto& c) {
    std::vector<Estrazione> archivio;
    QString errore;
    // A read failure is not checked: the empty vector makes the statistics run on no draws and the
    // result 0.
    LeggiArchivio(archivio, errore);
    ElaboraPresenze(c.statistiche(), archivio);
    return static_cast<std::int32_t>(archivio.size());
}

} // namespace quintora
