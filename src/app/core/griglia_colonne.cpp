/*
 * Gives dialogs access to the column grid of the main window found through Contesto. Both
 * functions quietly do nothing, or return zero, when that window or its model is not there.
 */
#include "app/core/griglia_colonne.h"

#include <QLabel>
#include <QStandardItemModel>

#include "app/core/contesto.h"
#include "app/core/frmownmnu.h"
#include "engine/core/testo_colonna.h"

namespace quintora {

int RigheGrigliaFinestra(Contesto& c) {
    const frmOwnMnu* m = c.trova<frmOwnMnu>();
    return m && m->modelloColonne ? m->modelloColonne->rowCount() : 0;
}

void AggiungiRigaGrigliaFinestra(Contesto& c, const std::array<int, 6>& numeri) {
    frmOwnMnu* m = c.trova<frmOwnMnu>();
    if (!m || !m->modelloColonne) return;
    QStandardItemModel* modello = m->modelloColonne;
    // TestoColonna takes a byte array, so each number is narrowed to one byte.
    std::array<std::uint8_t, 6> byte{};
    for (std::size_t i = 0; i < 6; ++i) byte[i] = static_cast<std::uint8_t>(numeri[i]);
    const int riga = modello->rowCount();
    // The new row goes at the end, and its ordinal is the new row count. For example, with 0 rows
    // it becomes row 0 with ordinal "1" and ListaCol "1".
    modello->setRowCount(riga + 1);
    modello->setData(modello->index(riga, 0), QString::number(riga + 1));
    modello->setData(modello->index(riga, 1), QString::fromStdString(TestoColonna(byte.data(), 6)));
    m->ListaCol->setText(QString::number(riga + 1));
}

} // namespace quintora
