#pragma once
// Routines: C++ coroutines resumed once per frame by the runtime, owned by a component.
//
//   engine::Routine Blink() {
//       for (;;) { Toggle(); co_await engine::WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first co_await; afterwards the runtime resumes it in the
// routine step of a later frame when what it waits for is ready.
//
// Compiler caveat (GCC 12): a temporary with a destructor inside a co_await expression may be
// destroyed twice. Never pass a capturing lambda straight into co_await WaitUntil(...);
// write `while (!ready()) co_await engine::NextFrame();` or build the awaiter first:
//   auto wait = engine::WaitUntil([op] { return op->isDone(); });
//   co_await wait;
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

struct RoutineState;

// What a suspended routine waits for.
struct Wait {
    enum class Kind { NextFrame, ScaledUntil, RealUntil, Predicate, Other } kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> ready;
    std::shared_ptr<RoutineState> other;
};

struct RoutineState {
    std::coroutine_handle<> handle;
    Wait wait;
    bool done = false;
    bool stopped = false;
    uint64_t startFrame = 0;  // frame in which it last suspended
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    Routine(Routine&&) = default;
    Routine& operator=(Routine&&) = default;
    ~Routine();
    std::shared_ptr<RoutineState> release() { return std::move(state_); }

private:
    std::shared_ptr<RoutineState> state_;
};

// A started routine; can be awaited by another routine or stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool done() const { return !state_ || state_->done || state_->stopped; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

namespace detail {
// Records the wait in the routine's state, found through the awaiting handle's promise.
// The awaiter is trivially destructible on purpose: GCC 12 can destroy the temporaries of a
// co_await expression twice, so it holds its wait on the heap and hands it over on suspend.
struct WaitAwaiter {
    Wait* wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        if (!wait) {  // awaited twice: wait a frame
            h.promise().state->wait = Wait{};
            return;
        }
        h.promise().state->wait = std::move(*wait);
        delete wait;
        wait = nullptr;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame.
detail::WaitAwaiter NextFrame();
// Resume once `seconds` of scaled game time have passed.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resume once `seconds` of real (unscaled) time have passed.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
detail::WaitAwaiter WaitUntil(std::function<bool()> pred);
detail::WaitAwaiter WaitWhile(std::function<bool()> pred);
// Resume when another started routine has finished.
detail::WaitAwaiter WaitFor(const RoutineHandle& other);

inline auto operator co_await(const RoutineHandle& h) {
    return WaitFor(h);
}

}  // namespace engine
