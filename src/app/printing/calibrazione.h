#pragma once
// The bet-slip calibration in table Stampante (one row of four millimetre values), and the
// printing of one slip as a print job of its own.
#include <QString>
#include <array>
#include <optional>

#include "engine/core/colonne.h"
#include "engine/core/denaro.h"
#include "engine/printing/schedine.h"

namespace quintora {

inline const QString MsgErroreSeguenteStampa = QStringLiteral("Si è verificato l'errore seguente: ");

// The four values of the row of Stampante, each missing when the table has no row or the field
// is empty: margine superiore, margine sinistro, passo orizzontale, passo verticale.
std::array<std::optional<double>, 4> LeggiCalibrazione();
// Stores the four values in the row (adding it when the table has none); false with `errore`.
bool SalvaCalibrazione(const Calibrazione& c, QString& errore);

// Prints slip `scheda` (its header and the marks of `quante` columns of `insieme` from index
// `prima`, in panels 1..quante) as one print job on the current printer. False when it failed.
bool StampaSchedina(const Calibrazione& c, const TabellaColonne& insieme, std::int32_t prima, int quante,
                    std::int32_t scheda, Denaro costoColonna);

// The header of a slip and the preview's title: "Quintora 3.0 - scheda n°" + slip + " - €. " and
// what the slip's columns cost, formatted "##,##0.00" and never rounded, so that the headers add up
// to the system's cost whatever the price of a column (a merged column of seven numbers costs its
// seven six-number columns).
QString IntestazioneSchedina(const QString& scheda, Denaro costo);

} // namespace quintora
