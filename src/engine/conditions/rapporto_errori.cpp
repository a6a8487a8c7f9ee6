/*
 * Builds the readable report of failed conditions for one column. ColonnaDelRapporto turns the
 * checking window's six box texts into numbers. CondizioniErrate sorts them, runs each active
 * kind's test from the evaluator and writes one line per failing item. Unlike the evaluator it
 * neither stops at a failure nor applies the tolerance, so every failure is listed. It ends with
 * how many of the column's numbers are missing from the forecast.
 */
#include "engine/conditions/rapporto_errori.h"

#include <cmath>

#include "engine/core/colonna_manuale.h"

namespace quintora {

namespace {

// A literal followed by a number written with the place of its sign: "Colonna filtro n°" 3 -> "... 3".
std::string ConNumero(const char* testo, int n) { return std::string(testo) + (n < 0 ? "" : " ") + std::to_string(n); }

// Position (1..n) of each number in the forecast, 0 when it is not there.
Colonna6 PosizioniNelPronostico(const Colonna6& c, const std::vector<std::int16_t>& pronostico) {
    // Positions count from 1 because element 0 of the forecast is unused, so 0 can mean absent.
    // Example: with forecast elements 1..3 holding 3, 7, 12, a column number 7 gets position 2.
    Colonna6 pos{};
    for (int j = 1; j <= 6; ++j)
        for (std::size_t q = 1; q < pronostico.size(); ++q)
            if (pronostico[q] == c[static_cast<std::size_t>(j)]) pos[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(q);
    return pos;
}

bool DistanzaErrata(const ParametriCondizioni& p, const Colonna6& c, const Colonna6& pos) {
    const bool perSegni = p.ParDistanza[3] != 0;
    for (int g = 1; g <= 5; ++g) {
        const auto a = static_cast<std::size_t>(g), b = static_cast<std::size_t>(g + 1);
        if (perSegni && (pos[a] == 0 || pos[b] == 0)) continue;
        // By units the gap is the difference of the numbers; by signs it is the difference of
        // their forecast positions. Example: 10 and 14 give 4 by units, but at forecast positions
        // 3 and 5 they give 2 by signs.
        const int d = perSegni ? pos[b] - pos[a] : c[b] - c[a];
        if (d < p.ParDistanza[1] || d > p.ParDistanza[2]) return true;
    }
    return false;
}

} // namespace

std::optional<std::array<int, 6>> ColonnaDelRapporto(const std::array<std::string, 6>& caselle) {
    std::array<int, 6> numeri{};
    std::array<bool, 91> presente{};
    for (std::size_t i = 0; i < 6; ++i) {
        // The negated range test below also rejects a NaN, since every comparison with it is
        // false.
        const double v = std::nearbyint(ValoreCasella(caselle[i]));
        if (!(v >= 0 && v <= 90)) return std::nullopt;
        const int n = static_cast<int>(v);
        // Zero may repeat, because several empty boxes all read 0; only a number 1..90 seen twice
        // rejects the column.
        if (n > 0 && presente[static_cast<std::size_t>(n)]) return std::nullopt;
        presente[static_cast<std::size_t>(n)] = true;
        numeri[i] = n;
    }
    return numeri;
}

RapportoErrori CondizioniErrate(const ParametriCondizioni& p, std::array<int, 6> numeri,
                                const std::vector<std::int16_t>& pronostico) {
    RapportoErrori r;
    // Sorting gives the ascending order every test expects; the report column is 1-based, with
    // element 0 left at 0.
    std::sort(numeri.begin(), numeri.end());
    for (std::size_t j = 0; j < 6; ++j) r.colonna[j + 1] = static_cast<std::int16_t>(numeri[j]);
    const Colonna6& c = r.colonna;
    auto& righe = r.condizioni;
    if (p.attiva(CondNumeriFissi))
        for (int k = 1; k <= p.numeroFissi(); ++k) {
            const std::int16_t f = p.NumeriFissi[static_cast<std::size_t>(k)];
            if (NumeroFissoMancante(f, c)) righe.push_back(ConNumero("Numero fisso errato:", f));
        }
    if (p.attiva(CondDistanza) && DistanzaErrata(p, c, PosizioniNelPronostico(c, pronostico))) righe.emplace_back("Distanza");
    if (p.attiva(CondConsecutivita) && ConsecutivitaErrata(p, c)) righe.emplace_back("Consecutività");
    if (p.attiva(CondInterruzioni) && InterruzioniErrate(p, c)) righe.emplace_back("Interruzioni");
    if (p.attiva(CondGruppi) && GruppiErrati(p, c)) righe.emplace_back("GruppiPD");
    if (p.attiva(CondPosizioni))
        for (int q = 1; q <= 6; ++q)
            if (PosizioneErrata(p, q, c)) righe.push_back("Posizioni dei numeri: " + std::to_string(q));
    if (p.attiva(CondColonneFiltro))
        for (int k = 1; k <= p.numeroColonneFiltro(); ++k)
            if (ColonnaFiltroErrata(p, k, c)) righe.push_back(ConNumero("Colonna filtro n°", k));
    if (p.attiva(CondSestineRecenti) && SestineRecentiErrate(p, c)) righe.emplace_back("Punti su sestine");
    if (p.attiva(CondSezioni))
        for (int k = 1; k <= p.numeroSezioni(); ++k)
            if (SezioneErrata(p, k, c)) righe.push_back(ConNumero("Sezione n° ", k));
    if (p.attiva(CondSomma) && SommaErrata(p, c)) righe.emplace_back("Somma");
    if (p.attiva(CondPariDispari) && PariDispariErrato(p, c)) righe.emplace_back("Pari e Dispari");
    // Delay and frequency get separate lines, although the evaluator counts either one as a single
    // failure of kind 15.
    if (p.attiva(CondRitardoFrequenza)) {
        if (MediaRitardoErrata(p, c)) righe.emplace_back("Media Ritardo");
        if (MediaFrequenzaErrata(p, c)) righe.emplace_back("Media Frequenza");
    }
    if (p.attiva(CondInterruzioniPD) && InterruzioniPDErrate(p, c)) righe.emplace_back("InterruzioniPD");
    if (p.attiva(CondSequelePD))
        for (int k = 1; k <= p.numeroSequele(); ++k)
            if (SequelaErrata(p, k, c)) righe.push_back(ConNumero("Sequela n° ", k));

    // Counts the column numbers equal to some forecast element 1..n. Example: four matches give
    // "Numeri non in pronostico: 2".
    int inPronostico = 0;
    for (std::size_t q = 1; q < pronostico.size(); ++q)
        for (int j = 1; j <= 6; ++j)
            if (pronostico[q] == c[static_cast<std::size_t>(j)]) ++inPronostico;
    r.pronostico = inPronostico == 6 ? "Tutti i numeri sono in pronostico"
                                     : ConNumero("Numeri non in pronostico:", 6 - inPronostico);
    // A passing column still yields exactly one line, the fixed message.
    if (righe.empty()) righe.emplace_back(NessunaCondizioneErrata);
    return r;
}

} // namespace quintora
