#pragma once
// Shared test helpers: a fresh runtime per test, frame stepping and a temp directory.
#include <engine/Headless.h>
#include <engine/Runtime.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace testsupport {

// A private, empty directory for the running test (removed when the object goes).
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Sets (or, with null, removes) an environment variable and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// Base fixture: one runtime per test, frames of 1/64 s. The runtime is a development build,
// so the contracts (DAIFUGO_CHECK) are checked; one that breaks fails the test.
class RuntimeTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    void TearDown() override {
        if (rt) {
            EXPECT_EQ(rt->log().Count("check failed at"), 0) << "a contract broke; see the log";
        }
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) rt->Tick(engine::HeadlessDriver::kFrameTime);
    }
    // Runs frames until `pred` holds or `maxFrames` have run; answers whether it held.
    template <class P>
    bool RunUntil(P pred, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frames();
        }
        return pred();
    }
    // Runs frames (with a short real pause each, so a server can answer) until `pred` holds;
    // false after 30 s of real time (a bound for a loaded machine, not a measure: it passes
    // as soon as the condition holds).
    template <class P>
    bool WaitFor(P pred) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    // The same as a test step whose failure says what it waited for.
    template <class P>
    ::testing::AssertionResult WaitFor(const char* what, P pred) {
        if (WaitFor(pred)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waited 30 s for " << what << ", in vain";
    }
    // Frames until `pred` holds, as a test step whose failure says what it waited for:
    //   ASSERT_TRUE(Until("the hand is in its fan", [&] { return ...; }, 120));
    template <class P>
    ::testing::AssertionResult Until(const char* what, P pred, int maxFrames = 4000) {
        if (RunUntil(pred, maxFrames)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "waited " << maxFrames << " frames for " << what << ", in vain";
    }
};

}  // namespace testsupport
