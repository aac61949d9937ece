#pragma once
// A static value that lives for the whole run. Every new engine::Runtime puts it back to its
// initial value (V{} or the one given), so one run (or one test) never sees what the last one
// left behind. This is the one kind of run state: a class with many such values groups them
// in one struct whose member initialisers are the defaults, and keeps one RunStatic of it.
//
//   static inline engine::RunStatic<int> score;            // 0 at the start of every run
//   struct Run { bool firstFlag = true; int itemNo = -1; };
//   static inline engine::RunStatic<Run> run;              // run->firstFlag
//
// Process-wide hook tables are run statics too: whoever fills one fills it after the runtime
// is made. The value keeps its address for the whole process, so a reference to it (or to a
// member of it) stays good across runs.
#include <engine/Runtime.h>

#include <utility>

namespace engine {

template <class V>
class RunStatic {
public:
    RunStatic() : RunStatic(V{}) {}
    explicit RunStatic(V initial) : value_(initial), initial_(std::move(initial)) {
        RunStatics::Register([this] { Reset(); });
    }
    RunStatic(const RunStatic&) = delete;
    RunStatic& operator=(const RunStatic&) = delete;

    V& operator*() { return value_; }
    V* operator->() { return &value_; }
    const V& operator*() const { return value_; }
    const V* operator->() const { return &value_; }
    // Back to the default before the run ends (a new runtime does this by itself).
    void Reset() { value_ = initial_; }

private:
    V value_;
    const V initial_;
};

}  // namespace engine
