#include "engine/reduction/copertura.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/formato.h"
#include "engine/reduction/avvia_riduzione.h"
#include "engine/reduction/corsa.h"

namespace quintora {
using namespace copertura;

namespace {

const char* const IndiceFuoriIntervallo = "Indice non compreso nell'intervallo";
const char* const MemoriaEsaurita = "Memoria esaurita";

struct ErroreCopertura {
    const char* testo;
};

// Each thread checks its share of the columns.
void ControllaColonne(const TabellaColonne& t, std::int32_t quante, Squadra& squadra) {
    if (quante > t.capacita() || (quante > 0 && t.righe() != 6)) throw ErroreCopertura{IndiceFuoriIntervallo};
    squadra.dividi(quante, [&](int, std::int64_t da, std::int64_t a) {
        for (auto c = static_cast<std::int32_t>(da + 1); c <= a; ++c)
            if (!Valida(t.colonna(c))) throw ErroreCopertura{IndiceFuoriIntervallo};
    });
}

EsitoCopertura Fallimento(const char* testo, const Avanzamento& barra) {
    EsitoCopertura esito;
    esito.stato = StatoRiduzione::Fallita;
    esito.errore = testo;
    esito.messaggio = PrefissoErrore + esito.errore;
    esito.barra = barra;
    return esito;
}

// The failure of a run whose columns can't be worked on: no conditioned column, or columns (the
// conditioned ones, and the reduced ones when `ancheRidotte`) that are not six distinct numbers
// 1..90; or no memory to check them. Nothing: the run can begin.
std::optional<EsitoCopertura> Rifiuto(Corsa& corsa, const Sistema& s, bool ancheRidotte) {
    try {
        if (s.NumCondizionate < 1) throw ErroreCopertura{IndiceFuoriIntervallo};
        ControllaColonne(s.Condizionate, s.NumCondizionate, corsa.squadra());
        if (ancheRidotte) ControllaColonne(s.Ridotte, s.Ridotte.capacita(), corsa.squadra());
        return std::nullopt;
    } catch (const ErroreCopertura& e) {
        return Fallimento(e.testo, corsa.barra());
    } catch (const std::bad_alloc&) {
        return Fallimento(MemoriaEsaurita, corsa.barra());
    }
}

// The end of a run, complete or stopped: the system takes its reduced columns.
EsitoCopertura Concludi(Corsa& corsa, bool completa) {
    corsa.consegna();
    EsitoCopertura esito;
    esito.stato = completa ? StatoRiduzione::Completata : StatoRiduzione::Interrotta;
    esito.barra = corsa.barra();
    esito.barra.soloBarra = false;
    return esito;
}

// The end of a run that lacked memory: the columns appended so far stay, when the memory lets the
// system take them (`consegna`: the run has reduced columns of its own).
EsitoCopertura SenzaMemoria(Corsa& corsa, bool consegna = true) {
    if (consegna) try { corsa.consegna(); } catch (const std::bad_alloc&) {}
    return Fallimento(MemoriaEsaurita, corsa.barra());
}

void ControllaPunti(int T) {
    if (T < 1 || T > 6) throw std::invalid_argument("cover points 1..6");
}

// The row of the incidence table whose widening would pass the memory budget (0: none does).
// `conteggi`: the list's counts at P points, when they were made to find it.
std::int32_t RigaSenzaMemoria(Universo& u, const Posizioni& lista, int P, std::uint64_t memoria, Squadra& squadra,
                              std::optional<Conteggi>& conteggi) {
    const std::uint64_t righe = static_cast<std::uint64_t>(u.n());
    const std::uint64_t massimoK = memoria / (2 * righe);
    if (lista.size() <= massimoK) return 0;   // no row can need more entries than there are listed columns
    // ... nor more than the columns near it.
    if (Indice::Vicinato(P, u.m()) * double(u.molteplicita()) <= double(massimoK)) return 0;
    conteggi.emplace(u, P);
    conteggi->aggiungi(lista.data(), lista.size(), 1, squadra);
    // The first such row of each thread's share; the first of them.
    std::vector<std::int32_t> prime(static_cast<std::size_t>(squadra.thread()), 0);
    squadra.dividi(u.n(), [&](int p, std::int64_t da, std::int64_t a) {
        for (auto i = static_cast<std::int32_t>(da + 1); i <= a; ++i)
            if (static_cast<std::uint64_t>(conteggi->punteggio(i)) > massimoK) {
                prime[static_cast<std::size_t>(p)] = i;
                return;
            }
    });
    for (std::int32_t i : prime)
        if (i > 0) return i;
    return 0;
}

} // namespace

EsitoCopertura ProseguiRiduzione(Sistema& s, std::int16_t PuntiGaranzia, Avanzamento& barra,
                                 const CallbackAvanzamento& avanzamento, const ImpostazioniCopertura& impostazioni) {
    ControllaPunti(PuntiGaranzia);
    Corsa corsa(s, avanzamento, barra);
    if (auto rifiuto = Rifiuto(corsa, s, true)) return *rifiuto;
    bool caricate = false;   // the reduced columns in the run's own list
    try {
        corsa.caricaRidotte();
        caricate = true;
        EsitoCopertura esito = Concludi(corsa, corsa.prosegui(PuntiGaranzia));
        barra = esito.barra;
        return esito;
    } catch (const std::bad_alloc&) {
        return SenzaMemoria(corsa, caricate);
    }
}

EsitoCopertura RiduzioneCopertura(Sistema& s, int punti, Compressione compressione, ParametriRiduzione& parametri,
                                  const CallbackAvanzamento& avanzamento, const ImpostazioniCopertura& impostazioni,
                                  const CallbackErrore& errore) {
    ControllaPunti(punti);
    const std::int32_t n = s.NumCondizionate;
    Corsa corsa(s, avanzamento, Avanzamento{});
    if (auto rifiuto = Rifiuto(corsa, s, false)) {
        // As the quick reduction does with columns it can't compare.
        if (rifiuto->errore == IndiceFuoriIntervallo) s.Ridotte.svuota(6);
        return *rifiuto;
    }

    // Phase 1: the quick reduction.
    s.Interrompi = false;
    std::int16_t soglia = static_cast<std::int16_t>(punti);
    std::int16_t metodo = 1;
    switch (compressione) {
    case Compressione::Minima: parametri = {false, 5}; break;
    case Compressione::Media: parametri = {false, 2}; metodo = 0; break;
    case Compressione::Massima: parametri = {true, 0}; soglia = static_cast<std::int16_t>(punti - 2); break;
    }
    corsa.imposta(0, MassimoBarraRiduzione(n, metodo, parametri.RiduzioneAl100), 1, 3);
    corsa.mostra();
    CallbackAvanzamento fase1;
    if (avanzamento) {
        fase1 = [&](const Avanzamento& a) {
            Avanzamento b = a;
            b.fase = 1;
            b.fasi = 3;
            return avanzamento(b);
        };
    }
    const EsitoRiduzione rapida = RiduciSistema(s, soglia, metodo, parametri, fase1, &corsa.squadra());
    corsa.imposta(rapida.barra.valore, rapida.barra.massimo, 1, 3);
    if (rapida.stato == StatoRiduzione::Fallita && errore) errore(rapida.messaggio);
    if (s.Interrompi) {
        EsitoCopertura esito;
        esito.stato = StatoRiduzione::Interrotta;
        esito.barra = corsa.barra();
        return esito;
    }
    try {
        corsa.caricaRidotte();
        Posizioni lista = corsa.elencaScoperte(punti);
        if (lista.empty()) return Concludi(corsa, true);

        // Phase 2: the incidence table, as far as the memory budget lets it grow.
        corsa.imposta(0, n, 2, 3);
        corsa.eventi();
        std::optional<Conteggi> contati;
        const std::int32_t senzaMemoria =
            RigaSenzaMemoria(corsa.universo(), lista, punti, impostazioni.memoriaTabella, corsa.squadra(), contati);
        if (senzaMemoria == 0) contati.reset();
        const std::int32_t ultimaRiga = senzaMemoria > 0 ? senzaMemoria - 1 : n;
        for (std::int32_t i = 20; i <= ultimaRiga; i += 20) {
            corsa.avanza(i);
            corsa.eventi();
            if (corsa.fermata()) return Concludi(corsa, false);
        }
        if (senzaMemoria > 0) {
            return Concludi(corsa, corsa.riduciColonneScoperte(punti, lista, std::move(contati)));
        }

        // Phase 3: the greedy cover.
        return Concludi(corsa, corsa.coperturaAvida(lista, punti, impostazioni.posizioniTabella));
    } catch (const std::bad_alloc&) {
        return SenzaMemoria(corsa);
    }
}

EsitoCopertura RiduzioneCompressa2(Sistema& s, int punti, ParametriRiduzione& parametri,
                                   const CallbackAvanzamento& avanzamento, const ImpostazioniCopertura& impostazioni) {
    ControllaPunti(punti);
    const std::int32_t n = s.NumCondizionate;
    Corsa corsa(s, avanzamento, Avanzamento{});
    if (auto rifiuto = Rifiuto(corsa, s, false)) return *rifiuto;
    s.DescrizioneSistema = DescrizioneGaranzia(punti);
    parametri.LivelloCompressione = 10;
    parametri.RiduzioneAl100 = true;
    PreparaSistemaRiduzione(s);
    s.Interrompi = false;
    bool completa = false;
    try {
        // Phase 1: the columns the first one leaves uncovered.
        const std::uint8_t* seme = s.Condizionate.colonna(1);
        corsa.aggiungi(seme);
        corsa.imposta(0, n, 1, 2);
        corsa.eventi();
        const Maschera m(seme);
        const Posizioni lista = corsa.elencaSe([&](std::int32_t c) { return m.conta(s.Condizionate.colonna(c)) < punti; });
        // The bar moves every 100 columns, as when they were compared one by one.
        completa = true;
        for (std::int32_t c = 100; c <= n; c += 100) {
            corsa.avanza(c);
            corsa.eventi();
            if (corsa.fermata()) {
                completa = false;
                break;
            }
        }
        // Phase 2: the greedy completion.
        if (completa && !lista.empty()) {
            corsa.imposta(0, static_cast<std::int64_t>(lista.size()), 2, 2);
            corsa.eventi();
            completa = corsa.completamento(lista, punti);
        }
        EsitoCopertura esito = Concludi(corsa, completa);
        if (!completa) DescriviRiduzioneIncompleta(s);
        return esito;
    } catch (const std::bad_alloc&) {
        EsitoCopertura esito = SenzaMemoria(corsa);
        DescriviRiduzioneIncompleta(s);
        return esito;
    }
}

} // namespace quintora
