// The reduction-matrix reader on any bytes, for a forecast of 10 and of 90 numbers; a matrix it
// takes is written back and read again to the same columns.
#include <algorithm>
#include <cstdlib>

#include "engine/persistence/file_matrice.h"
#include "file_temporaneo.h"

using namespace quintora;

// Any matrix that is read must survive a writing and a second reading unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    const std::string ingresso = fuzz::Scrivi("ingresso.mtr", dati, quanti);
    for (int n : {10, 90}) {
        std::vector<std::int16_t> pronostico{0};
        // Gives n distinct numbers: for n=10, i=1 gives 91-9=82 and i=10 gives 1; for n=90 it
        // gives every number 90..1.
        for (int i = 1; i <= n; ++i) pronostico.push_back(static_cast<std::int16_t>(91 - i * 90 / n));
        // The numbers are generated in descending order; the forecast is kept ascending after its
        // slot 0.
        std::sort(pronostico.begin() + 1, pronostico.end());
        MatriceLetta prima;
        std::string errore;
        if (!LeggiFileMatrice(ingresso, TipoMatrice::Riduzione, pronostico, 0, prima, errore)) {
            // A refused input must come with a reason.
            if (errore.empty()) std::abort();
            continue;
        }
        const std::string uscita = (fuzz::Cartella() / "uscita.mtr").string();
        // A matrix that was read must be writable again.
        if (!ScriviFileMatrice(uscita, prima.ridotte, pronostico, 3, errore)) std::abort();
        MatriceLetta seconda;
        if (!LeggiFileMatrice(uscita, TipoMatrice::Riduzione, pronostico, 0, seconda, errore)) std::abort();
        // The second reading must hold as many columns as the first, each one equal cell by cell.
        if (seconda.ridotte.capacita() != prima.ridotte.capacita()) std::abort();
        for (std::int32_t c = 1; c <= prima.ridotte.capacita(); ++c)
            for (int r = 0; r < 6; ++r)
                if (seconda.ridotte.colonna(c)[r] != prima.ridotte.colonna(c)[r]) std::abort();
    }
    return 0;
}
