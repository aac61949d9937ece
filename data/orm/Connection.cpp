/*
 * Runs SQL through the SQLite C API and turns failing result codes into Error exceptions. Execute
 * and Each get their statement from Prepare, which opens the database if needed and binds the
 * arguments; they step it to its end, and the Statement holder finalizes it even when an exception
 * leaves the loop. Row reads the current row of such a statement without owning it.
 */
#include "data/orm/Connection.h"

#include <sqlite3.h>

#include <memory>

namespace orm {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

}  // namespace

int Row::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}
std::string_view Row::ColumnName(int i) const {
    const char* name = sqlite3_column_name(stmt_, i);
    return name ? std::string_view(name) : std::string_view();
}
// Ask this before reading the value: a getter may convert the column, after which SQLite no longer
// defines its type. Int and Real return 0 for NULL, so they cannot tell it from a stored zero.
bool Row::IsNull(int i) const {
    return sqlite3_column_type(stmt_, i) == SQLITE_NULL;
}
int64_t Row::Int(int i) const {
    return sqlite3_column_int64(stmt_, i);
}
double Row::Real(int i) const {
    return sqlite3_column_double(stmt_, i);
}
std::string Row::Text(int i) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    // The byte count is taken after the text call, so it fits the UTF-8 form, and text with
    // embedded zero bytes keeps its full length.
    return text ? std::string(text, sqlite3_column_bytes(stmt_, i)) : std::string();
}

Connection::Connection(std::filesystem::path path, Options options)
    : path_(std::move(path)), options_(options) {}

Connection::~Connection() {
    Close();
}

void Connection::Open() {
    if (db_) return;
    // No create flag is given, so a missing file is an error. NOMUTEX means that two threads must
    // not use this connection at the same time.
    const int flags =
        (options_.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = "cannot open database " + path_.string() + ": " +
                              (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // SQLite may hand back a handle even when opening fails. It must be closed, but only after
        // its error message has been copied.
        sqlite3_close(db);
        throw Error(rc, message);
    }
    sqlite3_extended_result_codes(db, 1);
    // A locked database is retried for up to 2000 ms before the statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    db_ = db;
}

void Connection::Close() {
    if (!db_) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Connection::Fail(int code, std::string_view sql) {
    std::string message = std::string(sqlite3_errmsg(db_)) + " (" + path_.filename().string() +
                          ": " + std::string(sql) + ")";
    throw Error(code, message);
}

// The caller owns the returned statement and must finalize it. Only the first statement in `sql`
// is compiled; text after it is ignored.
sqlite3_stmt* Connection::Prepare(std::string_view sql, const Args& args) {
    Open();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    if (rc != SQLITE_OK) Fail(rc, sql);
    Statement stmt(raw);
    // SQLite would treat an unbound parameter as NULL without complaint, so a wrong count is
    // refused here.
    if (static_cast<int>(args.size()) != sqlite3_bind_parameter_count(raw)) {
        throw Error(SQLITE_RANGE, "statement expects " +
                                      std::to_string(sqlite3_bind_parameter_count(raw)) +
                                      " arguments, got " + std::to_string(args.size()) + " (" +
                                      std::string(sql) + ")");
    }
    // SQLite numbers parameters from 1, so args[0] is bound to parameter 1.
    for (int i = 0; i < static_cast<int>(args.size()); ++i) {
        const auto& v = args[i].value();
        if (const auto* n = std::get_if<int64_t>(&v)) {
            rc = sqlite3_bind_int64(raw, i + 1, *n);
        } else if (const auto* d = std::get_if<double>(&v)) {
            rc = sqlite3_bind_double(raw, i + 1, *d);
        } else if (const auto* s = std::get_if<std::string>(&v)) {
            // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on the
            // lifetime of `args`.
            rc = sqlite3_bind_text(raw, i + 1, s->data(), static_cast<int>(s->size()),
                                   SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(raw, i + 1);
        }
        if (rc != SQLITE_OK) Fail(rc, sql);
    }
    return stmt.release();
}

int Connection::Execute(std::string_view sql, const Args& args) {
    Statement stmt(Prepare(sql, args));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(rc, sql);
    return sqlite3_changes(db_);
}

void Connection::Each(std::string_view sql, const Args& args,
                      const std::function<void(const Row&)>& onRow) {
    Statement stmt(Prepare(sql, args));
    // One Row serves the whole loop and shows whichever row was stepped to last, so `onRow` must
    // copy what it wants to keep.
    Row row(stmt.get());
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) onRow(row);
    if (rc != SQLITE_DONE) Fail(rc, sql);
}

void Connection::BeginTransaction() {
    // IMMEDIATE takes the write lock at once, so a competing writer is met here and not halfway
    // through the transaction.
    Execute("BEGIN IMMEDIATE");
}
void Connection::Commit() {
    Execute("COMMIT");
}
void Connection::Rollback() {
    // A failed statement may already have ended the transaction.
    if (InTransaction()) Execute("ROLLBACK");
}
bool Connection::InTransaction() const {
    // SQLite turns autocommit off between BEGIN and the end of the transaction; a closed
    // connection reports false.
    return db_ && !sqlite3_get_autocommit(db_);
}

}  // namespace orm
