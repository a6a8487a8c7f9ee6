/*
 * Owns the byte store of a TabellaColonne through the C allocation calls: dimensiona grows or
 * shrinks it, and svuota and the destructor free it. Copies duplicate the bytes, while moves hand
 * the pointer over and leave the source at capacity 0 with its row count kept.
 */
#include "engine/core/colonne.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace quintora {

TabellaColonne::~TabellaColonne() { std::free(dati_); }

// dati_ starts null, so dimensiona takes its calloc path; when that fails the copy stays at
// capacity 0.
TabellaColonne::TabellaColonne(const TabellaColonne& altra) : righe_(altra.righe_) {
    if (altra.capacita_ > 0 && dimensiona(altra.capacita_))
        std::memcpy(dati_, altra.dati_, altra.byteUsati());
}

TabellaColonne& TabellaColonne::operator=(const TabellaColonne& altra) {
    if (this != &altra) {
        // The copy is built first and then moved in, so the old store is freed by the move
        // assignment only once the copy exists.
        TabellaColonne copia(altra);
        *this = std::move(copia);
    }
    return *this;
}

TabellaColonne::TabellaColonne(TabellaColonne&& altra) noexcept
    : righe_(altra.righe_), capacita_(std::exchange(altra.capacita_, 0)), dati_(std::exchange(altra.dati_, nullptr)) {}

TabellaColonne& TabellaColonne::operator=(TabellaColonne&& altra) noexcept {
    if (this != &altra) {
        std::free(dati_);
        righe_ = altra.righe_;
        capacita_ = std::exchange(altra.capacita_, 0);
        dati_ = std::exchange(altra.dati_, nullptr);
    }
    return *this;
}

bool TabellaColonne::dimensiona(std::int32_t capacita) {
    if (capacita < 0) return false;
    if (capacita == 0) {
        std::free(dati_);
        dati_ = nullptr;
        capacita_ = 0;
        return true;
    }
    // The new size in bytes: 1000 columns of 7 rows is 7000 bytes.
    const std::size_t nuovi = static_cast<std::size_t>(capacita) * righe_;
    // From empty, calloc hands out lazily zeroed pages: sizing the store for 40 million
    // columns costs nothing until they are written.
    void* p = dati_ == nullptr ? std::calloc(nuovi, 1) : std::realloc(dati_, nuovi);
    // A failed realloc leaves the old block in place, and no member has changed yet, so the table
    // keeps its columns.
    if (p == nullptr) return false;
    dati_ = static_cast<std::uint8_t*>(p);
    // capacita_ is still the old one here, so this is the old byte count; the tail is zeroed only
    // after a realloc, since calloc's store is already zero.
    const std::size_t vecchi = byteUsati();
    if (nuovi > vecchi && vecchi > 0) std::memset(dati_ + vecchi, 0, nuovi - vecchi);
    capacita_ = capacita;
    return true;
}

void TabellaColonne::svuota(int righe) {
    std::free(dati_);
    dati_ = nullptr;
    capacita_ = 0;
    righe_ = righe;
}

} // namespace quintora
