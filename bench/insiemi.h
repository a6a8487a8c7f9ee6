#pragma once
// The column sets the benchmarks share, built with the program's own development so that every
// benchmark measures the same columns:
//  - ParametriRiferimento(): sum 200..300; exactly 3 even numbers (odd 0..6, runs unbounded);
//    consecutive numbers "Totale" with 0 to 1 pairs; 4 or 5 interruptions; 2 to 5 parity changes;
//    one filter column 1..30 with exactly 2 points; one section 31..60 with exactly 2 numbers
//    inside and runs of 1 to 6. Over 90 numbers it keeps 20,923,509 columns ("the 21-million set").
//  - Integrale(n): every column of the forecast 1..n, in development order.
#include <cstdint>
#include <vector>

#include "engine/conditions/parametri.h"
#include "engine/core/sistema.h"
#include "engine/development/sviluppo.h"

namespace quintora::banco {

inline std::vector<std::int16_t> PrimiNumeri(int n) {
    std::vector<std::int16_t> v{0};
    for (int i = 1; i <= n; ++i) v.push_back(static_cast<std::int16_t>(i));
    return v;
}

inline ParametriCondizioni ParametriRiferimento() {
    ParametriCondizioni p;
    auto attiva = [&](int k) { p.CondizioneAttiva[static_cast<std::size_t>(k)] = true; };
    attiva(CondSomma);
    p.ParSomma = {0, 200, 300};
    attiva(CondPariDispari);   // exactly 3 even numbers
    p.ParPariDispari = {0, 3, 3, 3, 0, 6, 6};
    attiva(CondConsecutivita);   // "Totale", 0 to 1 pairs
    p.ParConsecutivita = {0, 0, 1, 1};
    attiva(CondInterruzioni);   // 4 or 5 interruptions
    p.ParInterruzioni = {0, 0, 0, 0, 0, 1, 1, 5};
    attiva(CondInterruzioniPD);   // 2 to 5 parity changes
    p.ParInterruzioniPD = {0, 0, 0, 1, 1, 1, 1, 5};
    attiva(CondColonneFiltro);   // 1..30, exactly 2 points
    p.ColonneFiltroNumeri.dimensiona(90, 1);
    p.ColonneFiltroPunti.dimensiona(7, 1);
    for (int v = 1; v <= 30; ++v) p.ColonneFiltroNumeri(v, 1) = true;
    p.ColonneFiltroPunti(3, 1) = true;
    attiva(CondSezioni);   // 31..60 with exactly 2 numbers inside, runs of 1 to 6
    p.Sezioni.dimensiona(6, 1);
    const std::int16_t sezione[7] = {0, 31, 60, 2, 2, 0, 5};
    for (int r = 1; r <= 6; ++r) p.Sezioni(r, 1) = sezione[r];
    return p;
}

// A system holding the development of 1..n under `p` in Condizionate.
inline void Sviluppa(Sistema& s, int n, const ParametriCondizioni& p) {
    s.NumeriPronostico = PrimiNumeri(n);
    EseguiSviluppo(s, p);
}

// The 21-million set, developed once per process.
inline const Sistema& InsiemeRiferimento() {
    static const Sistema s = [] {
        Sistema x;
        Sviluppa(x, 90, ParametriRiferimento());
        return x;
    }();
    return s;
}

// The integral development of 1..n.
inline Sistema Integrale(int n) {
    Sistema s;
    Sviluppa(s, n, ParametriCondizioni{});
    return s;
}

} // namespace quintora::banco
