/*
 * Re-checks a column table against six winning numbers and a jolly in the simplest way.
 * SchedinaLetterale places a column on its slip. SpogliaLetterale scores each column, plus the six
 * sub-columns of a seven-number column, and collects the category counts and the text line of
 * every score of 2 or more.
 */
#include "spoglio_letterale.h"

#include <algorithm>

namespace quintora::prova {

std::array<std::int32_t, 2> SchedinaLetterale(std::int32_t j, std::int32_t N, std::int32_t numSchede) {
    std::int32_t s = 1, pos = 0;
    // Gives slip ceil(j/5) and position (j-1)%5+1; j=7 gives slip 2, position 2.
    for (std::int32_t k = 1; k <= j; ++k) {
        if (++pos > 5) {
            ++s;
            pos = 1;
        }
    }
    // The last slip would hold one column. With N=6 and two slips, column 5 becomes slip 2
    // position 1 and column 6 becomes slip 2 position 2.
    if (N - 5 * (numSchede - 1) == 1) {
        if (j == N - 1) return {s + 1, 1};
        if (j == N) return {s, 2};
    }
    return {s, pos};
}

SpoglioLetterale SpogliaLetterale(const TabellaColonne& insieme, std::int32_t N, std::int32_t numSchede,
                                  const std::array<int, 6>& vincenti, int jolly) {
    SpoglioLetterale r;
    const bool settine = insieme.righe() == 7;
    auto controlla = [&](const std::vector<int>& sei, std::int32_t j) {
        int punti = 0;
        for (int n : sei) {
            bool trovato = false;
            // Values outside 1..90 never match, and a winning number typed twice still adds only
            // one point per column number.
            for (int v : vincenti)
                if (v >= 1 && v <= 90 && v == n) trovato = true;
            if (trovato) ++punti;
        }
        std::string testa;
        int indice;
        if (punti == 5 && std::find(sei.begin(), sei.end(), jolly) != sei.end()) {
            indice = 1;
            testa = "5+1.  ";
        } else {
            // Maps 6 to index 0, then 5 to 2, 4 to 3, down to 0 to 7; index 1 is taken by 5+1
            // above.
            indice = punti == 6 ? 0 : 7 - punti;
            testa = std::to_string(punti) + ".    ";
        }
        ++r.conteggi[static_cast<std::size_t>(indice)];
        if (punti < 2) return;
        const auto [scheda, posizione] = SchedinaLetterale(j, N, numSchede);
        std::string numero = " " + std::to_string(scheda);
        while (numero.size() < 12) numero += ' ';
        const std::string parola = settine && indice != 1 ? "colonna n° " : "sestina n° ";
        r.righe.push_back(testa + "Schedina n°" + numero + parola + " " + std::to_string(posizione));
    };
    for (std::int32_t j = 1; j <= N; ++j) {
        std::vector<int> numeri;
        for (int riga = 1; riga <= insieme.righe(); ++riga) numeri.push_back(insieme(riga, j));
        controlla(std::vector<int>(numeri.begin(), numeri.begin() + 6), j);
        if (!settine || numeri[6] == 0) continue;
        // Each of the six sub-columns drops one of rows 6 down to 1 and always keeps row 7.
        for (int senza = 6; senza >= 1; --senza) {
            std::vector<int> sei;
            for (int riga = 1; riga <= 7; ++riga)
                if (riga != senza) sei.push_back(numeri[static_cast<std::size_t>(riga - 1)]);
            controlla(sei, j);
        }
    }
    return r;
}

} // namespace quintora::prova
