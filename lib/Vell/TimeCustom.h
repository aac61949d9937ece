#pragma once
// Tick-based time: 100-nanosecond intervals since 0001-01-01 00:00:00, local time.
#include <cstdint>

namespace Vell {

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t ticksOfSecond = 0;  // the rest below the second, in ticks
    bool operator==(const DateTime&) const = default;
};

class TimeCustom {
public:
    static constexpr int64_t kMaxTicks = 3155378975999999999LL;
    static int64_t NowTicks();
    // Outside 0 .. kMaxTicks raises ArgumentOutOfRangeException.
    static DateTime TicksToDateTime(int64_t ticks);
};

// A distance covered in a time, with a distance range and a time range.
class SpeedPerTime {
public:
    SpeedPerTime() = default;
    SpeedPerTime(float time, float distance);
    float Time() const { return time; }
    float Distance() const { return distance; }
    // The distance to cover in this frame (scaled frame time).
    float Speed() const;
    float Speed(float t) const { return distance * t / time; }
    bool RangeDistance(float d, bool includ = true);
    bool RangeTime(float t);

    float time = 0, distance = 0, topDistance = 0, bottomDistance = 0, topTime = 0, bottomTime = 0;
};

}  // namespace Vell
