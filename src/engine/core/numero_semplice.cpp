/*
 * Writes and reads the program's plain number texts with std::to_chars and std::from_chars, which
 * look at no locale. FormaSemplice reshapes the output of CifreSignificative. LeggiNumero cuts out
 * the number a text begins with and hands it to LeggiDecimale, which requires the whole text to be
 * a number.
 */
#include "engine/core/numero_semplice.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace quintora {

std::string CifreSignificative(double valore, int cifre) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, valore, std::chars_format::general, cifre);
    return std::string(buffer, r.ptr);
}

double LeggiDecimale(std::string_view testo) {
    // from_chars accepts no leading '+', so it is dropped here.
    if (!testo.empty() && testo.front() == '+') testo.remove_prefix(1);
    double valore = 0;
    const char* fine = testo.data() + testo.size();
    const auto r = std::from_chars(testo.data(), fine, valore);
    // On this error from_chars leaves valore untouched, so the size and sign come from the text:
    // "1e-400" reads 0, "1e400" plus infinity and "-1e400" minus infinity.
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: a negative exponent, or no digit but zeros before
        // the point, makes it too small.
        const auto e = testo.find_first_of("eE");
        const bool piccolo = e != std::string_view::npos
                                 ? e + 1 < testo.size() && testo[e + 1] == '-'
                                 : testo.substr(0, testo.find('.')).find_first_of("123456789") == std::string_view::npos;
        if (piccolo) return 0;
        return testo.front() == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (r.ec != std::errc{} || r.ptr != fine) return 0;
    return valore;
}

std::string FormaSemplice(double valore) {
    if (valore == 0 || std::isnan(valore)) return " 0";
    std::string testo = CifreSignificative(valore, 15);
    for (char& c : testo)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');  // 1E+16, INF
    const bool negativo = testo[0] == '-';
    if (negativo) testo.erase(0, 1);
    // The leading zero can go only once the sign is off: -0.5 gives "-0.5", then "0.5", then ".5",
    // and finally "-.5".
    if (testo.rfind("0.", 0) == 0) testo.erase(0, 1);
    return (negativo ? "-" : " ") + testo;
}

double LeggiNumero(std::string_view testo) {
    std::size_t i = 0;
    while (i < testo.size() && (testo[i] == ' ' || testo[i] == '\t')) ++i;
    const std::size_t inizio = i;
    if (i < testo.size() && (testo[i] == '-' || testo[i] == '+')) ++i;
    bool cifre = false, punto = false;
    // A second point or an exponent letter ends the number, so "1.2.3" reads 1.2 and "1e5" reads
    // 1.
    for (; i < testo.size(); ++i) {
        const char ch = testo[i];
        if (ch >= '0' && ch <= '9') {
            cifre = true;
        } else if (ch == '.' && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    // A text holding only a sign, a point or neither reads as 0.
    if (!cifre) return 0;
    return LeggiDecimale(testo.substr(inizio, i - inizio));
}

} // namespace quintora
