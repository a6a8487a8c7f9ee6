// The counts of the greedy covers on their own: after targets are added and removed, on one thread
// or shared among threads, every column's score is the number of targets it meets in at least T
// numbers, counted one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "engine/reduction/conteggi.h"
#include "riferimento.h"

using namespace quintora;
using namespace quintora::copertura;
using namespace quintora::prova;

TEST(Conteggi, EveryScoreIsTheTargetsMetInAtLeastTNumbers) {
    std::mt19937 rng(4021);
    auto u = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    // ripetuta: how often one column appears again (enough, with 12 numbers, that the counts of the
    // sets of five no longer fit a byte).
    struct Caso { int numeri; int ripetuta; };
    const Caso casi[] = {{8, 0}, {10, 0}, {12, 0}, {11, 3}, {12, 60}};
    for (const Caso& caso : casi)
        for (int T = 2; T <= 5; ++T) {
            std::vector<int> numeri(90);
            std::iota(numeri.begin(), numeri.end(), 1);
            std::shuffle(numeri.begin(), numeri.end(), rng);
            numeri.resize(static_cast<std::size_t>(caso.numeri));
            std::sort(numeri.begin(), numeri.end());
            std::vector<Col> colonne;
            for (const Col& c : Integrale(numeri))
                if (u(0, 2) > 0) colonne.push_back(c);
            for (int k = 0; k < caso.ripetuta; ++k) colonne.push_back(colonne[colonne.size() / 2]);
            std::shuffle(colonne.begin(), colonne.end(), rng);
            Sistema s;
            Carica(s, colonne);
            const auto n = static_cast<std::int32_t>(colonne.size());
            // The targets: a random share of the columns; those removed afterwards, a share of them.
            std::vector<std::int32_t> bersagli, tolti;
            for (std::int32_t c = 1; c <= n; ++c)
                if (u(0, 1) == 0) bersagli.push_back(c);
            for (std::int32_t c : bersagli)
                if (u(0, 2) == 0) tolti.push_back(c);
            std::vector<bool> dentro(static_cast<std::size_t>(n) + 1, false);
            for (std::int32_t c : bersagli) dentro[static_cast<std::size_t>(c)] = true;
            for (std::int32_t c : tolti) dentro[static_cast<std::size_t>(c)] = false;
            for (int thread : {1, 3})
                for (bool tutto : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << caso.numeri << " numbers, repeated " << caso.ripetuta << ", T " << T
                                                      << ", " << thread << " threads" << (tutto ? ", every change shared" : ""));
                    Squadra squadra(thread);
                    const Universo universo(s.Condizionate, n, squadra);
                    Conteggi conteggi(universo, T);
                    conteggi.aggiungi(bersagli.data(), bersagli.size(), 1, squadra, tutto);
                    conteggi.aggiungi(tolti.data(), tolti.size(), -1, squadra, tutto);
                    std::vector<std::int32_t> tutte(static_cast<std::size_t>(n));
                    std::iota(tutte.begin(), tutte.end(), 1);
                    for (std::int32_t da = 0; da < n; da += 64) {
                        const int quante = std::min<std::int32_t>(64, n - da);
                        std::array<std::int32_t, 64> valori{};
                        conteggi.punteggi(tutte.data() + da, quante, valori.data());
                        for (int k = 0; k < quante; ++k) {
                            const std::int32_t c = da + k + 1;
                            std::int32_t atteso = 0;
                            for (std::int32_t b = 1; b <= n; ++b)
                                atteso += dentro[static_cast<std::size_t>(b)] &&
                                          Comuni(colonne[static_cast<std::size_t>(c - 1)], colonne[static_cast<std::size_t>(b - 1)]) >= T;
                            ASSERT_EQ(conteggi.punteggio(c), atteso) << "column " << c;
                            ASSERT_EQ(valori[static_cast<std::size_t>(k)], atteso) << "column " << c << ", scored in a batch";
                        }
                    }
                }
        }
}
