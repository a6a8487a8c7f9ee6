#include "engine/reduction/corsa.h"

#include <algorithm>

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
    const std::int32_t puntiControllo = n() / 500;
    while (true) {
        // Scoring: the event loop every 500 candidates.
        for (std::int32_t k = 0; k < puntiControllo; ++k) {
            eventi();
            if (fermata()) return false;
            if (!cb_) break;   // nothing can change the flag meanwhile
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

} // namespace quintora::copertura
