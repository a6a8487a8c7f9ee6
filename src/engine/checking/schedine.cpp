/*
 * Finds a column's slip and position by plain division into fives, then, when the last slip would
 * hold one column alone, moves the column before it onto that slip.
 */
#include "engine/checking/schedine.h"

namespace quintora {

PostoInSchedina PosizioneInSchedina(std::int32_t j, std::int32_t N, std::int32_t numSchede) {
    PostoInSchedina p;
    p.scheda = (j + 4) / 5;
    p.posizione = j - 5 * (p.scheda - 1);
    const bool ultimaDaSola = static_cast<std::int64_t>(N) - 5 * (static_cast<std::int64_t>(numSchede) - 1) == 1;
    if (ultimaDaSola) {
        if (j == N - 1) {
            p.scheda += 1;
            p.posizione = 1;
        } else if (j == N) {
            p.posizione = 2;
        }
    }
    return p;
}

} // namespace quintora
