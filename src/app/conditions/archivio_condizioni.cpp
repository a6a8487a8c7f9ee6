/*
 * Reads the table sestine of the open DbArchivio for the conditions editor. One function counts
 * the draws and the other reads every draw from a given id on. SorgenteDbArchivio hands both to
 * code that works through the SorgenteArchivio interface. Each returns nothing when the archive is
 * closed or a query fails.
 */
#include "app/conditions/archivio_condizioni.h"

#include <QSqlQuery>
#include <QVariant>

#include "platform/database.h"

namespace quintora {

namespace {

// Nothing when the archive is closed or the count query fails; the 64-bit count is narrowed to 32
// bits.
std::optional<std::int32_t> contaEstrazioni() {
    if (!DbArchivioAperto()) return std::nullopt;
    QSqlQuery q(DbArchivio());
    if (!q.exec(QStringLiteral("select count(*) from sestine")) || !q.next()) return std::nullopt;
    return static_cast<std::int32_t>(q.value(0).toLongLong());
}

} // namespace


std::optional<std::vector<Estrazione>> LeggiEstrazioniDa(std::int32_t idMinimo) {
    if (!DbArchivioAperto()) return std::nullopt;
    QSqlQuery q(DbArchivio());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select id, estrazione, num1, num2, num3, num4, num5, num6, num7 "
                                  "from sestine where id >= ? order by id")))
        return std::nullopt;
    // The lower bound is bound, not pasted into the SQL text.
    q.addBindValue(static_cast<qlonglong>(idMinimo));
    if (!q.exec()) return std::nullopt;
    std::vector<Estrazione> righe;
    while (q.next()) {
        Estrazione e;
        e.id = static_cast<std::int32_t>(q.value(0).toLongLong());
        e.estrazione = q.value(1).toString().toStdString();
        // Numbers go to num[1..7], one per column num1..num7, each passed through
        // NumeroArchiviato; num[0] keeps its default.
        for (int j = 1; j <= 7; ++j) e.num[static_cast<std::size_t>(j)] = NumeroArchiviato(q.value(j + 1).toLongLong());
        righe.push_back(std::move(e));
    }
    return righe;
}

std::optional<std::int32_t> SorgenteDbArchivio::numeroEstrazioni() { return contaEstrazioni(); }

std::optional<std::vector<Estrazione>> SorgenteDbArchivio::estrazioniDa(std::int32_t idMinimo) {
    return LeggiEstrazioniDa(idMinimo);
}

} // namespace quintora
