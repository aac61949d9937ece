/*
 * Decides whether a working file can serve as the database of an asset, and gives the reason as
 * text when it cannot. The tests run from cheap to costly: file type and size, header bytes,
 * SQLite's own check, then a comparison of tables with the shipped file. The first failure ends
 * the run. Handles and statements sit in owning pointers, so the file is closed again on every
 * return.
 */
#include "data/orm/FileCheck.h"

#include <sqlite3.h>

#include <fstream>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace orm {

namespace {

namespace fs = std::filesystem;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StmtCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

// Table name -> its column names in order.
using Schema = std::map<std::string, std::vector<std::string>>;

std::string Message(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Runs a query and collects the first column of each row as text; false with `error` set when
// the database rejects it.
bool Column0(sqlite3* db, const std::string& sql, std::vector<std::string>& out,
             std::string& error) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    // Takes ownership before the result is tested, so each early return finalizes the statement.
    // Finalizing a null statement does nothing.
    std::unique_ptr<sqlite3_stmt, StmtCloser> stmt(raw);
    if (rc != SQLITE_OK) {
        error = Message(db, rc);
        return false;
    }
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        // A NULL value becomes an empty string, so the row still counts.
        out.emplace_back(text ? text : "");
    }
    if (rc != SQLITE_DONE) {
        error = Message(db, rc);
        return false;
    }
    return true;
}

bool Open(const fs::path& file, bool readOnly, Db& db, std::string& error) {
    sqlite3* raw = nullptr;
    // Without the create flag a missing file is an error and no new database appears. Write access
    // lets SQLite roll back an interrupted transaction.
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails. It must be closed, and it holds
    // the error text read below.
    db.reset(raw);
    if (rc != SQLITE_OK) {
        error = Message(raw, rc);
        return false;
    }
    return true;
}

// Quotes a table name for a PRAGMA argument.
std::string Quoted(const std::string& name) {
    // A quote inside the name is doubled, as an SQL string literal needs: o'k becomes 'o''k'.
    std::string out = "'";
    for (char c : name) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

bool ReadSchema(sqlite3* db, Schema& schema, std::string& error) {
    std::vector<std::string> tables;
    if (!Column0(db,
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                 "'sqlite_%'",
                 tables, error)) {
        return false;
    }
    for (const std::string& table : tables) {
        std::vector<std::string> columns;
        if (!Column0(db, "SELECT name FROM pragma_table_info(" + Quoted(table) + ")", columns,
                     error)) {
            return false;
        }
        schema[table] = std::move(columns);
    }
    return true;
}

}  // namespace

std::string ProblemOfWorkingFile(const fs::path& file, const Asset& asset, bool readOnly) {
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    // The status of the link itself is used here, so a link to a folder falls to the next test and
    // is reported as not a file.
    if (fs::is_directory(status)) return "a folder is in its place";
    if (!fs::is_regular_file(fs::status(file, ec))) return "it is not a file";
    const auto size = fs::file_size(file, ec);
    if (ec) return "cannot read it: " + ec.message();
    if (size == 0) return "it is empty";
    // The header first, so that SQLite never opens (nor rolls back a journal beside) a file
    // that is no database at all.
    {
        char header[16] = {};
        std::ifstream in(file, std::ios::binary);
        // A file shorter than 16 bytes fails the read. The explicit length 16 makes the zero byte
        // after the 15 visible characters part of the comparison.
        if (!in.read(header, sizeof header) ||
            std::string_view(header, sizeof header) != std::string_view("SQLite format 3\0", 16)) {
            return "it is not an SQLite database";
        }
    }

    Db db;
    std::string error;
    if (!Open(file, readOnly, db, error)) return "cannot open it: " + error;
    std::vector<std::string> check;
    if (!Column0(db.get(), "PRAGMA quick_check", check, error)) {
        return "it is not a readable database: " + error;
    }
    // A sound database answers with the single row "ok"; otherwise the rows describe problems, and
    // only the first is passed on.
    if (check.empty() || check.front() != "ok") {
        return "its integrity check failed: " +
               (check.empty() ? std::string("no answer") : check.front());
    }
    Schema schema;
    if (!ReadSchema(db.get(), schema, error)) return "cannot read its tables: " + error;

    if (!asset.Exists()) return {};
    Db shipped;
    Schema wanted;
    if (!Open(asset.file, true, shipped, error) || !ReadSchema(shipped.get(), wanted, error)) {
        // An unreadable asset says nothing against the working file, so this is logged and the
        // file is accepted.
        Log("cannot read the tables of asset " + asset.file.string() + ": " + error);
        return {};
    }
    for (const auto& [table, columns] : wanted) {
        auto it = schema.find(table);
        if (it == schema.end()) return "table " + table + " is missing";
        // Order counts as well as names: columns (id, name) do not match (name, id).
        if (it->second != columns) return "table " + table + " has other columns";
    }
    return {};
}

}  // namespace orm
