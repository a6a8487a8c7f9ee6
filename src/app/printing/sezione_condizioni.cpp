/*
 * Lays out the "Condizioni" section of the printed listing: one block for each active condition
 * kind, in a fixed order, each with a bold title, value lines and a frame. Sezione holds the line
 * cursor that every block reads and advances. chiudi redraws the frame from the section's top down
 * to the block's bottom, so the last frame on a page encloses every block on it. Blocks that pass
 * 3700 open continuation pages through AggiungiPaginaCondizioni, which repeats the heading box and
 * the footer. The function returns the cursor below the last frame, for the content that follows.
 */
#include "app/printing/sezione_condizioni.h"

#include "app/conditions/impostazioni.h"
#include "app/printing/tabulato.h"
#include "engine/conditions/parametri.h"
#include "engine/core/formato.h"
#include "engine/core/numero_semplice.h"

namespace quintora {
namespace {

// The number as text in ConSegno's form.
QString semplice(std::int64_t v) { return QString::fromStdString(ConSegno(v)); }

void carattere(DocumentoStampa& d, int punti, bool grassetto) {
    d.FontSize(static_cast<std::int16_t>(punti));
    d.FontBold(grassetto);
}

QString voce(const QStringList& elementi, int indice) {
    // An index outside the list, such as -1 for a combo with nothing chosen, prints as an empty
    // string.
    return indice >= 0 && indice < elementi.size() ? elementi[indice] : QString();
}

// The section's drawing state: the line cursor and where the frame starts.
class Sezione {
public:
    Sezione(DocumentoStampa& d, std::int32_t cursore) : d_(d), y(cursore) {}

    // A value list: each allowed value in the plain number form from `x`, 70 apart; returns the
    // running x after it.
    template <std::size_t N> int valori(int x, std::int32_t riga, const std::array<bool, N>& ammessi) {
        // The index is the value printed: with ammessi {false, true, true} starting at x=400, "1"
        // goes at 400 and "2" at 470, and 540 is returned.
        for (std::size_t g = 0; g < N; ++g) {
            if (!ammessi[g]) continue;
            d_.PrintOut(x, riga, semplice(static_cast<std::int64_t>(g)));
            x += 70;
        }
        return x;
    }
    // Rule 1 of blocks 7..15: a block starting below 3700 opens a continuation page.
    void controllaPagina() {
        if (y > 3700) {
            AggiungiPaginaCondizioni(d_);
            y = 200;
        }
    }
    void titolo(const QString& testo) {
        carattere(d_, 11, true);
        d_.PrintOut(120, y, testo);
        // The value lines that follow a title use the regular 11 pt face.
        carattere(d_, 11, false);
    }
    // The frame from the section top to `fondo`, then the cursor moves to `prossimo`.
    void chiudi(bool primiBlocchi, std::int32_t fondo, std::int32_t prossimo) {
        // The first five blocks never call controllaPagina, so their frame starts at the heading
        // box's bottom, 1300. Later blocks start there only while still on page 1; on a
        // continuation page the frame starts at 100, the top of the repeated heading box.
        const std::int16_t alto = primiBlocchi || d_.Page() == 1 ? 1300 : 100;
        d_.DrawRect(false, 100, alto, 2200, static_cast<std::int16_t>(fondo));
        y = prossimo;
    }
    // A list block (filter columns, sections, sequences): one line per item.
    void lista(const QString& intestazione, const QString& prefisso, const QStringList& elementi, int taglio) {
        controllaPagina();
        titolo(intestazione);
        std::int32_t riga = y;
        // Items are numbered from 1. The page check runs before the step down, so after a break
        // the first item lands at 270.
        for (int k = 1; k <= elementi.size(); ++k) {
            if (riga > 3700) {
                AggiungiPaginaCondizioni(d_);
                riga = 200;
            }
            riga += 70;
            // A positive taglio keeps only that many characters, which is 65 for filter columns
            // and sections; 0 prints the whole item.
            const QString testo = taglio > 0 ? elementi[k - 1].left(taglio) : elementi[k - 1];
            d_.PrintOut(120, riga, prefisso + semplice(k) + QStringLiteral(":  ") + testo);
        }
        // Three items from y=2000 go at 2070, 2140 and 2210, the frame ends at 2360 and the cursor
        // moves to 2410. An empty list gives just the title and a frame 150 below it.
        chiudi(false, riga + 150, riga + 200);
    }

    DocumentoStampa& d_;
    std::int32_t y;
};

} // namespace

void AggiungiPaginaCondizioni(DocumentoStampa& d) {
    d.NewPage();
    // Sets the heading's font, colours and bold face first, because a new page is drawn from
    // whatever state is set here.
    d.FontSize(13);
    d.backColor(0xFFFFFF);
    d.foreColor(0);
    d.FontBold(true);
    d.PrintOut(110, 120, QStringLiteral("Condizioni"));
    // StampaPiePagina leaves a 12 pt regular font, which is why the size is set back to 11 for the
    // block lines at the end.
    StampaPiePagina(d);
    d.DrawRect(false, 100, 100, 2200, 180);
    d.FontSize(11);
}

std::int32_t StampaSezioneCondizioni(DocumentoStampa& d, std::int32_t cursore, const ParametriCondizioni& p,
                                     const ImpostazioniCondizioni& e) {
    carattere(d, 13, true);
    // Only the heading text follows cursore; the heading box and the first block's cursor are
    // fixed to their page-1 places.
    d.PrintOut(110, cursore + 20, QStringLiteral("Condizioni"));
    d.DrawRect(false, 100, 1300, 2200, 1380);
    Sezione s(d, 1420);
    const auto& ps = p.ParSomma;
    const auto& pd = p.ParPariDispari;

    if (p.attiva(CondSomma)) {
        s.titolo(QStringLiteral("SOMMA"));
        // The sum block is always the first one drawn, so its line sits at the same fixed y=1490
        // that s.y+70 would give.
        d.PrintOut(120, 1490, QStringLiteral("Valore minimo: ") + semplice(ps[1]) + QStringLiteral("  -  valore massimo: ") +
                                  semplice(ps[2]));
        s.chiudi(true, 1600, 1640);
    }
    if (p.attiva(CondPariDispari)) {
        s.titolo(QStringLiteral("PARI E DISPARI"));
        d.PrintOut(120, s.y + 70, QStringLiteral("Pari min: ") + semplice(pd[1]) + QStringLiteral("  -  Pari max: ") +
                                      semplice(pd[2]) + QStringLiteral("  -  Pari consecutivi max: ") + semplice(pd[3]));
        d.PrintOut(120, s.y + 140, QStringLiteral("Dispari min: ") + semplice(pd[4]) + QStringLiteral("  -  Dispari max: ") +
                                       semplice(pd[5]) + QStringLiteral("  -  Dispari consecutivi max: ") + semplice(pd[6]));
        s.chiudi(true, s.y + 250, s.y + 300);
    }
    if (p.attiva(CondDistanza)) {
        s.titolo(QStringLiteral("DISTANZA"));
        d.PrintOut(120, s.y + 70, QStringLiteral("Distanza minima: ") + e.txtDistanzaMin +
                                      QStringLiteral("  -  Distanza massima: ") + e.txtDistanzaMax + QStringLiteral(" - ") +
                                      voce(ImpostazioniCondizioni::ElementiCombo6, e.Combo6));
        s.chiudi(true, s.y + 150, s.y + 200);
    }
    if (p.attiva(CondGruppi)) {
        s.titolo(QStringLiteral("GRUPPI PARI E GRUPPI DISPARI"));
        d.PrintOut(120, s.y + 70, QStringLiteral("Presenze gruppi pari: "));
        // The two labels differ in width, so the value lists start at 700 and 780 to clear them.
        s.valori(700, s.y + 70, e.chkGruppiPari);
        d.PrintOut(120, s.y + 140, QStringLiteral("Presenze gruppi dispari: "));
        s.valori(780, s.y + 140, e.chkGruppiDispari);
        s.chiudi(true, s.y + 250, s.y + 300);
    }
    if (p.attiva(CondInterruzioniPD)) {
        s.titolo(QStringLiteral("INTERRUZIONI PD"));
        d.PrintOut(120, s.y + 70, QStringLiteral("Presenze: "));
        // The running x after the value list places the consecutive-maximum text right after the
        // last value.
        const int x = s.valori(400, s.y + 70, e.chkInterruzioniPD);
        d.PrintOut(x, s.y + 70, QStringLiteral("  -  consecutive max:  ") + voce(ImpostazioniCondizioni::ElementiCombo5, e.Combo7));
        s.chiudi(true, s.y + 150, s.y + 200);
    }
    if (p.attiva(CondPosizioni)) {
        s.titolo(QStringLiteral("POSIZIONE NUMERI"));
        std::int32_t riga = s.y;
        // Numbers are listed at 10 pt. The next block's titolo sets 11 pt again.
        carattere(d, 10, false);
        for (int pos = 1; pos <= 6; ++pos) {
            // A position is listed only when its entry at index 91 is 1. Its numbers 1..90 print
            // if their own entry is 1.
            if (p.PosizioniNumeri(pos, 91) != 1) continue;
            riga += 70;
            if (riga > 3700) {
                // Before breaking the page, the frame on this page is closed at 3850.
                d.DrawRect(false, 100, 1300, 2200, 3850);
                AggiungiPaginaCondizioni(d);
                // AggiungiPaginaCondizioni ends at 11 pt, so the size is set back to 10 for the
                // rest of the position lines.
                d.FontSize(10);
                riga = 250;
            }
            d.PrintOut(120, riga, semplice(pos) + QStringLiteral("° posizione:"));
            int x = 500;
            for (int n = 1; n <= 90; ++n) {
                if (p.PosizioniNumeri(pos, n) != 1) continue;
                d.PrintOut(x, riga, semplice(n));
                x += 70;
                // Rows wrap after 23 numbers: the 23rd is printed at 2040, x becomes 2110, and the
                // next number starts a new row at 500.
                if (x > 2100) {
                    x = 500;
                    riga += 70;
                }
            }
        }
        s.chiudi(false, riga + 150, riga + 200);
    }
    if (p.attiva(CondSequelePD)) s.lista(QStringLiteral("SEQUELE PD"), QStringLiteral("Sequela n°"), e.List4, 0);
    if (p.attiva(CondSestineRecenti)) {
        s.controllaPagina();
        s.titolo(QStringLiteral("PUNTI SU SESTINE"));
        d.PrintOut(120, s.y + 70, QStringLiteral("Sestine considerate: ") +
                                      QString::fromStdString(FormaSemplice(LeggiNumero(e.txtNSestine.toStdString()))) +
                                      QStringLiteral("  -  punteggio massimo:  ") +
                                      voce(ImpostazioniCondizioni::ElementiCombo9, e.Combo10));
        s.chiudi(false, s.y + 150, s.y + 200);
    }
    if (p.attiva(CondNumeriFissi)) {
        s.controllaPagina();
        s.titolo(QStringLiteral("NUMERI FISSI"));
        d.PrintOut(120, s.y + 70, QStringLiteral("Fisse:"));
        int x = 260;
        // The fixed numbers are read from index 1 up to numeroFissi(), each followed by ", ", 90
        // apart.
        for (int i = 1; i <= p.numeroFissi(); ++i, x += 90)
            d.PrintOut(x, s.y + 70, semplice(p.NumeriFissi[static_cast<std::size_t>(i)]) + QStringLiteral(", "));
        s.chiudi(false, s.y + 150, s.y + 200);
    }
    if (p.attiva(CondConsecutivita)) {
        s.controllaPagina();
        s.titolo(QStringLiteral("CONSECUTIVITA'"));
        d.PrintOut(120, s.y + 70, QStringLiteral("Consecutività minima: ") + voce(ImpostazioniCondizioni::ElementiCombo1, e.Combo1) +
                                      QStringLiteral("  -  massima: ") + voce(ImpostazioniCondizioni::ElementiCombo1, e.Combo2) +
                                      QStringLiteral("  -  di tipo: ") + voce(ImpostazioniCondizioni::ElementiCombo3, e.Combo3));
        s.chiudi(false, s.y + 150, s.y + 200);
    }
    if (p.attiva(CondInterruzioni)) {
        s.controllaPagina();
        s.titolo(QStringLiteral("INTERRUZIONI"));
        d.PrintOut(120, s.y + 70, QStringLiteral("Presenze: "));
        const int x = s.valori(400, s.y + 70, e.Check1);
        d.PrintOut(x, s.y + 70, QStringLiteral("  -  consecutive max:  ") + voce(ImpostazioniCondizioni::ElementiCombo5, e.Combo5));
        s.chiudi(false, s.y + 150, s.y + 200);
    }
    if (p.attiva(CondColonneFiltro))
        s.lista(QStringLiteral("COLONNE FILTRO"), QStringLiteral("Colonna filtro n°"), e.List2, 65);
    if (p.attiva(CondSezioni)) s.lista(QStringLiteral("SEZIONI"), QStringLiteral("Sezione n°"), e.List3, 65);
    if (p.attiva(CondRitardoFrequenza)) {
        s.controllaPagina();
        s.titolo(QStringLiteral("MEDIA RITARDO/FREQUENZE"));
        d.PrintOut(120, s.y + 70, QStringLiteral("Ritardo"));
        d.PrintOut(120, s.y + 140, QStringLiteral("Min: ") + e.txtRitardoMin + QStringLiteral(" - Max: ") + e.txtRitardoMax);
        // The frequency lines sit 110 below the delay lines, leaving a gap between the two groups;
        // the frame then ends 150 below the last line.
        d.PrintOut(120, s.y + 250, QStringLiteral("Frequenza ultime ") + e.txtUltimeEstrazioni + QStringLiteral(" estrazioni"));
        d.PrintOut(120, s.y + 320, QStringLiteral("Min: ") + e.txtFrequenzaMin + QStringLiteral(" - Max: ") + e.txtFrequenzaMax);
        s.chiudi(false, s.y + 470, s.y + 520);
    }
    if (p.attiva(CondRecupero)) {
        s.controllaPagina();
        s.titolo(QStringLiteral("RECUPERO CONDIZIONI"));
        d.PrintOut(120, s.y + 70, QStringLiteral("Numero condizioni errate ammesse: ") +
                                      voce(ImpostazioniCondizioni::ElementiCombo9, e.Combo9));
        s.chiudi(false, s.y + 150, s.y + 200);
    }
    // Every block ends with the cursor 40 to 50 units under its frame's bottom, and that is the
    // value returned.
    return s.y;
}

} // namespace quintora
