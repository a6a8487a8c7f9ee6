/*
 * Turns the reduction dialog's choices into engine arguments and handles a run's start and its
 * early end. ArgomentiMetodo derives the threshold, method, compression and description in order
 * from the choices. RichiedeConferma gates method 4 only. PreparaSistemaRiduzione resets the
 * system before a run, and DescriviRiduzioneIncompleta relabels the system when a run stops early.
 */
#include "engine/reduction/avvia_riduzione.h"

#include <string>

namespace quintora {

ArgomentiRiduzione ArgomentiMetodo(const SceltaRiduzione& scelta, std::int16_t livello, std::int32_t numCondizionate) {
    ArgomentiRiduzione a;
    a.punti = scelta.punti;
    a.SogliaPunti = static_cast<std::int16_t>(scelta.punti - 1);
    a.descrizione = "N-" + std::to_string(6 - scelta.punti) + " (" + std::to_string(scelta.punti) + " punti)";
    a.parametri.LivelloCompressione = livello;
    a.parametri.RiduzioneAl100 = scelta.al100;
    a.descrizione += scelta.al100 ? ", al 100%" : ", non al 100%";
    if (!a.parametri.RiduzioneAl100) ++a.SogliaPunti;
    if (scelta.metodo == 1) a.MetodoRiduzione = 1;
    if (scelta.metodo == 2 && a.parametri.RiduzioneAl100) {
        a.MetodoRiduzione = 2;
        ++a.SogliaPunti;
    }
    if (scelta.metodo == 3) {
        a.parametri.RiduzioneAl100 = false;
        a.MetodoRiduzione = 3;
        ++a.SogliaPunti;
        a.parametri.LivelloCompressione = 2;
    }
    // Only a level that is still 0 gets a default here. Method 3 never arrives with 0 because it
    // forces 2.
    if (a.parametri.LivelloCompressione == 0 && !a.parametri.RiduzioneAl100) {
        if (scelta.metodo == 1) a.parametri.LivelloCompressione = 5;
        if (scelta.metodo == 2) a.parametri.LivelloCompressione = 19;
    }
    a.massimoBarra = MassimoBarraRiduzione(numCondizionate, a.MetodoRiduzione, a.parametri.RiduzioneAl100);
    return a;
}

bool RichiedeConferma(const SceltaRiduzione& scelta, std::int32_t numCondizionate) {
    if (scelta.metodo != 4) return false;
    return numCondizionate > (scelta.ultra ? 10'000 : 70'000);
}

void PreparaSistemaRiduzione(Sistema& s) {
    s.Settine.svuota(7);
    s.NumEsaminate = 0;
    s.SistemaSalvato = false;
    s.PercentualiCalcolate = false;
}

void DescriviRiduzioneIncompleta(Sistema& s) {
    if (s.Ridotte.capacita() == 0) s.DescrizioneSistema = "Nessuna";
    else s.DescrizioneSistema = s.DescrizioneSistema.substr(0, 13) + ", non completato";
}

} // namespace quintora
