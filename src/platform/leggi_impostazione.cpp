/*
 * Reads one setting's value from the impostazioni table over an already open named connection,
 * giving nothing whenever any step fails.
 */
#include "platform/leggi_impostazione.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace quintora {

std::optional<QString> ValoreImpostazione(const QString& connessione, const QString& chiave) {
    // Passing false only looks the connection up and never opens it, so a closed one gives
    // nothing.
    QSqlDatabase db = QSqlDatabase::database(connessione, false);
    if (!db.isOpen()) return std::nullopt;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select valore from impostazioni where chiave = ?"));
    q.addBindValue(chiave);
    // A failed query, no matching row and a NULL value all give nullopt, while an empty string is
    // still returned as a value.
    if (!q.exec() || !q.next() || q.value(0).isNull()) return std::nullopt;
    return q.value(0).toString();
}

} // namespace quintora
