/*
 * Reads version texts, checks the layout of the version file and builds its signed part.
 * ScomponiFileVersione checks only shape and hex lengths, verifying no signature; it hands back
 * the signed bytes and the signature for that, and the version text unread.
 * ComponiContenutoVersione yields the same bytes ScomponiFileVersione returns as contenutoFirmato
 * for a file with LF ends holding just those two keys.
 */
#include "engine/core/versione.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace quintora {

namespace {

bool esadecimale(std::string_view s, std::size_t lunghezza) {
    return s.size() == lunghezza &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string minuscolo(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

} // namespace

// Each part needs at least one digit; leading zeros are accepted ("03" reads 3), while signs,
// blanks and trailing text are not: "3.3" fails at the third part and "3.3.55 " at the end.
std::optional<std::array<int, 3>> LeggiTestoVersione(std::string_view testo) {
    std::array<int, 3> parti{};
    std::size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (i >= testo.size() || testo[i] != '.') return std::nullopt;
            ++i;
        }
        const std::size_t inizio = i;
        long v = 0;
        while (i < testo.size() && testo[i] >= '0' && testo[i] <= '9') {
            v = v * 10 + (testo[i] - '0');
            // Stopping past 65535 while reading keeps the value from overflowing however many
            // digits follow.
            if (v > 65535) return std::nullopt;
            ++i;
        }
        if (i == inizio) return std::nullopt;
        parti[static_cast<std::size_t>(k)] = static_cast<int>(v);
    }
    if (i != testo.size()) return std::nullopt;
    return parti;
}

bool VersionePiuRecente(std::string_view offerta, std::string_view attuale) {
    const auto a = LeggiTestoVersione(offerta);
    const auto b = LeggiTestoVersione(attuale);
    // The arrays compare part by part from the major: {3, 10, 0} is newer than {3, 9, 99}. An
    // unreadable text on either side gives false.
    return a && b && *a > *b;
}

bool NomeFileSemplice(std::string_view nome) {
    if (nome.empty() || nome == "." || nome == "..") return false;
    return std::none_of(nome.begin(), nome.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

std::optional<FileVersione> ScomponiFileVersione(std::string_view contenuto) {
    // The signature line is the last one: find where it starts.
    std::string_view testo = contenuto;
    while (!testo.empty() && (testo.back() == '\n' || testo.back() == '\r')) testo.remove_suffix(1);
    const auto inizioUltima = testo.rfind('\n');
    if (inizioUltima == std::string_view::npos) return std::nullopt;
    const std::string_view ultima = testo.substr(inizioUltima + 1);
    constexpr std::string_view prefissoFirma = "firma=";
    if (ultima.substr(0, prefissoFirma.size()) != prefissoFirma) return std::nullopt;

    FileVersione f;
    // Taken from the original bytes and including the line end before "firma=", so CR LF ends stay
    // signed as written.
    f.contenutoFirmato = std::string(contenuto.substr(0, inizioUltima + 1));
    // Lower-cased before the check, so upper-case hex digits are accepted.
    f.firmaHex = minuscolo(ultima.substr(prefissoFirma.size()));
    if (!esadecimale(f.firmaHex, 128)) return std::nullopt;

    std::vector<std::string_view> righe;
    std::string_view resto = std::string_view(f.contenutoFirmato);
    while (!resto.empty()) {
        const auto fine = resto.find('\n');
        std::string_view riga = resto.substr(0, fine);
        if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
        righe.push_back(riga);
        if (fine == std::string_view::npos) break;
        resto.remove_prefix(fine + 1);
    }
    if (righe.empty() || righe.front() != IntestazioneFileVersione) return std::nullopt;
    bool versione = false, hash = false;
    for (std::size_t k = 1; k < righe.size(); ++k) {
        const auto uguale = righe[k].find('=');
        // Every signed line, an empty one too, must hold '='; unknown keys are skipped, but a
        // "firma" key among the signed lines makes the file invalid.
        if (uguale == std::string_view::npos) return std::nullopt;
        const auto chiave = righe[k].substr(0, uguale);
        const auto valore = righe[k].substr(uguale + 1);
        if (chiave == "versione") {
            if (versione) return std::nullopt;
            versione = true;
            f.versione = std::string(valore);
        } else if (chiave == "sha256-update") {
            if (hash) return std::nullopt;
            hash = true;
            f.sha256Update = minuscolo(valore);
        } else if (chiave == "firma") {
            return std::nullopt;
        }
    }
    // The version text is not checked to be readable here.
    if (!versione || !hash || !esadecimale(f.sha256Update, 64)) return std::nullopt;
    return f;
}

std::string ComponiContenutoVersione(std::string_view versione, std::string_view sha256Hex) {
    std::string s(IntestazioneFileVersione);
    // Only the hash is lower-cased; the version is written as given.
    s.append("\nversione=").append(versione).append("\nsha256-update=").append(minuscolo(sha256Hex)).append("\n");
    return s;
}

} // namespace quintora
