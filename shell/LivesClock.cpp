/*
 * Works out lives and their countdown by plain arithmetic, changing the caller's two values in
 * place and keeping no state. CatchUp settles an absence in one call, Tick carries the same pair
 * on frame by frame, and the remaining methods turn it into a delay or a text.
 */
#include "shell/LivesClock.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "data/ClampedMath.h"

int LivesClock::MaxLives(int addChance) {
    return clamped::Add(kBaseLives, addChance);
}

void LivesClock::Tick(int& chancePoint, float& timer, int maxLives, int interval, float dt) {
    if (chancePoint < maxLives) {
        timer -= dt;
        if (timer < 0) {
            chancePoint += 1;
            timer = static_cast<float>(interval);
        }
    } else {
        timer = static_cast<float>(interval);
    }
}

void LivesClock::CatchUp(int& chancePoint, float& timer, int maxLives, int interval,
                         int64_t elapsedTicks) {
    if (elapsedTicks > kTicksPerSecond - 1) {
        timer -= static_cast<float>(elapsedTicks / kTicksPerSecond);
    }
    // Far more lives due than a step each can give (a long absence with a large bonus):
    // counted at once.
    constexpr int kStepLimit = 1000;
    if (timer < 0 && chancePoint < maxLives) {
        // An interval of 0 or less gives an infinite count, which takes the branch that fills the
        // lives at once instead of dividing by it.
        const double due =
            interval > 0 ? std::ceil(-static_cast<double>(timer) / interval) : HUGE_VAL;
        const int64_t missing = static_cast<int64_t>(maxLives) - chancePoint;
        if (due > kStepLimit) {
            if (due >= static_cast<double>(missing)) {
                chancePoint = maxLives;
                timer = static_cast<float>(interval);
            } else {
                chancePoint += static_cast<int>(due);
                timer = static_cast<float>(static_cast<double>(timer) + due * interval);
            }
            return;
        }
    }
    // With a timer of -650 and an interval of 300 the steps give -350, -50 and 250: three lives,
    // and 250 s left for the next.
    while (timer < 0) {
        if (chancePoint >= maxLives) {
            timer = static_cast<float>(interval);
            break;
        }
        chancePoint += 1;
        timer += static_cast<float>(interval);
    }
}

int LivesClock::FullDelaySeconds(int addChance, int chancePoint, int interval, float timer) {
    // The product in a wide type; the truncation held at the int range.
    const double missing = static_cast<double>(addChance) + 4 - chancePoint;
    // The 4 is one less than the base of 5, because the running timer already covers the next
    // life. No bonus, 3 lives, 300 s an interval and 120 s left give 1 * 300 + 120 = 420 s.
    const float delay = static_cast<float>(missing * interval) + timer;
    return static_cast<int>(clamped::Finite<double>(delay, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max(), 0.0));
}

std::string LivesClock::TimerText(int chancePoint, float timer) {
    if (chancePoint >= kBaseLives) return "FULL";
    int t = static_cast<int>(timer);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t / 60, t % 60);
    return buf;
}

std::string LivesClock::LivesText(int chancePoint, int heartsInFlight) {
    if (chancePoint <= 0) return "0";
    return std::to_string(chancePoint - heartsInFlight);
}
