#include "app/core/segnaposto.h"

namespace quintora {

void SegnalaSegnaposto(Contesto& c, const QString& nome) {
    if (c.impostazioni().segnapostoRaggiunto) c.impostazioni().segnapostoRaggiunto(nome);
}

} // namespace quintora
