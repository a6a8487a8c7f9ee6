/*
 * Checks how a run of columns is split into slips: five per slip, except that a last slip of one
 * turns the last two slips into 4 and 2. It also checks that each column maps back to its slip and
 * place. SchedeLetterali restates the rule and serves as the expected result for every count from
 * 1 to 60. A last test checks mark positions in millimetres, for print and for preview, under the
 * default Calibrazione.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/printing/schedine.h"

namespace quintora {
namespace {

// The rule as written: five to a slip; when the last slip would hold one column, the slip before
// it keeps four and the last holds the last two.
std::vector<int> SchedeLetterali(int n) {
    // With 11, the loop gives 5,5,1 and the fix gives 5,4,2. With 6, 5,1 becomes 4,2. A single
    // slip of 1 stays as it is.
    std::vector<int> schede;
    for (int resto = n; resto > 0; resto -= 5) schede.push_back(resto >= 5 ? 5 : resto);
    if (schede.size() >= 2 && schede.back() == 1) {
        schede[schede.size() - 2] = 4;
        schede.back() = 2;
    }
    return schede;
}

TEST(Schedine, ColonnePerSchedaSeguonoLaRegola) {
    struct Caso {
        int colonne;
        std::vector<int> attese;
    };
    const Caso casi[] = {{1, {1}}, {2, {2}}, {5, {5}}, {6, {4, 2}}, {7, {5, 2}}, {10, {5, 5}}, {11, {5, 4, 2}},
                         {16, {5, 5, 4, 2}}};
    for (const Caso& c : casi) {
        std::vector<int> ottenute;
        // Slips are numbered from 1 up to NumeroSchedeColonne.
        for (int k = 1; k <= NumeroSchedeColonne(c.colonne); ++k) ottenute.push_back(ColonneDellaScheda(c.colonne, k).quante);
        EXPECT_EQ(ottenute, c.attese) << c.colonne << " colonne";
    }
}

TEST(Schedine, OgniColonnaSuUnaSolaSchedaInOrdine) {
    for (int n = 1; n <= 60; ++n) {
        const std::vector<int> attese = SchedeLetterali(n);
        ASSERT_EQ(NumeroSchedeColonne(n), static_cast<int>(attese.size())) << n;
        int colonna = 1;
        for (int k = 1; k <= NumeroSchedeColonne(n); ++k) {
            const ColonneScheda cs = ColonneDellaScheda(n, k);
            EXPECT_EQ(cs.prima, colonna) << n << " scheda " << k;
            EXPECT_EQ(cs.quante, attese[static_cast<std::size_t>(k - 1)]) << n << " scheda " << k;
            // Walks the columns in order. Each one must map to (slip, place within the slip), both
            // counted from 1, with no gaps.
            for (int q = 1; q <= cs.quante; ++q, ++colonna)
                EXPECT_EQ(PostoDellaColonna(n, colonna), (PostoColonna{k, q})) << n << " colonna " << colonna;
        }
        EXPECT_EQ(colonna, n + 1) << n;
    }
    // A slip past the end holds 0 columns, and a column past n maps to a default PostoColonna.
    EXPECT_EQ(ColonneDellaScheda(6, 3).quante, 0);
    EXPECT_EQ(PostoDellaColonna(6, 7), PostoColonna{});
}

TEST(Schedine, PosizioniDeiSegniConLaCalibrazioneDiFabbrica) {
    const Calibrazione c;
    struct Caso {
        int pannello, numero;
        double xStampa, yStampa, xAnteprima, yAnteprima;
    };
    // Print and preview positions use different bases and steps. The panel-2 case is written as
    // base plus step multiples: print moves 8 steps of 2.79 and preview moves 9 steps of 2.57.
    const Caso casi[] = {{1, 1, 0.86, 22.82, 9, 26.39}, {5, 90, 68.9, 114.89, 72, 111.2}, {1, 15, 68.9, 22.82, 72, 26.39},
                         {2, 16, 0.86, 22.82 + 8 * 2.79, 9, 23.82 + 9 * 2.57}};
    for (const Caso& k : casi) {
        const PuntoMm s = PosizioneStampaNumero(c, k.pannello, k.numero);
        const PuntoMm a = PosizioneAnteprimaNumero(c, k.pannello, k.numero);
        EXPECT_NEAR(s.x, k.xStampa, 1e-4) << k.numero;
        EXPECT_NEAR(s.y, k.yStampa, 1e-4) << k.numero;
        EXPECT_NEAR(a.x, k.xAnteprima, 1e-9) << k.numero;
        EXPECT_NEAR(a.y, k.yAnteprima, 1e-9) << k.numero;
    }
    // 76 lands in column 1, so it starts a row.
    EXPECT_EQ(CellaDelNumero(76).riga, 5);
    EXPECT_EQ(CellaDelNumero(76).colonna, 1);
}

} // namespace
} // namespace quintora
