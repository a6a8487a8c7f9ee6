#pragma once
// The ledger of winnings in the database: the single row of table Vincite on DbArchivio.
// Every statement is parameterised; the update runs in one transaction, so a failure leaves the
// row as it was.
#include <QString>
#include <array>
#include <cstdint>

#include "engine/checking/vincite.h"

namespace quintora {

// Reads the row. False with the database's text (or a plain one) in `errore` when the table or its
// row can't be read; the fields read so far are in `registro`.
bool LeggiRegistroVincite(RegistroVincite& registro, QString& errore);

// Adds one outcome to the row: the winning columns per prized category, the money won and spent.
// False with the error text when it could not be stored; the row is then unchanged.
bool AggiungiAlRegistroVincite(const std::array<std::int64_t, CategoriePremiate>& conteggi, Denaro vinta, Denaro spesa,
                               QString& errore);

} // namespace quintora
