#pragma once
// The thread counts the engine's results are checked with, and a guard that sets one for a scope.
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/parallelo.h"

namespace quintora::prova {

// One thread (the plain path), two, and every thread of the machine (at least three, so that the
// parts are uneven somewhere).
inline std::vector<int> ThreadDaProvare() {
    return {1, 2, std::max(3, static_cast<int>(std::thread::hardware_concurrency()))};
}

// Sets the engine's thread count until the end of the scope, then back to following the machine.
class ConThread {
public:
    explicit ConThread(int quanti) { ImpostaThreadCalcolo(quanti); }
    ~ConThread() { ImpostaThreadCalcolo(0); }
    ConThread(const ConThread&) = delete;
    ConThread& operator=(const ConThread&) = delete;
};

inline std::string ConThreadTesto(int quanti) { return " con " + std::to_string(quanti) + " thread"; }

} // namespace quintora::prova
