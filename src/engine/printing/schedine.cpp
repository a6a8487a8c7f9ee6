#include "engine/printing/schedine.h"

namespace quintora {

std::int32_t NumeroSchedeColonne(std::int32_t colonne) {
    if (colonne <= 0) return 0;
    return colonne / 5 + (colonne % 5 != 0 ? 1 : 0);
}

ColonneScheda ColonneDellaScheda(std::int32_t colonne, std::int32_t scheda) {
    const std::int32_t schede = NumeroSchedeColonne(colonne);
    if (scheda < 1 || scheda > schede) return {};
    const bool ultimaSingola = schede >= 2 && colonne - 5 * (schede - 1) == 1;
    if (ultimaSingola && scheda == schede - 1) return {5 * (scheda - 1) + 1, 4};
    if (ultimaSingola && scheda == schede) return {colonne - 1, 2};
    const std::int32_t prima = 5 * (scheda - 1) + 1;
    const std::int32_t resto = colonne - prima + 1;
    return {prima, resto < 5 ? static_cast<int>(resto) : 5};
}

PostoColonna PostoDellaColonna(std::int32_t colonne, std::int32_t colonna) {
    if (colonna < 1 || colonna > colonne) return {};
    const std::int32_t schede = NumeroSchedeColonne(colonne);
    const bool ultimaSingola = schede >= 2 && colonne - 5 * (schede - 1) == 1;
    if (ultimaSingola && colonna >= colonne - 1) return {schede, static_cast<int>(colonna - (colonne - 2))};
    const std::int32_t scheda = (colonna - 1) / 5 + 1;
    return {scheda, static_cast<int>(colonna - 5 * (scheda - 1))};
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
