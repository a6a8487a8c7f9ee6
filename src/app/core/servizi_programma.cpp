/*
 * Connects the platform's update check and zip extraction to the program. The check gets the
 * program folder, its version, the stored public key and a Yes/No question through MsgBox;
 * extraction reports failure in a critical message box.
 */
#include "app/core/servizi_programma.h"

#include "app/core/contesto.h"
#include "app/core/versione.h"
#include "platform/cartella.h"
#include "platform/database.h"
#include "platform/leggi_impostazione.h"
#include "platform/messaggi.h"

namespace quintora {

EsitoControlloAggiornamenti ControllaAggiornamenti(Contesto& c) {
    ParametriControlloAggiornamenti p;
    p.cartellaProgramma = CartellaProgramma();
    p.versioneProgramma = VersioneProgramma();
    // No key (or no database): no version file can be verified, so nothing is ever offered.
    p.chiavePubblicaHex =
        ValoreImpostazione(NomeConnessioneArchivio, QString::fromLatin1(ImpostazioneChiaveVersione)).value_or(QString());
    // Only a Yes answer lets the platform go on with the update.
    p.chiedi = [](const QString& testo, const QString& titolo) {
        return MsgBox(testo, Pulsanti::YesNo, Icona::Nessuna, titolo) == Risposta::Yes;
    };
    // Calls the platform overload, which is chosen by its parameter type.
    const auto esito = ControllaAggiornamenti(p);
    // Only a started installer ends the program; every other outcome is returned to the caller.
    if (esito == EsitoControlloAggiornamenti::InstallatoreAvviato) c.TerminaProgramma();
    return esito;
}

EsitoZip DecomprimiZip(const QString& zip, const QString& cartella) {
    // Hands the failure text and title to a callback that shows them with OK and the critical
    // icon.
    return DecomprimiZip(zip, cartella, [](const QString& testo, const QString& titolo) {
        MsgBox(testo, Pulsanti::OK, Icona::Critical, titolo);
    });
}

} // namespace quintora
