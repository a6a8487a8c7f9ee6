// The database that ships with the program: every table with its fields, the initial rows and the
// archive of draws.
#include <gtest/gtest.h>

#include <set>

#include "archive/database_spedito.h"
#include "engine/archive/estrazione.h"

using namespace quintora;
using prova::DatabaseSpedito;

namespace {
using Campi = std::vector<std::string>;
// Shared by sestineTMP and sestine, so both tables must keep these columns in this order, because
// the vector comparison below checks order as well as names.
const Campi CampiSestine{"id", "estrazione", "num1", "num2", "num3", "num4", "num5", "num6",
                         "num7", "Pari", "DisPari", "somma"};
} // namespace

TEST(DatabaseSpedito, HoldsEveryTableWithItsFieldsAndRowCount) {
    // A negative righe skips the row-count check, since the rows of sestine and commenti are not
    // fixed here; every table still has its field list compared.
    struct Tabella { const char* nome; Campi campi; std::int64_t righe; };
    const Tabella tabelle[] = {
        {"sestineTMP", CampiSestine, 0},
        {"costo", {"costocol"}, 1},
        {"quotesistema", {"quotesistema", "nominativo", "telefono", "numeroquote", "percentuale"}, 0},
        {"Stampante", {"marginesuperiore", "marginesinistro", "passoorizzontale", "passoverticale"}, 1},
        {"Vincite", {"sei", "cinquepiuuno", "cinque", "quattro", "tre", "due", "sommavinta", "sommaspesa"}, 1},
        {"Pronostico", {"Numeri", "posizioni_ritardo", "frequenze_posizioni_ritardo", "frequenze"}, 0},
        {"impostazioni", {"chiave", "valore"}, 4},
        {"sestine", CampiSestine, -1},
        {"commenti", {"commento3"}, -1},
    };
    DatabaseSpedito db;
    for (const auto& t : tabelle) {
        // Streaming the table name makes each failure say which table broke.
        EXPECT_EQ(db.campi(t.nome), t.campi) << t.nome;
        if (t.righe >= 0) {
            EXPECT_EQ(db.intero(std::string("select count(*) from ") + t.nome), t.righe) << t.nome;
        }
    }
    // The program matches names without regard to case, as the update's merge query does.
    EXPECT_EQ(db.intero("select count(*) from sestinetmp"), 0);
}

TEST(DatabaseSpedito, InitialRowsHoldTheFactoryValues) {
    DatabaseSpedito db;
    // costo ships exactly one row, and colonna returns its value as text.
    EXPECT_EQ(db.colonna("select costocol from costo"), Campi{"1"});
    // The four margins are joined with '|' so that one string compares them all. SQLite renders a
    // REAL as "9.0" but an INTEGER 9 as "9", so this also shows that the columns hold reals.
    EXPECT_EQ(db.colonna("select marginesuperiore || '|' || marginesinistro || '|' || passoorizzontale"
                         " || '|' || passoverticale from Stampante"),
              Campi{"23.82|9.0|4.5|2.57"});
    // Together with the row count of 1 checked above, the single Vincite row must have all eight
    // counters at zero.
    EXPECT_EQ(db.intero("select count(*) from Vincite where sei = 0 and cinquepiuuno = 0 and cinque = 0"
                        " and quattro = 0 and tre = 0 and due = 0 and sommavinta = 0 and sommaspesa = 0"),
              1);
    const auto commenti = db.colonna("select commento3 from commenti");
    ASSERT_GE(commenti.size(), 1u);
    // Without an order by, commenti[0] is whichever row SQLite returns first; only the presence of
    // a newline is checked.
    EXPECT_NE(commenti[0].find('\n'), std::string::npos) << "the about text has several lines";
    // The next update reads the pages from the year of the shipped archive's last draw.
    EXPECT_EQ(db.colonna("select chiave || '=' || valore from impostazioni order by chiave"),
              (Campi{"chiave_pubblica_versione=", "indirizzo_matrici=", "indirizzo_risultati=",
                     "ultima_estrazione_pagine=" + db.colonna("select max(estrazione) from sestine").at(0)}));
}

TEST(DatabaseSpedito, ArchiveOfDrawsKeepsEveryRule) {
    DatabaseSpedito db;
    const auto archivio = db.sestine();
    // At least 4280 draws also keeps archivio[4279], used below, in range.
    ASSERT_GE(archivio.size(), 4280u);
    // VerificaArchivio reports an empty string when the whole archive passes its rules.
    EXPECT_EQ(VerificaArchivio(archivio), "");
    // Distinct ids equal to the row count means no id repeats.
    EXPECT_EQ(db.intero("select count(distinct id) from sestine"), static_cast<std::int64_t>(archivio.size()));
    EXPECT_EQ(db.intero("select count(*) from sestine where id is null"), 0);

    // Dates strictly ascending with the ids; the jolly is never one of the six.
    for (std::size_t i = 1; i < archivio.size(); ++i)
        ASSERT_LT(archivio[i - 1].estrazione, archivio[i].estrazione) << "id " << archivio[i].id;
    // num[7] is the jolly; contiene is tested here against the six drawn numbers.
    for (const auto& e : archivio) ASSERT_FALSE(e.contiene(e.num[7])) << "id " << e.id;

    // Pari, DisPari and somma filled and consistent on every row.
    EXPECT_EQ(db.intero("select count(*) from sestine where Pari + DisPari <> 6"
                        " or somma <> num1 + num2 + num3 + num4 + num5 + num6"
                        " or Pari <> (num1 % 2 = 0) + (num2 % 2 = 0) + (num3 % 2 = 0)"
                        " + (num4 % 2 = 0) + (num5 % 2 = 0) + (num6 % 2 = 0)"
                        " or Pari is null or DisPari is null or somma is null"),
              0);
    // Dates stored as text in yyyy-mm-dd form compare in calendar order as plain strings, which
    // the ascending check above relies on.
    EXPECT_EQ(db.intero("select count(*) from sestine where typeof(estrazione) <> 'text'"), 0);

    // First and a known later draw.
    const auto& primo = archivio.front();
    // Slot 0 of num is unused and stays 0; slots 1 to 6 hold the sorted six and slot 7 the jolly.
    EXPECT_EQ(primo.estrazione, "1997-12-03");
    EXPECT_EQ(primo.num, (std::array<std::int16_t, 8>{0, 20, 36, 39, 41, 72, 76, 88}));
    // Index 4279 is the 4280th draw, which the size assertion guarantees exists.
    EXPECT_EQ(archivio[4279].estrazione, "2026-10-08");
    EXPECT_EQ(archivio[4279].num, (std::array<std::int16_t, 8>{0, 29, 52, 57, 60, 65, 72, 62}));
}
