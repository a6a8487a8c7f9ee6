/*
 * Keeps an open-addressing set of 64-bit group keys over a power-of-two table, where the mask
 * turns hashes into slots. AggiungiChiave probes forward from the hashed slot and doubles the
 * table first when it reaches its threshold. RaddoppiaTabellaChiavi reinserts the old keys in slot
 * order. A zero slot is empty and ends every probe. PerOgniGruppo feeds a column's groups either
 * to lookups or to insertions.
 */
#include "engine/reduction/chiavi.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace quintora {
namespace {

// size × 0.65 to the nearest integer, kept below the size so that one slot always stays empty.
std::int32_t Soglia(std::size_t dimensione) {
    // Rounds size × 13/20 half up using integers, so 262,144 gives 170,394. For size 1 the cap
    // makes it 0, so every add doubles first.
    const auto s = static_cast<std::int64_t>((dimensione * 13 + 10) / 20);
    return static_cast<std::int32_t>(std::min<std::int64_t>(s, static_cast<std::int64_t>(dimensione) - 1));
}

// Visits every k-number group of a column in lexicographic order of its positions.
template <typename F>
void PerOgniGruppo(int k, F&& f) {
    if (k < 1 || k > 6) return;
    std::array<std::int16_t, 7> p{};
    for (int i = 1; i <= k; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    for (;;) {
        f(p.data());
        int i = k;
        while (i >= 1 && p[static_cast<std::size_t>(i)] >= 6 - k + i) --i;
        if (i == 0) return;
        ++p[static_cast<std::size_t>(i)];
        for (int j = i + 1; j <= k; ++j) p[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(p[static_cast<std::size_t>(j - 1)] + 1);
    }
}

} // namespace

void InsiemeChiavi::crea(std::size_t dimensione) {
    std::vector<std::int64_t> nuova(dimensione, 0);
    tabella_ = std::move(nuova);
    maschera_ = static_cast<std::int32_t>(dimensione - 1);
    soglia_ = Soglia(dimensione);
    numChiavi_ = 0;
}

void InsiemeChiavi::InizializzaChiavi(std::int32_t capacita) {
    std::size_t dimensione = 1;
    while (static_cast<std::int64_t>(dimensione) < capacita) dimensione <<= 1;
    crea(dimensione);
}

std::int32_t InsiemeChiavi::CalcolaHashChiave(std::int64_t chiave) const {
    // Keys up to 2^31 - 1 are taken as they are; a larger key (groups of five or six numbers)
    // is first folded to 31 bits as (key XOR key >> 31) AND (2^31 - 1), which leaves the small
    // keys unchanged and gives equal slots for equal keys.
    const auto h0 = static_cast<std::int32_t>((chiave ^ (chiave >> 31)) & 0x7FFFFFFF);
    // h0 is never negative, so dividing by 65,536 acts as a 16-bit right shift that mixes the high
    // half into the low half. For example, 0x12345 gives 0x12344 before the mask.
    const std::int32_t h = h0 ^ (h0 / 65536);
    return std::abs(h) & maschera_;
}

bool InsiemeChiavi::EsisteChiave(std::int64_t chiave) const {
    for (std::int32_t i = CalcolaHashChiave(chiave);; i = (i + 1) & maschera_) {
        const std::int64_t v = tabella_[static_cast<std::size_t>(i)];
        // The threshold keeps at least one slot empty, so the probe always ends.
        if (v == 0) return false;
        if (v == chiave) return true;
    }
}

bool InsiemeChiavi::AggiungiChiave(std::int64_t chiave) {
    if (numChiavi_ >= soglia_) RaddoppiaTabellaChiavi();
    for (std::int32_t i = CalcolaHashChiave(chiave);; i = (i + 1) & maschera_) {
        std::int64_t& v = tabella_[static_cast<std::size_t>(i)];
        // This is checked before the empty test, so a key of 0 matches the first empty slot and is
        // reported as present without ever being stored.
        if (v == chiave) return false;
        if (v == 0) {
            v = chiave;
            ++numChiavi_;
            return true;
        }
    }
}

void InsiemeChiavi::RaddoppiaTabellaChiavi() {
    std::vector<std::int64_t> vecchia = std::move(tabella_);
    // crea resets the count, and the reinsertions rebuild it. The old count stays below the new
    // threshold, so no nested doubling occurs.
    crea(vecchia.size() * 2);
    for (const std::int64_t v : vecchia)
        if (v != 0) AggiungiChiave(v);
}

std::int64_t InsiemeChiavi::CalcolaChiaveSottoinsieme(const TabellaColonne& t, std::int32_t colonna,
                                                      const std::int16_t* posizioni, int k) {
    std::int64_t chiave = 0, moltiplicatore = 1;
    for (int i = 1; i <= k; ++i) {
        chiave += t(posizioni[i], colonna) * moltiplicatore;
        // Builds base-128 digits: rows holding 3 and 17 give 3 + 17 × 128 = 2,179. Distinct groups
        // get distinct keys as long as every number is below 128.
        moltiplicatore *= 128;
    }
    return chiave;
}

std::int32_t InsiemeChiavi::ContaSottoinsiemiNuovi(const TabellaColonne& t, std::int32_t colonna, int k) const {
    std::int32_t n = 0;
    // Only looks keys up, so a group repeated within the column is counted each time it appears.
    PerOgniGruppo(k, [&](const std::int16_t* p) { n += !EsisteChiave(CalcolaChiaveSottoinsieme(t, colonna, p, k)); });
    return n;
}

void InsiemeChiavi::RegistraSottoinsiemi(const TabellaColonne& t, std::int32_t colonna, int k) {
    PerOgniGruppo(k, [&](const std::int16_t* p) { AggiungiChiave(CalcolaChiaveSottoinsieme(t, colonna, p, k)); });
}

// Pairwise exchange: after pass i, element i holds the least of elements i..6. Element 0 is
// untouched.
void OrdinaColonna(std::int16_t* c) {
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 6; ++j)
            if (c[j] < c[i]) std::swap(c[i], c[j]);
}

} // namespace quintora
