// The lives arithmetic: regeneration per frame, the catch-up for the time away, the
// lives-full delay and the texts of the lives displays.
#include <gtest/gtest.h>

#include "shell/LivesClock.h"

namespace {

constexpr int64_t kSecond = LivesClock::kTicksPerSecond;

struct CatchUpCase {
    const char* name;
    int lives, maxLives;
    float timer;
    int64_t awayTicks;
    int wantLives;
    float wantTimer;
};

class CatchUpTest : public ::testing::TestWithParam<CatchUpCase> {};

TEST_P(CatchUpTest, AddsTheLivesOfTheTimeAway) {
    const auto& c = GetParam();
    int lives = c.lives;
    float timer = c.timer;
    LivesClock::CatchUp(lives, timer, c.maxLives, 600, c.awayTicks);
    EXPECT_EQ(lives, c.wantLives);
    EXPECT_FLOAT_EQ(timer, c.wantTimer);
}

INSTANTIATE_TEST_SUITE_P(Examples, CatchUpTest,
                         ::testing::Values(
                             // -1250 -> 3 (-650) -> 4 (-50) -> 5 (550)
                             CatchUpCase{"ThreeLivesBack", 2, 5, 100, 1350 * kSecond, 5, 550},
                             // 5 lives with -300 left over, then the cap restarts the timer.
                             CatchUpCase{"CapRestartsTimer", 4, 5, 100, 1000 * kSecond, 5, 600},
                             CatchUpCase{"UnderASecondAway", 2, 5, 100, kSecond - 1, 2, 100},
                             CatchUpCase{"ClockSetBack", 2, 5, 100, -3600 * kSecond, 2, 100},
                             // Only whole seconds count: 1.9 s is one second.
                             CatchUpCase{"WholeSecondsOnly", 2, 5, 100, 19 * kSecond / 10, 2, 99},
                             // Lives above the maximum from grants stay; the timer restarts.
                             CatchUpCase{"GrantsAboveMaxStay", 7, 5, 10, 20 * kSecond, 7, 600},
                             // A first run: logout time 0 lies ages ago.
                             CatchUpCase{"FirstRun", 5, 5, 0, 638'000'000'000'000'000LL, 5, 600},
                             CatchUpCase{"BonusRaisesTheCap", 6, 8, 100, 700 * kSecond, 7, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(LivesTickTest, RegeneratesOneLifePerIntervalBelowTheMaximum) {
    int lives = 3;
    float timer = 1.0f;
    LivesClock::Tick(lives, timer, 5, 600, 0.5f);
    EXPECT_EQ(lives, 3);
    EXPECT_FLOAT_EQ(timer, 0.5f);
    LivesClock::Tick(lives, timer, 5, 600, 0.75f);  // below 0: one life, overshoot dropped
    EXPECT_EQ(lives, 4);
    EXPECT_FLOAT_EQ(timer, 600);
    // A long frame still adds only one life.
    timer = 1;
    LivesClock::Tick(lives, timer, 5, 600, 5000);
    EXPECT_EQ(lives, 5);
}

TEST(LivesTickTest, TimerHeldAtAFullIntervalWhileFull) {
    int lives = 5;
    float timer = 12;
    LivesClock::Tick(lives, timer, 5, 600, 0.25f);
    EXPECT_FLOAT_EQ(timer, 600);
    // Spending a life then takes a whole interval.
    lives = 4;
    LivesClock::Tick(lives, timer, 5, 600, 0.25f);
    EXPECT_FLOAT_EQ(timer, 599.75f);
    EXPECT_EQ(lives, 4);
}

TEST(LivesNotificationTest, DelayUntilFull) {
    EXPECT_EQ(LivesClock::FullDelaySeconds(0, 3, 600, 100.5f), 700);
    EXPECT_EQ(LivesClock::FullDelaySeconds(0, 4, 600, 42.9f), 42);
    EXPECT_EQ(LivesClock::FullDelaySeconds(3, 2, 300, 10), 1510);
}

TEST(LivesTextTest, TimerAndLivesLabels) {
    EXPECT_EQ(LivesClock::TimerText(7, 12), "FULL");  // bonus 3 does not count
    EXPECT_EQ(LivesClock::TimerText(5, 12), "FULL");
    EXPECT_EQ(LivesClock::TimerText(4, 65.9f), "01:05");
    EXPECT_EQ(LivesClock::TimerText(4, 600), "10:00");
    EXPECT_EQ(LivesClock::TimerText(0, 5999.5f), "99:59");
    EXPECT_EQ(LivesClock::LivesText(3, 1), "2");
    EXPECT_EQ(LivesClock::LivesText(-1, 0), "0");
    EXPECT_EQ(LivesClock::LivesText(0, 2), "0");
}

}  // namespace
