// Reader and writer agree: every seed of the fuzzers that the reader takes is written back so that
// it reads the same, and writing that again gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cartella_prova.h"
#include "engine/persistence/file_matrice.h"
#include "engine/persistence/file_sistema.h"

using namespace quintora;
using prova::CartellaProva;
using prova::LeggiTutto;

namespace fs = std::filesystem;

namespace {

// Collects the regular files in one corpus folder and sorts them. directory_iterator gives no set
// order, so sorting keeps the order of seeds and failure messages the same on every run.
std::vector<std::string> semi(const char* cartella) {
    std::vector<std::string> v;
    for (const auto& voce : fs::directory_iterator(fs::path(QUINTORA_FUZZ_CORPUS) / cartella))
        if (voce.is_regular_file()) v.push_back(voce.path().string());
    std::sort(v.begin(), v.end());
    return v;
}

// Reads each column 1..capacita() as righe() consecutive ints starting at colonna(c). Tables are
// then compared cell by cell, not by how they are stored.
std::vector<std::vector<int>> tutte(const TabellaColonne& t) {
    std::vector<std::vector<int>> v;
    for (std::int32_t c = 1; c <= t.capacita(); ++c) v.emplace_back(t.colonna(c), t.colonna(c) + t.righe());
    return v;
}

// Repacks the tables just read into the writer's argument. The conditioned table's capacity goes
// in as the second member.
ColonneDaSalvare colonneDi(const FileSistemaLetto& f) {
    return {f.condizionate, f.condizionate.capacita(), f.ridotte, f.settine};
}

} // namespace

TEST(IdentitaFile, SavedSystemsReadWriteReadTheSame) {
    CartellaProva dir;
    const auto file = semi("sistema");
    // Fewer than three seeds means the corpus is missing or misplaced, so the test fails instead
    // of checking nothing.
    ASSERT_GE(file.size(), 3u);
    int letti = 0;
    for (const auto& seme : file) {
        FileSistemaLetto primo, secondo;
        std::string errore;
        // A rejected seed is skipped here, but the count check after the loop still fails on it.
        if (!LeggiFileSistema(seme, primo, errore)) continue;
        ++letti;
        ASSERT_TRUE(ScriviFileSistema(dir.file("uno.qsy"), primo.dati, colonneDi(primo), errore)) << seme << ": " << errore;
        ASSERT_TRUE(LeggiFileSistema(dir.file("uno.qsy"), secondo, errore)) << seme << ": " << errore;
        EXPECT_EQ(secondo.dati, primo.dati) << seme;
        EXPECT_EQ(tutte(secondo.condizionate), tutte(primo.condizionate)) << seme;
        EXPECT_EQ(tutte(secondo.ridotte), tutte(primo.ridotte)) << seme;
        EXPECT_EQ(tutte(secondo.settine), tutte(primo.settine)) << seme;
        // The second write starts from the reread data. Equal bytes in the two outputs show that
        // writing is deterministic and already stable after one pass.
        ASSERT_TRUE(ScriviFileSistema(dir.file("due.qsy"), secondo.dati, colonneDi(secondo), errore)) << seme << ": " << errore;
        EXPECT_EQ(LeggiTutto(dir.file("due.qsy")), LeggiTutto(dir.file("uno.qsy"))) << seme;
    }
    EXPECT_EQ(letti, static_cast<int>(file.size())) << "every seed is a file the program opens";
}

TEST(IdentitaFile, MatricesReadWriteReadTheSame) {
    CartellaProva dir;
    // Eleven entries: 0, then the multiples of seven from 7 to 70.
    std::vector<std::int16_t> pronostico{0};
    for (int n = 1; n <= 10; ++n) pronostico.push_back(static_cast<std::int16_t>(n * 7));
    struct Tipo { const char* cartella; TipoMatrice tipo; };
    int letti = 0;
    for (const Tipo t : {Tipo{"matrice", TipoMatrice::Riduzione}, Tipo{"cruciverba", TipoMatrice::Cruciverba}})
        for (const auto& seme : semi(t.cartella)) {
            MatriceLetta prima, seconda;
            std::string errore;
            // A crossword's column count comes from the caller: here, the lines the seed holds.
            const std::string byte = LeggiTutto(seme);
            // Counts newline bytes, so a last line with no newline after it is not counted.
            const auto righe = static_cast<std::int32_t>(std::count(byte.begin(), byte.end(), '\n'));
            if (!LeggiFileMatrice(seme, t.tipo, pronostico, righe, prima, errore)) continue;
            ++letti;
            // Every kind is written back as a reduction matrix, so the reread uses
            // TipoMatrice::Riduzione with a count of 0.
            ASSERT_TRUE(ScriviFileMatrice(dir.file("m.mtr"), prima.ridotte, pronostico, 2, errore)) << seme << ": " << errore;
            ASSERT_TRUE(LeggiFileMatrice(dir.file("m.mtr"), TipoMatrice::Riduzione, pronostico, 0, seconda, errore)) << seme << ": " << errore;
            EXPECT_EQ(tutte(seconda.ridotte), tutte(prima.ridotte)) << seme;
        }
    // Unlike the system test, this one does not require every seed to be read. It only requires at
    // least four across both folders.
    EXPECT_GE(letti, 4);
}
