#pragma once
// The saved-system file (.qsy): the whole system in memory as one value a line.
//
// The file is Windows-1252 text, every line ended by CR LF, no header and no version mark. Four
// kinds of value: whole numbers ("0", "-1", "90"), flags ("#TRUE#", "#FALSE#"), texts between two
// double quotes with nothing escaped, and share fields (a text, or "#NULL#" for no value). The
// values stand in a fixed order: the forecast boxes, three status panels, the conditioned, reduced
// and merged columns with their counts, the complete state of the conditions editor with the
// condition data that its controls can't rebuild, the description and the shares. An empty
// system is 706 lines.
//
// `DatiFileSistema` holds everything but the columns, named as the controls and arrays that the
// values come from; the application fills it from the system, the editor and the shares table,
// and applies it back. The engine neither knows the windows nor the database.
//
// Reading is strict and happens before anything is changed: `LeggiFileSistema` parses the whole
// file into a staging value, checking every count against the store's limit, the editor's limits
// and what is left of the file (each value takes at least three bytes), and every value against
// its range. The column stores are sized from their counts (a few bytes a column, less than the
// file holds); list entries and shares are added one by one as they are read, so memory follows
// what the file really holds. Running out of memory is a failure of the reading like any other.
// A text ends at its second double quote, the rest of its line skipped. Whatever the reader takes,
// the writer writes back so that it reads the same. Writing goes through a temporary file that
// replaces the target only once it is complete.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/colonne.h"

namespace quintora {

// Above this many conditioned columns a reduced system asks whether to leave them out.
inline constexpr std::int32_t SogliaDomandaCondizionate = 500'000;
// The most recent draws the editor's text box can name (four digits).
inline constexpr int MassimoSestineRecenti = 9999;

// A share field: a text, or no value ("#NULL#").
using CampoQuota = std::optional<std::string>;
// The five fields of a row of the shares table: quotesistema, nominativo, telefono, numeroquote,
// percentuale.
using RigaQuote = std::array<CampoQuota, 5>;

struct ColonnaFiltroFile {
    std::string testo;                 // the entry of List2
    std::array<bool, 91> numeri{};     // ColonneFiltroNumeri(n, k), n = 1..90
    std::array<bool, 8> punti{};       // ColonneFiltroPunti(p, k), p = 1..7
    bool operator==(const ColonnaFiltroFile&) const = default;
};

struct SezioneFile {
    std::string testo;                       // the entry of List3
    std::array<std::int16_t, 7> valori{};    // Sezioni(j, k), j = 1..6
    bool operator==(const SezioneFile&) const = default;
};

struct SequelaFile {
    std::string testo;                       // the entry of List4
    std::array<std::int16_t, 5> segni{};     // SequelePD(j, k), j = 1..4
    std::array<bool, 8> presenze{};          // SequelePresenze(j, k), j = 1..7
    bool operator==(const SequelaFile&) const = default;
};

// Every value of the file but the columns, initially those of an empty system with a freshly
// loaded editor. Texts are UTF-8. Box values are 0 unticked, 1 ticked,
// 2 greyed (read from a file, counted as unticked); list indices are -1 for no selection.
struct DatiFileSistema {
    std::array<std::uint8_t, 90> chkPron{};               // 1: forecast box i = number i + 1
    std::array<std::string, 3> pannelli{"Condizionate:  0", "Ridotte:  0", "Costo Sistema (€):  0"};  // 2: panels 2-4
    std::vector<bool> fissi;                              // 9: List1 selections, one per forecast number
    int Combo1 = 0, Combo2 = 5, Combo3 = 1;               // 10
    std::array<std::uint8_t, 6> Check1{1, 1, 1, 1, 1, 1}; // 11
    int Combo5 = 4;                                       // 12
    std::vector<ColonnaFiltroFile> colonneFiltro;         // 13-14
    std::vector<SezioneFile> sezioni;                     // 15-16
    // 17: txtSomma(0), txtSomma(1), txtPariMin, txtPariMax, txtPariCons, txtDispariMin,
    // txtDispariMax, txtDispariCons, txtDistanzaMin, txtDistanzaMax.
    std::array<std::string, 10> testi{"21", "525", "0", "6", "6", "0", "6", "6", "0", "84"};
    int Combo6 = 0;                                       // 18
    std::array<std::uint8_t, 4> chkGruppiPari{1, 1, 1, 1};            // 19
    std::array<std::uint8_t, 7> chkGruppiDispari{1, 1, 1, 1, 1, 1, 1};
    std::array<std::uint8_t, 6> chkInterruzioniPD{1, 1, 1, 1, 1, 1};
    int Combo7 = 4;                                       // 20
    // 21: PosizioniNumeri(p, n), p = 1..6, n = 1..91 (91: the position is active).
    std::array<std::array<std::uint8_t, 92>, 7> PosizioniNumeri{};
    std::vector<SequelaFile> sequele;                     // 22-23
    std::string txtNSestine = "10";                       // 24
    int Combo10 = 6;                                      // 25
    bool condizione13 = false;                            // 26
    // 27: SestineRecenti(n, k), n = 1..90, per recent draw k; written for the first N draws
    // (N = the number txtNSestine begins with) and only when condizione13 is set.
    std::vector<std::array<bool, 91>> sestineRecenti;
    int Combo9 = 0;                                       // 28
    bool condizione15 = false;                            // 29
    // 30, only when condizione15 is set: txtRitardoMin, txtRitardoMax, txtUltimeEstrazioni,
    // txtFrequenzaMin, txtFrequenzaMax, then per number n = 1..90 its delay and frequency.
    std::array<std::string, 5> testiRitardoFrequenza{"0", "100", "90", "0", "90"};
    std::array<std::int16_t, 91> ritardi{};
    std::array<std::int16_t, 91> frequenze{};
    std::array<std::uint8_t, 15> chkAttivo{};             // 31
    std::string DescrizioneSistema = "Nessuna";           // 32
    std::vector<RigaQuote> quote;                         // 33-34

    bool operator==(const DatiFileSistema&) const = default;
};

// The number a text begins with, as the editor reads its fields: leading blanks, a sign, digits;
// 0 when there is none; kept within 16 bits.
int ValoreIniziale(const std::string& testo);
// N of item 27: the recent draws the file holds for condition 13 (never below 0).
int SestineRecentiNelFile(const DatiFileSistema& d);

// The columns a save writes: the first `numeroCondizionate` columns of `condizionate` (0 when
// they are left out), all of `ridotte` and `settine`.
struct ColonneDaSalvare {
    const TabellaColonne& condizionate;
    std::int32_t numeroCondizionate;
    const TabellaColonne& ridotte;
    const TabellaColonne& settine;
};

// Told the ordinal of the conditioned column just written, every 200 columns.
using ProgressoScrittura = std::function<void(std::int32_t colonna)>;

// Writes the file. False, with `errore` the text for the message, when a text can't be written in
// the format (a double quote, a line feed, a character outside Windows-1252), when condition 13
// holds fewer recent draws than txtNSestine names, or on any failure of the file; the target is
// then as it was.
bool ScriviFileSistema(const std::string& percorso, const DatiFileSistema& dati, const ColonneDaSalvare& colonne,
                       std::string& errore, const ProgressoScrittura& progresso = {});

// What a complete reading gives: the values and the three column sets (their capacities are the
// counts C, R and M).
struct FileSistemaLetto {
    DatiFileSistema dati;
    TabellaColonne condizionate{6};
    TabellaColonne ridotte{6};
    TabellaColonne settine{7};
};

// Told the bytes read so far, when the columns' counter reaches 200 during the conditioned
// columns, 100 during the reduced and 200 during the merged ones, and once after item 30.
using ProgressoLettura = std::function<void(std::uint64_t byteLetti, std::uint64_t byteTotali)>;

// Reads and checks the whole file. False, with `errore` saying what was wrong (for the log; the
// user sees the incompatible-file message), when the file can't be opened, ends before its last
// value, holds a value of the wrong kind or out of its range, a column holding a number twice
// (the order of a column's numbers is taken as it stands), a line not ended by CR LF, a
// count that the rest of the file can't hold, or more than the memory can take. Lines after the last value are
// ignored. `letto` is complete only when the result is true.
bool LeggiFileSistema(const std::string& percorso, FileSistemaLetto& letto, std::string& errore,
                      const ProgressoLettura& progresso = {});

} // namespace quintora
