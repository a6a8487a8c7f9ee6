#pragma once
// "SVILUPPO" (also the menu item "Sviluppo sistema condizionato" and the toolbar key "calcola"):
// develops the forecast into the columns that pass the active conditions, with the progress dialog
// and the outcome box.
namespace quintora {

class Contesto;

// The whole command after the progress-dialog guard: refuses with "Impostare un pronostico" when
// the forecast has fewer than six numbers, and with the conditions editor's own message when a field
// of the editor can't be read (CampiCondizioniLeggibili), nothing changed in either case; otherwise
// empties the column grid, shows Form2, applies the editor's settings (CliccaAccetta), runs the
// development (every 5000 visited columns the counters move and a stop is honoured), reports
// "Memoria esaurita." when the store filled up, and shows the outcome box. Afterwards
// SviluppoDaRifare is cleared.
void SviluppaSistema(Contesto& c);

} // namespace quintora
