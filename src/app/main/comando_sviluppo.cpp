#include "app/main/comando_sviluppo.h"

#include <QLabel>

#include "app/conditions/condizioni_colonne.h"
#include "app/conditions/form3.h"
#include "app/core/clessidra.h"
#include "app/core/contesto.h"
#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/main/frmownmnu.h"
#include "app/core/visualizzazione.h"
#include "engine/core/formato.h"
#include "engine/development/sviluppo.h"
#include "platform/messaggi.h"

namespace quintora {

void SviluppaSistema(Contesto& c) {
    Sistema& s = c.sistema();
    const std::int64_t integrali = CalcolaIntegrali(s);
    if (integrali == 0) {
        MsgBox(QStringLiteral("Impostare un pronostico"), Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
        return;
    }
    // A field of the conditions editor that "Accetta" can't read is refused before anything changes:
    // no development on settings read wrong.
    if (!CampiCondizioniLeggibili(c)) return;
    SvuotaGriglia(c);
    s.Interrompi = false;
    auto* f2 = c.carica<Form2>();
    // The hourglass on the main window and the progress dialog only: the stop question and
    // "Memoria esaurita." keep the normal pointer.
    Clessidra clessidra{c.trova<frmOwnMnu>(), f2};
    f2->ImpostaMassimo(integrali);
    f2->Mostra();
    c.AnnunciaColonneCambiate();
    if (!CliccaAccetta(c)) {
        // Not reached: the fields were found readable above and nothing has changed them since.
        c.scarica<Form2>();
        return;
    }

    // The counters move every 5000 visited columns; a confirmed stop ends the run there.
    const RisultatoSviluppo esito = EseguiSviluppo(s, c.parametri(), [f2](Sistema& sis) {
        return !f2->Avanza(sis.NumEsaminate, sis.NumEsaminate, sis.NumCondizionate);
    });
    // The columns, all or those of a stopped run, passed the conditions as they stood.
    FissaCondizioniDelleColonne(c);
    // The bar reaches its end only when every column was visited.
    if (!esito.interrotto && !esito.memoriaEsaurita) f2->ImpostaValore(integrali);
    f2->ImpostaContatori(s.NumEsaminate, s.NumCondizionate);
    if (esito.memoriaEsaurita)
        MsgBox(QStringLiteral("Memoria esaurita."), Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));

    c.scarica<Form2>();
    if (auto* m = c.trova<frmOwnMnu>()) m->repaint();
    auto* f5 = c.carica<Form5>();
    f5->lblIntegrali->setText(QString::fromStdString(FormatoMigliaia(esito.integrali)));
    f5->lblCondizionate->setText(QString::fromStdString(FormatoMigliaia(esito.condizionate)));
    f5->lblRidotte->setText(QStringLiteral("0"));
    if (esito.condizionate > 0)
        f5->lblPerCondizionate->setText(QStringLiteral("1:") +
                                        QString::fromStdString(ConSegno(esito.integrali / esito.condizionate)));
    if (esito.interrotto) f5->MostraInterruzione(QString::fromUtf8(SviluppoInterrotto));
    clessidra.Togli();
    f5->MostraModale();
    s.SviluppoDaRifare = false;
}

} // namespace quintora
