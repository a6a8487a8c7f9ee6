#pragma once
// Prizes, their total, and the ledger of winnings and spending.
//
// A prize is typed Italian style, the comma for the decimals and the point between thousands
// ("1.234,50"), and taken to the cent. The ledger keeps, over every saved outcome, the winning
// columns per prized category, the money won and the money spent.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/archive/estrazione.h"
#include "engine/checking/spoglio.h"
#include "engine/core/denaro.h"

namespace quintora {

struct Sistema;

// A prize as typed: blanks around it allowed, digits with points between them for the thousands,
// an optional comma with decimals; rounded to the cent, halves away from zero. Anything else
// (letters, a sign, an empty text, more than twelve digits before the comma) is no amount.
std::optional<Denaro> LeggiVincita(std::string_view testo);
// "#0.00": the amount with a comma and two decimals, without grouping ("1234,50").
std::string TestoVincitaSemplice(Denaro importo);

// Prize of one column times the count, when it stays within the money range.
std::optional<Denaro> ProdottoVincita(Denaro premio, std::int64_t conteggio);

// The total prize of the six prized categories (6, 5+1, 5, 4, 3, 2): prize times count, summed.
// A category whose prize is not an amount adds nothing and is named in `importiMancanti`
// (bit i for category i); a product or sum beyond the money range sets `fuoriScala` and adds nothing.
struct TotaleVincite {
    Denaro totale = 0;
    unsigned importiMancanti = 0;
    bool fuoriScala = false;
};
TotaleVincite CalcolaTotaleVincite(const std::array<std::optional<Denaro>, CategoriePremiate>& premi,
                                   const std::array<std::int64_t, CategoriePremiate>& conteggi);

// The single row of the ledger.
struct RegistroVincite {
    std::array<std::int64_t, CategoriePremiate> conteggi{};  // sei, cinquepiuuno, cinque, quattro, tre, due
    Denaro sommavinta = 0;
    Denaro sommaspesa = 0;
    Denaro saldo() const { return sommavinta - sommaspesa; }
};
// Adds one outcome. False (and the ledger unchanged) when a sum leaves the money range.
bool AggiungiEsito(RegistroVincite& registro, const std::array<std::int64_t, CategoriePremiate>& conteggi,
                   Denaro vinta, Denaro spesa);

// ---- the winning column typed in the checking window ----
// Six boxes holding six distinct whole numbers 1..90 (digits only, blanks around them allowed):
// the numbers in box order; nothing otherwise.
std::optional<std::array<int, 6>> LeggiSeiNumeri(const std::array<std::string, 6>& caselle);
inline const char* const MsgNumeriNonValidi =
    "I sei numeri della colonna vincente devono essere numeri interi diversi tra loro da 1 a 90.";

// ---- storing the drawn column ----
enum class EsitoColonnaDaMemorizzare {
    Valida,
    Incompleta,  // one of the six number boxes is empty: nothing is done and nothing is said
    NonValida,   // anything but six distinct whole numbers 1..90 and an empty or valid jolly
};
inline const char* const MsgColonnaNonValida =
    "La colonna vincente deve avere sei numeri interi diversi tra loro da 1 a 90; il jolly, se "
    "inserito, deve essere un numero intero da 1 a 90 diverso dai sei numeri.";
struct ColonnaDaMemorizzare {
    EsitoColonnaDaMemorizzare esito = EsitoColonnaDaMemorizzare::NonValida;
    Estrazione estrazione;  // num[1..6] ascending, num[7] the jolly or 0; the date as given; id 0
};
// The seven boxes (six numbers, then the jolly) as typed, and the draw's date.
ColonnaDaMemorizzare LeggiColonnaDaMemorizzare(const std::array<std::string, 7>& caselle, const std::string& data);

} // namespace quintora
