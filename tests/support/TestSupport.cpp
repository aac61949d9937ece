/*
 * Gives tests directories of their own on disk: TempDir for a test that asks for one, and a data
 * directory that a listener sets up and removes around every test. Both paths combine
 * DAIFUGO_TEST_TMP (or the system temp directory), the test's name and the process id, so test
 * processes running side by side stay apart.
 */
#include "support/TestSupport.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const char* base = std::getenv("DAIFUGO_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "t";
    // Parameterized tests have slashes in their names, which would otherwise become nested
    // directories.
    for (auto& c : name)
        if (c == '/') c = '_';
    path_ = root / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code the removal doesn't throw, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport

#include <engine/Paths.h>

namespace {

// Every test gets an empty data directory of its own (preferences and working databases),
// so no test reads what another one, or a player, left behind.
class DataDirectoryPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& info) override {
        const char* base = std::getenv("DAIFUGO_TEST_TMP");
        std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
        std::string name = std::string(info.test_suite_name()) + "." + info.name();
        for (auto& c : name)
            if (c == '/') c = '_';
        dir_ = root / ("data-" + name + "-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::create_directories(dir_, ec);
        engine::SetDataDirectory(dir_);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        engine::SetDataDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

// Registers the listener before main runs. GoogleTest owns it from then on, and calls OnTestStart
// before it constructs the fixture, so a fixture's runtime already finds the new directory.
const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DataDirectoryPerTest);
    return true;
}();

}  // namespace
