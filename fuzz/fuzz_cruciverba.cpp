// The crossword-matrix reader on any bytes, with the column counts of the shipped crosswords.
#include <cstdlib>

#include "engine/persistence/file_matrice.h"
#include "file_temporaneo.h"

using namespace quintora;

// Every reading must either succeed with exactly the expected column count or fail with a reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    const std::string ingresso = fuzz::Scrivi("ingresso.cru", dati, quanti);
    std::vector<std::int16_t> pronostico{0};
    // The forecast is 5, 10, ..., 80, after the unused slot at index 0.
    for (int i = 1; i <= 16; ++i) pronostico.push_back(static_cast<std::int16_t>(i * 5));
    // Tries a reading with no columns expected, with a few and with many.
    for (std::int32_t attese : {0, 4, 64}) {
        MatriceLetta letta;
        std::string errore;
        if (!LeggiFileMatrice(ingresso, TipoMatrice::Cruciverba, pronostico, attese, letta, errore)) {
            if (errore.empty()) std::abort();
            continue;
        }
        if (letta.ridotte.capacita() != attese) std::abort();
        for (std::int32_t c = 1; c <= letta.ridotte.capacita(); ++c)
            for (int r = 0; r < 6; ++r) {
                const int v = letta.ridotte.colonna(c)[r];
                // Each value must be a forecast number, a multiple of 5 within 5..80, and each
                // column strictly ascending.
                if (v < 5 || v > 80 || v % 5 != 0 || (r > 0 && v <= letta.ridotte.colonna(c)[r - 1])) std::abort();
            }
    }
    return 0;
}
