/*
 * Keeps the cover settings in one global guarded by a mutex, so setting them and reading them
 * never overlap.
 */
#include "engine/reduction/regolazioni.h"

#include <mutex>

namespace quintora::copertura {

namespace {
std::mutex guardia;
RegolazioniCopertura attuali;
}

void ImpostaRegolazioniCopertura(const RegolazioniCopertura& r) {
    const std::lock_guard<std::mutex> l(guardia);
    attuali = r;
}

RegolazioniCopertura RegolazioniAttuali() {
    const std::lock_guard<std::mutex> l(guardia);
    // Returns a copy, so a run that read the settings keeps them even if they are set again later.
    return attuali;
}

} // namespace quintora::copertura
