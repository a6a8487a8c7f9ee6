#pragma once
// The guarantee a reduced system carries when it is written as a matrix: the points that every
// draw of six of the forecast's numbers reaches on the reduced columns, as a matrix's guarantee is
// read (by the program when it applies one, and by whoever plays it).
//
// A description's guarantee holds for the columns the reduction covered. It holds for every draw
// only when those were every column of the forecast: a reduction "al 100%" of the whole development
// (the conditioned columns are then every column of the forecast, in the order of the development),
// or a reduced development "al 100%", which packs every group of the forecast. Otherwise the points
// are computed over every draw when there are few enough draws, and are 0 when there are more.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/colonne.h"
#include "engine/core/sistema.h"

namespace quintora {

// The draws the guarantee is computed over at most: C(45, 6). Columns whose every draw reaches 3 or 4
// points take about 11 ns a draw (under a tenth of a second here), those reaching 5 about 60 ns
// (half a second); a guarantee that falls to 0 ends at the first draw no column meets (see
// bench_garanzia_matrice).
inline constexpr std::int64_t EstrazioniGaranziaCalcolata = 8'145'060;

// Why the reduced columns can't be written against the forecast set now, in a sentence for the
// player; empty when they can. They can't when a reduced column holds a number that is not in the
// forecast, or when a forecast number is in no column of the system (neither reduced nor
// conditioned): the columns were made for another forecast.
std::string ColonneFuoriPronostico(const Sistema& s);

// The least points that a draw of six of the forecast's numbers (elements 1..n of `pronostico`,
// ascending) reaches on `colonne`, computed over every draw; -1 when there are more than `limite`
// draws. Every number of the columns must be in the forecast.
int GaranziaCalcolata(const TabellaColonne& colonne, const std::vector<std::int16_t>& pronostico,
                      std::int64_t limite = EstrazioniGaranziaCalcolata);

// The guarantee line of the matrix written from the reduced columns (which must belong to the
// forecast): the description's own when it holds for every draw (above), else computed, else 0.
int GaranziaEsportata(const Sistema& s, std::int64_t limite = EstrazioniGaranziaCalcolata);

} // namespace quintora
