#pragma once
// The win percentages and the minimum guarantee of a reduced system.
//
// Phase 1 (the left panel) takes each conditioned column in turn as the draw: the stored ones, or,
// while the development is to be redone (SviluppoDaRifare), every column of the forecast that the
// evaluator passes now, walked with the program-wide positions Indice1..6 so that the evaluator's
// block skips apply. Phases 2 to 5 (the right panel) take every set of k = 5, 4, 3, 2 forecast
// numbers as the forecast part of the draw. Each draw scores every reduced column; per phase the
// figures are the share of draws won (on the left: won at that category or better), the least
// and the greatest number of reduced columns scoring it, and on the left the guarantee: the
// highest category that every draw reaches, with the least count of columns reaching it.
//
// The least counts follow the program's own rules (see percentuali.cpp), which depend on the order
// of the draws: draws are taken in the stored order or in lexicographic order of positions.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/conditions/parametri.h"
#include "engine/core/sistema.h"

namespace quintora {

// Draws examined between two progress points.
inline constexpr int PassoProgressoPercentuali = 500;

// What the window shows; a row not computed (a stop came first) keeps `calcolata` false.
struct RigaPercentuale {
    bool calcolata = false;
    double percentuale = 0;  // 0..100
    std::int32_t da = 0;     // least count of reduced columns
    std::int32_t a = 0;      // greatest count
};
struct FigurePercentuali {
    // Left panel, rows "6 PUNTI" .. "2 PUNTI" (the 6-point row shows only its percentage).
    std::array<RigaPercentuale, 5> sinistra{};
    // The guarantee: at least `garanziaColonne` columns score `garanziaPunti`; 0 when none.
    std::int32_t garanziaPunti = 0;
    std::int32_t garanziaColonne = 0;
    // Right panel, rows "5 PUNTI" .. "2 PUNTI" (k = 5 - index).
    std::array<RigaPercentuale, 4> destra{};
};

enum class EsitoPercentuali {
    Completo,
    Interrotto,  // stopped at a progress point: the finished rows are filled, NumCondizionate restored
};

struct RichiamiPercentuali {
    // A phase starts: 1 (the left panel), then 2..5 (the right rows 5..2).
    std::function<void(int fase)> fase;
    // Every 500 draws, with the running count of the whole computation. May let the user
    // interface run; returning false, or setting s.Interrompi, stops the computation there.
    std::function<bool(Sistema&, std::int64_t fatti)> progresso;
};

// C(n, k) of the forecast's n numbers for k = 2..6, 0 for any other k or a smaller forecast.
std::int32_t CalcolaCombinazioniMassime(const Sistema& s, int k);
// The bar's maximum: C(n,6) when the development is redone, else C(n,6) + ... + C(n,2).
std::int64_t MassimoPercentuali(const Sistema& s);

// The five phases on s.Ridotte (at least one column) against the conditioned columns or the
// forecast under `p`. Sets s.PercentualiCalcolate once the left panel (when it redevelops) or the
// first right row is done; leaves NumCondizionate as it was, also after a stop; leaves
// NumEsaminate, ColonnaCorrente and Indice1..6 as the last phase left them.
EsitoPercentuali CalcolaPercentualiVincita(Sistema& s, const ParametriCondizioni& p, FigurePercentuali& figure,
                                           const RichiamiPercentuali& richiami = {});

} // namespace quintora
