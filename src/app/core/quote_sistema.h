#pragma once
// The shares of the system in memory (table quotesistema, one row per participant, five text
// fields). The table is their home: the shares window replaces them, saving reads them, opening
// and "Nuovo sistema" replace them. When the database can't be written (read-only, locked by
// another program beyond the wait) the system's shares are kept in Contesto::QuoteInSospeso
// instead, and every later use tries again to store them: so the window and a save never show or
// write shares other than the system's and never take those of another system left in the table.
#include <QString>
#include <vector>

#include "engine/persistence/file_sistema.h"

class QSqlError;

namespace quintora {

class Contesto;

// Replaces the system's shares with `righe`: every row of the table goes and `righe` are written,
// all in one transaction. On failure the table is left as it was, `righe` wait in memory, and
// `causa` says why in the user's words; returns false.
bool ImpostaQuoteSistema(Contesto& c, const std::vector<RigaQuote>& righe, QString& causa);
// The same with no shares; a failure is kept in memory without a word (start-up, "Nuovo sistema").
void SvuotaQuoteSistema(Contesto& c);
// The system's shares in the table's order: those waiting in memory (stored in the table on the
// way when it now takes them) or the table's rows. False, with the cause, when the table can't be
// read.
bool QuoteSistema(Contesto& c, std::vector<RigaQuote>& righe, QString& causa);

// The refusal of the shares window when the system's shares can't be read (%1: the cause).
inline const QString MsgQuoteNonDisponibili = QStringLiteral("Impossibile aprire la divisione in quote: %1.");

// The cause of a failed statement on the shares, for a message: a read-only or a locked database
// in plain words, otherwise the database's own text.
QString CausaErroreQuote(const QSqlError& errore);

} // namespace quintora
