#include "app/conditions/preparazione.h"

#include <QAction>

#include "app/conditions/form3.h"
#include "app/core/contesto.h"
#include "app/core/frmownmnu.h"
#include "app/core/segnaposto.h"
#include "platform/messaggi.h"

namespace quintora {

void PreparaCondizioni(Contesto& c) {
    Form3* f = c.carica<Form3>();
    f->PreparaPronostico(c.sistema().NumeriPronostico, c.parametri());
    f->aggiornaVista();
}

void AggiornaMenuCondizioni(Contesto& c) {
    frmOwnMnu* m = c.trova<frmOwnMnu>();
    if (!m) return;
    const auto& attiva = c.parametri().CondizioneAttiva;
    for (std::size_t k = 1; k <= 14; ++k)
        if (QAction* a = m->vociCondizioni[k]) a->setChecked(attiva[k]);
}

void ApriCondizioni(Contesto& c) {
    Sistema& s = c.sistema();
    if (s.dimensionePronostico() < 6) {
        MsgBox(QStringLiteral("Impostare un pronostico."), Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
        return;
    }
    s.SistemaSalvato = false;
    s.SviluppoDaRifare = true;
    ScaricaForm9Provvisorio(c);
    MostraEditorCondizioni(c);
}

void MostraEditorCondizioni(Contesto& c) { c.carica<Form3>()->Mostra(); }


} // namespace quintora
