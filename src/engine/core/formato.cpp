/*
 * Builds the Italian number texts from two helpers: raggruppa puts a point before each group of
 * three digits, and centesimi writes a value in hundredths with a comma and two decimals. The
 * money functions turn ten-thousandths into hundredths before calling centesimi, while the double
 * ones round with llround, half away from zero.
 */
#include "engine/core/formato.h"

#include <cmath>
#include <cstdlib>

namespace quintora {
namespace {

std::string raggruppa(std::uint64_t intero) {
    std::string cifre = std::to_string(intero);
    std::string out;
    const int n = static_cast<int>(cifre.size());
    for (int i = 0; i < n; ++i) {
        // A point goes before digit i when the digits left, n - i, are a multiple of three: for
        // 1234567 that is before the 2 and before the 5.
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += cifre[static_cast<std::size_t>(i)];
    }
    return out;
}

// Value in hundredths, already rounded; grouping optional.
std::string centesimi(std::int64_t c, bool gruppi) {
    const bool negativo = c < 0;
    // The magnitude is taken as -(c + 1) + 1 so that the most negative value does not overflow on
    // negation.
    const std::uint64_t a = negativo ? static_cast<std::uint64_t>(-(c + 1)) + 1 : static_cast<std::uint64_t>(c);
    const std::uint64_t intero = a / 100, dec = a % 100;
    std::string s = negativo ? "-" : "";
    s += gruppi ? raggruppa(intero) : std::to_string(intero);
    s += ',';
    s += static_cast<char>('0' + dec / 10);
    s += static_cast<char>('0' + dec % 10);
    return s;
}

std::int64_t arrotondaCentesimi(double v) { return static_cast<std::int64_t>(std::llround(v * 100.0)); }

} // namespace

std::string FormatoMigliaia(std::int64_t valore) {
    if (valore < 0) return "-" + raggruppa(static_cast<std::uint64_t>(-(valore + 1)) + 1);
    return raggruppa(static_cast<std::uint64_t>(valore));
}

std::string FormatoEuro(Denaro valore) {
    // ten-thousandths -> hundredths, half away from zero
    const std::int64_t q = valore / 100, r = valore % 100;
    std::int64_t c = q;
    if (r >= 50) ++c;
    else if (r <= -50) --c;
    return centesimi(c, true);
}

std::string FormatoEuroEsatto(Denaro valore) {
    if (valore % 100 == 0) return FormatoEuro(valore);
    const std::int64_t resto = valore % 100 < 0 ? -(valore % 100) : valore % 100;
    // The hundredths towards zero, then the two digits below them without a trailing zero.
    std::string s = centesimi(valore / 100, true);
    // centesimi(0) carries no sign, so -50 would read "0,00"; the minus is put back here, giving
    // "-0,005".
    if (valore < 0 && valore / 100 == 0) s = "-" + s;
    s += static_cast<char>('0' + resto / 10);
    if (resto % 10 != 0) s += static_cast<char>('0' + resto % 10);
    return s;
}

std::string FormatoMigliaiaDecimali(double valore) { return centesimi(arrotondaCentesimi(valore), true); }

std::string FormatoDecimali(double valore) { return centesimi(arrotondaCentesimi(valore), false); }

std::string ConSegno(std::int64_t valore) {
    return valore < 0 ? std::to_string(valore) : " " + std::to_string(valore);
}

} // namespace quintora
