#pragma once
// A column typed by hand in six boxes: reading the boxes and checking the column.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/colonne.h"

namespace quintora {

// The value of a box: the number its text begins with (blanks are passed over, a sign and a
// decimal part are read), 0 for an empty or non-numeric text.
double ValoreCasella(std::string_view testo);

struct ColonnaManuale {
    bool valida = false;
    // The first box (0..5) whose number is not 1..90 or repeats one of an earlier box; -1 when valid.
    int casellaErrata = -1;
    // The six numbers in ascending order (when valid).
    std::array<int, 6> numeri{};
};

// A column is six distinct whole numbers 1..90; it is returned in ascending order.
ColonnaManuale VerificaColonnaManuale(const std::array<std::string, 6>& testi);

// Whether one of columns 1..quante of the six-number set `insieme` holds the six `numeri`
// (ascending), whatever the order of its own numbers.
bool ColonnaPresente(const TabellaColonne& insieme, std::int32_t quante, const std::array<int, 6>& numeri);

} // namespace quintora
