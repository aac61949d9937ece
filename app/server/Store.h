#pragma once
// The local server's SQLite database: parameterised statements only; rows come back as JSON
// objects named by their columns (integers as numbers, texts as strings, NULL as null).
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace localserver {

class Store {
public:
    // One bound value: a number, a text or NULL.
    struct Arg {
        enum Kind { Null, Number, Text } kind = Null;
        int64_t number = 0;
        std::string text;
        Arg(std::nullptr_t) {}
        Arg(int64_t n) : kind(Number), number(n) {}
        Arg(std::string t) : kind(Text), text(std::move(t)) {}
        Arg(const char* t) : kind(Text), text(t) {}
    };
    using Args = std::vector<Arg>;

    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool ok() const { return db_ != nullptr; }
    // Handlers run one at a time under this lock.
    std::mutex& mutex() { return mutex_; }

    bool Exec(const std::string& sql, const Args& args = {});
    nlohmann::json Query(const std::string& sql, const Args& args = {});     // an array
    nlohmann::json QueryOne(const std::string& sql, const Args& args = {});  // object or null
    int64_t QueryInt(const std::string& sql, const Args& args = {}, int64_t fallback = 0);
    int64_t LastInsertId() const;
    // Runs `body` inside one transaction: committed when it answers true, rolled back when it
    // answers false or a statement of the commit fails. False when nothing was committed.
    bool Transaction(const std::function<bool()>& body);

private:
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace localserver
