#pragma once
// The program's one random generator: uniform fractions in [0, 1). The forecast dialog seeds it from
// the clock at every "Ok" (and the print preview at the start of each document); the back-test draws
// from it without reseeding. Tests seed it with a fixed value.
#include <cstdint>
#include <random>

namespace quintora {

class GeneratoreCasuale {
public:
    explicit GeneratoreCasuale(std::uint64_t seme = 1) : motore_(seme) {}
    void Semina(std::uint64_t seme) { motore_.seed(seme); }
    // Seeds from the system clock (nanoseconds since the epoch).
    void SeminaDalTempo();
    // The next value, uniform in [0, 1), with 53 random bits.
    double Prossimo();

private:
    std::mt19937_64 motore_;
};

// A number 1..90 from a value r in [0, 1), as the random forecast draws it: r * 90 in single
// precision, kept to seven significant digits, plus 1, whole part. The rounding can reach 91 for r
// very close to 1; such a value counts as 90, so the result is always 1..90.
int NumeroDa1a90(double r);

} // namespace quintora
