#pragma once
// Where a column of the played set lands on the paper bet slips: five columns to a slip in the
// order of the set, except that a last slip that would hold a single column takes two, the slip
// before it then holding four. The checking lists winning columns by it and the bet-slip printing
// places its columns by it.
#include <cstdint>

namespace quintora {

struct PostoInSchedina {
    std::int32_t scheda = 0;     // 1..
    std::int32_t posizione = 0;  // 1..5
    bool operator==(const PostoInSchedina&) const = default;
};

// The slip and position of column j (1..N) of a set of N columns played on `numSchede` slips
// (the value CalcolaNumeroSchede gives). Column j is on slip ceil(j / 5) at position
// j - 5 * (slip - 1); when N - 5 * (numSchede - 1) is 1, column N - 1 moves to position 1 of the
// next slip and column N stays on its slip at position 2. So 6 columns on 2 slips stand at
// (1,1)..(1,4), (2,1), (2,2); a single column stands at (1,1), or at (1,2) when numSchede is 1
// (counted from another set of 2 to 5 columns).
PostoInSchedina PosizioneInSchedina(std::int32_t j, std::int32_t N, std::int32_t numSchede);

} // namespace quintora
