/*
 * Gives tests read-only access to the SQLite database at QUINTORA_SHIPPED_DB. Each query method
 * builds a local statement wrapper that prepares the SQL, steps through the rows and finalizes the
 * statement when it leaves scope. sestine turns the sestine table into Estrazione values, and
 * ArchivioSpedito opens the database once, reads that table and keeps the result for later calls.
 * A failure to open, prepare or step throws std::runtime_error.
 */
#include "archive/database_spedito.h"

#include <sqlite3.h>

#include <stdexcept>

namespace quintora::prova {

namespace {
// Owns one prepared statement, and its destructor finalizes it, so a step that throws partway
// through a query still releases the statement.
struct Istruzione {
    sqlite3_stmt* st = nullptr;
    Istruzione(sqlite3* db, const std::string& sql) {
        // Throws with the SQL text and SQLite's own message, so a failing test shows which query
        // was malformed.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
    }
    ~Istruzione() { sqlite3_finalize(st); }
    // True while a row is available and false once the statement is done; any other result code,
    // such as busy or an error, throws instead of ending the loop early.
    bool passo() {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error("sqlite step failed");
        return rc == SQLITE_ROW;
    }
    std::string testo(int c) const {
        const auto* t = sqlite3_column_text(st, c);
        // A NULL column has no text pointer, so it becomes "" rather than building a std::string
        // from null.
        return t ? reinterpret_cast<const char*>(t) : "";
    }
};
} // namespace

DatabaseSpedito::DatabaseSpedito() {
    // The handle is closed before throwing, and the destructor never runs for a constructor that
    // throws. Opening read-only keeps tests from changing the database they check.
    if (sqlite3_open_v2(QUINTORA_SHIPPED_DB, &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        throw std::runtime_error(std::string("cannot open ") + QUINTORA_SHIPPED_DB);
    }
}

DatabaseSpedito::~DatabaseSpedito() { sqlite3_close(db_); }

std::vector<std::string> DatabaseSpedito::colonna(const std::string& sql) const {
    Istruzione q(db_, sql);
    std::vector<std::string> righe;
    while (q.passo()) righe.push_back(q.testo(0));
    return righe;
}

std::int64_t DatabaseSpedito::intero(const std::string& sql) const {
    Istruzione q(db_, sql);
    // An empty result throws rather than returning 0, so a count query that matched nothing is not
    // mistaken for zero.
    if (!q.passo()) throw std::runtime_error(sql + ": no row");
    return sqlite3_column_int64(q.st, 0);
}

std::vector<std::string> DatabaseSpedito::campi(const std::string& tabella) const {
    Istruzione q(db_, "select name from pragma_table_info(?1) order by cid");
    // The table name is bound as parameter ?1, not pasted into the SQL. SQLITE_TRANSIENT makes
    // SQLite copy the text, and an unknown table gives no rows, so the result is empty.
    sqlite3_bind_text(q.st, 1, tabella.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> nomi;
    while (q.passo()) nomi.push_back(q.testo(0));
    return nomi;
}

std::vector<Estrazione> DatabaseSpedito::sestine() const {
    Istruzione q(db_, "select id, estrazione, num1, num2, num3, num4, num5, num6, num7 from sestine order by id");
    std::vector<Estrazione> archivio;
    while (q.passo()) {
        Estrazione e;
        e.id = sqlite3_column_int(q.st, 0);
        e.estrazione = q.testo(1);
        // Slots 1 to 7 of num take result columns 2 to 8 (num1…num7); this loop never writes slot
        // 0.
        for (int i = 1; i <= 7; ++i) e.num[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(sqlite3_column_int(q.st, i + 1));
        archivio.push_back(std::move(e));
    }
    return archivio;
}

const std::vector<Estrazione>& ArchivioSpedito() {
    // A function-local static is built on first use only; the temporary DatabaseSpedito closes
    // once sestine returns, and every later call returns the same vector.
    static const std::vector<Estrazione> archivio = DatabaseSpedito().sestine();
    return archivio;
}

} // namespace quintora::prova
