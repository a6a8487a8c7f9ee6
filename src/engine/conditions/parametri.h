#pragma once
// The condition parameters that the evaluator reads. The conditions editor's acceptance and its
// list editors fill them; saved systems and the archive parameters write some of them directly.
//
// Every array is indexed from 0 as the editor's arrays are: element 0 (row 0, column 0) exists
// and carries nothing. Two-dimensional arrays are addressed (row, column); the list-shaped ones
// (filter columns, sections, sequences, recent draws) grow by columns, one column per item.
#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

namespace quintora {

// A (0..ultimaRiga, 0..ultimaColonna) array. Growing or shrinking the columns keeps the values
// of the columns that stay; `dimensiona` makes it afresh, all zero.
template <typename T>
class Matrice {
public:
    Matrice() : Matrice(0, 0) {}
    Matrice(int ultimaRiga, int ultimaColonna) { dimensiona(ultimaRiga, ultimaColonna); }

    void dimensiona(int ultimaRiga, int ultimaColonna) {
        righe_ = ultimaRiga + 1;
        colonne_ = ultimaColonna + 1;
        dati_.assign(static_cast<std::size_t>(righe_) * static_cast<std::size_t>(colonne_), Cella{});
    }
    // Changes the number of columns only, keeping the existing ones.
    void ridimensionaColonne(int ultimaColonna) {
        colonne_ = ultimaColonna + 1;
        dati_.resize(static_cast<std::size_t>(righe_) * static_cast<std::size_t>(colonne_), Cella{});
    }

    int ultimaRiga() const { return righe_ - 1; }
    int ultimaColonna() const { return colonne_ - 1; }

    T& operator()(int riga, int colonna) { return dati_[indice(riga, colonna)].v; }
    const T& operator()(int riga, int colonna) const { return dati_[indice(riga, colonna)].v; }

    bool operator==(const Matrice& altra) const {
        if (righe_ != altra.righe_ || colonne_ != altra.colonne_) return false;
        for (std::size_t i = 0; i < dati_.size(); ++i)
            if (!(dati_[i].v == altra.dati_[i].v)) return false;
        return true;
    }

private:
    struct Cella { T v{}; };   // keeps bool cells addressable
    std::size_t indice(int riga, int colonna) const {
        assert(riga >= 0 && riga < righe_ && colonna >= 0 && colonna < colonne_);
        return static_cast<std::size_t>(colonna) * static_cast<std::size_t>(righe_) + static_cast<std::size_t>(riga);
    }
    int righe_ = 1;
    int colonne_ = 1;
    std::vector<Cella> dati_;
};

// The fifteen condition kinds, numbered as the flags, menu items and saved systems number them.
enum TipoCondizione : int {
    CondNumeriFissi = 1,
    CondConsecutivita = 2,
    CondInterruzioni = 3,
    CondColonneFiltro = 4,
    CondSezioni = 5,
    CondSomma = 6,
    CondPariDispari = 7,
    CondDistanza = 8,
    CondGruppi = 9,
    CondInterruzioniPD = 10,
    CondPosizioni = 11,
    CondSequelePD = 12,
    CondSestineRecenti = 13,
    CondRecupero = 14,
    CondRitardoFrequenza = 15,
};

struct ParametriCondizioni {
    // On/off flags of the fifteen kinds, 1..15 (element 0 unused).
    std::array<bool, 16> CondizioneAttiva{};
    // Failures a column may have and still pass while kind 14 is on (0..6).
    std::int16_t ErroriAmmessi = 0;

    // Kind 1: elements 1..k (k <= 5) are the fixed numbers, ascending; {0} means none.
    std::vector<std::int16_t> NumeriFissi{0};

    // Kind 2: (1) least and (2) most consecutive pairs, (3) mode 0 "Gruppo", 1 "Totale".
    std::array<std::int16_t, 4> ParConsecutivita{};
    // Kind 3: (t + 1) non-zero allows exactly t interruptions (t = 0..5); (7) most in a row, 1..5.
    std::array<std::int16_t, 8> ParInterruzioni{};

    // Kind 4: (number 0..90, filter 0..K): number belongs to filter column k.
    Matrice<bool> ColonneFiltroNumeri{90, 0};
    // Kind 4: (p + 1, k) allows a column sharing exactly p numbers (0..6) with filter column k.
    Matrice<bool> ColonneFiltroPunti{7, 0};

    // Kind 5: (1) da, (2) a, (3) least and (4) most numbers inside, (5) least and (6) most
    // consecutive pairs of a run inside the range; one column per section.
    Matrice<std::int16_t> Sezioni{6, 0};

    // Kind 6: (1) least and (2) greatest sum.
    std::array<std::int16_t, 3> ParSomma{};
    // Kind 7: (1) least, (2) most even numbers, (3) most even in a row, (4) least, (5) most odd
    // numbers, (6) most odd in a row.
    std::array<std::int16_t, 7> ParPariDispari{};
    // Kind 8: (1) least and (2) greatest distance plus one, (3) type 0 "Unità", 1 "Segni".
    std::array<std::int16_t, 4> ParDistanza{};
    // Kind 9: (1, g + 1) allows g groups of even length (g = 0..3), (2, g + 1) g groups of odd length.
    Matrice<bool> ParGruppiPD{2, 7};
    // Kind 10: (t + 1) non-zero allows exactly t parity changes; (7) most in a row, 1..5.
    std::array<std::int16_t, 8> ParInterruzioniPD{};

    // Kind 11: (p, n) non-zero allows n as the p-th number; (p, 91) = 1 makes position p active.
    Matrice<std::int16_t> PosizioniNumeri{6, 91};

    // Kind 12: (1..3) signs of sequence k (0 none, 1 "P", 2 "D"), (4) step 0 "N", 1, 2, 3.
    Matrice<std::int16_t> SequelePD{4, 0};
    // Kind 12: (m + 1, k) allows a column in which sequence k is found m times (0..6).
    Matrice<bool> SequelePresenze{7, 0};

    // Kind 13: (number 0..90, draw 1..N): number is one of the six of recent draw k; N = ultimaColonna().
    Matrice<bool> SestineRecenti{0, 0};
    // Kind 13: the most numbers a column may share with any recent draw (0..6).
    std::int16_t PuntiMassimiSestine = 0;

    // Kind 15: (1, 1) least and (1, 2) greatest mean delay, (2, 1) least and (2, 2) greatest mean frequency.
    Matrice<float> ParRitardoFrequenza{2, 2};
    // Kind 15: per number 1..90 its delay (column 1) and frequency (column 2), as the archive's
    // statistics held them when the parameters were accepted.
    Matrice<std::int16_t> StatisticheNumeri{90, 2};

    bool attiva(int tipo) const { return CondizioneAttiva[static_cast<std::size_t>(tipo)]; }
    int numeroFissi() const { return static_cast<int>(NumeriFissi.size()) - 1; }
    int numeroColonneFiltro() const { return ColonneFiltroNumeri.ultimaColonna(); }
    int numeroSezioni() const { return Sezioni.ultimaColonna(); }
    int numeroSequele() const { return SequelePD.ultimaColonna(); }
    int numeroSestineRecenti() const { return SestineRecenti.ultimaColonna(); }

    // Every flag, value and array the same.
    bool operator==(const ParametriCondizioni&) const = default;
};

// The sizes the conditions editor gives the parameters when it is created: the list-shaped
// arrays empty, the single values zero, every kind off. The fixed numbers, the recent draws,
// the tolerance and the delay/frequency block are left as they are.
void DimensionaParametriIniziali(ParametriCondizioni& p);

} // namespace quintora
