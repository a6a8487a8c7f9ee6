#pragma once
// What one source of draws (a year's results page, or the import file tmp.txt) does to the archive
// during an update, decided from the source's draws and the archived ones alone: for each draw of
// the source, whether it goes in, is there already, differs from the archived draw of its date,
// takes the place of a draw typed by hand, is the drawing that the archive holds under a later day
// (stored by hand late), is listed twice with other numbers, or can't be taken and why, and which
// other rows of its date go when the archive holds that date more than once; then, for a page, the
// archived draws of its days that it does not confirm. The archive keeps one draw per date. Also
// whether a page reached its end, and whether a past year's page ended early. The caller applies
// the decisions to the database and words the closing message from them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/archive/risultati.h"

namespace quintora {

// The six numbers and the jolly of a draw, as compared between a source and the archive. A jolly
// of 0 is a draw stored by hand with the jolly's box left empty.
using NumeriEstrazione = std::array<std::int16_t, 7>;
NumeriEstrazione NumeriDi(const EstrazioneLetta& e);
// "3 7 12 45 60 90 jolly 5".
std::string TestoNumeri(const NumeriEstrazione& n);
// The same six numbers, and the same jolly unless the archived one is 0 (left empty by hand).
bool StessaEstrazione(const NumeriEstrazione& archiviata, const NumeriEstrazione& fonte);

// Where a source's draw stands, as the messages say it: "nel file tmp.txt" or "sulla pagina".
const char* NomeFonte(bool daFile);

// An archived draw as the decisions weigh it.
struct EstrazioneInArchivio {
    std::string data;  // "YYYY-MM-DD"
    NumeriEstrazione numeri{};
    bool aggiuntaOra = false;  // entered (or moved) during this same update, from an earlier source
};

// A draw element of a page that gave no draw.
struct EstrazioneIllegibile {
    std::string data;          // "YYYY-MM-DD" when `dataReale`, else the text the page gave
    bool dataReale = false;
    bool senzaNumeri = false;  // its numbers are missing, as a page shows a draw not yet drawn
    std::string perche;        // what is wrong, as the player reads it
    bool tagliata = false;     // the page ends inside it
};

struct FonteEstrazioni {
    std::vector<EstrazioneLetta> estrazioni;    // the draws read, normalised, in source order
    std::vector<int> righe;                     // tmp.txt: the line of each draw (1 = the first)
    std::vector<EstrazioneIllegibile> scartate;  // the elements that gave no draw (pages only)
    bool daFile = false;                        // tmp.txt rather than a page
    int anno = 0;                               // a page's year: a page gives the draws of its own year
};

// How many days before or after a draw's date a copy of the same drawing typed by hand is looked for.
inline constexpr int GiorniAttornoEstrazione = 7;
// How many other lines of tmp.txt a reason names before "e altre N".
inline constexpr std::size_t MassimoAltreRighe = 3;

enum class EsitoEstrazione {
    Aggiunta,       // the archive lacks its date: it goes in at its date's place
    Presente,       // the archive holds it already, same date and numbers
    Diversa,        // a page's draw whose date the archive held before this update with `archivio`:
                    // the archive keeps its own
    Spostata,       // a page's draw that the archive holds under the later day `daData` (`archivio`,
                    // its jolly equal or 0): that archived draw moves to this date with the page's numbers
    Sostituita,     // a page's draw whose date the archive holds with `archivio`, a draw typed by hand that
                    // the page's now replaces (its jolly left empty, or any number typed wrong)
    NonPresa,       // not taken: `perche` says why
    Ignorata,       // nothing to say: a date outside the game's period, a draw announced for today
                    // without its numbers, an unreadable element whose date the archive has
    NonConfermata,  // an archived draw (`data`, `archivio`) that a page's days leave out: perhaps typed
                    // with an error by hand; nothing changes
    Tolta,          // a row of a date the archive held more than once (left by an older fault), `archivio`,
                    // taken away so that the date keeps one draw, the page's (`fonte`)
};

struct DecisioneEstrazione {
    EsitoEstrazione esito = EsitoEstrazione::Presente;
    std::string data;            // "YYYY-MM-DD", or the page's own text for an element without a real date
    bool dataReale = true;
    NumeriEstrazione fonte{};    // the source's numbers (not for unreadable elements)
    NumeriEstrazione archivio{}; // Diversa, Spostata, Sostituita, NonConfermata: the archived draw
    std::string daData;          // Spostata: the date the archived draw had
    std::string perche;          // NonPresa
    int riga = 0;                // tmp.txt: the draw's line
    bool illegibile = false;     // the decision is about an element of `scartate`
};

// The decisions for a source: one for each of its draws, in date order (source order within a
// date), then one for each element of `scartate`, in source order, then a page's NonConfermata in
// date order. `oggi` is today ("YYYY-MM-DD"); `ultimaDallePagine` is the last draw the pages were
// read to by earlier updates (empty when the archive keeps none). An archived draw is provisional,
// a player's stand-in for the page's, when it is dated after `ultimaDallePagine` (it was typed with
// "memorizza" or "Nuova colonna", or came from tmp.txt), or when its jolly is 0 and a page gives the
// same six numbers (the jolly's box left empty). Rules, in this order, for a draw dated D:
// - dated before the game's first draw or after today: Ignorata;
// - the source lists D again with other numbers: NonPresa, for each of them ("listed twice");
// - the archive holds D in more than one row (a fault of an older version) and a page lists D: the
//   page's draw stays alone, Presente for the row equal to it or Sostituita for the first row,
//   followed by Tolta for each other row;
// - the archive holds D: Presente when the numbers are equal; for a page, Sostituita when the
//   archived draw is provisional; otherwise Diversa (a page, the archived draw there before the
//   update) or NonPresa (tmp.txt, or an archived draw that came from an earlier source);
// - a page draw of another year than the page's: NonPresa;
// - tmp.txt, typed by hand, moves nothing: a draw whose six numbers the archive holds dated up to
//   GiorniAttornoEstrazione days before or after D, or that the file lists under another date, is
//   NonPresa, naming that draw or up to MassimoAltreRighe lines;
// - a page draw whose drawing the archive holds dated 1 to GiorniAttornoEstrazione days after D
//   (StessaEstrazione), under a date the page does not list with those numbers: Spostata (the
//   earliest such draw; each archived draw moves once), so the page's own draw of that date then
//   goes in like any other;
// - otherwise Aggiunta. A second identical line of D is Presente.
// An unreadable element is Ignorata when the page ends inside it (the page is told as cut), when
// dated after today, when dated today without its numbers, when dated before the game's first draw
// or when the archive holds its date (after the decisions above); otherwise NonPresa.
// Then, for a page, every archived draw (after the decisions above) whose date the page does not
// list is NonConfermata when it is dated between the page's first and last draws of its year, or up
// to GiorniAttornoEstrazione days after a draw of the page with at least five of its six numbers.
// The cost grows with the source and the archive, never with their square.
std::vector<DecisioneEstrazione> DecidiFonte(const FonteEstrazioni& fonte, const std::vector<EstrazioneInArchivio>& archivio,
                                             const std::string& oggi, const std::string& ultimaDallePagine = {});

// A line of tmp.txt that keeps the file: one that can't be read, or a draw the update refuses.
struct RigaDaCorreggere {
    int riga = 0;
    std::string estrazione;  // a draw refused, "dd/mm/yyyy 3 7 12 45 60 90 jolly 5"; empty for a line that can't be read
    std::string perche;
};
struct RigheDaCorreggere {
    std::vector<RigaDaCorreggere> prime;  // in line order, at most MassimoRigheErrate
    std::size_t tutte = 0;
};
// Every line that keeps a tmp.txt read with lines that can't be read (`letta`, LeggiFileImport), in
// line order: those lines, and the draws read that the update refuses (NonPresa of DecidiFonte,
// weighed against `archivio` as tmp.txt is, first of the update's sources), so that the player
// corrects the file once. While a line can't be read none of the file's draws goes in.
RigheDaCorreggere RigheCheTengonoIlFile(const LetturaImport& letta, const std::vector<EstrazioneInArchivio>& archivio,
                                        const std::string& oggi, const std::string& ultimaDallePagine = {});

// Why a page can't be taken as the whole of its year, as the player reads it after "La pagina dei
// risultati del 2025 "; empty when it can. A page is whole when it reaches its own end
// (`finisceConHtml`: its "</html>", whatever length the answer stated), no draw element of it is
// cut, and it lists draws of its own year. Only a whole page moves where the next update starts.
std::string PaginaNonIntera(const FonteEstrazioni& pagina, bool finisceConHtml, const std::string& oggi);

// True when the text reaches the "</html>" that closes the page: after it may stand only blanks,
// comments and whole script elements, which caching layers of web servers append. A text with no
// "</html>", or whose "</html>" is followed by more of the document (one in a comment of its head,
// the rest of the page cut), does not.
bool ChiusaDaHtml(std::string_view testo);

// The draws of a year run into its last days of December: a past year's page whose last draw of
// its year comes before this day of December ended early (a stale copy of the page).
inline constexpr int GiornoUltimaSettimana = 25;
// The date of the last draw of a page of a past year when it is before GiornoUltimaSettimana
// December of its year (the page ended early); empty when it is not, or the page lists no draw of
// its year. Such a page's draws go in, but the next update asks its year again.
std::string FineAnticipataDellaPagina(const FonteEstrazioni& pagina, const std::string& oggi);

// The date of the last draw that a page read whole lists for its own year up to `oggi`; empty when
// it lists none. The update keeps it to know where the next update starts.
std::string UltimaEstrazioneDellaPagina(const FonteEstrazioni& pagina, const std::string& oggi);

// The first year whose page an update reads: the year of `ultimaDallePagine`, the last draw listed
// by the last page an update read whole, or the year of `ultimaRiga`, the archive's last draw, when
// that is earlier (draws deleted by hand) or when no date is kept (empty, or not a date of the game's
// period up to `oggi`). A draw stored by hand after the last page never moves the start, nor does a
// page that failed: the next update reads its year again.
int PrimoAnnoAggiornamento(const std::string& ultimaRiga, const std::string& ultimaDallePagine, const std::string& oggi);

// The date `giorni` days after a real "YYYY-MM-DD" date.
std::string DataDopo(const std::string& data, int giorni);

} // namespace quintora
