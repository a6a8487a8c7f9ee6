/*
 * Checks the printing helpers that handle shares and page layout against fixed expected values.
 * They cover the rounded cost of one share, percentage strings, free shares, parsing a typed share
 * count, the fixed-column participant line, trimming a system's file name, and placing slips on
 * pages. Each test calls pure functions or a fresh ImpaginazioneSchedine, so no state carries
 * between tests.
 */
#include <gtest/gtest.h>

#include "engine/printing/impaginazione.h"
#include "engine/printing/quote.h"

namespace quintora {
namespace {

TEST(Quote, CostoDiUnaQuotaArrotondatoAlDecimoPari) {
    struct Caso {
        std::int64_t colonne;
        Denaro costo;
        double quote;
        Denaro atteso;
    };
    // Money is in ten-thousandths: 3 columns at 5000 is 15000, and split in 2 that is 7500. A tie
    // at the hundredths goes to the even tenth, so 7500 becomes 8000 and 2500 becomes 2000. 333333
    // is cut to 333000. Zero shares or zero columns give 0.
    const Caso casi[] = {
        {3, 5000, 2, 8000},          // 0,75 -> 0,80
        {1, 5000, 2, 2000},          // 0,25 -> 0,20
        {100, 10000, 3, 333000},     // 33,33 -> 33,30
        {7, 5000, 1, 35000},         // the whole cost
        {3, 5000, 0, 0},             // no division
        {0, 5000, 4, 0},
    };
    for (const Caso& c : casi) EXPECT_EQ(CostoQuota(c.colonne * c.costo, c.quote), c.atteso) << c.colonne << "/" << c.quote;
}

TEST(Quote, PercentualeELibere) {
    // The first argument is the total and the second is the shares bought, so 3 of 10 gives
    // "30,00". A value below one has no leading zero, so 1 of 200 gives ",50". A total of zero
    // gives no value, so nothing is divided by zero.
    EXPECT_EQ(PercentualeQuota(10, 3).value(), "30,00");
    EXPECT_EQ(PercentualeQuota(3, 1).value(), "33,33");
    EXPECT_EQ(PercentualeQuota(1, 1).value(), "100,00");
    EXPECT_EQ(PercentualeQuota(200, 1).value(), ",50");
    EXPECT_FALSE(PercentualeQuota(0, 1).has_value());
    // Free shares are the total minus every purchase in the list: 10-3 is 7, and 10-3-7 is 0.
    EXPECT_EQ(QuoteLibere(10, {3}), 7);
    EXPECT_EQ(QuoteLibere(10, {3, 7}), 0);
}

TEST(Quote, RispostaAccettataSoloIntera) {
    struct Caso {
        const char* risposta;
        std::int64_t libere;
        int attesa;  // 0 = refused
    };
    // Only a whole number from 1 to the free count is accepted, with surrounding spaces allowed.
    // Decimals, trailing letters, zero, negatives, counts above the free ones, empty text and an
    // overflowing number are refused. value_or(0) turns a refusal into 0.
    const Caso casi[] = {{"3", 7, 3}, {" 7 ", 7, 7}, {"8", 7, 0}, {"0", 7, 0}, {"-2", 7, 0}, {"", 7, 0},
                         {"abc", 7, 0}, {"2.5", 7, 0}, {"3x", 7, 0}, {"99999999999", 7, 0}};
    for (const Caso& c : casi) EXPECT_EQ(QuoteAcquistate(c.risposta, c.libere).value_or(0), c.attesa) << c.risposta;
}

TEST(Quote, RigaDelPartecipanteAColonneFisse) {
    // Fields start at fixed byte offsets 0, 26, 47 and 57. A short name is padded with spaces.
    const std::string riga = RigaPartecipante("Mario Rossi", "0612345678", "3", "30,00");
    EXPECT_EQ(riga, "Mario Rossi               Tel. 0612345678      Quote: 3  - %Vincita: 30,00%");
    EXPECT_EQ(riga.find("Tel. "), 26u);
    EXPECT_EQ(riga.find("Quote: "), 47u);
    EXPECT_EQ(riga.find("- %Vincita: "), 57u);
    // A 30-character name is cut so the phone field still starts at 26. The share field keeps two
    // characters, so "123" prints as "12".
    const std::string lunga = RigaPartecipante(std::string(30, 'N'), std::string(20, '1'), "123", "1,00");
    EXPECT_EQ(lunga.find("Tel. "), 26u);
    EXPECT_EQ(lunga.find("Quote: 12 "), 47u);
    EXPECT_EQ(RigaPartecipante("Niccolò", "", "1", "1").find("Tel. "), 27u);  // 26 characters, ò is two bytes
}

TEST(Impaginazione, NomeDelSistema) {
    // Only the part after the last '/' or '\' is kept. Up to 21 characters stay whole, and 22
    // become 18 plus "...". A path with no separator gives empty.
    EXPECT_EQ(NomeSistemaStampa(""), "");
    EXPECT_EQ(NomeSistemaStampa("/home/a/" + std::string(21, 'x')), std::string(21, 'x'));
    EXPECT_EQ(NomeSistemaStampa("/home/a/" + std::string(22, 'y')), std::string(18, 'y') + "...");
    EXPECT_EQ(NomeSistemaStampa("C:\\sistemi\\prova.qsy"), "prova.qsy");
    EXPECT_EQ(NomeSistemaStampa("senzacartella.qsy"), "");
}

TEST(Impaginazione, SchedineDelTabulato) {
    // The heading sits at the given y, and the first row 80 below it. Slips go five to a row at x
    // = 100 + 550·k, and the next row is 700 lower.
    ImpaginazioneSchedine imp(1920);  // after the win table at 1300
    EXPECT_FALSE(imp.paginaNuovaIniziale());
    EXPECT_TRUE(imp.intestazioneVisibile());
    EXPECT_EQ(imp.yIntestazione(), 1920);
    const int xs[] = {100, 650, 1200, 1750, 2300, 100};
    for (int k = 0; k < 6; ++k) {
        const auto p = imp.prossima();
        EXPECT_EQ(p.x, xs[k]);
        EXPECT_EQ(p.y, k < 5 ? 2000 : 2700);
        EXPECT_FALSE(p.paginaNuova);
    }
    ImpaginazioneSchedine esatta(3220);  // the heading left out, the first row at 3300
    EXPECT_FALSE(esatta.intestazioneVisibile());
    EXPECT_EQ(esatta.prossima().y, 3300);

    // A page opened by the slips holds 25: the 26th opens another.
    ImpaginazioneSchedine piena(3400);
    // A start near the page end opens a page at once. That page is reported here, not by prossima,
    // whose flag appears only at slips 26 and 51.
    EXPECT_TRUE(piena.paginaNuovaIniziale());
    int pagine = 0;
    for (int k = 1; k <= 60; ++k) {
        const auto p = piena.prossima();
        if (p.paginaNuova) {
            ++pagine;
            EXPECT_EQ(p.y, 200);
            EXPECT_EQ(p.x, 100);
            EXPECT_TRUE(k == 26 || k == 51) << k;
        }
    }
    // The closed-form page count must match the count found by simulating the slips one by one.
    for (std::int64_t schede : {0, 1, 10, 11, 24, 25, 26, 36, 60, 61, 1000})
        EXPECT_EQ(PagineAggiunteSchedine(1300, schede),
                  [&] {
                      ImpaginazioneSchedine i(1300);
                      std::int64_t n = 0;
                      for (std::int64_t k = 0; k < schede; ++k) n += i.prossima().paginaNuova ? 1 : 0;
                      return n;
                  }())
            << schede;
    // The page opened at the start is counted too, so one slip from 3400 adds one page.
    EXPECT_EQ(PagineAggiunteSchedine(3400, 1), 1);
}

} // namespace
} // namespace quintora
