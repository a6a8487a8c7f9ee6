#include "app/conditions/preparazione.h"

#include <QAction>

#include "app/conditions/form3.h"
#include "app/core/contesto.h"
#include "app/core/frmownmnu.h"

namespace quintora {

void PreparaCondizioni(Contesto& c) { c.carica<Form3>(); }

void AggiornaMenuCondizioni(Contesto& c) {
    frmOwnMnu* m = c.trova<frmOwnMnu>();
    if (!m) return;
    const auto& attiva = c.parametri().CondizioneAttiva;
    for (std::size_t k = 1; k <= 14; ++k)
        if (QAction* a = m->vociCondizioni[k]) a->setChecked(attiva[k]);
}

} // namespace quintora
