#include "engine/reduction/corsa.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

#include "engine/reduction/avido.h"

namespace quintora::copertura {

// The best candidate from `da` on (-1: none scores), as a scan in position order finds it: the event
// loop runs at each improvement of the best score met on the way. Returns false when stopped there.
template <class G> bool Corsa::scegli(G& g, std::int32_t da, std::int32_t& migliore) {
    std::int32_t punteggio = 0;
    migliore = g.migliore(da, punteggio);
    if (migliore < 0) return true;
    if (!cb_) return !fermata();   // nothing can change the flag at the improvements
    std::int32_t trovato = 0;
    punteggio = 0;
    for (std::int32_t j = g.primoMaggiore(da, 0, trovato); j >= 0; j = g.primoMaggiore(j + 1, punteggio, trovato)) {
        punteggio = trovato;
        eventi();
        if (fermata()) return false;
        if (j >= migliore) break;   // the best one: no later candidate improves on it
    }
    return true;
}

// The greedy completion loop: every conditioned column is a candidate, scored by the listed columns
// still uncovered that it covers; the first best is appended until none is left uncovered.
// Returns false when stopped.
bool Corsa::completamento(const Posizioni& lista, int T) {
    Avido avido(universo(), indice(), T, lista, nullptr, regolazioni_, squadra_);
    // The scores are kept from one step to the next, so a step's search takes microseconds: the
    // event loop runs once before it (when there are 500 candidates or more), not once every 500
    // candidates, which would call it thousands of times in a row with nothing done in between.
    const bool controllo = n() >= 500;
    while (true) {
        if (controllo) {
            eventi();
            if (fermata()) return false;
        }
        std::int32_t punteggio = 0;
        const std::int32_t migliore = avido.graduatoria([&](auto& g) { return g.migliore(0, punteggio); });
        if (migliore < 0) return true;
        ridotte_.aggiungi(condizionata(migliore + 1));
        barra_.valore = barra_.massimo - avido.scoperti();
        eventi();
        if (fermata()) return false;
        avido.copri(migliore + 1);
        if (avido.scoperti() == 0) return true;
    }
}

// Phase 3 of "metodo 4": candidates from the first uncovered listed column on, scored by the listed
// columns the table records (list positions up to `posizioni`) still uncovered. `lista` (the columns
// the quick reduction leaves uncovered) ends up holding those still uncovered.
bool Corsa::coperturaAvida(Posizioni& lista, int P, std::int32_t posizioni) {
    Universo& u = universo();
    const auto U = static_cast<std::int32_t>(lista.size());
    const std::int32_t registrate = std::clamp(posizioni, 0, U);
    const std::int32_t rapide = ridotte_.quante();
    Posizioni aggiunte;   // the conditioned positions of the columns appended here
    imposta(0, U, 3, 3);
    eventi();
    {   // the table's cover, whose memory is given back before the continuation
        const Posizioni bersagli(lista.begin(), lista.begin() + registrate);
        Avido avido(u, indice(), P, bersagli, nullptr, regolazioni_, squadra_);
        std::int32_t primaScopertaLista = 0;
        std::int32_t primaScoperta = u.primaUguale(lista[0]);
        while (true) {
            std::int32_t migliore = -1;
            if (!avido.graduatoria([&](auto& g) { return scegli(g, primaScoperta - 1, migliore); })) return false;
            if (migliore < 0) break;   // no candidate scores: the continuation takes the rest
            ridotte_.aggiungi(condizionata(migliore + 1));
            aggiunte.push_back(migliore + 1);
            avido.copri(migliore + 1);
            const std::int64_t ancora = avido.scoperti() + (U - registrate);
            while (primaScopertaLista < registrate && avido.coperto(static_cast<std::size_t>(primaScopertaLista))) ++primaScopertaLista;
            eventi();
            if (fermata()) return false;
            if (ancora > 0) primaScoperta = u.primaUguale(lista[static_cast<std::size_t>(primaScopertaLista)]);
            barra_.valore = U - ancora;
            eventi();
            if (fermata()) return false;
            if (ancora == 0) return true;
        }
    }
    // The continuation: the columns appended here are the only ones that can cover a listed column.
    eventi();
    togliCoperte(lista, P, rapide + 1, aggiunte);
    return continua(lista, P);
}

// The phase 3 that needs no table: the candidates are the listed columns the reduced ones leave
// uncovered (`lista`, as elencaScoperte(P) lists them) themselves.
// `contati`: the list's counts at P points, when they are made already.
bool Corsa::riduciColonneScoperte(int P, const Posizioni& lista, std::optional<Conteggi> contati) {
    if (fermata()) return false;
    if (lista.empty()) return true;
    const auto U = static_cast<std::int32_t>(lista.size());
    imposta(0, U, 3, 3);
    eventi();
    Avido avido(universo(), indice(), P, lista, &lista, regolazioni_, squadra_, std::move(contati));
    while (true) {
        std::int32_t migliore = -1;
        if (!avido.graduatoria([&](auto& g) { return scegli(g, 0, migliore); })) return false;
        if (migliore < 0) return true;   // an uncovered listed column covers at least itself
        const std::int32_t scelta = lista[static_cast<std::size_t>(migliore)];
        ridotte_.aggiungi(condizionata(scelta));
        avido.copri(scelta);
        barra_.valore = U - avido.scoperti();
        eventi();
        if (fermata()) return false;
        if (avido.scoperti() == 0) return true;
    }
}

bool Corsa::prosegui(int T) {
    eventi();
    return continua(elencaScoperte(T), T);
}

// The continuation once the columns left uncovered are listed.
bool Corsa::continua(const Posizioni& lista, int T) {
    if (lista.empty()) return true;
    if (barra_.massimo == n()) {
        imposta(0, static_cast<std::int64_t>(lista.size()), 3, 3);
        eventi();
    }
    return completamento(lista, T);
}

const Indice* Corsa::indice() {
    if (!indiceProvato_) {
        indiceProvato_ = true;
        if (regolazioni_.indice && binomiali.c[static_cast<std::size_t>(universo().m())][6] <= Indice::MassimoInsiemi)
            indice_.emplace(universo(), squadra_);
    }
    return indice_ ? &*indice_ : nullptr;
}

Posizioni Corsa::elencaScoperte(int T) {
    Posizioni lista;
    if (ridotte_.quante() == 0) {
        lista.resize(static_cast<std::size_t>(n()));
        std::iota(lista.begin(), lista.end(), 1);
        return lista;
    }
    const InsiemeSottoinsiemi insieme = sottoinsiemiRidotte(T, 1);
    return elencaSe([&](std::int32_t c) { return !copre(insieme, c); });
}

// Drops from a list of conditioned columns, in place, those that the reduced columns from `da` on
// cover at T points: when the list held the columns that those before `da` leave uncovered, it
// becomes what elencaScoperte(T) would list, without going through every conditioned column.
// `posizioni`: the conditioned positions of the reduced columns from `da` on.
void Corsa::togliCoperte(Posizioni& lista, int T, std::int32_t da, const Posizioni& posizioni) {
    if (da > ridotte_.quante()) return;
    std::size_t resta = 0;
    const Indice* ind = indice();
    if (ind != nullptr && double(posizioni.size()) * Indice::Vicinato(T, universo().m()) <= double(lista.size())) {
        // Fewer columns near them than listed columns: those near them are looked up.
        std::vector<bool> coperta(static_cast<std::size_t>(n()) + 1, false);
        for (std::int32_t c : posizioni)
            ind->vicini(universo().indici(c), T, [&](std::int32_t d) { coperta[static_cast<std::size_t>(d)] = true; });
        for (std::int32_t c : lista)
            if (!coperta[static_cast<std::size_t>(c)]) lista[resta++] = c;
    } else {
        const InsiemeSottoinsiemi insieme = sottoinsiemiRidotte(T, da);
        for (std::int32_t c : lista)
            if (!copre(insieme, c)) lista[resta++] = c;
    }
    lista.resize(resta);
}

// The sets of T numbers (of the numbers that occur, written 1..m) of the reduced columns from
// `da` on.
InsiemeSottoinsiemi Corsa::sottoinsiemiRidotte(int T, std::int32_t da) {
    const Universo& u = universo();
    InsiemeSottoinsiemi insieme(T, std::max(u.m(), T));
    for (std::int32_t r = da; r <= ridotte_.quante(); ++r) {
        // Only the numbers that occur count; a set holding another covers nothing.
        std::array<std::uint8_t, 6> dentro;
        int k = 0;
        for (std::uint8_t x : Ordinata(ridotte_.colonna(r)))
            if (u.posto(x) >= 0) dentro[static_cast<std::size_t>(k++)] = static_cast<std::uint8_t>(u.posto(x) + 1);
        if (k == 6) {
            insieme.aggiungi(dentro.data());
            continue;
        }
        for (unsigned scelta = 0; scelta < (1u << k); ++scelta) {
            if (std::popcount(scelta) != T) continue;
            std::array<std::uint8_t, 6> sotto;
            int t = 0;
            for (int i = 0; i < k; ++i)
                if (scelta & (1u << i)) sotto[static_cast<std::size_t>(t++)] = dentro[static_cast<std::size_t>(i)];
            insieme.segna(sotto.data());
        }
    }
    return insieme;
}

// Whether conditioned column c holds one of the sets (the universe built already).
bool Corsa::copre(const InsiemeSottoinsiemi& insieme, std::int32_t c) const {
    const std::uint8_t* a = universo_->indici(c);
    const std::array<std::uint8_t, 6> numeri{static_cast<std::uint8_t>(a[0] + 1), static_cast<std::uint8_t>(a[1] + 1),
                                              static_cast<std::uint8_t>(a[2] + 1), static_cast<std::uint8_t>(a[3] + 1),
                                              static_cast<std::uint8_t>(a[4] + 1), static_cast<std::uint8_t>(a[5] + 1)};
    return insieme.contiene(numeri.data());
}

} // namespace quintora::copertura
