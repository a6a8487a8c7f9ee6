#pragma once
// The evaluator: does the column under test pass the active conditions?
//
// `ValutaCondizioni` is the per-column entry point with the full semantics (order of the
// tests, tolerance of failures, block skips of kinds 11 and 8). The tests of the single kinds
// are exposed too, so that the report of failed conditions applies exactly the same rules.
//
// A column is passed as 1-based arrays: c[1..6] the numbers, ascending; pos[1..6] their
// positions in the forecast (only kind 8 by "Segni" reads them).
#include <array>
#include <cstdint>

#include "engine/conditions/parametri.h"

namespace quintora {

struct Sistema;

using Colonna6 = std::array<std::int16_t, 7>;

// ---- the tests of the single kinds (true = the item fails) ----

// Kind 1: is fixed number f missing from the column?
bool NumeroFissoMancante(std::int16_t f, const Colonna6& c);
// Kind 1: how many fixed numbers are missing (the evaluator counts one failure for each).
int NumeriFissiMancanti(const ParametriCondizioni& p, const Colonna6& c);
// Kind 11: does position q (1..6) fail? Only a position whose element 91 is 1 is tested.
bool PosizioneErrata(const ParametriCondizioni& p, int q, const Colonna6& c);
// Kind 11: the first failing position, 0 when none.
int PrimaPosizioneErrata(const ParametriCondizioni& p, const Colonna6& c);
// Kind 8: the first gap (1..5) whose difference is out of bounds, 0 when none.
int PrimaDistanzaErrata(const ParametriCondizioni& p, const Colonna6& c, const Colonna6& pos);
// Kinds 2, 3, 9, 6, 7, 10 as a whole.
bool ConsecutivitaErrata(const ParametriCondizioni& p, const Colonna6& c);
bool InterruzioniErrate(const ParametriCondizioni& p, const Colonna6& c);
bool GruppiErrati(const ParametriCondizioni& p, const Colonna6& c);
bool SommaErrata(const ParametriCondizioni& p, const Colonna6& c);
bool PariDispariErrato(const ParametriCondizioni& p, const Colonna6& c);
bool InterruzioniPDErrate(const ParametriCondizioni& p, const Colonna6& c);
// Kind 4: filter column k (1..K).
bool ColonnaFiltroErrata(const ParametriCondizioni& p, int k, const Colonna6& c);
// Kind 13: some recent draw shares more than the allowed numbers with the column.
bool SestineRecentiErrate(const ParametriCondizioni& p, const Colonna6& c);
// Kind 5: section k (1..K). Every run of consecutive numbers inside the range is held to the
// section's run bounds when it ends: at a gap, at the column's last number, or past the range's end.
bool SezioneErrata(const ParametriCondizioni& p, int k, const Colonna6& c);
// The same test on the column's shape alone: bit j - 1 of `dentro` is set when cj lies in the
// range, bit g - 1 of `consecutivi` when c(g+1) = cg + 1.
bool SezioneErrataSchema(const ParametriCondizioni& p, int k, unsigned dentro, unsigned consecutivi);
// Kind 12: sequence k (1..K); also how many times it is found with its step.
int PresenzeSequela(const ParametriCondizioni& p, int k, const Colonna6& c);
bool SequelaErrata(const ParametriCondizioni& p, int k, const Colonna6& c);
// Kind 15: the integer part of the mean delay / mean frequency of the six numbers, and the bounds.
std::int32_t MediaRitardo(const ParametriCondizioni& p, const Colonna6& c);
std::int32_t MediaFrequenza(const ParametriCondizioni& p, const Colonna6& c);
bool MediaRitardoErrata(const ParametriCondizioni& p, const Colonna6& c);
bool MediaFrequenzaErrata(const ParametriCondizioni& p, const Colonna6& c);

// ---- the evaluator ----

// Tests s.ColonnaCorrente (positions s.Indice1..6, forecast size s.NumeroNumeri) against the
// active conditions with the tolerance. Returns true when the column passes.
//
// When a failure of kind 11 (position p <= 5) or kind 8 (gap g <= 4, p = g + 1) rejects the
// column and no failure was counted before it, every column sharing the first p positions fails
// the same way: the positions are moved past that block (Indice6 = Indice5, so that the caller's
// next column is the first one after the block) and NumEsaminate grows by exactly the columns of
// the block that come after the rejected one. With failures already tolerated the rejection
// depends on them, so nothing is skipped. Nothing else is changed.
bool ValutaCondizioni(Sistema& s, const ParametriCondizioni& p);

// The columns of the block of prefix length `prefisso` (1..5) that come after the column with
// positions pos[1..6] in a forecast of n numbers.
std::int64_t ColonneSuccessiveNelBlocco(int n, int prefisso, const Colonna6& pos);

} // namespace quintora
