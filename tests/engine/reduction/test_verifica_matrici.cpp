// The check of a matrix library file before a package installs it: small files that hold their
// guarantee pass, and each fault a package might carry is refused with its reason.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <bit>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/reduction/verifica_matrici.h"

using namespace quintora;

namespace {

// A reduction matrix: header lines, then column lines, every line ended by CR LF.
std::string matrice(const std::string& n, const std::string& r, const std::string& g, const std::vector<std::string>& colonne) {
    std::string t = n + "\r\n" + r + "\r\n" + g + "\r\n";
    for (const std::string& c : colonne) t += "\"" + c + "\"\r\n";
    return t;
}

// Keeps only the quoted column lines: the three empty header lines take six characters, CR LF
// each, which substr(6) drops.
std::string righe(const std::vector<std::string>& colonne) { return matrice("", "", "", colonne).substr(6); }

std::string ripetuta(const std::string& parte, std::size_t volte) {
    std::string t;
    for (std::size_t i = 0; i < volte; ++i) t += parte;
    return t;
}

// The twelve lines of the 6x6 grid, rows then columns: every five positions of a line lie in one.
std::vector<std::string> linee6x6() {
    // Positions run 1..36 as r * 6 + k, with the six rows first and then the six columns.
    std::vector<std::string> l;
    for (int r = 0; r < 6; ++r) {
        std::string c;
        for (int k = 1; k <= 6; ++k) c += (k > 1 ? " " : "") + std::to_string(r * 6 + k);
        l.push_back(c);
    }
    for (int k = 1; k <= 6; ++k) {
        std::string c;
        for (int r = 0; r < 6; ++r) c += (r > 0 ? " " : "") + std::to_string(r * 6 + k);
        l.push_back(c);
    }
    return l;
}

// The allowance is taken by value here, so tests that read what was spent call
// VerificaFileLibreriaMatrici directly.
bool verifica(const std::string& nome, const std::string& testo, std::string& errore,
              std::uint64_t lavoro = LavoroVerificaPacchetto) {
    return VerificaFileLibreriaMatrici(nome, testo, lavoro, errore);
}

// The plain check of a guarantee: every draw of six of the n positions compared with every column.
bool garanziaLetterale(int n, int t, const std::set<std::vector<int>>& colonne) {
    // Bit p - 1 of `estrazione` stands for position p, and only masks with six bits set are draws.
    // With n = 12, the largest the random test uses, this walks 4096 masks.
    for (std::uint32_t estrazione = 0; estrazione < (1u << n); ++estrazione) {
        if (std::popcount(estrazione) != 6) continue;
        const bool incontrata = std::any_of(colonne.begin(), colonne.end(), [&](const std::vector<int>& c) {
            return std::count_if(c.begin(), c.end(), [&](int p) { return estrazione >> (p - 1) & 1u; }) >= t;
        });
        if (!incontrata) return false;
    }
    return true;
}

// 10 numbers at 3 points: a draw with at most two of 1..6 holds four of 7..10.
const std::vector<std::string> Dieci3{"1 2 3 4 5 6", "5 6 7 8 9 10"};

} // namespace

TEST(VerificaMatrici, FilesThatHoldTheirGuaranteePass) {
    struct Caso {
        const char* nome;
        std::string testo;
    };
    // Each name gives the count of numbers in two digits and the guarantee after G, and the
    // crossword file is only its twelve lines. 10N_G2 reuses the 3-point columns, since a draw
    // meeting three numbers also meets two.
    const Caso casi[] = {
        {"07N_G5.mtr", matrice("7", "1", "5", {"1 2 3 4 5 6"})},
        {"10N_G3.mtr", matrice("10", "2", "3", Dieci3)},
        {"10N_G2.mtr", matrice("10", "2", "2", Dieci3)},
        {"06N_G6.mtr", matrice("6", "1", "6", {"1 2 3 4 5 6"})},
        {"6X6_G5.cru", righe(linee6x6())},
    };
    for (const Caso& c : casi) {
        std::string errore;
        EXPECT_TRUE(NomeFileLibreriaMatrici(c.nome)) << c.nome;
        EXPECT_TRUE(verifica(c.nome, c.testo, errore)) << c.nome << ": " << errore;
    }
}

TEST(VerificaMatrici, EachFaultRefusesTheFileWithItsReason) {
    // Three broken crosswords: a last line that leaves the grid's last column uncovered, one with
    // 37 beyond the 36 squares, and one with only eleven lines.
    std::vector<std::string> croceStorta = linee6x6();
    croceStorta.back() = "1 2 3 4 5 7";
    std::vector<std::string> croceFuori = linee6x6();
    croceFuori.back() = "6 12 18 24 30 37";
    std::vector<std::string> croceCorta = linee6x6();
    croceCorta.pop_back();
    struct Caso {
        const char* perche;
        const char* nome;
        std::string testo;
        const char* errore;  // the start of the reason
    };
    // A file that passes; each case breaks one thing in it or in its name.
    const std::string buona = matrice("10", "2", "3", Dieci3);
    const char* const nome = "il nome non è quello di una matrice del programma";
    const char* const colonna = "la riga 4 non è una colonna di sei posizioni crescenti da 1 a 10";
    const Caso casi[] = {
        {"a name the list would not make sense of", "zz_G3.mtr", buona, nome},
        {"capital extension", "10N_G3.MTR", buona, nome},
        {"one digit for the numbers", "9N_G3.mtr", buona, nome},
        {"more than 90 numbers", "91N_G3.mtr", buona, nome},
        {"a guarantee above six", "10N_G7.mtr", buona, nome},
        {"a guarantee of none", "10N_G0.mtr", buona, nome},
        {"a crossword system the program lacks", "11X11_G3.cru", righe(linee6x6()), nome},
        {"a name in a folder", "sotto/10N_G3.mtr", buona, nome},
        {"one column claiming 5 points", "10N_G5.mtr", matrice("10", "1", "5", {"1 2 3 4 5 6"}), "la garanzia non è rispettata"},
        {"one column short of 3 points", "10N_G3.mtr", matrice("10", "1", "3", {"1 2 3 4 5 6"}), "la garanzia non è rispettata"},
        {"no columns", "10N_G4.mtr", matrice("10", "0", "4", {}), "la riga 2 non dice quante colonne seguono"},
        {"line 1 with a leading zero", "10N_G3.mtr", matrice("010", "2", "3", Dieci3), "la riga 1 non dice 10 numeri come il nome"},
        {"line 1 another size", "10N_G3.mtr", matrice("11", "2", "3", Dieci3), "la riga 1 non dice 10 numeri come il nome"},
        {"a double quote in the guarantee", "10N_G3.mtr", matrice("10", "2", "3\"", Dieci3), "la riga 3 non dice la garanzia 3 come il nome"},
        {"line 3 another guarantee", "10N_G3.mtr", matrice("10", "2", "2", Dieci3), "la riga 3 non dice la garanzia 3 come il nome"},
        {"more columns declared than written", "10N_G3.mtr", matrice("10", "3", "3", Dieci3), "la riga 2 non dice quante colonne seguono"},
        {"fewer columns declared than written", "10N_G3.mtr", matrice("10", "1", "3", Dieci3), "la riga 2 non dice quante colonne seguono"},
        {"more columns than six numbers give", "06N_G6.mtr", matrice("6", "2", "6", {"1 2 3 4 5 6"}), "la riga 2 dice più colonne dell'unica possibile con 6 numeri"},
        {"more columns than seven numbers give", "07N_G5.mtr", matrice("7", "8", "5", {"1 2 3 4 5 6"}), "la riga 2 dice più colonne delle 7 possibili con 7 numeri"},
        {"a count with a leading zero", "10N_G3.mtr", matrice("10", "02", "3", Dieci3), "la riga 2 non dice quante colonne seguono"},
        {"header only", "10N_G3.mtr", "10\r\n2\r\n", "mancano le tre righe di intestazione"},
        {"empty", "10N_G3.mtr", "", "mancano le tre righe di intestazione"},
        {"LF line ends", "10N_G3.mtr", "10\n2\n3\n\"1 2 3 4 5 6\"\n\"5 6 7 8 9 10\"\n", "una riga non finisce con CR LF"},
        {"the last line unended", "10N_G3.mtr", buona.substr(0, buona.size() - 2), "una riga non finisce con CR LF"},
        {"a position beyond the forecast", "10N_G3.mtr", matrice("10", "2", "3", {"1 2 3 4 5 11", "5 6 7 8 9 10"}), colonna},
        {"position 0", "10N_G3.mtr", matrice("10", "2", "3", {"0 2 3 4 5 6", "5 6 7 8 9 10"}), colonna},
        {"positions out of order", "10N_G3.mtr", matrice("10", "2", "3", {"2 1 3 4 5 6", "5 6 7 8 9 10"}), colonna},
        {"a position twice", "10N_G3.mtr", matrice("10", "2", "3", {"1 1 3 4 5 6", "5 6 7 8 9 10"}), colonna},
        {"five positions", "10N_G3.mtr", matrice("10", "2", "3", {"1 2 3 4 5", "5 6 7 8 9 10"}), colonna},
        {"seven positions", "10N_G3.mtr", matrice("10", "2", "3", {"1 2 3 4 5 6 7", "5 6 7 8 9 10"}), colonna},
        {"two blanks", "10N_G3.mtr", matrice("10", "2", "3", {"1 2  3 4 5 6", "5 6 7 8 9 10"}), colonna},
        {"no quotes", "10N_G3.mtr", "10\r\n2\r\n3\r\n1 2 3 4 5 6\r\n\"5 6 7 8 9 10\"\r\n", colonna},
        {"the same column twice", "10N_G3.mtr", matrice("10", "3", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10", "1 2 3 4 5 6"}), "due colonne sono uguali"},
        {"a crossword of twelve equal columns", "6X6_G5.cru", righe(std::vector<std::string>(12, "1 2 3 4 5 6")), "due colonne sono uguali"},
        {"a crossword with a column less", "6X6_G5.cru", righe(croceCorta), "le colonne non sono le 12 del sistema"},
        {"a crossword line left uncovered", "6X6_G5.cru", righe(croceStorta), "la garanzia non è rispettata"},
        {"a crossword position off the grid", "6X6_G5.cru", righe(croceFuori), "la riga 12 non è una colonna di sei posizioni crescenti da 1 a 36"},
        {"empty lines only", "10N_G3.mtr", ripetuta("\r\n", 500), "la riga 1 non dice 10 numeri come il nome"},
        {"blank lines after the columns", "10N_G3.mtr", buona + "\r\n", "la riga 2 non dice quante colonne seguono"},
        {"more text after the columns than one more could be", "10N_G3.mtr", buona + std::string(200, 'x'), "la riga 2 non dice quante colonne seguono"},
        {"a header line longer than a count can be", "10N_G3.mtr", matrice("10", "0000000002", "3", Dieci3), "la riga 2 non dice quante colonne seguono"},
        {"line 1 unended", "10N_G3.mtr", "10", "una riga non finisce con CR LF"},
        {"a bare LF in the header", "10N_G3.mtr", "10\r\n2\n3\r\n" + righe(Dieci3), "una riga non finisce con CR LF"},
        {"a column line longer than a column can be", "10N_G3.mtr", matrice("10", "2", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10 11 12 13"}), "la riga 5 non è una colonna di sei posizioni crescenti da 1 a 10"},
        {"a bare LF after a column", "10N_G3.mtr", matrice("10", "2", "3", {"1 2 3 4 5 6"}) + "\"5 6 7 8 9 10\"\n", "una riga non finisce con CR LF"},
        {"a crossword followed by blank lines", "6X6_G5.cru", righe(linee6x6()) + "\r\n\r\n", "le colonne non sono le 12 del sistema"},
    };
    for (const Caso& c : casi) {
        std::string errore;
        EXPECT_FALSE(verifica(c.nome, c.testo, errore)) << c.perche;
        // rfind at 0 checks only that the message starts with the expected reason, since some
        // reasons go on with details.
        EXPECT_EQ(errore.rfind(c.errore, 0), 0u) << c.perche << ": " << errore;
    }
}

// The check counts its look-ups: the same file always takes the same work, passes with exactly
// that allowance and is refused with one less; a matrix whose draws alone pass the allowance is
// refused before any work.
TEST(VerificaMatrici, TheAllowanceBoundsTheCheck) {
    // The allowance is passed by reference and lowered by the look-ups spent. A check given
    // exactly the work used passes and leaves zero, while one less is refused with the message
    // that the check would take too long.
    const std::string buona = matrice("10", "2", "3", Dieci3);
    std::uint64_t lavoro = LavoroVerificaPacchetto;
    std::string errore;
    ASSERT_TRUE(VerificaFileLibreriaMatrici("10N_G3.mtr", buona, lavoro, errore)) << errore;
    const std::uint64_t usato = LavoroVerificaPacchetto - lavoro;
    EXPECT_GE(usato, 210u);  // at least one look-up for each of the C(10, 6) draws
    lavoro = usato;
    EXPECT_TRUE(VerificaFileLibreriaMatrici("10N_G3.mtr", buona, lavoro, errore)) << errore;
    EXPECT_EQ(lavoro, 0u);
    lavoro = usato - 1;
    EXPECT_FALSE(VerificaFileLibreriaMatrici("10N_G3.mtr", buona, lavoro, errore));
    EXPECT_EQ(errore, "la garanzia richiede una verifica troppo lunga");

    // C(90, 6) draws, above a package's whole allowance; and C(20, 6) = 38,760 against one less.
    for (const auto& [nome, n, allowance] : {std::tuple{"90N_G3.mtr", "90", LavoroVerificaPacchetto},
                                             std::tuple{"20N_G3.mtr", "20", std::uint64_t{38'759}}}) {
        lavoro = allowance;
        EXPECT_FALSE(VerificaFileLibreriaMatrici(nome, matrice(n, "1", "3", {"1 2 3 4 5 6"}), lavoro, errore)) << nome;
        EXPECT_EQ(errore, "la garanzia richiede una verifica troppo lunga");
        EXPECT_EQ(lavoro, allowance) << nome;
    }
}

namespace {

// A file's text of 32 MiB, the largest a package may hold, of which only the first page can be
// read: `inizio`, then `riempimento` over and over to the end of the page. A check that looked at
// any byte past that page would stop the test.
class TestoSorvegliato {
public:
    // 32 MiB of address space is reserved with no access. Only the first page is made readable and
    // writable, so any read beyond it faults.
    static constexpr std::size_t Dimensione = std::size_t{32} << 20;
    TestoSorvegliato(const std::string& inizio, const std::string& riempimento) {
        const auto pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        void* base = ::mmap(nullptr, Dimensione, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        // On failure base_ stays null and pronto() reports it; the test asserts on that before
        // anything is read.
        if (base == MAP_FAILED || ::mprotect(base, pagina, PROT_READ | PROT_WRITE) != 0) return;
        base_ = static_cast<char*>(base);
        // The pattern is repeated until it fills at least a page, then exactly one page is copied,
        // cutting the last repetition where the page ends.
        std::string t = inizio;
        while (t.size() < pagina) t += riempimento;
        std::memcpy(base_, t.data(), pagina);
    }
    ~TestoSorvegliato() {
        if (base_) ::munmap(base_, Dimensione);
    }
    TestoSorvegliato(const TestoSorvegliato&) = delete;
    TestoSorvegliato& operator=(const TestoSorvegliato&) = delete;
    bool pronto() const { return base_ != nullptr; }
    // The view spans all 32 MiB, so the check sees a file that large although only its first page
    // is backed.
    std::string_view testo() const { return {base_, Dimensione}; }

private:
    char* base_ = nullptr;
};

} // namespace

// The header is read first and bounds the rest: a file of 32 MiB is refused having been read no
// further than its first page, whether its header is wrong, states fewer columns than the text
// could hold, states columns whose guarantee the allowance can't check, or its first column never
// ends; a crossword system's fixed count bounds it the same way.
TEST(VerificaMatrici, TheHeaderBoundsTheReading) {
    struct Caso {
        const char* perche;
        const char* nome;
        std::string inizio, riempimento;
        const char* errore;
    };
    const std::string colonna = "\"1 2 3 4 5 6\"\r\n";
    const Caso casi[] = {
        {"empty lines", "10N_G3.mtr", "", "\r\n", "la riga 1 non dice 10 numeri come il nome"},
        {"line 1 that never ends", "10N_G3.mtr", "1", "0", "la riga 1 non dice 10 numeri come il nome"},
        {"one column stated, more follow", "10N_G3.mtr", "10\r\n1\r\n3\r\n", colonna,
         "la riga 2 non dice quante colonne seguono"},
        {"two thousand columns stated", "20N_G6.mtr", "20\r\n2000\r\n6\r\n", "\r\n", "la riga 2 non dice quante colonne seguono"},
        {"a first column that never ends", "40N_G6.mtr", "40\r\n2000000\r\n6\r\n", "x",
         "la riga 4 non è una colonna di sei posizioni crescenti da 1 a 40"},
        {"more columns stated than there are", "10N_G6.mtr", "10\r\n2000000\r\n6\r\n", colonna,
         "la riga 2 dice più colonne delle 210 possibili con 10 numeri"},
        {"a guarantee beyond the allowance", "90N_G3.mtr", "90\r\n1000000\r\n3\r\n", colonna,
         "la garanzia richiede una verifica troppo lunga"},
        {"a crossword system of twelve columns", "6X6_G5.cru", "", colonna, "le colonne non sono le 12 del sistema"},
    };
    for (const Caso& c : casi) {
        const TestoSorvegliato testo(c.inizio, c.riempimento);
        ASSERT_TRUE(testo.pronto());
        std::string errore;
        std::uint64_t lavoro = LavoroVerificaPacchetto;
        EXPECT_FALSE(VerificaFileLibreriaMatrici(c.nome, testo.testo(), lavoro, errore)) << c.perche;
        EXPECT_EQ(errore, c.errore) << c.perche;
        // The allowance comes back whole, because every refusal here happens before the
        // guarantee's look-ups.
        EXPECT_EQ(lavoro, LavoroVerificaPacchetto) << c.perche;
    }
}

// Random small matrices: the check of the guarantee agrees with the plain one, and both outcomes
// occur often.
TEST(VerificaMatrici, TheGuaranteeAgreesWithThePlainCheck) {
    std::mt19937 caso(20261215);
    int accettate = 0, rifiutate = 0;
    for (int prova = 0; prova < 1500; ++prova) {
        // Counts of 7..12 numbers and guarantees of 2..5 keep the plain check cheap, at 2^n masks.
        const int n = std::uniform_int_distribution(7, 12)(caso);
        const int t = std::uniform_int_distribution(2, 5)(caso);
        const int R = std::uniform_int_distribution(1, n == 7 ? 7 : 8)(caso);  // C(7, 6) = 7
        std::set<std::vector<int>> colonne;
        std::vector<int> tutte(static_cast<std::size_t>(n));
        for (int p = 1; p <= n; ++p) tutte[static_cast<std::size_t>(p - 1)] = p;
        // Distinct columns are drawn until the set holds R of them. With n = 7 only 7 exist, hence
        // the bound above.
        while (static_cast<int>(colonne.size()) < R) {
            std::shuffle(tutte.begin(), tutte.end(), caso);
            std::vector<int> c(tutte.begin(), tutte.begin() + 6);
            std::sort(c.begin(), c.end());
            colonne.insert(c);
        }
        std::vector<std::string> righe;
        // The set yields the columns in lexicographic order, each written as increasing positions.
        for (const auto& c : colonne) {
            std::string r;
            for (int p : c) r += (r.empty() ? "" : " ") + std::to_string(p);
            righe.push_back(r);
        }
        char nome[32];
        // %02d gives the two-digit count that the names require, as in 07N_G3.mtr.
        std::snprintf(nome, sizeof nome, "%02dN_G%d.mtr", n, t);
        std::string errore;
        const bool atteso = garanziaLetterale(n, t, colonne);
        EXPECT_EQ(verifica(nome, matrice(std::to_string(n), std::to_string(R), std::to_string(t), righe), errore), atteso)
            << nome << " " << righe.front() << " ... (" << R << " colonne)";
        if (!atteso) {
            EXPECT_EQ(errore, "la garanzia non è rispettata");
        }
        (atteso ? accettate : rifiutate)++;
    }
    // Each outcome must occur more than 200 times in the 1500 cases, so both sides of the
    // comparison are exercised.
    EXPECT_GT(accettate, 200);
    EXPECT_GT(rifiutate, 200);
}
