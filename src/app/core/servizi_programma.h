#pragma once
// The program-folder services as the windows use them: the new-version check run by the main
// window's timer, and zip extraction that reports its failure in a message box.
#include <QString>

#include "platform/aggiornamenti.h"
#include "platform/archivio_zip.h"

namespace quintora {

class Contesto;

// The new-version check of the running program: the program folder, the program's version and the
// public key of version files (setting "chiave_pubblica_versione" of the database DbArchivio). The
// question "nuova versione disponibile di Quintora3" / "Aggiornare adesso?" goes through MsgBox
// (Yes/No, no icon, titled "Quintora3"). When the installer has been started the program ends at
// once through Contesto::TerminaProgramma: no save question, no other step of the exit.
// Shows nothing else, whatever fails.
EsitoControlloAggiornamenti ControllaAggiornamenti(Contesto& c);

// Extracts `zip` into `cartella` (see the platform DecomprimiZip); a failure shows
// "Impossibile effettuare unzip!" with the critical icon, titled "Quintora3".
EsitoZip DecomprimiZip(const QString& zip, const QString& cartella);

} // namespace quintora
