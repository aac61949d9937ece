#pragma once
// daifugo-server: a local stand-in for the game's three server applications (main, second,
// install reward), listening on 127.0.0.1 only. Its data lives in SQLite; every endpoint the
// game calls has one handler in the table of Endpoints.cpp.
//
// It is also the tests' peer: it records the requests (method, path, fields in order; the
// latest kRecordKept of them, or none when the options say so) and can be scripted to answer a
// given text, wait, hold a request until released, drop the connection or cut an answer short.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/server/Form.h"

namespace localserver {

struct Recorded {
    std::string method, path;
    std::string target;   // the path with its query, as sent
    std::string host;     // the Host header ("127.0.0.1:8080")
    std::string address;  // the client's address ("127.0.0.1")
    Fields fields;
    std::string Field(const std::string& key) const;  // "<absent>" when not sent
    bool Has(const std::string& key) const;
};

struct Date {
    int year = 0, month = 0, day = 0;
};

class Store;

// What a handler sees of a request.
struct Call {
    const Recorded& request;
    Store& store;
    Date today;
    int64_t nowMs;  // the server's clock (wall-clock milliseconds), for the lockouts
    std::string Field(const std::string& key) const;  // empty when not sent
    int Int(const std::string& key, int fallback = 0) const;
};

class LocalServer {
public:
    struct Options {
        std::string database = ":memory:";  // a file keeps the data between runs
        std::ostream* log = nullptr;        // one line per request when set
        bool record = true;                 // keeps the latest requests for Requests()
        // The clock of the lockouts in milliseconds since 1970; default: the wall clock.
        std::function<int64_t()> clock;
    };
    static constexpr size_t kRecordKept = 10'000;
    LocalServer();
    explicit LocalServer(Options options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Listens on 127.0.0.1:port (0: a free port); answers the port, or -1 when it cannot.
    int Start(int port = 0);
    void Stop();
    int port() const { return port_; }
    std::string origin() const;  // "http://127.0.0.1:<port>"
    // False when the database could not be opened or prepared.
    bool ok() const;

    // ---- recording ----
    // The requests kept (the latest kRecordKept); RequestCount counts every request since the
    // start or the last ClearRequests, kept or not.
    std::vector<Recorded> Requests() const;
    std::vector<Recorded> RequestsTo(const std::string& pathEnd) const;  // path ends with it
    size_t RequestCount() const;
    void ClearRequests();
    // Waits (in real time) until `n` requests have come in; false after `ms`.
    bool WaitForRequests(size_t n, int ms = 5000) const;

    // ---- scripting: the next `times` requests whose path ends with `pathEnd` ("" any) ----
    void Answer(const std::string& pathEnd, std::string text, int status = 200, int times = 1);
    void Delay(const std::string& pathEnd, int ms, int times = 1);
    // Holds the request without answering until ReleaseHeld or Stop.
    void Hold(const std::string& pathEnd, int times = 1);
    // Sends the headers and then closes the connection before any of the body.
    void Drop(const std::string& pathEnd, int times = 1);
    // Declares the whole length of `text`, sends its first half and closes.
    void Truncate(const std::string& pathEnd, std::string text, int times = 1);
    void ReleaseHeld();
    void ClearScripts();
    size_t HeldCount() const;

    // The server's date (daily missions, today's date, rankings); default: the local date.
    void SetToday(Date d);
    Date Today() const;

    // Keeps `fields` as the device's uploaded status (the same fields as the game's upload,
    // "user_items", "user_achieve" and the rest), as if the device had sent them; with
    // `restore` the next upload answer asks the device for a full restore from it.
    void StoreStatus(const std::string& device, const Fields& fields, bool restore = false);

    // The handler table: full path -> answer. Public for the tests of the table itself.
    using Handler = std::function<std::string(Call&)>;
    static const std::map<std::string, Handler>& Endpoints();

private:
    struct Script;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = -1;
};

}  // namespace localserver
