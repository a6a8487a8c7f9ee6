// Every matrix file that ships in the program's folder matrici passes the check a package's files
// pass before they are installed (engine/reduction/verifica_matrici.h: the name, the header, the
// column lines and the guarantee for every draw, exhaustively), and the library holds the
// matrices the program promises: forecasts of 7 to 30 numbers at 3 and 4 points, and at 5 points
// while the columns stay few, and the thirteen crossword systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/reduction/sistemi_predefiniti.h"
#include "engine/reduction/verifica_matrici.h"

namespace {

namespace fs = std::filesystem;
using namespace quintora;

const fs::path Cartella = QUINTORA_SHIPPED_MATRICI;

std::string contenuto(const fs::path& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::vector<fs::path> fileCon(const std::string& estensione) {
    std::vector<fs::path> trovati;
    for (const auto& voce : fs::directory_iterator(Cartella))
        if (voce.path().extension() == estensione) trovati.push_back(voce.path());
    std::sort(trovati.begin(), trovati.end());
    return trovati;
}

// The whole library is checked within one package's allowance.
std::uint64_t lavoro = LavoroVerificaPacchetto;

} // namespace

TEST(MatriciSpedite, ReductionMatricesHoldTheirHeaderAndGuarantee) {
    const auto matrici = fileCon(".mtr");
    ASSERT_GE(matrici.size(), 60u);
    std::set<std::pair<int, int>> presenti;
    for (const fs::path& percorso : matrici) {
        const std::string nome = percorso.filename().string();
        SCOPED_TRACE(nome);
        std::string errore;
        EXPECT_TRUE(VerificaFileLibreriaMatrici(nome, contenuto(percorso), lavoro, errore)) << errore;
        int n = 0, t = 0, R = 0;
        ASSERT_EQ(std::sscanf(nome.c_str(), "%2dN_G%1d.mtr", &n, &t), 2);
        ASSERT_TRUE(n >= 7 && n <= 30 && t >= 3 && t <= 5);
        ASSERT_EQ(std::sscanf(contenuto(percorso).c_str(), "%*d %d", &R), 1);
        EXPECT_LE(R, 3000);
        presenti.insert({n, t});
    }
    for (int t = 3; t <= 4; ++t)
        for (int n = 7; n <= 30; ++n) EXPECT_TRUE(presenti.count({n, t})) << n << " numeri, garanzia " << t;
    for (int n = 7; n <= 24; ++n) EXPECT_TRUE(presenti.count({n, 5})) << n << " numeri, garanzia 5";
}

TEST(MatriciSpedite, CrosswordFilesCoverEveryRowAndColumnOfTheirGrid) {
    EXPECT_EQ(fileCon(".cru").size(), SistemiCruciverba.size());
    for (const SistemaCruciverba& s : SistemiCruciverba) {
        const std::string nome = FileCruciverba(s);
        SCOPED_TRACE(nome);
        ASSERT_TRUE(fs::is_regular_file(Cartella / nome));
        std::string errore;
        EXPECT_TRUE(VerificaFileLibreriaMatrici(nome, contenuto(Cartella / nome), lavoro, errore)) << errore;
    }
}
