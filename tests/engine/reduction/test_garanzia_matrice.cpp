// The guarantee line of an exported matrix, for systems in each state the program makes, checked
// against the reduced columns over every draw of six of the forecast's numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>

#include "engine/development/sviluppo.h"
#include "engine/persistence/file_matrice.h"
#include "engine/reduction/avvia_riduzione.h"
#include "engine/reduction/garanzia_matrice.h"
#include "engine/reduction/ortogonale.h"
#include "engine/reduction/sistemi_predefiniti.h"
#include "engine/reduction/sviluppo_ridotto.h"

using namespace quintora;

namespace {

void Pronostico(Sistema& s, const std::vector<int>& numeri) {
    s.NumeriPronostico.assign(1, 0);
    for (int x : numeri) s.NumeriPronostico.push_back(static_cast<std::int16_t>(x));
}
std::vector<int> Primi(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

// Every column of the forecast as conditioned columns, as a development without conditions makes them.
void Sviluppa(Sistema& s) {
    ASSERT_TRUE(s.Condizionate.dimensiona(static_cast<std::int32_t>(CalcolaIntegrali(s))));
    s.NumCondizionate = 0;
    s.Interrompi = false;
    ASSERT_TRUE(SviluppaPronostico(s, 6));
}

// Keeps the conditioned columns whose sum lies in [da, a], as the Somma condition would.
void TieniSomma(Sistema& s, int da, int a) {
    TabellaColonne tenute(6);
    ASSERT_TRUE(tenute.dimensiona(s.NumCondizionate));
    std::int32_t k = 0;
    for (std::int32_t c = 1; c <= s.NumCondizionate; ++c) {
        int somma = 0;
        for (int r = 1; r <= 6; ++r) somma += s.Condizionate(r, c);
        if (somma < da || somma > a) continue;
        ++k;
        for (int r = 1; r <= 6; ++r) tenute.imposta(r, k, s.Condizionate(r, c));
    }
    tenute.dimensiona(k);
    s.Condizionate = std::move(tenute);
    s.NumCondizionate = k;
}

// Deletes column c of a set, the others keeping their order.
void Togli(TabellaColonne& t, std::int32_t c) {
    TabellaColonne resto(t.righe());
    ASSERT_TRUE(resto.dimensiona(t.capacita() - 1));
    for (std::int32_t k = 1, j = 0; k <= t.capacita(); ++k)
        if (k != c) std::copy(t.colonna(k), t.colonna(k) + t.righe(), resto.colonna(++j));
    t = std::move(resto);
}

void Riduci(Sistema& s, int punti, bool al100) {
    ArgomentiRiduzione a = ArgomentiMetodo(SceltaRiduzione{punti, 1, al100}, 0, s.NumCondizionate);
    s.DescrizioneSistema = a.descrizione;
    ASSERT_EQ(RiduciSistema(s, a.SogliaPunti, a.MetodoRiduzione, a.parametri).stato, StatoRiduzione::Completata);
}

// The least, over every draw of six forecast numbers, of the most numbers a reduced column shares
// with it: plain sets of bits, every draw against every column.
int MinimoSuOgniEstrazione(const Sistema& s) {
    // Numbers 1..90 as bits of two words: bit x - 1 of word (x - 1) / 64.
    using Bit = std::array<std::uint64_t, 2>;
    auto bit = [](int x) {
        Bit b{};
        b[static_cast<std::size_t>((x - 1) / 64)] = std::uint64_t{1} << ((x - 1) % 64);
        return b;
    };
    std::vector<Bit> colonne;
    for (std::int32_t c = 1; c <= s.Ridotte.capacita(); ++c) {
        Bit b{};
        for (int r = 1; r <= 6; ++r) {
            const Bit x = bit(s.Ridotte(r, c));
            b = {b[0] | x[0], b[1] | x[1]};
        }
        colonne.push_back(b);
    }
    const int n = s.dimensionePronostico();
    int minimo = 6;
    std::vector<int> d(6);
    std::function<void(int, int)> scegli = [&](int k, int da) {
        if (k == 6) {
            Bit e{};
            for (int i : d) {
                const Bit x = bit(s.NumeriPronostico[static_cast<std::size_t>(i)]);
                e = {e[0] | x[0], e[1] | x[1]};
            }
            int massimo = 0;
            for (const Bit& b : colonne)
                massimo = std::max(massimo, std::popcount(b[0] & e[0]) + std::popcount(b[1] & e[1]));
            minimo = std::min(minimo, massimo);
            return;
        }
        for (int i = da; i <= n - (5 - k); ++i) {
            d[static_cast<std::size_t>(k)] = i;
            scegli(k + 1, i + 1);
        }
    };
    scegli(0, 1);
    return minimo;
}

} // namespace

TEST(GaranziaMatrice, TheLineWrittenIsReachedByEveryDrawOfTheForecast) {
    const std::vector<int> dieci{3, 12, 20, 27, 33, 41, 56, 61, 67, 80};
    struct Caso {
        const char* nome;
        std::function<void(Sistema&)> prepara;
        int riga;           // the guarantee line written
        bool calcolata;     // computed over every draw, so it is exactly the least points of a draw
        std::int64_t limite = EstrazioniGaranziaCalcolata;
    };
    const Caso casi[] = {
        {"N-1 al 100% di tutte le colonne: la sua", [&](Sistema& s) {
             Pronostico(s, dieci);
             Sviluppa(s);
             Riduci(s, 5, true);
         }, 5, false},
        {"la stessa senza calcolo possibile: la sua", [&](Sistema& s) {
             Pronostico(s, dieci);
             Sviluppa(s);
             Riduci(s, 5, true);
         }, 5, false, 0},
        {"N-1 non al 100% di 10 numeri", [&](Sistema& s) {
             Pronostico(s, dieci);
             Sviluppa(s);
             Riduci(s, 5, false);
         }, 4, true},
        {"N-1 non al 100% di 12 numeri", [&](Sistema& s) {
             Pronostico(s, Primi(12));
             Sviluppa(s);
             Riduci(s, 5, false);
         }, 4, true},
        {"N-1 al 100% delle condizionate di Somma 150-250", [&](Sistema& s) {
             Pronostico(s, dieci);
             Sviluppa(s);
             TieniSomma(s, 150, 250);
             Riduci(s, 5, true);
         }, 4, true},
        {"N-1 al 100% con colonne tolte", [&](Sistema& s) {
             Pronostico(s, dieci);
             Sviluppa(s);
             Riduci(s, 5, true);
             Togli(s.Ridotte, 1);
             s.DescrizioneSistema = DescrizioneColonneTolte(s.DescrizioneSistema);
         }, 4, true},
        {"N-1 ortogonale non al 100%", [&](Sistema& s) {
             Pronostico(s, dieci);
             Sviluppa(s);
             ParametriRiduzione p;
             ASSERT_EQ(EseguiRiduzioneOrtogonale(s, p, {3, true, false}).stato, StatoRiduzione::Completata);
         }, 4, true},
        {"N-2 ortogonale al 100%: la sua", [&](Sistema& s) {
             Pronostico(s, dieci);
             Sviluppa(s);
             ParametriRiduzione p;
             ASSERT_EQ(EseguiRiduzioneOrtogonale(s, p, {2, false, false}).stato, StatoRiduzione::Completata);
         }, 4, false},
        {"sviluppo ridotto al 100%, senza calcolo: il suo", [&](Sistema& s) {
             Pronostico(s, Primi(11));
             ASSERT_EQ(EseguiSviluppoRidotto(s, 1, false).stato, StatoSviluppoRidotto::Completato);
         }, 3, false, 0},
        {"sviluppo ridotto non al 100%", [&](Sistema& s) {
             Pronostico(s, Primi(11));
             ASSERT_EQ(EseguiSviluppoRidotto(s, 3, true).stato, StatoSviluppoRidotto::Completato);
         }, 4, true},
        {"matrice spedita 10 numeri garanzia 3", [&](Sistema& s) {
             Pronostico(s, dieci);
             std::string errore;
             ASSERT_EQ(CaricaMatrice(s, QUINTORA_SHIPPED_MATRICI "/10N_G3.mtr", TipoMatrice::Riduzione, 0, errore),
                       EsitoMatrice::Applicata) << errore;
             s.DescrizioneSistema = DescrizioneSistemaMatrice("3");
         }, 3, true},
        {"cruciverba 6x6 garanzia 5 su 36 numeri", [&](Sistema& s) {
             Pronostico(s, Primi(36));
             MatriceLetta letta;
             std::string errore;
             ASSERT_TRUE(LeggiFileMatrice(QUINTORA_SHIPPED_MATRICI "/6X6_G5.cru", TipoMatrice::Cruciverba,
                                          s.NumeriPronostico, 12, letta, errore)) << errore;
             s.Ridotte = std::move(letta.ridotte);
             s.DescrizioneSistema = DescrizioneSistemaCruciverba(SistemiCruciverba[0]);
         }, 1, true},
        {"non al 100%, troppe estrazioni da calcolare", [&](Sistema& s) {
             Pronostico(s, dieci);
             Sviluppa(s);
             Riduci(s, 5, false);
         }, 0, false, 209},
    };
    for (const Caso& caso : casi) {
        Sistema s;
        caso.prepara(s);
        ASSERT_GT(s.Ridotte.capacita(), 0) << caso.nome;
        ASSERT_EQ(ColonneFuoriPronostico(s), "") << caso.nome;
        const int riga = GaranziaEsportata(s, caso.limite);
        const int minimo = MinimoSuOgniEstrazione(s);
        EXPECT_EQ(riga, caso.riga) << caso.nome;
        EXPECT_LE(riga, minimo) << caso.nome;
        if (caso.calcolata) {
            EXPECT_EQ(riga, minimo) << caso.nome;
        }
    }
}

TEST(GaranziaMatrice, ColumnsOfAnotherForecastAreNotWrittenAgainstThisOne) {
    const std::string consiglio =
        " Impostare il pronostico su cui le colonne sono state sviluppate, oppure sviluppare di nuovo il sistema, "
        "prima di esportarlo come matrice.";
    Sistema s;
    Pronostico(s, Primi(8));
    Sviluppa(s);
    Riduci(s, 4, true);
    EXPECT_EQ(ColonneFuoriPronostico(s), "");
    // Three more numbers ticked after the development: no column holds them.
    Pronostico(s, {1, 2, 3, 4, 5, 6, 7, 8, 30, 40, 50});
    EXPECT_EQ(ColonneFuoriPronostico(s),
              "Le colonne ridotte non sono del pronostico impostato: i numeri 30, 40, 50 del pronostico non sono in "
              "nessuna colonna del sistema." + consiglio);
    Pronostico(s, {1, 2, 3, 4, 5, 6, 7, 8, 30});
    EXPECT_EQ(ColonneFuoriPronostico(s),
              "Le colonne ridotte non sono del pronostico impostato: il numero 30 del pronostico non è in nessuna "
              "colonna del sistema." + consiglio);
    // A number a reduced column holds unticked.
    Pronostico(s, {2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(ColonneFuoriPronostico(s),
              "Le colonne ridotte non sono del pronostico impostato: la colonna ridotta 1 contiene il numero 1, che "
              "non è nel pronostico." + consiglio);
    // A number no reduced column holds, while the conditioned columns do, belongs to the forecast.
    Pronostico(s, Primi(8));
    for (std::int32_t c = s.Ridotte.capacita(); c >= 1; --c)
        for (int r = 1; r <= 6; ++r)
            if (s.Ridotte(r, c) == 8) {
                Togli(s.Ridotte, c);
                break;
            }
    EXPECT_EQ(ColonneFuoriPronostico(s), "");
}
