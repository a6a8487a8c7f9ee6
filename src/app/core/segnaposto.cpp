#include "app/core/segnaposto.h"

namespace quintora {

EsitoSalvataggio SalvaConNomeProvvisorio(Contesto&) { return EsitoSalvataggio::Annullato; }
void SalvaProvvisorio(Contesto&) {}
void ScaricaForm6Provvisorio(Contesto&) {}
void ScaricaForm9Provvisorio(Contesto& c) { c.sistema().PercentualiCalcolate = false; }

} // namespace quintora
