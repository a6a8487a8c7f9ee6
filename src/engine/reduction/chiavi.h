#pragma once
// A set of k-number groups taken from columns, each group coded as one 64-bit key: the number at
// the lowest position counts once, the next 128 times, the next 16,384 times, and so on. It is an
// open-addressing hash set with linear probing over a power-of-two table, filled to at most 65%
// and doubled beyond; keys are only added and looked up. The accurate orthogonal reduction asks it
// how many groups of a candidate column are still missing from the kept columns.
//
// The slots that keys land in, the growth threshold and the doubling are part of the contract:
// the reduction's choices do not depend on them, but its tests do.
#include <cstdint>
#include <vector>

#include "engine/core/colonne.h"

namespace quintora {

class InsiemeChiavi {
public:
    // The table the reduction starts with.
    static constexpr std::int32_t CapacitaIniziale = 262'144;

    explicit InsiemeChiavi(std::int32_t capacita = CapacitaIniziale) { InizializzaChiavi(capacita); }

    // Starts afresh: size = the smallest power of two holding `capacita` (1 for 1 or less).
    // Throws std::bad_alloc when the table can't be had.
    void InizializzaChiavi(std::int32_t capacita);
    std::int32_t CalcolaHashChiave(std::int64_t chiave) const;
    bool EsisteChiave(std::int64_t chiave) const;
    // Doubles the table first when it is at its threshold (even for a key already stored).
    // True when the key was added, false when it was already there.
    bool AggiungiChiave(std::int64_t chiave);
    void RaddoppiaTabellaChiavi();

    // The key of the group at rows `posizioni[1..k]` (ascending, 1..6) of column `colonna`.
    static std::int64_t CalcolaChiaveSottoinsieme(const TabellaColonne& t, std::int32_t colonna,
                                                  const std::int16_t* posizioni, int k);
    // How many k-number groups of the column are not stored (0 for k outside 1..6).
    std::int32_t ContaSottoinsiemiNuovi(const TabellaColonne& t, std::int32_t colonna, int k) const;
    // Adds the key of every k-number group of the column.
    void RegistraSottoinsiemi(const TabellaColonne& t, std::int32_t colonna, int k);

    std::int32_t dimensione() const { return static_cast<std::int32_t>(tabella_.size()); }
    std::int32_t MascheraChiavi() const { return maschera_; }
    std::int32_t NumChiavi() const { return numChiavi_; }
    std::int32_t SogliaChiavi() const { return soglia_; }
    // The key held by a slot, 0 when it is empty.
    std::int64_t slot(std::int32_t i) const { return tabella_[static_cast<std::size_t>(i)]; }

private:
    void crea(std::size_t dimensione);

    std::vector<std::int64_t> tabella_;
    std::int32_t maschera_ = 0;
    std::int32_t numChiavi_ = 0;
    std::int32_t soglia_ = 0;
};

// Sorts elements 1..6 ascending in place.
void OrdinaColonna(std::int16_t* colonna);

} // namespace quintora
