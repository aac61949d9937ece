// scripts/play.sh on a data directory: it starts the local server and the game there, and
// refuses a directory in use (by a running game, or by another play.sh starting one) before
// it opens or truncates anything in it.
#include <engine/DirectoryLock.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "net/RawHttp.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out;  // what it wrote, stdout and stderr
};

std::string ReadAll(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fd);
    return out;
}

// Runs `argv` to its end with DAIFUGO_DATA_DIR=`dir`; its output comes back.
Outcome Run(const fs::path& dir, std::vector<std::string> argv) {
    int fds[2];
    Outcome r;
    if (pipe(fds) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        setenv("DAIFUGO_DATA_DIR", dir.c_str(), 1);
        setenv("DAIFUGO_PROGRAMS", fs::path(DAIFUGO_GAME_PROGRAM).parent_path().c_str(), 1);
        unsetenv("DAIFUGO_SERVER");
        unsetenv("DAIFUGO_NO_SERVER");
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    r.out = ReadAll(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    return r;
}

Outcome Play(const fs::path& dir) {
    return Run(dir, {"bash", std::string(DAIFUGO_SOURCE_DIR) + "/scripts/play.sh", "--headless",
                     "--frames", "64"});
}

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file under `dir` with its size, a hash of its bytes and its modification time.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        std::string v = "other";
        if (e.is_regular_file()) {
            const std::string bytes = FileText(e.path());
            v = "file of " + std::to_string(bytes.size()) + " bytes #" +
                std::to_string(std::hash<std::string>{}(bytes));
        }
        v += " @" + std::to_string(fs::last_write_time(e.path()).time_since_epoch().count());
        out[fs::relative(e.path(), dir).string()] = v;
    }
    return out;
}

// The local server started as play.sh starts it: on server.db of `dir`, its output in
// server.log there. Its pid and port.
std::pair<pid_t, int> StartServer(const fs::path& dir) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int log = ::open((dir / "server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, 1);
        dup2(log, 2);
        const std::string db = (dir / "server.db").string();
        execl(DAIFUGO_SERVER_PROGRAM, DAIFUGO_SERVER_PROGRAM, "--db", db.c_str(), nullptr);
        _exit(127);
    }
    // Its first line names its port.
    std::string text;
    const std::string mark = "listening on http://127.0.0.1:";
    for (int i = 0; i < 3000 && text.find('\n', text.find(mark)) == std::string::npos; ++i) {
        usleep(10'000);
        text = FileText(dir / "server.log");
        if (text.find(mark) == std::string::npos) text.clear();
    }
    const size_t at = text.find(mark);
    return {pid, at == std::string::npos ? -1 : std::atoi(text.c_str() + at + mark.size())};
}

// A status upload to the server at `port`, its answer read to the end (so it has been logged
// and stored).
bool Upload(int port, const std::string& device) {
    return rawhttp::Post(port, "/BrimwaterWeb/rest/user/updateUserStatus",
                         {{"app_ver", "2"}, {"device_id", device}})
               .status == 200;
}

TEST(PlayScriptTest, StartsTheServerAndTheGameOnAFreeDirectory) {
    testsupport::TempDir tmp;
    const fs::path dir = tmp.path() / "share";
    const Outcome first = Play(dir);
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("play.sh: local server at http://127.0.0.1:"), std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("headless run"), std::string::npos) << first.out;
    EXPECT_NE(FileText(dir / "server.log").find("daifugo-server listening on"), std::string::npos);
    // Ended, it leaves the directory free for the next start.
    const Outcome again = Play(dir);
    EXPECT_EQ(again.status, 0) << again.out;
}

TEST(PlayScriptTest, ADirectoryInUseIsRefusedWithEveryFileAsItWas) {
    testsupport::TempDir tmp;
    const fs::path dir = tmp.path() / "share";
    fs::create_directories(dir);
    // The copy that runs: its server (with a request logged and stored), and this process
    // holding the directory as the game does.
    const auto [server, port] = StartServer(dir);
    ASSERT_GT(server, 0);
    ASSERT_GT(port, 0) << FileText(dir / "server.log");
    ASSERT_TRUE(Upload(port, "running"));
    ASSERT_EQ(engine::LockDirectory(dir), engine::DirectoryLock::Held);
    const auto before = Files(dir);
    ASSERT_NE(FileText(dir / "server.log").find("updateUserStatus"), std::string::npos);

    const Outcome second = Play(dir);
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(second.out.find("play.sh: the game is already running with the data directory " +
                              dir.string()),
              std::string::npos)
        << second.out;
    EXPECT_EQ(second.out.find("local server at"), std::string::npos) << second.out;
    EXPECT_EQ(Files(dir), before);
    // The running server goes on as before.
    EXPECT_TRUE(Upload(port, "running"));
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

TEST(PlayScriptTest, ADirectoryAnotherStartHoldsIsRefused) {
    testsupport::TempDir tmp;
    const fs::path dir = tmp.path() / "share";
    fs::create_directories(dir);
    std::ofstream(dir / "server.log") << "daifugo-server listening on http://127.0.0.1:1\n";
    // Another play.sh between its check and its game's start holds the directory itself.
    const int held = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const auto before = Files(dir);
    const Outcome second = Play(dir);
    EXPECT_EQ(second.status, 3) << second.out;
    EXPECT_NE(second.out.find("already running"), std::string::npos) << second.out;
    EXPECT_EQ(Files(dir), before);
    ::close(held);
}

}  // namespace
