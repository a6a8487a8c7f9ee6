#include "app/conditions/form3.h"

#include "app/conditions/preparazione.h"
#include "app/core/contesto.h"

namespace quintora {

void Form3::Form_Load() {
    contesto_.parametri().CondizioneAttiva.fill(false);
    AggiornaMenuCondizioni(contesto_);
}

} // namespace quintora
