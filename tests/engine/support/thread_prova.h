#pragma once
// The thread counts the engine's results are checked with, and a guard that sets one for a scope.
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/guasti.h"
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

// Until the end of the scope a team starts at most `quanti` threads of its own (see guasti.h).
class ConThreadAvviabili {
public:
    explicit ConThreadAvviabili(int quanti) { guasti::LimitaThreadAvviabili(quanti); }
    ~ConThreadAvviabili() { guasti::LimitaThreadAvviabili(-1); }
    ConThreadAvviabili(const ConThreadAvviabili&) = delete;
    ConThreadAvviabili& operator=(const ConThreadAvviabili&) = delete;
};

// Until the end of the scope the n-th part of the splits into several parts fails for lack of
// memory (see guasti.h).
class ConMemoriaNegata {
public:
    explicit ConMemoriaNegata(int parte) { guasti::NegaMemoriaAllaParte(parte); }
    ~ConMemoriaNegata() { guasti::NegaMemoriaAllaParte(0); }
    ConMemoriaNegata(const ConMemoriaNegata&) = delete;
    ConMemoriaNegata& operator=(const ConMemoriaNegata&) = delete;
};

inline std::string ConThreadTesto(int quanti) { return " con " + std::to_string(quanti) + " thread"; }

} // namespace quintora::prova
