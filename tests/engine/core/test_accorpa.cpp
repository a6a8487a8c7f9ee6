/*
 * Checks the column merge against a plain step-by-step reference, and checks what the merge and
 * unmerge commands report and refuse. Helpers fill a Sistema with a 1-based forecast and a table
 * of conditioned columns, build every six-number column of a number list, and read the merged
 * seven-number sets back from s.Settine. accorpaSemplice walks the conditioned columns in stored
 * order with linear searches to give the expected sets and progress points. espandi turns merged
 * sets back into the six-number columns they play, so a merge can be compared with the columns it
 * started from. Random systems come from a fixed seed, so every run sees the same trials.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "engine/core/accorpa.h"
#include "engine/core/sistema.h"

using namespace quintora;

namespace {

using Colonna = std::array<std::uint8_t, 6>;
using Settina = std::array<std::uint8_t, 7>;

// Element 0 of NumeriPronostico is a placeholder, so the forecast numbers sit at indices 1..n. The
// numbers must come ascending, because accorpaSemplice takes the number after a given one as its
// extension.
void pronostico(Sistema& s, const std::vector<int>& numeri) {
    s.NumeriPronostico.assign(1, 0);
    for (int v : numeri) s.NumeriPronostico.push_back(static_cast<std::int16_t>(v));
    CalcolaIntegrali(s);
}

// Gives the numbers 1..n; the result is empty when n is 0 or less.
std::vector<int> primi(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

// Columns in the table are 1-based, so vector element i goes to column i + 1, and NumCondizionate
// takes the full count.
void condizionate(Sistema& s, const std::vector<Colonna>& colonne) {
    s.Condizionate.svuota(6);
    s.Condizionate.dimensiona(static_cast<std::int32_t>(colonne.size()));
    for (std::size_t i = 0; i < colonne.size(); ++i)
        std::copy(colonne[i].begin(), colonne[i].end(), s.Condizionate.colonna(static_cast<std::int32_t>(i + 1)));
    s.NumCondizionate = static_cast<std::int32_t>(colonne.size());
}

// Every six-number column of the forecast, ascending.
std::vector<Colonna> integrale(const std::vector<int>& numeri) {
    std::vector<Colonna> out;
    const int n = static_cast<int>(numeri.size());
    // The six indices start at the first combination. Each pass emits the current combination,
    // then steps to the next one in lexicographic order.
    std::array<int, 6> i{0, 1, 2, 3, 4, 5};
    // Fewer than six numbers give no column; exactly six give one column.
    if (n < 6) return out;
    while (true) {
        Colonna c;
        for (int k = 0; k < 6; ++k) c[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(numeri[static_cast<std::size_t>(i[static_cast<std::size_t>(k)])]);
        out.push_back(c);
        // Index k can still grow while it is below its largest value, n - 6 + k. The rightmost
        // such index is stepped and the ones after it restart just above it. With n = 7, after
        // {0,1,2,3,4,5} the index at k = 5 steps to 6. Once every index sits at its maximum, k
        // falls below 0 and the loop has emitted C(n,6) columns: 7 for n = 7, 28 for n = 8.
        int k = 5;
        while (k >= 0 && i[static_cast<std::size_t>(k)] == n - 6 + k) --k;
        if (k < 0) break;
        ++i[static_cast<std::size_t>(k)];
        for (int j = k + 1; j < 6; ++j) i[static_cast<std::size_t>(j)] = i[static_cast<std::size_t>(j - 1)] + 1;
    }
    return out;
}

// Reads every column of s.Settine up to its capacity, seven bytes each; the seventh byte is 0 for
// a column kept unmerged.
std::vector<Settina> settine(const Sistema& s) {
    std::vector<Settina> out;
    for (std::int32_t c = 1; c <= s.Settine.capacita(); ++c) {
        Settina x;
        std::copy(s.Settine.colonna(c), s.Settine.colonna(c) + 7, x.begin());
        out.push_back(x);
    }
    return out;
}

// The merge written out step by step, linear searches and all: the reference for the index.
struct Riferimento {
    // The sets in output order: six numbers plus the extension, or plus 0 for a column kept alone.
    std::vector<Settina> settine;
    std::vector<std::int32_t> punti;  // positions of the progress points
};

// Visits the columns in stored order and skips those already used by a merge. A column is kept
// alone if it ends with the largest forecast number or if its last number has no forecast number
// after it. Otherwise it is extended by the next forecast number, and the seven sub-columns of
// those seven numbers are looked for among the unused columns. Only when all seven are found is a
// merged set written and all seven marked used.
Riferimento accorpaSemplice(const Sistema& s) {
    Riferimento r;
    const int nn = s.NumeroNumeri;
    const auto& P = s.NumeriPronostico;
    const std::int32_t n = s.NumCondizionate;
    const auto& C = s.Condizionate;
    // usata is indexed by column number 1..n; element 0 is unused.
    std::vector<bool> usata(static_cast<std::size_t>(n) + 1, false);
    int contatore = 0;
    auto aggiungi = [&](std::int32_t c, int settimo) {
        Settina x;
        for (int k = 0; k < 6; ++k) x[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(C(k + 1, c));
        x[6] = static_cast<std::uint8_t>(settimo);
        r.settine.push_back(x);
    };
    for (std::int32_t c = 1; c <= n; ++c) {
        if (usata[static_cast<std::size_t>(c)]) continue;
        // Compares with P[nn], so NumeroNumeri must hold the forecast's count.
        if (C(6, c) == P[static_cast<std::size_t>(nn)]) {
            aggiungi(c, 0);
            continue;
        }
        // Only columns past the first check are counted. A point is recorded on the 51st such
        // column and counting restarts from 0, so the next point comes 51 such columns later.
        if (++contatore > 50) {
            contatore = 0;
            r.punti.push_back(c);
        }
        int estensione = 0;
        // The extension is the forecast number right after the column's last number. i stops
        // before nn, so a last number that is not a forecast number leaves estensione at 0.
        for (int i = 1; i < nn; ++i)
            if (P[static_cast<std::size_t>(i)] == C(6, c)) {
                estensione = P[static_cast<std::size_t>(i + 1)];
                break;
            }
        if (estensione == 0) {
            aggiungi(c, 0);
            continue;
        }
        // cand[1..7] holds the column plus its extension, ascending because the extension exceeds
        // every number of the column.
        std::array<int, 8> cand{};
        for (int k = 1; k <= 6; ++k) cand[static_cast<std::size_t>(k)] = C(k, c);
        cand[7] = estensione;
        std::array<std::int32_t, 8> pos{};
        std::int32_t da = c;
        bool tutte = true;
        // Dropping the seventh number first, then the sixth, down to the first, yields the
        // sub-columns in ascending lexicographic order. Each search starts where the previous one
        // matched (da), so an ascending table meets them in order, while a reordered table may
        // miss a merge. For forecast 1..8 and the sorted sub-columns of 1..7, column 1
        // {1,2,3,4,5,6} gets extension 7 and its sub-columns are found at positions 1 to 7.
        for (int senza = 7; senza >= 1 && tutte; --senza) {
            std::array<int, 7> sub{};
            for (int i = 1, j = 1; i <= 7; ++i)
                if (i != senza) sub[static_cast<std::size_t>(j++)] = cand[static_cast<std::size_t>(i)];
            std::int32_t trovata = 0;
            for (std::int32_t t = da; t <= n; ++t) {
                // Every sub-column starts with cand[1] or, when the first number is dropped, with
                // cand[2]. A column whose first number exceeds cand[2] therefore cannot match.
                if (usata[static_cast<std::size_t>(t)] || C(1, t) > cand[2]) continue;
                bool uguale = true;
                for (int k = 1; k <= 6; ++k) uguale = uguale && C(k, t) == sub[static_cast<std::size_t>(k)];
                if (uguale) {
                    trovata = t;
                    break;
                }
            }
            // One sub-column not found ends the loop and keeps column c alone; pos[senza] records
            // where each found one lies.
            if (trovata == 0) tutte = false;
            else da = pos[static_cast<std::size_t>(senza)] = trovata;
        }
        if (!tutte) {
            aggiungi(c, 0);
            continue;
        }
        aggiungi(c, estensione);
        // All seven positions, c among them, are marked so later passes skip them.
        for (int k = 1; k <= 7; ++k) usata[static_cast<std::size_t>(pos[static_cast<std::size_t>(k)])] = true;
    }
    return r;
}

// The six-number columns a merged set plays.
std::vector<Colonna> espandi(const std::vector<Settina>& m) {
    std::vector<Colonna> out;
    for (const auto& x : m) {
        // A set whose seventh byte is 0 plays its six numbers. Any other set plays the seven
        // columns left by dropping one number at a time.
        if (x[6] == 0) {
            out.push_back({x[0], x[1], x[2], x[3], x[4], x[5]});
            continue;
        }
        for (int senza = 0; senza < 7; ++senza) {
            Colonna c{};
            for (int i = 0, j = 0; i < 7; ++i)
                if (i != senza) c[static_cast<std::size_t>(j++)] = x[static_cast<std::size_t>(i)];
            out.push_back(c);
        }
    }
    return out;
}

// The arrangements sistemaCasuale can give the conditioned columns, as handled in its branches.
enum class Ordine { Crescente, ConAggiunte, Scambiate, Mescolate, Doppie };

// A random conditioned set of a random forecast, in one of several orders.
void sistemaCasuale(Sistema& s, std::mt19937& rng, Ordine ordine) {
    // Draws 7 to 12 forecast numbers from 1..90, or in about one trial of three takes 1..n, then
    // sorts them as pronostico needs.
    const int n = std::uniform_int_distribution<int>(7, 12)(rng);
    std::vector<int> tutti = primi(90);
    std::shuffle(tutti.begin(), tutti.end(), rng);
    std::vector<int> numeri(tutti.begin(), tutti.begin() + n);
    if (rng() % 3 == 0) numeri = primi(n);
    std::sort(numeri.begin(), numeri.end());
    pronostico(s, numeri);
    // Each column of the development is kept with probability tenuta, between 0.6 and 1, so some
    // merges lack a sub-column.
    const double tenuta = std::uniform_real_distribution<double>(0.6, 1.0)(rng);
    std::vector<Colonna> col;
    for (const auto& c : integrale(numeri))
        if (std::uniform_real_distribution<double>(0, 1)(rng) < tenuta) col.push_back(c);
    if (ordine == Ordine::ConAggiunte) {
        // by hand: copies of kept columns, columns of the forecast and columns outside it
        for (int i = 0; i < 6 && !col.empty(); ++i) {
            // Each added column copies a kept one. For i = 1 and 4 the copy is overwritten with
            // six sorted numbers drawn from all of 1..90, which may fall outside the forecast.
            Colonna c = col[rng() % col.size()];
            if (i % 3 == 1) {
                std::vector<int> a = tutti;
                std::shuffle(a.begin(), a.end(), rng);
                std::sort(a.begin(), a.begin() + 6);
                for (int k = 0; k < 6; ++k) c[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(a[static_cast<std::size_t>(k)]);
            }
            col.push_back(c);
        }
    } else if (ordine == Ordine::Scambiate) {
        // Makes five random swaps; a swap may pair an element with itself.
        for (int i = 0; i < 5 && col.size() > 1; ++i) std::swap(col[rng() % col.size()], col[rng() % col.size()]);
    } else if (ordine == Ordine::Mescolate) {  // shuffled within runs of four: some merges survive
        // Only full runs of four are shuffled; a shorter trailing run keeps its order.
        for (std::size_t i = 0; i + 4 <= col.size(); i += 4) std::shuffle(col.begin() + i, col.begin() + i + 4, rng);
    } else if (ordine == Ordine::Doppie) {  // every column twice or three times, copies side by side
        std::vector<Colonna> doppie;
        // Inserts 2 + rng() % 2 copies, that is 2 or 3.
        for (const auto& c : col) doppie.insert(doppie.end(), 2 + rng() % 2, c);
        col = doppie;
    }
    condizionate(s, col);
}

// Reads back the NumCondizionate conditioned columns, six numbers each.
std::vector<Colonna> colonneDi(const Sistema& s) {
    std::vector<Colonna> out;
    for (std::int32_t c = 1; c <= s.NumCondizionate; ++c) {
        Colonna x;
        std::copy(s.Condizionate.colonna(c), s.Condizionate.colonna(c) + 6, x.begin());
        out.push_back(x);
    }
    return out;
}

} // namespace

// For every order, 60 random systems are merged both ways. The callback records each progress
// point and returns false so the merge goes on. The sets and the points must both match the
// reference.
TEST(AccorpaColonne, SameColumnsAndProgressPointsAsThePlainMergeOnRandomSystems) {
    std::mt19937 rng(20261214);
    for (Ordine ordine : {Ordine::Crescente, Ordine::ConAggiunte, Ordine::Scambiate, Ordine::Mescolate, Ordine::Doppie}) {
        int settePiene = 0;  // the trials must merge something for the comparison to mean much
        for (int prova = 0; prova < 60; ++prova) {
            Sistema s;
            sistemaCasuale(s, rng, ordine);
            const Riferimento atteso = accorpaSemplice(s);
            // Counts the sets with a nonzero seventh byte, that is, the real merges.
            for (const auto& x : atteso.settine) settePiene += x[6] != 0;
            std::vector<std::int32_t> punti;
            ASSERT_EQ(AccorpaColonne(s, [&](std::int32_t c) { punti.push_back(c); return false; }),
                      FineAccorpa::Completa);
            ASSERT_EQ(settine(s), atteso.settine) << "order " << static_cast<int>(ordine) << " trial " << prova;
            ASSERT_EQ(punti, atteso.punti) << "order " << static_cast<int>(ordine) << " trial " << prova;
        }
        // Requires at least 101 merged sets over the order's 60 trials.
        EXPECT_GT(settePiene, 100) << "order " << static_cast<int>(ordine);
    }
}

// Expanding the merged and kept sets must give back exactly the conditioned columns, duplicates
// included. Sorting both sides removes the order from the comparison.
TEST(AccorpaColonne, MergedAndKeptColumnsPlayExactlyTheConditionedOnes) {
    std::mt19937 rng(7);
    for (Ordine ordine : {Ordine::Crescente, Ordine::ConAggiunte, Ordine::Mescolate, Ordine::Doppie}) {
        for (int prova = 0; prova < 40; ++prova) {
            Sistema s;
            sistemaCasuale(s, rng, ordine);
            AccorpaColonne(s);
            std::vector<Colonna> giocate = espandi(settine(s));
            std::vector<Colonna> attese = colonneDi(s);
            std::sort(giocate.begin(), giocate.end());
            std::sort(attese.begin(), attese.end());
            ASSERT_EQ(giocate, attese) << "order " << static_cast<int>(ordine) << " trial " << prova;
        }
    }
}

// Sorting puts {1,2,3,4,5,9} between {1,2,3,4,5,7} and {1,2,3,4,6,7}, and puts {2,3,4,5,6,8} last.
// The output follows the position of each set's first column, so the merged 1..7 opens it.
TEST(AccorpaColonne, KeepsTheColumnsEndingWithTheLargestForecastNumberAndThoseNotInTheForecast) {
    Sistema s;
    pronostico(s, primi(8));
    // the seven sub-columns of 1..7 and of 2..8 (the latter can't start a merge: it ends with 8)
    std::vector<Colonna> col;
    for (const auto& c : integrale({1, 2, 3, 4, 5, 6, 7})) col.push_back(c);
    col.push_back({2, 3, 4, 5, 6, 8});
    col.push_back({1, 2, 3, 4, 5, 9});  // 9 is not in the forecast
    std::sort(col.begin(), col.end());
    condizionate(s, col);
    ASSERT_EQ(AccorpaColonne(s), FineAccorpa::Completa);
    const std::vector<Settina> atteso{
        {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 9, 0}, {2, 3, 4, 5, 6, 8, 0}};
    EXPECT_EQ(settine(s), atteso);
}

TEST(Accorpa, MergesTheSevenSubColumnsAndUnmergesBack) {
    Sistema s;
    pronostico(s, primi(8));
    condizionate(s, integrale(primi(7)));
    ASSERT_EQ(ControllaAccorpa(s), RifiutoAccorpa::Nessuno);
    s.Interrompi = true;  // left over from an earlier run: cleared by the command
    const EsitoAccorpa e = Accorpa(s);
    EXPECT_EQ(e.fine, FineAccorpa::Completa);
    EXPECT_TRUE(e.conservate);
    // The seven sub-columns of 1..7 become a single set.
    EXPECT_EQ(settine(s), (std::vector<Settina>{{1, 2, 3, 4, 5, 6, 7}}));
    EXPECT_EQ(s.Pannello(3), "Accorpate:  1");
    EXPECT_EQ(e.Label5, "Colonne accorpate:");
    EXPECT_EQ(e.Frame2, "Accorpate/Condizionate");
    // 28 is the count of six-number columns of 8 numbers. "1: 4" is 28 over 7 conditioned columns,
    // and "1:7,00" is 7 conditioned columns over 1 set, with a decimal comma.
    EXPECT_EQ(e.lblIntegrali, "28");
    EXPECT_EQ(e.lblCondizionate, "7");
    EXPECT_EQ(e.lblRidotte, "1");
    EXPECT_EQ(e.lblPerCondizionate, "1: 4");
    EXPECT_EQ(e.lblPercRidotte, "1:7,00");
    EXPECT_EQ(s.NumCondizionate, 7);  // the conditioned columns stay
    EXPECT_EQ(s.Condizionate.capacita(), 7);

    // The refusal cases below give the same answer from panel 3's text alone.
    const RifiutoAccorpa secondo = ControllaAccorpa(s);
    EXPECT_EQ(secondo, RifiutoAccorpa::GiaAccorpato);
    const Avviso a = AvvisoRifiuto(secondo);
    EXPECT_EQ(a.testo, "Il sistema in memoria è già stato accorpato!");
    EXPECT_EQ(a.titolo, "Attenzione");
    EXPECT_EQ(a.icona, IconaAvviso::Informazione);

    ASSERT_EQ(ControllaDisaccorpa(s), RifiutoDisaccorpa::Nessuno);
    const Avviso d = Disaccorpa(s);
    EXPECT_EQ(d.testo, "Le colonne del sistema sono state disaccorpate.");
    EXPECT_EQ(d.titolo, "DISACCORPA");
    EXPECT_EQ(s.Pannello(3), "Ridotte:  0");
    // Unmerging leaves no sets (capacity 0), while the table keeps its 7 rows.
    EXPECT_EQ(s.Settine.capacita(), 0);
    EXPECT_EQ(s.Settine.righe(), 7);
    EXPECT_EQ(ControllaAccorpa(s), RifiutoAccorpa::Nessuno);  // may be merged again
}

TEST(Accorpa, RefusalsInTheirOrder) {
    const std::string unaColonna =
        "L'accorpamento del sistema genera 1 colonna composta da tutti i numeri in pronostico.\r"
        "L'operazione pertanto sarà interrotta.";
    const std::string ridotto =
        "Impossibile accorpare il sistema.\rL'accorpamento può essere efficace soltanto su colonne condizionate.";
    // The expected refusals show the order of the checks. A reduced system is refused as reduced
    // even when panel 3 reads "Accorpate", so reduction is checked before merging. The one-column
    // refusal comes after both.
    struct Caso {
        const char* nome;
        int numeri;          // forecast 1..numeri
        int colonne;         // the first columns of its integral development
        int ridotte;
        const char* pannello3;
        RifiutoAccorpa atteso;
    };
    const Caso casi[] = {
        {"integral", 7, 7, 0, "Ridotte:  0", RifiutoAccorpa::UnaSolaColonna},
        {"empty", 0, 0, 0, "Ridotte:  0", RifiutoAccorpa::UnaSolaColonna},
        {"single column", 6, 1, 0, "Ridotte:  0", RifiutoAccorpa::UnaSolaColonna},
        {"reduced", 8, 10, 3, "Ridotte:  3", RifiutoAccorpa::SistemaRidotto},
        {"reduced and merged", 8, 10, 3, "Accorpate:  4", RifiutoAccorpa::SistemaRidotto},
        {"merged", 8, 10, 0, "Accorpate:  4", RifiutoAccorpa::GiaAccorpato},
        {"never developed", 8, 0, 0, "Ridotte:  0", RifiutoAccorpa::Nessuno},
        {"conditioned", 8, 10, 0, "Ridotte:  0", RifiutoAccorpa::Nessuno},
    };
    for (const auto& c : casi) {
        Sistema s;
        pronostico(s, primi(c.numeri));
        // Zeroed so that the assertion below shows whether ControllaAccorpa counted the forecast
        // itself.
        s.NumeroNumeri = 0;
        auto col = integrale(primi(c.numeri));
        // Cuts the development to its first colonne columns, for example 10 of the 28 for 8
        // numbers.
        col.resize(static_cast<std::size_t>(c.colonne));
        condizionate(s, col);
        // A nonzero size of Ridotte is what the reduced cases set up.
        s.Ridotte.dimensiona(c.ridotte);
        s.ImpostaPannello(3, c.pannello3);
        EXPECT_EQ(ControllaAccorpa(s), c.atteso) << c.nome;
        // the count of the integral columns is made only once the first two checks pass
        const bool contate = c.atteso == RifiutoAccorpa::UnaSolaColonna || c.atteso == RifiutoAccorpa::Nessuno;
        EXPECT_EQ(s.NumeroNumeri, contate ? c.numeri : 0) << c.nome;
    }
    EXPECT_EQ(AvvisoRifiuto(RifiutoAccorpa::UnaSolaColonna).testo, unaColonna);
    EXPECT_EQ(AvvisoRifiuto(RifiutoAccorpa::UnaSolaColonna).icona, IconaAvviso::Informazione);
    EXPECT_EQ(AvvisoRifiuto(RifiutoAccorpa::SistemaRidotto).testo, ridotto);
    EXPECT_EQ(AvvisoRifiuto(RifiutoAccorpa::SistemaRidotto).titolo, "Attenzione");
    EXPECT_EQ(AvvisoRifiuto(RifiutoAccorpa::SistemaRidotto).icona, IconaAvviso::Critica);

    // A default Sistema has no merged sets, so unmerging is refused.
    Sistema vuoto;
    EXPECT_EQ(ControllaDisaccorpa(vuoto), RifiutoDisaccorpa::NonAccorpato);
    const Avviso a = AvvisoRifiuto(RifiutoDisaccorpa::NonAccorpato);
    EXPECT_EQ(a.testo, "Il sistema in memoria non è un sistema accorpato!");
    EXPECT_EQ(a.titolo, "DISACCORPA");
    EXPECT_EQ(a.icona, IconaAvviso::Informazione);
}

TEST(Accorpa, OutcomesWhenNothingIsKept) {
    {   // 6 of the 7 columns of a 7-number forecast: nothing can merge
        Sistema s;
        pronostico(s, primi(7));
        auto col = integrale(primi(7));
        // Dropping the fourth column leaves 6 of the 7, so no seven sub-columns are complete.
        col.erase(col.begin() + 3);
        condizionate(s, col);
        ASSERT_EQ(ControllaAccorpa(s), RifiutoAccorpa::Nessuno);
        const EsitoAccorpa e = Accorpa(s);
        EXPECT_FALSE(e.conservate);
        // "1:1,00" is 6 conditioned columns over 6 kept. "1: 1" is 7 columns of the development
        // over 6 conditioned.
        EXPECT_EQ(e.lblRidotte, "6");
        EXPECT_EQ(e.lblPercRidotte, "1:1,00");
        EXPECT_EQ(e.lblPerCondizionate, "1: 1");
        // With nothing merged, panel 3, the empty sets and the unmerge refusal stay as before.
        EXPECT_EQ(s.Pannello(3), "Ridotte:  0");
        EXPECT_EQ(s.Settine.capacita(), 0);
        EXPECT_EQ(ControllaDisaccorpa(s), RifiutoDisaccorpa::NonAccorpato);
    }
    {   // a forecast that was never developed
        Sistema s;
        pronostico(s, primi(8));
        const EsitoAccorpa e = Accorpa(s);
        // With no conditioned column the ratios read "0:0" instead of dividing by zero.
        EXPECT_EQ(e.lblIntegrali, "28");
        EXPECT_EQ(e.lblCondizionate, "0");
        EXPECT_EQ(e.lblRidotte, "0");
        EXPECT_EQ(e.lblPerCondizionate, "0:0");
        EXPECT_EQ(e.lblPercRidotte, "0:0");
        EXPECT_EQ(e.lblInterruzione, "");   // nothing to merge is no stop
        EXPECT_EQ(s.Pannello(3), "Ridotte:  0");
    }
}

TEST(Accorpa, StopAtTheFirstProgressPointLeavesTheSystemUnmerged) {
    // By the callback's answer and by the stop request, on an ordered and on a shuffled set.
    for (int modo = 0; modo < 4; ++modo) {
        Sistema s;
        pronostico(s, primi(12));
        // 12 numbers give 924 columns; dropping the last leaves the 923 checked below.
        auto col = integrale(primi(12));
        col.pop_back();
        if (modo >= 2) std::reverse(col.begin(), col.end());
        condizionate(s, col);
        s.ImpostaPannello(3, "Ridotte:  0");
        int chiamate = 0;
        // Modes 0 and 2 stop by returning true. Modes 1 and 3 set Interrompi and return false.
        // Either way the merge stops at the first point, after one call.
        const EsitoAccorpa e = Accorpa(s, [&](std::int32_t) {
            ++chiamate;
            if (modo % 2 == 1) s.Interrompi = true;
            return modo % 2 == 0;
        });
        EXPECT_EQ(e.fine, FineAccorpa::Interrotta) << modo;
        EXPECT_EQ(chiamate, 1) << modo;
        // An interrupted merge keeps no set and reports zero merged sets against 923 conditioned
        // columns.
        EXPECT_EQ(s.Settine.capacita(), 0) << modo;
        EXPECT_EQ(e.lblRidotte, "0") << modo;
        EXPECT_EQ(e.lblPercRidotte, "0:0") << modo;
        EXPECT_EQ(e.lblCondizionate, "923") << modo;
        EXPECT_EQ(e.lblInterruzione, "Accorpamento interrotto dall'utente: il risultato è incompleto.") << modo;
        EXPECT_EQ(s.Pannello(3), "Ridotte:  0") << modo;
    }
}
