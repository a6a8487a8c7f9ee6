#pragma once
// The application's side of the system in memory: emptying it and the price of a column (the
// shares are in app/core/quote_sistema.h).
namespace quintora {

class Contesto;

// Empties the system in memory as "Nuovo sistema" does: conditions off, conditions editor,
// checking and win-percentages windows unloaded, forecast boxes unticked, column grid emptied,
// panels reset, column sets emptied, shares emptied, description "Nessuna", saved, "Salva"
// disabled, no current file, title "Quintora 3.0 - sistema senza nome". The price of a column,
// SviluppoDaRifare, NumEsaminate, ColonnaCorrente and the positions are left as they are.
void AzzeraSistema(Contesto& c);

// Reads CostoColonna from field costocol of the first row of table costo. Without a row (or a
// table), or when the stored value is not a price the information dialog accepts (more than zero,
// at most 1.000 euro),
// the price stays as it was. Returns whether a price was read.
bool LeggiCostoColonna(Contesto& c);

} // namespace quintora
