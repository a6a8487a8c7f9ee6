#include "engine/core/parallelo.h"

#include <atomic>

namespace quintora {

namespace {
std::atomic<int> richiesti{0};
}

void ImpostaThreadCalcolo(int quanti) { richiesti.store(std::max(quanti, 0)); }

int ThreadCalcolo() {
    const int n = richiesti.load();
    if (n > 0) return n;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace quintora
