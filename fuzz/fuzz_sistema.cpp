// The saved-system reader on any bytes; whatever it takes, the writer must write back so that it
// reads the same, and a second writing must give the same bytes.
#include <cstdlib>

#include "engine/persistence/file_sistema.h"
#include "file_temporaneo.h"

using namespace quintora;

namespace {

// Tables match only with the same capacity, the same row count and equal cells, columns counted
// from 1 and rows from 0.
bool stesseColonne(const TabellaColonne& a, const TabellaColonne& b) {
    if (a.capacita() != b.capacita() || a.righe() != b.righe()) return false;
    for (std::int32_t c = 1; c <= a.capacita(); ++c)
        for (int r = 0; r < a.righe(); ++r)
            if (a.colonna(c)[r] != b.colonna(c)[r]) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    const std::string ingresso = fuzz::Scrivi("ingresso.qsy", dati, quanti);
    FileSistemaLetto primo;
    std::string errore;
    if (!LeggiFileSistema(ingresso, primo, errore)) {
        // A refused file must say why and leave no condizionate behind.
        if (errore.empty() || primo.condizionate.capacita() != 0) std::abort();
        return 0;
    }
    const std::string uno = (fuzz::Cartella() / "uno.qsy").string(), due = (fuzz::Cartella() / "due.qsy").string();
    // Saves every read condizionate column, its count being the table's capacity.
    const ColonneDaSalvare colonne1{primo.condizionate, primo.condizionate.capacita(), primo.ridotte, primo.settine};
    if (!ScriviFileSistema(uno, primo.dati, colonne1, errore)) std::abort();   // read but not writable
    FileSistemaLetto secondo;
    if (!LeggiFileSistema(uno, secondo, errore)) std::abort();
    // The system's data and all three tables must read back as they were first read.
    if (!(secondo.dati == primo.dati) || !stesseColonne(secondo.condizionate, primo.condizionate) ||
        !stesseColonne(secondo.ridotte, primo.ridotte) || !stesseColonne(secondo.settine, primo.settine))
        std::abort();
    // Written again from the second reading, the file must come out byte for byte the same as the
    // first, so writing what was read is stable.
    const ColonneDaSalvare colonne2{secondo.condizionate, secondo.condizionate.capacita(), secondo.ridotte, secondo.settine};
    if (!ScriviFileSistema(due, secondo.dati, colonne2, errore)) std::abort();
    if (fuzz::Leggi(uno) != fuzz::Leggi(due)) std::abort();
    return 0;
}
