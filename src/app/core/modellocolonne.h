#pragma once
// The model of the main window's column grid MSFlexGrid1: one row per listed column, the ordinal in
// grid column 0 and the numbers in grid column 1, three characters a number (" 5 ", " 12").
//
// The model holds a snapshot of the column set taken when it was listed (six or seven bytes a
// column, no per-row strings or items), so tens of millions of rows cost only the copy of the set.
// It remembers which set it listed: a deletion rebuilds exactly that set from the rows it still
// holds, and a command that changes that set empties the grid (SvuotaGriglia, visualizzazione.h).
#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <cstdint>

#include "engine/core/colonne.h"

namespace quintora {

// Which column set the grid lists.
enum class InsiemeColonne { Nessuno, Condizionate, Ridotte, Settine };

// Number of grid columns (ordinal, numbers).
inline constexpr int ColonneGriglia = 2;

// The grid's colours, each text readable on its ground (contrast of 4.5:1 at least): the ordinals
// light grey on dark grey, the columns in the window's text colour on light blue; selected rows white
// on a deep blue while they count as a selection, black on the light blue of a selection that no
// longer counts (the selection marker, see frmOwnMnu::SelezioneValida).
inline const QColor SfondoOrdinali{90, 90, 90};
inline const QColor TestoOrdinali{232, 232, 232};
inline const QColor SfondoColonne{164, 220, 232};
inline const QColor SfondoSelezione{38, 110, 145};
inline const QColor SfondoSelezioneNonValida{115, 186, 213};

class ModelloColonne : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloColonne(QObject* padre = nullptr);

    // Replaces the rows with a copy of columns 1..quante of `tabella`. Returns false, leaving the
    // model empty, when the copy can't get the memory.
    bool elenca(const TabellaColonne& tabella, std::int32_t quante, InsiemeColonne quale);
    // No rows, no listed set.
    void svuota();
    // Removes rows prima..ultima (0-based, both included, prima <= ultima); the rows below move up.
    void eliminaRighe(std::int32_t prima, std::int32_t ultima);
    // Appends one column (`quante` numbers, at most the snapshot's numbers per column; the missing
    // ones are 0). Returns false when the memory can't be had or nothing is listed.
    bool accoda(const std::uint8_t* numeri, int quante);

    InsiemeColonne insieme() const { return insieme_; }
    std::int32_t righe() const { return colonne_.capacita(); }
    // The listed columns as the grid holds them (column r + 1 is grid row r).
    const TabellaColonne& colonne() const { return colonne_; }

    // Text of a grid cell by its index riga * ColonneGriglia + colonna (CalcolaIndiceCella).
    QString testoCella(std::int32_t indice) const;

    // The cell text of a column: a blank and the digits for every number, one more blank after a
    // single digit; numbers below 1 are left out. {3, 9, 10, 45, 67, 90} -> " 3  9  10 45 67 90".
    static QString TestoColonna(const std::uint8_t* numeri, int quante);

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    TabellaColonne colonne_{6};
    InsiemeColonne insieme_ = InsiemeColonne::Nessuno;
};

} // namespace quintora
