/*
 * Replaces the global operator new and delete for the whole test program with malloc and free,
 * refusing any single request above the current thread's ceiling with std::bad_alloc. A
 * LimiteMemoria sets that ceiling when built and puts the previous one back when destroyed, so
 * ceilings nest.
 */
#include "limite_memoria.h"

#include <cstdlib>
#include <new>

namespace {

// 0: no ceiling. Only the test's own thread sets it.
thread_local std::size_t limite = 0;
// Largest request since the last LimiteMemoria was built, tracked only while a ceiling is set.
thread_local std::size_t massima = 0;

void* assegna(std::size_t byte) {
    if (limite != 0) {
        if (byte > massima) massima = byte;
        if (byte > limite) throw std::bad_alloc();
    }
    // malloc(0) may return null, so a zero-byte request asks for one byte and does not throw.
    if (void* p = std::malloc(byte == 0 ? 1 : byte)) return p;
    throw std::bad_alloc();
}

} // namespace

namespace prova {

LimiteMemoria::LimiteMemoria(std::size_t byte) : precedente_(limite) {
    limite = byte;
    massima = 0;
}
LimiteMemoria::~LimiteMemoria() { limite = precedente_; }
std::size_t LimiteMemoria::richiestaMassima() { return massima; }

} // namespace prova

void* operator new(std::size_t byte) { return assegna(byte); }
void* operator new[](std::size_t byte) { return assegna(byte); }
// The nothrow forms turn a refusal into nullptr.
void* operator new(std::size_t byte, const std::nothrow_t&) noexcept {
    try {
        return assegna(byte);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t byte, const std::nothrow_t&) noexcept {
    try {
        return assegna(byte);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
