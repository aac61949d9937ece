// The file helpers behind the save files: free names for files set aside, moving aside
// without deleting, and the removal of what a killed write left behind.
#include <engine/Paths.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, as a file stream does not. The stream is a temporary that
// closes at the end of its statement, so the text is written out before the function returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
    std::string out;
    engine::ReadFile(file, out);
    return out;
}

TEST(Paths, SetAsideNeverReplacesAnything) {
    testsupport::TempDir tmp;
    const fs::path file = tmp.path() / "UserData.bytes";
    std::vector<fs::path> kept;
    for (int i = 0; i < 3; ++i) {
        // The same name is filled again in each round, so the later rounds find the plain suffix
        // already taken.
        Write(file, "copy " + std::to_string(i));
        kept.push_back(engine::SetAside(file, ".damaged-x"));
        ASSERT_FALSE(kept.back().empty());
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(kept[0], tmp.path() / "UserData.bytes.damaged-x");
    // The first free name is used and counting starts at 2: suffix, suffix-2, suffix-3.
    EXPECT_EQ(kept[1], tmp.path() / "UserData.bytes.damaged-x-2");
    EXPECT_EQ(kept[2], tmp.path() / "UserData.bytes.damaged-x-3");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(kept[i]), "copy " + std::to_string(i));

    // A folder moves with what it holds; a missing path is an error, not a crash.
    Write(tmp.path() / "dir" / "inner", "inside");
    const fs::path dir = engine::SetAside(tmp.path() / "dir", ".damaged");
    EXPECT_EQ(Read(dir / "inner"), "inside");
    std::string error;
    // Failure is reported by an empty path, with the reason in the optional string.
    EXPECT_TRUE(engine::SetAside(tmp.path() / "none", ".damaged", &error).empty());
    EXPECT_NE(error.find("none"), std::string::npos);
}

TEST(Paths, AWriteKilledMidWayLeavesATemporaryThatTheNextStartRemoves) {
    testsupport::TempDir tmp;
    const fs::path file = tmp.path() / "big.bytes";
    Write(file, "old");
    const pid_t child = fork();
    if (child == 0) {
        // 256 << 20 is 268435456 bytes, large enough that the parent has time to notice the
        // temporary file while it is being written.
        const std::string bytes(size_t{256} << 20, 'z');
        engine::WriteFileAtomically(file, bytes);
        // Ends the child here, without the exit handlers it inherited and without letting it go on
        // to run the remaining tests.
        _exit(0);
    }
    // Kill the writer once its temporary file is there.
    auto temporary = [&] {
        for (const auto& e : fs::directory_iterator(tmp.path())) {
            // rfind with position 0 can match only at the start of the name, so this is a prefix
            // test.
            if (e.path().filename().string().rfind(".big.bytes.tmp-", 0) == 0) return true;
        }
        return false;
    };
    // Bounds the wait, so a writer that produces no temporary file fails the test instead of
    // hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!temporary() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing can still be writing when the folder is
    // examined.
    waitpid(child, &status, 0);
    ASSERT_TRUE(temporary());
    EXPECT_EQ(Read(file), "old");  // the file itself is untouched

    // Starts with a dot like the temporary but lacks its name pattern, so the cleanup must neither
    // count nor remove it.
    Write(tmp.path() / ".hidden", "not ours");
    EXPECT_EQ(engine::RemoveStaleTemporaries(tmp.path()), 1);
    EXPECT_FALSE(temporary());
    EXPECT_EQ(Read(file), "old");
    EXPECT_TRUE(fs::exists(tmp.path() / ".hidden"));
}

TEST(Paths, CanWriteInSaysWhyNot) {
    testsupport::TempDir tmp;
    EXPECT_TRUE(engine::CanWriteIn(tmp.path() / "new" / "dir"));
    EXPECT_TRUE(fs::is_directory(tmp.path() / "new" / "dir"));
    EXPECT_TRUE(fs::is_empty(tmp.path() / "new" / "dir"));  // the probe is gone
    Write(tmp.path() / "file", "x");
    std::string error;
    // The path is an ordinary file, so no folder can be made there, and the message must name it.
    EXPECT_FALSE(engine::CanWriteIn(tmp.path() / "file", &error));
    EXPECT_NE(error.find("file"), std::string::npos);
}

}  // namespace
