/*
 * Start-up backdrop that opens the program's database. Its load opens archivio.db in the program
 * folder and checks it against TabelleArchivio; if any table is missing it closes the file again,
 * and any failure is reported in a box titled with the program's name. Activation unloads the form
 * at once. The unload then opens the main window only if the database stayed open, so a failed
 * start never shows frmOwnMnu.
 */
#include "app/main/frmctrlschermo.h"

#include "app/core/contesto.h"
#include "app/main/frmownmnu.h"
#include "platform/barra_applicazioni.h"
#include "platform/cartella.h"
#include "platform/database.h"
#include "platform/messaggi.h"

namespace quintora {

// The tables the program's database ships with (data/00_schema.sql).
const QStringList TabelleArchivio = {QStringLiteral("sestine"),   QStringLiteral("sestineTMP"),
                                     QStringLiteral("costo"),     QStringLiteral("commenti"),
                                     QStringLiteral("quotesistema"), QStringLiteral("Stampante"),
                                     QStringLiteral("Vincite"),   QStringLiteral("Pronostico"),
                                     QStringLiteral("impostazioni")};

frmCtrlSchermo::frmCtrlSchermo(Contesto& contesto)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), contesto_(contesto) {
    setObjectName(QStringLiteral("frmCtrlSchermo"));
    setWindowTitle(QStringLiteral("Risoluzione 800x600"));
    // A backdrop, not a task of its own.
    TieniFuoriDallaBarra(*this);
}

void frmCtrlSchermo::Form_Load() {
    QString errore;
    // errore receives the reason from whichever step fails, either the open or the table check,
    // and is read only by the message below.
    databaseAperto_ = ApriDbArchivio(PercorsoProgramma(NomeFileArchivio), errore);
    // A file that opens but is not the program's archive (empty, or another database) fails too.
    if (databaseAperto_ && !ArchivioConTabelle(TabelleArchivio, errore)) {
        // Closed here so that a wrong file is not left open while databaseAperto_ reports failure.
        ChiudiDbArchivio();
        databaseAperto_ = false;
    }
    if (!databaseAperto_) {
        MsgBox(QStringLiteral("Si è verificato l'errore seguente: ") + errore +
                   QStringLiteral(" Se l'errore non è risolvibile contattare il fornitore del programma."),
               Pulsanti::OK, Icona::Nessuna, TitoloProgramma);
    }
}

// The backdrop leaves as soon as it is active, and its unload decides whether the main window
// follows.
void frmCtrlSchermo::Form_Activate() { contesto_.scarica<frmCtrlSchermo>(); }

void frmCtrlSchermo::Form_Unload() {
    // With the database closed nothing else is shown, so after the error box the program has no
    // window of its own.
    if (databaseAperto_) contesto_.carica<frmOwnMnu>()->show();
}

} // namespace quintora
