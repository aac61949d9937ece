// One game per data directory: the real program started while another copy holds the data
// directory says so and stops with every file as it was; the lock of a copy that was killed
// is free for the next start.
#include <engine/DirectoryLock.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string err;  // what it wrote, stdout and stderr
};

// Starts the game program with `args` on the data directory `dir` and no server; what it
// writes comes through `errFd`.
pid_t Spawn(const fs::path& dir, const std::vector<std::string>& args, int* errFd) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        setenv("DAIFUGO_DATA_DIR", dir.c_str(), 1);
        unsetenv("DAIFUGO_SERVER");
        std::vector<char*> argv{const_cast<char*>(DAIFUGO_GAME_PROGRAM)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(DAIFUGO_GAME_PROGRAM, argv.data());
        _exit(127);
    }
    close(fds[1]);
    *errFd = fds[0];
    return pid;
}

std::string ReadAll(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(fd);
    return out;
}

Outcome RunToEnd(const fs::path& dir, const std::vector<std::string>& args) {
    int errFd = -1;
    Outcome r;
    const pid_t pid = Spawn(dir, args, &errFd);
    if (pid < 0) return r;
    r.err = ReadAll(errFd);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    return r;
}

// Every file under `dir` with its bytes and its modification time.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        std::string v = e.is_regular_file() ? "file " : "other ";
        if (e.is_regular_file()) {
            int fd = ::open(e.path().c_str(), O_RDONLY);
            v += ReadAll(fd);
        }
        v += " @" + std::to_string(fs::last_write_time(e.path()).time_since_epoch().count());
        out[fs::relative(e.path(), dir).string()] = v;
    }
    return out;
}

// Whether some process holds the lock of `dir` now (tried without waiting, and let go).
bool LockHeldElsewhere(const fs::path& dir) {
    const int fd = ::open((dir / engine::kDirectoryLockName).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held) ::flock(fd, LOCK_UN);
    ::close(fd);
    return held;
}

const std::vector<std::string> kShortRun{"--headless", "--frames", "64"};

TEST(OneCopyPerDataDirectoryTest, ASecondCopyStopsWithTheMessageAndTouchesNoFile) {
    testsupport::TempDir tmp;
    const fs::path dir = tmp.path() / "share";
    // A player's data directory, laid out by a first run that has ended.
    const Outcome first = RunToEnd(dir, kShortRun);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(fs::exists(dir / "DB" / "UserData.bytes"));
    // This process stands for the copy that is running.
    ASSERT_EQ(engine::LockDirectory(dir), engine::DirectoryLock::Held);
    EXPECT_EQ(engine::LockDirectory(dir), engine::DirectoryLock::Held) << "held already";
    const auto before = Files(dir);
    const Outcome second = RunToEnd(dir, kShortRun);
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(
        second.err.find("The game is already running with the data directory " + dir.string()),
        std::string::npos)
        << second.err;
    EXPECT_EQ(second.err.find("headless run"), std::string::npos) << "it stopped at once";
    EXPECT_EQ(Files(dir), before);
}

TEST(OneCopyPerDataDirectoryTest, TheRunningGameHoldsItsDirectoryAndAKilledOneLetsGo) {
    testsupport::TempDir tmp;
    const fs::path dir = tmp.path() / "share";
    int errFd = -1;
    // A copy that runs for a long time.
    const pid_t running = Spawn(dir, {"--headless", "--frames", "100000000"}, &errFd);
    ASSERT_GT(running, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!LockHeldElsewhere(dir) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(LockHeldElsewhere(dir)) << "the running copy holds its data directory";
    const Outcome second = RunToEnd(dir, kShortRun);
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    // Killed the hard way: the kernel lets its lock go, and the next start runs.
    kill(running, SIGKILL);
    int status = 0;
    waitpid(running, &status, 0);
    close(errFd);
    const Outcome next = RunToEnd(dir, kShortRun);
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_NE(next.err.find("headless run"), std::string::npos);
}

}  // namespace
