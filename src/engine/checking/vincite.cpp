/*
 * Reads typed prizes into Denaro amounts, formats them back, and does the winnings arithmetic with
 * checked multiply and add, so a result outside the money range is reported instead of wrapping.
 * The winning column's boxes are checked with the shared trimming and 1..90 helpers, and
 * LeggiColonnaDaMemorizzare builds on LeggiSeiNumeri.
 */
#include "engine/checking/vincite.h"

#include <algorithm>

#include "engine/core/sistema.h"

namespace quintora {

namespace {

// Only spaces and tabs are trimmed; any other whitespace stays and then fails the digit checks.
std::string_view SenzaBianchi(std::string_view t) {
    const auto bianco = [](char c) { return c == ' ' || c == '\t'; };
    while (!t.empty() && bianco(t.front())) t.remove_prefix(1);
    while (!t.empty() && bianco(t.back())) t.remove_suffix(1);
    return t;
}

bool cifra(char c) { return c >= '0' && c <= '9'; }

// A whole number 1..90 written with digits only (blanks around it allowed), or nothing.
std::optional<int> NumeroDaMemorizzare(std::string_view t) {
    t = SenzaBianchi(t);
    // At most two digits, so "07" is accepted but "090" is not; "0" and "00" pass here and fail
    // the range check below.
    if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), cifra)) return std::nullopt;
    int n = 0;
    for (char c : t) n = n * 10 + (c - '0');
    if (n < 1 || n > 90) return std::nullopt;
    return n;
}

} // namespace

std::optional<Denaro> LeggiVincita(std::string_view testo) {
    testo = SenzaBianchi(testo);
    const std::size_t virgola = testo.find(',');
    const std::string_view intero = testo.substr(0, virgola);
    const std::string_view decimali = virgola == std::string_view::npos ? std::string_view() : testo.substr(virgola + 1);
    if (!std::all_of(decimali.begin(), decimali.end(), cifra)) return std::nullopt;
    // The integer part: digits, with points only between digits.
    std::int64_t euro = 0;
    int cifre = 0;
    for (std::size_t i = 0; i < intero.size(); ++i) {
        const char c = intero[i];
        if (c == '.') {
            // A point must sit between two digits, so "1..2", ".5" and "5." are refused; the
            // spacing of the points is not checked, so "1.2" reads as 12.
            if (i == 0 || i + 1 == intero.size() || !cifra(intero[i - 1]) || !cifra(intero[i + 1])) return std::nullopt;
            continue;
        }
        if (!cifra(c) || ++cifre > 12) return std::nullopt;
        euro = euro * 10 + (c - '0');
    }
    // A bare ",5" has no integer digits and still gives 50 cents; an empty text or a lone comma
    // has neither part and is refused.
    if (cifre == 0 && decimali.empty()) return std::nullopt;
    // Cents, rounded half away from zero on the third decimal.
    std::int64_t centesimi = 0;
    for (std::size_t i = 0; i < 2; ++i) centesimi = centesimi * 10 + (i < decimali.size() ? decimali[i] - '0' : 0);
    // Only the third decimal decides: "1.234,567" gives 1234 euro and 56 + 1 = 57 cents, while
    // "0,0049" gives 0.
    if (decimali.size() > 2 && decimali[2] >= '5') ++centesimi;
    return euro * UnEuro + centesimi * (UnEuro / 100);
}

std::string TestoVincitaSemplice(Denaro importo) {
    const bool negativo = importo < 0;
    // Adding half a cent to the magnitude before the integer division rounds to the nearest cent,
    // halves away from zero; the sign is put back on the text.
    const std::int64_t centesimi = ((negativo ? -importo : importo) + UnEuro / 200) / (UnEuro / 100);
    std::string t = std::to_string(centesimi / 100) + ",";
    const std::int64_t resto = centesimi % 100;
    t += static_cast<char>('0' + resto / 10);
    t += static_cast<char>('0' + resto % 10);
    return negativo ? "-" + t : t;
}

std::optional<Denaro> ProdottoVincita(Denaro premio, std::int64_t conteggio) {
    Denaro prodotto = 0;
    if (__builtin_mul_overflow(premio, conteggio, &prodotto)) return std::nullopt;
    return prodotto;
}

TotaleVincite CalcolaTotaleVincite(const std::array<std::optional<Denaro>, CategoriePremiate>& premi,
                                   const std::array<std::int64_t, CategoriePremiate>& conteggi) {
    TotaleVincite t;
    for (std::size_t i = 0; i < CategoriePremiate; ++i) {
        if (!premi[i]) {
            // A missing prize sets bit i (a missing 5+1 gives 2) and adds nothing; the later
            // categories are still summed.
            t.importiMancanti |= 1u << i;
            continue;
        }
        const auto prodotto = ProdottoVincita(*premi[i], conteggi[i]);
        Denaro somma = 0;
        // On overflow the running total keeps its previous value and the loop goes on, so the
        // total covers only the categories that fit.
        if (!prodotto || __builtin_add_overflow(t.totale, *prodotto, &somma)) {
            t.fuoriScala = true;
            continue;
        }
        t.totale = somma;
    }
    return t;
}

bool AggiungiEsito(RegistroVincite& registro, const std::array<std::int64_t, CategoriePremiate>& conteggi,
                   Denaro vinta, Denaro spesa) {
    // The sums are done on a copy that replaces the ledger only when every one fits, so a failure
    // leaves it untouched.
    RegistroVincite nuovo = registro;
    for (std::size_t i = 0; i < CategoriePremiate; ++i)
        if (__builtin_add_overflow(nuovo.conteggi[i], conteggi[i], &nuovo.conteggi[i])) return false;
    if (__builtin_add_overflow(nuovo.sommavinta, vinta, &nuovo.sommavinta)) return false;
    if (__builtin_add_overflow(nuovo.sommaspesa, spesa, &nuovo.sommaspesa)) return false;
    registro = nuovo;
    return true;
}

std::optional<std::array<int, 6>> LeggiSeiNumeri(const std::array<std::string, 6>& caselle) {
    std::array<int, 6> sei{};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto n = NumeroDaMemorizzare(caselle[i]);
        if (!n) return std::nullopt;
        sei[i] = *n;
    }
    auto ordinati = sei;
    std::sort(ordinati.begin(), ordinati.end());
    // Equal numbers become neighbours in the sorted copy; the numbers are still returned in box
    // order.
    if (std::adjacent_find(ordinati.begin(), ordinati.end()) != ordinati.end()) return std::nullopt;
    return sei;
}

ColonnaDaMemorizzare LeggiColonnaDaMemorizzare(const std::array<std::string, 7>& caselle, const std::string& data) {
    ColonnaDaMemorizzare r;
    for (std::size_t i = 0; i < 6; ++i)
        if (caselle[i].empty()) {
            r.esito = EsitoColonnaDaMemorizzare::Incompleta;
            return r;
        }
    const auto numeri = LeggiSeiNumeri({caselle[0], caselle[1], caselle[2], caselle[3], caselle[4], caselle[5]});
    if (!numeri) return r;
    std::array<int, 6> sei = *numeri;
    std::sort(sei.begin(), sei.end());
    int jolly = 0;
    // A jolly box of blanks counts as no jolly and stores 0; a jolly equal to one of the six
    // numbers is refused.
    if (!SenzaBianchi(caselle[6]).empty()) {
        const auto j = NumeroDaMemorizzare(caselle[6]);
        if (!j || std::find(sei.begin(), sei.end(), *j) != sei.end()) return r;
        jolly = *j;
    }
    for (std::size_t i = 0; i < 6; ++i) r.estrazione.num[i + 1] = static_cast<std::int16_t>(sei[i]);
    r.estrazione.num[7] = static_cast<std::int16_t>(jolly);
    r.estrazione.estrazione = data;
    r.esito = EsitoColonnaDaMemorizzare::Valida;
    return r;
}

} // namespace quintora
