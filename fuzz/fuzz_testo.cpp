// The plain-text readers on any bytes: the lines of the import file tmp.txt, the signed version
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
    if (auto f = ScomponiFileVersione(testo))
        if (f->firmaHex.size() != 128 || f->sha256Update.size() != 64 || f->contenutoFirmato.size() > testo.size()) std::abort();
    if (auto v = LeggiTestoVersione(testo))
        for (int x : *v)
            if (x < 0 || x > 65535) std::abort();
    return 0;
}
