#pragma once
// The readers of saved systems, matrices and zip archives take a path: each fuzz target writes its
// input into a folder of its own, made once per process and removed at its end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline const std::filesystem::path& Cartella() {
    static const std::filesystem::path cartella = [] {
        std::string modello = (std::filesystem::temp_directory_path() / "quintora-fuzz-XXXXXX").string();
        if (::mkdtemp(modello.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(Cartella(), e);
        });
        return std::filesystem::path(modello);
    }();
    return cartella;
}

// Writes the bytes into the folder under `nome`; the full path.
inline std::string Scrivi(const std::string& nome, const std::uint8_t* dati, std::size_t quanti) {
    const std::string percorso = (Cartella() / nome).string();
    std::FILE* f = std::fopen(percorso.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (quanti > 0 && std::fwrite(dati, 1, quanti, f) != quanti) std::abort();
    std::fclose(f);
    return percorso;
}

inline std::string Leggi(const std::string& percorso) {
    std::string s;
    if (std::FILE* f = std::fopen(percorso.c_str(), "rb")) {
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

} // namespace fuzz
