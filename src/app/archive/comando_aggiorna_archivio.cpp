/*
 * Wires the archive update to the progress box Form17: three callbacks load or reuse the box and
 * set its bar, AggiornaArchivio drives them, and the box is unloaded before the closing message
 * appears.
 */
#include "app/archive/comando_aggiorna_archivio.h"

#include "app/core/contesto.h"
#include "app/core/form17.h"
#include "platform/cartella.h"
#include "platform/database.h"
#include "platform/messaggi.h"

namespace quintora {

RisultatoAggiornamento AggiornaArchivio_Click(Contesto& c) {
    // `massimo` 0: a bar that only says the update is busy, while a page is awaited.
    auto mostra = [&c](int massimo) {
        Form17* f = c.carica<Form17>();
        f->ImpostaTesto(QStringLiteral("Aggiornamento in corso"));
        f->ImpostaMassimo(massimo);
        f->ImpostaValore(0);
        f->Mostra();
    };
    AvanzamentoAggiornamento avanzamento;
    avanzamento.iniziaAnno = mostra;
    avanzamento.attesaPagina = [mostra](int) { mostra(0); };
    // A progress step uses trova, not carica, so it never loads the box itself; when no box is
    // loaded the step is dropped.
    avanzamento.avanza = [&c](int valore) {
        if (Form17* f = c.trova<Form17>()) f->ImpostaValore(valore);
    };

    const RisultatoAggiornamento r = AggiornaArchivio(NomeConnessioneArchivio, CartellaProgramma(), avanzamento);
    c.scarica<Form17>();
    if (!r.dettaglio.isEmpty()) qWarning("Aggiornamento archivio: %s", qPrintable(r.dettaglio));

    const MessaggioAggiornamento m = MessaggioFineAggiornamento(r);
    MsgBox(m.testo, Pulsanti::OK, m.icona, m.titolo);
    return r;
}

} // namespace quintora
