#pragma once
// Bringing the archive of draws up to date from the results pages (or the import file tmp.txt).
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "engine/archive/risultati.h"

namespace quintora {

// What the update tells the progress box while it runs.
struct AvanzamentoAggiornamento {
    // A year step begins: the bar goes to value 0, minimum 0 and this maximum; the box shows
    // "Aggiornamento in corso" and is repainted.
    std::function<void(int massimo)> iniziaAnno;
    // The bar's value after each staged draw has been merged.
    std::function<void(int valore)> avanza;
};

enum class EsitoAggiornamento {
    Completato,     // "Aggiornamento completato con successo!", information, "FINE AGGIORNAMENTO"
    ArchivioVuoto,  // "Aggiornamento NON effettuato!", critical, "Attenzione"; nothing was done
    NonEffettuato,  // "Aggiornamento NON effettuato!", critical, "Attenzione"
};

struct RisultatoAggiornamento {
    EsitoAggiornamento esito = EsitoAggiornamento::NonEffettuato;
    int aggiunte = 0;     // draws appended to the archive
    int scartate = 0;     // draws not appended because dated before the archive's last one
    QString dettaglio;    // why it failed, for logs; never shown
};

// The message the window shows at the end of the update; a completed update that left out draws
// dated before the archive's last one says how many on a second line.
struct MessaggioAggiornamento {
    QString testo;
    QString titolo;
    bool critico = false;  // critical icon, else information icon
};
MessaggioAggiornamento MessaggioFineAggiornamento(const RisultatoAggiornamento& r);

inline constexpr const char* NomeFileImport = "tmp.txt";
// An import file larger than this is refused unread: the whole archive of draws, one a line, is
// well under 1 MB.
inline constexpr qint64 MassimoFileImport = 8LL * 1024 * 1024;

// The whole update on the open connection `connessione`, year by year from the year of the last
// archived draw to `annoCorrente` (the system clock's year when not given). Each year step stages
// the year's draws in sestineTMP and appends those whose date the archive lacks, in date order,
// in one transaction: a failing step leaves the archive as the earlier steps left it. The archive
// keeps one draw per date and grows only forwards: a staged draw dated before the archive's last
// draw that the archive lacks is not appended, only counted. tmp.txt of `cartellaProgramma`, when present, replaces the first year's
// page; it is deleted once its draws are in the archive (an empty one is deleted and the page read
// instead); a faulty line, or a date before the game's first draw or after today, fails the update
// and leaves the file in place, and so does an import file that is not a regular file (a named
// pipe is refused at once, never waited on) or is larger than MassimoFileImport. A page that can't
// be read (a failed, cut or late transfer, an error status, a past year's page without draws) stops
// the update at its year, so that the next update reads that year again; only the current year's
// page may be missing (404) or hold no draw. Page draws dated outside the game's period are
// skipped. The last archived draw must be dated within the game's period.
// AggiornaParametriSestine runs at the end, also after a failure. Running out of memory anywhere
// ends the update as not done, the year step in hand rolled back.
RisultatoAggiornamento AggiornaArchivio(const QString& connessione, const QString& cartellaProgramma,
                                        const AvanzamentoAggiornamento& avanzamento = {},
                                        std::optional<int> annoCorrente = std::nullopt);

// Appends a draw to sestineTMP with id = the highest id + 1 (1 when empty); the further number of
// the page is not stored. A caller that stages a whole page passes the highest id in `ultimoId`
// (read once, then kept up to date here) rather than have the table searched for every draw.
bool InserisciTMPSuper(QSqlDatabase& db, const EstrazioneLetta& e, qint64* ultimoId = nullptr);

// Completion pass over sestine: a row with an empty or 0 id gets the next id after the highest,
// in archive order; a row with Pari, DisPari or somma empty, or somma 0, gets them computed from
// num1..num6 when those are six valid numbers (a damaged row is left as it is). One transaction.
bool AggiornaParametriSestine(const QString& connessione, QString* errore = nullptr);

} // namespace quintora
