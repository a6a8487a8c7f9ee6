/*
 * Checks the rules for a single draw and for the archive of draws. A hand-typed draw is validated
 * with its numbers first and its day, month and year second, and its date is then bounded by the
 * archive's last draw and by today. The tests also cover the clock check made before a column is
 * stored, the reading of a leading number from text, the archive consistency checks and the next
 * id. They end with the even/odd/sum parameters and the results-page date format. The local helper
 * builds an Estrazione with the six numbers in slots 1 to 6 and the jolly in slot 7.
 */
#include <gtest/gtest.h>

#include "engine/archive/estrazione.h"

using namespace quintora;

namespace {
// Slot 0 of num is left untouched. The default jolly and date are valid, so each case changes only
// the field it tests.
Estrazione estrazione(std::int32_t id, std::array<std::int16_t, 6> sei, std::int16_t jolly = 1,
                      std::string data = "2024-01-02") {
    Estrazione e;
    e.id = id;
    e.estrazione = std::move(data);
    for (std::size_t i = 0; i < 6; ++i) e.num[i + 1] = sei[i];
    e.num[7] = jolly;
    return e;
}
} // namespace

TEST(Estrazione, HandEntrySortsTheNumbersAndFillsTheParameters) {
    // The six arrive unsorted as 45, 12, 90, 3, 7, 60 and are stored sorted as 3, 7, 12, 45, 60,
    // 90, while the jolly 4 stays in slot 7. The two-digit year 24 becomes 2024.
    const auto esito = ValidaInserimento({"45", "12", "90", "3", "7", "60", "4"}, "3", "7", "24");
    ASSERT_TRUE(esito.valido()) << esito.errore;
    EXPECT_EQ(esito.estrazione.num, (std::array<std::int16_t, 8>{0, 3, 7, 12, 45, 60, 90, 4}));
    EXPECT_EQ(esito.estrazione.estrazione, "2024-07-03");
    // Evens are 12, 60 and 90, so Pari is 3; odds are 3, 7 and 45, so DisPari is 3;
    // 3+7+12+45+60+90 = 217.
    EXPECT_EQ(esito.parametri.Pari, 3);
    EXPECT_EQ(esito.parametri.DisPari, 3);
    EXPECT_EQ(esito.parametri.somma, 217);
}

TEST(Estrazione, HandEntryRefusesBadNumbersBeforeLookingAtTheDate) {
    using Numeri = std::array<std::string, 7>;
    // A jolly fault is reported as the general numbers message, then "\r", then the specific
    // reason.
    const std::string jollyMancante = std::string(MsgErroreNumeri) + "\r" + MsgJollyMancante;
    const std::string jollyNonValido = std::string(MsgErroreNumeri) + "\r" + MsgJollyNonValido;
    const struct Caso {
        const char* nome;
        Numeri numeri;
        std::string errore;
    } casi[] = {
        {"casella vuota tra i sei", {"", "2", "3", "4", "5", "6", "7"}, MsgErroreNumeri},
        {"zero tra i sei", {"1", "2", "3", "4", "5", "0", "7"}, MsgErroreNumeri},
        {"91 tra i sei", {"1", "2", "3", "4", "5", "91", "7"}, MsgErroreNumeri},
        {"numero ripetuto", {"12", "12", "30", "40", "50", "60", "7"}, MsgErroreNumeri},
        {"sei sbagliati e jolly vuoto: prima i sei", {"1", "1", "3", "4", "5", "6", ""}, MsgErroreNumeri},
        {"jolly vuoto", {"1", "2", "3", "4", "5", "6", ""}, jollyMancante},
        {"jolly di soli spazi", {"1", "2", "3", "4", "5", "6", "  "}, jollyMancante},
        {"jolly zero", {"1", "2", "3", "4", "5", "6", "0"}, jollyNonValido},
        {"jolly 91", {"1", "2", "3", "4", "5", "6", "91"}, jollyNonValido},
        {"jolly uguale a uno dei sei", {"2", "34", "38", "43", "57", "79", "34"}, jollyNonValido},
    };
    // Day, month and year are all "99", an impossible date, so each expected error shows that the
    // numbers are checked before the date. The fifth case shows that the six are checked before
    // the jolly.
    for (const Caso& c : casi) EXPECT_EQ(ValidaInserimento(c.numeri, "99", "99", "99").errore, c.errore) << c.nome;
}

TEST(Estrazione, DateOfTheHandEntry) {
    struct Caso { const char *g, *m, *a, *atteso; };
    // Two-digit years map 99 to 1999 and 00 to 2000. Empty or non-digit fields, day 0, month 13
    // and impossible days such as 31 April or 29 February outside a leap year yield no date. Only
    // a two- or four-digit year is accepted.
    const Caso casi[] = {
        {"3", "7", "24", "2024-07-03"}, {"31", "12", "99", "1999-12-31"}, {"1", "1", "00", "2000-01-01"},
        {"29", "2", "24", "2024-02-29"}, {"29", "2", "23", nullptr}, {"31", "4", "24", nullptr},
        {"0", "1", "24", nullptr}, {"1", "13", "24", nullptr}, {"00", "00", "00", nullptr},
        {"", "1", "24", nullptr}, {"1a", "1", "24", nullptr},
        // A four-digit year as typed; three digits make no year.
        {"22", "12", "2026", "2026-12-22"}, {"31", "12", "1999", "1999-12-31"}, {"29", "2", "2024", "2024-02-29"},
        {"29", "2", "2023", nullptr}, {"1", "1", "202", nullptr}, {"1", "1", "20260", nullptr}, {"1", "1", "20a6", nullptr},
    };
    for (const auto& c : casi) {
        const auto data = DataDaGiornoMeseAnno(c.g, c.m, c.a);
        if (c.atteso) {
            ASSERT_TRUE(data) << c.g << "/" << c.m << "/" << c.a;
            EXPECT_EQ(*data, c.atteso);
        } else {
            EXPECT_FALSE(data) << c.g << "/" << c.m << "/" << c.a;
        }
    }
    // Valid numbers with 30 February reach the date check and get MsgErroreData.
    EXPECT_EQ(ValidaInserimento({"1", "2", "3", "4", "5", "6", "7"}, "30", "2", "24").errore, MsgErroreData);
}

// MotivoDataNonAmmessa takes the entered date, the archive's last date and today. Both bounds are
// inclusive, and dates are quoted in dd/mm/yyyy form. With an empty last date, only today and the
// game's first draw bound the entry, and a last date not in ISO form is ignored.
TEST(Estrazione, AHandEntryIsDatedFromTheArchivesLastDrawToToday) {
    // Each refusal quotes the date as read beside the bound it breaks.
    const auto prima = [](const char* letta) {
        // Only a date before the last draw gets MsgEstrazioneMancante appended after "\r".
        return std::string("La data inserita, ") + letta +
               ", \u00E8 anteriore all'ultima estrazione dell'archivio (08/10/2026).\r" + MsgEstrazioneMancante;
    };
    const auto dopo = [](const char* letta) {
        return std::string("La data inserita, ") + letta + ", \u00E8 successiva a quella di oggi (15/12/2026).";
    };
    struct Caso { const char *data, *ultima; std::string motivo; };
    const Caso casi[] = {
        {"2026-10-08", "2026-10-08", ""},        // the last draw's own date
        {"2026-10-10", "2026-10-08", ""},
        {"2026-12-15", "2026-10-08", ""},        // today
        {"2006-10-13", "2026-10-08", prima("13/10/2006")},     // a slip of the two-digit year
        {"2026-10-07", "2026-10-08", prima("07/10/2026")},
        {"2026-12-16", "2026-10-08", dopo("16/12/2026")},      // tomorrow
        {"2027-01-01", "2026-10-08", dopo("01/01/2027")},
        {"1999-01-05", "", ""},                  // an empty archive: only today bounds it
        {"2030-01-01", "", dopo("01/01/2030")},
        {"2001-01-01", "08/10/2026", ""},        // a last date that is no date bounds nothing
        {"1997-12-02", "", "La data inserita, 02/12/1997, \u00E8 anteriore alla prima estrazione del gioco (03/12/1997)."},
        {"1997-12-03", "", ""},
    };
    // Today is passed explicitly, so the results do not depend on the machine's clock.
    for (const auto& c : casi) EXPECT_EQ(MotivoDataNonAmmessa(c.data, c.ultima, "2026-12-15"), c.motivo) << c.data << " " << c.ultima;
}

// "memorizza" stores the column under the computer's date: a clock behind the archive is refused.
TEST(Estrazione, TodaysColumnNeedsAClockAfterTheArchivesLastDraw) {
    const std::string fine = ".\rControllare la data e l'ora del computer.";
    struct Caso { const char *oggi, *ultima; std::string motivo; };
    // When the clock is before the game's first draw, the first-draw message wins even if the
    // archive has a last date. With an empty last date, only that first-draw bound applies.
    const Caso casi[] = {
        {"2026-12-16", "2026-12-15", ""},
        {"2026-12-15", "2026-12-15", ""},  // the last draw's own day: refused later as a date the archive holds
        {"2026-12-14", "2026-12-15",
         "La colonna non \u00E8 stata memorizzata: la data di oggi del computer, 14/12/2026, \u00E8 anteriore all'ultima "
         "estrazione dell'archivio (15/12/2026)" + fine},
        {"1980-01-01", "2026-12-15",
         "La colonna non \u00E8 stata memorizzata: la data di oggi del computer, 01/01/1980, \u00E8 anteriore alla prima "
         "estrazione del gioco (03/12/1997)" + fine},
        {"1980-01-01", "", "La colonna non \u00E8 stata memorizzata: la data di oggi del computer, 01/01/1980, \u00E8 anteriore "
                           "alla prima estrazione del gioco (03/12/1997)" + fine},
        {"2026-12-14", "", ""},
    };
    // MotivoOggiNonAmmesso compares only the clock's date with the bounds; an empty string means
    // the column may be stored.
    for (const auto& c : casi) EXPECT_EQ(MotivoOggiNonAmmesso(c.oggi, c.ultima), c.motivo) << c.oggi << " " << c.ultima;
}

// Leading spaces are skipped and digits are read until the first non-digit. Text that does not
// start with a digit reads as 0.
TEST(Estrazione, NumberATextBeginsWith) {
    EXPECT_EQ(NumeroIniziale(""), 0);
    EXPECT_EQ(NumeroIniziale("  42"), 42);
    EXPECT_EQ(NumeroIniziale("7x"), 7);
    EXPECT_EQ(NumeroIniziale("x7"), 0);
    // A run of fourteen nines reads the same as seven, so a long run of digits stops growing
    // instead of overflowing.
    EXPECT_EQ(NumeroIniziale("99999999999999"), NumeroIniziale("9999999"));   // no overflow
}

TEST(Estrazione, ArchiveRules) {
    // An empty archive passes, and its next id is 1.
    EXPECT_EQ(VerificaArchivio({}), "");
    EXPECT_EQ(ProssimoId({}), 1);
    std::vector<Estrazione> a{estrazione(1, {1, 2, 3, 4, 5, 6}), estrazione(2, {10, 20, 30, 40, 50, 90})};
    EXPECT_EQ(VerificaArchivio(a), "");
    // With ids 1 and 2, the next id is 3.
    EXPECT_EQ(ProssimoId(a), 3);

    // Ids must run without gaps, so 1 followed by 3 is refused.
    auto gap = a;
    gap[1].id = 3;
    EXPECT_NE(VerificaArchivio(gap), "");
    // Each bad draw replaces the second entry. The faults are: six not sorted, a repeated number,
    // a 0, a 91, a jolly of 0, an impossible date, and a date not in ISO form.
    const Estrazione cattive[] = {
        estrazione(2, {2, 1, 3, 4, 5, 6}),  estrazione(2, {1, 1, 3, 4, 5, 6}),
        estrazione(2, {0, 1, 3, 4, 5, 6}),  estrazione(2, {1, 2, 3, 4, 5, 91}),
        estrazione(2, {1, 2, 3, 4, 5, 6}, 0), estrazione(2, {1, 2, 3, 4, 5, 6}, 1, "2023-02-29"),
        estrazione(2, {1, 2, 3, 4, 5, 6}, 1, "02/01/2024"),
    };
    for (const auto& c : cattive) {
        auto b = a;
        b[1] = c;
        // The message shows the first and last of the six and the date, to tell the cases apart.
        EXPECT_NE(VerificaArchivio(b), "") << c.num[1] << " " << c.num[6] << " " << c.estrazione;
    }
}

TEST(Estrazione, ParametersCountEvenOddAndSum) {
    // All even: 2+4+6+8+10+90 = 120.
    const auto p = CalcolaParametri(estrazione(1, {2, 4, 6, 8, 10, 90}));
    EXPECT_EQ(p.Pari, 6);
    EXPECT_EQ(p.DisPari, 0);
    EXPECT_EQ(p.somma, 120);
    // The same computation also takes the six numbers alone as an array; all odd: 1+3+5+7+9+89 =
    // 114.
    const auto q = CalcolaParametri(std::array<std::int16_t, 6>{1, 3, 5, 7, 9, 89});
    EXPECT_EQ(q.Pari, 0);
    EXPECT_EQ(q.DisPari, 6);
    EXPECT_EQ(q.somma, 114);
}

TEST(Estrazione, DatesOfTheResultsPage) {
    // A results-page date needs a two-digit day, a two-digit month and a four-digit year,
    // separated by slashes.
    EXPECT_TRUE(IsDataValida("03/12/1997"));
    EXPECT_FALSE(IsDataValida("3/12/1997"));
    EXPECT_FALSE(IsDataValida("03-12-1997"));
    EXPECT_FALSE(IsDataValida("03/12/19977"));
    EXPECT_EQ(DataToISO("03/12/1997"), "1997-12-03");
    // DataToISO reorders a valid dd/mm/yyyy date to yyyy-mm-dd and gives an empty string for
    // anything unreadable.
    EXPECT_EQ(DataToISO("nessuna"), "");
}
