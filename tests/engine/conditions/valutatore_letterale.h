#pragma once
// A plain transcription of the evaluator's rules, kept only for the tests: every column of the
// forecast is visited and tested in full, with no skip and no prepared table. The fast development
// must give the same accepted columns in the same order.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/conditions/parametri.h"
#include "engine/core/sistema.h"

namespace quintora::prova {

using Sestina = std::array<std::uint8_t, 6>;

// Tests the column c[1..6] (positions pos[1..6] in the forecast) with the tolerance.
bool PassaLetterale(const ParametriCondizioni& p, const std::array<int, 7>& c, const std::array<int, 7>& pos);

// Every column of the forecast (1-based numbers), in lexicographic order; the accepted ones.
struct EsitoLetterale {
    std::vector<Sestina> accettate;
    std::int64_t esaminate = 0;
};
EsitoLetterale SviluppoLetterale(const std::vector<std::int16_t>& pronostico, const ParametriCondizioni& p);

// The development loop exactly as the program describes it, calling ValutaCondizioni once per
// visited column and re-reading the positions after each call. Records a progress point every
// 5000 visited columns (NumEsaminate, NumCondizionate) and stops at the point given (0 = never).
struct PuntoProgresso {
    std::int32_t esaminate;
    std::int32_t accettate;
    bool operator==(const PuntoProgresso&) const = default;
};
struct EsitoRiferimento {
    std::vector<Sestina> accettate;
    std::vector<PuntoProgresso> punti;
    std::int32_t esaminate = 0;
    std::int32_t visitate = 0;
};
EsitoRiferimento SviluppoConValutaCondizioni(const std::vector<std::int16_t>& pronostico,
                                             const ParametriCondizioni& p, int fermaAlPunto = 0);

} // namespace quintora::prova

#include <random>

namespace quintora::prova {
// A random forecast of n numbers out of 1..90, ascending, element 0 unused.
std::vector<std::int16_t> PronosticoCasuale(std::mt19937& rng, int n);
// A random parameter set: each kind on with some chance, bounds loose enough that a fair share of
// the columns passes; `tolleranza` -1 random, 0 off, 1 on.
ParametriCondizioni ParametriCasuali(std::mt19937& rng, const std::vector<std::int16_t>& pronostico,
                                     int tolleranza = -1);
} // namespace quintora::prova
