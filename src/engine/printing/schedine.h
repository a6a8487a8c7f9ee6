#pragma once
// The slip layout: how the columns of a set go onto the paper bet slips, and where a number's mark
// falls on a slip.
//
// Columns go five to a slip in the order of the set: slip k holds the columns 5 (k - 1) + 1 to 5 k,
// the q-th of them in panel q. When the last slip would hold a single column, the slip before it
// keeps only its first four and the last slip holds the last two columns in panels 1 and 2, so no
// slip of a set of two or more columns carries a single column. A set of one column is one slip
// with that column in panel 1.
#include <cstdint>

namespace quintora {

// Number of slips of a set of `colonne` columns (0 for none).
std::int32_t NumeroSchedeColonne(std::int32_t colonne);

// The columns of slip `scheda` (1..NumeroSchedeColonne) of a set of `colonne` columns: `quante`
// columns from the 1-based index `prima`, in panels 1..quante. Outside the slips: quante = 0.
struct ColonneScheda {
    std::int32_t prima = 0;
    int quante = 0;
};
ColonneScheda ColonneDellaScheda(std::int32_t colonne, std::int32_t scheda);

// Slip and panel (1..5) of column `colonna` (1..colonne) of a set of `colonne` columns.
struct PostoColonna {
    std::int32_t scheda = 0;
    int pannello = 0;
    bool operator==(const PostoColonna&) const = default;
};
PostoColonna PostoDellaColonna(std::int32_t colonne, std::int32_t colonna);

// ---- geometry of a paper slip ----

// Row (0..5, from the top) and column (1..15, from the left) of number n (1..90) in a panel.
struct CellaNumero {
    int riga = 0;
    int colonna = 0;
};
CellaNumero CellaDelNumero(int numero);

// The calibration stored in table Stampante, in millimetres.
struct Calibrazione {
    double margineSuperiore = 23.82;  // T
    double margineSinistro = 9;       // L
    double passoOrizzontale = 4.5;    // H
    double passoVerticale = 2.57;     // V
};

// A point in millimetres from the top-left corner of the printable area (or of the window).
struct PuntoMm {
    double x = 0;
    double y = 0;
};

// Where the printer puts the top-left corner of the mark of number n in panel q: the paper grid,
// column pitch H + 0.36 and row pitch V + 0.22, computed in single precision as the printer takes it.
PuntoMm PosizioneStampaNumero(const Calibrazione& c, int pannello, int numero);
// Where the window's preview puts the mark of number n in panel s (rows V apart, panels 7 V apart).
PuntoMm PosizioneAnteprimaNumero(const Calibrazione& c, int pannello, int numero);
// The slip header's top-left corner on paper: 25 mm from the left, 11 mm from the top.
inline constexpr PuntoMm PosizioneIntestazioneScheda{25, 11};

} // namespace quintora
