#pragma once
// Merging the conditioned columns into seven-number columns, and the pure part of the
// "Accorpa" and "Disaccorpa" commands: their checks, the values of the outcome box and panel 3.
// The window handlers only show what these functions return.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/sistema.h"

namespace quintora {

// Called at every progress point with the conditioned column reached (the bar's position).
// Returning true asks to stop; a set `Sistema::Interrompi` stops as well.
using AvanzamentoAccorpa = std::function<bool(std::int32_t colonna)>;

// Counted columns between two progress points.
inline constexpr int PassoAvanzamentoAccorpa = 51;

enum class FineAccorpa {
    Completa,              // Settine holds the result
    Interrotta,            // stopped at a progress point: Settine is empty
    MemoriaInsufficiente,  // the working data or the result could not be had: Settine is empty
};

// Builds Settine from the first NumCondizionate columns of Condizionate. Wherever all seven
// six-number columns of a seven-number set are among them (the head column extended by the
// forecast number that follows its largest one), they become one seven-number column; every
// other column is kept with six numbers (row 7 = 0). Columns stand in the order of their head.
// Reads the forecast as NumeriPronostico(1..NumeroNumeri). Settine is replaced whatever it held.
FineAccorpa AccorpaColonne(Sistema& s, const AvanzamentoAccorpa& avanzamento = {});

// ---- the commands ----

enum class IconaAvviso { Critica, Informazione };

// A message box to show: text (lines joined by a carriage return, '\r'), title and icon.
struct Avviso {
    std::string testo;
    std::string titolo;
    IconaAvviso icona = IconaAvviso::Informazione;
};

enum class RifiutoAccorpa {
    Nessuno,
    SistemaRidotto,   // reduced columns exist
    GiaAccorpato,     // panel 3 says the system is merged
    UnaSolaColonna,   // every integral column is conditioned (also when both counts are 0)
};

// The checks of "Accorpa" in their order; refreshes NumeroNumeri through CalcolaIntegrali.
RifiutoAccorpa ControllaAccorpa(Sistema& s);
// The message of a refusal (not for Nessuno).
Avviso AvvisoRifiuto(RifiutoAccorpa rifiuto);

// What the outcome box shows after a merge.
struct EsitoAccorpa {
    FineAccorpa fine = FineAccorpa::Completa;
    std::int64_t integrali = 0;     // C(n,6)
    std::int32_t condizionate = 0;  // N
    std::int32_t accorpate = 0;     // M, the columns the merge produced (also when not kept)
    bool conservate = false;        // Settine kept as the merged system
    std::string lblIntegrali;
    std::string lblCondizionate;
    std::string lblRidotte;
    std::string lblPerCondizionate = "0:0";
    std::string lblPercRidotte = "0:0";
    std::string Label5 = "Colonne accorpate:";
    std::string Frame2 = "Accorpate/Condizionate";
    // Stopped by the player: AccorpamentoInterrotto, a line under the counts; else empty (no line).
    std::string lblInterruzione;
};

// The line of the outcome box after a merge the player stopped.
inline const char* const AccorpamentoInterrotto = "Accorpamento interrotto dall'utente: il risultato è incompleto.";

// The run of "Accorpa" once ControllaAccorpa has let it through: clears Interrompi, merges,
// sets panel 3 to "Accorpate:  " and the count when something was merged (the system is then
// unsaved), and fills the outcome. A merge that merged nothing, was stopped or failed leaves
// Settine empty and panel 3 and SistemaSalvato as they were.
// The window empties its column grid and shows the progress dialog (bar maximum
// NumCondizionate) before calling this, and shows the outcome box after it.
EsitoAccorpa Accorpa(Sistema& s, const AvanzamentoAccorpa& avanzamento = {});

enum class RifiutoDisaccorpa { Nessuno, NonAccorpato };

RifiutoDisaccorpa ControllaDisaccorpa(const Sistema& s);
Avviso AvvisoRifiuto(RifiutoDisaccorpa rifiuto);

// "Disaccorpa": after the check, empties Settine, sets panel 3 to "Ridotte:  0" and panel 4 to the
// cost of the conditioned columns played again, and marks the system unsaved; returns the closing
// message. The window empties its column grid as well.
Avviso Disaccorpa(Sistema& s);

// Panel 3 of a merged system: "Accorpate:  " and the count formatted "##,##0".
std::string PannelloAccorpate(std::int32_t colonne);

} // namespace quintora
