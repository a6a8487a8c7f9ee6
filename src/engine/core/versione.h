#pragma once
// Version texts ("major.minor.revision") and the signed version file that announces a new release.
//
// The version file (".upd") is plain text, LF or CR LF line ends:
//
//     QUINTORA-UPD 1
//     versione=3.3.56
//     sha256-update=<64 hex digits: SHA-256 of the installer "update" of the program folder>
//     firma=<128 hex digits: Ed25519 detached signature>
//
// The signature covers every byte before the "firma=" line (the first three lines with their line
// ends). The "firma=" line is the last line of the file; other "key=value" lines may stand among
// the signed ones and are ignored; a key given twice makes the file invalid.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quintora {

// "3.3.55" -> {3, 3, 55}: three decimal numbers 0..65535 joined by points, nothing else.
std::optional<std::array<int, 3>> LeggiTestoVersione(std::string_view testo);

// True only when `offerta` is a readable version strictly newer than the readable `attuale`.
bool VersionePiuRecente(std::string_view offerta, std::string_view attuale);

// A plain file name: not empty, no folder separators, no drive colon, not "." or "..", no control
// characters.
bool NomeFileSemplice(std::string_view nome);

inline constexpr std::string_view IntestazioneFileVersione = "QUINTORA-UPD 1";

struct FileVersione {
    std::string contenutoFirmato;  // the bytes the signature covers
    std::string firmaHex;          // 128 hex digits
    std::string versione;          // as written; may be unreadable (checked by the caller)
    std::string sha256Update;      // 64 hex digits, lower case
};

// Splits a version file into its parts; empty when the layout is not the one above.
std::optional<FileVersione> ScomponiFileVersione(std::string_view contenuto);

// The signed part of a version file for `versione` and the installer's SHA-256 (hex).
std::string ComponiContenutoVersione(std::string_view versione, std::string_view sha256Hex);

} // namespace quintora
