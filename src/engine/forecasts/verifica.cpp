/*
 * Replays a forecast method over a window of past draws and tallies the wins. VerificaPronostici
 * drives the loop: for each draw i it asks the callbacks for the step's values, builds the
 * forecast with one of the three Pronostico functions or the random picker, scores it with
 * PuntiDopo against the next draw, and updates the tally. The statistical and frequency methods
 * work through the shared StatisticheArchivio, so each step overwrites what the previous step left
 * there. TestoVincita and TestoRisultato format a list line and the summary.
 */
#include "engine/forecasts/verifica.h"

namespace quintora {

NumeriScelti PronosticoStatisticoMedie(StatisticheArchivio& s, const ArchivioPronostici& a, std::int32_t i,
                                       std::int32_t W, int N, TabellaPronostico* tabella) {
    const StatistichePronostico st = CalcolaStatistichePronostico(s, a, i, W);
    if (tabella) *tabella = st.righe;
    NumeriScelti scelti;
    ScegliRitFreq(s, a, i, W, N, st.ritardi, scelti);
    return scelti;
}

NumeriScelti PronosticoStatisticoPosizioni(StatisticheArchivio& s, const ArchivioPronostici& a, std::int32_t i,
                                           std::int32_t W, int N, TabellaPronostico* tabella) {
    const StatistichePronostico st = CalcolaStatistichePronostico(s, a, i, W);
    if (tabella) *tabella = st.righe;
    NumeriScelti scelti;
    ScegliPosizioniRitardo(st.righe, N, scelti);
    return scelti;
}

NumeriScelti PronosticoFreqRit(StatisticheArchivio& s, const ArchivioPronostici& a, std::int32_t i,
                               const ValoriPasso& v) {
    NumeriScelti scelti;
    // The delay ranking is copied into a local array before Elabora2 runs on the same statistics.
    // That keeps the first pick intact when ConteggioNumeri is refilled for the second. Slot 0 of
    // the array stays unused.
    Elabora(s, a, i, 0);
    ValoriNumeri perRitardo{};
    for (int k = 1; k <= 90; ++k) perRitardo[static_cast<std::size_t>(k)] = s.ClassificaNumeri(k, 2);
    // Both picks add to the same selection: the delayed quota first, taken from the ranking, then
    // the frequent quota.
    const QuoteRitFreq q = CalcolaQuote(v.N, v.percentualeRitardo, v.percentualeFrequenti);
    ScegliDaClassifica(perRitardo, q.ritardati, scelti);
    Elabora2(s, a, i, 500);
    ScegliDaClassifica(s.ConteggioNumeri, q.frequenti, scelti);
    return scelti;
}

int PuntiDopo(const ArchivioPronostici& a, std::int32_t i, const NumeriScelti& scelti) {
    // p is the archive index that FinoA gives for i. The forecast is scored on the element after
    // p, so a forecast made as of the last element scores 0.
    const std::int32_t p = a.FinoA(i);
    return p < a.dimensione() ? scelti.punti(a.at(p + 1)) : 0;
}

RisultatoVerifica VerificaPronostici(StatisticheArchivio& s, const ArchivioPronostici& a, GeneratoreCasuale& g,
                                     TipologiaPronostico tipo, std::int32_t T, std::int32_t M, std::int32_t W,
                                     const RichiamiVerifica& richiami) {
    RisultatoVerifica r;
    // Intervals start one draw before the window, so the first win counts from there. With T 100
    // and M 20 the steps are 80..99, precedente is 79, and a win at 85 reports 6.
    std::int32_t precedente = T - M - 1;
    for (std::int32_t i = T - M; i <= T - 1; ++i) {
        if (richiami.primaDelPasso) richiami.primaDelPasso();
        const ValoriPasso v = richiami.valori ? richiami.valori() : ValoriPasso{};
        NumeriScelti scelti;
        switch (tipo) {
        case TipologiaPronostico::StatisticoMedie:
            // A fresh table is made at each step, so the result keeps only the last step's table.
            r.tabella.emplace();
            scelti = PronosticoStatisticoMedie(s, a, i, W, v.N, &*r.tabella);
            break;
        case TipologiaPronostico::StatisticoPosizioni:
            r.tabella.emplace();
            scelti = PronosticoStatisticoPosizioni(s, a, i, W, v.N, &*r.tabella);
            break;
        case TipologiaPronostico::FreqRit: scelti = PronosticoFreqRit(s, a, i, v); break;
        case TipologiaPronostico::Casuale: ScegliCasuali(g, v.N, scelti); break;
        }
        const int punti = PuntiDopo(a, i, scelti);
        // The int points are compared with P as a double; any step at or above it is a win.
        if (punti >= v.P) {
            const VincitaVerifica vinta{i, punti, i - precedente};
            if (richiami.vincita) richiami.vincita(vinta);
            r.sommaIntervalli += i - precedente;
            precedente = i;
            ++r.vincite;
        }
        // A stop returns the tally so far with esito Interrotta; a run that reaches its end stays
        // Completa.
        if (richiami.dopoIlPasso && !richiami.dopoIlPasso(i)) {
            r.esito = EsitoVerifica::Interrotta;
            return r;
        }
    }
    return r;
}

std::string TestoVincita(const VincitaVerifica& v) {
    return "Estrazione: " + std::to_string(v.estrazione) + " - Punti: " + std::to_string(v.punti) +
           " - Numero estrazioni trascorse dalla precedente: " + std::to_string(v.trascorse);
}

std::string TestoRisultato(std::int32_t vincite, std::int64_t sommaIntervalli) {
    // With no wins the text is empty, which also avoids a division by zero. The mean is truncated:
    // 2 wins with intervals summing to 31 give 15.
    if (vincite <= 0) return {};
    return "Numero Vincite Effettuate: " + std::to_string(vincite) +
           " - Media numero estrazioni tra una vincita e l'altra: " + std::to_string(sommaIntervalli / vincite);
}

} // namespace quintora
