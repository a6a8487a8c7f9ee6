#include "app/printing/tabulato.h"

#include "app/conditions/condizioni_colonne.h"
#include "app/core/contesto.h"
#include "app/printing/sezione_condizioni.h"
#include "engine/core/formato.h"
#include "engine/printing/impaginazione.h"
#include "engine/printing/schedine.h"

namespace quintora {
namespace {

constexpr std::uint32_t Bianco = 0xFFFFFF;

QString semplice(std::int64_t v) { return QString::fromStdString(ConSegno(v)); }
QString migliaia(std::int64_t v) { return QString::fromStdString(FormatoMigliaia(v)); }

// The slips of the columns printed, the active set's: a set of one column is one slip.
std::int32_t schedeStampate(const Sistema& s) { return NumeroSchedeColonne(s.NumeroColonneAttive()); }

void carattere(DocumentoStampa& d, int punti, bool grassetto) {
    d.FontSize(static_cast<std::int16_t>(punti));
    d.FontBold(grassetto);
}

// The steps after a page break of the reports: white background, black text, the footer.
void nuovaPagina(DocumentoStampa& d) {
    d.NewPage();
    d.backColor(Bianco);
    d.foreColor(0);
}

// The lines of a text that must stand within `larghezza` user units in the current font, broken at
// blanks: one or two. When two can't hold it: nothing, or, with `taglia`, the second ending in
// "...". A first word wider than the line leaves the first line empty.
QStringList dueRighe(const DocumentoStampa& d, const QString& testo, std::int32_t larghezza, bool taglia) {
    QStringList righe;
    QString resto = testo.trimmed();
    while (!resto.isEmpty() && d.larghezzaStampata(resto) > larghezza) {
        if (righe.size() == 1) {
            if (!taglia) return {};
            const QString puntini = QStringLiteral("...");
            while (!resto.isEmpty() && d.larghezzaStampata(resto + puntini) > larghezza) resto.chop(1);
            resto = resto.trimmed() + puntini;
            break;
        }
        qsizetype taglio = 0;
        for (qsizetype i = resto.indexOf(u' '); i > 0; i = resto.indexOf(u' ', i + 1)) {
            if (d.larghezzaStampata(resto.left(i)) > larghezza) break;
            taglio = i;
        }
        righe << resto.left(taglio);
        resto = resto.mid(taglio).trimmed();
    }
    righe << resto;
    return righe;
}

} // namespace

void StampaPiePagina(DocumentoStampa& d) {
    carattere(d, 12, false);
    d.PrintOut(1200, 3900, QStringLiteral("Pagina ") + semplice(d.Page()));
}

bool ApriReport(DocumentoStampa& d) {
    d.Orientation(1);
    if (!d.StartDoc()) return false;
    d.ScaleMode(0, 0, 3000, 4000);
    d.LineColor(0);
    d.FontName(QStringLiteral("verdana"));
    return true;
}

void StampaIntestazione(DocumentoStampa& d) {
    carattere(d, 19, true);
    d.PrintOut(100, 100, QStringLiteral("Quintora 3.0"));
    carattere(d, 12, false);
    d.PrintOut(100, 200, QStringLiteral("Elaboratore avanzato di sistemi SuperEnalotto."));
    d.DrawLine(100, 350, 2500, 350);
    StampaPiePagina(d);
}

void StampaInformazioni(DocumentoStampa& d, Contesto& c) {
    Sistema& s = c.sistema();
    d.DrawRect(false, 100, 450, 1200, 1250);
    carattere(d, 13, true);
    d.PrintOut(110, 470, QStringLiteral("Informazioni sul sistema"));
    d.DrawLine(100, 530, 1200, 530);
    carattere(d, 11, false);
    d.PrintOut(120, 600, QStringLiteral("Nome del sistema: ") +
                             QString::fromStdString(NomeSistemaStampa(c.NomeFileSistema.toStdString())));
    d.PrintOut(120, 670, QStringLiteral("Colonne integrali: ") + migliaia(CalcolaIntegrali(s)));
    d.PrintOut(120, 740, QStringLiteral("Colonne condizionate: ") + migliaia(s.NumCondizionate));
    d.PrintOut(120, 810, QStringLiteral("Colonne accorpate: ") + migliaia(s.Settine.capacita()));
    d.PrintOut(120, 880, QStringLiteral("Colonne ridotte: ") + migliaia(s.Ridotte.capacita()));
    // A description too wide for the box goes on under its own start, and the two lines below it
    // move down one; one that two lines can't hold is printed smaller, down to 8 pt, where it is
    // cut. Nothing crosses the box's right edge into the forecast.
    const QString etichetta = QStringLiteral("Tipo riduzione: ");
    QStringList descrizione;
    std::int32_t inizio = 120;
    for (int punti = 11; descrizione.isEmpty(); --punti) {
        carattere(d, punti, false);
        inizio = 120 + d.larghezzaStampata(etichetta);
        descrizione = dueRighe(d, QString::fromStdString(s.DescrizioneSistema), 1180 - inizio, punti == 8);
    }
    d.PrintOut(120, 960, etichetta + descrizione[0]);
    if (descrizione.size() > 1) d.PrintOut(inizio, 1030, descrizione[1]);
    carattere(d, 11, false);
    const std::int32_t giu = 70 * static_cast<std::int32_t>(descrizione.size() - 1);
    d.PrintOut(120, 1030 + giu, QStringLiteral("Numero Schedine: ") + migliaia(schedeStampate(s)));
    d.PrintOut(120, 1100 + giu, QString::fromStdString(s.Pannello(4)));
}

void StampaPronostico(DocumentoStampa& d, const Sistema& s) {
    const int n = s.dimensionePronostico();
    carattere(d, 13, true);
    d.DrawRect(false, 1250, 450, 2200, 1250);
    d.PrintOut(1260, 470, QStringLiteral("Pronostico: %1 numeri").arg(n));
    d.DrawLine(1250, 530, 2200, 530);
    carattere(d, 11, false);
    int x = 1270, y = 560;
    for (int i = 1; i <= n; ++i) {
        d.PrintOut(x, y, semplice(s.NumeriPronostico[static_cast<std::size_t>(i)]));
        if (y >= 1150) {
            y = 560;
            x += 100;
        } else {
            y += 70;
        }
    }
}

std::int32_t StampaProspettoVincite(DocumentoStampa& d, std::int32_t cursore, const ProspettoVincite& p) {
    if (cursore > 3200) {
        nuovaPagina(d);
        StampaPiePagina(d);
        cursore = 100;
    }
    const std::int32_t y = cursore;
    carattere(d, 13, true);
    d.PrintOut(120, y + 20, QStringLiteral("Prospetto vincite"));
    d.DrawLine(100, y + 80, 1000, y + 80);
    d.DrawRect(false, 100, static_cast<std::int16_t>(y), 1000, static_cast<std::int16_t>(y + 600));
    carattere(d, 11, false);
    const QString righe[5] = {
        QStringLiteral("1/6 al..... ") + p.lblPerc[0] + QStringLiteral("%"),
        p.lblPuntiMin[1] + QStringLiteral("-") + p.lblPuntiMax[1] + QStringLiteral("/5 al..... ") + p.lblPerc[1] + QStringLiteral("%"),
        p.lblPuntiMin[2] + QStringLiteral("-") + p.lblPuntiMax[2] + QStringLiteral("/4 al..... ") + p.lblPerc[2] + QStringLiteral("%"),
        p.lblPuntiMin[3] + QStringLiteral("-") + p.lblPuntiMax[3] + QStringLiteral("/3 al..... ") + p.lblPerc[3] + QStringLiteral("%"),
        p.lblPuntiMin[4] + QStringLiteral("-") + p.lblPuntiMax[4] + QStringLiteral("/2 al..... ") + p.lblPerc[4] + QStringLiteral("%"),
    };
    const int alto[5] = {120, 190, 260, 330, 400}, basso[5] = {170, 240, 310, 450, 520};
    for (int r = 0; r < 5; ++r) d.DrawText(100, y + alto[r], 910, y + basso[r], righe[r], 274, 0, Bianco);
    d.PrintOut(200, y + 500, p.lblGaranzia);
    return cursore + 700;
}

void StampaScheda(DocumentoStampa& d, const Sistema& s, std::int32_t nSchedina, int x, int y) {
    const TabellaColonne& insieme = s.InsiemeAttivo();
    const ColonneScheda cs = ColonneDellaScheda(s.NumeroColonneAttive(), nSchedina);
    const bool settine = &insieme == &s.Settine;
    for (int q = 0; q < cs.quante; ++q) {
        const std::int32_t m = cs.prima + q;
        if (m > insieme.capacita()) return;
        const int cx = x + 90 * q;
        for (int r = 1; r <= 6; ++r) d.PrintOut(cx, y + 70 * (r - 1), semplice(insieme(r, m)));
        if (settine && insieme(7, m) >= 1) d.PrintOut(cx, y + 420, semplice(insieme(7, m)));
    }
}

EsitoTabulato CostruisciTabulato(DocumentoStampa& d, Contesto& c, const OpzioniTabulato& opzioni,
                                 const ProspettoVincite& prospetto, const RichiamiTabulato& richiami) {
    Sistema& s = c.sistema();
    if (!ApriReport(d)) return EsitoTabulato::Guasto;
    StampaIntestazione(d);
    StampaInformazioni(d, c);
    // The slips of the active set, as the information box counts them.
    const std::int32_t schede = schedeStampate(s);
    if (opzioni.pronostico) StampaPronostico(d, s);
    std::int32_t cursore = 1300;
    if (opzioni.condizioni) {
        // The conditions the columns were made with, not settings changed since; without a
        // development or an opening of this forecast, the editor's settings as they stand (an
        // editor never opened shows its initial values: it is not loaded here, since loading it
        // would switch every condition off).
        CondizioniDelleColonne adesso;
        const CondizioniDelleColonne& condizioni = CondizioniDelleColonneInMemoria(c, adesso);
        cursore = StampaSezioneCondizioni(d, cursore, condizioni.parametri, condizioni.editor);
    }
    if (d.guasto()) return EsitoTabulato::Guasto;
    if (opzioni.prospetto) cursore = StampaProspettoVincite(d, cursore, prospetto);
    if (d.guasto()) return EsitoTabulato::Guasto;
    if (opzioni.colonne) {
        const std::int64_t pagine = d.Pages() + PagineAggiunteSchedine(cursore, schede);
        if (pagine > PagineSenzaConferma && richiami.conferma && !richiami.conferma(pagine)) return EsitoTabulato::Annullato;
        ImpaginazioneSchedine imp(cursore);
        if (imp.paginaNuovaIniziale()) {
            nuovaPagina(d);
            StampaPiePagina(d);
            carattere(d, 11, false);
        }
        carattere(d, 13, true);
        if (imp.intestazioneVisibile()) d.PrintOut(110, imp.yIntestazione(), QStringLiteral("SCHEDINE DEL SISTEMA"));
        carattere(d, 11, false);
        for (std::int32_t k = 1; k <= schede; ++k) {
            const ImpaginazioneSchedine::Posto p = imp.prossima();
            if (p.paginaNuova) {
                nuovaPagina(d);
                carattere(d, 13, true);
                d.PrintOut(110, 120, QStringLiteral("SCHEDINE DEL SISTEMA"));
                StampaPiePagina(d);
                carattere(d, 11, false);
                if (d.guasto()) return EsitoTabulato::Guasto;
            }
            d.DrawRect(false, static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y),
                       static_cast<std::int16_t>(p.x + 500), static_cast<std::int16_t>(p.y + 600));
            d.PrintOut(p.x + 20, p.y + 20, QStringLiteral("Scheda n°") + semplice(k));
            d.DrawLine(p.x, p.y + 70, p.x + 500, p.y + 70);
            StampaScheda(d, s, k, p.x + 30, p.y + 110);
            if (k % 100 == 0 && richiami.progresso && !richiami.progresso(k, schede)) return EsitoTabulato::Annullato;
        }
    }
    if (!d.EndDoc()) return EsitoTabulato::Guasto;
    return EsitoTabulato::Completo;
}

} // namespace quintora
