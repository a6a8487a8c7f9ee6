#pragma once
// Read-only access to the database that ships with the program, for tests.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/archive/estrazione.h"

struct sqlite3;

namespace quintora::prova {

class DatabaseSpedito {
public:
    DatabaseSpedito();   // opens QUINTORA_SHIPPED_DB read-only; throws when it can't
    ~DatabaseSpedito();
    DatabaseSpedito(const DatabaseSpedito&) = delete;
    DatabaseSpedito& operator=(const DatabaseSpedito&) = delete;

    // The first column of every row of a query, as text ("" for NULL).
    std::vector<std::string> colonna(const std::string& sql) const;
    std::int64_t intero(const std::string& sql) const;   // first column of the first row
    // Field names of a table, in table order.
    std::vector<std::string> campi(const std::string& tabella) const;
    // "select * from sestine order by id", as the statistics read it.
    std::vector<Estrazione> sestine() const;

private:
    sqlite3* db_ = nullptr;
};

// The archive of draws, read once per test run.
const std::vector<Estrazione>& ArchivioSpedito();

} // namespace quintora::prova
