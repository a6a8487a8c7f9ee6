#pragma once
// The reduction engines: `RiduciSistema` turns the conditioned columns into the reduced ones by
// first-fit scans under a threshold and a method; `GarantisciSistema` completes the reduced columns
// to a guarantee at 100%; `RiduzioneRapida` is the toolbar's "n-1", "n-2", "n-3" around the first.
//
// They run on the caller's thread. At each progress point they report the progress bar's value and
// the two counters of the progress dialog through a callback, which lets the event loop run and
// returns true when the user asked to stop; `Sistema::Interrompi` set by other means stops as well.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/sistema.h"
#include "engine/reduction/conclusione.h"

namespace quintora {

class Squadra;

// Working parameters of `RiduciSistema`, set by each caller right before the call.
struct ParametriRiduzione {
    // true: every conditioned column is compared with all the kept columns (reduction at 100%);
    // false: only with a window of the most recent ones, then the kept set is compacted.
    bool RiduzioneAl100 = false;
    // The window parameter v.
    std::int16_t LivelloCompressione = 0;
};

// What the progress dialog shows: its bar and the counters "Combinazioni esaminate" (lblEsaminate)
// and "Combinazioni accettate" (lblAccettate), written as plain digits.
struct Avanzamento {
    std::int64_t valore = 0;
    std::int64_t massimo = 0;
    std::int32_t esaminate = 0;
    std::int32_t accettate = 0;
    // Only the bar (and the phase line) was set: the counters keep their text, the event loop is not
    // run and the answer of the callback is not read.
    bool soloBarra = false;
    // The phase line "Calcolo in corso...(fase 1 di 3)"; fasi = 0 leaves the line as it is.
    int fase = 0;
    int fasi = 0;
    bool operator==(const Avanzamento&) const = default;
};

// Returns true when the run must stop.
using CallbackAvanzamento = std::function<bool(const Avanzamento&)>;

enum class StatoRiduzione {
    Completata,   // ran to its end
    Interrotta,   // stopped at a progress point (Interrompi is left set)
    Fallita,      // a run-time error: show `messaggio` (critical icon, title "Attenzione")
    Rifiutata,    // refused before anything changed: show `messaggio` (critical icon, title "Attenzione")
};

struct EsitoRiduzione {
    StatoRiduzione stato = StatoRiduzione::Completata;
    std::string errore;      // Fallita: the error's own text
    std::string messaggio;   // Fallita and Rifiutata: the text of the message box
    Avanzamento barra;       // the progress dialog as the run left it
    ValoriEsito esito;       // GarantisciSistema and RiduzioneRapida: what the outcome box shows
};

inline const char* const PrefissoErrore = "Si è verificato l'errore seguente: ";

// The bar maximum a caller sets before `RiduciSistema`: twice N when the run is at 100% with a
// method code of at most 1 (two passes share the bar), else N.
std::int64_t MassimoBarraRiduzione(std::int32_t numCondizionate, std::int16_t metodo, bool al100);

// Reduces `Condizionate` (1..NumCondizionate) into `Ridotte`, which it starts afresh.
// `SogliaPunti` (T): common numbers that count as covering; method 1 at 100% raises it by one for
// its second pass, through the reference (also when that pass is stopped or fails).
// `MetodoRiduzione`: 1, 3, or any other value (0 and 2 act alike).
// Completed: Ridotte holds the kept columns in the order of acceptance, panels 3 and 4 written.
// Stopped: Ridotte empty, Interrompi set, panels untouched. Failed: Ridotte empty, panel 3 reset to
// "Ridotte:  0" and panel 4 to the cost of the conditioned columns played, the message to show in
// the result.
// Writes no description.
// `squadra`: the caller's threads, when it has started some already (see parallelo.h).
EsitoRiduzione RiduciSistema(Sistema& s, std::int16_t& SogliaPunti, std::int16_t MetodoRiduzione,
                             const ParametriRiduzione& parametri, const CallbackAvanzamento& avanzamento = {},
                             Squadra* squadra = nullptr);

// Completes `Ridotte` to a guarantee of P points at 100%: appends, in order, every conditioned
// column sharing fewer than P numbers with every reduced column (those appended included).
// Clears Interrompi and PercentualiCalcolate first. Completed: description "N-k (P punti), al 100%".
// Completed or stopped: panels 3 ("Ridotte: " with one blank) and 4 and the outcome values (stopped:
// with the line RiduzioneInterrotta).
// Failed (memory): nothing of the system changed, the message to show in the result.
EsitoRiduzione GarantisciSistema(Sistema& s, std::int16_t PuntiGaranzia,
                                 const CallbackAvanzamento& avanzamento = {});

// The toolbar's quick reduction "n-1", "n-2" or "n-3" (meno = 1, 2, 3): method 1 at 100% with
// threshold 5 - meno, description "N-meno (6-meno punti), al 100%"; gives up the merged columns,
// marks the system unsaved and the win percentages as not computed; then panels 3 ("Ridotte:  "
// with two blanks) and 4 and the outcome values. A stopped or failed run leaves no reduced columns
// and the description "Nessuna"; a stopped one's outcome has the line RiduzioneInterrotta. Refuses with "Nessuna colonna condizionata in memoria." when there
// are no conditioned columns. The bar maximum to set first is MassimoBarraRiduzione(N, 1, true).
EsitoRiduzione RiduzioneRapida(Sistema& s, ParametriRiduzione& parametri, int meno,
                               const CallbackAvanzamento& avanzamento = {});

// "N-k (P punti), al 100%" with k = 6 - P.
std::string DescrizioneGaranzia(int punti);

// A column added by hand to the conditioned columns of a reduced system is not played (the reduced
// columns are). What a reduction's description "N-k (P punti), al 100%" (or an orthogonal one's,
// "N-k ortogonale (P punti), al 100%") then truly says: the same when a reduced column shares P
// numbers with `colonna` (for an orthogonal reduction, when every P numbers of `colonna` lie whole in
// some reduced column), else the same ending in "non al 100%", as the guarantee no longer covers
// every conditioned column. Any other description is returned as it is.
std::string DescrizioneConCondizionataAggiunta(const std::string& descrizione, const TabellaColonne& ridotte,
                                               const std::array<int, 6>& colonna);

} // namespace quintora
