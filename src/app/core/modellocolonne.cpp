/*
 * Exposes a TabellaColonne as a Qt table. Column n of the table (1-based, colonne_.righe() bytes
 * each) is grid row n - 1, with its ordinal in grid column 0 and its text in the others. elenca
 * replaces the contents with a copy and records which set they belong to. accoda works only after
 * a set has been listed, and eliminaRighe closes the gap left by removed rows. Every change is
 * wrapped in the matching model reset, insert or remove signals, so attached views stay in step.
 */
#include "app/core/modellocolonne.h"

#include <QColor>
#include <algorithm>
#include <cstring>

#include "engine/core/testo_colonna.h"

namespace quintora {

ModelloColonne::ModelloColonne(QObject* padre) : QAbstractTableModel(padre) {}

bool ModelloColonne::elenca(const TabellaColonne& tabella, std::int32_t quante, InsiemeColonne quale) {
    beginResetModel();
    // The model is emptied first, so if the resize fails it is left empty, with set Nessuno, and
    // false is returned.
    colonne_.svuota(6);
    insieme_ = InsiemeColonne::Nessuno;
    // The count is clamped into 0..capacity; for example -3 becomes 0, giving an empty listing of
    // set quale.
    quante = std::clamp<std::int32_t>(quante, 0, tabella.capacita());
    TabellaColonne copia(tabella.righe());
    const bool ok = copia.dimensiona(quante);
    if (ok) {
        // Only the first quante columns are copied: byteUsati of the resized copy covers just
        // those.
        if (quante > 0) std::memcpy(copia.colonna(1), tabella.colonna(1), copia.byteUsati());
        colonne_ = std::move(copia);
        insieme_ = quale;
    }
    endResetModel();
    return ok;
}

void ModelloColonne::svuota() {
    beginResetModel();
    colonne_.svuota(6);
    insieme_ = InsiemeColonne::Nessuno;
    endResetModel();
}

void ModelloColonne::eliminaRighe(std::int32_t prima, std::int32_t ultima) {
    const std::int32_t n = righe();
    // The range is clamped to existing rows, and an empty or reversed range changes nothing.
    prima = std::max<std::int32_t>(prima, 0);
    ultima = std::min<std::int32_t>(ultima, n - 1);
    if (prima > ultima) return;
    beginRemoveRows(QModelIndex(), prima, ultima);
    const std::size_t passo = static_cast<std::size_t>(colonne_.righe());
    const std::int32_t dopo = n - 1 - ultima;  // rows below the range
    if (dopo > 0)
        std::memmove(colonne_.colonna(prima + 1), colonne_.colonna(ultima + 2), static_cast<std::size_t>(dopo) * passo);
    colonne_.dimensiona(n - (ultima - prima + 1));  // shrinking never fails
    endRemoveRows();
    // The ordinals of the rows below changed.
    if (prima < righe()) emit dataChanged(index(prima, 0), index(righe() - 1, 0), {Qt::DisplayRole});
}

bool ModelloColonne::accoda(const std::uint8_t* numeri, int quante) {
    if (insieme_ == InsiemeColonne::Nessuno) return false;
    const std::int32_t n = righe();
    TabellaColonne nuova(colonne_.righe());
    // A new table one column larger is filled and then swapped in, so on failure the old contents
    // stay as they were.
    if (!nuova.dimensiona(n + 1)) return false;
    if (n > 0) std::memcpy(nuova.colonna(1), colonne_.colonna(1), colonne_.byteUsati());
    std::uint8_t* c = nuova.colonna(n + 1);
    // Numbers beyond quante are stored as 0, and extra ones beyond the stride are ignored.
    for (int i = 0; i < colonne_.righe(); ++i) c[i] = i < quante ? numeri[i] : 0;
    beginInsertRows(QModelIndex(), n, n);
    colonne_ = std::move(nuova);
    endInsertRows();
    return true;
}

QString ModelloColonne::testoCella(std::int32_t indice) const {
    if (indice < 0) return QString();
    // The index counts cells row by row. With two grid columns, index 7 is row 3, column 1.
    const std::int32_t riga = indice / ColonneGriglia;
    const int colonna = indice % ColonneGriglia;
    if (riga >= righe()) return QString();
    return data(index(riga, colonna)).toString();
}

QString ModelloColonne::TestoColonna(const std::uint8_t* numeri, int quante) {
    return QString::fromStdString(quintora::TestoColonna(numeri, quante));
}

// A valid parent gets no children, which keeps the model a flat table.
int ModelloColonne::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : righe(); }

int ModelloColonne::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : ColonneGriglia; }

QVariant ModelloColonne::data(const QModelIndex& indice, int ruolo) const {
    if (!indice.isValid() || indice.row() >= righe()) return {};
    const bool ordinale = indice.column() == 0;
    switch (ruolo) {
    case Qt::DisplayRole:
        if (ordinale) return QString::number(indice.row() + 1);
        return TestoColonna(colonne_.colonna(indice.row() + 1), colonne_.righe());
    case Qt::BackgroundRole:
        return ordinale ? SfondoOrdinali : SfondoColonne;
    case Qt::ForegroundRole:
        // Only the ordinal column sets a text colour; the column text uses the view's default.
        if (ordinale) return TestoOrdinali;
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ModelloColonne::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    // Cells can be selected but never edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace quintora
