/*
 * Checks the matrix files that hold a system's reduced columns. A reduction file has three header
 * lines (forecast count, column count, guarantee), then one quoted line of 1-based forecast
 * positions per column. A crossword file has only the column lines, and its count is passed in by
 * the caller. ScriviFileMatrice turns numbers into positions, LeggiFileMatrice turns positions
 * back into numbers of the given forecast and refuses any malformed line, and GaranziaDescritta
 * reads a guarantee out of a description. CaricaMatrice reads a file into a Sistema, replaces its
 * reduced columns and develops the forecast into conditioned columns, reporting progress and
 * stopping when asked; it changes nothing when the read fails.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "cartella_prova.h"
#include "engine/core/sistema.h"
#include "engine/persistence/file_matrice.h"

using namespace quintora;
using prova::CartellaProva;
using prova::LeggiTutto;
using prova::ScriviTutto;

namespace {

// Builds a 1-based forecast: slot 0 holds a placeholder 0, so position p of a matrix line indexes
// element p; pronostico({3, 8}) gives {0, 3, 8}.
std::vector<std::int16_t> pronostico(std::initializer_list<int> numeri) {
    std::vector<std::int16_t> v{0};
    for (int n : numeri) v.push_back(static_cast<std::int16_t>(n));
    return v;
}
// The forecast 1..n, 1-based like pronostico, so every position equals the number it stands for.
std::vector<std::int16_t> primi(int n) {
    std::vector<std::int16_t> v{0};
    for (int i = 1; i <= n; ++i) v.push_back(static_cast<std::int16_t>(i));
    return v;
}
// A column is t.righe() consecutive cells starting at t.colonna(c); they are copied out as ints so
// they compare with plain vectors.
std::vector<int> numeri(const TabellaColonne& t, std::int32_t c) {
    return std::vector<int>(t.colonna(c), t.colonna(c) + t.righe());
}

} // namespace

TEST(FileMatrice, ExportWritesPositionsInTheForecastAndReadsBackToTheSameColumn) {
    CartellaProva dir;
    const auto pr = pronostico({3, 8, 15, 22, 40, 41, 57, 90});
    TabellaColonne ridotte(6);
    ridotte.dimensiona(1);
    int r = 1;
    // In the forecast, 3, 8, 15, 22, 57 and 90 sit at positions 1 2 3 4 7 8, and the export must
    // write those positions instead of the numbers.
    for (int n : {3, 8, 15, 22, 57, 90}) ridotte.imposta(r++, 1, n);
    std::string errore;
    ASSERT_TRUE(ScriviFileMatrice(dir.file("m.mtr"), ridotte, pr, 5, errore)) << errore;
    EXPECT_EQ(LeggiTutto(dir.file("m.mtr")), "8\r\n1\r\n5\r\n\"1 2 3 4 7 8\"\r\n");
    MatriceLetta letta;
    // Reading with the same forecast maps each position p back to pr[p]; the column count
    // argument, 0 here, is the one a crossword file is measured against.
    ASSERT_TRUE(LeggiFileMatrice(dir.file("m.mtr"), TipoMatrice::Riduzione, pr, 0, letta, errore)) << errore;
    ASSERT_EQ(letta.ridotte.capacita(), 1);
    EXPECT_EQ(numeri(letta.ridotte, 1), (std::vector<int>{3, 8, 15, 22, 57, 90}));
}

TEST(FileMatrice, ThirtyColumnsOnTenNumbersMakeThirtyThreeLines) {
    CartellaProva dir;
    TabellaColonne ridotte(6);
    ridotte.dimensiona(30);
    for (std::int32_t c = 1; c <= 30; ++c)
        for (int r = 1; r <= 6; ++r) ridotte.imposta(r, c, (c + r) % 10 < 6 ? r : r + 4);
    struct Caso { const char* descrizione; const char* terza; };
    for (const Caso& caso : {Caso{"N-3 (3 punti), al 100%", "3"}, Caso{"Nessuna", "0"}}) {
        std::string errore;
        // The guarantee written comes from the description: 3 for the N-3 case, 0 for Nessuna.
        ASSERT_TRUE(ScriviFileMatrice(dir.file("m.mtr"), ridotte, primi(10), GaranziaDescritta(caso.descrizione), errore));
        const std::string byte = LeggiTutto(dir.file("m.mtr"));
        // Three header lines plus one line per column give 3 + 30 = 33 line feeds.
        EXPECT_EQ(std::count(byte.begin(), byte.end(), '\n'), 33);
        // The first 11 bytes are exactly the header: "10\r\n" and "30\r\n" take 4 bytes each, and
        // the one-digit guarantee with its CR LF takes 3.
        EXPECT_EQ(byte.substr(0, 11), std::string("10\r\n30\r\n") + caso.terza + "\r\n") << caso.descrizione;
    }
}

TEST(FileMatrice, GuaranteeStatedByADescription) {
    struct Caso { const char* descrizione; int garanzia; };
    // The cases show the guarantee taken from the number before " punti)" or after "garanzia". An
    // empty description, one with no readable number, or one marked as having columns removed
    // gives 0.
    const Caso casi[] = {{"N-1 (5 punti), al 100%", 5}, {"N-3 (3 punti), al 60-90%", 3}, {"Nessuna", 0},
                         {" Sistema con riduzione a matrice con garanzia 3", 3}, {"Sistema a cruciverba 9x9 garanzia 4", 4},
                         {"Sviluppo ridotto (2 punti)", 2}, {"", 0}, {"(x punti) 100", 0},
                         // Reduced columns deleted by hand afterwards: no guarantee is claimed.
                         {"N-2 (4 punti), colonne tolte", 0},
                         {" Sistema con riduzione a matrice con garanzia 3, colonne tolte", 0}};
    for (const auto& c : casi) EXPECT_EQ(GaranziaDescritta(c.descrizione), c.garanzia) << c.descrizione;
}

TEST(FileMatrice, ExportRefusesANumberOutsideTheForecastAndLeavesTheTarget) {
    CartellaProva dir;
    ScriviTutto(dir.file("m.mtr"), "vecchia");
    TabellaColonne ridotte(6);
    ridotte.dimensiona(2);
    for (int r = 1; r <= 6; ++r) {
        ridotte.imposta(r, 1, r);
        ridotte.imposta(r, 2, r == 6 ? 77 : r);   // added by hand
    }
    std::string errore;
    // 77 is outside the forecast 1..10, so it has no position, and the export fails before the
    // target is touched.
    EXPECT_FALSE(ScriviFileMatrice(dir.file("m.mtr"), ridotte, primi(10), 0, errore));
    EXPECT_NE(errore.find("77"), std::string::npos);
    // The old contents stay, and the folder holds only the target, so no temporary file is left
    // behind.
    EXPECT_EQ(LeggiTutto(dir.file("m.mtr")), "vecchia");
    EXPECT_EQ(dir.voci(), 1);
}

TEST(FileMatrice, ColumnLinesAreSortedIntoTheForecastNumbers) {
    CartellaProva dir;
    // A crossword file has no header: each line is one column of positions, written here in no
    // particular order.
    ScriviTutto(dir.file("c.cru"), "\"6 5 4 3 2 1\"\r\n\"10 1 9 2 8 3\"\r\n");
    MatriceLetta letta;
    std::string errore;
    const auto pr = pronostico({5, 10, 20, 30, 40, 50, 60, 70, 80, 90});
    // Here 2 is the number of column lines the file must hold; a crossword with more or fewer
    // lines is refused.
    ASSERT_TRUE(LeggiFileMatrice(dir.file("c.cru"), TipoMatrice::Cruciverba, pr, 2, letta, errore)) << errore;
    ASSERT_EQ(letta.ridotte.capacita(), 2);
    // Positions 6 5 4 3 2 1 come back as the first six forecast numbers in ascending order.
    // Positions 10 1 9 2 8 3 come back as positions 1 2 3 8 9 10, that is 5 10 20 70 80 90.
    EXPECT_EQ(numeri(letta.ridotte, 1), (std::vector<int>{5, 10, 20, 30, 40, 50}));
    EXPECT_EQ(numeri(letta.ridotte, 2), (std::vector<int>{5, 10, 20, 70, 80, 90}));
}

TEST(FileMatrice, BrokenMatricesAreRefused) {
    CartellaProva dir;
    struct Caso { const char* nome; TipoMatrice tipo; std::string byte; };
    const std::string col = "\"1 2 3 4 5 6\"\r\n";
    // Each case breaks one rule. The header must hold integers and exactly one non-empty line per
    // declared column. Each column line must be a quoted list of six distinct positions in 1..10,
    // separated by single blanks, with CR LF endings.
    const Caso casi[] = {
        {"empty file", TipoMatrice::Riduzione, ""},
        {"line 2 not a number", TipoMatrice::Riduzione, "10\r\nuno\r\n0\r\n" + col},
        {"no line 3", TipoMatrice::Riduzione, "10\r\n1\r\n"},
        {"no line 1 at all", TipoMatrice::Riduzione, "10"},
        {"five positions", TipoMatrice::Riduzione, "10\r\n1\r\n0\r\n\"1 2 3 4 5\"\r\n"},
        {"seven positions", TipoMatrice::Riduzione, "10\r\n1\r\n0\r\n\"1 2 3 4 5 6 7\"\r\n"},
        {"position beyond the forecast", TipoMatrice::Riduzione, "10\r\n1\r\n0\r\n\"1 2 3 4 5 11\"\r\n"},
        {"position 0", TipoMatrice::Riduzione, "10\r\n1\r\n0\r\n\"0 2 3 4 5 6\"\r\n"},
        {"a position twice", TipoMatrice::Riduzione, "10\r\n1\r\n0\r\n\"1 2 3 4 5 5\"\r\n"},
        {"double blanks", TipoMatrice::Riduzione, "10\r\n1\r\n0\r\n\"1  2 3 4 5 6\"\r\n"},
        {"no quotes", TipoMatrice::Riduzione, "10\r\n1\r\n0\r\n1 2 3 4 5 6\r\n"},
        {"more lines than stated", TipoMatrice::Riduzione, "10\r\n1\r\n0\r\n" + col + col},
        {"an empty line", TipoMatrice::Riduzione, "10\r\n2\r\n0\r\n" + col + "\r\n"},
        {"LF-only lines", TipoMatrice::Riduzione, "10\n1\n0\n\"1 2 3 4 5 6\"\n"},
        {"fewer lines than stated", TipoMatrice::Riduzione, "10\r\n2\r\n3\r\n" + col},
        {"no column line for a header of 2", TipoMatrice::Riduzione, "10\r\n2\r\n3\r\n"},
        {"crossword longer than its count", TipoMatrice::Cruciverba, col + col + col},
        {"crossword shorter than its count", TipoMatrice::Cruciverba, col},
        {"empty crossword", TipoMatrice::Cruciverba, ""},
        {"crossword with a letter", TipoMatrice::Cruciverba, "\"1 2 3 4 5 x\"\r\n"},
    };
    for (const auto& c : casi) {
        ScriviTutto(dir.file("m.mtr"), c.byte);
        MatriceLetta letta;
        std::string errore;
        // Every case is read against the forecast 1..10 with a column count of 2, and each must
        // fail and leave a message.
        EXPECT_FALSE(LeggiFileMatrice(dir.file("m.mtr"), c.tipo, primi(10), 2, letta, errore)) << c.nome;
        EXPECT_FALSE(errore.empty()) << c.nome;
    }
    MatriceLetta letta;
    std::string errore;
    EXPECT_FALSE(LeggiFileMatrice(dir.file("manca.mtr"), TipoMatrice::Riduzione, primi(10), 0, letta, errore));
    // What a short file reports, for each kind.
    ScriviTutto(dir.file("corta.mtr"), "10\r\n2\r\n3\r\n" + col);
    EXPECT_FALSE(LeggiFileMatrice(dir.file("corta.mtr"), TipoMatrice::Riduzione, primi(10), 0, letta, errore));
    // A reduction file compares its lines with the count in its header, while a crossword file
    // compares them with the count passed in, 12 below.
    EXPECT_EQ(errore, "il file ha meno righe di colonne (1) di quante ne dichiara (2)");
    ScriviTutto(dir.file("6X6_G5.cru"), "");
    EXPECT_FALSE(LeggiFileMatrice(dir.file("6X6_G5.cru"), TipoMatrice::Cruciverba, primi(36), 12, letta, errore));
    EXPECT_EQ(errore, "il file ha meno righe di colonne (0) delle 12 del sistema");
}

TEST(FileMatrice, LineOneIsFreeTextAndThePositionsGoByTheForecast) {
    // The list of matrices shows line 1 as it stands and compares it with the forecast count
    // before applying a matrix; the reader takes whatever it holds.
    CartellaProva dir;
    const std::string col = "\"1 2 3 4 5 10\"\r\n";
    // None of these line-1 texts is "10", yet each file is read, because the positions are checked
    // only against the forecast's size.
    for (const std::string riga1 : {"dieci", "5", "91", "", " 10", "10 numeri"}) {
        ScriviTutto(dir.file("m.mtr"), riga1 + "\r\n1\r\n0\r\n" + col);
        MatriceLetta letta;
        std::string errore;
        ASSERT_TRUE(LeggiFileMatrice(dir.file("m.mtr"), TipoMatrice::Riduzione, primi(10), 0, letta, errore)) << riga1 << ": " << errore;
        EXPECT_EQ(numeri(letta.ridotte, 1), (std::vector<int>{1, 2, 3, 4, 5, 10})) << riga1;
    }
    // A position beyond the forecast is still refused, whatever line 1 says.
    ScriviTutto(dir.file("m.mtr"), "90\r\n1\r\n0\r\n\"1 2 3 4 5 11\"\r\n");
    MatriceLetta letta;
    std::string errore;
    EXPECT_FALSE(LeggiFileMatrice(dir.file("m.mtr"), TipoMatrice::Riduzione, primi(10), 0, letta, errore));
}

TEST(FileMatrice, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    CartellaProva dir;
    // Opening a FIFO for reading would block until a writer appears; the reader must notice that
    // the path is not a regular file and fail at once, for both kinds of matrix.
    ASSERT_EQ(::mkfifo(dir.file("x.mtr").c_str(), 0600), 0);
    for (TipoMatrice tipo : {TipoMatrice::Riduzione, TipoMatrice::Cruciverba}) {
        MatriceLetta letta;
        std::string errore;
        EXPECT_FALSE(LeggiFileMatrice(dir.file("x.mtr"), tipo, primi(10), 2, letta, errore));
        EXPECT_EQ(errore, "Il percorso non indica un file");
    }
}

TEST(CaricaMatrice, ReplacesTheReducedColumnsAndDevelopsTheForecast) {
    CartellaProva dir;
    // A forecast of 8 numbers, two reduced columns and a guarantee of 4.
    ScriviTutto(dir.file("m.mtr"), "8\r\n2\r\n4\r\n\"1 2 3 4 5 6\"\r\n\"3 4 5 6 7 8\"\r\n");
    Sistema s;
    s.NumeriPronostico = primi(8);
    s.Interrompi = true;   // left by an earlier computation
    std::vector<std::int32_t> righe;
    std::string errore;
    // The progress callback gets the column line just read and the total; r * 10 + totale packs
    // both into one value for the check below.
    EXPECT_EQ(CaricaMatrice(s, dir.file("m.mtr"), TipoMatrice::Riduzione, 0, errore, [&](std::int32_t r, std::int32_t totale) { righe.push_back(r * 10 + totale); }),
              EsitoMatrice::Applicata);
    EXPECT_EQ(righe, (std::vector<std::int32_t>{12, 22}));   // line 1 of 2, line 2 of 2
    EXPECT_EQ(s.Ridotte.capacita(), 2);
    EXPECT_EQ(numeri(s.Ridotte, 2), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    // Developing 8 forecast numbers yields every six-number combination, C(8, 6) = 28 conditioned
    // columns. The stale Interrompi does not stop this.
    EXPECT_EQ(s.NumCondizionate, 28);
    EXPECT_EQ(s.Condizionate.capacita(), 28);
    // Column 28, the last one, holds the six highest numbers.
    EXPECT_EQ(numeri(s.Condizionate, 28), (std::vector<int>{3, 4, 5, 6, 7, 8}));
}

TEST(CaricaMatrice, AFailedReadingChangesNothing) {
    CartellaProva dir;
    // Position 9 is beyond the 8 forecast numbers, so the read fails.
    ScriviTutto(dir.file("m.mtr"), "8\r\n1\r\n4\r\n\"1 2 3 4 5 9\"\r\n");
    Sistema s;
    s.NumeriPronostico = primi(8);
    s.Ridotte.dimensiona(1);
    s.Condizionate.dimensiona(5);
    s.NumCondizionate = 5;
    std::string errore;
    // ErroreFile comes back, and the earlier reduced and conditioned columns and their count stay
    // as they were.
    EXPECT_EQ(CaricaMatrice(s, dir.file("m.mtr"), TipoMatrice::Riduzione, 0, errore), EsitoMatrice::ErroreFile);
    EXPECT_EQ(s.Ridotte.capacita(), 1);
    EXPECT_EQ(s.NumCondizionate, 5);
    EXPECT_EQ(s.Condizionate.capacita(), 5);
}

TEST(CaricaMatrice, AboveFortyMillionColumnsTheConditionedColumnsAreEmptied) {
    CartellaProva dir;
    ScriviTutto(dir.file("m.mtr"), "58\r\n1\r\n0\r\n\"1 2 3 4 5 58\"\r\n");
    Sistema s;
    s.NumeriPronostico = primi(58);   // C(58, 6) = 40,475,358
    s.Condizionate.dimensiona(5);     // another system's columns
    s.NumCondizionate = 5;
    std::string errore;
    // C(58, 6) passes 40,000,000, so the matrix is still applied but no conditioned columns are
    // developed. The previous system's 5 columns are dropped rather than kept.
    EXPECT_EQ(CaricaMatrice(s, dir.file("m.mtr"), TipoMatrice::Riduzione, 0, errore), EsitoMatrice::Applicata);
    EXPECT_EQ(s.NumCondizionate, 0);
    EXPECT_EQ(s.Condizionate.capacita(), 0);
    EXPECT_EQ(numeri(s.Ridotte, 1), (std::vector<int>{1, 2, 3, 4, 5, 58}));
}

TEST(CaricaMatrice, AStoppedDevelopmentKeepsTheColumnsBuiltAndTheirCount) {
    CartellaProva dir;
    ScriviTutto(dir.file("c.cru"), "\"1 2 3 4 5 6\"\r\n");
    Sistema s;
    s.NumeriPronostico = primi(12);
    int passate = 0;
    std::string errore;
    // The stop callback returns false on its third call, which ends the development of C(12, 6) =
    // 924 combinations early and makes the result Interrotta.
    EXPECT_EQ(CaricaMatrice(s, dir.file("c.cru"), TipoMatrice::Cruciverba, 1, errore, {},
                            [&](Sistema&) { return ++passate < 3; }),
              EsitoMatrice::Interrotta);
    // The columns built before the stop are kept, and NumCondizionate matches the table's
    // capacity.
    EXPECT_GT(s.NumCondizionate, 0);
    EXPECT_EQ(s.Condizionate.capacita(), s.NumCondizionate);
}
