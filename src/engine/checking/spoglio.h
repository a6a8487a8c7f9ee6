#pragma once
// Checking a column set against a winning column.
//
// Every checked six-number column falls in one category by its points (numbers among the six
// winning ones): 6, 5+1 (five points with the jolly among its numbers), 5, 4, 3, 2, 1, 0. A column
// of a merged set (seven rows) counts as its seven six-number sub-columns, the one without row 7
// first, then those without row 6, 5, ... 1; a merged column whose row 7 is 0 counts once.
// Columns of 2 points or more are winning columns: each gives an entry of the list of winning
// columns with the slip and position of its column (schedine.h), all sub-columns of a merged
// column sharing those of the merged column.
//
// `SpogliaColonne` counts every category in one pass over the packed columns with a per-number
// table, and touches the list only for winning columns.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/checking/schedine.h"
#include "engine/core/colonne.h"

namespace quintora {

// The categories in the order of the checking window's counters (lblPunti(0..7)).
enum Categoria : int { Punti6 = 0, Punti5Jolly = 1, Punti5 = 2, Punti4 = 3, Punti3 = 4, Punti2 = 5, Punti1 = 6, Punti0 = 7 };
inline constexpr int NumeroCategorie = 8;
// The prized categories are the first six (6 .. 2).
inline constexpr int CategoriePremiate = 6;
using Conteggi = std::array<std::int32_t, NumeroCategorie>;

// Columns checked between two progress points.
inline constexpr int PassoProgressoSpoglio = 500;
// Lines the list of winning columns holds before it asks to start again.
inline constexpr std::size_t CapacitaElencoVincenti = 100'000;

// The winning column as the checking uses it: one flag per number and the jolly as typed.
struct ColonnaVincente {
    std::array<std::uint8_t, 256> vincente{};  // 1 for each winning number 1..90
    int jolly = 0;                             // 0 when none; compared as typed
    // Two winning columns that check every column alike.
    bool operator==(const ColonnaVincente&) const = default;
};
// Numbers outside 1..90 set no flag; a number given twice sets one flag.
ColonnaVincente PreparaColonnaVincente(const std::array<int, 6>& numeri, int jolly);

// The value of a box as the checking reads it: the number its text begins with (blanks before it
// skipped, a sign and a decimal point allowed), 0 when it begins with none.
double ValoreIniziale(std::string_view testo);
// That value rounded to a whole number, halves to the even neighbour.
int ValoreInteroArrotondato(double valore);

// One winning (sub-)column.
struct VoceVincente {
    Categoria categoria = Punti2;
    PostoInSchedina posto;
    bool accorpata = false;  // the column belongs to a merged (seven-number) set
};

// The line of the list: category head, "Schedina n°", the slip number with a leading blank padded
// to twelve characters, "sestina n° " (or "colonna n° " for merged columns outside 5+1) and the
// position with a leading blank: "3.    Schedina n° 12         sestina n°  2".
std::string RigaColonnaVincente(const VoceVincente& v);

// The list of winning columns: holds at most `capacita` entries; their lines are made only when
// asked for, in the list's order (by text, ignoring case).
class ElencoVincenti {
public:
    explicit ElencoVincenti(std::size_t capacita = CapacitaElencoVincenti) : capacita_(capacita) {}
    // False (nothing added) when the list is full.
    bool aggiungi(const VoceVincente& v);
    void svuota() { voci_.clear(); }
    std::size_t size() const { return voci_.size(); }
    std::size_t capacita() const { return capacita_; }
    const std::vector<VoceVincente>& voci() const { return voci_; }
    std::vector<std::string> righeOrdinate() const;

private:
    std::size_t capacita_;
    std::vector<VoceVincente> voci_;
};

struct RichiamiSpoglio {
    // Runs before column j whenever 500 columns have been counted since the last call.
    std::function<void(std::int32_t j)> progresso;
    // The list refused an entry: receives the counts so far (that entry's column included).
    // True goes on with the list emptied and the refused entry in it; false ends the run.
    std::function<bool(const Conteggi&)> elencoPieno;
};

struct RisultatoSpoglio {
    Conteggi conteggi{};
    bool completo = true;  // every column counted; false: ended early at a full list
    // Columns of the set the counts cover: N when complete, else the column the run ended at (a
    // plain one counted whole, a merged one up to the sub-column the list refused).
    std::int32_t controllate = 0;
};

// Checks columns 1..N of `insieme` (six rows, or seven for a merged set) against `vincente`,
// listing the winning ones into `elenco` (emptied first) with the slips of a set of N columns on
// `numSchede` slips.
RisultatoSpoglio SpogliaColonne(const TabellaColonne& insieme, std::int32_t N, std::int32_t numSchede,
                                const ColonnaVincente& vincente, ElencoVincenti& elenco,
                                const RichiamiSpoglio& richiami = {});

} // namespace quintora
