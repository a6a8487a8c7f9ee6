/*
 * Draws clock-seeded fractions in [0, 1) from a 64-bit Mersenne Twister and maps one to a number
 * 1..90.
 */
#include "engine/core/casuale.h"

#include <chrono>
#include <cmath>

#include "engine/core/numero_semplice.h"

namespace quintora {

void GeneratoreCasuale::SeminaDalTempo() {
    const auto adesso = std::chrono::system_clock::now().time_since_epoch();
    Semina(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(adesso).count()));
}

double GeneratoreCasuale::Prossimo() {
    // The top 53 bits as a fraction: never 1.
    return static_cast<double>(motore_() >> 11) * 0x1.0p-53;
}

int NumeroDa1a90(double r) {
    const float v = static_cast<float>(r * 90.0);
    const double letto = LeggiDecimale(CifreSignificative(static_cast<double>(v), 7));
    // floor(letto + 1) maps letto in [k-1, k) to k, e.g. 44.9 to 45; a letto rounded up to 90
    // would give 91, which the check below turns into 90.
    const int x = static_cast<int>(std::floor(letto + 1.0));
    if (x < 1) return 1;
    return x > 90 ? 90 : x;
}

} // namespace quintora
