/*
 * Keeps the conditions editor Form3 and the Condizioni menu in step with the context's system and
 * parameters, reaching both windows only through the Contesto registry.
 */
#include "app/conditions/preparazione.h"

#include "app/conditions/form3.h"
#include "app/core/contesto.h"
#include "app/core/finestra_principale.h"
#include "app/core/finestre_spoglio.h"
#include "platform/messaggi.h"

namespace quintora {

void PreparaCondizioni(Contesto& c) {
    Form3* f = c.carica<Form3>();
    f->PreparaPronostico(c.sistema().NumeriPronostico, c.parametri());
    f->aggiornaVista();
}

bool ChiediDisattivaCondizioni(Contesto& c, const QString& domanda) {
    auto& attiva = c.parametri().CondizioneAttiva;
    bool qualcuna = false;
    // Only kinds 1..14 are looked at; when none is on, no question is asked and the caller may go
    // on.
    for (std::size_t k = 1; k <= 14; ++k) qualcuna = qualcuna || attiva[k];
    if (!qualcuna) return true;
    if (MsgBox(domanda, Pulsanti::YesNo, Icona::Question, QStringLiteral("Attenzione")) != Risposta::Yes) return false;
    // Unloading first discards the editor's store, so PreparaCondizioni rebuilds a fresh one with
    // initial values before every kind is switched off.
    c.scarica<Form3>();
    PreparaCondizioni(c);
    attiva.fill(false);
    AggiornaMenuCondizioni(c);
    c.sistema().SistemaSalvato = false;
    return true;
}

void AggiornaMenuCondizioni(Contesto& c) {
    FinestraPrincipale* p = c.trovaInterfaccia<FinestraPrincipale>();
    if (!p) return;
    const auto& attiva = c.parametri().CondizioneAttiva;
    for (int k = 1; k <= 14; ++k) p->SegnaVoceCondizione(k, attiva[static_cast<std::size_t>(k)]);
}

void ApriCondizioni(Contesto& c) {
    Sistema& s = c.sistema();
    // A forecast under six numbers is refused before anything is marked unsaved.
    if (s.dimensionePronostico() < 6) {
        MsgBox(QStringLiteral("Impostare un pronostico."), Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
        return;
    }
    s.SistemaSalvato = false;
    s.SviluppoDaRifare = true;
    ScaricaForm9(c);
    MostraEditorCondizioni(c);
}

void MostraEditorCondizioni(Contesto& c) { c.carica<Form3>()->Mostra(); }


} // namespace quintora
