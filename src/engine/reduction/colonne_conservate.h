#pragma once
// The columns a reduction keeps while it runs (`ColonneConservate`): six bytes a column in a buffer
// that grows geometrically, handed to a column table at its final size once, at the end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/colonne.h"

namespace quintora {

class ColonneConservate {
public:
    // Replaces the columns kept with those of a table of six rows.
    void carica(const TabellaColonne& t) {
        dati_.assign(t.dati(), t.dati() + static_cast<std::size_t>(t.capacita()) * 6);
    }
    void aggiungi(const std::uint8_t* c) { dati_.insert(dati_.end(), c, c + 6); }
    // Column k, from 1.
    const std::uint8_t* colonna(std::int32_t k) const { return dati_.data() + static_cast<std::size_t>(k - 1) * 6; }
    std::int32_t quante() const { return static_cast<std::int32_t>(dati_.size() / 6); }
    void riserva(std::size_t colonne) { dati_.reserve(colonne * 6); }
    // Replaces the table's content; the table is untouched when the memory can't be had.
    void versa(TabellaColonne& t) const {
        TabellaColonne nuova(6);
        if (!nuova.dimensiona(quante())) throw std::bad_alloc();
        if (!dati_.empty()) std::memcpy(nuova.colonna(1), dati_.data(), dati_.size());
        t = std::move(nuova);
    }

private:
    std::vector<std::uint8_t> dati_;
};

} // namespace quintora
