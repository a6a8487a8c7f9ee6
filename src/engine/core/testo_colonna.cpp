/*
 * Turns a column's numbers into grid text, three characters a number, skipping numbers below 1.
 */
#include "engine/core/testo_colonna.h"

namespace quintora {

std::string TestoColonna(const std::uint8_t* numeri, int quanti) {
    std::string testo;
    testo.reserve(static_cast<std::size_t>(quanti) * 3);
    for (int i = 0; i < quanti; ++i) {
        const int n = numeri[i];
        if (n < 1) continue;
        testo += ' ';
        testo += std::to_string(n);
        if (n <= 9) testo += ' ';
    }
    return testo;
}

} // namespace quintora
