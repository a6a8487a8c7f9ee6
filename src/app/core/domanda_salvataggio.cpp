#include "app/core/domanda_salvataggio.h"

#include "app/core/contesto.h"
#include "platform/messaggi.h"

namespace quintora {

bool ChiediSalvataggio(Contesto& c, DomandaSalvataggio domanda) {
    if (c.sistema().SistemaSalvato) return true;
    const Pulsanti pulsanti = domanda == DomandaSalvataggio::SiNoAnnulla ? Pulsanti::YesNoCancel : Pulsanti::YesNo;
    const Risposta r = MsgBox(QStringLiteral("Vuoi salvare il sistema in memoria?"), pulsanti, Icona::Question,
                              QStringLiteral("Attenzione"));
    if (r == Risposta::No) return true;
    if (r != Risposta::Yes) return false;  // "Annulla" (or the box closed without an answer)
    // Without a save-as command (no main window) nothing can be saved: the system stays.
    return c.SalvaConNome && c.SalvaConNome(c) == EsitoSalvataggio::Salvato;
}

} // namespace quintora
