#pragma once
// The greedy covers of the reduction dialog: "metodo 4" (a quick reduction, the list of the
// conditioned columns it leaves uncovered, the incidence table `TabellaCopertura` and a greedy
// cover, with `RiduciColonneScoperte` when the table would not fit), the compressed reduction
// "Ultra" (`RiduzioneCompressa2`) and the continuation `ProseguiRiduzione` that finishes a cover.
// Beside them, the steps of the dialog's "Avvia" that hold no window: the engine's arguments for
// methods 1 to 3, the confirmation boundaries and the preparation.
//
// Progress goes through the callback of riduzione.h. A callback with `soloBarra` set only shows the
// bar and the phase line (`fase` of `fasi`); every other call lets the event loop run and returns
// true when the user asked to stop, which sets `Sistema::Interrompi`; the computation tests that flag
// at its own stop points. The columns compared must be six distinct numbers 1..90 (in any order).
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/sistema.h"
#include "engine/reduction/riduzione.h"

namespace quintora {

// Settings of the greedy cover of "metodo 4".
struct ImpostazioniCopertura {
    // The bytes the incidence table (two bytes an entry, a row per conditioned column) may take:
    // widening it past this is a lack of memory, and `RiduciColonneScoperte` finishes the cover.
    std::uint64_t memoriaTabella = std::uint64_t{2} << 30;
    // The largest list position an entry of the table holds (its entries are 16-bit): listed columns
    // further down are left to `ProseguiRiduzione` once no candidate scores.
    std::int32_t posizioniTabella = 32'767;
    // The greedy covers recount a candidate's score from counts of shared numbers only when it could
    // beat the best one found. They may instead keep every score exact (covering a column lowers
    // the scores of the columns near it) while the columns to cover times the columns near each stay
    // below this; 0, the default, never, which measured faster. The results are the same either way.
    double costoMassimoEsatto = 0;
    // With more than one thread, a search for the best candidate is shared out among the threads
    // when the last one took at least this long (counted as on one thread); shorter ones begin on
    // the calling thread, which saves waking the others, and hand the parts of the candidates left
    // to every thread once they have run this long; 0 shares every search and every other step that
    // can be shared, however small. The results are the same either way.
    std::chrono::microseconds lavoroParallelo{75};
    // A search begun on the calling thread hands the parts left to every thread after this many
    // parts, however short they took (0, the default: only once it has run `lavoroParallelo`). The
    // results are the same either way.
    std::int32_t partiSulChiamante = 0;
};

// The compression of "metodo 4": the quick reduction of its first phase.
enum class Compressione { Minima, Media, Massima };

// How a greedy cover ended: `ridotte` holds what it built (also after a stop), `barra` the bar as it
// was left. Fallita: the message to show (no icon, the program's title).
using EsitoCopertura = EsitoRiduzione;

// Called with the text of an error that the quick reduction of "metodo 4" reports while it goes on
// (critical icon, title "Attenzione").
using CallbackErrore = std::function<void(const std::string& messaggio)>;

// Completes `Ridotte` to a cover at `PuntiGaranzia` points: lists the conditioned columns no reduced
// column covers, then appends, one at a time, the first conditioned column covering the most listed
// columns still uncovered. `barra` is the progress dialog as the caller left it, and is updated.
// Stopped: the columns appended so far stay; Interrompi is left set.
EsitoCopertura ProseguiRiduzione(Sistema& s, std::int16_t PuntiGaranzia, Avanzamento& barra,
                                 const CallbackAvanzamento& avanzamento = {},
                                 const ImpostazioniCopertura& impostazioni = {});

// "metodo 4" with P points (2..5) and a compression, once the dialog has written the description
// and prepared the system: the quick reduction (which sets `parametri`), the list of uncovered
// columns, the table and the greedy cover. Ridotte holds the quick reduction followed by the columns
// appended, also after a stop. Never fails for lack of memory of its own table: it then goes on
// with `RiduciColonneScoperte`.
EsitoCopertura RiduzioneCopertura(Sistema& s, int punti, Compressione compressione, ParametriRiduzione& parametri,
                                  const CallbackAvanzamento& avanzamento = {},
                                  const ImpostazioniCopertura& impostazioni = {},
                                  const CallbackErrore& errore = {});

// "Ultra" with P points (2..5): writes the description "N-k (P punti), al 100%", sets
// LivelloCompressione 10 and RiduzioneAl100, gives up the merged columns, marks the system unsaved
// and the win percentages not computed, then builds Ridotte afresh: conditioned column 1, then the
// greedy completion of the columns it leaves uncovered. Stopped: the columns chosen so far stay.
// Fallita (columns that are not six distinct numbers 1..90): nothing has changed.
EsitoCopertura RiduzioneCompressa2(Sistema& s, int punti, ParametriRiduzione& parametri,
                                   const CallbackAvanzamento& avanzamento = {},
                                   const ImpostazioniCopertura& impostazioni = {});

// ---- the dialog's "Avvia" without its window ----

// The dialog's choices.
struct SceltaRiduzione {
    int punti = 5;          // 5, 4, 3 or 2
    int metodo = 1;         // 1..4
    bool al100 = true;      // "100%"
    bool ultra = false;     // "Ultra" selected (it counts only under method 4)
    Compressione compressione = Compressione::Media;
};

// What methods 1 to 3 pass to the engine.
struct ArgomentiRiduzione {
    int punti = 0;
    std::int16_t SogliaPunti = 0;
    std::int16_t MetodoRiduzione = 0;
    ParametriRiduzione parametri;
    std::string descrizione;   // "N-1 (5 punti), al 100%" ...
    std::int64_t massimoBarra = 0;
};

// The arguments of methods 1 to 3 from the choices, `livello` being the window parameter the option
// clicks left (0 when none set it).
ArgomentiRiduzione ArgomentiMetodo(const SceltaRiduzione& scelta, std::int16_t livello, std::int32_t numCondizionate);

// Whether "Avvia" asks "L'elaborazione potrebbe richiedere del tempo." first: "Ultra" above 10,000
// conditioned columns, method 4 above 70,000.
bool RichiedeConferma(const SceltaRiduzione& scelta, std::int32_t numCondizionate);

// The text of that question.
inline const char* const DomandaTempo = "L'elaborazione potrebbe richiedere del tempo.\rProcedere?";

// The system's part of the preparation: no merged columns, NumEsaminate 0, unsaved, win percentages
// not computed.
void PreparaSistemaRiduzione(Sistema& s);

// The description of a reduction that did not finish: its guarantee part (the first 13 characters)
// followed by ", non completato"; "Nessuna" when no reduced column is left.
void DescriviRiduzioneIncompleta(Sistema& s);

} // namespace quintora
