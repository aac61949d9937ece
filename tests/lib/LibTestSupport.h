#pragma once
// Helpers of the library tests: a runtime with empty preferences, the log's lines, and running
// a piece of code in a child process of its own (a new run of the game on the same files).
#include <engine/Prefs.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace libtest {

class LibTest : public testsupport::RuntimeTest {
protected:
    LibTest() { engine::Prefs::Reset(); }
    ~LibTest() override { engine::Prefs::Reset(); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto& e : rt->log().entries()) out.push_back(e.message);
        return out;
    }
    bool Logged(const std::string& line) const { return rt->log().Contains(line); }

    // Runs `body` in a forked child, a new run of the game on the same files: the test's
    // runtime ends there and a fresh one starts. Answers the child's exit code (0 when the
    // body returned, 1 when it raised, 2 when it crashed).
    int InNewProcess(const std::function<void()>& body) {
        pid_t pid = fork();
        if (pid == 0) {
            int code = 0;
            try {
                rt.reset();
                engine::Prefs::Reset();
                rt = std::make_unique<engine::Runtime>();
                body();
            } catch (...) {
                code = 1;
            }
            _exit(code);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
    }
};

}  // namespace libtest
