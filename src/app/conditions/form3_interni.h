#pragma once
// What the conditions editor's two source files share: the numeric fields' names, spin buttons,
// lengths and key filters, and the properties by which a field's event filter knows it.
#include <QString>

#include "app/conditions/impostazioni.h"

namespace quintora::editore {

enum class Filtro { Cifre, Virgola, Qualsiasi };

struct DescrizioneCampo {
    Campo campo;
    const char* nome;
    const char* spin;
    int lunghezza;  // 0: no limit
    Filtro filtro;
};

const DescrizioneCampo& descrizione(Campo c);

inline const char* const ProprietaFiltro = "filtroTasti";
inline const char* const ProprietaCampo = "campo";

} // namespace quintora::editore
