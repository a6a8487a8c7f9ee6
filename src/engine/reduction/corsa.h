#pragma once
// One run of a greedy cover (`Corsa`): the system, the reduced columns being built, the progress
// bar and its callback, the run's threads, and the steps the entry points of copertura.h are made
// of (listing the columns left uncovered, the greedy loops).
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <numeric>
#include <optional>
#include <vector>

#include "engine/core/parallelo.h"
#include "engine/core/sistema.h"
#include "engine/reduction/avido.h"
#include "engine/reduction/conteggi.h"
#include "engine/reduction/copertura.h"
#include "engine/reduction/indice.h"
#include "engine/reduction/memoria_grande.h"
#include "engine/reduction/regolazioni.h"
#include "engine/reduction/sottoinsiemi.h"
#include "engine/reduction/universo.h"

namespace quintora::copertura {

inline const char* const IndiceFuoriIntervallo = "Indice non compreso nell'intervallo";
inline const char* const MemoriaEsaurita = "Memoria esaurita";

struct ErroreCopertura {
    const char* testo;
};

// Each thread checks its share of the columns.
inline void ControllaColonne(const TabellaColonne& t, std::int32_t quante, Squadra& squadra) {
    if (quante > t.capacita() || (quante > 0 && t.righe() != 6)) throw ErroreCopertura{IndiceFuoriIntervallo};
    squadra.dividi(quante, [&](int, std::int64_t da, std::int64_t a) {
        for (auto c = static_cast<std::int32_t>(da + 1); c <= a; ++c)
            if (!Valida(t.colonna(c))) throw ErroreCopertura{IndiceFuoriIntervallo};
    });
}

// The reduced columns while a run lasts, six bytes a column.
class Ridotte {
public:
    void carica(const TabellaColonne& t) {
        dati_.assign(t.dati(), t.dati() + static_cast<std::size_t>(t.capacita()) * 6);
    }
    void aggiungi(const std::uint8_t* c) { dati_.insert(dati_.end(), c, c + 6); }
    std::int32_t quante() const { return static_cast<std::int32_t>(dati_.size() / 6); }
    const std::uint8_t* colonna(std::int32_t k) const { return dati_.data() + static_cast<std::size_t>(k - 1) * 6; }
    void versa(TabellaColonne& t) const {
        TabellaColonne nuova(6);
        if (!nuova.dimensiona(quante())) throw std::bad_alloc();
        if (!dati_.empty()) std::memcpy(nuova.colonna(1), dati_.data(), dati_.size());
        t = std::move(nuova);
    }

private:
    Byte dati_;
};

// One run of a greedy cover: the system, the reduced columns being built, the bar and the callback.
class Corsa {
public:
    Corsa(Sistema& s, const CallbackAvanzamento& cb, Avanzamento barra) : s_(s), cb_(cb), barra_(barra) {}

    Sistema& s_;
    const CallbackAvanzamento& cb_;
    Avanzamento barra_;
    const RegolazioniCopertura regolazioni_ = RegolazioniAttuali();
    // The run's threads: every split of the run goes through them, one at a time.
    Squadra squadra_;
    Ridotte ridotte_;
    std::optional<Universo> universo_;

    std::int32_t n() const { return s_.NumCondizionate; }
    const std::uint8_t* condizionata(std::int32_t c) const { return s_.Condizionate.colonna(c); }
    Universo& universo() {
        if (!universo_) universo_.emplace(s_.Condizionate, n(), squadra_);
        return *universo_;
    }
    // The index of the columns by their numbers, when it is small enough.
    const Indice* indice() {
        if (!indiceProvato_) {
            indiceProvato_ = true;
            if (binomiali.c[static_cast<std::size_t>(universo().m())][6] <= Indice::MassimoInsiemi) indice_.emplace(universo(), squadra_);
        }
        return indice_ ? &*indice_ : nullptr;
    }
    std::optional<Indice> indice_;
    bool indiceProvato_ = false;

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
    void imposta(std::int64_t valore, std::int64_t massimo, int fase, int fasi) {
        barra_.valore = valore;
        barra_.massimo = massimo;
        barra_.fase = fase;
        barra_.fasi = fasi;
    }

    // The conditioned columns that no reduced column covers at T points, in order. The sets of T
    // numbers are those of the numbers that occur, written 1..m in their order.
    Posizioni elencaScoperte(int T) {
        Posizioni lista;
        if (ridotte_.quante() == 0) {
            lista.resize(static_cast<std::size_t>(n()));
            std::iota(lista.begin(), lista.end(), 1);
            return lista;
        }
        const InsiemeSottoinsiemi insieme = sottoinsiemiRidotte(T, 1);
        return elencaSe([&](std::int32_t c) { return !copre(insieme, c); });
    }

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

    // Drops from a list of conditioned columns, in place, those that the reduced columns from `da` on
    // cover at T points: when the list held the columns that those before `da` leave uncovered, it
    // becomes what elencaScoperte(T) would list, without going through every conditioned column.
    // `posizioni`: the conditioned positions of the reduced columns from `da` on.
    void togliCoperte(Posizioni& lista, int T, std::int32_t da, const Posizioni& posizioni) {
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
    InsiemeSottoinsiemi sottoinsiemiRidotte(int T, std::int32_t da) {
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
    bool copre(const InsiemeSottoinsiemi& insieme, std::int32_t c) const {
        const std::uint8_t* a = universo_->indici(c);
        const std::array<std::uint8_t, 6> numeri{static_cast<std::uint8_t>(a[0] + 1), static_cast<std::uint8_t>(a[1] + 1),
                                                  static_cast<std::uint8_t>(a[2] + 1), static_cast<std::uint8_t>(a[3] + 1),
                                                  static_cast<std::uint8_t>(a[4] + 1), static_cast<std::uint8_t>(a[5] + 1)};
        return insieme.contiene(numeri.data());
    }

    template <class G> bool scegli(G& g, std::int32_t da, std::int32_t& migliore);
    bool completamento(const Posizioni& lista, int T);
    bool coperturaAvida(Posizioni& lista, int P, std::int32_t posizioni);
    bool riduciColonneScoperte(int P, const Posizioni& lista, std::optional<Conteggi> contati);
    bool prosegui(int T);
    bool continua(const Posizioni& lista, int T);
};

} // namespace quintora::copertura
