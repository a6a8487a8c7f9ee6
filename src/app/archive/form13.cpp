/*
 * Builds the frequency window on the shared statistics frame and runs its two counts. At load
 * ElaboraPresenze reads the archive into Table and counts every draw; "RIELABORA" recounts the
 * Table already read over the range chosen in the window. Both fill the grid and the ranking text
 * from the context's statistics under a wait cursor, and Form_Unload empties Table.
 */
#include "app/archive/form13.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/archive/archivio.h"
#include "app/core/contesto.h"

namespace quintora {

// The captions, the grid heading and the sizes are handed to FinestraStatistiche, which lays the
// window out from them.
Form13::Form13(Contesto& contesto)
    : FinestraStatistiche(contesto,
                          Testi{"Form13", QStringLiteral("FREQUENZE DEI NUMERI SULLE SESTINE VINCENTI"),
                                QStringLiteral("PRESENZE TOTALI DEI NUMERI "), QStringLiteral("FREQ."), 612,
                                QStringLiteral("NUMERI CON MINORE FREQUENZA (in ordine da in alto a sinistra)"), 240,
                                492}) {
    connect(axButton1, &QPushButton::clicked, this, &Form13::axButton1_Click);
    connect(axButton4, &QPushButton::clicked, this, &Form13::axButton4_Click);
}

void Form13::Form_Load() { ElaboraPresenze(); }

void Form13::Form_Unload() { Table.clear(); }

void Form13::ElaboraPresenze() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImpostaLarghezzeColonne();
    QString errore;
    LeggiArchivio(Table, errore);  // a table that can't be read counts as empty
    Text1->setText(QString::number(Table.size()));
    // The qualified name calls the engine's ElaboraPresenze, not this member of the same name,
    // which would call itself.
    const ValoriNumeri presenze = quintora::ElaboraPresenze(contesto_.statistiche(), Table);
    ScriviGriglia(presenze, true);
    Label3->setText(QString::fromStdString(TestoClassifica(contesto_.statistiche())));
    QApplication::restoreOverrideCursor();
}

void Form13::axButton1_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The grid and the ranking are emptied before the recount writes them again.
    MSFlexGrid1->setRowCount(0);
    Label3->clear();
    // This works on the Table read at load, not on a fresh read, so a draw added after the window
    // opened is not counted until the window is loaded again.
    const ValoriNumeri presenze = RielaboraPresenze(contesto_.statistiche(), Table, Scelta(), ValoreText1());
    ScriviGriglia(presenze, true);
    Label3->setText(QString::fromStdString(TestoClassifica(contesto_.statistiche())));
    QApplication::restoreOverrideCursor();
}

void Form13::axButton4_Click() { contesto_.scarica<Form13>(); }

void Form13::MostraModale() {
    // Only the instance the context holds runs modal; any other returns at once.
    if (contesto_.trova<Form13>() != this) return;
    exec();
}

} // namespace quintora
