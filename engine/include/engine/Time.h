#pragma once
// Frame time, the process-wide time scale, real time and the wall clock.
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

struct TimeState {
    float deltaTime = 0;          // scaled frame time
    float unscaledDeltaTime = 0;  // frame time before scaling
    float timeScale = 1;
    double time = 0;          // sum of scaled frame times
    double unscaledTime = 0;  // sum of frame times
    uint64_t frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static float time();
    static float unscaledTime();
    // Seconds of real time since the runtime started (headless: the sum of frame times).
    static float realtimeSinceStartup();
    static uint64_t frameCount();
};

// The device clock. Tests replace it to move time forward.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    // Replace the clock (nullptr restores the system clock).
    static void Set(std::function<TimePoint()> source);
    // Fix the clock at a point; Advance moves a fixed clock forward.
    static void SetFixed(TimePoint t);
    static void Advance(std::chrono::milliseconds d);
    // Ticks of 100 ns since 0001-01-01 00:00 (UTC), the tick count of stored date-times.
    static int64_t NowTicksUtc();
    static int64_t ToTicks(TimePoint t);
    static TimePoint FromTicks(int64_t ticks);
    // Monotonic seconds, for time-outs.
    static double MonotonicSeconds();
};

}  // namespace engine
