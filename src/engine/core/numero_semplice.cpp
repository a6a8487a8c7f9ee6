#include "engine/core/numero_semplice.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quintora {

std::string FormaSemplice(double valore) {
    if (valore == 0 || std::isnan(valore)) return " 0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", valore);
    std::string testo = buffer;
    const bool negativo = testo[0] == '-';
    if (negativo) testo.erase(0, 1);
    if (testo.rfind("0.", 0) == 0) testo.erase(0, 1);
    return (negativo ? "-" : " ") + testo;
}

double LeggiNumero(std::string_view testo) {
    std::size_t i = 0;
    while (i < testo.size() && (testo[i] == ' ' || testo[i] == '\t')) ++i;
    std::string numero;
    if (i < testo.size() && (testo[i] == '-' || testo[i] == '+')) numero += testo[i++];
    bool cifre = false, punto = false;
    for (; i < testo.size(); ++i) {
        const char ch = testo[i];
        if (ch >= '0' && ch <= '9') {
            numero += ch;
            cifre = true;
        } else if (ch == '.' && !punto) {
            numero += ch;
            punto = true;
        } else {
            break;
        }
    }
    if (!cifre) return 0;
    return std::strtod(numero.c_str(), nullptr);
}

} // namespace quintora
