#pragma once
// Plain transcriptions of the orthogonal reduction's two engines and of the reduced development's
// packing, kept only to check the fast ones against: every group looked for in every column.
#include <cstdint>
#include <vector>

#include "riferimento.h"

namespace quintora::prova {

// The completion pass of "Veloce": appends every conditioned column holding a group of k numbers
// that no reduced column contains.
std::vector<Col> CompletamentoOrtogonaleLetterale(const std::vector<Col>& condizionate, std::vector<Col> ridotte, int k);
// "Accurata": greedy cover by groups of k numbers, ties to the lowest index.
std::vector<Col> AccurataLetterale(const std::vector<Col>& condizionate, int k);
// The reduced development's packing of the G-number groups of the forecast.
std::vector<Col> SviluppoRidottoLetterale(const std::vector<int>& pronostico, int G);

} // namespace quintora::prova
