// The plain number form and the reading of numbers, in the C locale and in the players' Italian
// locale (whose C library writes and reads a decimal comma): the results must not differ.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/casuale.h"
#include "engine/core/numero_semplice.h"
#include "support/locale_prova.h"

using namespace quintora;

namespace {

class SottoLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!locale_.impostato()) GTEST_SKIP() << "locale " << GetParam() << " not available on this machine";
        if (std::string(GetParam()) == prova::LocaleItaliano) {
            // The locale really writes a comma: a format that follows it would show here.
            char testo[16];
            std::snprintf(testo, sizeof testo, "%.2f", 23.82);
            ASSERT_STREQ(testo, "23,82");
        }
    }
    prova::ConLocale locale_{GetParam()};
};

TEST_P(SottoLocale, FormaSemplice) {
    struct Caso {
        double valore;
        const char* testo;
    };
    const Caso casi[] = {{5, " 5"},
                         {23.82, " 23.82"},
                         {4.5, " 4.5"},
                         {2.57, " 2.57"},
                         {0.5, " .5"},
                         {-1.5, "-1.5"},
                         {-0.25, "-.25"},
                         {0, " 0"},
                         {23.82 + 0.1, " 23.92"},  // 15 digits hide the binary remainder
                         {2.57 - 0.01, " 2.56"},
                         {0.1 + 0.2, " .3"},
                         {1234567, " 1234567"},
                         {68.919, " 68.919"},
                         {1e16, " 1E+16"},
                         {123456789012345678.0, " 1.23456789012346E+17"},
                         {std::numeric_limits<double>::infinity(), " INF"}};
    for (const Caso& c : casi) EXPECT_EQ(FormaSemplice(c.valore), c.testo) << c.valore;
}

TEST_P(SottoLocale, LeggiNumero) {
    struct Caso {
        const char* testo;
        double valore;
    };
    const Caso casi[] = {{" 23.82", 23.82}, {" 4.5", 4.5},  {"23.92", 23.92}, {"12abc", 12}, {"abc", 0},
                         {"", 0},           {"-.5", -0.5},  {"+2.5", 2.5},    {" .5", 0.5},  {"  7.", 7},
                         {"1.2.3", 1.2},    {"-", 0},       {".", 0},         {"\t9", 9},
                         // The comma is no decimal separator of the program's own texts.
                         {" 23,82", 23}};
    for (const Caso& c : casi) EXPECT_DOUBLE_EQ(LeggiNumero(c.testo), c.valore) << '"' << c.testo << '"';
    // A box shows what it reads back, exactly.
    for (double v : {23.82, 9.0, 4.5, 2.57, 23.92, 68.919, -1.5, 0.5})
        EXPECT_EQ(LeggiNumero(FormaSemplice(v)), v) << v;
}

TEST_P(SottoLocale, CifreSignificative) {
    EXPECT_EQ(CifreSignificative(23.82, 15), "23.82");
    EXPECT_EQ(CifreSignificative(static_cast<double>(45.123456f), 7), "45.12346");
    EXPECT_EQ(CifreSignificative(0.5, 7), "0.5");
    EXPECT_EQ(CifreSignificative(1e16, 15), "1e+16");
    struct Caso {
        const char* testo;
        double valore;
    };
    const Caso casi[] = {{"45.12346", 45.12346}, {"-1.5", -1.5}, {".5", 0.5},    {"+.5", 0.5},   {"5.", 5},
                         {"1e+16", 1e16},        {"1e-400", 0},  {"0.0", 0},     {"12x", 0},     {"", 0},
                         {"23,82", 0}};
    for (const Caso& c : casi) EXPECT_DOUBLE_EQ(LeggiDecimale(c.testo), c.valore) << '"' << c.testo << '"';
    EXPECT_EQ(LeggiDecimale("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(LeggiDecimale("-1e400"), -std::numeric_limits<double>::infinity());
}

// The random forecast keeps r * 90 to seven digits through a text: the same numbers whatever the
// locale.
TEST_P(SottoLocale, NumeroDa1a90) {
    struct Caso {
        double r;
        int n;
    };
    const Caso casi[] = {{0.0, 1}, {0.5, 46}, {0.011111, 1}, {0.0111112, 2}, {0.99999, 90}, {0.9999999999, 90}};
    for (const Caso& c : casi) EXPECT_EQ(NumeroDa1a90(c.r), c.n) << c.r;
}

INSTANTIATE_TEST_SUITE_P(Locale, SottoLocale, ::testing::Values("C", prova::LocaleItaliano),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param) == "C" ? std::string("C") : std::string("Italiano");
                         });

} // namespace
