#pragma once
// The conditions editor's access to the archive of draws (table sestine on DbArchivio).
#include <cstdint>
#include <optional>
#include <vector>

#include "app/conditions/impostazioni.h"

namespace quintora {

// The draws whose id is at least `idMinimo`, in id order, read with a bound parameter; nothing
// when the table can't be read.
std::optional<std::vector<Estrazione>> LeggiEstrazioniDa(std::int32_t idMinimo);

// The archive as the acceptance reads it: the open DbArchivio.
class SorgenteDbArchivio : public SorgenteArchivio {
public:
    std::optional<std::int32_t> numeroEstrazioni() override;
    std::optional<std::vector<Estrazione>> estrazioniDa(std::int32_t idMinimo) override;
};

} // namespace quintora
