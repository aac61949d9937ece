#include "shell/LivesClock.h"

#include <cstdio>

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
    float delay = static_cast<float>((addChance + 4 - chancePoint) * interval) + timer;
    return static_cast<int>(delay);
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
