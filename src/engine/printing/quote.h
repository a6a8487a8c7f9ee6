#pragma once
// Division of a system into shares: the cost of one share, the free shares, a participant's
// percentage, the check of the shares a participant buys, and the participant's line of the report.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/denaro.h"

namespace quintora {

// The largest number of shares, of the system or of a participant, that the program holds: counts
// are 32-bit.
inline constexpr std::int64_t MassimoQuote = 2'147'483'647;

// Whether the number a share count's text begins with (read as the window reads it: leading blanks,
// sign, digits, decimals; no number reads as 0) lies within -MassimoQuote..MassimoQuote.
bool ConteggioQuoteAmmesso(std::string_view testo);

// Cost of one share: the cost of the system divided by `quote`, rounded to a tenth of a euro
// (an exact half to the even tenth). 0 when `quote` is 0 (the division can't be made).
Denaro CostoQuota(Denaro costoSistema, double quote);

// Shares still free: the system's shares as recorded in the first participant's row less the
// shares that every participant bought.
std::int64_t QuoteLibere(double quoteSistema, const std::vector<double>& acquistate);

// A participant's part of the winnings, 100 / quote x acquistate, formatted "##.00" (",50", "33,33",
// "100,00"). Nothing when `quote` is 0.
std::optional<std::string> PercentualeQuota(double quote, double acquistate);

// The answer to "Inserire il numero di quote acquistate": a whole number from 1 to `libere`, blanks
// around it allowed. Anything else (empty, text, 0, negative, decimals, more than free) is refused.
std::optional<int> QuoteAcquistate(const std::string& risposta, std::int64_t libere);

// One participant's line of the share report, in fixed columns: name (25 characters, filled to 26),
// "Tel. ", telephone (15, filled to 16), "Quote: ", shares (2, filled to 3), "- %Vincita: ",
// the percentage and "%". The texts are cut by characters (UTF-8 aware).
std::string RigaPartecipante(const std::string& nominativo, const std::string& telefono,
                             const std::string& numeroquote, const std::string& percentuale);

// The first `n` characters of a UTF-8 text.
std::string PrimiCaratteri(const std::string& testo, std::size_t n);

} // namespace quintora
