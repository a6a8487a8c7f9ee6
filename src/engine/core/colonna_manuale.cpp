/*
 * Turns the six typed boxes of a hand-entered column into numbers and checks them. ValoreCasella
 * reads each box's text, and VerificaColonnaManuale rejects the first box that is out of range or
 * repeated, then sorts the six. ColonnaPresente compares that ascending column against each column
 * of a TabellaColonne, sorting a stored column first when it is out of order.
 */
#include "engine/core/colonna_manuale.h"

#include <algorithm>
#include <cmath>

namespace quintora {
namespace {
bool bianco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool cifra(char c) { return c >= '0' && c <= '9'; }
} // namespace

double ValoreCasella(std::string_view testo) {
    std::size_t i = 0;
    auto salta = [&] {
        while (i < testo.size() && bianco(testo[i])) ++i;
    };
    salta();
    double segno = 1;
    if (i < testo.size() && (testo[i] == '-' || testo[i] == '+')) {
        if (testo[i] == '-') segno = -1;
        ++i;
    }
    double valore = 0;
    // Blanks are skipped before every digit as well, so "1 2" reads as 12 and "- 5" as -5; reading
    // stops at the first other character, so "7x" is 7.
    for (salta(); i < testo.size() && cifra(testo[i]); salta()) valore = valore * 10 + (testo[i++] - '0');
    if (i < testo.size() && testo[i] == '.') {
        ++i;
        double peso = 0.1;
        for (salta(); i < testo.size() && cifra(testo[i]); salta()) {
            valore += (testo[i++] - '0') * peso;
            peso /= 10;
        }
    }
    return segno * valore;
}

ColonnaManuale VerificaColonnaManuale(const std::array<std::string, 6>& testi) {
    ColonnaManuale r;
    // Indexed by the number itself, 1..90; slot 0 is never set, because a box out of range returns
    // before its index is used.
    std::array<bool, 91> visto{};
    for (int i = 0; i < 6; ++i) {
        const double v = ValoreCasella(testi[static_cast<std::size_t>(i)]);
        // A whole number 1..90 (a decimal part such as "5." is no part at all).
        const bool inIntervallo = v >= 1 && v <= 90 && v == std::floor(v);
        const int n = inIntervallo ? static_cast<int>(v) : 0;
        // The first failing box wins: for "5", "12", "5", … box 2 repeats 5, so casellaErrata is 2
        // and valida stays false.
        if (!inIntervallo || visto[static_cast<std::size_t>(n)]) {
            r.casellaErrata = i;
            return r;
        }
        visto[static_cast<std::size_t>(n)] = true;
        r.numeri[static_cast<std::size_t>(i)] = n;
    }
    std::sort(r.numeri.begin(), r.numeri.end());
    r.valida = true;
    return r;
}

bool ColonnaPresente(const TabellaColonne& insieme, std::int32_t quante, const std::array<int, 6>& numeri) {
    std::array<std::uint8_t, 6> cercata{};
    for (std::size_t i = 0; i < 6; ++i) cercata[i] = static_cast<std::uint8_t>(numeri[i]);
    // quante is capped at the table's capacity; zero or a negative count runs no column and gives
    // false.
    quante = std::min(quante, insieme.capacita());
    for (std::int32_t c = 1; c <= quante; ++c) {
        std::array<std::uint8_t, 6> colonna{};
        std::copy_n(insieme.colonna(c), 6, colonna.begin());
        // Columns are compared in ascending order, so a stored column is sorted in its copy;
        // numeri must already be ascending, as VerificaColonnaManuale returns it.
        if (!std::is_sorted(colonna.begin(), colonna.end())) std::sort(colonna.begin(), colonna.end());
        if (colonna == cercata) return true;
    }
    return false;
}

} // namespace quintora
