#include "app/persistence/comandi_file.h"

#include "app/conditions/condizioni_colonne.h"
#include "app/core/finestra_principale.h"
#include "app/core/form17.h"
#include "app/core/finestre_spoglio.h"
#include "app/persistence/file_matrici.h"
#include "app/persistence/sistema_salvato.h"
#include "engine/reduction/garanzia_matrice.h"
#include "platform/cartella.h"
#include "platform/messaggi.h"

namespace quintora {

namespace {

const QString FiltroSistemi = QStringLiteral("Quintora files|*.qsy");
const QString FiltroMatrici = QStringLiteral("Matrice Quintora3|*.mtr");

void abilitaSalva(Contesto& c) {
    if (auto* p = c.trovaInterfaccia<FinestraPrincipale>()) p->AbilitaSalva(true);
}

} // namespace

void Salva(Contesto& c) {
    if (c.NomeFileSistema.isEmpty()) return;
    if (SalvaSistema(c)) c.sistema().SistemaSalvato = true;
}

EsitoSalvataggio SalvaConNome(Contesto& c) {
    RichiestaFile r;
    r.filtro = FiltroSistemi;
    r.nomeFile = c.NomeFileSistema;
    r.chiediSovrascrittura = true;
    r.estensionePredefinita = QStringLiteral("qsy");
    const QString percorso = DialogoSalvaFile(r);
    if (percorso.isEmpty()) return EsitoSalvataggio::Annullato;
    // The chosen file becomes the system's only once it holds the system: after a failed write the
    // current file, the title and "Salva" stay on the last file saved or opened.
    const QString precedente = c.NomeFileSistema;
    c.NomeFileSistema = percorso;
    if (!SalvaSistema(c)) {
        c.NomeFileSistema = precedente;
        return EsitoSalvataggio::Fallito;
    }
    abilitaSalva(c);
    c.sistema().SistemaSalvato = true;
    return EsitoSalvataggio::Salvato;
}

void Apri(Contesto& c) {
    Sistema& s = c.sistema();
    if (!s.SistemaSalvato &&
        MsgBox(QStringLiteral("Vuoi salvare il sistema ?"), Pulsanti::YesNo, Icona::Exclamation, QStringLiteral("ATTENZIONE")) ==
            Risposta::Yes &&
        (c.SalvaConNome ? c.SalvaConNome(c) : SalvaConNome(c)) != EsitoSalvataggio::Salvato)
        return;   // not saved (dialog cancelled or write failed): the system the user wanted to keep stays
    RichiestaFile r;
    r.filtro = FiltroSistemi;
    r.nomeFile = c.NomeFileSistema;
    r.chiediSovrascrittura = false;
    const QString percorso = DialogoApriFile(r);
    if (percorso.isEmpty()) {
        c.scarica<Form17>();
        ScaricaForm9(c);
        return;
    }
    c.NomeFileSistema = percorso;
    const bool aperto = CaricaSistema(c, percorso);
    if (auto* f17 = c.trova<Form17>(); f17 && aperto) f17->ImpostaValore(INT64_MAX);
    c.scarica<Form17>();
    c.AnnunciaColonneCambiate();
    if (!aperto) return;
    // What the file holds is all that is known of the conditions its columns were made with.
    FissaCondizioniDelleColonne(c);
    abilitaSalva(c);
    // Shares that the database did not take wait in memory: the system is not saved with them.
    s.SistemaSalvato = !c.QuoteInSospeso;
    s.PercentualiCalcolate = false;
    // A file saved without its conditioned columns holds no development of its forecast.
    s.SviluppoDaRifare = s.NumCondizionate == 0 && CalcolaIntegrali(s) > 0;
}

void EsportaComeMatrice(Contesto& c) {
    if (c.sistema().Ridotte.capacita() == 0) {
        MsgBox(QStringLiteral("Nessun sistema ridotto in memoria! E' possibile esportare solo colonne ridotte."), Pulsanti::OK,
               Icona::Critical, TitoloProgramma);
        return;
    }
    // A matrix is applied to any forecast of its size: columns made for another forecast than the
    // one set would be written as positions of the wrong numbers.
    if (const std::string motivo = ColonneFuoriPronostico(c.sistema()); !motivo.empty()) {
        MsgBox(QString::fromStdString(motivo), Pulsanti::OK, Icona::Critical, TitoloProgramma);
        return;
    }
    RichiestaFile r;
    r.filtro = FiltroMatrici;
    // A matrix is found only in matrici: the dialog opens there.
    r.cartella = CartellaMatrici();
    r.chiediSovrascrittura = true;
    r.estensionePredefinita = QStringLiteral("mtr");
    const QString percorso = DialogoSalvaFile(r);
    if (percorso.isEmpty()) return;
    ScriviMatrice(c, percorso);
}

} // namespace quintora
