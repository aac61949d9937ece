/*
 * Keeps one SQLite connection and runs each statement by the same path: compile, bind, step,
 * finalize. Exec and Query both get their statement from Prepare, which answers null when it
 * cannot compile; otherwise the caller owns the statement and must finalize it. QueryOne and
 * QueryInt narrow the rows of Query, and Transaction brackets a body with Exec calls. Nothing here
 * locks the mutex, so that is left to the callers.
 */
#include "app/server/Store.h"

#include <cstdio>

namespace localserver {

Store::Store(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "daifugo-server: cannot open %s: %s\n", path.c_str(),
                     db_ ? sqlite3_errmsg(db_) : "out of memory");
        // SQLite can hand back a handle even when the open fails, so the message is read from it
        // first and it is closed after. The null db_ then makes ok() false and every later Prepare
        // fail.
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 2000);
}

Store::~Store() {
    if (db_) sqlite3_close(db_);
}

namespace {

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql, const Store::Args& args) {
    sqlite3_stmt* st = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        if (db) std::fprintf(stderr, "daifugo-server: %s in %s\n", sqlite3_errmsg(db), sql.c_str());
        return nullptr;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        // SQLite counts parameters from 1, so args[0] goes to the first placeholder.
        int at = static_cast<int>(i + 1);
        const Store::Arg& a = args[i];
        if (a.kind == Store::Arg::Number) {
            sqlite3_bind_int64(st, at, a.number);
        } else if (a.kind == Store::Arg::Text) {
            sqlite3_bind_text(st, at, a.text.data(), static_cast<int>(a.text.size()),
                              SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(st, at);
        }
    }
    return st;
}

}  // namespace

bool Store::Exec(const std::string& sql, const Args& args) {
    sqlite3_stmt* st = Prepare(db_, sql, args);
    if (!st) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) std::fprintf(stderr, "daifugo-server: %s\n", sqlite3_errmsg(db_));
    return rc == SQLITE_DONE;
}

nlohmann::json Store::Query(const std::string& sql, const Args& args) {
    nlohmann::json rows = nlohmann::json::array();
    sqlite3_stmt* st = Prepare(db_, sql, args);
    if (!st) return rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        nlohmann::json row = nlohmann::json::object();
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const char* name = sqlite3_column_name(st, c);
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    row[name] = sqlite3_column_int64(st, c);
                    break;
                case SQLITE_FLOAT:
                    row[name] = sqlite3_column_double(st, c);
                    break;
                case SQLITE_NULL:
                    row[name] = nullptr;
                    break;
                default: {
                    // The text is fetched before its length, since fetching may convert the value
                    // and change the byte count.
                    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    row[name] = std::string(p ? p : "", sqlite3_column_bytes(st, c));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

nlohmann::json Store::QueryOne(const std::string& sql, const Args& args) {
    nlohmann::json rows = Query(sql, args);
    return rows.empty() ? nlohmann::json(nullptr) : rows[0];
}

int64_t Store::QueryInt(const std::string& sql, const Args& args, int64_t fallback) {
    nlohmann::json row = QueryOne(sql, args);
    if (!row.is_object() || row.empty()) return fallback;
    // JSON objects keep their keys sorted, so with several columns this is the first by name, not
    // by position: SELECT 1 AS b, 2 AS a gives 2.
    const auto& v = row.begin().value();
    return v.is_number_integer() ? v.get<int64_t>() : fallback;
}

bool Store::Transaction(const std::function<bool()>& body) {
    // IMMEDIATE takes the write lock here, so any wait for another writer comes before the body
    // runs. SQLite refuses a BEGIN inside a transaction, so a nested call answers false without
    // running its body.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    if (body() && Exec("COMMIT")) return true;
    Exec("ROLLBACK");
    return false;
}

int64_t Store::LastInsertId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

}  // namespace localserver
