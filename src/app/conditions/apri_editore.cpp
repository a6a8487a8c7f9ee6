/*
 * Loads the conditions editor Form3 and then calls SegnalaSegnaposto under its own name.
 */
#include "app/conditions/apri_editore.h"

#include "app/conditions/form3.h"
#include "app/core/contesto.h"
#include "app/core/segnaposto.h"

namespace quintora {

void ApriEditoreCondizioni(Contesto& c) {
    c.carica<Form3>();
    SegnalaSegnaposto(c, QStringLiteral("ApriEditoreCondizioni"));
}

} // namespace quintora
