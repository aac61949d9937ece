// The local server as a peer one can trust: large bodies within the declared limit, a lockout
// for takeover-code guessing, idle and slow connections that do not hold up the game's
// requests, a Host that is not text, and an account transfer that a stop part way never
// leaves half done.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RawHttp.h"
#include "app/server/LocalServer.h"
#include "support/TestSupport.h"

extern char** environ;

namespace {

using localserver::LocalServer;
using nlohmann::json;

const std::string kMain = "/BrimwaterWeb/rest/";

// A form POST to the server; the answer's JSON (null when it is not JSON) and its status.
struct Reply {
    int status = 0;
    json body;
};
Reply Post(int port, const std::string& path, const rawhttp::Fields& fields,
           const char* from = nullptr) {
    rawhttp::Reply r = rawhttp::Post(port, path, fields, 30, from);
    return {r.status, json::parse(r.body, nullptr, false)};
}

using rawhttp::Connect;

TEST(ServerLimits, StatusUploadOfAHundredKilobytesIsTakenAndOneOverTheLimitIsNot) {
    LocalServer server;
    ASSERT_GT(server.Start(0), 0);
    const std::string items(100 * 1024, '7');
    Reply up = Post(server.port(), kMain + "user/updateUserStatus",
                    {{"app_ver", "2"}, {"device_id", "big"}, {"user_items", items}});
    EXPECT_EQ(up.status, 200);
    Reply down = Post(server.port(), kMain + "user/loadUserStatusJewel12d", {{"device_id", "big"}});
    ASSERT_EQ(down.status, 200);
    EXPECT_EQ(down.body.value("userItems", ""), items);

    Reply over = Post(server.port(), kMain + "user/updateUserStatus",
                      {{"device_id", "big"}, {"user_items", std::string(1 << 20, '7')}});
    EXPECT_EQ(over.status, 413);
}

// A server whose lockout clock the test moves, a device that issues takeover codes and one
// that redeems them.
class TakeoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.Start(0), 0);
        server.SetToday({2026, 2, 14});
        port = server.port();
    }
    // The invitation and takeover codes of `device`'s account.
    std::pair<std::string, std::string> Issue(const std::string& device) {
        Reply status =
            Post(port, kMain + "user/updateUserStatus", {{"app_ver", "2"}, {"device_id", device}});
        Reply code = Post(port, kMain + "device/loadChangeCode", {{"device_id", device}});
        return std::make_pair(status.body.value("resistered_id", ""),
                              code.body.value("newDeviceChangeCode", ""));
    }
    // 0 when the takeover completed, else the error code.
    int Redeem(const std::string& device, const std::string& invitation, const std::string& code,
               const char* from = "127.0.0.1") {
        Reply r = Post(
            port, kMain + "device/executeDeviceChange",
            {{"device_id", device}, {"invitation_code", invitation}, {"change_code", code}}, from);
        return r.body.value("isComplete", false) ? 0 : r.body.value("errorCode", -1);
    }

    std::atomic<int64_t> now{1'000'000};
    LocalServer server{Options()};
    int port = 0;

private:
    LocalServer::Options Options() {
        LocalServer::Options options;
        options.clock = [this] { return now.load(); };
        return options;
    }
};

TEST_F(TakeoverTest, GuessingIsRefusedAfterTheLimitUntilTheLockoutEnds) {
    // One device guessing codes: four wrong guesses leave the right code working; the fifth
    // locks the device out, the right code too, until the lockout ends.
    auto [invitation, code] = Issue("old-1");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Redeem("guesser", invitation, "10000000" + std::to_string(i)), 1);
    EXPECT_EQ(Redeem("guesser", invitation, code), 0);
    std::tie(invitation, code) = Issue("old-2");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Redeem("guesser", invitation, "20000000" + std::to_string(i)), 1);
    EXPECT_EQ(Redeem("guesser", invitation, code), 3);
    EXPECT_EQ(Redeem("other", invitation, code), 3);  // the account guessed at is shut too
    // Other devices go on with other accounts.
    const auto [otherInvitation, otherCode] = Issue("old-2b");
    EXPECT_EQ(Redeem("other", otherInvitation, otherCode + "9"), 1);
    now += 59'000;
    EXPECT_EQ(Redeem("guesser", invitation, code), 3);
    now += 1'000;
    EXPECT_EQ(Redeem("guesser", invitation, code), 0);

    // Many devices guessing the invitation code of one takeover code lock that code out.
    std::tie(invitation, code) = Issue("old-3");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Redeem("device-" + std::to_string(i), "00000000" + std::to_string(i), code), 1);
    EXPECT_EQ(Redeem("new-phone", invitation, code), 3);
    now += 60'000;
    EXPECT_EQ(Redeem("new-phone", invitation, code), 0);
}

// A spray of guesses from one address, each from a new device with a new takeover code: the
// ones against a known invitation code are held to five a minute (that account alone is shut
// meanwhile), and every other player's right pair is taken at once.
TEST_F(TakeoverTest, ASprayOfGuessesShutsOnlyTheAccountItGuessesAt) {
    const auto [victim, victimCode] = Issue("victim");
    const auto [player, playerCode] = Issue("player");
    std::mt19937 rng(47);
    auto nine = [&] { return std::to_string(100'000'000 + rng() % 900'000'000); };
    int wrongAgainstVictim = 0, refusedAgainstVictim = 0;
    for (int i = 0; i < 1000; ++i) {
        // Half against the victim's account, half against made-up invitation codes.
        const bool atVictim = i % 2 == 0;
        std::string guess = nine();
        if (guess == victimCode || guess == playerCode) guess += "0";
        const int e = Redeem("sprayer-" + std::to_string(i), atVictim ? victim : nine(), guess);
        if (atVictim) {
            EXPECT_TRUE(e == 1 || e == 3) << e;
            wrongAgainstVictim += e == 1;
            refusedAgainstVictim += e == 3;
        } else {
            EXPECT_EQ(e, 1) << "guess " << i;
        }
        now += 100;
    }
    // 100 s of guessing at the victim's account, one every 0.2 s: five, a minute shut, five.
    EXPECT_EQ(wrongAgainstVictim, 10);
    EXPECT_EQ(refusedAgainstVictim, 490);
    // Another player's right pair, from the same address, is taken at once.
    EXPECT_EQ(Redeem("player-new-phone", player, playerCode), 0);
    // The victim's own right pair waits out the minute that the last guesses began.
    EXPECT_EQ(Redeem("victim-new-phone", victim, victimCode), 3);
    now += 60'000;
    EXPECT_EQ(Redeem("victim-new-phone", victim, victimCode), 0);
}

// The lockouts' times are the wall clock's: a clock set back (or a restart after a reboot)
// leaves a lock at most a lockout long, a clock set forward ends it no later, and a restart
// keeps the locks that have not ended and drops those that have.
class TakeoverClockTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::string db = (dir.path() / "server.db").string();
    std::atomic<int64_t> now{1'770'000'000'000};  // February 2026
    std::unique_ptr<LocalServer> server;

    void Start() {
        server.reset();
        LocalServer::Options options;
        options.database = db;
        options.clock = [this] { return now.load(); };
        server = std::make_unique<LocalServer>(options);
        ASSERT_GT(server->Start(0), 0);
        server->SetToday({2026, 2, 14});
    }
    int Redeem(const std::string& device, const std::string& code) {
        Reply r =
            Post(server->port(), kMain + "device/executeDeviceChange",
                 {{"device_id", device}, {"invitation_code", invitation}, {"change_code", code}});
        return r.body.value("isComplete", false) ? 0 : r.body.value("errorCode", -1);
    }
    // The owner's account with a takeover code, and the guesser shut out by five wrong ones.
    void LockTheGuesser() {
        Reply status = Post(server->port(), kMain + "user/updateUserStatus",
                            {{"app_ver", "2"}, {"device_id", "owner"}});
        invitation = status.body.value("resistered_id", "");
        code = Post(server->port(), kMain + "device/loadChangeCode", {{"device_id", "owner"}})
                   .body.value("newDeviceChangeCode", "");
        ASSERT_FALSE(code.empty());
        for (int i = 0; i < 5; ++i) ASSERT_EQ(Redeem("guesser", code + std::to_string(i)), 1);
        ASSERT_EQ(Redeem("guesser", code), 3);
    }
    int64_t Rows() {
        sqlite3* h = nullptr;
        int64_t n = -1;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM change_guesses", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(h);
        return n;
    }
    std::string invitation, code;
};

TEST_F(TakeoverClockTest, AClockSetBackLeavesALockAtMostALockoutLong) {
    const int64_t day = 86'400'000;
    struct Step {
        const char* name;
        bool restart;  // the server starts again on the same file (as after a reboot)
        int64_t by;    // the clock's step after the lock
    };
    const Step steps[] = {{"set back while running", false, -30 * day},
                          {"set back, then a restart", true, -30 * day},
                          {"a restart 30 s later", true, 30'000},
                          {"set forward by 30 s while running", false, 30'000}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        server.reset();
        std::filesystem::remove(db);
        now = 1'770'000'000'000;
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(LockTheGuesser());
        now += s.by;
        if (s.restart) {
            ASSERT_NO_FATAL_FAILURE(Start());
        }
        // Still shut (nothing dropped the lock) ...
        EXPECT_EQ(Redeem("guesser", code), 3);
        // ... until a lockout from the lock or from the step back, whichever comes first.
        const int64_t left = s.by < 0 ? 60'000 : 60'000 - s.by;
        now += left - 1;
        EXPECT_EQ(Redeem("guesser", code), 3);
        now += 1;
        EXPECT_EQ(Redeem("guesser", code), 0);
    }
}

TEST_F(TakeoverClockTest, ARestartDropsTheRowsThatEndedAndThoseOfAnUptimeClock) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(LockTheGuesser());
    server.reset();
    // The guesser's device, the account and the five codes guessed ...
    ASSERT_EQ(Rows(), 7);
    // ... and rows an earlier server wrote on a machine up for 30 days, in milliseconds of
    // its uptime: long ended on the wall clock.
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h,
                               "INSERT INTO change_guesses VALUES ('device:uptime', 0, "
                               "2592060000, 2592000000)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }
    now += 10'000;
    ASSERT_NO_FATAL_FAILURE(Start());
    server.reset();
    EXPECT_EQ(Rows(), 7) << "the guesser's lock has not ended";
    now += 60'000;
    ASSERT_NO_FATAL_FAILURE(Start());
    server.reset();
    EXPECT_EQ(Rows(), 0);
}

TEST(ServerLimits, AHostThatIsNotTextNamesTheServerItself) {
    LocalServer server;
    ASSERT_GT(server.Start(0), 0);
    const std::string answer = rawhttp::Exchange(
        server.port(),
        "GET /REZivera/rest/user/get_appli_list?device_id=d HTTP/1.1\r\nHost: \xff\r\n"
        "Connection: close\r\n\r\n");
    ASSERT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer.substr(0, 80);
    EXPECT_NE(answer.find("http://127.0.0.1:" + std::to_string(server.port()) + "/REZivera/icons/"),
              std::string::npos);
}

// Two hundred connections that send nothing and a hundred that send a byte a second do not
// keep a normal request waiting, nor a stop: it is answered well within its time-out (the figure
// itself is measured in bench/ServerBench.cpp).
TEST(ServerLimits, IdleAndSlowConnectionsDoNotHoldUpARequest) {
    LocalServer server;
    ASSERT_GT(server.Start(0), 0);
    const int port = server.port();
    const rawhttp::IdleAndSlowPeers peers(port, 200, 100);
    const rawhttp::Reply res =
        rawhttp::Post(port, kMain + "user/GetSaverDate", {{"device_id", "d"}}, 5);
    EXPECT_EQ(res.status, 200) << "no answer within 5 s";
    // The slow peers go on sending, but their requests' deadline ends them: the stop returns.
    server.Stop();
}

TEST(ServerLimits, TheRecordIsKeptOnlyWhenAsked) {
    LocalServer::Options options;
    options.record = false;
    LocalServer server(options);
    ASSERT_GT(server.Start(0), 0);
    EXPECT_EQ(Post(server.port(), kMain + "user/GetSaverDate", {{"device_id", "d"}}).status, 200);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_TRUE(server.Requests().empty());
}

// ---- the account transfer, stopped part way ----

#ifdef DAIFUGO_SERVER_PROGRAM

// Where each table's rows of the account are: on the old device, the new one, or split.
struct Placement {
    int oldRows = 0, newRows = 0, codes = 0;
};
Placement Where(const std::string& file) {
    sqlite3* db = nullptr;
    Placement p;
    // Opened as the server's next start opens it: a transaction cut short is rolled back.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return p;
    auto count = [&](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    };
    for (const char* table : {"users", "scores", "stars", "presents"}) {
        p.oldRows +=
            count(std::string("SELECT COUNT(*) > 0 FROM ") + table + " WHERE device_id = 'old'");
        p.newRows +=
            count(std::string("SELECT COUNT(*) > 0 FROM ") + table + " WHERE device_id = 'new'");
    }
    p.codes = count("SELECT COUNT(*) FROM change_codes");
    sqlite3_close(db);
    return p;
}

// A folder in memory-backed files where there are some (else a temporary one), for stores
// whose many writes need not wait on a disk; removed with the object.
class MemoryFolder {
public:
    explicit MemoryFolder(const std::string& name) {
        const std::filesystem::path shm = "/dev/shm";
        path_ = std::filesystem::is_directory(shm)
                    ? shm / ("daifugo-" + name + "-" + std::to_string(::getpid()))
                    : fallback_.path();
        std::filesystem::create_directories(path_);
    }
    ~MemoryFolder() {
        if (path_ != fallback_.path()) std::filesystem::remove_all(path_);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    testsupport::TempDir fallback_;
    std::filesystem::path path_;
};

// Starts the server program on `db`; its pid, and the port it listens on (or -1).
std::pair<pid_t, int> Spawn(const std::string& db) {
    int out[2];
    if (::pipe(out) != 0) return {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = DAIFUGO_SERVER_PROGRAM;
    std::vector<char*> argv{program.data(),
                            const_cast<char*>("--db"),
                            const_cast<char*>(db.c_str()),
                            const_cast<char*>("--quiet"),
                            const_cast<char*>("--date"),
                            const_cast<char*>("2026-02-14"),
                            nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        return {-1, -1};
    }
    std::string line;
    char ch;
    while (::read(out[0], &ch, 1) == 1 && ch != '\n') line += ch;
    ::close(out[0]);
    const size_t colon = line.rfind(':');
    return {pid, colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 1)};
}

// Every table of the store, row by row, sorted: two dumps are equal when the store is.
std::string Dump(const std::string& file) {
    sqlite3* db = nullptr;
    std::vector<std::string> lines;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return {};
    auto rows = [&](const std::string& sql, const std::string& prefix) {
        sqlite3_stmt* st = nullptr;
        std::vector<std::string> out;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string line = prefix;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* v = sqlite3_column_text(st, i);
                line += "|" + (v ? std::string(reinterpret_cast<const char*>(v)) : "NULL");
            }
            out.push_back(line);
        }
        sqlite3_finalize(st);
        return out;
    };
    for (const std::string& check : rows("PRAGMA integrity_check", "integrity"))
        lines.push_back(check);
    for (std::string table : rows("SELECT name FROM sqlite_master WHERE type = 'table'", "")) {
        table.erase(0, 1);
        for (const std::string& row : rows("SELECT * FROM \"" + table + "\"", table))
            lines.push_back(row);
    }
    sqlite3_close(db);
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// The first line of `a` that `b` does not have at its place; empty when the two are equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return {};
    const size_t start = a.rfind('\n', i == 0 ? 0 : i - 1);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    return a.substr(from, a.find('\n', from) - from);
}

// `text` compressed as a gzip stream.
std::string Gzip(const std::string& text) {
    z_stream z{};
    std::string out(compressBound(static_cast<uLong>(text.size())) + 64, '\0');
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct BrokenBody {
    const char* name;
    std::string request;
    bool halfClose;  // the sender closes its side after the request (else it just stops)
    int status;
};

std::vector<BrokenBody> BrokenBodies() {
    const std::string head = "POST " + kMain +
                             "user/updateUserStatus HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string form = "app_ver=2&device_id=victim&user_items=1_2_3_4_5_6_7_8";
    const std::string big = "app_ver=2&device_id=victim&user_items=" + std::string(2 << 20, '7');
    std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    for (size_t at = 0; at < big.size(); at += 65536) {
        const std::string part = big.substr(at, 65536);
        char size[16];
        std::snprintf(size, sizeof size, "%zx", part.size());
        chunked += size + std::string("\r\n") + part + "\r\n";
    }
    chunked += "0\r\n\r\n";
    const std::string zipped = Gzip(big);
    const std::string sixteen = "device_id=victim";
    std::string ninetySix = "app_ver=2&device_id=victim&user_items=9";
    ninetySix += std::string(96 - ninetySix.size(), '9');
    return {
        {"EndsEarly", head + "Content-Length: 200\r\n\r\n" + form.substr(0, 40), true, 400},
        {"StopsComing", head + "Content-Length: 200\r\n\r\n" + form.substr(0, 40), false, 408},
        {"DeclaredPastTheLimit", head + "Content-Length: 2097152\r\n\r\n" + form, false, 413},
        {"ChunkedPastTheLimit", chunked, true, 413},
        {"CompressedPastTheLimit",
         head + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(zipped.size()) +
             "\r\n\r\n" + zipped,
         true, 413},
        {"TwoContentLengths",
         head + "Content-Length: " + std::to_string(form.size()) +
             "\r\nContent-Length: 20\r\n\r\n" + form,
         true, 400},
        // A length that is not plain decimal digits, read as some number by a lenient reader
        // (0x10 as 0, so that the endpoint runs on an empty body; +96 and " 96 " as 96).
        {"HexContentLength", head + "Content-Length: 0x10\r\n\r\n" + sixteen, true, 400},
        {"SignedContentLength", head + "Content-Length: +96\r\n\r\n" + ninetySix, true, 400},
        {"SpacedContentLength", head + "Content-Length:  96 \r\n\r\n" + ninetySix, true, 400},
        {"EmptyContentLength", head + "Content-Length: \r\n\r\n" + ninetySix, true, 400},
    };
}

// A body that does not arrive whole is answered with its error, and the store is left as it
// was: no endpoint sees the part that came.
TEST(ServerLimits, ABodyThatDoesNotArriveWholeChangesNothing) {
    testsupport::TempDir dir;
    const std::string db = (dir.path() / "server.db").string();
    auto [pid, port] = Spawn(db);
    ASSERT_GT(pid, 0);
    ASSERT_GT(port, 0);
    ASSERT_EQ(Post(port, kMain + "user/updateUserStatus",
                   {{"app_ver", "2"}, {"device_id", "victim"}, {"user_items", "kept"}})
                  .status,
              200);
    const std::string before = Dump(db);
    ASSERT_NE(before.find("integrity|ok"), std::string::npos);
    for (const BrokenBody& b : BrokenBodies()) {
        SCOPED_TRACE(b.name);
        const int fd = Connect(port);
        ASSERT_GE(fd, 0);
        timeval tv{30, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        for (size_t at = 0; at < b.request.size();) {
            const ssize_t n =
                ::send(fd, b.request.data() + at, b.request.size() - at, MSG_NOSIGNAL);
            if (n <= 0) break;  // the server may refuse before the rest is sent
            at += static_cast<size_t>(n);
        }
        if (b.halfClose) ::shutdown(fd, SHUT_WR);
        std::string answer;
        char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) answer.append(buf, size_t(n));
        ::close(fd);
        ASSERT_EQ(answer.rfind("HTTP/1.1 ", 0), 0u) << answer;
        EXPECT_EQ(std::atoi(answer.c_str() + 9), b.status) << answer.substr(0, 200);
        EXPECT_EQ(FirstDifference(Dump(db), before), "");
    }
    // The store still takes whole requests.
    Reply down = Post(port, kMain + "user/loadUserStatusJewel12d", {{"device_id", "victim"}});
    EXPECT_EQ(down.body.value("userItems", ""), "kept");
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

// A hundred and more transfers, each killed at a random moment after its request was sent:
// each one is found either not begun (and a retry completes it) or complete, never split.
TEST(ServerLimits, ATransferKilledPartWayIsNotBegunOrComplete) {
    // A killed process loses nothing the system already took, synced or not: the store lies
    // in memory-backed files where there are some, so the rounds do not wait on a disk.
    const MemoryFolder folder("transfer");
    const std::string db = folder.File("server.db");
    std::mt19937 rng(7);
    int kills = 0, notBegun = 0, complete = 0;
    // The kills fall anywhere from the request's sending to twice the time a whole transfer
    // took, measured once (round -1, answered and not killed).
    std::chrono::microseconds span{0};
    for (int round = -1; round < 100; ++round) {
        std::filesystem::remove(db);
        std::filesystem::remove(db + "-journal");
        std::string invitation, code;
        {
            // The old device: a status, a score, stars, its presents and a takeover code.
            LocalServer prepare(LocalServer::Options{db, nullptr, false, {}});
            ASSERT_GT(prepare.Start(0), 0);
            prepare.SetToday({2026, 2, 14});
            const int port = prepare.port();
            invitation = Post(port, kMain + "user/updateUserStatus",
                              {{"app_ver", "2"}, {"device_id", "old"}})
                             .body.value("resistered_id", "");
            Post(port, kMain + "battle/insertUserScore",
                 {{"device_id", "old"}, {"user_value01", "40"}});
            Post(port, kMain + "battle/updateUserScore2",
                 {{"device_id", "old"}, {"category_id", "2"}, {"user_score", "9"}});
            Post(port, kMain + "user/updateUserStatus", {{"app_ver", "2"}, {"device_id", "new"}});
            code = Post(port, kMain + "device/loadChangeCode", {{"device_id", "old"}})
                       .body.value("newDeviceChangeCode", "");
        }
        ASSERT_FALSE(code.empty());
        auto [pid, port] = Spawn(db);
        ASSERT_GT(pid, 0);
        ASSERT_GT(port, 0);
        const std::string body =
            "device_id=new&invitation_code=" + invitation + "&change_code=" + code;
        int fd = Connect(port);
        const std::string request = "POST " + kMain +
                                    "device/executeDeviceChange HTTP/1.1\r\nHost: x\r\n"
                                    "Content-Type: application/x-www-form-urlencoded\r\n"
                                    "Content-Length: " +
                                    std::to_string(body.size()) + "\r\n\r\n" + body;
        const auto sent = std::chrono::steady_clock::now();
        (void)!::write(fd, request.data(), request.size());
        if (round < 0) {
            char answer[1024];
            ASSERT_GT(::read(fd, answer, sizeof answer), 0);
            span = 2 * std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - sent);
        } else {
            // The moment of the kill is what varies, not a wait for anything.
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % (span.count() + 1)));
        }
        ::kill(pid, SIGKILL);
        int wstatus = 0;
        ::waitpid(pid, &wstatus, 0);
        ::close(fd);
        if (round >= 0) kills += WIFSIGNALED(wstatus) ? 1 : 0;

        const Placement p = Where(db);
        SCOPED_TRACE("round " + std::to_string(round));
        if (p.newRows == 4 && p.oldRows == 0 && p.codes == 0) {
            complete += round >= 0;
            continue;
        }
        ASSERT_GE(round, 0) << "the measured transfer did not complete";
        // Not begun: everything on the old device (the new one has only its own status, its
        // presents), the code still there; the same request again completes it.
        ASSERT_EQ(p.oldRows, 4);
        ASSERT_EQ(p.codes, 1);
        ++notBegun;
        LocalServer retry(LocalServer::Options{db, nullptr, false, {}});
        ASSERT_GT(retry.Start(0), 0);
        retry.SetToday({2026, 2, 14});
        Reply again =
            Post(retry.port(), kMain + "device/executeDeviceChange",
                 {{"device_id", "new"}, {"invitation_code", invitation}, {"change_code", code}});
        EXPECT_TRUE(again.body.value("isComplete", false));
        retry.Stop();
        const Placement after = Where(db);
        EXPECT_EQ(after.newRows, 4);
        EXPECT_EQ(after.oldRows, 0);
        EXPECT_EQ(after.codes, 0);
    }
    EXPECT_GE(kills, 100);
    std::printf(
        "transfers killed: %d within %lld us of sending (found not begun %d, complete %d)\n", kills,
        static_cast<long long>(span.count()), notBegun, complete);
}

// The server program itself: a spray of a thousand guesses from one address shuts only the
// account it guesses at, the lock is kept in wall-clock milliseconds, and a restart keeps it.
TEST(ServerLimits, TheServerProgramShutsOnlyTheAccountGuessedAtAndKeepsItsLock) {
    const MemoryFolder folder("spray");
    const std::string db = folder.File("server.db");
    pid_t pid = -1;
    int port = -1;
    std::tie(pid, port) = Spawn(db);
    ASSERT_GT(pid, 0);
    ASSERT_GT(port, 0);
    auto issue = [&](const std::string& device) {
        const std::string invitation =
            Post(port, kMain + "user/updateUserStatus", {{"app_ver", "2"}, {"device_id", device}})
                .body.value("resistered_id", "");
        return std::make_pair(invitation,
                              Post(port, kMain + "device/loadChangeCode", {{"device_id", device}})
                                  .body.value("newDeviceChangeCode", ""));
    };
    auto redeem = [&](const std::string& device, const std::string& invitation,
                      const std::string& code) {
        Reply r =
            Post(port, kMain + "device/executeDeviceChange",
                 {{"device_id", device}, {"invitation_code", invitation}, {"change_code", code}});
        return r.body.value("isComplete", false) ? 0 : r.body.value("errorCode", -1);
    };
    auto wallMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const auto [victim, victimCode] = issue("victim");
    const auto [player, playerCode] = issue("player");
    ASSERT_FALSE(victimCode.empty());
    ASSERT_FALSE(playerCode.empty());
    std::mt19937 rng(46);
    auto nine = [&] { return std::to_string(100'000'000 + rng() % 900'000'000); };
    const int64_t start = wallMs();
    int wrongAgainstVictim = 0;
    for (int i = 0; i < 1000; ++i) {
        std::string guess = nine();
        if (guess == victimCode || guess == playerCode) guess += "0";
        const bool atVictim = i % 2 == 0;
        const int e = redeem("sprayer-" + std::to_string(i), atVictim ? victim : nine(), guess);
        ASSERT_TRUE(e == 1 || (atVictim && e == 3)) << "guess " << i << ": " << e;
        wrongAgainstVictim += atVictim && e == 1;
    }
    // However long the spray took: five wrong guesses a minute against the victim.
    const int64_t minutes = (wallMs() - start) / 60'000;
    EXPECT_GE(wrongAgainstVictim, 5);
    EXPECT_LE(wrongAgainstVictim, 5 * (minutes + 2));
    EXPECT_EQ(redeem("player-new-phone", player, playerCode), 0) << "taken at once";
    // The victim's account is shut (a few more guesses shut it where the spray's last minute
    // had not) until a minute on the wall clock from its lock.
    int e = 1;
    for (int i = 0; i < 6 && e != 3; ++i) e = redeem("one-more", victim, "1");
    ASSERT_EQ(e, 3);
    const int64_t shut = wallMs();
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT locked_until FROM change_guesses WHERE key = ?", -1,
                                 &st, nullptr),
              SQLITE_OK);
    const std::string key = "account:" + victim;
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const int64_t lockedUntil = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(h);
    EXPECT_GT(lockedUntil, shut);
    EXPECT_GE(lockedUntil, start + 60'000);
    EXPECT_LE(lockedUntil, shut + 60'000);
    // A restart keeps the lock.
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    std::tie(pid, port) = Spawn(db);
    ASSERT_GT(port, 0);
    EXPECT_EQ(redeem("victim-new-phone", victim, victimCode), 3);
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

#endif

}  // namespace
