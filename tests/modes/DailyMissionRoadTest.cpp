// The daily-mission road headless against the local server: from the title to the calendar
// (the missions and the month fetched and stored), a mission of today briefed and started for
// one life, its whole series played with the human seat driven through its cards, and back on
// the calendar the day stamped and the medal paid and reported.
#include <engine/Http.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ModesTestSupport.h"
#include "app/server/LocalServer.h"
#include "match/DM_GameManager.h"
#include "modes/DM_ModeManager.h"
#include "modes/DailyMissionManager.h"
#include "shop/PlayerRecord.h"

namespace modestest {
namespace {

using DMM = DailyMissionManager;

class DailyMissionRoadTest : public ModesTest {
protected:
    localserver::LocalServer local;

    void SetUp() override {
        ModesTest::SetUp();
        ASSERT_GT(local.Start(0), 0);
        local.SetToday({2026, 2, 14});
        ::setenv("DAIFUGO_SERVER", local.origin().c_str(), 1);
        net::ServerHosts::Reload();
        net::transport() = net::DefaultTransport();
        Global::deviceId = "road-device";
    }
    void TearDown() override {
        ::unsetenv("DAIFUGO_SERVER");
        net::ServerHosts::Reload();
        ModesTest::TearDown();
        local.Stop();
    }
    // Frames with a short real pause each, so that the server can answer.
    template <class P>
    bool WaitReal(P pred, int seconds = 20) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    bool ShownAndIdle(const std::string& scene) {
        auto* l = SceneManager2::instance();
        return ActiveScene() == scene && l && l->nextSceneName.empty() && l->fadeTimer <= 0;
    }
};

TEST_F(DailyMissionRoadTest, OneSeriesFromTheCalendarEndsWithTheDayStampedAndTheMedalPaid) {
    ReachTitle();
    ASSERT_TRUE(WaitReal([] { return DMM::todayDateNum == 14; }));
    SaveData::Data* d = PlayerRecord();
    d->chancePoint = 5;
    d->dailyGetPoint = 0;
    Tap("DailyMissionButton");
    ASSERT_TRUE(WaitReal([&] { return ShownAndIdle("DailyMission"); }));
    auto* m = engine::FindObjectOfType<DMM>();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(WaitReal([&] { return !m->loadObj->activeSelf(); }));
    EXPECT_EQ(local.RequestsTo("user/GetMst_Mission").size(), 1u);
    EXPECT_EQ(local.RequestsTo("user/GetDailyGameNum").size(), 1u);
    EXPECT_EQ(DMM::selectDateNum, 14);

    // The mission of today that a driven human clears most easily.
    const int easiest[] = {7, 4, 8, 1, 3, 5, 9, 10, 11, 12, 13, 6, 2};
    int num = 0;
    for (int goal : easiest) {
        const std::optional<Mst_Mission>* ms[] = {&DMM::mission1, &DMM::mission2, &DMM::mission3};
        for (int k = 0; k < 3 && !num; ++k)
            if (*ms[k] && (*ms[k])->mission == goal) num = k + 1;
        if (num) break;
    }
    ASSERT_GT(num, 0);
    const int lives = d->chancePoint;

    // The games are dealt from a fixed seed, whatever the screens before them drew.
    engine::Random::InitState(3);
    bool cleared = false;
    for (int series = 0; series < 8 && !cleared; ++series) {
        ASSERT_TRUE(ShownAndIdle("DailyMission"));
        m = engine::FindObjectOfType<DMM>();
        ASSERT_TRUE(Until(
            "the calendar to take taps",
            [&] { return !m->animationFlag && !m->loadObj->activeSelf(); }, 64 * 10));
        Tap("Mission" + std::to_string(num));
        ASSERT_TRUE(m->ruleWindow->window->openFlag()) << "mission " << num;
        ASSERT_TRUE(Until(
            "the rule window to finish opening",
            [&] { return !m->ruleWindow->window->InTransition(); }, 200));
        Tap("RuleWindow/Window/StartButton");
        ASSERT_TRUE(WaitReal([&] { return ShownAndIdle("DailyMissionGame"); }));
        // One life for the series (lives also come back with time during long series).
        if (series == 0) {
            EXPECT_EQ(d->chancePoint, lives - 1);
        }
        // The games of the series, each a load of the scene.
        while (true) {
            auto* screen = engine::FindObjectOfType<DM_ModeManager>();
            ASSERT_NE(screen, nullptr);
            engine::Ref<DM_ModeManager> ref(screen);
            ASSERT_TRUE(RunUntil(
                [&] {
                    DriveHuman();
                    return !ref || ref->clearFlag;
                },
                64 * 60 * 20))
                << "the game did not end: " <<
                [] {
                    auto* gm = engine::FindObjectOfType<GameManager>();
                    if (!gm) return std::string("no controller");
                    return "phase " + std::to_string(static_cast<int>(gm->phase())) + " turn " +
                           std::to_string(static_cast<int>(gm->turn)) + " hand " +
                           std::to_string(gm->player->hand.size()) + " mode " +
                           std::to_string(static_cast<int>(gm->player->messageMode)) + " screen " +
                           std::to_string(static_cast<int>(
                               engine::FindObjectOfType<DM_ModeManager>()->gameMode));
                }();
            const bool over = ref->missionClearFlag || ref->missionFailedFlag;
            cleared = ref->missionClearFlag;
            ASSERT_TRUE(ResultUnfolded(*ref));
            Tap("ResultButton");
            const std::string next = over ? "DailyMission" : "DailyMissionGame";
            ASSERT_TRUE(WaitReal([&] { return ShownAndIdle(next) && !ref; })) << next;
            if (over) break;
        }
    }
    ASSERT_TRUE(cleared) << "no series of the mission was cleared";
    // Back on the calendar: the medal sequence runs, then the day shows its stamp.
    m = engine::FindObjectOfType<DMM>();
    ASSERT_TRUE(RunUntil([&] { return !m->animationFlag; }, 64 * 10));
    const std::string marks = SaveData::instance->oRMAccess->GetDailyMissionClear(2026, 2, 14);
    EXPECT_EQ(marks[static_cast<size_t>(num - 1)], '1');
    DailyButton* today = m->weekColumns[6][1].get();
    EXPECT_EQ(today->dayNumber, 14);
    EXPECT_EQ(today->dailyStamp->spriteName, "medal_3_3");
    EXPECT_TRUE(today->dailyStamp->gameObject()->activeSelf());
    EXPECT_TRUE(m->lifeGetWindow->openFlag());
    ASSERT_TRUE(WaitReal([&] { return !local.RequestsTo("battle/insertUserScore").empty(); }));
    auto report = local.RequestsTo("battle/insertUserScore").back();
    EXPECT_EQ(report.Field("user_value01"), "5");
    EXPECT_EQ(report.Field("user_value03"), "1");
    // The report went through: nothing is pending any more.
    ASSERT_TRUE(WaitReal([&] { return d->dailyGetPoint == 0; }));
    EXPECT_GE(local.RequestsTo("history/insertUserAction2_2").size(), 2u);
}

}  // namespace
}  // namespace modestest
