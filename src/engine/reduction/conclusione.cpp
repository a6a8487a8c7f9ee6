/*
 * Ends a reduction by setting panels 3 and 4, then building the outcome box's formatted counts and
 * ratios, with the stop line added only when the run was stopped.
 */
#include "engine/reduction/conclusione.h"

#include <cstdint>

#include "engine/core/formato.h"

namespace quintora {
namespace {

// The quotient truncates, so 1000 over 300 gives "1: 3"; any divisor below 1, as with no reduced
// columns, gives "0: 0".
std::string Rapporto(std::int64_t dividendo, std::int64_t divisore) {
    if (divisore < 1) return "0: 0";
    return "1: " + std::to_string(dividendo / divisore);
}

} // namespace

ValoriEsito CalcolaValoriEsito(Sistema& s) {
    const std::int64_t integrali = CalcolaIntegrali(s);
    const std::int64_t n = s.NumCondizionate;
    const std::int64_t r = s.Ridotte.capacita();
    ValoriEsito v;
    v.lblIntegrali = FormatoMigliaia(integrali);
    v.lblCondizionate = FormatoMigliaia(n);
    v.lblRidotte = FormatoMigliaia(r);
    v.lblPerCondizionate = Rapporto(integrali, n);
    v.lblPercRidotte = Rapporto(n, r);
    return v;
}

ValoriEsito ConclusioneRiduzione(Sistema& s, bool interrotta) {
    const std::int64_t r = s.Ridotte.capacita();
    s.ImpostaPannello(3, "Ridotte:  " + FormatoMigliaia(r));
    s.ImpostaPannello(4, TestoCostoSistema(s));
    ValoriEsito v = CalcolaValoriEsito(s);
    // Left empty otherwise, so no line shows.
    if (interrotta) v.lblInterruzione = RiduzioneInterrotta;
    return v;
}

} // namespace quintora
