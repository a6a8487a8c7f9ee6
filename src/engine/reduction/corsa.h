#pragma once
// One run of a greedy cover (`Corsa`): the system, the reduced columns being built, the progress
// bar and its callback, the run's threads, and the steps the entry points of copertura.h are made
// of (listing the columns left uncovered, the greedy loops).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/parallelo.h"
#include "engine/core/sistema.h"
#include "engine/reduction/colonne_conservate.h"
#include "engine/reduction/conteggi.h"
#include "engine/reduction/indice.h"
#include "engine/reduction/memoria_grande.h"
#include "engine/reduction/regolazioni.h"
#include "engine/reduction/riduzione.h"
#include "engine/reduction/sottoinsiemi.h"
#include "engine/reduction/universo.h"

namespace quintora::copertura {

// One run of a greedy cover: the system, the reduced columns being built, the bar and the callback.
// The steps return false when the run is stopped (Interrompi set).
class Corsa {
public:
    Corsa(Sistema& s, const CallbackAvanzamento& cb, Avanzamento barra) : s_(s), cb_(cb), barra_(barra) {}

    // The run's threads: every split of the run goes through them, one at a time.
    Squadra& squadra() { return squadra_; }
    // The conditioned columns as the cover reads them, made at the first need.
    Universo& universo() {
        if (!universo_) universo_.emplace(s_.Condizionate, n(), squadra_);
        return *universo_;
    }

    // The reduced columns of the run: those appended here, after the system's when they were loaded
    // first. consegna() writes them to the system's Ridotte (which stay as they were when the memory
    // can't be had).
    void caricaRidotte() { ridotte_.carica(s_.Ridotte); }
    void aggiungi(const std::uint8_t* c) { ridotte_.aggiungi(c); }
    void consegna() { ridotte_.versa(s_.Ridotte); }

    // The bar as the run has left it.
    const Avanzamento& barra() const { return barra_; }
    void imposta(std::int64_t valore, std::int64_t massimo, int fase, int fasi) {
        barra_.valore = valore;
        barra_.massimo = massimo;
        barra_.fase = fase;
        barra_.fasi = fasi;
    }
    void avanza(std::int64_t valore) { barra_.valore = valore; }
    // The event loop runs: a stop asked there sets Interrompi.
    void eventi() {
        barra_.soloBarra = false;
        if (cb_ && cb_(barra_)) s_.Interrompi = true;
    }
    bool fermata() const { return s_.Interrompi; }
    // The bar and the phase line change without the event loop.
    void mostra() {
        if (!cb_) return;
        barra_.soloBarra = true;
        cb_(barra_);
        barra_.soloBarra = false;
    }

    // The conditioned columns that no reduced column covers at T points, in order. The sets of T
    // numbers are those of the numbers that occur, written 1..m in their order.
    Posizioni elencaScoperte(int T);

    // The conditioned columns c for which tiene(c) holds, in order. Each thread lists its share of
    // the columns, in room made for it beforehand on this thread: memory a thread gets from the
    // system for itself costs it a fault at every page, and threads faulting at once wait for each
    // other (the listing took half as long so). The lists are joined in order.
    template <class F> Posizioni elencaSe(F&& tiene) {
        const int thread = squadra_.thread();
        std::vector<Proprio<Posizioni>> parti(static_cast<std::size_t>(thread));
        if (thread > 1)
            for (int p = 0; p < thread; ++p)
                parti[static_cast<std::size_t>(p)].v.reserve(
                    static_cast<std::size_t>(std::int64_t{n()} * (p + 1) / thread - std::int64_t{n()} * p / thread));
        squadra_.dividi(n(), [&](int p, std::int64_t da, std::int64_t a) {
            Posizioni& l = parti[static_cast<std::size_t>(p)].v;
            for (auto c = static_cast<std::int32_t>(da + 1); c <= a; ++c)
                if (tiene(c)) l.push_back(c);
        });
        std::size_t quante = 0;
        for (const Proprio<Posizioni>& l : parti) quante += l.v.size();
        Posizioni lista;
        lista.reserve(quante);
        for (Proprio<Posizioni>& l : parti) {
            lista.insert(lista.end(), l.v.begin(), l.v.end());
            l.v = {};
        }
        return lista;
    }

    // The steps of the entry points (see corsa.cpp): the greedy completion, phase 3 of "metodo 4"
    // with and without its table, and the continuation of a cover at T points.
    bool completamento(const Posizioni& lista, int T);
    bool coperturaAvida(Posizioni& lista, int P, std::int32_t posizioni);
    bool riduciColonneScoperte(int P, const Posizioni& lista, std::optional<Conteggi> contati);
    bool prosegui(int T);

private:
    std::int32_t n() const { return s_.NumCondizionate; }
    const std::uint8_t* condizionata(std::int32_t c) const { return s_.Condizionate.colonna(c); }
    // The index of the columns by their numbers, when it is small enough.
    const Indice* indice();

    void togliCoperte(Posizioni& lista, int T, std::int32_t da, const Posizioni& posizioni);
    InsiemeSottoinsiemi sottoinsiemiRidotte(int T, std::int32_t da);
    bool copre(const InsiemeSottoinsiemi& insieme, std::int32_t c) const;
    template <class G> bool scegli(G& g, std::int32_t da, std::int32_t& migliore);
    bool continua(const Posizioni& lista, int T);

    Sistema& s_;
    const CallbackAvanzamento& cb_;
    Avanzamento barra_;
    const RegolazioniCopertura regolazioni_ = RegolazioniAttuali();
    Squadra squadra_;
    ColonneConservate ridotte_;
    std::optional<Universo> universo_;
    std::optional<Indice> indice_;
    bool indiceProvato_ = false;
};

} // namespace quintora::copertura
