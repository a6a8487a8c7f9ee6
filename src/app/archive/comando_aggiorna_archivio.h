#pragma once
// The command "Aggiorna archivio" of the main window's Archivio menu.
#include "app/archive/aggiorna_archivio.h"

namespace quintora {

class Contesto;

// Brings the archive of draws of DbArchivio up to date from the results pages (or tmp.txt of the
// program folder), year by year from the year of the last draw to the clock's current year. The
// results server's address is the setting "indirizzo_risultati" of the database. While it runs the
// file progress box Form17 shows "Aggiornamento in corso" and each year's bar from 0; the box is
// unloaded at the end, on success and on failure alike. Then one message:
//   "Aggiornamento completato con successo!"  information, "FINE AGGIORNAMENTO"
//   "Aggiornamento NON effettuato!"           critical, "Attenzione" (empty archive, no connection,
//                                             time-out, faulty tmp.txt, database error)
// The system in memory is left alone. Returns what the update did.
RisultatoAggiornamento AggiornaArchivio_Click(Contesto& c);

} // namespace quintora
