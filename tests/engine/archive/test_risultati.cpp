/*
 * Checks how draws read from outside sources become archive draws. EstrazioneLetta carries a date,
 * six numbers, a jolly and an eighth place, and DifettoEstrazione names the first fault found,
 * with TestoDifetto giving its Italian text. LeggiRigaImport reads one typed or pasted line
 * whatever its separators, and its refusal texts reappear in LeggiFileImport. LeggiFileImport also
 * handles headers, line ends, encodings and the list of refused lines. The last tests cover the
 * admitted date range, numbers stored in the archive, and numbers read from a results page and
 * assembled into a draw.
 */
#include <gtest/gtest.h>

#include "engine/archive/risultati.h"
#include "engine/core/codifica_testo.h"

using namespace quintora;

TEST(DateDellaPagina, DataISOValida) {
    // Leap years follow the Gregorian rule: 2000 has 29 February and 1900 does not.
    for (const char* buona : {"1997-12-03", "2024-02-29", "2000-02-29", "2026-12-31"}) EXPECT_TRUE(DataISOValida(buona)) << buona;
    // Year 0000, a one-digit month, other separators and a non-digit day are all refused, as is
    // the empty string.
    for (const char* cattiva : {"2026-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-01-00",
                                "0000-01-01", "2026-1-01", "2026/01/01", "2026-01-0a", ""})
        EXPECT_FALSE(DataISOValida(cattiva)) << cattiva;
}

TEST(NormalizzaEstrazione, SortsAndValidates) {
    // NormalizzaEstrazione sorts the six in place and returns true only when DifettoDi finds no
    // fault.
    EstrazioneLetta e{"2026-10-08", {45, 3, 90, 12, 1, 77}, 20, 5};
    ASSERT_TRUE(NormalizzaEstrazione(e));
    EXPECT_EQ(e.numeri, (std::array<std::int16_t, 6>{1, 3, 12, 45, 77, 90}));

    // Each fault gives its own reason, the first that applies.
    struct Caso { EstrazioneLetta e; DifettoEstrazione difetto; const char* testo; };
    // The date is checked first: the second case also has a 0 and a repeat but still reports the
    // date. A 0 among the six or as the jolly counts as missing, while -1 is out of range. A jolly
    // equal to one of the six is reported only when nothing else applies.
    const Caso cattive[] = {
        {{"2026-02-30", {1, 2, 3, 4, 5, 6}, 7, 0}, DifettoEstrazione::DataInesistente, "la data non esiste"},
        {{"2026-02-30", {0, 2, 3, 4, 5, 5}, 0, 0}, DifettoEstrazione::DataInesistente, "la data non esiste"},
        {{"2026-10-08", {0, 2, 3, 4, 5, 6}, 7, 0}, DifettoEstrazione::NumeriMancanti, "mancano dei numeri"},
        {{"2026-10-08", {1, 2, 3, 4, 5, 6}, 0, 0}, DifettoEstrazione::NumeriMancanti, "mancano dei numeri"},
        {{"2026-10-08", {1, 2, 3, 4, 5, 91}, 7, 0}, DifettoEstrazione::NumeroFuoriIntervallo, "un numero non \u00E8 tra 1 e 90"},
        {{"2026-10-08", {-1, 2, 3, 4, 5, 6}, 7, 0}, DifettoEstrazione::NumeroFuoriIntervallo, "un numero non \u00E8 tra 1 e 90"},
        {{"2026-10-08", {1, 2, 3, 4, 5, 5}, 7, 0}, DifettoEstrazione::NumeroRipetuto, "un numero \u00E8 ripetuto"},
        {{"2026-10-08", {1, 2, 3, 4, 5, 6}, 91, 0}, DifettoEstrazione::JollyFuoriIntervallo, "il jolly non \u00E8 tra 1 e 90"},
        {{"2026-10-08", {1, 2, 3, 4, 5, 6}, -1, 0}, DifettoEstrazione::JollyFuoriIntervallo, "il jolly non \u00E8 tra 1 e 90"},
        {{"2026-10-08", {1, 2, 3, 4, 5, 6}, 6, 0}, DifettoEstrazione::JollyTraISei, "il jolly \u00E8 uno dei sei numeri"},
    };
    // Each case is copied, because NormalizzaEstrazione may sort the numbers it is given.
    for (auto c : cattive) {
        const DifettoEstrazione d = DifettoDi(c.e);
        EXPECT_EQ(d, c.difetto) << c.testo;
        EXPECT_STREQ(TestoDifetto(d), c.testo);
        EXPECT_FALSE(NormalizzaEstrazione(c.e)) << c.testo;
    }
    // The no-fault value has an empty text.
    EXPECT_STREQ(TestoDifetto(DifettoEstrazione::Nessuno), "");
}

// A draw line as a player writes it, a spreadsheet saves it or a web page's text gives it.
TEST(LeggiRigaImport, ReadsDrawsWhateverTheSeparators) {
    struct Caso { const char* nome; const char* riga; const char* data; std::array<std::int16_t, 6> numeri; std::int16_t jolly; };
    // Tabs, spaces, ';', ',', quoted cells, no-break spaces and other Unicode spaces all separate
    // fields. Runs of separators and trailing empty cells add no fields, and a final CR is
    // dropped. Leading zeros are read, so 019 gives 19. The six come back sorted. Dates may be
    // d/m/yyyy with one- or two-digit day and month, or yyyy-mm-dd.
    const Caso casi[] = {
        {"TAB", "08/10/2026\t5\t12\t33\t47\t61\t88\t19", "2026-10-08", {5, 12, 33, 47, 61, 88}, 19},
        {"due TAB e CR", "2026-10-08\t\t5\t\t12\t\t33\t\t47\t\t61\t\t88\t\t19\r", "2026-10-08", {5, 12, 33, 47, 61, 88}, 19},
        {"spazi e TAB, fuori ordine, zeri in testa", "  8/3/2010 88 5  12 33\t47 61 019  ", "2010-03-08", {5, 12, 33, 47, 61, 88}, 19},
        {"mese di una cifra", "08/3/2010\t5\t12\t33\t47\t61\t88\t19", "2010-03-08", {5, 12, 33, 47, 61, 88}, 19},
        {"CSV italiano", "12/12/2026;1;2;3;4;5;6;7", "2026-12-12", {1, 2, 3, 4, 5, 6}, 7},
        {"CSV inglese", "12/12/2026,1,2,3,4,5,6,7", "2026-12-12", {1, 2, 3, 4, 5, 6}, 7},
        {"CSV con le colonne vuote di un foglio", "12/12/2026;1;2;3;4;5;6;7;;;;", "2026-12-12", {1, 2, 3, 4, 5, 6}, 7},
        {"CSV tra virgolette, celle vuote", "\"12/12/2026\";\"1\";\"2\";\"3\";\"4\";\"5\";\"6\";\"7\";\"\";\"\"", "2026-12-12",
         {1, 2, 3, 4, 5, 6}, 7},
        {"spazi non divisibili di una pagina web", "12/12/2026\u00A01\u00A02\u00A03\u00A04\u00A05\u00A06\u00A07", "2026-12-12",
         {1, 2, 3, 4, 5, 6}, 7},
        {"spazi Unicode", "12/12/2026\u20071\u202F2\u20093\u30004\u20005\u200A6\u205F7", "2026-12-12", {1, 2, 3, 4, 5, 6}, 7},
        {"separatori misti", "12/12/2026 ; 1,\t2 ,3;\u00A04 5;;6,,7", "2026-12-12", {1, 2, 3, 4, 5, 6}, 7},
    };
    for (const auto& c : casi) {
        std::string errore;
        // The reason is written to errore only when the line is refused; here it goes into the
        // failure message.
        const auto e = LeggiRigaImport(c.riga, &errore);
        ASSERT_TRUE(e.has_value()) << c.nome << ": " << errore;
        EXPECT_EQ(e->estrazione, c.data) << c.nome;
        EXPECT_EQ(e->numeri, c.numeri) << c.nome;
        EXPECT_EQ(e->jolly, c.jolly) << c.nome;
    }
}

TEST(LeggiRigaImport, RefusesWhatItCannotReadExactlySayingWhy) {
    // Every field-count refusal ends with this description of the eight fields expected.
    const std::string campi = " invece di otto (data, sei numeri e jolly, separati da tabulazioni, spazi, punti e virgola o virgole)";
    struct Caso { std::string riga; std::string perche; };
    // The field count is checked before the date, so "08.10.2026 5-12-..." is refused for having 2
    // fields. A number split by a space makes nine fields, and an empty quoted cell is dropped,
    // leaving seven.
    const Caso casi[] = {
        {"08/10/2026\t5\t12\t33\t47\t61\t88", "ha 7 campi" + campi},
        {"08/10/2026\t5\t12\t33\t4 5\t61\t88\t19", "ha 9 campi" + campi},  // a split number
        {"08/10/2026\t5\t12\t33\t47\t61\t88\t19\t42", "ha 9 campi" + campi},
        {"08/10/2026", "ha 1 campo" + campi},
        {"08.10.2026 5-12-33-47-61-88-19", "ha 2 campi" + campi},
        {"\"08/10/2026\";\"5\";\"\";\"33\";\"47\";\"61\";\"88\";\"19\"", "ha 7 campi" + campi},  // an empty cell
        {"31/02/2026\t5\t12\t33\t47\t61\t88\t19", "la data 31/02/2026 non esiste"},
        {"2026-02-30\t5\t12\t33\t47\t61\t88\t19", "la data 2026-02-30 non esiste"},
        {"01.12.2026\t5\t12\t33\t47\t61\t88\t19", "la data 01.12.2026 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"02-03-2013\t5\t12\t33\t47\t61\t88\t19", "la data 02-03-2013 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"10/10/2026xyz\t5\t12\t33\t47\t61\t88\t19", "la data 10/10/2026xyz non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"2026-10-08T20:00\t5\t12\t33\t47\t61\t88\t19", "la data 2026-10-08T20:00 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"8/3/26\t5\t12\t33\t47\t61\t88\t19", "la data 8/3/26 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"ieri\t5\t12\t33\t47\t61\t88\t19", "la data ieri non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        // A long field is quoted shortened, by characters, never inside one.
        {"\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8 1 2 3 4 5 6 7",
         "la data \u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8\u00E8... "
         "non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"08/10/2026\t5\t12\tx\t47\t61\t88\t19", "il numero x non \u00E8 un numero"},
        {"08/10/2026\t5\t12\t1x\t47\t61\t88\t19", "il numero 1x non \u00E8 un numero"},
        {"08/10/2026\t5\t12\t33\t47\t61\t88\t-1", "il jolly -1 non \u00E8 un numero"},
        {"08/10/2026\t\uFF11\t12\t33\t47\t61\t88\t19", "il numero \uFF11 non \u00E8 un numero"},
        // 0 is a number out of its range, not a missing one; every number is named as written.
        {"08/10/2026\t0\t12\t33\t47\t61\t88\t19", "il numero 0 non \u00E8 tra 1 e 90"},
        {"08/10/2026\t5\t12\t33\t47\t61\t88\t00", "il jolly 00 non \u00E8 tra 1 e 90"},
        {"08/10/2026\t5\t12\t33\t47\t61\t91\t19", "il numero 91 non \u00E8 tra 1 e 90"},
        {"08/10/2026\t5\t12\t33\t47\t61\t99999999999\t19", "il numero 99999999999 non \u00E8 tra 1 e 90"},
        {"08/10/2026\t5\t12\t33\t47\t61\t88\t91", "il jolly 91 non \u00E8 tra 1 e 90"},
        {"08/10/2026\t5\t12\t33\t47\t61\t61\t19", "un numero \u00E8 ripetuto"},
        {"08/10/2026\t5\t12\t33\t47\t61\t88\t88", "il jolly \u00E8 uno dei sei numeri"},
        // What the player can't see is named with its column, in characters, never quoted.
        {std::string("08/10/2026\t5\t1\0002\t33\t47\t61\t88\t19", 31), "ha un carattere invisibile (NUL) alla colonna 15"},
        {"\uFEFF08/10/2026\t5\t12\t33\t47\t61\t88\t19", "ha un carattere invisibile (BOM, U+FEFF) alla colonna 1"},
        {"08/10/2026\t5\t12\u200B\t33\t47\t61\t88\t19", "ha un carattere invisibile (spazio a larghezza zero, U+200B) alla colonna 16"},
        {"\u00E8 08/10/2026 5 12\u200D 33 47 61 88 19", "ha un carattere invisibile (U+200D) alla colonna 18"},
        {"08/10/2026 5 12 3\u00AD3 47 61 88 19", "ha un carattere invisibile (trattino morbido, U+00AD) alla colonna 18"},
        {"08/10/2026 5 12 33 47 61 88 19\u2060", "ha un carattere invisibile (U+2060) alla colonna 31"},
        {"08/10/2026 5 12 33 47 61 88 19\x7F", "ha un carattere invisibile (DEL) alla colonna 31"},
        {"08/10/2026 5 12 33 47 61 88 19\u0085", "ha un carattere invisibile (U+0085) alla colonna 31"},
        {"08/10/2026\v5 12 33 47 61 88 19", "ha un carattere invisibile (VT) alla colonna 11"},
    };
    // Every case must both fail and give exactly the expected reason.
    for (const Caso& c : casi) {
        std::string errore;
        EXPECT_FALSE(LeggiRigaImport(c.riga, &errore).has_value()) << c.riga;
        EXPECT_EQ(errore, c.perche) << c.riga;
    }
}

namespace {

// The text (UTF-8) as a Windows editor saves it as "Unicode": UTF-16 with its BOM.
std::string utf16(std::string_view utf8, bool bigEndian) {
    // The byte order mark comes first, in the byte order chosen.
    std::string b = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // unita writes one 16-bit unit as two bytes, high byte first for big-endian.
    const auto unita = [&](char32_t u) {
        const char alto = static_cast<char>(u >> 8), basso = static_cast<char>(u & 0xFF);
        b += bigEndian ? alto : basso;
        b += bigEndian ? basso : alto;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        // LeggiUtf8 must advance i past the sequence it decodes, since the loop has no other step.
        const char32_t c = LeggiUtf8(utf8, i);
        if (c < 0x10000) {
            unita(c);
        } else {
            // Code points above the 16-bit range become a surrogate pair. For U+1F600, 0x1F600 -
            // 0x10000 = 0xF600; its top ten bits give 0xD800 + 0x3D = 0xD83D and its low ten bits
            // give 0xDC00 + 0x200 = 0xDE00.
            unita(0xD800 + ((c - 0x10000) >> 10));
            unita(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return b;
}

} // namespace

// The whole file: which lines are a header, which are draws, and the first line refused (the
// reading goes on past it).
// A line with a date or a number is never a header, so no draw is ever skipped unread.
TEST(LeggiFileImport, ReadsLineByLineNeverGuessing) {
    struct Caso {
        const char* nome;
        std::string testo;
        std::vector<std::string> date;  // the draws read, with their lines: "3 2026-10-08"
        // 0 means no line was refused, and then errore must be empty.
        int rigaErrata;
        std::string errore;
    };
    const std::string riga1 = "08/10/2026\t5\t12\t33\t47\t61\t88\t19";
    const std::string riga2 = "10/10/2026\t1\t2\t3\t4\t5\t6\t7";
    const std::string campi = " invece di otto (data, sei numeri e jolly, separati da tabulazioni, spazi, punti e virgola o virgole)";
    const std::string conNumeri = "; un'intestazione non pu\u00F2 contenere numeri";
    // Headers may only open the file, ignoring blank lines and lines of bare separators, and a
    // third leading text line is refused. Words such as N1 or Jolly pass as a header field. A
    // plain number such as 2026 or 150 makes the line a refused draw line, with the reason for not
    // being a header added. A line whose first field looks like a date gets only the draw reason.
    const Caso casi[] = {
        // Headers and draws.
        {"due righe di intestazione", "Estrazioni\nData\tN1\tN2\tN3\tN4\tN5\tN6\tJolly\n" + riga1 + "\n" + riga2 + "\n",
         {"3 2026-10-08", "4 2026-10-10"}, 0, ""},
        {"Data Numeri", "Data Numeri\n" + riga1, {"2 2026-10-08"}, 0, ""},
        {"intestazione CSV tra virgolette", "\"Data\";\"N1\";\"N2\";\"N3\";\"N4\";\"N5\";\"N6\";\"Jolly\"\r\n12/12/2026;1;2;3;4;5;6;7\r\n",
         {"2 2026-12-12"}, 0, ""},
        {"nessuna intestazione", riga1 + "\n" + riga2, {"1 2026-10-08", "2 2026-10-10"}, 0, ""},
        {"una riga di un foglio con ';'", "12/12/2026;1;2;3;4;5;6;7", {"1 2026-12-12"}, 0, ""},
        {"due righe di un foglio con ','", "12/12/2026,1,2,3,4,5,6,7\r\n15/12/2026,11,12,13,14,15,16,17\r\n",
         {"1 2026-12-12", "2 2026-12-15"}, 0, ""},
        {"una riga copiata da una pagina web", "12/12/2026\u00A01\u00A02\u00A03\u00A04\u00A05\u00A06\u00A07\n", {"1 2026-12-12"}, 0, ""},
        {"date d/m/yyyy tra le prime due righe", "2/3/2010\t1\t2\t3\t4\t5\t6\t7\n" + riga1,
         {"1 2010-03-02", "2 2026-10-08"}, 0, ""},
        {"un anno in un titolo non fa un'intestazione", "Estrazioni 2026\n" + riga1, {"2 2026-10-08"}, 1, "ha 2 campi" + campi + conNumeri},
        {"un anno in un titolo con uno spazio non divisibile", "Estrazioni\u00A02026\n" + riga1, {"2 2026-10-08"}, 1,
         "ha 2 campi" + campi + conNumeri},
        {"un numero di concorso, seconda riga", "Estrazioni\nConcorso n. 150\n" + riga1, {"3 2026-10-08"}, 2, "ha 3 campi" + campi + conNumeri},
        {"una data in cifre larghe", "\uFF11\uFF12/\uFF11\uFF12/\uFF12\uFF10\uFF12\uFF16 1 2 3 4 5 6 7\n", {}, 1,
         "la data \uFF11\uFF12/\uFF11\uFF12/\uFF12\uFF10\uFF12\uFF16 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"una data in un'altra forma tra le prime due righe è un errore, non un'intestazione",
         "01.12.2026\t1\t2\t3\t4\t5\t6\t7\n" + riga1, {"2 2026-10-08"}, 1, "la data 01.12.2026 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"02-03-2013 tra le prime due righe", "intestazione\n02-03-2013\t1\t2\t3\t4\t5\t6\t7\n", {}, 2,
         "la data 02-03-2013 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"una data sola tra le prime due righe è una riga di estrazione", "08/10/2026\n" + riga2, {"2 2026-10-10"}, 1, "ha 1 campo" + campi},
        {"sette campi tra le prime due righe", "08/10/2026\t5\t12\t33\t47\t61\t88\n", {}, 1, "ha 7 campi" + campi},
        {"una terza riga che non è un'estrazione", "a\nb\nc\n" + riga1, {"4 2026-10-08"}, 3, "ha 1 campo" + campi},
        {"un numero diviso da uno spazio", "a\nb\n" + riga1 + "\n10/10/2026\t1\t2\t3\t4 5\t6\t7\t8\n", {"3 2026-10-08"}, 4,
         "ha 9 campi" + campi},
        {"uno 0", "Data\n" + riga1 + "\n10/10/2026 0 2 3 4 5 6 7\n", {"2 2026-10-08"}, 3, "il numero 0 non \u00E8 tra 1 e 90"},
        {"una data fuori dal periodo del gioco", riga1 + "\n01/01/2027\t1\t2\t3\t4\t5\t6\t7\n", {"1 2026-10-08"}, 2,
         "la data 01/01/2027 \u00E8 fuori dal periodo del gioco"},
        {"solo intestazione", "Data\tN1\r\nJolly\r\n", {}, 0, ""},
        {"vuoto", "", {}, 0, ""},
        // Line ends and empty lines, counted as an editor shows them.
        {"righe vuote ovunque, CR soli", "\r\r  \rintestazione\r\r" + riga1 + "\r\r" + riga2 + "\r\r",
         {"6 2026-10-08", "8 2026-10-10"}, 0, ""},
        {"LF, CRLF e CR mescolati", "Data\r\n" + riga1 + "\r\r\n" + riga2 + "\n\r10/10/2026 1 2 3\n", {"2 2026-10-08", "4 2026-10-10"},
         6, "ha 4 campi" + campi},
        {"righe di soli separatori di un foglio", "Data;N1\n;;;;;;;\n,,\n" + riga1 + "\n", {"4 2026-10-08"}, 0, ""},
        // Encodings.
        {"UTF-8 con BOM e nessuna intestazione", "\xEF\xBB\xBF" + riga1 + "\r\n" + riga2 + "\r\n",
         {"1 2026-10-08", "2 2026-10-10"}, 0, ""},
        {"BOM e un'intestazione", "\xEF\xBB\xBF" "Data Numeri Jolly\r" + riga1 + "\r", {"2 2026-10-08"}, 0, ""},
        {"un secondo BOM, di un file incollato in coda", "\xEF\xBB\xBF" "Data\n" + riga1 + "\n\xEF\xBB\xBF" + riga2 + "\n",
         {"2 2026-10-08"}, 3, "ha un carattere invisibile (BOM, U+FEFF) alla colonna 1"},
        {"Windows-1252, intestazione con N°", "Data\tN\xB0" "1\tN\xB0" "2\tN\xB0" "3\tN\xB0" "4\tN\xB0" "5\tN\xB0" "6\tJolly\r\n" + riga1 + "\r\n",
         {"2 2026-10-08"}, 0, ""},
        {"Windows-1252, un campo citato com'è scritto", "Data\tN\xB0\r\n" + riga1 + "\xB0\r\n", {}, 2,
         "il jolly 19\u00B0 non \u00E8 un numero"},
        {"UTF-16 LE, una riga sola", utf16("12/12/2026\t1\t2\t3\t4\t5\t6\t7\r\n", false), {"1 2026-12-12"}, 0, ""},
        {"UTF-16 BE con intestazione", utf16("Data Numeri\r\n12/12/2026;1;2;3;4;5;6;7\r\n", true), {"2 2026-12-12"}, 0, ""},
        {"UTF-16 LE, una riga errata", utf16("h1\r\nh2\r\n\r\n" + riga1 + "\r\n12/12/2026 1 2 3 4 5 6 0\r\n", false),
         {"4 2026-10-08"}, 5, "il jolly 0 non \u00E8 tra 1 e 90"},
        {"UTF-16 senza BOM: i NUL sono nominati, con la causa", std::string("D\0a\0t\0a\0\n\0" "1\0/\0", 14), {}, 2,
         "ha un carattere invisibile (NUL) alla colonna 1; il file sembra salvato in UTF-16 senza BOM: salvarlo di nuovo in "
         "UTF-8, o in UTF-16 con il BOM"},
        // The end-of-file mark of old editors, at the very end only.
        {"Ctrl-Z in fondo", riga1 + "\r\n\x1A", {"1 2026-10-08"}, 0, ""},
        {"Ctrl-Z in fondo senza a capo", riga1 + "\x1A", {"1 2026-10-08"}, 0, ""},
        {"Ctrl-Z a metà", riga1 + "\x1A\r\n" + riga2, {"2 2026-10-10"}, 1, "ha un carattere invisibile (SUB) alla colonna 31"},
    };
    for (const Caso& c : casi) {
        // Today is fixed, so the period check does not depend on the clock.
        const LetturaImport l = LeggiFileImport(c.testo, "2026-12-16");
        std::vector<std::string> date;
        // righe runs parallel to estrazioni and holds each draw's line number.
        for (std::size_t i = 0; i < l.estrazioni.size(); ++i)
            date.push_back(std::to_string(l.righe[i]) + " " + l.estrazioni[i].estrazione);
        EXPECT_EQ(date, c.date) << c.nome;
        EXPECT_EQ(l.rigaErrata, c.rigaErrata) << c.nome;
        // The single error text is expected only when a line was refused.
        EXPECT_EQ(l.errore, c.rigaErrata ? c.errore : "") << c.nome;
    }
}

// Every line refused is named at once, the first MassimoRigheErrate with why, the others counted.
TEST(LeggiFileImport, NamesEveryLineRefused) {
    const std::string buona = "08/10/2026\t5\t12\t33\t47\t61\t88\t19\n";
    std::string testo = "Data\n" + buona + "10/10/2026 1 2 3 4 5 6 0\n" + buona + "32/10/2026 1 2 3 4 5 6 7\n";
    LetturaImport l = LeggiFileImport(testo, "2026-12-16");
    ASSERT_EQ(l.errate.size(), 2u);
    EXPECT_EQ(l.righeErrate, 2u);
    EXPECT_EQ(l.errate[0].riga, 3);
    EXPECT_EQ(l.errate[0].errore, "il jolly 0 non \u00E8 tra 1 e 90");
    EXPECT_EQ(l.errate[1].riga, 5);
    EXPECT_EQ(l.errate[1].errore, "la data 32/10/2026 non esiste");
    // rigaErrata and errore repeat the first entry of errate.
    EXPECT_EQ(l.rigaErrata, 3);
    EXPECT_EQ(l.errore, l.errate[0].errore);

    // Each "x 1" line holds a number, so it is refused rather than skipped.
    for (int k = 0; k < 25; ++k) testo += "x 1\n";
    l = LeggiFileImport(testo, "2026-12-16");
    EXPECT_EQ(l.errate.size(), MassimoRigheErrate);
    // righeErrate keeps counting past the cap: the 2 earlier refusals plus the 25 added make 27,
    // and errate holds only the first MassimoRigheErrate. The good draws are still read.
    EXPECT_EQ(l.righeErrate, 27u);
    EXPECT_EQ(l.estrazioni.size(), 2u);
}

TEST(DateDellaPagina, DataEstrazioneAmmessaFromTheFirstDrawToToday) {
    struct Caso { const char* data; bool ammessa; };
    const Caso casi[] = {
        {"1997-12-03", true},  {"2026-12-14", true}, {"2010-06-30", true},
        {"1997-12-02", false}, {"0001-01-01", false}, {"2026-12-15", false}, {"2099-01-01", false},
        {"2026-02-30", false}, {"", false},
    };
    // The range is inclusive, from the game's first draw to the today passed in. An impossible
    // date or an empty string is never admitted.
    for (const auto& c : casi) EXPECT_EQ(DataEstrazioneAmmessa(c.data, "2026-12-14"), c.ammessa) << c.data;
}

TEST(NumeriArchiviati, OutOfRangeValuesReadAsNoNumber) {
    struct Caso { long long valore; std::int16_t letto; };
    // 65565 once read back as 29 through a 16-bit cast.
    const Caso casi[] = {{0, 0}, {1, 1}, {90, 90}, {91, 0}, {-1, 0}, {65565, 0}, {-65507, 0}, {1LL << 40, 0}};
    for (const auto& c : casi) EXPECT_EQ(NumeroArchiviato(c.valore), c.letto) << c.valore;

    // Order does not matter, but every number must be in 1 to 90 and appear only once, so the
    // all-zero array fails as well.
    EXPECT_TRUE(SeiNumeriValidi({90, 1, 45, 2, 3, 4}));
    for (const auto& sei : {std::array<std::int16_t, 6>{0, 1, 2, 3, 4, 5}, std::array<std::int16_t, 6>{1, 2, 3, 4, 5, 91},
                            std::array<std::int16_t, 6>{1, 2, 3, 4, 5, 5}, std::array<std::int16_t, 6>{}})
        EXPECT_FALSE(SeiNumeriValidi(sei));
}

TEST(NumeriDellaPagina, ReadExactly) {
    struct Caso { const char* testo; std::int16_t valore; bool leggibile; };
    // Surrounding whitespace and leading zeros are accepted. Values above 90 read as -1 yet count
    // as readable, leaving the range fault for later. Text with no digit at all reads as 0 and
    // counts as an empty place. Digits mixed with anything else, including a sign or an inner
    // space, are unreadable.
    const Caso casi[] = {
        {"7", 7, true}, {" 07 ", 7, true}, {"\t90\r\n", 90, true}, {"0", 0, true}, {"000000000000000000012", 12, true},
        {"91", -1, true}, {"99999999999999999999", -1, true},
        // No digit at all: a place not drawn yet.
        {"", 0, true}, {"-", 0, true}, {"x", 0, true},
        {"1x", 0, false}, {"x1", 0, false}, {"1 2", 0, false}, {"+5", 0, false}, {"-5", 0, false}, {"19*", 0, false},
    };
    for (const Caso& c : casi) {
        const NumeroPagina n = LeggiNumeroPagina(c.testo, true);
        EXPECT_EQ(n.valore, c.valore) << '"' << c.testo << '"';
        EXPECT_EQ(n.leggibile, c.leggibile) << '"' << c.testo << '"';
        // The second argument is carried into jolly unchanged.
        EXPECT_TRUE(n.jolly);
    }
}

// The numbers of a page's draw element in their places; the first fault that applies names it.
TEST(NumeriDellaPagina, PlacesAndTheFirstFault) {
    // The fields are the value, whether it was readable, and whether the place is marked as the
    // jolly.
    const NumeroPagina illeggibile{0, false, false};
    // Marks the place at index postoJolly as the jolly; -1 marks none.
    auto numeri = [](std::initializer_list<int> valori, int postoJolly = 6) {
        std::vector<NumeroPagina> v;
        for (int x : valori) v.push_back({static_cast<std::int16_t>(x), true, static_cast<int>(v.size()) == postoJolly});
        return v;
    };
    EstrazioneLetta e;
    // With the jolly marked at index 6, the first six are sorted, the marked place gives the jolly
    // and the eighth place gives ottavo.
    ASSERT_EQ(EstrazioneDiPagina("2026-01-05", numeri({61, 6, 17, 28, 39, 50, 72, 83}), e), DifettoEstrazione::Nessuno);
    EXPECT_EQ(e.estrazione, "2026-01-05");
    EXPECT_EQ(e.numeri, (std::array<std::int16_t, 6>{6, 17, 28, 39, 50, 61}));
    EXPECT_EQ(e.jolly, 72);
    EXPECT_EQ(e.ottavo, 83);
    // Seven numbers with no place marked still give no fault, and ottavo stays 0 with no eighth
    // place.
    ASSERT_EQ(EstrazioneDiPagina("2026-01-05", numeri({6, 17, 28, 39, 50, 61, 72}, -1), e), DifettoEstrazione::Nessuno);
    EXPECT_EQ(e.ottavo, 0);

    // Replaces one place of a copy of the list.
    auto con = [](std::vector<NumeroPagina> v, std::size_t posto, NumeroPagina n) {
        v[posto] = n;
        return v;
    };
    struct Caso { const char* nome; const char* data; std::vector<NumeroPagina> numeri; DifettoEstrazione difetto; };
    // The date is checked first, even with nine numbers. More than eight numbers is reported
    // before an unreadable one. Too few numbers, or a jolly of 0, counts as missing. A jolly
    // marked anywhere but right after the six is out of place, which is reported before any
    // repeat. A jolly equal to one of the six is reported last.
    const Caso casi[] = {
        {"data inesistente, nove numeri", "2025-11-31", numeri({1, 2, 3, 4, 5, 6, 7, 8, 9}), DifettoEstrazione::DataInesistente},
        {"nove numeri, uno illeggibile", "2026-01-05", con(numeri({1, 2, 3, 4, 5, 6, 7, 8, 9}), 0, illeggibile),
         DifettoEstrazione::NumeriInPiu},
        {"sei numeri, uno illeggibile", "2026-01-05", con(numeri({1, 2, 3, 4, 5, 6}), 5, illeggibile),
         DifettoEstrazione::NumeroIlleggibile},
        {"ottavo illeggibile", "2026-01-05", con(numeri({1, 2, 3, 4, 5, 6, 7, 8}), 7, illeggibile),
         DifettoEstrazione::NumeroIlleggibile},
        {"cinque e il jolly", "2026-01-05", numeri({1, 2, 3, 4, 5, 7}, 5), DifettoEstrazione::NumeriMancanti},
        {"sette e il jolly", "2026-01-05", numeri({1, 2, 3, 4, 5, 6, 8, 7}, 7), DifettoEstrazione::JollyFuoriPosto},
        {"jolly in testa, un numero ripetuto", "2026-01-05", numeri({7, 1, 1, 3, 4, 5, 6}, 0), DifettoEstrazione::JollyFuoriPosto},
        {"jolly 0", "2026-01-05", numeri({1, 2, 3, 4, 5, 6, 0}), DifettoEstrazione::NumeriMancanti},
        {"jolly tra i sei", "2026-01-05", numeri({1, 2, 3, 4, 5, 6, 6}), DifettoEstrazione::JollyTraISei},
    };
    for (const Caso& c : casi) EXPECT_EQ(EstrazioneDiPagina(c.data, c.numeri, e), c.difetto) << c.nome;
    EXPECT_STREQ(TestoDifetto(DifettoEstrazione::NumeroIlleggibile), "un numero non si legge");
    EXPECT_STREQ(TestoDifetto(DifettoEstrazione::NumeriInPiu), "ci sono numeri in pi\u00F9");
    EXPECT_STREQ(TestoDifetto(DifettoEstrazione::JollyFuoriPosto), "il jolly non segue i sei numeri");
}
