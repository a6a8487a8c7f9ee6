#include "app/persistence/sistema_salvato.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>

#include "app/conditions/archivio_condizioni.h"
#include "app/conditions/form3.h"
#include "app/conditions/preparazione.h"
#include "app/core/contesto.h"
#include "app/core/finestra_principale.h"
#include "app/core/form17.h"
#include "app/core/quote_sistema.h"
#include "app/core/visualizzazione.h"
#include "app/persistence/file_matrici.h"
#include "engine/persistence/file_sistema.h"
#include "platform/database.h"
#include "platform/messaggi.h"

namespace quintora {

namespace {

const QString PrefissoTitolo = QStringLiteral("Quintora 3.0 - sistema: ");

std::string u8(const QString& t) { return t.toStdString(); }
QString qt(const std::string& t) { return QString::fromStdString(t); }
std::uint8_t casella(bool v) { return v ? 1 : 0; }
// A box read from a file: 2 (greyed) counts as unticked.
bool spuntata(std::uint8_t v) { return v == 1; }

void impostaTitolo(Contesto& c, const QString& titolo) {
    if (auto* p = c.trovaInterfaccia<FinestraPrincipale>()) p->ImpostaTitolo(titolo);
}

} // namespace

// ============================== gathering ==============================

bool RaccogliDatiSistema(Contesto& c, DatiFileSistema& d, QString& errore) {
    const Sistema& s = c.sistema();
    const ParametriCondizioni& p = c.parametri();
    Form3* f3 = c.carica<Form3>();
    d = DatiFileSistema{};
    // The shares first: a system whose shares can't be read is not gathered at all.
    QString causa;
    if (!QuoteSistema(c, d.quote, causa)) {
        errore = QStringLiteral("impossibile leggere le quote del sistema: ") + causa + QStringLiteral(".");
        return false;
    }

    for (int i = 1; i <= s.dimensionePronostico(); ++i) {
        const int n = s.NumeriPronostico[static_cast<std::size_t>(i)];
        if (n >= 1 && n <= 90) d.chkPron[static_cast<std::size_t>(n - 1)] = 1;
    }
    for (int k = 0; k < 3; ++k) d.pannelli[static_cast<std::size_t>(k)] = s.Pannello(k + 2);

    // One flag per forecast number, as the reader counts them.
    const auto n = static_cast<std::size_t>(s.dimensionePronostico());
    d.fissi.assign(n, false);
    for (std::size_t i = 0; i < std::min(n, f3->List1.size()); ++i) d.fissi[i] = f3->List1[i].spuntata;
    d.Combo1 = f3->Combo1;
    d.Combo2 = f3->Combo2;
    d.Combo3 = f3->Combo3;
    for (std::size_t i = 0; i < 6; ++i) d.Check1[i] = casella(f3->Check1[i]);
    d.Combo5 = f3->Combo5;

    for (int k = 1; k <= f3->List2.size(); ++k) {
        ColonnaFiltroFile cf{u8(f3->List2[k - 1]), {}, {}};
        if (k <= p.numeroColonneFiltro() && p.ColonneFiltroPunti.ultimaColonna() >= k) {
            for (int x = 1; x <= 90; ++x) cf.numeri[static_cast<std::size_t>(x)] = p.ColonneFiltroNumeri(x, k);
            for (int x = 1; x <= 7; ++x) cf.punti[static_cast<std::size_t>(x)] = p.ColonneFiltroPunti(x, k);
        }
        d.colonneFiltro.push_back(std::move(cf));
    }
    for (int k = 1; k <= f3->List3.size(); ++k) {
        SezioneFile sz{u8(f3->List3[k - 1]), {}};
        if (k <= p.numeroSezioni())
            for (int j = 1; j <= 6; ++j) sz.valori[static_cast<std::size_t>(j)] = p.Sezioni(j, k);
        d.sezioni.push_back(std::move(sz));
    }
    const QString* testi[10] = {&f3->txtSomma[0], &f3->txtSomma[1], &f3->txtPariMin,    &f3->txtPariMax,
                                &f3->txtPariCons, &f3->txtDispariMin, &f3->txtDispariMax, &f3->txtDispariCons,
                                &f3->txtDistanzaMin, &f3->txtDistanzaMax};
    for (std::size_t i = 0; i < 10; ++i) d.testi[i] = u8(*testi[i]);
    d.Combo6 = f3->Combo6;
    for (std::size_t i = 0; i < 4; ++i) d.chkGruppiPari[i] = casella(f3->chkGruppiPari[i]);
    for (std::size_t i = 0; i < 7; ++i) d.chkGruppiDispari[i] = casella(f3->chkGruppiDispari[i]);
    for (std::size_t i = 0; i < 6; ++i) d.chkInterruzioniPD[i] = casella(f3->chkInterruzioniPD[i]);
    d.Combo7 = f3->Combo7;
    if (p.PosizioniNumeri.ultimaRiga() >= 6 && p.PosizioniNumeri.ultimaColonna() >= 91)
        for (int q = 1; q <= 6; ++q)
            for (int x = 1; x <= 91; ++x)
                d.PosizioniNumeri[static_cast<std::size_t>(q)][static_cast<std::size_t>(x)] = casella(p.PosizioniNumeri(q, x) != 0);
    for (int k = 1; k <= f3->List4.size(); ++k) {
        SequelaFile sq{u8(f3->List4[k - 1]), {}, {}};
        if (k <= p.numeroSequele() && p.SequelePresenze.ultimaColonna() >= k) {
            for (int j = 1; j <= 4; ++j) sq.segni[static_cast<std::size_t>(j)] = p.SequelePD(j, k);
            for (int j = 1; j <= 7; ++j) sq.presenze[static_cast<std::size_t>(j)] = p.SequelePresenze(j, k);
        }
        d.sequele.push_back(std::move(sq));
    }
    d.txtNSestine = u8(f3->txtNSestine);
    d.Combo10 = f3->Combo10;
    d.condizione13 = p.attiva(CondSestineRecenti);
    if (d.condizione13) {
        d.sestineRecenti.resize(static_cast<std::size_t>(p.numeroSestineRecenti()));
        for (int k = 1; k <= p.numeroSestineRecenti(); ++k)
            for (int x = 1; x <= 90; ++x) d.sestineRecenti[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(x)] = p.SestineRecenti(x, k);
    }
    d.Combo9 = f3->Combo9;
    d.condizione15 = p.attiva(CondRitardoFrequenza);
    d.testiRitardoFrequenza = {u8(f3->txtRitardoMin), u8(f3->txtRitardoMax), u8(f3->txtUltimeEstrazioni),
                               u8(f3->txtFrequenzaMin), u8(f3->txtFrequenzaMax)};
    if (d.condizione15 && p.StatisticheNumeri.ultimaRiga() >= 90 && p.StatisticheNumeri.ultimaColonna() >= 2)
        for (int x = 1; x <= 90; ++x) {
            d.ritardi[static_cast<std::size_t>(x)] = p.StatisticheNumeri(x, 1);
            d.frequenze[static_cast<std::size_t>(x)] = p.StatisticheNumeri(x, 2);
        }
    for (std::size_t k = 0; k < 15; ++k) d.chkAttivo[k] = casella(f3->chkAttivo[k]);
    d.DescrizioneSistema = s.DescrizioneSistema;
    return true;
}

// ============================== saving ==============================

bool SalvaSistema(Contesto& c) {
    if (c.NomeFileSistema.isEmpty()) return false;
    Sistema& s = c.sistema();
    DatiFileSistema dati;
    if (QString errore; !RaccogliDatiSistema(c, dati, errore)) {
        // Nothing is written: the file on disk keeps the shares it has.
        MostraErroreIO(errore);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::int32_t C = s.NumCondizionate;
    if (s.Ridotte.capacita() > 0 && s.NumCondizionate > SogliaDomandaCondizionate &&
        MsgBox(MsgSalvareCondizionate, Pulsanti::YesNo, Icona::Question, QStringLiteral("Attenzione")) == Risposta::No)
        C = 0;
    C = std::clamp(C, 0, s.Condizionate.capacita());

    auto* f17 = c.carica<Form17>();
    f17->ImpostaTesto(QStringLiteral("Salvataggio in corso..."));
    f17->ImpostaMassimo(C > 0 ? C : 100);
    f17->Mostra();
    std::string errore;
    const bool ok = ScriviFileSistema(QFile::encodeName(c.NomeFileSistema).toStdString(), dati,
                                      {s.Condizionate, C, s.Ridotte, s.Settine}, errore,
                                      [f17](std::int32_t colonna) { f17->ImpostaValore(colonna); });
    c.scarica<Form17>();
    QApplication::restoreOverrideCursor();
    if (!ok) {
        MostraErroreIO(qt(errore));
        return false;
    }
    impostaTitolo(c, PrefissoTitolo + c.NomeFileSistema);
    return true;
}

// ============================== opening ==============================

namespace {

// Puts the values read into the system, the editor, the condition data and the shares, in the order
// and with the side effects of an opening.
void applicaFile(Contesto& c, FileSistemaLetto& f) {
    Sistema& s = c.sistema();
    ParametriCondizioni& p = c.parametri();
    DatiFileSistema& d = f.dati;

    // Item 1: the forecast boxes; the grid's handler runs for each box that changes.
    if (auto* m = c.trovaInterfaccia<FinestraPrincipale>()) {
        for (int i = 0; i < 90; ++i) m->SpuntaPronostico(i + 1, spuntata(d.chkPron[static_cast<std::size_t>(i)]));
    } else {
        s.NumeriPronostico.assign(1, 0);
        for (int i = 0; i < 90; ++i)
            if (spuntata(d.chkPron[static_cast<std::size_t>(i)])) s.NumeriPronostico.push_back(static_cast<std::int16_t>(i + 1));
        CalcolaIntegrali(s);
    }
    PreparaCondizioni(c);
    Form3* f3 = c.carica<Form3>();

    // Items 2-8.
    for (int k = 0; k < 3; ++k) s.ImpostaPannello(k + 2, d.pannelli[static_cast<std::size_t>(k)]);
    s.NumCondizionate = f.condizionate.capacita();
    s.Condizionate = std::move(f.condizionate);
    s.Ridotte = std::move(f.ridotte);
    s.Settine = std::move(f.settine);
    // The panels tell what is in memory: a file may lack its conditioned columns (its panel 2 still
    // counts them) or state its cost at the price it was saved with.
    AllineaPannelli(s);

    // Item 9: each selection runs the list's handler, which keeps at most five.
    for (std::size_t i = 0; i < d.fissi.size() && i < f3->List1.size(); ++i) {
        if (f3->List1[i].spuntata == d.fissi[i]) continue;
        f3->List1[i].spuntata = d.fissi[i];
        f3->List1_Click(p);
    }
    // Items 10-12.
    f3->ScegliCombo1(d.Combo1);
    f3->ScegliCombo2(d.Combo2);
    f3->Combo3 = d.Combo3;
    for (std::size_t i = 0; i < 6; ++i) f3->Check1[i] = spuntata(d.Check1[i]);
    f3->Combo5 = d.Combo5;
    // Items 13-14.
    const int F = static_cast<int>(d.colonneFiltro.size());
    p.ColonneFiltroNumeri.dimensiona(90, F);
    p.ColonneFiltroPunti.dimensiona(7, F);
    f3->List2.clear();
    for (int k = 1; k <= F; ++k) {
        const ColonnaFiltroFile& cf = d.colonneFiltro[static_cast<std::size_t>(k - 1)];
        f3->List2 << qt(cf.testo);
        for (int x = 1; x <= 90; ++x) p.ColonneFiltroNumeri(x, k) = cf.numeri[static_cast<std::size_t>(x)];
        for (int x = 1; x <= 7; ++x) p.ColonneFiltroPunti(x, k) = cf.punti[static_cast<std::size_t>(x)];
    }
    // Items 15-16.
    const int S = static_cast<int>(d.sezioni.size());
    p.Sezioni.dimensiona(6, S);
    f3->List3.clear();
    for (int k = 1; k <= S; ++k) {
        const SezioneFile& sz = d.sezioni[static_cast<std::size_t>(k - 1)];
        f3->List3 << qt(sz.testo);
        for (int j = 1; j <= 6; ++j) p.Sezioni(j, k) = sz.valori[static_cast<std::size_t>(j)];
    }
    // Items 17-20.
    QString* testi[10] = {&f3->txtSomma[0], &f3->txtSomma[1], &f3->txtPariMin,    &f3->txtPariMax,
                          &f3->txtPariCons, &f3->txtDispariMin, &f3->txtDispariMax, &f3->txtDispariCons,
                          &f3->txtDistanzaMin, &f3->txtDistanzaMax};
    for (std::size_t i = 0; i < 10; ++i) *testi[i] = qt(d.testi[i]);
    f3->Combo6 = d.Combo6;
    for (std::size_t i = 0; i < 4; ++i) f3->chkGruppiPari[i] = spuntata(d.chkGruppiPari[i]);
    for (std::size_t i = 0; i < 7; ++i) f3->chkGruppiDispari[i] = spuntata(d.chkGruppiDispari[i]);
    for (std::size_t i = 0; i < 6; ++i) f3->chkInterruzioniPD[i] = spuntata(d.chkInterruzioniPD[i]);
    f3->Combo7 = d.Combo7;
    // Item 21: the editor shows position 1, its "attivo" box as the file holds it.
    p.PosizioniNumeri.dimensiona(6, 91);
    for (int q = 1; q <= 6; ++q)
        for (int x = 1; x <= 91; ++x)
            p.PosizioniNumeri(q, x) = spuntata(d.PosizioniNumeri[static_cast<std::size_t>(q)][static_cast<std::size_t>(x)]) ? 1 : 0;
    f3->txtPosizioni = QStringLiteral("1");
    f3->MostraPosizione(p);
    // Items 22-23.
    const int P = static_cast<int>(d.sequele.size());
    p.SequelePD.dimensiona(4, P);
    p.SequelePresenze.dimensiona(7, P);
    f3->List4.clear();
    for (int k = 1; k <= P; ++k) {
        const SequelaFile& sq = d.sequele[static_cast<std::size_t>(k - 1)];
        f3->List4 << qt(sq.testo);
        for (int j = 1; j <= 4; ++j) p.SequelePD(j, k) = sq.segni[static_cast<std::size_t>(j)];
        for (int j = 1; j <= 7; ++j) p.SequelePresenze(j, k) = sq.presenze[static_cast<std::size_t>(j)];
    }
    // Items 24-27.
    f3->txtNSestine = qt(d.txtNSestine);
    f3->Combo10 = d.Combo10;
    const int N = static_cast<int>(d.sestineRecenti.size());
    p.SestineRecenti.dimensiona(90, d.condizione13 ? N : 0);
    if (d.condizione13) {
        for (int k = 1; k <= N; ++k)
            for (int x = 1; x <= 90; ++x) p.SestineRecenti(x, k) = d.sestineRecenti[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(x)];
        p.PuntiMassimiSestine = static_cast<std::int16_t>(std::clamp(d.Combo10, 0, 6));
    }
    // Items 28-30: the figures of kind 15 both where the statistics keep them and in the evaluator's copy.
    f3->Combo9 = d.Combo9;
    if (d.condizione15) {
        f3->txtRitardoMin = qt(d.testiRitardoFrequenza[0]);
        f3->txtRitardoMax = qt(d.testiRitardoFrequenza[1]);
        f3->txtUltimeEstrazioni = qt(d.testiRitardoFrequenza[2]);
        f3->txtFrequenzaMin = qt(d.testiRitardoFrequenza[3]);
        f3->txtFrequenzaMax = qt(d.testiRitardoFrequenza[4]);
        p.StatisticheNumeri.dimensiona(90, 2);
        for (int x = 1; x <= 90; ++x) {
            const auto rit = d.ritardi[static_cast<std::size_t>(x)], frq = d.frequenze[static_cast<std::size_t>(x)];
            c.statistiche().StatisticheNumeri(x, 1) = rit;
            c.statistiche().StatisticheNumeri(x, 2) = frq;
            p.StatisticheNumeri(x, 1) = rit;
            p.StatisticheNumeri(x, 2) = frq;
        }
    }
    // Item 31: the flags follow the editor's boxes.
    for (std::size_t k = 0; k < 15; ++k) f3->chkAttivo[k] = spuntata(d.chkAttivo[k]);
    for (int k = 1; k <= 15; ++k) p.CondizioneAttiva[static_cast<std::size_t>(k)] = f3->chkAttivo[static_cast<std::size_t>(k - 1)];
    if (!p.attiva(CondSestineRecenti)) {
        p.SestineRecenti.dimensiona(0, 0);
    } else if (!d.condizione13) {
        // Switched on in the editor but never applied: the recent draws come from the archive as
        // "Accetta" takes them, so that the evaluator holds as many as the editor names.
        SorgenteDbArchivio archivio;
        for (const QString& e : f3->CaricaSestineRecenti(p, archivio))
            MsgBox(e, Pulsanti::OK, Icona::Critical, TitoloErroreArchivio);
    }
    AggiornaMenuCondizioni(c);
    // Items 32-34.
    s.DescrizioneSistema = d.DescrizioneSistema;
    // Item 34 is stored by the caller once the rest has been applied (CaricaSistema).
    // The parameters that the editor's controls give.
    f3->CopiaValoriSingoli(p);
    if (p.attiva(CondRitardoFrequenza)) f3->CopiaLimitiRitardoFrequenza(p);
    f3->aggiornaVista();
}

} // namespace

bool CaricaSistema(Contesto& c, const QString& percorso) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SvuotaGriglia(c);
    // The shares of the file replace the table's in one step once the file has been read; until
    // then the table keeps the system's (nothing of them is lost by a file that can't be read).
    // A fresh editor: every condition off before the forecast boxes change.
    c.scarica<Form3>();
    c.carica<Form3>();
    auto* f17 = c.carica<Form17>();
    f17->ImpostaTesto(QStringLiteral("Apertura file in corso..."));
    const QByteArray nome = QFile::encodeName(percorso);
    f17->ImpostaMassimo(QFileInfo(percorso).size() / 128);
    f17->Mostra();

    FileSistemaLetto letto;
    std::string errore;
    const bool ok = LeggiFileSistema(nome.toStdString(), letto, errore, [f17](std::uint64_t letti, std::uint64_t) {
        f17->ImpostaValore(static_cast<std::int64_t>(letti / 128) - 1);
    });
    QApplication::restoreOverrideCursor();
    bool applicato = false;
    if (ok) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            applicaFile(c, letto);
            applicato = true;
        } catch (const std::bad_alloc&) {
            // Too large for the memory after all: the file counts as incompatible, and the half
            // applied system goes with the emptying below.
            letto = FileSistemaLetto{};
        }
        QApplication::restoreOverrideCursor();
    }
    if (!applicato) {
        MsgBox(MsgFileIncompatibile, Pulsanti::OK, Icona::Critical, QStringLiteral("Errore di I/O"));
        if (auto* p = c.trovaInterfaccia<FinestraPrincipale>()) {
            p->SvuotaSistema();
        } else {
            c.parametri().CondizioneAttiva.fill(false);
            c.scarica<Form3>();
            AzzeraDatiSistema(c.sistema());
            SvuotaQuoteSistema(c);
        }
        c.NomeFileSistema.clear();
        c.sistema().SistemaSalvato = true;
        return false;
    }
    impostaTitolo(c, PrefissoTitolo + percorso);
    if (QString causa; !ImpostaQuoteSistema(c, letto.dati.quote, causa)) {
        c.scarica<Form17>();
        MsgBox(MsgQuoteNonCaricate.arg(causa), Pulsanti::OK, Icona::Critical, QStringLiteral("Errore di I/O"));
    }
    return true;
}

} // namespace quintora
