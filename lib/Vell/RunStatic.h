#pragma once
// A static value that lives for the whole run. Every new engine::Runtime puts it back to its
// initial value (V{} or the one given), so one run (or one test) never sees what the last one
// left behind. Process-wide hook tables are run statics too: whoever fills one fills it after
// the runtime is made.
#include <engine/Runtime.h>

#include <utility>

namespace Vell {

template <class V>
class RunStatic {
public:
    RunStatic() : RunStatic(V{}) {}
    explicit RunStatic(V initial) : value_(initial), initial_(std::move(initial)) {
        engine::RunStatics::Register([this] { value_ = initial_; });
    }
    RunStatic(const RunStatic&) = delete;
    RunStatic& operator=(const RunStatic&) = delete;

    V& operator*() { return value_; }
    V* operator->() { return &value_; }

private:
    V value_;
    const V initial_;
};

}  // namespace Vell
