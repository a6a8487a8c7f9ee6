// The plain-text readers on any bytes: the import file tmp.txt and its lines, the signed version
// file and a version text.
#include <cstdlib>
#include <string_view>

#include "engine/archive/risultati.h"
#include "engine/core/versione.h"

using namespace quintora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), quanti);
    std::string_view resto = testo;
    while (!resto.empty()) {
        const auto fine = resto.find('\n');
        std::string_view riga = resto.substr(0, fine);
        if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
        std::string errore;
        if (auto e = LeggiRigaImport(riga, &errore)) {
            EstrazioneLetta copia = *e;
            if (!NormalizzaEstrazione(copia)) std::abort();
        } else if (errore.empty()) {
            std::abort();
        }
        resto = fine == std::string_view::npos ? std::string_view() : resto.substr(fine + 1);
    }
    // The whole file: every draw read is fit for the archive and has its line; a stop names a line.
    const LetturaImport l = LeggiFileImport(testo, "2026-12-16");
    if (l.estrazioni.size() != l.righe.size() || (l.rigaErrata != 0) == l.errore.empty()) std::abort();
    for (EstrazioneLetta e : l.estrazioni)
        if (!NormalizzaEstrazione(e) || !DataEstrazioneAmmessa(e.estrazione, "2026-12-16")) std::abort();
    if (auto f = ScomponiFileVersione(testo))
        if (f->firmaHex.size() != 128 || f->sha256Update.size() != 64 || f->contenutoFirmato.size() > testo.size()) std::abort();
    if (auto v = LeggiTestoVersione(testo))
        for (int x : *v)
            if (x < 0 || x > 65535) std::abort();
    return 0;
}
