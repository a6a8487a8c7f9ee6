#include "engine/printing/schedine.h"

#include <algorithm>

#include "engine/checking/schedine.h"

namespace quintora {

std::int32_t NumeroSchedeColonne(std::int32_t colonne) {
    if (colonne <= 0) return 0;
    return colonne / 5 + (colonne % 5 != 0 ? 1 : 0);
}

ColonneScheda ColonneDellaScheda(std::int32_t colonne, std::int32_t scheda) {
    // The columns that the one placing rule puts on this slip: they lie among 5 (k - 1) .. 5 k.
    ColonneScheda cs;
    if (scheda < 1 || scheda > NumeroSchedeColonne(colonne)) return cs;
    const std::int32_t da = std::max<std::int32_t>(1, 5 * (scheda - 1)), a = std::min<std::int32_t>(colonne, 5 * scheda);
    for (std::int32_t j = da; j <= a; ++j) {
        if (PostoDellaColonna(colonne, j).scheda != scheda) continue;
        if (cs.quante == 0) cs.prima = j;
        ++cs.quante;
    }
    return cs;
}

PostoColonna PostoDellaColonna(std::int32_t colonne, std::int32_t colonna) {
    if (colonna < 1 || colonna > colonne) return {};
    // The rule the checking numbers winning columns by, on the slips of this same set; a set of
    // one column has its one slip with the column in panel 1.
    const PostoInSchedina p = PosizioneInSchedina(colonna, colonne, colonne >= 2 ? NumeroSchedeColonne(colonne) : 0);
    return {p.scheda, static_cast<int>(p.posizione)};
}

CellaNumero CellaDelNumero(int numero) {
    const int riga = (numero - 1) / 15;
    return {riga, numero - 15 * riga};
}

PuntoMm PosizioneStampaNumero(const Calibrazione& c, int pannello, int numero) {
    const CellaNumero cella = CellaDelNumero(numero);
    const float passoX = static_cast<float>(c.passoOrizzontale + 0.36);
    const float passoY = static_cast<float>(c.passoVerticale + 0.22);
    const float x = static_cast<float>(c.margineSinistro - 13) + static_cast<float>(cella.colonna) * passoX;
    const float y = static_cast<float>(c.margineSuperiore - 1) + 7.0f * passoY * static_cast<float>(pannello - 1) +
                    static_cast<float>(cella.riga) * passoY;
    return {x, y};
}

PuntoMm PosizioneAnteprimaNumero(const Calibrazione& c, int pannello, int numero) {
    const CellaNumero cella = CellaDelNumero(numero);
    return {c.margineSinistro + (cella.colonna - 1) * c.passoOrizzontale,
            c.margineSuperiore + c.passoVerticale * (7 * (pannello - 1) + cella.riga + 1)};
}

} // namespace quintora
