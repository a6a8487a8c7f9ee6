#include "engine/reduction/garanzia_matrice.h"

#include <algorithm>
#include <array>

#include "engine/persistence/file_matrice.h"
#include "engine/reduction/combinazioni.h"

namespace quintora {

namespace {

constexpr const char* Consiglio =
    " Impostare il pronostico su cui le colonne sono state sviluppate, oppure sviluppare di nuovo il sistema, "
    "prima di esportarlo come matrice.";

// Position (0-based) of each number in the forecast, -1 for a number that is not in it.
std::array<int, 91> posizioni(const std::vector<std::int16_t>& pronostico) {
    std::array<int, 91> p;
    p.fill(-1);
    for (std::size_t i = 1; i < pronostico.size(); ++i)
        if (pronostico[i] >= 1 && pronostico[i] <= 90) p[static_cast<std::size_t>(pronostico[i])] = static_cast<int>(i) - 1;
    return p;
}

// Whether the conditioned columns are every column of the forecast, each once: as many as C(n, 6),
// each six ascending forecast numbers, each after the one before in the order of the development.
bool sviluppoIntero(const Sistema& s) {
    const int n = s.dimensionePronostico();
    if (n < 6 || s.NumCondizionate != static_cast<std::int64_t>(binomiali.c[static_cast<std::size_t>(n)][6]) ||
        s.Condizionate.capacita() < s.NumCondizionate || s.Condizionate.righe() != 6)
        return false;
    const auto pos = posizioni(s.NumeriPronostico);
    const std::uint8_t* prima = nullptr;
    for (std::int32_t c = 1; c <= s.NumCondizionate; ++c) {
        const std::uint8_t* col = s.Condizionate.colonna(c);
        for (int r = 0; r < 6; ++r)
            if (col[r] > 90 || pos[col[r]] < 0 || (r > 0 && col[r] <= col[r - 1])) return false;
        if (prima && !std::lexicographical_compare(prima, prima + 6, col, col + 6)) return false;
        prima = col;
    }
    return true;
}

} // namespace

std::string ColonneFuoriPronostico(const Sistema& s) {
    const auto pos = posizioni(s.NumeriPronostico);
    std::array<bool, 91> usato{};
    for (std::int32_t c = 1; c <= s.Ridotte.capacita(); ++c)
        for (int r = 0; r < s.Ridotte.righe(); ++r) {
            const int x = s.Ridotte.colonna(c)[r];
            if (x > 90 || pos[static_cast<std::size_t>(x)] < 0)
                return "Le colonne ridotte non sono del pronostico impostato: la colonna ridotta " + std::to_string(c) +
                       " contiene il numero " + std::to_string(x) + ", che non è nel pronostico." + Consiglio;
            usato[static_cast<std::size_t>(x)] = true;
        }
    auto mancanti = [&] {
        int m = 0;
        for (std::size_t i = 1; i < s.NumeriPronostico.size(); ++i) m += !usato[static_cast<std::size_t>(s.NumeriPronostico[i])];
        return m;
    };
    const std::int32_t condizionate = std::min(s.NumCondizionate, s.Condizionate.capacita());
    // The conditioned columns are gone through only as long as a forecast number is still missing.
    for (std::int32_t c = 1, controllo = 0; c <= condizionate; ++c) {
        for (int r = 0; r < s.Condizionate.righe(); ++r) usato[std::min<std::size_t>(s.Condizionate.colonna(c)[r], 90)] = true;
        if (++controllo == 4096) {
            controllo = 0;
            if (mancanti() == 0) break;
        }
    }
    std::string elenco;
    int quanti = 0;
    for (std::size_t i = 1; i < s.NumeriPronostico.size(); ++i)
        if (!usato[static_cast<std::size_t>(s.NumeriPronostico[i])]) {
            elenco += (quanti++ == 0 ? "" : ", ") + std::to_string(s.NumeriPronostico[i]);
        }
    if (quanti == 0) return {};
    return std::string("Le colonne ridotte non sono del pronostico impostato: ") +
           (quanti == 1 ? "il numero " + elenco + " del pronostico non è" : "i numeri " + elenco + " del pronostico non sono") +
           " in nessuna colonna del sistema." + Consiglio;
}

int GaranziaCalcolata(const TabellaColonne& colonne, const std::vector<std::int16_t>& pronostico, std::int64_t limite) {
    const int n = static_cast<int>(pronostico.size()) - 1;
    if (n < 6) return 0;
    if (static_cast<std::int64_t>(binomiali.c[static_cast<std::size_t>(n)][6]) > limite) return -1;
    const auto pos = posizioni(pronostico);
    // C(p, k + 1): the part of a group's index that its (k+1)-th smallest position p gives.
    auto indice = [](const std::array<int, 6>& p, const std::array<std::uint8_t, 6>& scelti, int t) {
        std::uint32_t i = 0;
        for (int k = 0; k < t; ++k)
            i += binomiali.c[static_cast<std::size_t>(p[scelti[static_cast<std::size_t>(k)]])][static_cast<std::size_t>(k + 1)];
        return i;
    };
    // Level t: one bit for every t positions that lie together in some column.
    // Six points for every draw need every draw among the columns; level 6 is kept only then.
    const int livelli = colonne.capacita() >= static_cast<std::int64_t>(binomiali.c[static_cast<std::size_t>(n)][6]) ? 6 : 5;
    std::array<std::vector<std::uint64_t>, 7> insieme;
    for (int t = 1; t <= livelli; ++t)
        insieme[static_cast<std::size_t>(t)].assign((binomiali.c[static_cast<std::size_t>(n)][static_cast<std::size_t>(t)] + 63) / 64, 0);
    for (std::int32_t c = 1; c <= colonne.capacita(); ++c) {
        std::array<int, 6> p{};
        bool dentro = colonne.righe() == 6;
        for (int r = 0; r < 6 && dentro; ++r) {
            const int x = colonne.colonna(c)[r];
            dentro = x <= 90 && pos[static_cast<std::size_t>(x)] >= 0;
            if (dentro) p[static_cast<std::size_t>(r)] = pos[static_cast<std::size_t>(x)];
        }
        std::sort(p.begin(), p.end());
        // A column not wholly of the forecast gives no guarantee to count on.
        if (!dentro || std::adjacent_find(p.begin(), p.end()) != p.end()) continue;
        for (int t = 1; t <= livelli; ++t)
            for (int g = 0; g < scelte.quante[static_cast<std::size_t>(t)]; ++g) {
                const std::uint32_t i = indice(p, scelte.pos[static_cast<std::size_t>(t)][static_cast<std::size_t>(g)], t);
                insieme[static_cast<std::size_t>(t)][i / 64] |= std::uint64_t{1} << (i % 64);
            }
    }
    // The points only go down as the draws go by; a neighbouring draw is often met by the same
    // group of positions, which is tried first.
    int punti = livelli;
    int ultimo = 0;
    std::array<int, 6> d{};
    auto raggiunge = [&](int t) {
        const auto& bit = insieme[static_cast<std::size_t>(t)];
        const int quante = scelte.quante[static_cast<std::size_t>(t)];
        if (ultimo >= quante) ultimo = 0;
        for (int k = 0; k < quante; ++k) {
            const int g = (ultimo + k) % quante;
            const std::uint32_t i = indice(d, scelte.pos[static_cast<std::size_t>(t)][static_cast<std::size_t>(g)], t);
            if (bit[i / 64] >> (i % 64) & 1u) {
                ultimo = g;
                return true;
            }
        }
        return false;
    };
    for (d[0] = 0; d[0] < n - 5; ++d[0])
        for (d[1] = d[0] + 1; d[1] < n - 4; ++d[1])
            for (d[2] = d[1] + 1; d[2] < n - 3; ++d[2])
                for (d[3] = d[2] + 1; d[3] < n - 2; ++d[3])
                    for (d[4] = d[3] + 1; d[4] < n - 1; ++d[4])
                        for (d[5] = d[4] + 1; d[5] < n; ++d[5]) {
                            while (punti > 0 && !raggiunge(punti)) --punti;
                            if (punti == 0) return 0;
                        }
    return punti;
}

int GaranziaEsportata(const Sistema& s, std::int64_t limite) {
    const int descritta = GaranziaDescritta(s.DescrizioneSistema);
    if (descritta > 0 && s.DescrizioneSistema.ends_with(", al 100%") &&
        (s.DescrizioneSistema.ends_with(" numeri), al 100%") || sviluppoIntero(s)))
        return descritta;
    return std::max(GaranziaCalcolata(s.Ridotte, s.NumeriPronostico, limite), 0);
}

} // namespace quintora
