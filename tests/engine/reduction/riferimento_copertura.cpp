/*
 * Reference versions of the greedy covers: method 4 (the quick reduction, an incidence table and a
 * greedy cover over it), Ultra (one seed column, then a greedy cover) and the continuation, which
 * covers whatever a partial reduction leaves. A single Rif carries the conditioned columns, the
 * chosen columns, the bar and the recorded points through each run. Every step that would run the
 * event loop calls eventi, which records a point and raises the stop flag at the fermaAl-th such
 * point; the caller then checks the flag. Greedy choices take the highest score, with ties going
 * to the lowest position.
 */
#include "riferimento_copertura.h"

namespace quintora::prova {
namespace {

// The state of one run: the reduced columns, the bar and the stop request.
struct Rif {
    // A reference: the caller's list must outlive the run.
    const std::vector<Col>& cond;
    std::vector<Col> rid;
    Avanzamento barra;
    std::vector<Avanzamento> punti;
    int fermaAl = 0;
    // Counts only points that run the event loop, so bar-only points never trigger a stop.
    int chiamate = 0;
    // Once raised it stays raised, and any step that tests it ends the run as Interrotta.
    bool interrompi = false;

    std::int64_t N() const { return static_cast<std::int64_t>(cond.size()); }
    void eventi() {
        barra.soloBarra = false;
        punti.push_back(barra);
        if (++chiamate == fermaAl) interrompi = true;
    }
    // Records the bar without counting it as a stop point.
    void mostra() {
        Avanzamento b = barra;
        b.soloBarra = true;
        punti.push_back(b);
    }
    void imposta(std::int64_t valore, std::int64_t massimo, int fase, int fasi) {
        barra.valore = valore;
        barra.massimo = massimo;
        barra.fase = fase;
        barra.fasi = fasi;
    }
    bool copertaDaRidotte(const Col& c, int T) const {
        for (const Col& r : rid)
            if (Comuni(c, r) >= T) return true;
        return false;
    }
    // A stopped run still returns the columns chosen so far and the bar as it stands.
    RisultatoCopertura fine(bool completa) const {
        RisultatoCopertura r;
        r.stato = completa ? StatoRiduzione::Completata : StatoRiduzione::Interrotta;
        r.ridotte = rid;
        r.punti = punti;
        r.barra = barra;
        return r;
    }

    // Steps 5 to 12 of the continuation: `scoperte` holds conditioned positions (1-based).
    bool ciclo(const std::vector<std::int64_t>& scoperte, int T) {
        const std::size_t U = scoperte.size();
        std::vector<bool> coperte(U, false);
        // punteggi[i] counts the still-uncovered targets that conditioned column i meets in at
        // least T numbers; j starts with all U targets uncovered.
        std::vector<std::int32_t> punteggi(static_cast<std::size_t>(N()) + 1, 0);
        std::int64_t j = static_cast<std::int64_t>(U);
        while (true) {
            for (std::int64_t i = 1; i <= N(); ++i) {
                for (std::size_t k = 0; k < U; ++k)
                    if (!coperte[k] && Comuni(cond[static_cast<std::size_t>(i - 1)],
                                              cond[static_cast<std::size_t>(scoperte[k] - 1)]) >= T)
                        ++punteggi[static_cast<std::size_t>(i)];
            }
            // The event loop once per scoring pass of 500 candidates or more.
            if (N() >= 500) {
                eventi();
                if (interrompi) return false;
            }
            // Strict > keeps the lowest position among equal scores. A best of 0 means no column
            // meets any target left, and the cycle ends as complete.
            std::int32_t migliore = 0;
            std::int64_t scelta = 0;
            for (std::int64_t i = 1; i <= N(); ++i)
                if (punteggi[static_cast<std::size_t>(i)] > migliore) {
                    migliore = punteggi[static_cast<std::size_t>(i)];
                    scelta = i;
                }
            if (migliore == 0) return true;
            rid.push_back(cond[static_cast<std::size_t>(scelta - 1)]);
            // j has not been recounted yet, so the bar shows the targets covered before this
            // addition. With 15 targets, additions covering 9 and then 5 more show 0 and then 9.
            barra.valore = barra.massimo - j;
            eventi();
            if (interrompi) return false;
            // The scoring loop only adds, so scores are cleared before the next pass.
            std::fill(punteggi.begin(), punteggi.end(), 0);
            j = 0;
            // Only targets not yet covered are rechecked, against every chosen column; j becomes
            // the count still uncovered.
            for (std::size_t k = 0; k < U; ++k) {
                if (coperte[k]) continue;
                if (copertaDaRidotte(cond[static_cast<std::size_t>(scoperte[k] - 1)], T)) coperte[k] = true;
                else ++j;
            }
            if (j == 0) return true;
        }
    }

    bool prosegui(int T) {
        // The event loop runs once at entry, even when nothing is left to cover.
        eventi();
        std::vector<std::int64_t> scoperte;
        for (std::int64_t c = 1; c <= N(); ++c)
            if (!copertaDaRidotte(cond[static_cast<std::size_t>(c - 1)], T)) scoperte.push_back(c);
        if (scoperte.empty()) return true;
        // A bar still counting the conditioned columns becomes phase 3 of 3 over the uncovered
        // ones; any other bar is kept as given.
        if (barra.massimo == N()) {
            imposta(0, static_cast<std::int64_t>(scoperte.size()), 3, 3);
            eventi();
        }
        return ciclo(scoperte, T);
    }

    std::vector<Col> colonneScoperte(int P) const {
        std::vector<Col> lista;
        for (const Col& c : cond)
            if (!copertaDaRidotte(c, P)) lista.push_back(c);
        return lista;
    }

    // Used when the incidence table would exceed its budget: the uncovered columns cover one
    // another. A stop already raised ends it before any work.
    bool riduciColonneScoperte(int P) {
        if (interrompi) return false;
        std::vector<Col> lista = colonneScoperte(P);
        if (lista.empty()) return true;
        const std::int64_t U = static_cast<std::int64_t>(lista.size());
        imposta(0, U, 3, 3);
        eventi();
        while (true) {
            std::int64_t migliore = 0;
            std::size_t scelta = 0;
            for (std::size_t i = 0; i < lista.size(); ++i) {
                std::int64_t conta = 0;
                // A listed column scores the listed columns it meets in at least P numbers, itself
                // included; each new best is a point.
                for (const Col& x : lista) conta += Comuni(lista[i], x) >= P;
                if (conta > migliore) {
                    migliore = conta;
                    scelta = i;
                    eventi();
                    if (interrompi) return false;
                }
            }
            const Col aggiunta = lista[scelta];
            rid.push_back(aggiunta);
            std::vector<Col> nuova;
            for (const Col& x : lista)
                if (Comuni(x, aggiunta) < P) nuova.push_back(x);
            lista = nuova;
            // The bar counts the listed columns removed so far, out of U.
            barra.valore = U - static_cast<std::int64_t>(lista.size());
            eventi();
            if (interrompi) return false;
            if (lista.empty()) return true;
        }
    }

    // Returns the 1-based position of the first conditioned column equal to c, or 0; with repeated
    // columns the earliest copy wins.
    std::int64_t primaUguale(const Col& c) const {
        for (std::int64_t p = 1; p <= N(); ++p)
            if (cond[static_cast<std::size_t>(p - 1)] == c) return p;
        return 0;
    }
};

} // namespace

RisultatoCopertura ProseguiRiferimento(const std::vector<Col>& condizionate, const std::vector<Col>& ridotte, int punti,
                                       const Avanzamento& barra, int fermaAl) {
    Rif r{condizionate, ridotte, barra, {}, fermaAl};
    const bool completa = r.prosegui(punti);
    return r.fine(completa);
}

RisultatoCopertura UltraRiferimento(const std::vector<Col>& condizionate, int punti, int fermaAl) {
    Rif r{condizionate, {}, {}, {}, fermaAl};
    // The first conditioned column seeds the cover, so the list must not be empty.
    const Col seme = condizionate[0];
    r.rid = {seme};
    r.imposta(0, r.N(), 1, 2);
    r.eventi();
    std::vector<std::int64_t> scoperte;
    for (std::int64_t c = 1; c <= r.N(); ++c) {
        if (Comuni(condizionate[static_cast<std::size_t>(c - 1)], seme) < punti) scoperte.push_back(c);
        // Phase 1 of 2 reports every 100 columns, and only there tests the stop.
        if (c % 100 == 0) {
            r.barra.valore = c;
            r.eventi();
            if (r.interrompi) return r.fine(false);
        }
    }
    if (scoperte.empty()) return r.fine(true);
    r.imposta(0, static_cast<std::int64_t>(scoperte.size()), 2, 2);
    r.eventi();
    return r.fine(r.ciclo(scoperte, punti));
}

RisultatoCopertura Metodo4Riferimento(const std::vector<Col>& condizionate, int P, Compressione compressione,
                                      const ImpostazioniCopertura& impostazioni, int fermaAl) {
    Rif r{condizionate, {}, {}, {}, fermaAl};
    const std::int64_t N = r.N();

    // Phase 1: the quick reduction.
    std::int16_t soglia = static_cast<std::int16_t>(P), metodo = 1, v = 0;
    bool al100 = false;
    if (compressione == Compressione::Minima) v = 5;
    if (compressione == Compressione::Media) { metodo = 0; v = 2; }
    if (compressione == Compressione::Massima) { soglia = static_cast<std::int16_t>(P - 2); al100 = true; }
    r.imposta(0, al100 ? 2 * N : N, 1, 3);
    r.mostra();
    // No counted point precedes this call, so the quick reduction numbers its stops as the whole
    // run does.
    const RisultatoRiferimento rapida = RiduciRiferimento(condizionate, soglia, metodo, al100, v, fermaAl);
    for (const Punto& p : rapida.punti) {
        Avanzamento a;
        a.valore = p.valore;
        a.massimo = p.massimo;
        a.esaminate = p.esaminate;
        a.accettate = p.accettate;
        a.soloBarra = p.soloBarra;
        a.fase = 1;
        a.fasi = 3;
        r.punti.push_back(a);
        // Only points that run the event loop advance the count, so later stops are numbered after
        // the quick reduction's.
        if (!p.soloBarra) ++r.chiamate;
        r.barra.valore = p.valore;
        r.barra.massimo = p.massimo;
    }
    // A stopped quick reduction returns no columns, so the run ends with none.
    if (rapida.stato == StatoRiduzione::Interrotta) {
        r.interrompi = true;
        return r.fine(false);
    }
    r.rid = rapida.ridotte;
    // The targets are the conditioned columns still uncovered at the full guarantee P.
    const std::vector<Col> scoperte = r.colonneScoperte(P);
    if (scoperte.empty()) return r.fine(true);
    const std::int64_t U = static_cast<std::int64_t>(scoperte.size());

    // Phase 2: the incidence table, one row per conditioned column, K entries a row.
    r.imposta(0, N, 2, 3);
    r.eventi();
    // Row i lists the 1-based positions of the targets that conditioned column i meets in at least
    // P numbers; K is the longest row so far.
    std::vector<std::vector<std::int32_t>> tabella(static_cast<std::size_t>(N) + 1);
    std::int64_t K = 0;
    for (std::int64_t i = 1; i <= N; ++i) {
        std::int64_t c = 0;
        auto& riga = tabella[static_cast<std::size_t>(i)];
        for (std::int64_t u = 1; u <= U; ++u) {
            if (Comuni(condizionate[static_cast<std::size_t>(i - 1)], scoperte[static_cast<std::size_t>(u - 1)]) < P)
                continue;
            ++c;
            if (c > K) {
                // The check runs only when a row would grow past K, testing 2·N·c against the
                // budget. With N 100 and a budget of 1000, a sixth entry gives 1200, so the table
                // is dropped and the listed columns cover one another.
                if (static_cast<std::uint64_t>(2 * N * c) > impostazioni.memoriaTabella) {
                    tabella.clear();
                    return r.fine(r.riduciColonneScoperte(P));
                }
                K = c;
            }
            riga.resize(static_cast<std::size_t>(c), 0);
            // Targets past posizioniTabella are stored as 0, so the table never marks them
            // covered.
            riga[static_cast<std::size_t>(c - 1)] = u <= impostazioni.posizioniTabella ? static_cast<std::int32_t>(u) : 0;
        }
        // Reports every 20 rows.
        if (i % 20 == 0) {
            r.barra.valore = i;
            r.eventi();
            if (r.interrompi) return r.fine(false);
        }
    }

    // Phase 3: the greedy cover.
    std::vector<bool> coperte(static_cast<std::size_t>(U) + 1, false);
    std::int64_t migliore = 0, candidato = 0;
    // The scan starts at the first conditioned copy of the first uncovered target; earlier rows
    // are skipped.
    std::int64_t primaScoperta = r.primaUguale(scoperte[0]);
    r.imposta(0, U, 3, 3);
    r.eventi();
    while (true) {
        for (std::int64_t i = primaScoperta; i <= N; ++i) {
            std::int64_t punteggio = 0;
            for (std::int32_t e : tabella[static_cast<std::size_t>(i)])
                if (e >= 1 && !coperte[static_cast<std::size_t>(e)]) ++punteggio;
            // Strict > keeps the lowest row among equal scores, and each new best is a point.
            if (punteggio > migliore) {
                migliore = punteggio;
                candidato = i;
                r.eventi();
                if (r.interrompi) return r.fine(false);
            }
        }
        // When no recorded target is left, the continuation checks every conditioned column
        // against the chosen ones. This covers what remains, including targets the table stores as
        // 0.
        if (candidato == 0) return r.fine(r.prosegui(P));
        r.rid.push_back(condizionate[static_cast<std::size_t>(candidato - 1)]);
        // Zero entries are unrecorded targets and stay uncovered here.
        for (std::int32_t e : tabella[static_cast<std::size_t>(candidato)])
            if (e >= 1) coperte[static_cast<std::size_t>(e)] = true;
        migliore = 0;
        candidato = 0;
        std::int64_t ancora = 0, prima = 0;
        for (std::int64_t u = 1; u <= U; ++u)
            if (!coperte[static_cast<std::size_t>(u)]) {
                ++ancora;
                if (prima == 0) prima = u;
            }
        r.eventi();
        if (r.interrompi) return r.fine(false);
        // When nothing is left, prima is 0, which would index before scoperte's first entry, so
        // the start is moved only while targets remain.
        if (ancora > 0) primaScoperta = r.primaUguale(scoperte[static_cast<std::size_t>(prima - 1)]);
        // Each addition gives two points: one after the update, one after the bar moves to the
        // number of targets covered.
        r.barra.valore = U - ancora;
        r.eventi();
        if (r.interrompi) return r.fine(false);
        if (ancora == 0) return r.fine(true);
    }
}

} // namespace quintora::prova
