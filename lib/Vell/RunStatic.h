#pragma once
// A static value that lives for the whole run. Every new engine::Runtime puts it back to its
// initial value, so one run (or one test) never sees what the last one left behind.
#include <engine/Runtime.h>

namespace Vell {

template <class V>
class RunStatic {
public:
    RunStatic() {
        engine::RunStatics::Register([this] { value_ = V{}; });
    }
    RunStatic(const RunStatic&) = delete;
    RunStatic& operator=(const RunStatic&) = delete;

    V& operator*() { return value_; }
    V* operator->() { return &value_; }

private:
    V value_{};
};

}  // namespace Vell
