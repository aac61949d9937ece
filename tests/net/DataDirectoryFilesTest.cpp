// Files of the data directory that are not what they seem: a FIFO, a folder or a huge file in
// place of the device id, the server settings, the preferences or the generated id is refused
// at once (never waited on, never read whole), reported and set aside, and the game goes on
// with what a missing file gives. The same for the directory's lock file, whose place is then
// taken by a plain lock file.
#include <engine/DirectoryLock.h>
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/Runtime.h>
#include <engine/SimulatedPhone.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <vector>

#include "NetTestSupport.h"
#include "lib/Utility.h"

namespace nettest {
namespace {

namespace fs = std::filesystem;

struct Reader {
    const char* file;
    std::function<void()> read;  // reads the file as the game does at start
};

enum class Kind { Fifo, Folder, Huge };

struct Case {
    const char* name;
    Kind kind;
};

class DataDirectoryFilesTest : public shelltest::ShellTest,
                               public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        net::ServerHosts::Reload();
        ShellTest::TearDown();
    }
};

std::vector<Reader> Readers() {
    return {
        {"device_id.txt", [] { (void)engine::DesktopProfile(); }},
        {"servers.txt",
         [] {
             net::ServerHosts::Reload();
             EXPECT_EQ(net::ServerHosts::MainRoot(), "/BrimwaterWeb/rest");  // no server set
         }},
        {"prefs.txt", [] { EXPECT_EQ(engine::Prefs::GetInt("anything", 7), 7); }},
        {Utility::GenerateIdFile, [] { EXPECT_FALSE(Utility::GenerateId().has_value()); }},
    };
}

TEST_P(DataDirectoryFilesTest, IsRefusedAtOnceReportedAndSetAside) {
    const fs::path dir = engine::DataDirectory();
    fs::create_directories(dir);
    for (const Reader& r : Readers()) {
        SCOPED_TRACE(r.file);
        const fs::path path = r.file == std::string(Utility::GenerateIdFile)
                                  ? fs::path(Utility::GenerateIdPath())
                                  : dir / r.file;
        fs::create_directories(path.parent_path());
        switch (GetParam().kind) {
            case Kind::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                break;
            case Kind::Folder:
                fs::create_directories(path / "inside");
                break;
            case Kind::Huge:
                // 300 MB that take no room on the disk: only reading them would cost.
                { std::ofstream(path).put('x'); }
                fs::resize_file(path, 300u << 20);
                break;
        }
        engine::Prefs::Reset();
        // A reader that waited on the FIFO would never come back: it is given ten seconds.
        auto done = std::async(std::launch::async, r.read);
        ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        done.get();
        int aside = 0;
        for (const auto& e : fs::directory_iterator(path.parent_path()))
            aside +=
                e.path().filename().string().rfind(path.filename().string() + ".damaged", 0) == 0;
        EXPECT_EQ(aside, 1);
        EXPECT_FALSE(fs::is_fifo(path));
        EXPECT_FALSE(fs::is_directory(path));
        EXPECT_TRUE(rt->log().Contains(path.string()));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DataDirectoryFilesTest,
                         ::testing::Values(Case{"Fifo", Kind::Fifo}, Case{"Folder", Kind::Folder},
                                           Case{"Huge", Kind::Huge}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock file that keeps a second game off the directory: a FIFO, a folder or a link in its
// place (one to a plain file elsewhere, too) is reported, set aside as it was, and a plain
// lock file is taken in its place, which another copy then finds held.
enum class LockKind { Fifo, Folder, LinkToFile, DanglingLink };

struct LockCase {
    const char* name;
    LockKind kind;
};

class LockFileTest : public shelltest::ShellTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockFileTest, IsSetAsideReportedAndTheLockTaken) {
    const fs::path dir = engine::DataDirectory();
    const fs::path lock = dir / engine::kDirectoryLockName;
    fs::create_directories(dir);
    switch (GetParam().kind) {
        case LockKind::Fifo:
            ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
            break;
        case LockKind::Folder:
            fs::create_directories(lock / "inside");
            break;
        case LockKind::LinkToFile: {
            std::ofstream(dir / "elsewhere.txt") << "not the lock";
        }
            fs::create_symlink(dir / "elsewhere.txt", lock);
            break;
        case LockKind::DanglingLink:
            fs::create_symlink(dir / "nothing-here", lock);
            break;
    }
    const fs::file_type kind = fs::symlink_status(lock).type();
    // A start that waited on the FIFO would never come back: it is given ten seconds.
    std::string error;
    auto taking =
        std::async(std::launch::async, [&] { return engine::LockDirectory(dir, &error); });
    ASSERT_EQ(taking.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(taking.get(), engine::DirectoryLock::Held) << error;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(lock.filename().string() + ".damaged", 0) == 0)
            aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::symlink_status(aside[0]).type(), kind) << "kept as it was";
    EXPECT_TRUE(rt->log().Contains(lock.string()));
    if (GetParam().kind == LockKind::LinkToFile) {
        std::ifstream in(dir / "elsewhere.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the lock");
    }
    // Another copy (another open of the lock file) finds it held.
    const int other = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    ::close(other);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LockFileTest,
                         ::testing::Values(LockCase{"Fifo", LockKind::Fifo},
                                           LockCase{"Folder", LockKind::Folder},
                                           LockCase{"LinkToFile", LockKind::LinkToFile},
                                           LockCase{"DanglingLink", LockKind::DanglingLink}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nettest
