// Files of the data directory that are not what they seem: a FIFO, a folder or a huge file in
// place of the device id, the server settings, the preferences or the generated id is refused
// at once (never waited on, never read whole), reported and set aside, and the game goes on
// with what a missing file gives.
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/Runtime.h>
#include <engine/SimulatedPhone.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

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

}  // namespace
}  // namespace nettest
