#pragma once
// A plain transcription of the forecast statistics and of the statistical forecast, written step by
// step as the program's procedures walk the draws with a cursor, to compare the fast engine with.
// Slow on purpose; nothing here is shared with the engine but the data types.
#include <cstdint>
#include <vector>

#include "engine/archive/estrazione.h"
#include "engine/archive/statistiche.h"
#include "engine/forecasts/generatore.h"

namespace quintora::letterale {

// Each returns false when it failed part-way (a read with no current draw), leaving the arrays as
// written up to that point.
bool Elabora(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t U, std::int32_t nEstrazioni);
bool Elabora2(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t U, std::int32_t nEstrazioni);
bool ElaboraFrequenze(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t U,
                      std::int32_t numeroestrazioni);

// Steps 1-7 of the statistical forecast: the 90 rows of table Pronostico.
TabellaPronostico Statistiche(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t U,
                              std::int32_t W);

// The whole statistical forecast of the dialog (statistics, then steps 8-17) on empty boxes:
// the ticked numbers in ticking order. `tabella` receives the rows written.
std::vector<int> GeneraPronostico(StatisticheArchivio& s, const std::vector<Estrazione>& a,
                                  const ImpostazioniStatistiche& imp, TabellaPronostico* tabella = nullptr);

// One step of the back-test's statistical replays as of draw i (no rows chosen before the passes,
// no message).
std::vector<int> PassoMedie(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t i,
                            std::int32_t W, int N);
std::vector<int> PassoPosizioni(StatisticheArchivio& s, const std::vector<Estrazione>& a, std::int32_t i,
                                std::int32_t W, int N);

} // namespace quintora::letterale
