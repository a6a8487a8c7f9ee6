// The zip extraction on any bytes: nothing is ever written outside the target folder, and the
// cap on what an archive may write holds.
#include <QDir>
#include <QString>
#include <cstdlib>
#include <filesystem>

#include "file_temporaneo.h"
#include "platform/archivio_zip.h"

using namespace quintora;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    // ingresso.zip and the folder matrici inside a folder of their own: after the extraction that
    // folder must hold nothing else.
    const fs::path base = fuzz::Cartella() / "prova";
    std::error_code e;
    fs::remove_all(base, e);
    fs::create_directories(base / "dentro");
    const std::string zip = fuzz::Scrivi("prova/dentro/ingresso.zip", dati, quanti);
    const fs::path cartella = base / "dentro" / "matrici";
    constexpr qint64 Limite = 1 << 20;
    int segnalazioni = 0;
    DecomprimiZip(QString::fromStdString(zip), QString::fromStdString(cartella.string()),
                  [&](const QString&, const QString&) { ++segnalazioni; }, Limite);
    if (segnalazioni > 1) std::abort();
    for (const auto& voce : fs::directory_iterator(base))
        if (voce.path().filename() != "dentro") std::abort();
    std::uintmax_t scritti = 0;
    for (const auto& voce : fs::directory_iterator(base / "dentro")) {
        const auto nome = voce.path().filename();
        if (nome != "ingresso.zip" && nome != "matrici") std::abort();
    }
    if (fs::exists(cartella))
        for (const auto& voce : fs::recursive_directory_iterator(cartella)) {
            if (voce.is_symlink()) std::abort();
            if (voce.is_regular_file()) scritti += voce.file_size();
        }
    if (scritti > static_cast<std::uintmax_t>(Limite)) std::abort();
    return 0;
}
