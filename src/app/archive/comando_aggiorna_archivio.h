#pragma once
// The command "Aggiorna archivio" of the main window's Archivio menu.
#include "app/archive/aggiorna_archivio.h"

namespace quintora {

class Contesto;

// Brings the archive of draws of DbArchivio up to date from the results pages (or tmp.txt of the
// program folder), year by year from the year of the last draw to the clock's current year. The
// results server's address is the setting "indirizzo_risultati" of the database. While it runs the
// file progress box Form17 shows "Aggiornamento in corso", with a busy bar while a page is awaited
// and each year's bar from 0 while its draws are merged; the box is unloaded at the end, on success
// and on failure alike. Then one message (MessaggioFineAggiornamento) that says what the update
// did: "Aggiornamento completato..." (title "FINE AGGIORNAMENTO", information icon, exclamation
// when draws were left out or differ) or "Aggiornamento NON effettuato!" and why (critical,
// "Attenzione"). The system in memory is left alone. Returns what the update did.
RisultatoAggiornamento AggiornaArchivio_Click(Contesto& c);

} // namespace quintora
