#pragma once
// Bringing the archive of draws up to date from the results pages (or the import file tmp.txt).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "engine/archive/aggiornamento.h"
#include "engine/archive/risultati.h"
#include "platform/messaggi.h"

namespace quintora {

// What the update tells the progress box while it runs.
struct AvanzamentoAggiornamento {
    // A year step begins: the bar goes to value 0, minimum 0 and this maximum; the box shows
    // "Aggiornamento in corso" and is repainted.
    std::function<void(int massimo)> iniziaAnno;
    // The bar's value after each staged draw has been merged.
    std::function<void(int valore)> avanza;
    // A year's page is about to be requested: the box shows that the update is waiting for it.
    std::function<void(int anno)> attesaPagina;
};

enum class EsitoAggiornamento {
    Completato,     // every year was read; "Aggiornamento completato..."
    ArchivioVuoto,  // "Aggiornamento NON effettuato!"; nothing was done
    NonEffettuato,  // "Aggiornamento NON effettuato!"; the years before the failing one stay
};

// A page's draw that did not enter the archive.
struct EstrazioneNonAggiunta {
    QString data;    // "dd/mm/yyyy", or the text the page gave for a date
    QString perche;  // why, as the player reads it
};

// An archived draw as the archive window finds it: its date and numbers, and, once the update has
// ended, its "Sestina" number (the id; 0 when not known).
struct SestinaInArchivio {
    std::string data;  // "YYYY-MM-DD"
    NumeriEstrazione numeri{};
    int sestina = 0;
};

// A page's draw whose date the archive holds with other numbers; the archive keeps its own.
struct EstrazioneDiversa {
    QString data;        // "dd/mm/yyyy"
    QString archivio;    // "3 7 12 45 60 90 jolly 5", as stored
    QString fonte;       // the same for the page's draw
    SestinaInArchivio inArchivio;  // Diversa: the archived draw
    int rigaImport = 0;  // sostituite: the line of tmp.txt it came from in this update, 0 when none
};

// A row taken away because the archive held its date more than once.
struct EstrazioneTolta {
    QString data;     // "dd/mm/yyyy"
    QString numeri;   // as stored, "1 2 3 4 5 65565 jolly 6"
};

// An archived draw that was the drawing of an earlier day (stored by hand a day or more late), moved
// to the day of its drawing; or one stored without its jolly, which took the page's (then `da` == `a`).
struct EstrazioneSpostata {
    QString da;         // "dd/mm/yyyy", the day it was archived under
    QString a;          // "dd/mm/yyyy", the day of its drawing
    int jollyPreso = 0; // the page's jolly, when the archived draw had none; 0 otherwise
};

// A line of tmp.txt that did not go in: the file stays for the player to correct it.
struct RigaImportNonPresa {
    int riga = 0;
    QString estrazione;  // "dd/mm/yyyy 3 7 12 45 60 90 jolly 5"
    QString perche;
    QString data;        // "YYYY-MM-DD"
    NumeriEstrazione numeri{};
};

// An archived draw that the page of its days does not list (perhaps typed by hand with an error).
struct EstrazioneNonConfermata {
    QString data;    // "dd/mm/yyyy"
    QString numeri;  // "3 7 12 45 60 90 jolly 5"
    SestinaInArchivio inArchivio;
};

struct RisultatoAggiornamento {
    EsitoAggiornamento esito = EsitoAggiornamento::NonEffettuato;
    int aggiunte = 0;          // draws that entered the archive, from tmp.txt and from the pages
    bool importLetto = false;  // tmp.txt was read and its draws weighed
    int aggiunteDaFile = 0;    // of `aggiunte`, those that came from tmp.txt and stay as written
    QList<EstrazioneNonAggiunta> nonAggiunte;  // the pages' draws left out
    QList<EstrazioneDiversa> diverse;  // only draws that were in the archive before the update
    QList<EstrazioneDiversa> sostituite;  // draws typed by hand that a page's replaced (`archivio` typed)
    QList<EstrazioneSpostata> spostate;
    QList<RigaImportNonPresa> righeImport;  // tmp.txt's lines left out: the file stays
    QList<EstrazioneNonConfermata> nonConfermate;
    QList<EstrazioneTolta> tolte;  // rows of a date held more than once, taken away
    QStringList avvisi;          // about the pages: a current year's page missing or without draws
    bool importRimasto = false;  // tmp.txt's draws are in, but the file could not be removed
    bool importEliminato = false;  // tmp.txt was removed after a page replaced some of its lines
    bool importSenzaEstrazioni = false;  // tmp.txt held no draw (empty, or headers alone) and was removed
    QString motivo;              // why the update was not done, as the player reads it
    QString dettaglio;           // the technical detail, for logs
};

// The message the window shows at the end of the update: what happened, how many draws were added
// ("nessuna" when none), the draws moved to their day, given the page's jolly or replaced by the
// page's, then the page draws left out, those that differ from the archive (with how to take the
// page's), the archived draws no page confirms (these two with their "Sestina" number, as the
// archive window lists them), the rows taken away from a date held more than once and the lines of
// tmp.txt left out, in line order (at most MassimoRigheElenco each, then "e altre N"), and the
// notes on pages and on tmp.txt.
struct MessaggioAggiornamento {
    QString testo;
    QString titolo;
    Icona icona = Icona::Information;
};
inline constexpr int MassimoRigheElenco = 10;
MessaggioAggiornamento MessaggioFineAggiornamento(const RisultatoAggiornamento& r);

inline constexpr const char* NomeFileImport = "tmp.txt";
// An import file larger than this is refused unread: the whole archive of draws, one a line, is
// well under 1 MB.
inline constexpr qint64 MassimoFileImport = 8LL * 1024 * 1024;

// The key of impostazioni that keeps the date of the last draw listed by the last page an update
// read whole (the shipped database holds its archive's last draw): the next update starts from its
// year (PrimoAnnoAggiornamento), whatever was stored by hand since.
inline constexpr const char* ImpostazioneUltimaDallePagine = "ultima_estrazione_pagine";

// The whole update on the open connection `connessione`: first tmp.txt of `cartellaProgramma`, when
// present, then the pages year by year from PrimoAnnoAggiornamento to `annoCorrente` (the system
// clock's year when not given). Each source is one step, in one transaction: its draws are staged
// in sestineTMP, read back from there, weighed against the archive by DecidiFonte (one draw per
// date and per drawing) and the decisions applied, every new draw at its date's place
// (InserisciEstrazioneAlSuoPosto), so that a hole left by an earlier fault is filled by the next
// update that sees the draw; a page read whole also keeps the date of its last draw
// (ImpostazioneUltimaDallePagine). A failing step leaves the archive as the earlier steps left it.
// A page gives the draws of its own year; a draw typed by hand after the last draw the pages were
// read to stands in for the page's until a page lists its date, and a page may move a hand copy
// of a drawing to its day; tmp.txt, typed by hand, moves nothing. A date the archive holds more
// than once ends with the page's draw alone (TogliEstrazione for the other rows).
// tmp.txt is read once an update (LeggiFileImport) and deleted at the end, also after a failing
// page, only when each of its draws is in the archive, equal, or was replaced by a page's draw of
// its date; otherwise it stays and the lines left out, the replaced ones among them, are named. One
// with no draw (empty, or a header alone) is deleted, and said so; one that can't be deleted is
// reported and stays (one that another copy of the program deleted first is not). Lines that can't
// be read exactly fail the update before any page is read or any line goes in, named in one message
// with the draws of the file the update refuses (RigheCheTengonoIlFile), and leave the file in place,
// and so does an import file that can't be opened, is not a regular file (a named pipe is refused
// at once, never waited on) or is larger than MassimoFileImport. A page that can't be read (a failed
// or late transfer, an error status) and a past year's page that is not whole (PaginaNonIntera)
// stop the update at its year, so that the next update reads that year again; tmp.txt's draws stay
// in. A past year's page that ended early (FineAnticipataDellaPagina) puts its draws in, and the
// kept date moves no further than its last draw in this update, so that the next update reads that
// year again. Only the current year's page may be missing (404), hold no draw or end cut. The last
// archived draw must be dated within the game's period. AggiornaParametriSestine runs at the end,
// also after a failure. Running out of memory anywhere ends the update as not done, the step in
// hand rolled back.
RisultatoAggiornamento AggiornaArchivio(const QString& connessione, const QString& cartellaProgramma,
                                        const AvanzamentoAggiornamento& avanzamento = {},
                                        std::optional<int> annoCorrente = std::nullopt);

// Appends a draw to sestineTMP with id = the highest id + 1 (1 when empty); the further number of
// the page is not stored. A caller that stages a whole page passes the highest id in `ultimoId`
// (read once, then kept up to date here) rather than have the table searched for every draw.
bool InserisciTMPSuper(QSqlDatabase& db, const EstrazioneLetta& e, qint64* ultimoId = nullptr);

// Completion pass over sestine: a row with an empty or 0 id takes its place in date order and the
// ids run 1..N again in that order; a row with Pari, DisPari or somma empty, or somma 0, gets them computed from
// num1..num6 when those are six valid numbers (a damaged row is left as it is). One transaction.
bool AggiornaParametriSestine(const QString& connessione, QString* errore = nullptr);

} // namespace quintora
