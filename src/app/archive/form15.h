#pragma once
// The delay window "RITARDI DEI NUMERI SULLE SESTINE VINCENTI": every number's delay over the first
// or last N draws, and the numbers by descending delay (ties: lower number first). Its load and its
// "RIELABORA" run Elabora, which writes StatisticheNumeri column 1, ClassificaNumeri and
// ConteggioNumeri (engine: ElaboraRitardi). Loaded hidden it computes over the whole archive and
// leaves the archive size in Text1 (CalcolaRitardiArchivio in archivio.h does the same without it).
#include "app/archive/finestrastatistiche.h"
#include "app/core/registro.h"

namespace quintora {

class Form15 : public FinestraStatistiche, public Finestra {
    Q_OBJECT
public:
    explicit Form15(Contesto& contesto);

    int ordineChiusura() const override { return 15; }
    // Sets the grid's column widths and runs Elabora.
    void Form_Load() override;
    // Closes Table.
    void Form_Unload() override;

    // The delay computation over the window's range: reads Table afresh, writes the number of draws
    // into an empty Text1, computes, fills the grid and the list. On failure (no archive, an empty
    // one, a range reaching outside it) shows the "ERRORE" box and leaves the window as it was.
    // Returns whether it succeeded.
    bool Elabora();

    void axButton1_Click();  // "RIELABORA"
    void axButton4_Click();  // "Chiudi Finestra"
    // Shows the window modal; returns when it has been closed (it is then unloaded).
    void MostraModale();

protected:
    void reject() override { axButton4_Click(); }
};

} // namespace quintora
