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
    // Without an index (the columns' numbers have too many sets of six, as with forecasts of more
    // than 63 numbers), a cover looks up the targets near a chosen column by the ranks of their sets
    // of six, in a sorted list made at the first need, while the uncovered targets are at least this
    // many times the sets near a column; below, it compares the uncovered targets one by one. A
    // look-up in the sorted list costs about as much as comparing some ten targets, whose columns
    // lie scattered in memory (measured on 12 million columns of 90 numbers). 0: always by ranks.
    double bersagliPerVicino = 16;
    // false: no index, whatever the numbers (the tests, to run on few numbers the ways of the covers
    // of many).
    bool indice = true;
};

// The settings runs begun from now on use (for tests).
void ImpostaRegolazioniCopertura(const RegolazioniCopertura& r);
RegolazioniCopertura RegolazioniAttuali();

} // namespace quintora::copertura
