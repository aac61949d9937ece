/*
 * Converts between the system clock, ticks of 100 nanoseconds since 0001-01-01 and calendar
 * fields, and checks values against ranges around zero. NowTicks already includes the local
 * offset, so TicksToDateTime only divides and applies no time zone. SpeedPerTime's range checks
 * can set their own limits on first use.
 */
#include "lib/Vell/TimeCustom.h"

#include <engine/Time.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "lib/Vell/Exceptions.h"

namespace Vell {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = 719162;

// Civil date of a day count since 1970-01-01 (proleptic Gregorian).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    // Counts from 0000-03-01 instead, so the leap day ends a year. Day 0 becomes 719468, which
    // works out as era 4, yoe 369, doy 306 and mp 10: 1970-01-01.
    z += 719468;
    // An era is 400 years or 146097 days. The correction for negative z rounds the division down,
    // keeping doe from 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the year that began in March, so they need one more year.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

int64_t TimeCustom::NowTicks() {
    auto now = std::chrono::system_clock::now();
    int64_t us =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(us / 1000000);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_gmtoff is in seconds east of UTC; at UTC+9 it adds 32400 seconds, or 324000000000 ticks.
    // Each microsecond is 10 ticks.
    return (kEpochDays * 86400 + static_cast<int64_t>(secs) + local.tm_gmtoff) * kTicksPerSecond +
           (us % 1000000) * 10;
}

DateTime TimeCustom::TicksToDateTime(int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks)
        throw ArgumentOutOfRangeException(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.", "ticks");
    DateTime t;
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    CivilFromDays(days - kEpochDays, t.year, t.month, t.day);
    int64_t secs = rest / kTicksPerSecond;
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    t.ticksOfSecond = rest % kTicksPerSecond;
    return t;
}

SpeedPerTime::SpeedPerTime(float t, float d)
    : time(t),
      distance(d),
      topDistance(std::fabs(d)),
      bottomDistance(-std::fabs(d)),
      topTime(std::fabs(t)),
      bottomTime(-std::fabs(t)) {}

// The distance to cover in this frame: distance 10 over time 2 with a frame of 0.02 seconds gives
// 0.1.
float SpeedPerTime::Speed() const {
    return engine::Time::deltaTime() * distance / time;
}

bool SpeedPerTime::RangeDistance(float d, bool includ) {
    // Equal limits mean both are 0, so the first nonzero d sets them: -3 gives the range -3 to 3.
    // That call is then true only with includ, as d lies on the edge.
    if (d != 0 && topDistance == bottomDistance) {
        topDistance = std::fabs(d);
        bottomDistance = -std::fabs(d);
    }
    return includ ? bottomDistance <= d && d <= topDistance : bottomDistance < d && d < topDistance;
}

bool SpeedPerTime::RangeTime(float t) {
    // Sets the limits from the first nonzero t in the same way, but the ends always count as
    // inside.
    if (t != 0 && topTime == bottomTime) {
        topTime = std::fabs(t);
        bottomTime = -std::fabs(t);
    }
    return bottomTime <= t && t <= topTime;
}

}  // namespace Vell
