#pragma once
// For tests only: failures the threads of the computations meet rarely (a process limit, a lack of
// memory on one of them), brought about on purpose. Nothing in the program calls these, and the
// program's splits pay for them with one check a split, not one a part.
namespace quintora::guasti {

// From now on a team starts at most `quanti` threads of its own (the calling thread not counted);
// the system "refuses" the next one with std::system_error. -1: no limit.
void LimitaThreadAvviabili(int quanti);

// From now on the n-th part (from 1) of the splits into more than one part fails for lack of memory
// (std::bad_alloc) as it begins, whichever thread runs it. 0: none.
void NegaMemoriaAllaParte(int n);

} // namespace quintora::guasti
