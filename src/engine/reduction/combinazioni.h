#pragma once
// Tables of the combinations of the ninety numbers taken up to six at a time, built at compile time.
#include <array>
#include <cstdint>

namespace quintora {

// C(n, t) for n = 0..90, t = 0..6; C(90,6) - 1 fits in 32 bits.
struct Binomiali {
    std::array<std::array<std::uint32_t, 7>, 91> c{};
    constexpr Binomiali() {
        for (int n = 0; n <= 90; ++n) {
            c[n][0] = 1;
            for (int t = 1; t <= 6; ++t) c[n][t] = n == 0 ? 0 : c[n - 1][t - 1] + c[n - 1][t];
        }
    }
};
inline constexpr Binomiali binomiali;

// The positions 0..5 of every t-subset of a column, t = 1..6: pos[t][0 .. quante[t] - 1].
struct Scelte {
    std::array<std::array<std::array<std::uint8_t, 6>, 20>, 7> pos{};
    std::array<int, 7> quante{};
    constexpr Scelte() {
        for (int maschera = 1; maschera < 64; ++maschera) {
            int k = 0;
            std::array<std::uint8_t, 6> p{};
            for (int i = 0; i < 6; ++i)
                if (maschera & (1 << i)) p[k++] = static_cast<std::uint8_t>(i);
            pos[k][quante[k]++] = p;
        }
    }
};
inline constexpr Scelte scelte;

} // namespace quintora
