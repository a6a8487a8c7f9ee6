// What each draw of a source does to the archive during an update: a table of sources and archives,
// each row with the decisions it must give.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/archive/aggiornamento.h"

using namespace quintora;

namespace {

// Each DecidiFonte call gets this fixed "today". Draws dated after it are treated as not yet
// drawn, as in "fuori dal periodo del gioco", and an element announced for it without numbers is
// Ignorata. Changing it changes which cases count as future.
const std::string Oggi = "2026-12-16";

// Builds a draw as a source reads it from a seven-value NumeriEstrazione: the first six values
// become the numbers and the seventh the jolly, the same order TestoNumeri prints ("… jolly 7").
EstrazioneLetta letta(const std::string& data, NumeriEstrazione n) {
    EstrazioneLetta e;
    e.estrazione = data;
    // n must hold at least seven values, since this copies six and then reads index 6.
    std::copy(n.begin(), n.begin() + 6, e.numeri.begin());
    e.jolly = n[6];
    return e;
}

// A, B and C share no number, so a match between them is never partial. B2 and A0 differ from B
// and A only in the seventh value, which lets cases tell "same six numbers" apart from "same
// draw".
const NumeriEstrazione A{1, 2, 3, 4, 5, 6, 7};
const NumeriEstrazione B{10, 20, 30, 40, 50, 60, 70};
const NumeriEstrazione B2{10, 20, 30, 40, 50, 60, 71};  // B with another jolly
const NumeriEstrazione C{11, 22, 33, 44, 55, 66, 77};
// An archived jolly of 0 is treated as left empty: at the page's date it is Sostituita by the
// page's draw instead of being reported Diversa, and one day later it still moves, as in the A0
// cases.
const NumeriEstrazione A0{1, 2, 3, 4, 5, 6, 0};  // A stored by hand with the jolly's box left empty

// One decision as a line: "2026-12-15 Spostata da 2026-12-16", "2026-12-15 NonPresa: perché",
// "riga 3: 2026-12-15 NonPresa: perché" for tmp.txt.
std::string riga(const DecisioneEstrazione& d) {
    // Indexed by the integer value of EsitoEstrazione, so this list must follow the enum's
    // declaration order; an outcome added to the enum needs its name at the same position, or
    // every later name shifts.
    static const char* nomi[] = {"Aggiunta", "Presente", "Diversa", "Spostata", "Sostituita", "NonPresa", "Ignorata", "NonConfermata",
                                "Tolta"};
    std::ostringstream s;
    // A nonzero d.riga adds the "riga N: " prefix; in these tests only sources built by file()
    // carry line numbers.
    if (d.riga) s << "riga " << d.riga << ": ";
    s << d.data << ' ' << nomi[static_cast<int>(d.esito)];
    // For these outcomes the archived row's numbers are printed, so a case checks which archive
    // row was meant, not only its date.
    if (d.esito == EsitoEstrazione::Diversa || d.esito == EsitoEstrazione::NonConfermata || d.esito == EsitoEstrazione::Tolta)
        s << " " << TestoNumeri(d.archivio);
    // A move prints the page date first, then the date the row had in the archive and the row's
    // numbers.
    if (d.esito == EsitoEstrazione::Spostata) s << " da " << d.daData << " (" << TestoNumeri(d.archivio) << ")";
    // Prints the archive's old numbers, the ones being replaced, not the page's.
    if (d.esito == EsitoEstrazione::Sostituita) s << " da " << TestoNumeri(d.archivio);
    if (d.esito == EsitoEstrazione::NonPresa) s << ": " << d.perche;
    return s.str();
}

// One table row: a name for failure messages, the source, the archive before the update and the
// decision lines expected in the order DecidiFonte returns them.
struct Caso {
    const char* nome;
    FonteEstrazioni fonte;
    std::vector<EstrazioneInArchivio> archivio;
    // EXPECT_EQ compares whole vectors, so both the order and the count of the expected lines
    // matter.
    std::vector<std::string> attese;
    // Empty means the archive keeps no such date. UnaEstrazioneScrittaAManoCedeAllaPagina shows
    // that with a date set, archive rows after it yield to the page's numbers, and without one the
    // archive keeps its own.
    std::string ultimaDallePagine = {};  // the last draw the pages were read to
};

// Templated on the array length, so a braced table of any size passes by reference. Every case
// runs even after one fails, and each failure carries the case's name.
template <std::size_t N> void verifica(const Caso (&casi)[N]) {
    for (const Caso& c : casi) {
        std::vector<std::string> righe;
        // Each decision becomes one text line, so a mismatch prints the whole list of lines for
        // comparison.
        for (const auto& d : DecidiFonte(c.fonte, c.archivio, Oggi, c.ultimaDallePagine)) righe.push_back(riga(d));
        EXPECT_EQ(righe, c.attese) << c.nome;
    }
}

// A page source for one year. The year matters: a draw dated in another year is NonPresa ("sulla
// pagina di un altro anno"), except near the year's turn, where a copy stored in January still
// moves back to the page's draw at the end of December.
FonteEstrazioni pagina(int anno, std::vector<EstrazioneLetta> e, std::vector<EstrazioneIllegibile> scartate = {}) {
    FonteEstrazioni f;
    f.anno = anno;
    f.estrazioni = std::move(e);
    f.scartate = std::move(scartate);
    return f;
}

// tmp.txt with its draws on lines 3, 4, ...
FonteEstrazioni file(std::vector<EstrazioneLetta> e) {
    // daFile marks the hand-typed tmp.txt. Those sources never move archive rows and are the only
    // ones whose decisions name lines.
    FonteEstrazioni f;
    f.daFile = true;
    // Line numbers start at 3 and follow the draws one for one, so righe and estrazioni stay
    // parallel. This loop runs before e is moved from, because after the move e.size() no longer
    // counts the draws.
    for (std::size_t i = 0; i < e.size(); ++i) f.righe.push_back(static_cast<int>(i) + 3);
    f.estrazioni = std::move(e);
    return f;
}

} // namespace

TEST(DecidiFonte, OgniEstrazioneDellaFonte) {
    // The text TestoNumeri gives for A, used in expected lines that quote A's numbers.
    const std::string sA = "1 2 3 4 5 6 jolly 7";
    // Page decisions come back sorted by date, not in page order: the first case lists a later
    // draw and then an earlier one, and the earlier is expected first. A row with the same seven
    // values one to seven days after a page draw is moved to the page's date; eight days after, or
    // one day before, it is a separate draw and the page's draw is Aggiunta. A row moves only
    // once, even when two page draws could claim it.
    const Caso casi[] = {
        {"nuove, in ordine di data",
         pagina(2026, {letta("2026-12-15", A), letta("2026-12-12", B)}),
         {{"2026-12-10", C}},
         {"2026-12-12 Aggiunta", "2026-12-15 Aggiunta"}},
        {"già presenti, o diverse da quella in archivio",
         pagina(2026, {letta("2026-12-15", A), letta("2026-12-12", B2)}),
         {{"2026-12-12", B}, {"2026-12-15", A}},
         {"2026-12-12 Diversa 10 20 30 40 50 60 jolly 70", "2026-12-15 Presente"}},
        {"memorizzata il giorno dopo: spostata alla data della pagina",
         pagina(2026, {letta("2026-12-12", B), letta("2026-12-15", A)}),
         {{"2026-12-12", B}, {"2026-12-16", A}},
         {"2026-12-12 Presente", "2026-12-15 Spostata da 2026-12-16 (" + sA + ")"}},
        {"memorizzata sette giorni dopo",
         pagina(2026, {letta("2026-12-08", A)}),
         {{"2026-12-15", A}},
         {"2026-12-08 Spostata da 2026-12-15 (" + sA + ")"}},
        {"otto giorni dopo è un'altra estrazione",
         pagina(2026, {letta("2026-12-07", A)}),
         {{"2026-12-15", A}},
         {"2026-12-07 Aggiunta"}},
        {"un giorno prima non si sposta",
         pagina(2026, {letta("2026-12-15", A)}),
         {{"2026-12-14", A}},
         {"2026-12-15 Aggiunta"}},
        // Thursday's drawing stored on Friday morning; Friday's page lists both.
        {"il giorno dopo è anch'esso di estrazione: la copia si sposta e l'estrazione di quel giorno entra",
         pagina(2026, {letta("2026-12-15", A), letta("2026-12-16", C)}),
         {{"2026-12-16", A}},
         {"2026-12-15 Spostata da 2026-12-16 (" + sA + ")", "2026-12-16 Aggiunta"}},
        {"il jolly lasciato vuoto: la copia si sposta e prende il jolly della pagina",
         pagina(2026, {letta("2026-12-15", A), letta("2026-12-16", C)}),
         {{"2026-12-16", A0}},
         {"2026-12-15 Spostata da 2026-12-16 (1 2 3 4 5 6 jolly 0)", "2026-12-16 Aggiunta"}},
        {"il jolly lasciato vuoto alla data giusta: lo prende dalla pagina",
         pagina(2026, {letta("2026-12-15", A)}),
         {{"2026-12-15", A0}},
         {"2026-12-15 Sostituita da 1 2 3 4 5 6 jolly 0"}},
        {"la pagina riporta il giorno della copia con quei numeri: non è una copia",
         pagina(2026, {letta("2026-12-15", A), letta("2026-12-16", A)}),
         {{"2026-12-16", A}},
         {"2026-12-15 Aggiunta", "2026-12-16 Presente"}},
        {"il giorno dopo è illegibile sulla pagina: la copia si sposta lo stesso",
         pagina(2026, {letta("2026-12-15", A)}, {{"2026-12-16", true, false, "un numero è ripetuto"}}),
         {{"2026-12-16", A}},
         {"2026-12-15 Spostata da 2026-12-16 (" + sA + ")", "2026-12-16 NonPresa: un numero è ripetuto"}},
        // The morning after: the page announces today's draw, not drawn yet, and the player has
        // stored yesterday's under today.
        {"memorizzata oggi, la pagina annuncia l'estrazione di oggi senza numeri",
         pagina(2026, {letta("2026-12-15", A)}, {{"2026-12-16", true, true, "mancano dei numeri"}}),
         {{"2026-12-16", A}},
         {"2026-12-15 Spostata da 2026-12-16 (" + sA + ")", "2026-12-16 Ignorata"}},
        {"un'estrazione passata senza numeri sulla pagina non trattiene la copia di un'altra",
         pagina(2026, {letta("2026-12-12", A)}, {{"2026-12-15", true, true, "mancano dei numeri"}}),
         {{"2026-12-15", A}},
         {"2026-12-12 Spostata da 2026-12-15 (" + sA + ")", "2026-12-15 NonPresa: mancano dei numeri"}},
        {"un altro jolly non è la stessa estrazione: resta, nominata",
         pagina(2026, {letta("2026-12-15", B2)}),
         {{"2026-12-16", B}},
         {"2026-12-15 Aggiunta", "2026-12-16 NonConfermata 10 20 30 40 50 60 jolly 70"}},
        {"una copia si sposta una volta sola",
         pagina(2026, {letta("2026-12-12", A), letta("2026-12-14", A)}),
         {{"2026-12-16", A}},
         {"2026-12-12 Spostata da 2026-12-16 (" + sA + ")", "2026-12-14 Aggiunta"}},
        {"una data due volte con numeri diversi: nessuna delle due",
         pagina(2026, {letta("2026-12-15", A), letta("2026-12-12", B), letta("2026-12-15", C)}),
         {},
         {"2026-12-12 Aggiunta", "2026-12-15 NonPresa: è riportata due volte con numeri diversi sulla pagina",
          "2026-12-15 NonPresa: è riportata due volte con numeri diversi sulla pagina"}},
        {"una data due volte con numeri diversi, l'archivio la ha: detta due volte sulla pagina",
         pagina(2026, {letta("2026-12-15", C), letta("2026-12-15", A)}),
         {{"2026-12-15", A}},
         {"2026-12-15 NonPresa: è riportata due volte con numeri diversi sulla pagina",
          "2026-12-15 NonPresa: è riportata due volte con numeri diversi sulla pagina"}},
        {"diversa da una appena entrata da un'altra fonte",
         pagina(2026, {letta("2026-12-15", B)}),
         {{"2026-12-15", A, true}},
         {"2026-12-15 NonPresa: in questo aggiornamento l'archivio ha preso " + sA +
          " da un'altra fonte, sulla pagina è 10 20 30 40 50 60 jolly 70"}},
        {"sulla pagina di un altro anno",
         pagina(2026, {letta("2006-10-13", A)}),
         {{"2006-10-20", A}},
         {"2006-10-13 NonPresa: è sulla pagina del 2026, non su quella del suo anno"}},
        {"fuori dal periodo del gioco",
         pagina(2026, {letta("2026-12-17", A), letta("1997-12-02", B)}),
         {},
         {"1997-12-02 Ignorata", "2026-12-17 Ignorata"}},
        {"a cavallo dell'anno: memorizzata a gennaio, estratta il 31 dicembre",
         pagina(2025, {letta("2025-12-31", A)}),
         {{"2026-01-02", A}},
         {"2025-12-31 Spostata da 2026-01-02 (" + sA + ")"}},

        // tmp.txt is typed by hand: it moves nothing, and names the line that would.
        {"il file tmp.txt dà qualunque anno",
         file({letta("2006-10-13", A)}),
         {},
         {"riga 3: 2006-10-13 Aggiunta"}},
        {"nel file una data sbagliata non sposta l'estrazione in archivio",
         file({letta("2026-12-14", A)}),
         {{"2026-12-16", A}},
         {"riga 3: 2026-12-14 NonPresa: l'archivio ha gli stessi sei numeri con la data del 16/12/2026: " + sA}},
        {"nel file, sette giorni prima di quella in archivio, anche con un altro jolly",
         file({letta("2026-12-16", {1, 2, 3, 4, 5, 6, 9})}),
         {{"2026-12-09", A}},
         {"riga 3: 2026-12-16 NonPresa: l'archivio ha gli stessi sei numeri con la data del 09/12/2026: " + sA}},
        {"nel file, otto giorni dopo è un'altra estrazione",
         file({letta("2026-12-16", A)}),
         {{"2026-12-08", A}},
         {"riga 3: 2026-12-16 Aggiunta"}},
        {"nel file la stessa estrazione con due date: nessuna delle due",
         file({letta("2026-12-14", A), letta("2026-12-16", A)}),
         {},
         {"riga 3: 2026-12-14 NonPresa: gli stessi sei numeri sono anche alla riga 4 con un'altra data",
          "riga 4: 2026-12-16 NonPresa: gli stessi sei numeri sono anche alla riga 3 con un'altra data"}},
        {"nel file una data due volte con numeri diversi",
         file({letta("2026-12-15", A), letta("2026-12-15", B)}),
         {{"2026-12-16", C}},
         {"riga 3: 2026-12-15 NonPresa: la stessa data è anche alla riga 4 con altri numeri",
          "riga 4: 2026-12-15 NonPresa: la stessa data è anche alla riga 3 con altri numeri"}},
        {"nel file una data con tre estrazioni diverse: le altre righe nominate",
         file({letta("2026-12-15", A), letta("2026-12-15", B), letta("2026-12-15", C), letta("2026-12-15", B)}),
         {},
         {"riga 3: 2026-12-15 NonPresa: la stessa data è anche alle righe 4, 5 e 6 con altri numeri",
          "riga 4: 2026-12-15 NonPresa: la stessa data è anche alle righe 3 e 5 con altri numeri",
          "riga 5: 2026-12-15 NonPresa: la stessa data è anche alle righe 3, 4 e 6 con altri numeri",
          "riga 6: 2026-12-15 NonPresa: la stessa data è anche alle righe 3 e 5 con altri numeri"}},
        {"nel file una data due volte uguale: una sola",
         file({letta("2026-12-15", A), letta("2026-12-15", A)}),
         {},
         {"riga 3: 2026-12-15 Aggiunta", "riga 4: 2026-12-15 Presente"}},
        {"nel file diversa da quella in archivio, anche solo nel jolly lasciato vuoto",
         file({letta("2026-12-15", B), letta("2026-12-12", A)}),
         {{"2026-12-15", A}, {"2026-12-12", A0}},
         {"riga 4: 2026-12-12 NonPresa: l'archivio ha per questa data 1 2 3 4 5 6 jolly 0",
          "riga 3: 2026-12-15 NonPresa: l'archivio ha per questa data " + sA}},
    };
    verifica(casi);
}

// The archived draws that a page's days leave out are named, and nothing moves.
TEST(DecidiFonte, EstrazioniNonConfermate) {
    // B5 shares five of B's six numbers and B4 only four. The cases show that an archived row up
    // to a week after the page's last draw is named NonConfermata with five shared numbers, while
    // with four it is taken as a new day's draw and not mentioned.
    const NumeriEstrazione B5{10, 20, 30, 40, 50, 61, 70};  // five of B's six
    const NumeriEstrazione B4{10, 20, 30, 40, 51, 61, 70};  // four of B's six
    // In these cases the NonConfermata lines follow the page's own decisions. An archive row
    // before the page's first draw is left to another page and not mentioned.
    const Caso casi[] = {
        {"in un giorno tra la prima e l'ultima della pagina",
         pagina(2026, {letta("2026-12-12", B), letta("2026-12-16", C)}),
         {{"2026-12-14", A}},
         {"2026-12-12 Aggiunta", "2026-12-16 Aggiunta", "2026-12-14 NonConfermata 1 2 3 4 5 6 jolly 7"}},
        {"dopo l'ultima della pagina, con cinque dei suoi sei numeri",
         pagina(2026, {letta("2026-12-12", B)}),
         {{"2026-12-15", B5}, {"2026-12-10", C}},
         {"2026-12-12 Aggiunta", "2026-12-15 NonConfermata 10 20 30 40 50 61 jolly 70"}},
        {"dopo l'ultima della pagina, con quattro dei suoi sei numeri: l'estrazione di un giorno nuovo",
         pagina(2026, {letta("2026-12-12", B)}),
         {{"2026-12-15", B4}},
         {"2026-12-12 Aggiunta"}},
        {"otto giorni dopo l'ultima della pagina: nulla da dire",
         pagina(2026, {letta("2026-12-07", B)}),
         {{"2026-12-15", B5}},
         {"2026-12-07 Aggiunta"}},
        {"prima della prima della pagina: un'altra pagina",
         pagina(2026, {letta("2026-01-03", B)}),
         {{"2025-12-30", B5}},
         {"2026-01-03 Aggiunta"}},
        {"a cavallo dell'anno: memorizzata a gennaio con un altro jolly",
         pagina(2025, {letta("2025-12-30", A)}),
         {{"2026-01-02", {1, 2, 3, 4, 5, 6, 8}}},
         {"2025-12-30 Aggiunta", "2026-01-02 NonConfermata 1 2 3 4 5 6 jolly 8"}},
        {"un giorno che la pagina riporta illegibile non è detto due volte",
         pagina(2026, {letta("2026-12-12", B), letta("2026-12-16", C)}, {{"2026-12-14", true, false, "un numero è ripetuto"}}),
         {{"2026-12-14", A}},
         {"2026-12-12 Aggiunta", "2026-12-16 Aggiunta", "2026-12-14 Ignorata"}},
    };
    verifica(casi);
}

// A draw typed by hand ("memorizza", "Nuova colonna", tmp.txt) after the last draw the pages were
// read to stands in for the page's: a page that lists its date with other numbers replaces it. The
// week: Tuesday 08/12, Thursday 10/12, Friday 11/12; the pages were read to Saturday 05/12.
TEST(DecidiFonte, UnaEstrazioneScrittaAManoCedeAllaPagina) {
    // The date the pages were last read to. Archive rows dated after it count as typed by hand and
    // yield to the page's numbers for their date (Sostituita). A row dated on this date itself
    // counts as coming from a page, so a different page draw there gives only Diversa.
    const std::string Letta = "2026-12-05";
    // Differs from A only in the seventh value.
    const NumeriEstrazione Ajolly{1, 2, 3, 4, 5, 6, 9};   // A with the jolly mistyped
    // Differs from A in one of the six numbers. A row like this, after the kept date, is still
    // replaced when the page lists its date, but it never moves to A's date, because its numbers
    // are not A's.
    const NumeriEstrazione Anumero{1, 2, 3, 4, 5, 8, 7};  // A with one number mistyped
    const std::string sA = "1 2 3 4 5 6 jolly 7";
    // When the page does not yet reach the hand-typed row's date, that row stays. It is named
    // NonConfermata only when it resembles the page's last draw, as Anumero resembles A; C, which
    // shares nothing, is not mentioned.
    const Caso casi[] = {
        {"giovedì scritta venerdì con il jolly sbagliato: giovedì entra, venerdì prende la pagina",
         pagina(2026, {letta("2026-12-10", A), letta("2026-12-11", C)}),
         {{"2026-12-05", B}, {"2026-12-11", Ajolly}},
         {"2026-12-10 Aggiunta", "2026-12-11 Sostituita da 1 2 3 4 5 6 jolly 9"},
         Letta},
        {"giovedì scritta venerdì con un numero sbagliato",
         pagina(2026, {letta("2026-12-10", A), letta("2026-12-11", C)}),
         {{"2026-12-05", B}, {"2026-12-11", Anumero}},
         {"2026-12-10 Aggiunta", "2026-12-11 Sostituita da 1 2 3 4 5 8 jolly 7"},
         Letta},
        {"venerdì scritto venerdì con un errore",
         pagina(2026, {letta("2026-12-10", B), letta("2026-12-11", A)}),
         {{"2026-12-10", B}, {"2026-12-11", Anumero}},
         {"2026-12-10 Presente", "2026-12-11 Sostituita da 1 2 3 4 5 8 jolly 7"},
         Letta},
        {"giovedì scritta venerdì giusta: si sposta, come senza la data tenuta",
         pagina(2026, {letta("2026-12-10", A), letta("2026-12-11", C)}),
         {{"2026-12-11", A}},
         {"2026-12-10 Spostata da 2026-12-11 (" + sA + ")", "2026-12-11 Aggiunta"},
         Letta},
        {"la pagina non arriva ancora a venerdì: la scritta resta",
         pagina(2026, {letta("2026-12-10", A)}),
         {{"2026-12-11", C}},
         {"2026-12-10 Aggiunta"},
         Letta},
        {"la pagina non arriva ancora a venerdì, la scritta somiglia a giovedì: resta, nominata",
         pagina(2026, {letta("2026-12-10", A)}),
         {{"2026-12-11", Anumero}},
         {"2026-12-10 Aggiunta", "2026-12-11 NonConfermata 1 2 3 4 5 8 jolly 7"},
         Letta},
        {"entrata da tmp.txt in questo aggiornamento, dopo la data tenuta: cede anch'essa",
         pagina(2026, {letta("2026-12-11", A)}),
         {{"2026-12-11", Anumero, true}},
         {"2026-12-11 Sostituita da 1 2 3 4 5 8 jolly 7"},
         Letta},
        {"venuta da una pagina (non dopo la data tenuta): l'archivio la tiene",
         pagina(2026, {letta("2026-12-05", A)}),
         {{"2026-12-05", Anumero}},
         {"2026-12-05 Diversa 1 2 3 4 5 8 jolly 7"},
         Letta},
        {"senza la data tenuta (un archivio di prima): l'archivio la tiene",
         pagina(2026, {letta("2026-12-11", A)}),
         {{"2026-12-11", Anumero}},
         {"2026-12-11 Diversa 1 2 3 4 5 8 jolly 7"}},
        {"senza la data tenuta il jolly lasciato vuoto si completa lo stesso",
         pagina(2026, {letta("2026-12-11", A)}),
         {{"2026-12-11", A0}},
         {"2026-12-11 Sostituita da 1 2 3 4 5 6 jolly 0"}},
        {"tmp.txt non sostituisce nulla",
         file({letta("2026-12-11", A)}),
         {{"2026-12-11", Anumero}},
         {"riga 3: 2026-12-11 NonPresa: l'archivio ha per questa data 1 2 3 4 5 8 jolly 7"},
         Letta},
        // An archive damaged before one draw per date: Friday's own draw and a copy of Thursday's
        // under Friday. The copy moves to Thursday; Friday ends once, with its draw.
        {"una data due volte, la sua estrazione e la copia di un'altra",
         pagina(2026, {letta("2026-12-10", A), letta("2026-12-11", C)}),
         {{"2026-12-11", C}, {"2026-12-11", A}},
         {"2026-12-10 Spostata da 2026-12-11 (" + sA + ")", "2026-12-11 Presente"}},
    };
    verifica(casi);
}

// An archive damaged before one draw per date, holding a date twice: whatever the layout, the date
// ends with one row, the page's, the others taken away; before and after the last page read alike.
TEST(DecidiFonte, UnaDataDueVolte) {
    // The kept date falls before the page's last draw; the loop below also runs each layout with a
    // kept date after it and with none.
    const std::string Letta = "2026-12-05";
    const NumeriEstrazione Anumero{1, 2, 3, 4, 5, 8, 7};  // A with one number mistyped
    const NumeriEstrazione Ajolly{1, 2, 3, 4, 5, 6, 9};   // A with the jolly mistyped
    // A zero among the six numbers stands for a number outside the valid range as read, and such a
    // row is taken away like any other surplus row.
    const NumeriEstrazione Afuori{1, 2, 3, 4, 5, 0, 7};   // A with a number out of range, as read
    const std::string sAnumero = "1 2 3 4 5 8 jolly 7";
    // One page for every layout: B, then A at a later date; only the archive rows for A's date are
    // arranged differently.
    const auto pag = pagina(2026, {letta("2026-12-03", B), letta("2026-12-11", A)});
    // A layout leaves out the source and the kept date, which the loop supplies.
    struct Disposizione { const char* nome; std::vector<EstrazioneInArchivio> archivio; std::vector<std::string> attese; };
    // When no archive row matches the page, the first row of the date is Sostituita and the rest
    // Tolta. When one matches, it stays Presente and every other row of that date is Tolta, even
    // an identical duplicate.
    const Disposizione disposizioni[] = {
        {"la riga sbagliata prima di quella della pagina", {{"2026-12-03", B}, {"2026-12-11", Anumero}, {"2026-12-11", A}},
         {"2026-12-03 Presente", "2026-12-11 Presente", "2026-12-11 Tolta " + sAnumero}},
        {"la riga sbagliata dopo, fuori dall'ordine delle date",
         {{"2026-12-03", B}, {"2026-12-11", A}, {"2026-12-12", C}, {"2026-12-11", Anumero}},
         {"2026-12-03 Presente", "2026-12-11 Presente", "2026-12-11 Tolta " + sAnumero}},
        {"due copie sbagliate scritte a mano", {{"2026-12-03", B}, {"2026-12-11", Anumero}, {"2026-12-11", Ajolly}},
         {"2026-12-03 Presente", "2026-12-11 Sostituita da " + sAnumero, "2026-12-11 Tolta 1 2 3 4 5 6 jolly 9"}},
        {"tre righe, una con un numero fuori intervallo",
         {{"2026-12-03", B}, {"2026-12-11", Afuori}, {"2026-12-11", A}, {"2026-12-11", Afuori}},
         {"2026-12-03 Presente", "2026-12-11 Presente", "2026-12-11 Tolta 1 2 3 4 5 0 jolly 7", "2026-12-11 Tolta 1 2 3 4 5 0 jolly 7"}},
        {"due righe uguali", {{"2026-12-03", B}, {"2026-12-11", A}, {"2026-12-11", A}},
         {"2026-12-03 Presente", "2026-12-11 Presente", "2026-12-11 Tolta 1 2 3 4 5 6 jolly 7"}},
    };
    // Each layout runs with three kept dates (before the page's last draw, after it, and none),
    // with the same expected lines each time. This shows that repairing a date held twice does not
    // depend on the kept date.
    for (const Disposizione& d : disposizioni)
        for (const std::string& tenuta : {std::string(Letta), std::string("2026-12-15"), std::string()}) {
            // A one-element array, so verifica's template accepts a single case.
            const Caso caso[] = {{d.nome, pag, d.archivio, d.attese, tenuta}};
            // The case name repeats across the three runs, so the trace adds the kept date to any
            // failure; for the empty one it prints nothing after the label.
            SCOPED_TRACE("data tenuta: " + tenuta);
            verifica(caso);
        }
    // tmp.txt, typed by hand, takes nothing away.
    const Caso dalFile[] = {{"tmp.txt e una data due volte", file({letta("2026-12-11", A)}),
                             {{"2026-12-11", Anumero}, {"2026-12-11", A}}, {"riga 3: 2026-12-11 Presente"}, Letta}};
    // From tmp.txt the matching row is only Presente, and the other row for the same date stays,
    // with no Tolta line.
    verifica(dalFile);
}

// A page is whole when the "</html>" that closes it is followed only by what servers append.
TEST(DecidiFonte, ChiusaDaHtml) {
    // The smallest page that counts as whole. The cases append trailers to it or cut it short.
    const std::string pagina = "<html><body><article class=\"lottoDraws\"></article></body></html>";
    // This local C hides the fixture draw C inside this test; tests without their own struct C
    // still see the draw.
    struct C { const char* nome; std::string testo; bool chiusa; };
    for (const C& c : {
             // Blank lines, comments and scripts after the closing tag are accepted, and tags are
             // matched regardless of case. A cut page, an unclosed comment or script, plain text
             // after the end, a closing tag that appears only inside a comment in the head, or an
             // empty text each make the page not whole.
             C{"nient'altro", pagina, true},
             C{"righe vuote", pagina + "\r\n\n  \t\n", true},
             C{"un commento", pagina + "\n<!-- page cached 2026-12-16 10:00 -->\n", true},
             C{"uno script", pagina + "\n<script type=\"text/javascript\">var a = '<b>';</script>\n", true},
             C{"script e commenti in fila", pagina + "<!-- a --><SCRIPT>x()</SCRIPT>\n<!-- b -->", true},
             C{"maiuscole", "<HTML><BODY></BODY></HTML>\n", true},
             C{"un commento che cita </html>", pagina + "<!-- vecchia fine </html> -->", true},
             C{"tagliata", pagina.substr(0, pagina.size() - 10), false},
             C{"tagliata dentro la fine", pagina.substr(0, pagina.size() - 2), false},
             C{"un commento non chiuso", pagina + "<!-- page cach", false},
             C{"uno script non chiuso", pagina + "<script>var a", false},
             C{"testo dopo la fine", pagina + "altro", false},
             C{"un </html> nella testa, poi tagliata", "<html><head><!-- </html> --></head><body><article", false},
             C{"vuota", "", false},
         })
        EXPECT_EQ(ChiusaDaHtml(c.testo), c.chiusa) << c.nome;
}

// A past year's page whose last draw comes before the year's last week ended early.
TEST(DecidiFonte, FineAnticipataDellaPagina) {
    // FineAnticipataDellaPagina returns the latest draw of the page's own year when it falls
    // before the year's last week, and "" otherwise. In these cases a last draw on the 24th of
    // December is early, one on the 25th or later is not, and a draw from the next year listed on
    // the page is ignored.
    struct C { const char* nome; FonteEstrazioni pagina; const char* fine; };
    for (const C& c : {
             C{"finisce in ottobre", pagina(2025, {letta("2025-10-28", A), letta("2025-10-31", B)}), "2025-10-31"},
             C{"finisce a metà dicembre", pagina(2025, {letta("2025-12-13", A), letta("2025-12-16", B)}), "2025-12-16"},
             C{"finisce il 24 dicembre", pagina(2025, {letta("2025-12-24", A)}), "2025-12-24"},
             C{"finisce il 25 dicembre", pagina(2025, {letta("2025-12-25", A)}), ""},
             C{"finisce il 30", pagina(2025, {letta("2025-12-27", A), letta("2025-12-30", B)}), ""},
             C{"un'estrazione di un altro anno non conta", pagina(2025, {letta("2025-10-31", A), letta("2026-01-02", B)}),
               "2025-10-31"},
             C{"nessuna estrazione del suo anno", pagina(2025, {}), ""},
         })
        EXPECT_EQ(FineAnticipataDellaPagina(c.pagina, Oggi), c.fine) << c.nome;
}

// A past year's page moves where the next update starts only when it came whole.
TEST(DecidiFonte, PaginaNonIntera) {
    // Two readable draws of the page's year, shared by the cases that expect a whole page.
    const std::vector<EstrazioneLetta> del2025{letta("2025-11-13", A), letta("2025-11-15", B)};
    // conLaSuaFine tells whether the page's text reached its end; an empty perche means the page
    // counts as whole.
    struct C { const char* nome; FonteEstrazioni pagina; bool conLaSuaFine; const char* perche; };
    for (const C& c : {
             // In these elements the second field is false only where the date text is not a date,
             // and the fifth is set only on an element cut off by the end of the text. A cut
             // element with a readable date names that draw in the reason, and one with an
             // unreadable date gets a generic reason. An uncut unreadable element does not make
             // the page partial. A page with no draw of its year is reported even when it is
             // otherwise whole.
             C{"intera", pagina(2025, del2025), true, ""},
             C{"tagliata dentro un'estrazione", pagina(2025, del2025, {{"2025-11-18", true, false, "", true}}), true,
               "finisce a metà dell'estrazione del 18/11/2025"},
             C{"tagliata dentro la data", pagina(2025, del2025, {{"18/1", false, false, "", true}}), false,
               "finisce a metà di un'estrazione"},
             C{"tagliata dopo un'estrazione intera, senza </html>", pagina(2025, del2025), false,
               "non arriva fino alla sua fine"},
             C{"la pagina del 2026 all'indirizzo del 2025", pagina(2025, {letta("2026-01-03", A)}), true,
               "non riporta alcuna estrazione del 2025"},
             C{"vuota", pagina(2025, {}), true, "non riporta alcuna estrazione del 2025"},
             C{"un elemento illeggibile non tagliato non la rende non intera",
               pagina(2025, del2025, {{"2025-11-18", true, false, "un numero è ripetuto"}}), true, ""},
         })
        EXPECT_EQ(PaginaNonIntera(c.pagina, c.conLaSuaFine, Oggi), c.perche) << c.nome;
}

// The other lines a reason names are a few, whatever the file: one drawing under two dates by turns
// over 10,000 lines gives 10,000 short reasons.
TEST(DecidiFonte, LeRigheNominateSonoPoche) {
    // Lines alternate between two dates with the same six numbers, so every line clashes with the
    // 5,000 lines of the other date.
    std::vector<EstrazioneLetta> righe;
    for (int i = 0; i < 10'000; ++i) righe.push_back(letta(i % 2 ? "2026-12-15" : "2026-12-12", A));
    const auto decisioni = DecidiFonte(file(righe), {}, Oggi);
    // ASSERT stops at the first bad decision, so a failure gives one message instead of thousands.
    ASSERT_EQ(decisioni.size(), righe.size());
    for (const auto& d : decisioni) {
        ASSERT_EQ(d.esito, EsitoEstrazione::NonPresa) << riga(d);
        // The length limit only holds if a reason lists a few line numbers and counts the rest
        // instead of naming each one.
        ASSERT_LT(d.perche.size(), 100u) << riga(d);
    }
    // Line 3 is dated 12/12: the lines dated 15/12 are 4, 6, 8, ...
    EXPECT_EQ(riga(decisioni[0]), "riga 3: 2026-12-12 NonPresa: gli stessi sei numeri sono anche alle righe 4, 6, 8 e altre 4.997 "
                                  "con un'altra data");
}

TEST(DecidiFonte, UltimaEstrazioneDellaPagina) {
    // The last draw is the latest date on the page, not the last one listed.
    EXPECT_EQ(UltimaEstrazioneDellaPagina(pagina(2026, {letta("2026-12-12", A), letta("2026-12-15", B), letta("2026-12-10", C)}), Oggi),
              "2026-12-15");
    // Another year's draw, an announced one and unreadable elements are not the page's last draw.
    EXPECT_EQ(UltimaEstrazioneDellaPagina(pagina(2025, {letta("2025-12-30", A), letta("2026-01-02", B)},
                                                 {{"2025-12-31", true, true, "mancano dei numeri"}}),
                                          Oggi),
              "2025-12-30");
    // A draw dated after Oggi has not happened yet, so the earlier draw is the page's last.
    EXPECT_EQ(UltimaEstrazioneDellaPagina(pagina(2026, {letta("2026-12-12", A), letta("2026-12-19", B)}), Oggi), "2026-12-12");
    // A page with no draws gives "".
    EXPECT_EQ(UltimaEstrazioneDellaPagina(pagina(2026, {}), Oggi), "");
}

// The cases show the start year is the earlier of the years of the last archive row and the kept
// date. A kept date that is not a valid date, falls before the game's period, or falls after Oggi
// is ignored, and the last row's year is used alone.
TEST(DecidiFonte, PrimoAnnoAggiornamento) {
    struct C { const char* nome; const char* ultimaRiga; const char* dallePagine; int anno; };
    for (const C c : {
             C{"nessuna data tenuta: l'anno dell'ultima riga", "2026-12-15", "", 2026},
             C{"una colonna memorizzata dopo l'ultima pagina non sposta l'inizio", "2026-12-16", "2025-05-31", 2025},
             C{"a cavallo dell'anno", "2026-01-02", "2025-12-23", 2025},
             C{"estrazioni eliminate a mano: l'ultima riga è prima", "2024-06-01", "2026-10-08", 2024},
             C{"una data tenuta che non è una data", "2026-12-15", "2026-13-01", 2026},
             C{"una data tenuta prima del gioco", "2026-12-15", "1980-01-01", 2026},
             C{"una data tenuta dopo oggi", "2026-12-15", "2027-01-01", 2026},
         })
        EXPECT_EQ(PrimoAnnoAggiornamento(c.ultimaRiga, c.dallePagine, Oggi), c.anno) << c.nome;
}

// One readable draw, then unreadable elements. The expected lines give the readable draw first and
// then one decision per element in the order given. An element for Oggi is Ignorata only when it
// lacks numbers; a later one is always Ignorata; a past one is NonPresa unless the page or the
// archive already has its date; a cut element is Ignorata; and one with an unreadable date is
// always told.
TEST(DecidiFonte, ElementiIllegibili) {
    // Announced for today without numbers or for a later day: nothing to say; a past one is told,
    // unless the archive has its date all the same; one whose date can't be read is always told.
    const FonteEstrazioni f = pagina(2026, {letta("2026-12-12", A)},
                                     {{"2026-12-16", true, true, "mancano dei numeri"},
                                      {"2026-12-16", true, false, "un numero è ripetuto"},
                                      {"2026-12-19", true, true, "mancano dei numeri"},
                                      {"2026-12-10", true, true, "mancano dei numeri"},
                                      {"2026-12-09", true, false, "il jolly è uno dei sei numeri"},
                                      {"2026-12-12", true, false, "un numero è ripetuto"},
                                      {"2/12/2026", false, false, "la data non si legge"},
                                      {"2026-12-13", true, false, "mancano dei numeri", true}});
    std::vector<std::string> righe;
    // The single archive row gives the element dated the same day its Ignorata. The row comes
    // before the page's first draw, so it is not named NonConfermata.
    for (const auto& d : DecidiFonte(f, {{"2026-12-09", C}}, Oggi)) righe.push_back(riga(d));
    EXPECT_EQ(righe, (std::vector<std::string>{"2026-12-12 Aggiunta", "2026-12-16 Ignorata",
                                               "2026-12-16 NonPresa: un numero è ripetuto", "2026-12-19 Ignorata",
                                               "2026-12-10 NonPresa: mancano dei numeri", "2026-12-09 Ignorata",
                                               "2026-12-12 Ignorata", "2/12/2026 NonPresa: la data non si legge",
                                               "2026-12-13 Ignorata"}));
}

// Day offsets cross month and year ends and follow leap years: a week after the 25th of February
// lands on the 3rd of March in a leap year and on the 4th otherwise. Zero returns the same date
// and negative counts go backwards.
TEST(DecidiFonte, DataDopo) {
    struct C { const char* data; int giorni; const char* attesa; };
    for (const C c : {C{"2026-12-16", 7, "2026-12-23"}, C{"2026-12-28", 7, "2027-01-04"}, C{"2024-02-25", 7, "2024-03-03"},
                      C{"2025-02-25", 7, "2025-03-04"}, C{"2026-01-01", 0, "2026-01-01"},
                      C{"2026-01-03", -7, "2025-12-27"}, C{"2024-03-03", -7, "2024-02-25"}})
        EXPECT_EQ(DataDopo(c.data, c.giorni), c.attesa) << c.data;
}

// A tmp.txt with lines that can't be read: every line that keeps the file is named at once, in line
// order, those the update refuses with their draw, at most MassimoRigheErrate, all counted.
TEST(RigheCheTengonoIlFile, OgniRigaInUnaVolta) {
    struct C {
        const char* nome;
        std::string testo;
        std::vector<std::string> attese;  // "riga 5, 10/12/2026 ...: perché" for a draw refused
        // The total number of lines that keep the file, which may exceed the ones listed in prime.
        std::size_t tutte;
    };
    // The reason suffix for a line with the wrong number of fields.
    const std::string campi = " invece di otto (data, sei numeri e jolly, separati da tabulazioni, spazi, punti e virgola o virgole)";
    const std::string errata = "1 2\n";
    const std::string rifiutata = "10/12/2026 11 12 13 14 15 16 17\n";
    // The reason for a refused line: the archive that RigheCheTengonoIlFile gets below already
    // holds B for that date.
    const std::string perRifiutata = ", 10/12/2026 11 12 13 14 15 16 jolly 17: l'archivio ha per questa data 10 20 30 40 50 60 jolly 70";
    std::string molte = "Data\n";
    for (int k = 0; k < 6; ++k) molte += errata;
    molte += rifiutata;
    for (int k = 0; k < 6; ++k) molte += errata;
    std::vector<std::string> prime;
    for (int r = 2; r <= 11; ++r) prime.push_back("riga " + std::to_string(r) + (r == 8 ? perRifiutata : ": ha 2 campi" + campi));
    for (const C& c : {
             // Line 3 would go in and line 4 is in the archive: neither keeps the file.
             C{"una riga illeggibile e una data dell'archivio con altri numeri",
               "Data\n15/12/2026 1 2 3\n14/12/2026 11 22 33 44 55 66 77\n12/12/2026 1 2 3 4 5 6 7\n" + rifiutata,
               {"riga 2: ha 4 campi" + campi, "riga 5" + perRifiutata}, 2},
             C{"gli stessi sei numeri vicino, una data due volte nel file, poi la riga illeggibile",
               "13/12/2026 1 2 3 4 5 6 8\n01/12/2026 21 22 23 24 25 26 27\n01/12/2026 31 32 33 34 35 36 37\n"
               "02/12/2026 1 2 3 4 5 6 0\n",
               {"riga 1, 13/12/2026 1 2 3 4 5 6 jolly 8: l'archivio ha gli stessi sei numeri con la data del 12/12/2026: 1 2 3 4 5 6 "
                "jolly 7",
                "riga 2, 01/12/2026 21 22 23 24 25 26 jolly 27: la stessa data \u00E8 anche alla riga 3 con altri numeri",
                "riga 3, 01/12/2026 31 32 33 34 35 36 jolly 37: la stessa data \u00E8 anche alla riga 2 con altri numeri",
                "riga 4: il jolly 0 non \u00E8 tra 1 e 90"},
               4},
             C{"le prime dieci in ordine di riga tra molte", molte, prime, 13},
         }) {
        // rigaErrata must be nonzero, meaning the parse found an unreadable line; that is the
        // state in which this test checks RigheCheTengonoIlFile. An ASSERT failure here ends the
        // whole test and skips the remaining cases.
        const LetturaImport letta = LeggiFileImport(c.testo, Oggi);
        ASSERT_NE(letta.rigaErrata, 0) << c.nome;
        // The same two-row archive for every case: B on one date and A two days later.
        const RigheDaCorreggere r = RigheCheTengonoIlFile(letta, {{"2026-12-10", B}, {"2026-12-12", A}}, Oggi);
        std::vector<std::string> righe;
        for (const RigaDaCorreggere& x : r.prime)
            righe.push_back("riga " + std::to_string(x.riga) + (x.estrazione.empty() ? "" : ", " + x.estrazione) + ": " + x.perche);
        EXPECT_EQ(righe, c.attese) << c.nome;
        EXPECT_EQ(r.tutte, c.tutte) << c.nome;
    }
}
