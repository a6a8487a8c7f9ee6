/*
 * Builds a reduced system greedily from the forecast's G-number groups. EseguiSviluppoRidotto
 * checks that the memory fits, develops every group into Condizionate and presets column 1 of
 * Ridotte. GeneraSviluppoRidotto then fills one open column at a time, closing it into Ridotte
 * when six rows are taken. Finally the whole forecast is developed at six numbers into the
 * conditioned columns. The closed columns are indexed by their G-subsets, so checking a group is
 * one look-up while every closed column stays six ascending distinct numbers.
 */
#include "engine/reduction/sviluppo_ridotto.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

#include "engine/core/formato.h"
#include "engine/development/sviluppo.h"
#include "engine/reduction/conclusione.h"
#include "engine/reduction/sottoinsiemi.h"

namespace quintora {
namespace {

// The open column being filled: rows 1..6 (index 0 unused, reads 0).
using Righe = std::array<int, 7>;

// True when each of g[1..G] occurs among rows 1..fino; order and duplicates in col do not matter.
bool Contiene(const Righe& col, int fino, const int* g, int G) {
    for (int i = 1; i <= G; ++i) {
        bool c = false;
        for (int r = 1; r <= fino && !c; ++r) c = col[static_cast<std::size_t>(r)] == g[i];
        if (!c) return false;
    }
    return true;
}

bool Tra(const Righe& col, int fino, int v) {
    for (int r = 1; r <= fino; ++r)
        if (col[static_cast<std::size_t>(r)] == v) return true;
    return false;
}

// Repeated numbers walk through the smallest forecast numbers, then the rows are sorted.
void Chiudi(Righe& col, const Sistema& s) {
    // Six passes are enough because each pass can only overwrite duplicates, and the forecast has
    // at least six numbers. A value written here may itself repeat a row, which a later pass
    // replaces again.
    for (int w = 1; w <= 6; ++w)
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b)
                if (b != a && col[static_cast<std::size_t>(a)] == col[static_cast<std::size_t>(b)])
                    col[static_cast<std::size_t>(b)] = s.NumeriPronostico[static_cast<std::size_t>(w)];
    // Counting sort over 1..90: rows left at 0 are not copied and stay 0 at the end of the sorted
    // column.
    Righe ordinata{};
    int r = 0;
    for (int v = 1; v <= 90; ++v)
        for (int i = 1; i <= 6; ++i)
            if (col[static_cast<std::size_t>(i)] == v) ordinata[static_cast<std::size_t>(++r)] = v;
    col = ordinata;
}

// Rejects zeros and any repeat, since a repeat breaks strict ascent.
bool ValidaOrdinata(const Righe& col) {
    for (int i = 1; i <= 6; ++i)
        if (col[static_cast<std::size_t>(i)] < 1 || (i > 1 && col[static_cast<std::size_t>(i)] <= col[static_cast<std::size_t>(i - 1)])) return false;
    return true;
}

} // namespace

std::string DescrizioneSviluppoRidotto(int indice, bool nonAl100) {
    // For example, indice 0 gives p = 2 and "N-4 (2 punti con 2 numeri)", while indice 3 gives
    // "N-1 (5 punti con 5 numeri)".
    const int p = indice + 2;
    return "N-" + std::to_string(6 - p) + " (" + std::to_string(p) + " punti con " + std::to_string(p) + " numeri)" +
           (nonAl100 ? ", non al 100%" : ", al 100%");
}

bool GeneraSviluppoRidotto(Sistema& s, int G, const CallbackAvanzamento& avanzamento) {
    const std::int32_t K = s.NumCondizionate;
    const int n = s.dimensionePronostico();
    const int massimo = s.NumeriPronostico[static_cast<std::size_t>(n)];
    std::int32_t f = 1;   // closed columns
    Righe aperta{};
    int r = 1;
    // Groups held by a closed column, when every closed column is six ascending distinct numbers
    // (always, since the repair leaves none repeated): a look-up instead of a scan of the columns.
    std::optional<InsiemeSottoinsiemi> chiuse;
    // With G outside 1..6 there is no subset index, and inChiusa scans every closed column
    // instead.
    if (G >= 1 && G <= 6) chiuse.emplace(G);
    bool chiuseValide = true;
    auto registra = [&](std::int32_t c) {
        Righe col{};
        for (int i = 1; i <= 6; ++i) col[static_cast<std::size_t>(i)] = s.Ridotte(i, c);
        // Once one closed column fails the check, the index stays unused for the rest of the run,
        // because it would miss that column's groups.
        if (!ValidaOrdinata(col)) chiuseValide = false;
        if (chiuse && chiuseValide) chiuse->aggiungi(s.Ridotte.colonna(c));
    };
    registra(1);
    auto inChiusa = [&](const int* g) {
        if (chiuse && chiuseValide) {
            std::uint8_t gr[6];
            // The group is assumed ascending, as marcato requires, so the 0-based copy can be
            // ranked directly.
            for (int i = 0; i < G; ++i) gr[i] = static_cast<std::uint8_t>(g[i + 1]);
            return chiuse->marcato(gr);
        }
        for (std::int32_t c = 1; c <= f; ++c) {
            Righe col{};
            for (int i = 1; i <= 6; ++i) col[static_cast<std::size_t>(i)] = s.Ridotte(i, c);
            if (Contiene(col, 6, g, G)) return true;
        }
        return false;
    };
    auto chiudi = [&]() {
        Chiudi(aperta, s);
        ++f;
        // Grows in steps of 1024 columns; on failure the bad_alloc unwinds to
        // EseguiSviluppoRidotto, which clears both tables.
        if (f > s.Ridotte.capacita() && !s.Ridotte.dimensiona(f + 1024)) throw std::bad_alloc();
        for (int i = 1; i <= 6; ++i) s.Ridotte.imposta(i, f, aperta[static_cast<std::size_t>(i)]);
        registra(f);
        aperta = {};
        r = 1;
    };

    Avanzamento barra;
    barra.massimo = K;
    std::int64_t esami = 0;
    for (s.NumEsaminate = 1; s.NumEsaminate <= K; ++s.NumEsaminate) {
        // esami also counts the groups examined again after a decrement of NumEsaminate, so the
        // bar is not strictly every hundredth group.
        if (++esami % 100 == 0) {
            barra.valore = s.NumEsaminate;
            if (avanzamento && avanzamento(barra)) s.Interrompi = true;
            if (s.Interrompi) return false;
        }
        int g[7] = {0};
        for (int i = 1; i <= G; ++i) g[i] = s.Condizionate(i, s.NumEsaminate);
        if (inChiusa(g)) continue;
        // An empty open column takes the whole group in rows 1..G.
        if (r == 1) {
            for (int i = 1; i <= G; ++i) aperta[static_cast<std::size_t>(i)] = g[i];
            r = G + 1;
        } else {
            // Otherwise row r takes the group's last number, or the second-last when the last is
            // already present.
            aperta[static_cast<std::size_t>(r)] = Tra(aperta, r - 1, g[G]) ? g[G - 1] : g[G];
            for (;;) {
                if (Contiene(aperta, r, g, G)) {
                    ++r;
                    break;
                }
                // The column is full and the group does not fit. The decrement makes the loop's
                // increment return to the same group, which is then tried against a fresh column
                // after the close.
                if (r == 6) {
                    --s.NumEsaminate;
                    r = 7;
                    break;
                }
                ++r;
                // The next row takes the largest group number not yet in the column.
                for (int i = G; i >= 1; --i)
                    if (!Tra(aperta, r - 1, g[i])) {
                        aperta[static_cast<std::size_t>(r)] = g[i];
                        break;
                    }
                if (r == 6) {
                    if (!Contiene(aperta, 6, g, G)) --s.NumEsaminate;
                    r = 7;
                    break;
                }
            }
        }
        // Look-ahead: a group ending at the last forecast number also takes the next number after
        // the group's second-last one.
        if (g[G] == massimo && r < 7) {
            // With G = 1 the search starts from 0 and takes the smallest forecast number. If no
            // forecast number exceeds v, v stays a repeat of row G-1 and Chiudi replaces it.
            int v = G >= 2 ? aperta[static_cast<std::size_t>(G - 1)] : 0;
            for (int i = 1; i <= n; ++i)
                if (s.NumeriPronostico[static_cast<std::size_t>(i)] > v) {
                    v = s.NumeriPronostico[static_cast<std::size_t>(i)];
                    break;
                }
            aperta[static_cast<std::size_t>(r)] = v;
            ++r;
        }
        if (r == 7) chiudi();
    }
    std::int32_t R = f;
    // Unused rows get the smallest forecast number; Chiudi turns these repeats into distinct
    // numbers.
    if (aperta[1] != 0) {
        for (int i = 1; i <= 6; ++i)
            if (aperta[static_cast<std::size_t>(i)] == 0) aperta[static_cast<std::size_t>(i)] = s.NumeriPronostico[1];
        chiudi();
        R = f;
    }
    // Trims the capacity reserved by chiudi down to the columns actually made.
    s.Ridotte.dimensiona(R);
    return true;
}

EsitoSviluppoRidotto EseguiSviluppoRidotto(Sistema& s, int indice, bool nonAl100, const CallbackAvanzamento& avanzamento) {
    EsitoSviluppoRidotto esito;
    const int P = indice + 2;
    // When not at 100% the groups are one number smaller, so for P = 3 the groups are pairs.
    const int G = nonAl100 ? P - 1 : P;
    const int n = s.dimensionePronostico();
    const std::int64_t K = Combinazioni(n, G);
    // The groups and the reduced store must fit before anything changes.
    TabellaColonne gruppi(6), ridotte(6);
    // Both tables are sized for K columns before anything in s is touched. A refusal therefore
    // leaves the system as it was, and the reduced store can never need more columns than there
    // are groups.
    if (n < 6 || K > MaxCondizionate || !gruppi.dimensiona(static_cast<std::int32_t>(K)) ||
        !ridotte.dimensiona(static_cast<std::int32_t>(K))) {
        esito.stato = StatoSviluppoRidotto::Rifiutato;
        return esito;
    }
    s.SistemaSalvato = false;
    s.Interrompi = false;
    s.DescrizioneSistema = DescrizioneSviluppoRidotto(indice, nonAl100);
    s.PercentualiCalcolate = false;

    // Empties both column sets and their panels, so that an interrupted run leaves nothing
    // half-made.
    auto ferma = [&]() {
        s.NumCondizionate = 0;
        s.Condizionate.svuota(6);
        s.Ridotte.svuota(6);
        s.ImpostaPannello(2, PannelloCondizionateVuoto);
        s.ImpostaPannello(3, PannelloRidotteVuoto);
        s.ImpostaPannello(4, PannelloCostoVuoto);
        esito.stato = StatoSviluppoRidotto::Interrotto;
        return esito;
    };
    // The development's progress on the bar of the phase.
    auto sviluppo = [&](std::int64_t massimo) {
        // The inner callback returns false to stop the development. Its value is the count of
        // columns made so far, measured against the phase's own maximum.
        return [&avanzamento, massimo](Sistema& x) {
            Avanzamento a;
            a.valore = x.NumCondizionate;
            a.massimo = massimo;
            if (avanzamento && avanzamento(a)) x.Interrompi = true;
            return !x.Interrompi;
        };
    };

    s.Condizionate = std::move(gruppi);
    CalcolaIntegrali(s);
    SviluppaPronostico(s, G, sviluppo(K));
    if (s.Interrompi) return ferma();

    s.NumEsaminate = 1;
    s.Ridotte = std::move(ridotte);
    // GeneraSviluppoRidotto expects this preset first column and starts counting from f = 1.
    for (int i = 1; i <= 6; ++i) s.Ridotte.imposta(i, 1, s.NumeriPronostico[static_cast<std::size_t>(i)]);
    bool finita = false;
    try {
        finita = GeneraSviluppoRidotto(s, G, avanzamento);
    } catch (const std::bad_alloc&) {
        // ferma's result is discarded: it only clears the state, and Rifiutato replaces its
        // Interrotto.
        ferma();
        esito.stato = StatoSviluppoRidotto::Rifiutato;
        return esito;
    }
    if (!finita || s.Interrompi) return ferma();

    const std::int64_t c6 = CalcolaIntegrali(s);
    s.Condizionate.svuota(6);
    // When the full development does not fit, the reduced columns are kept and only the
    // conditioned set is left empty.
    if (c6 <= MaxCondizionate && s.Condizionate.dimensiona(static_cast<std::int32_t>(c6))) {
        SviluppaPronostico(s, 6, sviluppo(c6));
        if (s.Interrompi) return ferma();
    } else {
        s.NumCondizionate = 0;
        s.Condizionate.svuota(6);
        esito.stato = StatoSviluppoRidotto::MemoriaCondizionate;
    }
    s.ImpostaPannello(2, "Condizionate:  " + FormatoMigliaia(s.NumCondizionate));
    esito.esito = ConclusioneRiduzione(s);
    return esito;
}

} // namespace quintora
