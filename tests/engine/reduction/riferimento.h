#pragma once
// Plain transcriptions of the reduction engines, kept only to check the fast ones against:
// one true/false flag per number and per kept column, every comparison made in full.
#include <array>
#include <cstdint>
#include <string>
#include <numeric>
#include <vector>

#include "engine/core/sistema.h"
#include "engine/reduction/riduzione.h"

namespace quintora::prova {

// The numbers 1..n.
inline std::vector<int> Primi(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
}

using Col = std::array<std::uint8_t, 6>;

struct Punto {
    std::int64_t valore, massimo;
    std::int32_t esaminate, accettate;
    bool soloBarra;
    bool operator==(const Punto&) const = default;
};

struct RisultatoRiferimento {
    StatoRiduzione stato = StatoRiduzione::Completata;
    std::string errore;
    std::vector<Col> ridotte;
    std::int16_t soglia = 0;
    std::vector<Punto> punti;
};

// Stops at progress point number `fermaAl` (1-based, counting only the points that test the stop;
// 0: never).
RisultatoRiferimento RiduciRiferimento(const std::vector<Col>& condizionate, std::int16_t soglia, std::int16_t metodo,
                                       bool al100, std::int16_t v, int fermaAl);
RisultatoRiferimento GarantisciRiferimento(const std::vector<Col>& condizionate, std::vector<Col> ridotte,
                                           std::int16_t punti, int fermaAl);

// Helpers shared by the tests.
std::vector<Col> Colonne(const TabellaColonne& t);
void Carica(Sistema& s, const std::vector<Col>& condizionate);
void CaricaRidotte(Sistema& s, const std::vector<Col>& ridotte);
// Every six-number column of the numbers, in lexicographic order.
std::vector<Col> Integrale(const std::vector<int>& numeri);
int Comuni(const Col& a, const Col& b);

} // namespace quintora::prova
