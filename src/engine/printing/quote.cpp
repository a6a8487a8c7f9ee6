/*
 * Does the share arithmetic and lays out the share report's fixed-width lines. Text widths are
 * counted in UTF-8 characters by counting the bytes that are not continuation bytes. CostoQuota
 * works in the Denaro units of ten-thousandths and rounds to tenths of a euro.
 */
#include "engine/printing/quote.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/formato.h"
#include "engine/core/numero_semplice.h"

namespace quintora {
namespace {

std::size_t contaCaratteri(const std::string& testo) {
    std::size_t n = 0;
    for (unsigned char ch : testo)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

std::string riempi(const std::string& testo, std::size_t larghezza, std::size_t taglio) {
    std::string r = PrimiCaratteri(testo, taglio);
    const std::size_t n = contaCaratteri(r);
    if (n < larghezza) r.append(larghezza - n, ' ');
    return r;
}

} // namespace

bool ConteggioQuoteAmmesso(std::string_view testo) {
    const double v = LeggiNumero(testo);
    return std::abs(v) <= static_cast<double>(MassimoQuote);  // false for an infinity
}

Denaro CostoQuota(Denaro costoSistema, double quote) {
    if (quote == 0 || std::isnan(quote)) return 0;
    const double totale = static_cast<double>(costoSistema);  // ten-thousandths
    // Dividing ten-thousandths by 1000 gives tenths of a euro. For example, 100000 and 3 give
    // 33.33, which rounds to 33 and becomes 33000 (3.30 €).
    const double decimi = std::nearbyint(totale / quote / 1000.0);     // to the even tenth
    return static_cast<Denaro>(decimi) * 1000;
}

std::int64_t QuoteLibere(double quoteSistema, const std::vector<double>& acquistate) {
    double libere = quoteSistema;
    for (double q : acquistate) libere -= q;
    return static_cast<std::int64_t>(std::nearbyint(libere));
}

std::optional<std::string> PercentualeQuota(double quote, double acquistate) {
    if (quote == 0 || std::isnan(quote)) return std::nullopt;
    std::string testo = FormatoDecimali(100.0 / quote * acquistate);
    // "0,50" becomes ",50", as in the header's format.
    if (testo.rfind("0,", 0) == 0) testo.erase(0, 1);
    return testo;
}

std::optional<int> QuoteAcquistate(const std::string& risposta, std::int64_t libere) {
    std::size_t a = risposta.find_first_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    std::size_t b = risposta.find_last_not_of(' ');
    const std::string cifre = risposta.substr(a, b - a + 1);
    // Nine digits at most stay below 2^31, so atoi cannot overflow.
    if (cifre.size() > 9) return std::nullopt;
    for (char ch : cifre)
        if (ch < '0' || ch > '9') return std::nullopt;
    const int valore = std::atoi(cifre.c_str());
    if (valore < 1 || valore > libere) return std::nullopt;
    return valore;
}

std::string PrimiCaratteri(const std::string& testo, std::size_t n) {
    std::size_t caratteri = 0;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        if ((static_cast<unsigned char>(testo[i]) & 0xC0) != 0x80) {
            // The cut falls at the lead byte of character n + 1, so a multibyte character is never
            // split.
            if (caratteri == n) return testo.substr(0, i);
            ++caratteri;
        }
    }
    return testo;
}

std::string RigaPartecipante(const std::string& nominativo, const std::string& telefono,
                             const std::string& numeroquote, const std::string& percentuale) {
    // Each field is cut one character short of its padded width, so at least one blank follows it.
    return riempi(nominativo, 26, 25) + "Tel. " + riempi(telefono, 16, 15) + "Quote: " + riempi(numeroquote, 3, 2) +
           "- %Vincita: " + percentuale + "%";
}

} // namespace quintora
