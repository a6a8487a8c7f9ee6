/*
 * The main window's commands for merging, unmerging, adding a column and opening the information
 * windows. Merge and unmerge first ask the engine whether the system allows them and show its
 * refusal as a message box. Otherwise they empty the grid, announce the column change, run the
 * engine and show its outcome. The dialog commands open a fresh instance modal and unload it when
 * it closes.
 */
#include "app/main/accorpa_comandi.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include "app/core/contesto.h"
#include "app/core/visualizzazione.h"
#include "app/system/form11.h"
#include "app/core/form2.h"
#include "app/system/form24.h"
#include "app/core/form5.h"
#include "app/system/form7.h"
#include "app/main/frmownmnu.h"
#include "engine/core/accorpa.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {

void mostra(const Avviso& a) {
    // The Critical icon is used only for IconaAvviso::Critica; any other value shows Information.
    MsgBox(QString::fromStdString(a.testo), Pulsanti::OK,
           a.icona == IconaAvviso::Critica ? Icona::Critical : Icona::Information, QString::fromStdString(a.titolo));
}

void svuotaGriglia(Contesto& c) {
    SvuotaGriglia(c);
}

// Loads F afresh, shows it modal and returns once it is closed (its own handlers unload it).
template <class F> void apriModale(Contesto& c) {
    // Unloading first means F always opens with its initial state, even if an earlier instance is
    // still loaded.
    c.scarica<F>();
    F* f = c.carica<F>();
    f->exec();
    // F is unloaded only if the same instance is still registered, since its own handlers may
    // already have unloaded it.
    if (c.trova<F>() == f) c.scarica<F>();
}

} // namespace

void Accorpa_Click(Contesto& c) {
    Sistema& s = c.sistema();
    const RifiutoAccorpa rifiuto = ControllaAccorpa(s);
    if (rifiuto != RifiutoAccorpa::Nessuno) {
        mostra(AvvisoRifiuto(rifiuto));
        return;
    }
    svuotaGriglia(c);
    c.AnnunciaColonneCambiate();

    auto* f2 = c.carica<Form2>();
    f2->ImpostaMassimo(s.NumCondizionate);
    f2->NascondiContatori();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f2->Mostra();
    // Accorpa calls this with each column index, and whatever Avanza returns is passed back to
    // Accorpa.
    const EsitoAccorpa e = Accorpa(s, [f2](std::int32_t colonna) { return f2->Avanza(colonna); });

    auto* f5 = c.carica<Form5>();
    f5->lblIntegrali->setText(QString::fromStdString(e.lblIntegrali));
    f5->lblCondizionate->setText(QString::fromStdString(e.lblCondizionate));
    f5->lblRidotte->setText(QString::fromStdString(e.lblRidotte));
    f5->lblPerCondizionate->setText(QString::fromStdString(e.lblPerCondizionate));
    f5->lblPercRidotte->setText(QString::fromStdString(e.lblPercRidotte));
    f5->Label5->setText(QString::fromStdString(e.Label5));
    f5->Frame2->setTitle(QString::fromStdString(e.Frame2));
    f5->MostraInterruzione(QString::fromStdString(e.lblInterruzione));

    // The progress dialog is unloaded and the cursor restored before Form5's modal box, so the
    // wait cursor does not stay over the outcome.
    c.scarica<Form2>();
    QApplication::restoreOverrideCursor();
    f5->MostraModale();
}

void Disaccorpa_Click(Contesto& c) {
    Sistema& s = c.sistema();
    const RifiutoDisaccorpa rifiuto = ControllaDisaccorpa(s);
    if (rifiuto != RifiutoDisaccorpa::Nessuno) {
        mostra(AvvisoRifiuto(rifiuto));
        return;
    }
    svuotaGriglia(c);
    c.AnnunciaColonneCambiate();
    mostra(Disaccorpa(s));
}

void ApriAggiungiColonna(Contesto& c) {
    const Sistema& s = c.sistema();
    // Refused when Ridotte has no capacity while Settine has some; every other combination opens
    // Form7.
    if (s.Ridotte.capacita() == 0 && s.Settine.capacita() > 0) {
        MsgBox(MsgAggiuntaAccorpato, Pulsanti::OK, Icona::Critical, QStringLiteral("Attenzione"));
        return;
    }
    apriModale<Form7>(c);
}

void ApriInformazioniSistema(Contesto& c) { apriModale<Form11>(c); }

void ApriInformazioniProgramma(Contesto& c) { apriModale<Form24>(c); }

} // namespace quintora
