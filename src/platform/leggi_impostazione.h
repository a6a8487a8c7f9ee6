#pragma once
// Settings without a default live in the table impostazioni(chiave, valore) of the shipped database.
#include <QString>
#include <optional>

namespace quintora {

// Keys of the settings read by the network services.
inline constexpr const char* ImpostazioneServerRisultati = "indirizzo_risultati";     // e.g. "https://host"
inline constexpr const char* ImpostazioneChiaveVersione = "chiave_pubblica_versione";       // 64 hex digits, Ed25519

// The value of `chiave` on the open connection `connessione`; empty when the row, the table or the
// connection is missing, or the value is NULL.
std::optional<QString> ValoreImpostazione(const QString& connessione, const QString& chiave);

} // namespace quintora
