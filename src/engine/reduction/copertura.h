#pragma once
// The greedy covers of the reduction dialog: "metodo 4" (a quick reduction, the list of the
// conditioned columns it leaves uncovered, the incidence table `TabellaCopertura` and a greedy
// cover, with `RiduciColonneScoperte` when the table would not fit), the compressed reduction
// "Ultra" (`RiduzioneCompressa2`) and the continuation `ProseguiRiduzione` that finishes a cover.
// (How they work: corsa.h, and the files it includes.)
//
// Progress goes through the callback of riduzione.h. A callback with `soloBarra` set only shows the
// bar and the phase line (`fase` of `fasi`); every other call lets the event loop run and returns
// true when the user asked to stop, which sets `Sistema::Interrompi`; the computation tests that flag
// at its own stop points. The columns compared must be six distinct numbers 1..90 (in any order).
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

} // namespace quintora
