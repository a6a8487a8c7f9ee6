#include <gtest/gtest.h>

#include "engine/archive/risultati.h"

using namespace quintora;

TEST(DateDellaPagina, DataISOValida) {
    for (const char* buona : {"1997-12-03", "2024-02-29", "2000-02-29", "2026-12-31"}) EXPECT_TRUE(DataISOValida(buona)) << buona;
    for (const char* cattiva : {"2026-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-01-00",
                                "0000-01-01", "2026-1-01", "2026/01/01", "2026-01-0a", ""})
        EXPECT_FALSE(DataISOValida(cattiva)) << cattiva;
}

TEST(NormalizzaEstrazione, SortsAndValidates) {
    EstrazioneLetta e{"2026-10-08", {45, 3, 90, 12, 1, 77}, 20, 5};
    ASSERT_TRUE(NormalizzaEstrazione(e));
    EXPECT_EQ(e.numeri, (std::array<std::int16_t, 6>{1, 3, 12, 45, 77, 90}));

    // Each fault gives its own reason, the first that applies.
    struct Caso { EstrazioneLetta e; DifettoEstrazione difetto; const char* testo; };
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
    for (auto c : cattive) {
        const DifettoEstrazione d = DifettoDi(c.e);
        EXPECT_EQ(d, c.difetto) << c.testo;
        EXPECT_STREQ(TestoDifetto(d), c.testo);
        EXPECT_FALSE(NormalizzaEstrazione(c.e)) << c.testo;
    }
    EXPECT_STREQ(TestoDifetto(DifettoEstrazione::Nessuno), "");
}

TEST(LeggiRigaImport, ReadsDrawsSeparatedByTabsOrBlanks) {
    struct Caso { const char* riga; const char* data; std::array<std::int16_t, 6> numeri; std::int16_t jolly; };
    const Caso casi[] = {
        {"08/10/2026\t5\t12\t33\t47\t61\t88\t19", "2026-10-08", {5, 12, 33, 47, 61, 88}, 19},
        {"2026-10-08\t\t5\t\t12\t\t33\t\t47\t\t61\t\t88\t\t19\r", "2026-10-08", {5, 12, 33, 47, 61, 88}, 19},
        {"  8/3/2010 88 5  12 33\t47 61 019  ", "2010-03-08", {5, 12, 33, 47, 61, 88}, 19},
        {"08/3/2010\t5\t12\t33\t47\t61\t88\t19", "2010-03-08", {5, 12, 33, 47, 61, 88}, 19},
    };
    for (const auto& c : casi) {
        std::string errore;
        const auto e = LeggiRigaImport(c.riga, &errore);
        ASSERT_TRUE(e.has_value()) << c.riga << ": " << errore;
        EXPECT_EQ(e->estrazione, c.data);
        EXPECT_EQ(e->numeri, c.numeri);
        EXPECT_EQ(e->jolly, c.jolly);
    }
}

TEST(LeggiRigaImport, RefusesWhatItCannotReadExactlySayingWhy) {
    struct Caso { const char* riga; const char* perche; };
    const Caso casi[] = {
        {"08/10/2026\t5\t12\t33\t47\t61\t88", "ha 7 campi invece di otto (data, sei numeri e jolly)"},
        {"08/10/2026\t5\t12\t33\t4 5\t61\t88\t19", "ha 9 campi invece di otto (data, sei numeri e jolly)"},  // a split number
        {"08/10/2026\t5\t12\t33\t47\t61\t88\t19\t42", "ha 9 campi invece di otto (data, sei numeri e jolly)"},
        {"08/10/2026", "ha 1 campo invece di otto (data, sei numeri e jolly)"},
        {"31/02/2026\t5\t12\t33\t47\t61\t88\t19", "la data 31/02/2026 non esiste"},
        {"2026-02-30\t5\t12\t33\t47\t61\t88\t19", "la data 2026-02-30 non esiste"},
        {"01.12.2026\t5\t12\t33\t47\t61\t88\t19", "la data 01.12.2026 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"02-03-2013\t5\t12\t33\t47\t61\t88\t19", "la data 02-03-2013 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"10/10/2026xyz\t5\t12\t33\t47\t61\t88\t19", "la data 10/10/2026xyz non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"2026-10-08T20:00\t5\t12\t33\t47\t61\t88\t19", "la data 2026-10-08T20:00 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"8/3/26\t5\t12\t33\t47\t61\t88\t19", "la data 8/3/26 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"ieri\t5\t12\t33\t47\t61\t88\t19", "la data ieri non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"08/10/2026\t5\t12\tx\t47\t61\t88\t19", "il numero x non \u00E8 un numero"},
        {"08/10/2026\t5\t12\t1x\t47\t61\t88\t19", "il numero 1x non \u00E8 un numero"},
        {"08/10/2026\t5\t12\t33\t47\t61\t88\t-1", "il jolly -1 non \u00E8 un numero"},
        {"08/10/2026\t5\t12\t33\t47\t61\t91\t19", "un numero non \u00E8 tra 1 e 90"},
        {"08/10/2026\t5\t12\t33\t47\t61\t99999999999\t19", "un numero non \u00E8 tra 1 e 90"},
        {"08/10/2026\t5\t12\t33\t47\t61\t61\t19", "un numero \u00E8 ripetuto"},
        {"08/10/2026\t5\t12\t33\t47\t61\t88\t88", "il jolly \u00E8 uno dei sei numeri"},
        {"08/10/2026\t0\t12\t33\t47\t61\t88\t19", "mancano dei numeri"},
    };
    for (const Caso& c : casi) {
        std::string errore;
        EXPECT_FALSE(LeggiRigaImport(c.riga, &errore).has_value()) << c.riga;
        EXPECT_EQ(errore, c.perche) << c.riga;
    }
}

// The whole file: which lines are a header, which are draws, and the first line that stops it.
TEST(LeggiFileImport, ReadsLineByLineNeverGuessing) {
    struct Caso {
        const char* nome;
        std::string testo;
        std::vector<std::string> date;  // the draws read, with their lines: "3 2026-10-08"
        int rigaErrata;
        const char* errore;
    };
    const std::string riga1 = "08/10/2026\t5\t12\t33\t47\t61\t88\t19";
    const std::string riga2 = "10/10/2026\t1\t2\t3\t4\t5\t6\t7";
    const Caso casi[] = {
        {"due righe di intestazione", "Estrazioni\nData\tN1\tN2\tN3\tN4\tN5\tN6\tJolly\n" + riga1 + "\n" + riga2 + "\n",
         {"3 2026-10-08", "4 2026-10-10"}, 0, ""},
        {"nessuna intestazione", riga1 + "\n" + riga2, {"1 2026-10-08", "2 2026-10-10"}, 0, ""},
        {"UTF-8 con BOM e nessuna intestazione", "\xEF\xBB\xBF" + riga1 + "\r\n" + riga2 + "\r\n",
         {"1 2026-10-08", "2 2026-10-10"}, 0, ""},
        {"BOM e un'intestazione", "\xEF\xBB\xBF" "Data Numeri Jolly\r" + riga1 + "\r", {"2 2026-10-08"}, 0, ""},
        {"righe vuote ovunque, CR soli", "\r\r  \rintestazione\r\r" + riga1 + "\r\r" + riga2 + "\r\r",
         {"6 2026-10-08", "8 2026-10-10"}, 0, ""},
        {"date d/m/yyyy tra le prime due righe", "2/3/2010\t1\t2\t3\t4\t5\t6\t7\n" + riga1,
         {"1 2010-03-02", "2 2026-10-08"}, 0, ""},
        {"una data in un'altra forma tra le prime due righe è un errore, non un'intestazione",
         "01.12.2026\t1\t2\t3\t4\t5\t6\t7\n" + riga1, {}, 1, "la data 01.12.2026 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"02-03-2013 tra le prime due righe", "intestazione\n02-03-2013\t1\t2\t3\t4\t5\t6\t7\n", {}, 2,
         "la data 02-03-2013 non \u00E8 nella forma gg/mm/aaaa o aaaa-mm-gg"},
        {"una data sola tra le prime due righe è una riga di estrazione", "08/10/2026\n" + riga2, {}, 1,
         "ha 1 campo invece di otto (data, sei numeri e jolly)"},
        {"sette campi tra le prime due righe", "08/10/2026\t5\t12\t33\t47\t61\t88\n", {}, 1,
         "ha 7 campi invece di otto (data, sei numeri e jolly)"},
        {"una terza riga che non è un'estrazione", "a\nb\nc\n" + riga1, {}, 3,
         "ha 1 campo invece di otto (data, sei numeri e jolly)"},
        {"un numero diviso da uno spazio", "a\nb\n" + riga1 + "\n10/10/2026\t1\t2\t3\t4 5\t6\t7\t8\n", {"3 2026-10-08"}, 4,
         "ha 9 campi invece di otto (data, sei numeri e jolly)"},
        {"una data fuori dal periodo del gioco", riga1 + "\n01/01/2027\t1\t2\t3\t4\t5\t6\t7\n", {"1 2026-10-08"}, 2,
         "la data 01/01/2027 \u00E8 fuori dal periodo del gioco"},
        {"solo intestazione", "Data\tN1\r\nJolly\r\n", {}, 0, ""},
        {"vuoto", "", {}, 0, ""},
    };
    for (const Caso& c : casi) {
        const LetturaImport l = LeggiFileImport(c.testo, "2026-12-16");
        std::vector<std::string> date;
        for (std::size_t i = 0; i < l.estrazioni.size(); ++i)
            date.push_back(std::to_string(l.righe[i]) + " " + l.estrazioni[i].estrazione);
        EXPECT_EQ(date, c.date) << c.nome;
        EXPECT_EQ(l.rigaErrata, c.rigaErrata) << c.nome;
        EXPECT_EQ(l.errore, c.rigaErrata ? c.errore : "") << c.nome;
    }
}

TEST(DateDellaPagina, DataEstrazioneAmmessaFromTheFirstDrawToToday) {
    struct Caso { const char* data; bool ammessa; };
    const Caso casi[] = {
        {"1997-12-03", true},  {"2026-12-14", true}, {"2010-06-30", true},
        {"1997-12-02", false}, {"0001-01-01", false}, {"2026-12-15", false}, {"2099-01-01", false},
        {"2026-02-30", false}, {"", false},
    };
    for (const auto& c : casi) EXPECT_EQ(DataEstrazioneAmmessa(c.data, "2026-12-14"), c.ammessa) << c.data;
}

TEST(NumeriArchiviati, OutOfRangeValuesReadAsNoNumber) {
    struct Caso { long long valore; std::int16_t letto; };
    // 65565 once read back as 29 through a 16-bit cast.
    const Caso casi[] = {{0, 0}, {1, 1}, {90, 90}, {91, 0}, {-1, 0}, {65565, 0}, {-65507, 0}, {1LL << 40, 0}};
    for (const auto& c : casi) EXPECT_EQ(NumeroArchiviato(c.valore), c.letto) << c.valore;

    EXPECT_TRUE(SeiNumeriValidi({90, 1, 45, 2, 3, 4}));
    for (const auto& sei : {std::array<std::int16_t, 6>{0, 1, 2, 3, 4, 5}, std::array<std::int16_t, 6>{1, 2, 3, 4, 5, 91},
                            std::array<std::int16_t, 6>{1, 2, 3, 4, 5, 5}, std::array<std::int16_t, 6>{}})
        EXPECT_FALSE(SeiNumeriValidi(sei));
}

TEST(NumeriDellaPagina, ReadExactly) {
    struct Caso { const char* testo; std::int16_t valore; bool leggibile; };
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
        EXPECT_TRUE(n.jolly);
    }
}

// The numbers of a page's draw element in their places; the first fault that applies names it.
TEST(NumeriDellaPagina, PlacesAndTheFirstFault) {
    const NumeroPagina illeggibile{0, false, false};
    auto numeri = [](std::initializer_list<int> valori, int postoJolly = 6) {
        std::vector<NumeroPagina> v;
        for (int x : valori) v.push_back({static_cast<std::int16_t>(x), true, static_cast<int>(v.size()) == postoJolly});
        return v;
    };
    EstrazioneLetta e;
    ASSERT_EQ(EstrazioneDiPagina("2026-01-05", numeri({61, 6, 17, 28, 39, 50, 72, 83}), e), DifettoEstrazione::Nessuno);
    EXPECT_EQ(e.estrazione, "2026-01-05");
    EXPECT_EQ(e.numeri, (std::array<std::int16_t, 6>{6, 17, 28, 39, 50, 61}));
    EXPECT_EQ(e.jolly, 72);
    EXPECT_EQ(e.ottavo, 83);
    ASSERT_EQ(EstrazioneDiPagina("2026-01-05", numeri({6, 17, 28, 39, 50, 61, 72}, -1), e), DifettoEstrazione::Nessuno);
    EXPECT_EQ(e.ottavo, 0);

    auto con = [](std::vector<NumeroPagina> v, std::size_t posto, NumeroPagina n) {
        v[posto] = n;
        return v;
    };
    struct Caso { const char* nome; const char* data; std::vector<NumeroPagina> numeri; DifettoEstrazione difetto; };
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
