#pragma once
// How the greedy covers share their work among threads and when they keep their scores exact. The
// results are the same whatever these say: the program leaves them as they are, and the tests set
// them to run every way of sharing against the others.
#include <chrono>
#include <cstdint>

namespace quintora::copertura {

struct RegolazioniCopertura {
    // The greedy covers recount a candidate's score from counts of shared numbers only when it could
    // beat the best one found. They may instead keep every score exact (covering a column lowers
    // the scores of the columns near it) while the columns to cover times the columns near each stay
    // below this; 0, the default, never, which measured faster.
    double costoMassimoEsatto = 0;
    // With more than one thread, a search for the best candidate begins on the calling thread,
    // which saves waking the others, and hands the parts of the candidates left to every thread once
    // it has run this long, or longer while the shared searches of the run turn out not to pay; a
    // search that follows a long one is shared at once. 0 shares every search and every other
    // step that can be shared, however small.
    std::chrono::microseconds lavoroParallelo{40};
    // A search begun on the calling thread hands the parts left to every thread after this many
    // parts, however short they took (0, the default: only once it has run long).
    std::int32_t partiSulChiamante = 0;
};

// The settings runs begun from now on use (for tests).
void ImpostaRegolazioniCopertura(const RegolazioniCopertura& r);
RegolazioniCopertura RegolazioniAttuali();

} // namespace quintora::copertura
