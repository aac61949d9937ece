#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A small object-relational layer over libsqlite3: statements with positional "?"
// arguments, query rows copied onto records by column name, transactions.
namespace orm {

// A statement that the database rejected (or a database that cannot be opened).
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// One positional argument: an integer, a real, a text or NULL.
class Arg {
public:
    using Value = std::variant<std::monostate, int64_t, double, std::string>;
    Arg(std::nullptr_t) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
    Arg(T v) : value_(static_cast<int64_t>(v)) {}
    Arg(double v) : value_(v) {}
    Arg(const char* v) : value_(std::string(v)) {}
    Arg(std::string_view v) : value_(std::string(v)) {}
    Arg(const std::string& v) : value_(v) {}
    Arg(const std::optional<std::string>& v) {
        if (v) value_ = *v;
    }
    const Value& value() const { return value_; }

private:
    Value value_;
};

using Args = std::vector<Arg>;

// Read access to the current row of a running query.
class Row {
public:
    explicit Row(sqlite3_stmt* stmt) : stmt_(stmt) {}
    int ColumnCount() const;
    std::string_view ColumnName(int i) const;
    bool IsNull(int i) const;
    int64_t Int(int i) const;
    double Real(int i) const;
    std::string Text(int i) const;

private:
    sqlite3_stmt* stmt_;
};

// How one record field receives a result column of the same name.
template <class T>
struct Field {
    const char* name;
    void (*assign)(T& record, const Row& row, int column);
};

template <auto Member>
struct MemberOf;
template <class C, class M, M C::*P>
struct MemberOf<P> {
    using Class = C;
    static void Assign(C& record, const Row& row, int i) {
        if constexpr (std::is_same_v<M, int>) {
            // Integers are 32-bit in the records; a stored value beyond that is held at the
            // nearest end instead of wrapping.
            record.*P = static_cast<int>(std::clamp<int64_t>(
                row.Int(i), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        } else if constexpr (std::is_same_v<M, int64_t>) {
            record.*P = row.Int(i);
        } else if constexpr (std::is_same_v<M, double>) {
            record.*P = row.Real(i);
        } else {
            static_assert(std::is_same_v<M, std::string> ||
                          std::is_same_v<M, std::optional<std::string>>);
            record.*P = row.Text(i);
        }
    }
};

// The field of a record member: orm::Column<&Rec::Id>("Id").
template <auto Member>
Field<typename MemberOf<Member>::Class> Column(const char* name) {
    return {name, &MemberOf<Member>::Assign};
}

// A record type lists its fields with `static const std::vector<orm::Field<T>>& Fields()`.
template <class T>
concept Record = requires {
    { T::Fields() } -> std::convertible_to<const std::vector<Field<T>>&>;
};

// One connection to one database file. The file is opened on the first statement (or by
// Open) and must exist already: a connection never creates a database.
class Connection {
public:
    struct Options {
        bool readOnly = false;
    };

    Connection(std::filesystem::path path, Options options);
    explicit Connection(std::filesystem::path path) : Connection(std::move(path), Options{}) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool IsOpen() const { return db_ != nullptr; }
    // Opens the file when it is not open yet; throws Error when it cannot be opened.
    void Open();
    // Closes the connection (a running transaction is rolled back by SQLite).
    void Close();

    // Runs one statement; returns the number of changed rows.
    int Execute(std::string_view sql, const Args& args = {});
    // Runs one query and calls `onRow` for each result row, in result order.
    void Each(std::string_view sql, const Args& args, const std::function<void(const Row&)>& onRow);

    template <Record T>
    std::vector<T> Query(std::string_view sql, const Args& args = {});
    // The first row of the query, if there was one.
    template <Record T>
    std::optional<T> QueryFirst(std::string_view sql, const Args& args = {});

    void BeginTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

private:
    sqlite3_stmt* Prepare(std::string_view sql, const Args& args);
    [[noreturn]] void Fail(int code, std::string_view sql);

    std::filesystem::path path_;
    Options options_;
    sqlite3* db_ = nullptr;
};

// Copies a result row onto a record: each column goes to the field of exactly the same
// name; unmatched columns are skipped, unmatched fields keep their fresh value, NULL leaves
// the field untouched.
template <Record T>
class RowMapper {
public:
    T Map(const Row& row) {
        if (!bound_) Bind(row);
        T record{};
        for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
            const Field<T>* field = columns_[i];
            if (!field || row.IsNull(i)) continue;
            field->assign(record, row, i);
        }
        return record;
    }

private:
    void Bind(const Row& row) {
        const auto& fields = T::Fields();
        columns_.assign(row.ColumnCount(), nullptr);
        for (int i = 0; i < row.ColumnCount(); ++i) {
            for (const auto& f : fields) {
                if (row.ColumnName(i) == f.name) {
                    columns_[i] = &f;
                    break;
                }
            }
        }
        bound_ = true;
    }

    bool bound_ = false;
    std::vector<const Field<T>*> columns_;
};

template <Record T>
std::vector<T> Connection::Query(std::string_view sql, const Args& args) {
    std::vector<T> out;
    RowMapper<T> mapper;
    Each(sql, args, [&](const Row& row) { out.push_back(mapper.Map(row)); });
    return out;
}

template <Record T>
std::optional<T> Connection::QueryFirst(std::string_view sql, const Args& args) {
    auto rows = Query<T>(sql, args);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

}  // namespace orm
