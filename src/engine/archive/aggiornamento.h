#pragma once
// What one source of draws (a year's results page, or the import file tmp.txt) does to the archive
// during an update, decided from the source's draws and the archived ones alone: for each draw of
// the source, whether it goes in, is there already, differs from the archived draw of its date, is
// the drawing that the archive holds under a later day (stored by hand the day after), is listed
// twice with other numbers, or can't be taken and why. The archive keeps one draw per date. The
// caller applies the decisions to the database and words the closing message from them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/archive/risultati.h"

namespace quintora {

// The six numbers and the jolly of a draw, as compared between a source and the archive.
using NumeriEstrazione = std::array<std::int16_t, 7>;
NumeriEstrazione NumeriDi(const EstrazioneLetta& e);
// "3 7 12 45 60 90 jolly 5".
std::string TestoNumeri(const NumeriEstrazione& n);

// Where a source's draw stands, as the messages say it: "nel file tmp.txt" or "sulla pagina".
const char* NomeFonte(bool daFile);

// An archived draw as the decisions weigh it.
struct EstrazioneInArchivio {
    std::string data;  // "YYYY-MM-DD"
    NumeriEstrazione numeri{};
    bool aggiuntaOra = false;  // entered during this same update, from an earlier source
};

// A draw element of a page that gave no draw.
struct EstrazioneIllegibile {
    std::string data;          // "YYYY-MM-DD" when `dataReale`, else the text the page gave
    bool dataReale = false;
    bool senzaNumeri = false;  // its numbers are missing, as a page shows a draw not yet drawn
    std::string perche;        // what is wrong, as the player reads it
};

struct FonteEstrazioni {
    std::vector<EstrazioneLetta> estrazioni;    // the draws read, normalised, in source order
    std::vector<EstrazioneIllegibile> scartate;  // the elements that gave no draw (pages only)
    bool daFile = false;                        // tmp.txt rather than a page
    int anno = 0;                               // a page's year: a page gives the draws of its own year
};

// How many days after a draw's date a hand-stored copy of the same drawing is looked for.
inline constexpr int GiorniDopoEstrazione = 7;

enum class EsitoEstrazione {
    Aggiunta,   // the archive lacks its date: it goes in at its date's place
    Presente,   // the archive holds it already, same date and numbers
    Diversa,    // the archive held its date before this update, with `archivio`: the archive keeps its own
    Spostata,   // the archive holds the same drawing under the later day `daData`, which the source
                // does not list: that archived draw moves to this date
    NonPresa,   // not taken: `perche` says why
    Ignorata,   // nothing to say: a date outside the game's period, a draw announced for today
                // without its numbers, an unreadable element whose date the archive has
};

struct DecisioneEstrazione {
    EsitoEstrazione esito = EsitoEstrazione::Presente;
    std::string data;            // "YYYY-MM-DD", or the page's own text for an element without a real date
    bool dataReale = true;
    NumeriEstrazione fonte{};    // the source's numbers (not for unreadable elements)
    NumeriEstrazione archivio{}; // Diversa: the archived draw of the date
    std::string daData;          // Spostata: the date the archived draw had
    std::string perche;          // NonPresa
    bool illegibile = false;     // the decision is about an element of `scartate`
};

// The decisions for a source: one for each of its draws, in date order (source order within a
// date), then one for each element of `scartate`, in source order. `oggi` is today ("YYYY-MM-DD").
// Rules, in this order, for a draw dated D:
// - dated before the game's first draw or after today: Ignorata;
// - the archive holds D: Presente when the numbers are equal, else Diversa when that archived draw
//   was there before the update, else NonPresa naming the source the archived one came from;
// - the source lists D again with other numbers: NonPresa, for each of them ("listed twice");
// - a page draw of another year than the page's: NonPresa;
// - an archived draw with the same numbers dated within GiorniDopoEstrazione days after D, whose
//   date the source does not list: Spostata (each archived draw moves once);
// - otherwise Aggiunta. A second identical line of D is Presente.
// An unreadable element is Ignorata when dated after today, when dated today without its numbers,
// when dated before the game's first draw or when the archive holds its date (after the decisions
// above); otherwise NonPresa.
std::vector<DecisioneEstrazione> DecidiFonte(const FonteEstrazioni& fonte, const std::vector<EstrazioneInArchivio>& archivio,
                                             const std::string& oggi);

// The date `giorni` days after a real "YYYY-MM-DD" date.
std::string DataDopo(const std::string& data, int giorni);

} // namespace quintora
