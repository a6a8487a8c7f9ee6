#pragma once
// The archive of draws as the forecasts and the back-test read it: an in-memory copy in id order
// ("select * from sestine order by id"), with every number's delay as of every draw worked out once,
// so that the many delay rankings of a forecast or of a replay cost a look-up each.
//
// The three statistics procedures of the forecasts are the archive's own computations as of a draw
// (engine/archive/statistiche.h); they leave their results in the shared arrays exactly as there:
//   Elabora            delay ranking as of the draw nEstrazioni places before the last draw up to U
//   Elabora2           frequency ranking over the last nEstrazioni draws up to U
//   ElaboraFrequenze   presences over the last numeroestrazioni draws up to U, without ranking
#include <array>
#include <cstdint>
#include <vector>

#include "engine/archive/estrazione.h"
#include "engine/archive/statistiche.h"

namespace quintora {

class ArchivioPronostici {
public:
    explicit ArchivioPronostici(std::vector<Estrazione> estrazioni);

    const std::vector<Estrazione>& estrazioni() const { return estrazioni_; }
    std::int32_t dimensione() const { return static_cast<std::int32_t>(estrazioni_.size()); }
    // The draw at position p (1..dimensione()).
    const Estrazione& at(std::int32_t p) const { return estrazioni_[static_cast<std::size_t>(p - 1)]; }
    // Number of draws whose id is at most U: the position of the last draw up to U (0 for none).
    std::int32_t FinoA(std::int32_t U) const { return EstrazioniFinoA(estrazioni_, U); }

    // Whether a delay scan from position p (the start draw and at most 499 before it) finds every
    // number without reading before the first draw: p >= 1, and p >= 500 or every number occurs in
    // positions 1..p. Elabora succeeds exactly for such start draws.
    bool ScansioneCompleta(std::int32_t p) const { return p >= primaCompleta_ && p <= dimensione(); }
    // The delays as of position p (0..dimensione()), at most 500; a number that a scan from p would
    // look for past the first draw has the number of draws scanned (p). Row 0 is all 0.
    const ValoriNumeri& Ritardi(std::int32_t p) const { return ritardi_[static_cast<std::size_t>(p)]; }

private:
    std::vector<Estrazione> estrazioni_;
    std::vector<ValoriNumeri> ritardi_;
    std::int32_t primaCompleta_ = 1;
};

// ---- The statistics procedures, on the shared arrays (what each leaves is told in statistiche.h) ----
// Each returns false when the computation failed part-way (a short archive); the arrays then hold
// what was written before the failure, which callers go on with.
inline bool Elabora(StatisticheArchivio& s, const ArchivioPronostici& a, std::int32_t UltimaEstrazione,
                    std::int32_t nEstrazioni) {
    return ElaboraRitardiAl(s, a.estrazioni(), UltimaEstrazione, nEstrazioni);
}
inline bool Elabora2(StatisticheArchivio& s, const ArchivioPronostici& a, std::int32_t UltimaEstrazione,
                     std::int32_t nEstrazioni) {
    return ElaboraClassificaFrequenze(s, a.estrazioni(), UltimaEstrazione, nEstrazioni);
}
inline bool ElaboraFrequenze(StatisticheArchivio& s, const ArchivioPronostici& a, std::int32_t UltimaEstrazione,
                             std::int32_t numeroestrazioni) {
    return ElaboraFrequenze(s, a.estrazioni(), UltimaEstrazione, numeroestrazioni);
}

} // namespace quintora
