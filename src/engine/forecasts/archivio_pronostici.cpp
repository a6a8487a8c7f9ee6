/*
 * Builds the in-memory archive and, in one forward pass, works out each number's delay as of every
 * draw position, plus the first position from which a delay scan completes.
 */
#include "engine/forecasts/archivio_pronostici.h"

namespace quintora {

ArchivioPronostici::ArchivioPronostici(std::vector<Estrazione> estrazioni) : estrazioni_(std::move(estrazioni)) {
    const std::int32_t D = dimensione();
    // Row 0 stays all zero; rows 1..D are filled below.
    ritardi_.assign(static_cast<std::size_t>(D) + 1, ValoriNumeri{});
    // ultima[n]: the last position so far holding n, 0 for none.
    std::array<std::int32_t, 91> ultima{};
    int visti = 0;
    // Stays D + 1 if no position qualifies, so ScansioneCompleta then rejects every position.
    primaCompleta_ = D + 1;
    for (std::int32_t p = 1; p <= D; ++p) {
        const Estrazione& e = at(p);
        for (int n = 1; n <= 90; ++n) {
            if (!e.contiene(n)) continue;
            if (ultima[static_cast<std::size_t>(n)] == 0) ++visti;
            ultima[static_cast<std::size_t>(n)] = p;
        }
        ValoriNumeri& r = ritardi_[static_cast<std::size_t>(p)];
        for (int n = 1; n <= 90; ++n) {
            const std::int32_t u = ultima[static_cast<std::size_t>(n)];
            std::int32_t ritardo;
            // For example, n last seen at position 7 gives 3 at p = 10; an n not yet seen gives p
            // while p is below MassimoRitardo.
            if (u > 0 && p - u < MassimoRitardo) ritardo = p - u;
            else if (p >= MassimoRitardo) ritardo = MassimoRitardo;
            else ritardo = p;   // the scan would run past the first draw
            r[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(ritardo);
        }
        if (primaCompleta_ > D && (visti == 90 || p >= MassimoRitardo)) primaCompleta_ = p;
    }
}

} // namespace quintora
