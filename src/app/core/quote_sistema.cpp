/*
 * Stores the system's shares in the archive's quotesistema table and falls back to
 * Contesto::QuoteInSospeso whenever storing fails. Reads go through QuoteSistema, which prefers
 * rows waiting in memory and offers them to the table again; otherwise it reads the table in rowid
 * order. Writes replace the whole table in one transaction and drop the waiting rows only after a
 * commit.
 */
#include "app/core/quote_sistema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <type_traits>

#include "app/core/contesto.h"
#include "platform/database.h"

namespace quintora {

// This lets the waiting rows be copied straight to and from a std::vector<RigaQuote>, as
// ImpostaQuoteSistema and QuoteSistema do.
static_assert(std::is_same_v<decltype(Contesto::QuoteInSospeso)::value_type::value_type, RigaQuote>,
              "the shares waiting in memory are rows of the saved file");

namespace {

// Field i of RigaQuote is column i of this list, both when reading (q.value(i)) and when binding
// (bindValue(i)).
const QString Campi = QStringLiteral("quotesistema, nominativo, telefono, numeroquote, percentuale");

bool leggiTabella(std::vector<RigaQuote>& righe, QString& causa) {
    righe.clear();
    QSqlDatabase db;
    if (!ConnessioneArchivio(db, causa)) return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // rowid order gives back the rows in the order scriviTabella inserted them.
    if (!q.exec(QStringLiteral("SELECT %1 FROM quotesistema ORDER BY rowid").arg(Campi))) {
        causa = CausaErroreQuote(q.lastError());
        return false;
    }
    while (q.next()) {
        RigaQuote r;
        for (int i = 0; i < 5; ++i)
            if (!q.value(i).isNull()) r[static_cast<std::size_t>(i)] = q.value(i).toString().toStdString();
        righe.push_back(r);
    }
    // A read cut short (the database locked half-way) is no read.
    if (q.lastError().isValid()) {
        causa = CausaErroreQuote(q.lastError());
        righe.clear();
        return false;
    }
    return true;
}

bool scriviTabella(const std::vector<RigaQuote>& righe, QString& causa) {
    QSqlDatabase db;
    if (!ConnessioneArchivio(db, causa)) return false;
    if (!db.transaction()) {
        causa = CausaErroreQuote(db.lastError());
        return false;
    }
    QSqlQuery q(db);
    // Every old row goes first, so the table ends up holding exactly righe; with no rows it is
    // simply emptied.
    bool ok = q.exec(QStringLiteral("DELETE FROM quotesistema"));
    if (ok && !righe.empty()) {
        ok = q.prepare(QStringLiteral("INSERT INTO quotesistema (%1) VALUES (?, ?, ?, ?, ?)").arg(Campi));
        for (std::size_t k = 0; ok && k < righe.size(); ++k) {
            for (int i = 0; i < 5; ++i) {
                const CampoQuota& campo = righe[k][static_cast<std::size_t>(i)];
                // A field without a value is written as a NULL typed as text, so reading it back
                // leaves it without a value again.
                q.bindValue(i, campo ? QVariant(QString::fromStdString(*campo)) : QVariant(QMetaType(QMetaType::QString)));
            }
            ok = q.exec();
        }
    }
    if (ok && db.commit()) return true;
    // When every statement succeeded, the failure was the commit, so its error is taken; otherwise
    // the error of the failed statement is taken.
    causa = CausaErroreQuote(ok ? db.lastError() : q.lastError());
    // Undoes the DELETE, leaving the table as it was before the call.
    db.rollback();
    return false;
}

} // namespace

QString CausaErroreQuote(const QSqlError& errore) {
    // SQLite's result codes: the primary code is the low byte of an extended one.
    bool numero = false;
    // For example, an extended code of 517 masks to 5. A code that is not a number leaves numero
    // false, and the database's own text is used.
    const int codice = errore.nativeErrorCode().toInt(&numero) & 0xff;
    if (numero && codice == 8) return QStringLiteral("l'archivio del programma è di sola lettura");
    if (numero && (codice == 5 || codice == 6))
        return QStringLiteral("l'archivio del programma è bloccato da un altro programma");
    return TestoErroreDatabase(errore, QStringLiteral("errore sconosciuto dell'archivio"));
}

// On success the earlier waiting rows are dropped; on failure righe replace them.
bool ImpostaQuoteSistema(Contesto& c, const std::vector<RigaQuote>& righe, QString& causa) {
    if (scriviTabella(righe, causa)) {
        c.QuoteInSospeso.reset();
        return true;
    }
    c.QuoteInSospeso = righe;
    return false;
}

void SvuotaQuoteSistema(Contesto& c) {
    QString causa;
    ImpostaQuoteSistema(c, {}, causa);
}

bool QuoteSistema(Contesto& c, std::vector<RigaQuote>& righe, QString& causa) {
    // The waiting rows win over the table, which may still hold another system's shares. They are
    // returned even when storing them fails again, and the table is not read.
    if (c.QuoteInSospeso) {
        righe = *c.QuoteInSospeso;
        QString ignorata;
        ImpostaQuoteSistema(c, righe, ignorata);  // still waiting or stored: the rows are the system's either way
        return true;
    }
    return leggiTabella(righe, causa);
}

} // namespace quintora
