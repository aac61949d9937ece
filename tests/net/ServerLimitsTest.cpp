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
Reply Post(int port, const std::string& path, const rawhttp::Fields& fields) {
    rawhttp::Reply r = rawhttp::Post(port, path, fields);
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

TEST(ServerLimits, TakeoverGuessingIsRefusedAfterTheLimitUntilTheLockoutEnds) {
    std::atomic<int64_t> now{1'000'000};
    LocalServer::Options options;
    options.clock = [&] { return now.load(); };
    LocalServer server(options);
    ASSERT_GT(server.Start(0), 0);
    server.SetToday({2026, 2, 14});
    const int port = server.port();
    auto issue = [&](const std::string& device) {
        Reply status =
            Post(port, kMain + "user/updateUserStatus", {{"app_ver", "2"}, {"device_id", device}});
        Reply code = Post(port, kMain + "device/loadChangeCode", {{"device_id", device}});
        return std::make_pair(status.body.value("resistered_id", ""),
                              code.body.value("newDeviceChangeCode", ""));
    };
    auto redeem = [&](const std::string& device, const std::string& invitation,
                      const std::string& code) {
        Reply r =
            Post(port, kMain + "device/executeDeviceChange",
                 {{"device_id", device}, {"invitation_code", invitation}, {"change_code", code}});
        return r.body.value("isComplete", false) ? 0 : r.body.value("errorCode", -1);
    };

    // One device guessing codes: four wrong guesses leave the right code working; the fifth
    // locks the device out, the right code too, until the lockout ends.
    auto [invitation, code] = issue("old-1");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(redeem("guesser", invitation, "10000000" + std::to_string(i)), 1);
    EXPECT_EQ(redeem("guesser", invitation, code), 0);
    std::tie(invitation, code) = issue("old-2");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(redeem("guesser", invitation, "20000000" + std::to_string(i)), 1);
    EXPECT_EQ(redeem("guesser", invitation, code), 3);
    EXPECT_EQ(redeem("other", invitation, code + "9"), 1);  // other devices go on guessing
    now += 59'000;
    EXPECT_EQ(redeem("guesser", invitation, code), 3);
    now += 1'000;
    EXPECT_EQ(redeem("guesser", invitation, code), 0);

    // Many devices guessing the invitation code of one takeover code lock that code out.
    std::tie(invitation, code) = issue("old-3");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(redeem("device-" + std::to_string(i), "00000000" + std::to_string(i), code), 1);
    EXPECT_EQ(redeem("new-phone", invitation, code), 3);
    now += 60'000;
    EXPECT_EQ(redeem("new-phone", invitation, code), 0);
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

// A hundred and more transfers, each killed at a random moment after its request was sent:
// each one is found either not begun (and a retry completes it) or complete, never split.
TEST(ServerLimits, ATransferKilledPartWayIsNotBegunOrComplete) {
    // A killed process loses nothing the system already took, synced or not: the store lies
    // in memory-backed files where there are some, so the rounds do not wait on a disk.
    testsupport::TempDir dir;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path folder =
        std::filesystem::is_directory(shm)
            ? shm / ("daifugo-transfer-" + std::to_string(::getpid()))
            : dir.path();
    std::filesystem::create_directories(folder);
    const std::string db = (folder / "server.db").string();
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
    if (folder != dir.path()) std::filesystem::remove_all(folder);
    EXPECT_GE(kills, 100);
    std::printf(
        "transfers killed: %d within %lld us of sending (found not begun %d, complete %d)\n", kills,
        static_cast<long long>(span.count()), notBegun, complete);
}

#endif

}  // namespace
