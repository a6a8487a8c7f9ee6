/*
 * Checks the system file that ScriviFileSistema writes and LeggiFileSistema reads. The file is a
 * fixed sequence of CR LF lines holding integers, flags such as #FALSE#, quoted texts in a
 * single-byte code page, #NULL# for a missing value, and counts each followed by their columns. A
 * full system must read back to equal data and save again to identical bytes. Texts the format
 * cannot carry make the save fail and leave the old file in place. The reader must refuse broken,
 * truncated or oversized files and non-regular paths with a message, without allocating beyond
 * what the file can hold and without keeping partial columns; running out of memory is reported as
 * an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include "cartella_prova.h"
#include "limite_memoria.h"
#include "engine/core/sistema.h"
#include "engine/persistence/file_sistema.h"

using namespace quintora;
using prova::CartellaProva;
using prova::LeggiTutto;
using prova::ScriviTutto;

namespace {

// Counts lines by their LF bytes; in a saved file every line ends in CR LF, so this is the line
// count.
int righe(const std::string& byte) { return static_cast<int>(std::count(byte.begin(), byte.end(), '\n')); }

// Fills column c from row 1 downwards with the numbers given.
void colonna(TabellaColonne& t, std::int32_t c, std::initializer_list<int> numeri) {
    int r = 1;
    for (int n : numeri) t.imposta(r++, c, n);
}

// A system with something in every item: 8 forecast numbers, columns of every kind, every list,
// conditions 13 and 15 with their data, texts with accents and the euro sign, three shares.
struct SistemaPieno {
    DatiFileSistema d;
    // Conditioned and reduced columns have 6 rows and merged ones 7; a merged column with 0 in row
    // 7 holds only six numbers.
    TabellaColonne condizionate{6}, ridotte{6}, settine{7};

    SistemaPieno() {
        // chkPron is indexed by number minus one, and a 1 marks that number as part of the
        // forecast.
        for (int n : {3, 8, 15, 22, 40, 41, 57, 90}) d.chkPron[static_cast<std::size_t>(n - 1)] = 1;
        // A panel text holds the euro sign, which the writer must encode in the file's single-byte
        // code page.
        d.pannelli = {"Condizionate:  3", "Ridotte:  2", "Costo Sistema (€): 2,00"};
        condizionate.dimensiona(3);
        colonna(condizionate, 1, {3, 8, 15, 22, 40, 41});
        colonna(condizionate, 2, {3, 8, 15, 22, 40, 57});
        colonna(condizionate, 3, {8, 15, 22, 40, 41, 90});
        ridotte.dimensiona(2);
        colonna(ridotte, 1, {3, 8, 15, 22, 40, 41});
        colonna(ridotte, 2, {8, 15, 22, 40, 41, 90});
        settine.dimensiona(2);
        colonna(settine, 1, {3, 8, 15, 22, 40, 41, 57});
        colonna(settine, 2, {8, 15, 22, 40, 41, 90, 0});
        d.fissi = {true, false, true, false, false, false, false, false};
        d.Combo1 = 1; d.Combo2 = 3; d.Combo3 = 0;
        d.Check1 = {1, 0, 1, 0, 1, 0};
        d.Combo5 = 2;
        ColonnaFiltroFile cf{"3,8,15,  Punti: 0,1,", {}, {}};
        cf.numeri[3] = cf.numeri[8] = cf.numeri[15] = true;
        cf.punti[1] = cf.punti[2] = true;
        d.colonneFiltro = {cf, ColonnaFiltroFile{"vuota, con virgole", {}, {}}};
        d.sezioni = {{"Da 1 a 45, min 1 max 4, c.min 0 c.max 2", {0, 1, 45, 1, 4, 0, 2}}};
        d.testi = {"60", "400", "1", "5", "3", "1", "5", "3", "0", "70"};
        d.Combo6 = 1;
        d.chkGruppiPari = {1, 1, 0, 1};
        d.chkInterruzioniPD = {0, 1, 1, 1, 1, 0};
        d.Combo7 = 3;
        for (int p = 1; p <= 6; ++p)
            for (int n = 1; n <= 90; ++n) d.PosizioniNumeri[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)] = (n + p) % 3 != 0;
        d.PosizioniNumeri[1][91] = 0;
        d.PosizioniNumeri[2][91] = 1;
        SequelaFile sq{"PD;  Passo: 1; Presenze: 0,1,", {0, 1, 2, 0, 1}, {}};
        sq.presenze[1] = sq.presenze[2] = true;
        d.sequele = {sq};
        // txtNSestine names how many recent draws are written while condition 13 is on: three of
        // the four held.
        d.txtNSestine = "3";
        d.Combo10 = 3;
        d.condizione13 = true;
        d.sestineRecenti.resize(4);   // one more than written
        for (int k = 0; k < 4; ++k)
            for (int j = 1; j <= 6; ++j) d.sestineRecenti[static_cast<std::size_t>(k)][static_cast<std::size_t>(k * 10 + j)] = true;
        d.Combo9 = 1;
        d.condizione15 = true;
        d.testiRitardoFrequenza = {"2,5", "30", "90", "1", "20"};
        for (int n = 1; n <= 90; ++n) {
            d.ritardi[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n * 3 % 41);
            d.frequenze[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(n % 17);
        }
        d.chkAttivo = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        d.DescrizioneSistema = "N-1 (5 punti), al 100%";
        // A nullopt field is written as #NULL#; the third share's empty texts are values, which is
        // not the same as having no value.
        d.quote = {RigaQuote{"10", "Mario Rossi", "0612345", "3", "30,00"},
                   RigaQuote{"10", "Zoë Perù", std::nullopt, "2", "20,00"},
                   RigaQuote{"10", "", "", "5", std::nullopt}};
    }
    // C is the count of conditioned columns to write: a negative C means all of them, and 0 leaves
    // them out.
    ColonneDaSalvare colonne(std::int32_t C = -1) const {
        return {condizionate, C < 0 ? condizionate.capacita() : C, ridotte, settine};
    }
};

// Wraps ScriviFileSistema so a test can either ignore the error text or collect it through errore.
bool salva(const std::string& percorso, const DatiFileSistema& d, const ColonneDaSalvare& c, std::string* errore = nullptr) {
    std::string e;
    const bool ok = ScriviFileSistema(percorso, d, c, e);
    if (errore) *errore = e;
    return ok;
}

} // namespace

TEST(FileSistema, AnEmptySystemIs706CrLfLinesAsTheGoldenFile) {
    CartellaProva dir;
    const TabellaColonne vuota6(6), vuota7(7);
    // An empty system writes no columns but every fixed item, which gives the 706-line layout.
    ASSERT_TRUE(salva(dir.file("vuoto.qsy"), DatiFileSistema{}, {vuota6, 0, vuota6, vuota7}));
    const std::string byte = LeggiTutto(dir.file("vuoto.qsy"));
    EXPECT_EQ(righe(byte), 706);
    // The first LF comes right after a CR, and the CR count equals the line count, so every line
    // ends in CR LF and no lone CR appears.
    EXPECT_EQ(byte.find("\n"), byte.find("\r\n") + 1);
    EXPECT_EQ(std::count(byte.begin(), byte.end(), '\r'), 706);
    // The whole file must match the reference file byte for byte.
    EXPECT_EQ(byte, LeggiTutto(QUINTORA_TEST_DATA "/persistence/sistema_vuoto.qsy"));
}

TEST(FileSistema, AFullSystemReadsBackExactlyAndSavesAgainByteForByte) {
    CartellaProva dir;
    const SistemaPieno s;
    ASSERT_TRUE(salva(dir.file("a.qsy"), s.d, s.colonne()));
    const std::string primo = LeggiTutto(dir.file("a.qsy"));
    // 706 + 6C + 6R + 7M + K + 98F + 7S + 12P + 5Q + 90N + 185.
    EXPECT_EQ(righe(primo), 706 + 18 + 12 + 14 + 8 + 196 + 7 + 12 + 15 + 270 + 185);
    // The euro sign goes out as byte 0x80, and ë and ù as 0xEB and 0xF9: texts are written quoted,
    // in that single-byte code page.
    EXPECT_NE(primo.find("\"Costo Sistema (\x80): 2,00\"\r\n"), std::string::npos);
    // The second share's missing phone is the marker #NULL# on its own line, right after the
    // quoted name.
    EXPECT_NE(primo.find("\"Zo\xEB Per\xF9\"\r\n#NULL#\r\n"), std::string::npos);

    FileSistemaLetto letto;
    std::string errore;
    ASSERT_TRUE(LeggiFileSistema(dir.file("a.qsy"), letto, errore)) << errore;
    DatiFileSistema atteso = s.d;
    atteso.sestineRecenti.resize(3);   // only the draws that txtNSestine names are written
    EXPECT_EQ(letto.dati, atteso);
    ASSERT_EQ(letto.condizionate.capacita(), 3);
    ASSERT_EQ(letto.ridotte.capacita(), 2);
    ASSERT_EQ(letto.settine.capacita(), 2);
    // Cells are single bytes, so these 18 bytes are the three columns of six, compared raw.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(letto.condizionate.dati()), 18),
              std::string(reinterpret_cast<const char*>(s.condizionate.dati()), 18));
    // Row 7 of merged column 2 keeps its 0, and row 7 of column 1 keeps its 57.
    EXPECT_EQ(letto.settine(7, 2), 0);
    EXPECT_EQ(letto.settine(7, 1), 57);

    ASSERT_TRUE(salva(dir.file("b.qsy"), letto.dati, {letto.condizionate, 3, letto.ridotte, letto.settine}));
    // Writing back what was read reproduces the first file exactly.
    EXPECT_EQ(LeggiTutto(dir.file("b.qsy")), primo);
}

TEST(FileSistema, ConditionedColumnsLeftOutWriteZeroAndKeepThePanel) {
    CartellaProva dir;
    const SistemaPieno s;
    // colonne(0) writes a count of 0 and no conditioned columns, while the reduced and merged ones
    // still follow.
    ASSERT_TRUE(salva(dir.file("a.qsy"), s.d, s.colonne(0)));
    FileSistemaLetto letto;
    std::string errore;
    ASSERT_TRUE(LeggiFileSistema(dir.file("a.qsy"), letto, errore)) << errore;
    EXPECT_EQ(letto.condizionate.capacita(), 0);
    EXPECT_EQ(letto.ridotte.capacita(), 2);
    // The panel text is saved as given, so it still says 3 even though no conditioned column was
    // written.
    EXPECT_EQ(letto.dati.pannelli[0], "Condizionate:  3");
}

TEST(FileSistema, TextsTheFormatCannotCarryAreRefusedAndTheOldFileStays) {
    struct Caso { const char* nome; void (*cambia)(DatiFileSistema&); };
    // Each case puts into one text something the quoted, line-based format cannot hold or the code
    // page cannot encode.
    const Caso casi[] = {
        {"double quote in a share", [](DatiFileSistema& d) { d.quote[0][1] = "Mario \"il Grande\""; }},
        {"line break in a share", [](DatiFileSistema& d) { d.quote[1][2] = "06\r\n123"; }},
        {"line feed in a share", [](DatiFileSistema& d) { d.quote[1][2] = "06\n123"; }},
        {"lone LF in the description", [](DatiFileSistema& d) { d.DescrizioneSistema = "a\nb"; }},
        {"character outside the code page", [](DatiFileSistema& d) { d.quote[0][1] = "Łukasz"; }},
        {"quote in a list entry", [](DatiFileSistema& d) { d.sezioni[0].testo = "Da \"1\""; }},
    };
    for (const auto& c : casi) {
        CartellaProva dir;
        ScriviTutto(dir.file("a.qsy"), "vecchio contenuto");
        SistemaPieno s;
        c.cambia(s.d);
        std::string errore;
        // The save fails before replacing the target: the old bytes stay and no temporary file
        // remains in the folder.
        EXPECT_FALSE(salva(dir.file("a.qsy"), s.d, s.colonne(), &errore)) << c.nome;
        EXPECT_FALSE(errore.empty()) << c.nome;
        EXPECT_EQ(LeggiTutto(dir.file("a.qsy")), "vecchio contenuto") << c.nome;
        EXPECT_EQ(dir.voci(), 1) << c.nome << ": a temporary file was left behind";
    }
}

TEST(FileSistema, RecentDrawsFewerThanTheEditorNamesFailTheSave) {
    CartellaProva dir;
    SistemaPieno s;
    s.d.txtNSestine = "5";   // raised in the editor without applying it: 4 draws held
    std::string errore;
    EXPECT_FALSE(salva(dir.file("a.qsy"), s.d, s.colonne(), &errore));
    // The write needs a fifth draw when only four are held, so it fails with this range message
    // and creates nothing in the folder.
    EXPECT_EQ(errore, "Indice non compreso nell'intervallo");
    EXPECT_EQ(dir.voci(), 0);
    s.d.condizione13 = false;   // without condition 13 nothing of them is written
    EXPECT_TRUE(salva(dir.file("a.qsy"), s.d, s.colonne()));
}

TEST(FileSistema, AFolderThatCannotBeWrittenFailsWithTheSystemsText) {
    CartellaProva dir;
    const SistemaPieno s;
    std::string errore;
    EXPECT_FALSE(salva(dir.file("manca/a.qsy"), s.d, s.colonne(), &errore));
    // A missing parent folder gives this text.
    EXPECT_EQ(errore, "Percorso non trovato");
    // A path with no file name fails too.
    EXPECT_FALSE(salva(dir.file(""), s.d, s.colonne(), &errore));
}

TEST(FileSistema, ProgressEvery200ColumnsWhenWritingAndReading) {
    CartellaProva dir;
    SistemaPieno s;
    s.condizionate.dimensiona(1000);
    // With 1000 conditioned columns, the writer's progress fires at each multiple of 200.
    for (std::int32_t c = 1; c <= 1000; ++c) colonna(s.condizionate, c, {1, 2, 3, 4, 5, 6});
    std::vector<std::int32_t> scritte;
    std::string errore;
    ASSERT_TRUE(ScriviFileSistema(dir.file("a.qsy"), s.d, s.colonne(), errore, [&](std::int32_t c) { scritte.push_back(c); }));
    EXPECT_EQ(scritte, (std::vector<std::int32_t>{200, 400, 600, 800, 1000}));
    std::vector<std::uint64_t> lette;
    FileSistemaLetto letto;
    // The reader's callback is called during the conditioned columns and once more later; its
    // first argument must never go back.
    ASSERT_TRUE(LeggiFileSistema(dir.file("a.qsy"), letto, errore, [&](std::uint64_t b, std::uint64_t) { lette.push_back(b); }));
    // Five during the conditioned columns and one after the delays and frequencies.
    ASSERT_EQ(lette.size(), 6u);
    EXPECT_TRUE(std::is_sorted(lette.begin(), lette.end()));
}

// A column is six (or seven) different numbers; the reader takes their order as the file gives it
// and the writer writes it back the same.
TEST(FileSistema, ColumnsInAnyOrderAreKeptAsTheyStand) {
    CartellaProva dir;
    SistemaPieno s;
    // Numbers out of ascending order, including a merged column whose 0 follows unordered numbers,
    // must survive the round trip unchanged.
    colonna(s.condizionate, 1, {41, 3, 90, 8, 22, 15});
    colonna(s.ridotte, 2, {90, 41, 40, 22, 15, 8});
    colonna(s.settine, 1, {57, 41, 40, 22, 15, 8, 3});
    colonna(s.settine, 2, {90, 8, 15, 22, 40, 41, 0});
    ASSERT_TRUE(salva(dir.file("a.qsy"), s.d, s.colonne()));
    FileSistemaLetto letto;
    std::string errore;
    ASSERT_TRUE(LeggiFileSistema(dir.file("a.qsy"), letto, errore)) << errore;
    auto numeri = [](const TabellaColonne& t, std::int32_t c) { return std::vector<int>(t.colonna(c), t.colonna(c) + t.righe()); };
    EXPECT_EQ(numeri(letto.condizionate, 1), (std::vector<int>{41, 3, 90, 8, 22, 15}));
    EXPECT_EQ(numeri(letto.ridotte, 2), (std::vector<int>{90, 41, 40, 22, 15, 8}));
    EXPECT_EQ(numeri(letto.settine, 1), (std::vector<int>{57, 41, 40, 22, 15, 8, 3}));
    EXPECT_EQ(numeri(letto.settine, 2), (std::vector<int>{90, 8, 15, 22, 40, 41, 0}));
}

TEST(FileSistema, LinesAfterTheLastValueAreIgnored) {
    CartellaProva dir;
    const SistemaPieno s;
    ASSERT_TRUE(salva(dir.file("a.qsy"), s.d, s.colonne()));
    // Bytes after the last value, even a final line without CR LF, do not make the read fail.
    ScriviTutto(dir.file("b.qsy"), LeggiTutto(dir.file("a.qsy")) + "altro\r\nancora");
    FileSistemaLetto letto;
    std::string errore;
    EXPECT_TRUE(LeggiFileSistema(dir.file("b.qsy"), letto, errore)) << errore;
}

namespace {

// The lines of a saved file, and the file made again from (possibly changed) lines.
std::vector<std::string> dividi(const std::string& byte) {
    std::vector<std::string> v;
    std::size_t i = 0;
    // Each piece is the text up to the next CR LF; the input is a saved file, every line of which
    // ends in CR LF.
    while (i < byte.size()) {
        const auto j = byte.find("\r\n", i);
        v.push_back(byte.substr(i, j - i));
        i = j + 2;
    }
    return v;
}
// Appends fine after every line, the last one included; passing "\n" makes an LF-only file.
std::string unisci(const std::vector<std::string>& righe, const char* fine = "\r\n") {
    std::string s;
    for (const auto& r : righe) s += r + fine;
    return s;
}

} // namespace

TEST(FileSistema, BrokenFilesAreRefusedWithoutAllocatingBeyondTheirSize) {
    CartellaProva dir;
    const SistemaPieno s;
    ASSERT_TRUE(salva(dir.file("buono.qsy"), s.d, s.colonne()));
    const std::string buono = LeggiTutto(dir.file("buono.qsy"));
    const std::vector<std::string> r = dividi(buono);
    // Line numbers (0-based) of a few values in the full system's file.
    const std::size_t C = 93, primaColonna = 94, R = 112, M = 125, primaSettina = 126, combo1 = 148, F = 158,
                      primoFlagFiltro = 160;
    ASSERT_EQ(r[C], "3");
    ASSERT_EQ(r[R], "2");
    ASSERT_EQ(r[M], "2");
    ASSERT_EQ(r[combo1], "1");
    ASSERT_EQ(r[F], "2");
    ASSERT_EQ(r[primoFlagFiltro], "#FALSE#");

    // Returns the good file with one line replaced.
    auto cambia = [&](std::size_t riga, const std::string& valore) {
        auto v = r;
        v[riga] = valore;
        return unisci(v);
    };
    // Returns the good file with consecutive lines, from prima onwards, replaced.
    auto cambiaColonna = [&](std::size_t prima, std::initializer_list<const char*> valori) {
        auto v = r;
        for (const char* valore : valori) v[prima++] = valore;
        return unisci(v);
    };
    struct Caso { const char* nome; std::string byte; };
    // Each case breaks the good file in one place. The breaks cover a value's type; a count
    // against the bytes left or the 40,000,000 limit; column numbers outside 1..90; a number
    // repeated in a column; list indexes of 6 or -2; a box value of 3; blanks; an overlong number;
    // LF endings; a missing quote; and a misspelt flag.
    const std::vector<Caso> casi = {
        {"empty file", ""},
        {"truncated in the middle", buono.substr(0, buono.size() / 2)},
        {"truncated before its last CR LF", buono.substr(0, buono.size() - 1)},
        {"last value missing", buono.substr(0, buono.size() - 8)},
        {"text where an integer is due", cambia(C, "\"3\"")},
        {"integer where a text is due", cambia(90, "12")},
        {"integer where a flag is due", cambia(primoFlagFiltro, "0")},
        {"a count beyond the file", cambia(C, "300000")},
        {"the store's limit passed", cambia(C, "40000001")},
        {"a negative count", cambia(R, "-1")},
        {"column number 91", cambia(primaColonna, "91")},
        {"column number 0", cambia(primaColonna, "0")},
        {"row 7 of a merged column 91", cambia(primaSettina + 6, "91")},
        {"a conditioned column 5 5 5 5 5 5", cambiaColonna(primaColonna, {"5", "5", "5", "5", "5", "5"})},
        {"a conditioned column holding 3 twice", cambia(primaColonna + 5, "3")},
        {"a reduced column holding 41 twice, not next to each other", cambia(R + 1, "41")},
        {"row 7 of a merged column repeating row 1", cambia(primaSettina + 6, "3")},
        {"a list index out of range", cambia(combo1, "6")},
        {"a list index below -1", cambia(combo1, "-2")},
        {"a box value 3", cambia(0, "3")},
        {"blanks around a value", cambia(0, " 0")},
        {"a number too long", cambia(0, "000000000000000000001")},
        {"LF-only lines", unisci(r, "\n")},
        {"a text without its closing quote", cambia(90, "\"Condizionate:  3")},
        {"a flag misspelt", cambia(primoFlagFiltro, "#VERO#")},
        {"a count of filter columns beyond the file", cambia(F, "30000")},
    };
    for (const auto& c : casi) {
        ScriviTutto(dir.file("rotto.qsy"), c.byte);
        FileSistemaLetto letto;
        std::string errore;
        EXPECT_FALSE(LeggiFileSistema(dir.file("rotto.qsy"), letto, errore)) << c.nome;
        EXPECT_FALSE(errore.empty()) << c.nome;
        // A failed read leaves no conditioned columns in the result, whatever it had read before
        // failing.
        EXPECT_EQ(letto.condizionate.capacita(), 0) << c.nome;
    }
    FileSistemaLetto letto;
    std::string errore;
    EXPECT_FALSE(LeggiFileSistema(dir.file("non_esiste.qsy"), letto, errore));
    EXPECT_EQ(errore, "Percorso non trovato");
}

namespace {

// The file of an empty system, as lines.
std::vector<std::string> righeSistemaVuoto(const CartellaProva& dir) {
    // Saves an empty system as vuoto.qsy and returns its lines; it uses EXPECT because gtest's
    // ASSERT cannot be used in a function that returns a value.
    const TabellaColonne vuota6(6), vuota7(7);
    EXPECT_TRUE(salva(dir.file("vuoto.qsy"), DatiFileSistema{}, {vuota6, 0, vuota6, vuota7}));
    return dividi(LeggiTutto(dir.file("vuoto.qsy")));
}

} // namespace

TEST(FileSistema, ASharesCountWithNothingBehindItAllocatesNoMoreThanTheFileHolds) {
    // The last line of an empty system is the number of shares: here as many as the rest of the
    // file could hold at the shortest, and the rest zero bytes.
    CartellaProva dir;
    auto r = righeSistemaVuoto(dir);
    // The last line of an empty system is its share count, 0.
    ASSERT_EQ(r.back(), "0");
    constexpr std::size_t Zeri = 4u << 20;
    // 4 MiB divided by 15 claims 279,620 shares.
    r.back() = std::to_string(Zeri / 15);
    ScriviTutto(dir.file("zeri.qsy"), unisci(r) + std::string(Zeri, '\0'));
    FileSistemaLetto letto;
    std::string errore;
    {
        // While the limit is in place, allocations are capped at Zeri bytes. The read must fail,
        // and no single request may reach that size, so the share table is not sized from the
        // claimed count.
        prova::LimiteMemoria limite(Zeri);
        EXPECT_FALSE(LeggiFileSistema(dir.file("zeri.qsy"), letto, errore));
        EXPECT_LT(prova::LimiteMemoria::richiestaMassima(), Zeri);
    }
    EXPECT_FALSE(errore.empty());
    EXPECT_LE(letto.dati.quote.size(), 1u) << "shares are added as they are read";
}

TEST(FileSistema, RunningOutOfMemoryWhileReadingIsAFailureNotACrash) {
    CartellaProva dir;
    SistemaPieno s;
    // 5000 shares of five texts each need more than the 64 KiB allowed below.
    s.d.quote.assign(5000, RigaQuote{"10", "Mario Rossi", "0612345", "3", "30,00"});
    ASSERT_TRUE(salva(dir.file("a.qsy"), s.d, s.colonne()));
    FileSistemaLetto letto;
    std::string errore;
    {
        // Enough for every text, not for the table of five thousand shares.
        prova::LimiteMemoria limite(64 * 1024);
        EXPECT_FALSE(LeggiFileSistema(dir.file("a.qsy"), letto, errore));
    }
    // Running out of memory is reported with this text, and the result keeps no shares and no
    // conditioned columns.
    EXPECT_EQ(errore, "memoria insufficiente per il contenuto del file");
    EXPECT_TRUE(letto.dati.quote.empty());
    EXPECT_EQ(letto.condizionate.capacita(), 0);
    // With the memory back the same file opens.
    ASSERT_TRUE(LeggiFileSistema(dir.file("a.qsy"), letto, errore)) << errore;
    EXPECT_EQ(letto.dati.quote.size(), 5000u);
}

TEST(FileSistema, WhateverTheReaderTakesTheWriterWritesBackTheSame) {
    CartellaProva dir;
    const auto vuoto = righeSistemaVuoto(dir);
    // The description is the line just before the share count, which is the file's last line.
    const std::size_t descrizione = vuoto.size() - 2;
    ASSERT_EQ(vuoto[descrizione], "\"Nessuna\"");
    struct Caso { const char* nome; std::string riga; std::string testo; };
    // These are bytes the reader takes as they stand: a lone CR; 0x81, 0x8D, 0x8F, 0x90 and 0x9D,
    // which the code page leaves undefined and which read as the code points of the same value; a
    // NUL; and 0x80, which reads as the euro sign.
    const Caso casi[] = {
        {"a lone CR inside the text", "\"A\rB\"", "A\rB"},
        {"a CR just before the closing quote", "\"A\r\"", "A\r"},
        {"the bytes the code page leaves undefined", "\"\x81\x8D\x8F\x90\x9D\"", "\u0081\u008D\u008F\u0090\u009D"},
        {"a NUL byte", std::string("\"A\0B\"", 5), std::string("A\0B", 3)},
        {"the euro sign", "\"\x80 5\"", "\u20AC 5"},
    };
    for (const auto& c : casi) {
        auto r = vuoto;
        r[descrizione] = c.riga;
        ScriviTutto(dir.file("a.qsy"), unisci(r));
        FileSistemaLetto primo, secondo;
        std::string errore;
        ASSERT_TRUE(LeggiFileSistema(dir.file("a.qsy"), primo, errore)) << c.nome << ": " << errore;
        EXPECT_EQ(primo.dati.DescrizioneSistema, c.testo) << c.nome;
        // Writing what was read, then reading it again, must give the same data and the same bytes
        // as the hand-made file.
        ASSERT_TRUE(ScriviFileSistema(dir.file("b.qsy"), primo.dati, {primo.condizionate, primo.condizionate.capacita(), primo.ridotte, primo.settine}, errore))
            << c.nome << ": " << errore;
        ASSERT_TRUE(LeggiFileSistema(dir.file("b.qsy"), secondo, errore)) << c.nome << ": " << errore;
        EXPECT_EQ(secondo.dati, primo.dati) << c.nome;
        EXPECT_EQ(LeggiTutto(dir.file("b.qsy")), LeggiTutto(dir.file("a.qsy"))) << c.nome;
    }
}

TEST(FileSistema, AShareCountTheProgramCantHoldMakesTheFileIncompatible) {
    CartellaProva dir;
    const SistemaPieno s;
    ASSERT_TRUE(salva(dir.file("buono.qsy"), s.d, s.colonne()));
    const auto r = dividi(LeggiTutto(dir.file("buono.qsy")));
    // The first share's count of the system and count bought.
    const std::size_t sistema = r.size() - 15, acquistate = r.size() - 12;
    // The three shares take the last 15 lines, five each, so the first share's system count is 15
    // lines from the end and its count bought 12.
    ASSERT_EQ(r[sistema], "\"10\"");
    ASSERT_EQ(r[acquistate], "\"3\"");
    const std::string cifre400 = "1" + std::string(399, '0');
    struct Caso { const char* nome; std::size_t riga; std::string valore; bool letto; };
    // A count is a quoted text read as a leading number: blanks and a minus may come first, and
    // anything after the digits is ignored. A text with no leading number reads 0, and #NULL# is
    // accepted. A value above 2147483647, or one with 400 digits, makes the file fail.
    const Caso casi[] = {
        {"400 digits in the system's count", sistema, "\"" + cifre400 + "\"", false},
        {"400 digits in the count bought", acquistate, "\"" + cifre400 + "\"", false},
        {"400 digits after a minus", sistema, "\"-" + cifre400 + "\"", false},
        {"400 digits after blanks and before words", acquistate, "\"  " + cifre400 + " quote\"", false},
        {"one past the 32-bit range", sistema, "\"2147483648\"", false},
        {"the largest count", sistema, "\"2147483647\"", true},
        {"the largest count negative", acquistate, "\"-2147483647\"", true},
        {"no number at all (reads 0)", sistema, "\"dieci\"", true},
        {"digits after a letter are no number", acquistate, "\"x" + cifre400 + "\"", true},
        {"an exponent is not read", sistema, "\"1e999\"", true},
        {"no value", acquistate, "#NULL#", true},
    };
    for (const auto& c : casi) {
        auto v = r;
        v[c.riga] = c.valore;
        ScriviTutto(dir.file("a.qsy"), unisci(v));
        FileSistemaLetto letto;
        std::string errore;
        EXPECT_EQ(LeggiFileSistema(dir.file("a.qsy"), letto, errore), c.letto) << c.nome << ": " << errore;
        // A refused file leaves no conditioned columns in the result.
        if (!c.letto) {
            EXPECT_EQ(letto.condizionate.capacita(), 0) << c.nome;
        }
    }
    // Nor is such a count written: the file would not open again.
    SistemaPieno grande;
    // The second share's count bought holds 400 digits; the writer refuses it, names the value in
    // its error and creates no file.
    grande.d.quote[1][3] = cifre400;
    std::string errore;
    EXPECT_FALSE(salva(dir.file("grande.qsy"), grande.d, grande.colonne(), &errore));
    EXPECT_NE(errore.find(cifre400), std::string::npos) << errore;
    EXPECT_FALSE(std::filesystem::exists(dir.file("grande.qsy")));
}

TEST(FileSistema, ATextEndsAtItsSecondQuoteAndTheRestOfTheLineIsSkipped) {
    CartellaProva dir;
    const SistemaPieno s;
    ASSERT_TRUE(salva(dir.file("buono.qsy"), s.d, s.colonne()));
    const auto r = dividi(LeggiTutto(dir.file("buono.qsy")));
    // Counted from the end: the description, then the share count, then the first share's system
    // count, name and phone.
    const std::size_t descrizione = r.size() - 17, nome = r.size() - 14, telefono = r.size() - 13;
    ASSERT_EQ(r[descrizione], "\"N-1 (5 punti), al 100%\"");
    ASSERT_EQ(r[nome], "\"Mario Rossi\"");
    ASSERT_EQ(r[telefono], "\"0612345\"");
    struct Caso { const char* nome; std::size_t riga; std::string valore; std::string atteso; };
    // A text runs from its opening quote to the next quote, and whatever follows on the line,
    // quotes included, is dropped.
    const Caso casi[] = {
        {"a quote inside a share name", nome, "\"Mario \"il Grande\"\"", "Mario "},
        {"words after the closing quote", descrizione, "\"N-1\" (5 punti)", "N-1"},
        {"an empty text and a quote after it", telefono, "\"\"\"", ""},
    };
    for (const auto& c : casi) {
        auto v = r;
        v[c.riga] = c.valore;
        ScriviTutto(dir.file("a.qsy"), unisci(v));
        FileSistemaLetto letto;
        std::string errore;
        ASSERT_TRUE(LeggiFileSistema(dir.file("a.qsy"), letto, errore)) << c.nome << ": " << errore;
        const std::string letti[] = {letto.dati.DescrizioneSistema, letto.dati.quote[0][1].value_or("#NULL#"),
                                     letto.dati.quote[0][2].value_or("#NULL#")};
        const std::string& valore = c.riga == descrizione ? letti[0] : c.riga == nome ? letti[1] : letti[2];
        EXPECT_EQ(valore, c.atteso) << c.nome;
        // And it saves again.
        EXPECT_TRUE(ScriviFileSistema(dir.file("b.qsy"), letto.dati, {letto.condizionate, letto.condizionate.capacita(), letto.ridotte, letto.settine}, errore))
            << c.nome << ": " << errore;
    }
}

TEST(FileSistema, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    CartellaProva dir;
    ASSERT_EQ(::mkfifo(dir.file("x.qsy").c_str(), 0600), 0);
    FileSistemaLetto letto;
    std::string errore;
    EXPECT_FALSE(LeggiFileSistema(dir.file("x.qsy"), letto, errore));
    EXPECT_EQ(errore, "Il percorso non indica un file");
    // /dev/zero is a character device, not a regular file, and reading it would never end, so it
    // is refused as well.
    EXPECT_FALSE(LeggiFileSistema("/dev/zero", letto, errore));
    // So is a path with no file name.
    EXPECT_FALSE(LeggiFileSistema(dir.file(""), letto, errore));
}
