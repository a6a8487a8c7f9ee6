#pragma once
// The frequency window "FREQUENZE DEI NUMERI SULLE SESTINE VINCENTI": every number's presences over
// the first or last N draws, and the numbers by ascending presences (ties: lower number first). Its
// load runs ElaboraPresenze over the whole archive (StatisticheNumeri column 2, ClassificaNumeri,
// ConteggioNumeri); its "RIELABORA" recounts over the user's range without writing StatisticheNumeri.
// It shows no error: an archive that can't be read counts as empty.
#include "app/archive/finestrastatistiche.h"
#include "app/core/registro.h"

namespace quintora {

class Form13 : public FinestraStatistiche, public Finestra {
    Q_OBJECT
public:
    explicit Form13(Contesto& contesto);

    int ordineChiusura() const override { return 13; }
    // Runs ElaboraPresenze.
    void Form_Load() override;
    // Closes Table.
    void Form_Unload() override;

    // The presence computation at the opening: reads Table, writes its size into Text1, counts the
    // whole archive, fills the grid (an empty cell for no presence) and the list.
    void ElaboraPresenze();

    void axButton1_Click();  // "RIELABORA": the presences over the window's range
    void axButton4_Click();  // "Chiudi Finestra"
    void MostraModale();

protected:
    void reject() override { axButton4_Click(); }
};

} // namespace quintora
