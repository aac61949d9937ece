#pragma once
// Arithmetic of the lives (hearts): regeneration while the game runs, the catch-up for the
// time spent away, the delay of the lives-full notification and the timer text that the
// lives displays show. The maximum is 5 plus the life-limit bonus; `interval` is the number
// of seconds one life takes to regenerate.
#include <cstdint>
#include <string>

struct LivesClock {
    static constexpr int kBaseLives = 5;
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    static int MaxLives(int addChance);

    // One frame: below the maximum the timer runs down by the scaled frame time and a life is
    // added once it drops below 0 (the timer restarts at a full interval, the overshoot is
    // dropped: at most one life a frame). At or above the maximum the timer is held at a
    // full interval, so the first life after spending one takes the whole interval.
    static void Tick(int& chancePoint, float& timer, int maxLives, int interval, float dt);

    // Catch-up for `elapsedTicks` (100 ns units) spent away. Less than a whole second away,
    // or a clock set back, changes nothing. The whole seconds away come off the timer; then
    // each interval that fits adds a life, the overshoot carried, until the maximum, where
    // the timer restarts at a full interval. Lives above the maximum (from grants) stay.
    static void CatchUp(int& chancePoint, float& timer, int maxLives, int interval,
                        int64_t elapsedTicks);

    // Seconds until the lives are full again: the lives still missing after the next one,
    // times the interval, plus the running timer (single precision, truncated).
    static int FullDelaySeconds(int addChance, int chancePoint, int interval, float timer);

    // "FULL" from 5 lives on (the bonus does not count here), else the timer as "mm:ss".
    static std::string TimerText(int chancePoint, float timer);
    // The lives count of the displays: "0" at 0 or fewer lives, else the lives less the
    // bought hearts still flying in.
    static std::string LivesText(int chancePoint, int heartsInFlight);
};
