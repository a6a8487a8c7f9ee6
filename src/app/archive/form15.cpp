/*
 * Builds the delay window on the shared statistics frame. Its load and "RIELABORA" both run
 * Elabora, which reads the archive into Table afresh each time, so a draw added meanwhile is
 * counted. It computes through the engine's ElaboraRitardi over the window's range and fills the
 * grid and the ranking, and any failure ends in the same error box.
 */
#include "app/archive/form15.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/archive/archivio.h"
#include "app/core/contesto.h"
#include "platform/messaggi.h"

namespace quintora {

Form15::Form15(Contesto& contesto)
    : FinestraStatistiche(contesto, Testi{"Form15", QStringLiteral("RITARDI DEI NUMERI SULLE SESTINE VINCENTI"),
                                          QStringLiteral("RITARDI TOTALI DEI NUMERI "), QStringLiteral("RIT."), 492,
                                          QStringLiteral("NUMERI CON MAGGIORE RITARDO"), 360, 252}) {
    connect(axButton1, &QPushButton::clicked, this, &Form15::axButton1_Click);
    connect(axButton4, &QPushButton::clicked, this, &Form15::axButton4_Click);
}

void Form15::Form_Load() {
    ImpostaLarghezzeColonne();
    Elabora();
}

void Form15::Form_Unload() { Table.clear(); }

bool Form15::Elabora() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString errore;
    std::optional<ValoriNumeri> ritardi;
    // An unreadable or empty archive leaves ritardi empty, so it ends in the same box as a range
    // the engine refuses.
    if (LeggiArchivio(Table, errore) && !Table.empty()) {
        // Only an empty Text1 gets the archive size, so a range the user typed survives
        // "RIELABORA". For example, with 500 draws and an empty box, Text1 becomes 500.
        if (Text1->text().isEmpty()) Text1->setText(QString::number(Table.size()));
        ritardi = ElaboraRitardi(contesto_.statistiche(), Table, Scelta(), ValoreText1());
    }
    if (!ritardi) {
        // The cursor is restored before the box, so the message is not shown under the wait
        // cursor.
        QApplication::restoreOverrideCursor();
        MsgBox(MsgErroreElaborazione, Pulsanti::OK, Icona::Critical, TitoloErroreElaborazione);
        return false;
    }
    ScriviGriglia(*ritardi, false);
    Label3->setText(QString::fromStdString(TestoClassifica(contesto_.statistiche())));
    QApplication::restoreOverrideCursor();
    return true;
}

void Form15::axButton1_Click() { Elabora(); }

void Form15::axButton4_Click() { contesto_.scarica<Form15>(); }

void Form15::MostraModale() {
    if (contesto_.trova<Form15>() != this) return;
    exec();
}

} // namespace quintora
