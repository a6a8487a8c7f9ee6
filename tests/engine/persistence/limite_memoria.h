#pragma once
// A ceiling on single allocations through operator new, for the tests that show a reader never
// asks for more memory than its file can justify, and that running out of memory is an error it
// reports rather than a crash. While a `LimiteMemoria` lives, any request above its size throws
// std::bad_alloc, as a machine without that much memory would. The replacement operator new that
// enforces it lives in limite_memoria.cpp and serves the whole test program.
#include <cstddef>

namespace prova {

class LimiteMemoria {
public:
    explicit LimiteMemoria(std::size_t byte);
    ~LimiteMemoria();
    LimiteMemoria(const LimiteMemoria&) = delete;
    LimiteMemoria& operator=(const LimiteMemoria&) = delete;

    // The largest single request seen while the ceiling was set (refused ones included).
    static std::size_t richiestaMassima();

private:
    std::size_t precedente_;
};

} // namespace prova
