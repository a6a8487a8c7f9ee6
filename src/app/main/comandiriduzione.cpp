#include "app/archive/archivio.h"
#include "app/main/comandiriduzione.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSqlQuery>
#include <QVariant>
#include <cfenv>
#include <cmath>

#include "app/conditions/form3.h"
#include "app/conditions/preparazione.h"
#include "app/core/contesto.h"
#include "app/core/finestre_spoglio.h"
#include "app/core/form2.h"
#include "app/core/form5.h"
#include "app/main/frmownmnu.h"
#include "app/core/segnaposto.h"
#include "app/core/visualizzazione.h"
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

// The progress callback of the reduction engines on Form2.
CallbackAvanzamento callbackForm2(Form2* f2) {
    return [f2](const Avanzamento& a) {
        if (a.soloBarra) {
            f2->ImpostaMassimo(a.massimo);
            f2->ImpostaValore(a.valore);
            return false;
        }
        return f2->Avanza(a.valore, a.esaminate, a.accettate);
    };
}

// Fills the outcome box, unloads Form2 and shows the outcome box modal.
void mostraEsito(Contesto& c, const ValoriEsito& v) {
    auto* f5 = c.carica<Form5>();
    f5->lblIntegrali->setText(Q(v.lblIntegrali));
    f5->lblCondizionate->setText(Q(v.lblCondizionate));
    f5->lblRidotte->setText(Q(v.lblRidotte));
    f5->lblPerCondizionate->setText(Q(v.lblPerCondizionate));
    f5->lblPercRidotte->setText(Q(v.lblPercRidotte));
    c.scarica<Form2>();
    f5->MostraModale();
}

} // namespace

void RifiutaComando(const QString& testo) { MsgBox(testo, Pulsanti::OK, Icona::Critical, Attenzione); }

void CommutaCondizione(Contesto& c, int tipo) {
    if (tipo < 1 || tipo > 14) return;
    frmOwnMnu* m = c.trova<frmOwnMnu>();
    if (CalcolaIntegrali(c.sistema()) == 0) {
        RifiutaComando(SenzaPronostico);
        return;
    }
    const auto k = static_cast<std::size_t>(tipo);
    QAction* voce = m ? m->vociCondizioni[k] : nullptr;
    const bool marcata = voce ? voce->isChecked() : c.parametri().CondizioneAttiva[k];
    // Touching the editor loads it when it isn't loaded; the switch is applied after that.
    Form3* editore = c.carica<Form3>();
    const bool attiva = !marcata;
    if (voce) voce->setChecked(attiva);
    c.parametri().CondizioneAttiva[k] = attiva;
    editore->chkAttivo[k - 1] = attiva;
}

void ApriRiduzionePreimpostata(Contesto& c, int punti, ModoGaranzia modo) {
    if (c.sistema().NumCondizionate == 0) {
        RifiutaComando(SenzaCondizionate);
        return;
    }
    // Form4 is unloaded whenever it closes, so this loads it with its defaults.
    c.scarica<Form4>();
    Form4* f4 = c.carica<Form4>();
    f4->SelezionaGaranzia(punti);
    if (modo == ModoGaranzia::Al60_90) f4->SelezionaOption5();
    if (modo != ModoGaranzia::Al100) f4->ImpostaCheck1(false);
    f4->MostraModale();
}

void CompletaGaranzia(Contesto& c, int punti) {
    Sistema& s = c.sistema();
    if (s.NonRidotto() || s.Accorpato()) {
        RifiutaComando(QStringLiteral("Bisogna prima ridurre il sistema condizionato."));
        return;
    }
    const std::int32_t ridottePrima = s.Ridotte.capacita();
    ScaricaForm9(c);
    s.Interrompi = false;
    auto* f2 = c.carica<Form2>();
    f2->ImpostaMassimo(s.NumCondizionate);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f2->Mostra();
    const EsitoRiduzione esito = GarantisciSistema(s, static_cast<std::int16_t>(punti), callbackForm2(f2));
    QApplication::restoreOverrideCursor();
    if (esito.stato == StatoRiduzione::Fallita) {
        c.scarica<Form2>();
        MsgBox(Q(esito.messaggio), Pulsanti::OK, Icona::Critical, Attenzione);
        return;
    }
    // A grid listing the reduced columns no longer shows them all.
    if (s.Ridotte.capacita() != ridottePrima) SvuotaGrigliaSeElenca(c, InsiemeColonne::Ridotte);
    mostraEsito(c, esito.esito);
}

void EseguiRiduzioneRapida(Contesto& c, int meno) {
    Sistema& s = c.sistema();
    if (meno < 1 || meno > 3) return;
    if (s.NumCondizionate == 0) {
        RifiutaComando(SenzaCondizionate);
        return;
    }
    SvuotaGriglia(c);
    auto* f2 = c.carica<Form2>();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f2->Mostra();
    f2->ImpostaMassimo(MassimoBarraRiduzione(s.NumCondizionate, 1, true));
    s.Interrompi = false;
    ScaricaForm9(c);
    const EsitoRiduzione esito = RiduzioneRapida(s, c.parametriRiduzione(), meno, callbackForm2(f2));
    if (esito.stato == StatoRiduzione::Fallita)
        MsgBox(Q(esito.messaggio), Pulsanti::OK, Icona::Critical, Attenzione);
    QApplication::restoreOverrideCursor();
    mostraEsito(c, esito.esito);
}

void AvviaSviluppoRidotto(Contesto& c) {
    if (CalcolaIntegrali(c.sistema()) == 0) {
        RifiutaComando(SenzaPronostico);
        return;
    }
    auto& attiva = c.parametri().CondizioneAttiva;
    bool qualcuna = false;
    for (std::size_t k = 1; k <= 14; ++k) qualcuna = qualcuna || attiva[k];
    if (qualcuna) {
        if (MsgBox(QStringLiteral("Ci sono delle condizioni attive, per effettuare lo sviluppo ridotto verranno "
                                  "disattive.\rProseguire?"),
                   Pulsanti::YesNo, Icona::Question, Attenzione) != Risposta::Yes)
            return;
        c.scarica<Form3>();
        PreparaCondizioni(c);
        attiva.fill(false);
        AggiornaMenuCondizioni(c);
    }
    SviluppoRidottoProvvisorio(c);
}

bool CalcolaEsameDa(int totale, const QString& risposta, int& esameDa) {
    QString t = risposta.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valore = t.toDouble(&ok);
    if (!ok || !std::isfinite(valore)) return false;
    const double da = static_cast<double>(totale) - (valore - 1.0);
    // To the nearest, halves to the even one.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double arrotondato = std::nearbyint(da);
    std::fesetround(modo);
    if (arrotondato < -32768.0 || arrotondato > 32767.0) return false;
    esameDa = static_cast<int>(arrotondato);
    if (esameDa > totale || esameDa < 0) esameDa = totale;
    return true;
}

void ElaboraCondizioni(Contesto& c) {
    const int totale = NumeroEstrazioniArchiviate(c);
    bool annullato = false;
    const QString risposta = InputBox(QStringLiteral("Numero ultime sestine da esaminare? (1-") +
                                          QString::number(totale) + QStringLiteral(")"),
                                      QStringLiteral("Numero sestine"), QString(), &annullato);
    int esameDa = 0;
    if (annullato || !CalcolaEsameDa(totale, risposta, esameDa)) return;
    if (totale > 32767) return;  // EsameTotale is 16-bit
    c.EsameDa = static_cast<std::int16_t>(esameDa);
    c.EsameTotale = static_cast<std::int16_t>(totale);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ParametriSestineProvvisorio(c);
    QApplication::restoreOverrideCursor();
}

} // namespace quintora
