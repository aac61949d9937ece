#pragma once
// Requests to the main game server as the application shell makes them: a path under the
// server's application root, form fields, and callbacks for an answer text and a failure.
// The request layer connects itself here; until it does, every request fails at once, which
// every caller in the shell treats as a failed or absent answer.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib/Vell/RunStatic.h"

struct MainServerLink {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using Answer = std::function<void(const std::string& text)>;
    using Failed = std::function<void()>;
    using Sender =
        std::function<void(const std::string& path, const Fields&, Answer, Failed)>;

    static constexpr const char* kRoot = "/BrimwaterWeb/rest/";

    // Reset with each new runtime.
    static Sender& sender() { return *sender_; }

    // `path` is relative to kRoot ("history/insertUserLogin").
    static void Post(const std::string& path, const Fields& fields, Answer answer = {},
                     Failed failed = {}) {
        if (Sender& s = sender()) {
            s(path, fields, std::move(answer), std::move(failed));
        } else if (failed) {
            failed();
        }
    }

private:
    static inline Vell::RunStatic<Sender> sender_;
};
