// Every matrix file that ships in the program's folder matrici, checked exhaustively against its
// own format and guarantee:
//  - reduction matrices (*.mtr): header n, R, t; R column lines of six distinct positions 1..n in
//    ascending order; every six of the n positions meet some column in at least t positions;
//  - the thirteen crossword files (*.cru): exactly the column count of their system; positions
//    1..n fill the grid row by row; for every row and column of the grid, every G of its positions
//    lie together in some column.
// The files are read here by a plain reader of their text, not by the program's readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Colonna = std::array<int, 6>;

const fs::path Cartella = QUINTORA_SHIPPED_MATRICI;

// The lines of a file that ends every line with CR LF; empty when any line lacks its CR LF.
std::optional<std::vector<std::string>> righeCRLF(const fs::path& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    if (!f) return std::nullopt;
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string testo = ss.str();
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        const std::size_t fine = testo.find("\r\n", inizio);
        if (fine == std::string::npos) return std::nullopt;
        righe.push_back(testo.substr(inizio, fine - inizio));
        inizio = fine + 2;
    }
    return righe;
}

// A column line: a double quote, six positions 1..n separated by single blanks, a double quote.
// The positions must be ascending (the generator writes them so), hence distinct.
std::optional<Colonna> colonnaDa(const std::string& riga, int n) {
    if (riga.size() < 2 || riga.front() != '"' || riga.back() != '"') return std::nullopt;
    std::vector<std::string> campi{""};
    for (char ch : riga.substr(1, riga.size() - 2)) {
        if (ch == ' ')
            campi.emplace_back();
        else
            campi.back() += ch;
    }
    if (campi.size() != 6) return std::nullopt;
    Colonna c{};
    for (std::size_t k = 0; k < 6; ++k) {
        const std::string& campo = campi[k];
        if (campo.empty() || campo.size() > 2 || !std::all_of(campo.begin(), campo.end(), ::isdigit)) return std::nullopt;
        c[k] = std::stoi(campo);
        if (c[k] < 1 || c[k] > n || (k > 0 && c[k] <= c[k - 1])) return std::nullopt;
    }
    return c;
}

std::optional<int> intero(const std::string& s) {
    if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), ::isdigit)) return std::nullopt;
    return std::stoi(s);
}

// Calls f with every k-subset of {0..n-1} as a bit mask.
void perSottoinsiemi(int n, int k, const std::function<void(std::uint32_t)>& f) {
    std::vector<int> idx(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) idx[static_cast<std::size_t>(i)] = i;
    while (true) {
        std::uint32_t m = 0;
        for (int i : idx) m |= 1u << i;
        f(m);
        int i = k - 1;
        while (i >= 0 && idx[static_cast<std::size_t>(i)] == n - k + i) --i;
        if (i < 0) return;
        ++idx[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < k; ++j) idx[static_cast<std::size_t>(j)] = idx[static_cast<std::size_t>(j - 1)] + 1;
    }
}

std::vector<fs::path> fileCon(const std::string& estensione) {
    std::vector<fs::path> trovati;
    for (const auto& voce : fs::directory_iterator(Cartella))
        if (voce.path().extension() == estensione) trovati.push_back(voce.path());
    std::sort(trovati.begin(), trovati.end());
    return trovati;
}

struct Cruciverba {
    const char* nome;
    int larghezza, altezza, garanzia;
    std::size_t colonne;
};

// The thirteen systems of the crossword dialog: grid name, positions per row, rows, guarantee and
// the number of column lines.
const Cruciverba Cruciverbe[] = {
    {"6X6_G5.cru", 6, 6, 5, 12},       {"7X7_G3.cru", 7, 7, 3, 56},      {"7X7_G4.cru", 7, 7, 4, 70},
    {"7X7_G5.cru", 7, 7, 5, 84},       {"8X8_G3.cru", 8, 8, 3, 80},      {"8X8_G4.cru", 8, 8, 4, 128},
    {"8X8_G5.cru", 8, 8, 5, 256},      {"9X9_G3.cru", 9, 9, 3, 162},     {"9X9_G4.cru", 9, 9, 4, 378},
    {"9X9_G5.cru", 9, 9, 5, 846},      {"10X9_G3.cru", 10, 9, 3, 234},   {"10X9_G4.cru", 10, 9, 4, 507},
    {"10X9_G5.cru", 10, 9, 5, 1244},
};

} // namespace

TEST(MatriciSpedite, ReductionMatricesHoldTheirHeaderAndGuarantee) {
    const auto matrici = fileCon(".mtr");
    // Forecasts of 7 to 30 numbers at 3 and 4 points, and at 5 points while the columns stay few.
    ASSERT_GE(matrici.size(), 60u);
    std::set<std::pair<int, int>> presenti;
    for (const fs::path& percorso : matrici) {
        SCOPED_TRACE(percorso.filename().string());
        const auto righe = righeCRLF(percorso);
        ASSERT_TRUE(righe.has_value()) << "every line ends with CR LF";
        ASSERT_GE(righe->size(), 4u);
        const auto n = intero((*righe)[0]), R = intero((*righe)[1]), t = intero((*righe)[2]);
        ASSERT_TRUE(n && R && t);
        ASSERT_TRUE(*n >= 7 && *n <= 30 && *t >= 3 && *t <= 5);
        EXPECT_LE(*R, 3000);
        ASSERT_EQ(righe->size(), static_cast<std::size_t>(*R) + 3);
        char nome[32];
        std::snprintf(nome, sizeof nome, "%02dN_G%d.mtr", *n, *t);
        EXPECT_EQ(percorso.filename().string(), nome);
        presenti.insert({*n, *t});

        std::vector<std::uint32_t> colonne;
        for (std::size_t i = 3; i < righe->size(); ++i) {
            const auto c = colonnaDa((*righe)[i], *n);
            ASSERT_TRUE(c.has_value()) << "line " << i + 1 << ": " << (*righe)[i];
            std::uint32_t m = 0;
            for (int p : *c) m |= 1u << (p - 1);
            colonne.push_back(m);
        }
        std::vector<std::uint32_t> ordinate = colonne;
        std::sort(ordinate.begin(), ordinate.end());
        EXPECT_EQ(std::adjacent_find(ordinate.begin(), ordinate.end()), ordinate.end()) << "repeated column";

        // Every draw of six positions meets some column in at least t of them. Neighbouring draws
        // are often met by the same column: it is tried first.
        std::size_t scoperte = 0, ultima = 0;
        perSottoinsiemi(*n, 6, [&](std::uint32_t d) {
            if (std::popcount(d & colonne[ultima]) >= *t) return;
            for (std::size_t i = 0; i < colonne.size(); ++i)
                if (std::popcount(d & colonne[i]) >= *t) {
                    ultima = i;
                    return;
                }
            ++scoperte;
        });
        EXPECT_EQ(scoperte, 0u);
    }
    for (int t = 3; t <= 4; ++t)
        for (int n = 7; n <= 30; ++n) EXPECT_TRUE(presenti.count({n, t})) << n << " numeri, garanzia " << t;
    for (int n = 7; n <= 24; ++n) EXPECT_TRUE(presenti.count({n, 5})) << n << " numeri, garanzia 5";
}

TEST(MatriciSpedite, CrosswordFilesCoverEveryRowAndColumnOfTheirGrid) {
    EXPECT_EQ(fileCon(".cru").size(), std::size(Cruciverbe));
    for (const Cruciverba& g : Cruciverbe) {
        SCOPED_TRACE(g.nome);
        const int n = g.larghezza * g.altezza;
        const auto righe = righeCRLF(Cartella / g.nome);
        ASSERT_TRUE(righe.has_value()) << "present, every line ended by CR LF";
        ASSERT_EQ(righe->size(), g.colonne);
        std::vector<Colonna> colonne;
        std::set<Colonna> distinte;
        for (const std::string& riga : *righe) {
            const auto c = colonnaDa(riga, n);
            ASSERT_TRUE(c.has_value()) << riga;
            colonne.push_back(*c);
            distinte.insert(*c);
        }
        EXPECT_EQ(distinte.size(), colonne.size()) << "repeated column";

        // The lines of the grid, positions 1..n row by row: rows, then columns.
        std::vector<std::vector<int>> linee;
        for (int r = 0; r < g.altezza; ++r) {
            linee.emplace_back();
            for (int c = 0; c < g.larghezza; ++c) linee.back().push_back(r * g.larghezza + c + 1);
        }
        for (int c = 0; c < g.larghezza; ++c) {
            linee.emplace_back();
            for (int r = 0; r < g.altezza; ++r) linee.back().push_back(r * g.larghezza + c + 1);
        }
        for (const auto& linea : linee) {
            std::size_t mancano = 0;
            perSottoinsiemi(static_cast<int>(linea.size()), g.garanzia, [&](std::uint32_t scelta) {
                std::vector<int> numeri;
                for (std::size_t k = 0; k < linea.size(); ++k)
                    if (scelta >> k & 1u) numeri.push_back(linea[k]);
                for (const Colonna& c : colonne)
                    if (std::includes(c.begin(), c.end(), numeri.begin(), numeri.end())) return;
                ++mancano;
            });
            EXPECT_EQ(mancano, 0u) << "line starting at position " << linea.front();
        }
    }
}
