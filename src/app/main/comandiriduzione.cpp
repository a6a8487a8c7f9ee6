/*
 * The main window's commands for conditions and reductions. Each first checks the system and, when
 * the check fails, stops with a critical box titled "Attenzione" through RifiutaComando. The
 * computing commands load Form2, set the wait cursor and pass CallbackForm2(f2) to the engine
 * call. They then hand the result to MostraEsitoRiduzione. Sistema, the parameters and the loaded
 * forms come from the shared Contesto.
 */
#include "app/archive/archivio.h"
#include "app/main/comandiriduzione.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "app/conditions/form16.h"
#include "app/conditions/form3.h"
#include "app/conditions/preparazione.h"
#include "app/core/contesto.h"
#include "app/core/esito_riduzione.h"
#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/main/frmownmnu.h"
#include "app/core/visualizzazione.h"
#include "app/reduction/form19.h"
#include "app/reduction/form4.h"
#include "engine/reduction/riduzione.h"
#include "platform/database.h"
#include "platform/messaggi.h"

namespace quintora {
namespace {

const QString Attenzione = QStringLiteral("Attenzione");
const QString SenzaPronostico = QStringLiteral("Impostare un pronostico.");
const QString SenzaCondizionate = QStringLiteral("Nessuna colonna condizionata in memoria.");

QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

void RifiutaComando(const QString& testo) { MsgBox(testo, Pulsanti::OK, Icona::Critical, Attenzione); }

void CommutaCondizione(Contesto& c, int tipo) {
    // Types outside 1..14 are ignored; vociCondizioni and CondizioneAttiva are indexed by the type
    // itself, while chkAttivo uses type - 1.
    if (tipo < 1 || tipo > 14) return;
    frmOwnMnu* m = c.trova<frmOwnMnu>();
    if (CalcolaIntegrali(c.sistema()) == 0) {
        RifiutaComando(SenzaPronostico);
        return;
    }
    const auto k = static_cast<std::size_t>(tipo);
    QAction* voce = m ? m->vociCondizioni[k] : nullptr;
    // The current state comes from the menu item when the main window exists, and from the
    // parameters otherwise.
    const bool marcata = voce ? voce->isChecked() : c.parametri().CondizioneAttiva[k];
    // Touching the editor loads it when it isn't loaded; the switch is applied after that.
    Form3* editore = c.carica<Form3>();
    // The new state is the opposite of the old one, and it is written to the menu item, the
    // parameters and the editor together.
    const bool attiva = !marcata;
    if (voce) voce->setChecked(attiva);
    c.parametri().CondizioneAttiva[k] = attiva;
    editore->chkAttivo[k - 1] = attiva;
    c.sistema().SistemaSalvato = false;  // the conditions are part of the saved system
}

void ApriRiduzionePreimpostata(Contesto& c, int punti, ModoGaranzia modo) {
    if (c.sistema().NumCondizionate == 0) {
        RifiutaComando(SenzaCondizionate);
        return;
    }
    // Form4 is unloaded whenever it closes, so this loads it with its defaults.
    c.scarica<Form4>();
    // punti 5 checks Option1, 4 checks Option2, and any other value checks Option3.
    Form4* f4 = c.carica<Form4>();
    (punti == 5 ? f4->Option1 : punti == 4 ? f4->Option2 : f4->Option3)->setChecked(true);
    if (modo == ModoGaranzia::Al60_90) f4->Option5->setChecked(true);
    // Check1 stays ticked only in the Al100 mode.
    if (modo != ModoGaranzia::Al100) f4->Check1->setChecked(false);
    f4->MostraModale();
}

void CompletaGaranzia(Contesto& c, int punti) {
    Sistema& s = c.sistema();
    if (s.NonRidotto() || s.Accorpato()) {
        RifiutaComando(QStringLiteral("Bisogna prima ridurre il sistema condizionato."));
        return;
    }
    // The capacity is taken before the engine runs so it can be compared afterwards.
    const std::int32_t ridottePrima = s.Ridotte.capacita();
    c.AnnunciaColonneCambiate();
    s.Interrompi = false;
    auto* f2 = c.carica<Form2>();
    f2->ImpostaMassimo(s.NumCondizionate);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f2->Mostra();
    const EsitoRiduzione esito = GarantisciSistema(s, static_cast<std::int16_t>(punti), CallbackForm2(f2));
    QApplication::restoreOverrideCursor();
    // On failure the progress dialog is unloaded here, before the message, and no outcome is
    // shown.
    if (esito.stato == StatoRiduzione::Fallita) {
        c.scarica<Form2>();
        MsgBox(Q(esito.messaggio), Pulsanti::OK, Icona::Critical, Attenzione);
        return;
    }
    // A grid listing the reduced columns no longer shows them all.
    if (s.Ridotte.capacita() != ridottePrima) SvuotaGrigliaSeElenca(c, InsiemeColonne::Ridotte);
    MostraEsitoRiduzione(c, esito.esito);
}

void EseguiRiduzioneRapida(Contesto& c, int meno) {
    Sistema& s = c.sistema();
    // A value outside 1..3 is ignored, with no message.
    if (meno < 1 || meno > 3) return;
    if (s.NumCondizionate == 0) {
        RifiutaComando(SenzaCondizionate);
        return;
    }
    SvuotaGriglia(c);
    auto* f2 = c.carica<Form2>();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f2->Mostra();
    // The bar's maximum comes from MassimoBarraRiduzione and is set after Form2 has been shown.
    f2->ImpostaMassimo(MassimoBarraRiduzione(s.NumCondizionate, 1, true));
    s.Interrompi = false;
    c.AnnunciaColonneCambiate();
    const EsitoRiduzione esito = RiduzioneRapida(s, c.parametriRiduzione(), meno, CallbackForm2(f2));
    // Unlike CompletaGaranzia, a failure here still goes on to MostraEsitoRiduzione after its
    // message.
    if (esito.stato == StatoRiduzione::Fallita)
        MsgBox(Q(esito.messaggio), Pulsanti::OK, Icona::Critical, Attenzione);
    QApplication::restoreOverrideCursor();
    MostraEsitoRiduzione(c, esito.esito);
}

void AvviaSviluppoRidotto(Contesto& c) {
    if (CalcolaIntegrali(c.sistema()) == 0) {
        RifiutaComando(SenzaPronostico);
        return;
    }
    // The command stops when ChiediDisattivaCondizioni returns false.
    if (!ChiediDisattivaCondizioni(c, QStringLiteral("Ci sono delle condizioni attive, per effettuare lo sviluppo "
                                                     "ridotto verranno disattive.\rProseguire?")))
        return;
    // Unloading first gives Form19 a fresh instance each time.
    c.scarica<Form19>();
    c.carica<Form19>()->MostraModale();
}

void ElaboraCondizioni(Contesto& c) {
    // The sestine parameters are shown only when ChiediUltimeSestine returns true.
    if (ChiediUltimeSestine(c)) MostraParametriSestine(c);
}

} // namespace quintora
