#pragma once
// The pure part of the system information dialog: the sentence on the kind of system, the lines
// of the active conditions, the price of a column as text and its spin steps, and panel 4 after a
// new price.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/denaro.h"
#include "engine/core/sistema.h"

namespace quintora {

// The sentence on the system, worked out from panels 1..3 and the rows listed in the column grid.
std::string FraseTipoSistema(const Sistema& s, int righeGriglia);

// The counts that some condition lines show.
struct ConteggiCondizioni {
    int numeriFissi = 0;    // kind 1
    int colonneFiltro = 0;  // kind 4
    int sezioni = 0;        // kind 5
    int sequelePD = 0;      // kind 12
};

// One line per active condition kind 1..13 in order (kinds 14 and 15 get none).
std::vector<std::string> RigheCondizioniAttive(const std::array<bool, 16>& attive, const ConteggiCondizioni& conteggi);
// The tolerance line: "Condizioni errate ammesse: " and the count when kind 14 is on.
std::string TestoErroriAmmessi(bool recuperoAttivo, int erroriAmmessi);

// ---- the price of a column ----
// The spin buttons keep the price within 0,5..10 euro; a typed or stored price may be any positive
// amount up to CostoLimite.
inline constexpr Denaro CostoMinimo = UnEuro / 2;  // 0,5
inline constexpr Denaro CostoMassimo = 10 * UnEuro;
inline constexpr Denaro CostoLimite = 1000 * UnEuro;
inline constexpr Denaro PassoCosto = UnEuro / 2;

// A money amount as the user types it, Italian style: digits with an optional decimal comma
// ("1", "0,5", "2,35"); blanks around it are allowed. More than four decimals are rounded.
// Anything else (a sign, letters, points, an empty text) gives no amount.
std::optional<Denaro> LeggiImporto(std::string_view testo);
// The short text of an amount: decimal comma, no grouping, no trailing zeros ("1", "0,5", "1,25").
std::string TestoImporto(Denaro importo);
// A price is accepted when it is more than zero and at most 1.000 euro (the money type keeps four
// decimals; the largest system costs then stay far inside its range).
bool CostoAmmesso(Denaro importo);
// The spin buttons: half a euro up or down, kept inside 0,5..10.
Denaro CostoSu(Denaro importo);
Denaro CostoGiu(Denaro importo);

// Panel 4 once the price of a column has changed: "Costo Sistema (€):  0" without a forecast or
// without a column played, else the cost of the system at the new price (CostoSistema).
std::string PannelloCostoSistema(const Sistema& s);

} // namespace quintora
