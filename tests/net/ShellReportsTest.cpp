// The game's own requests reach the local server through the request layer: the title's
// date, the play log of a pause and the player record's play-lock report.
#include "NetTestSupport.h"
#include "modes/DailyMissionManager.h"

namespace nettest {
namespace {

// Both tests start the game up to its title through the shared fixture. The first then reads back
// the requests the local server recorded, waiting for each one because it arrives some time after
// the call that causes it; the second takes the server away before the start.
class ShellReportsTest : public NetTest {};

TEST_F(ShellReportsTest, TitleDatePlayLogAndPlayLockReportArrive) {
    // Set before the title is reached, so the date answer finds a receiver; the copied fields are
    // what the checks below read.
    TitleManager::links().saverDate = [](const TitleManager::SaverDate& d) {
        DailyMissionManager::todayYearNum = d.year;
        DailyMissionManager::todayMonthNum = d.month;
        DailyMissionManager::todayDateNum = d.day;
    };
    DailyMissionManager::todayYearNum = 0;
    ReachTitle();
    ASSERT_TRUE(WaitFor([] { return DailyMissionManager::todayDateNum == 14; }));
    EXPECT_EQ(DailyMissionManager::todayMonthNum, 2);
    auto dates = server.RequestsTo("/BrimwaterWeb/rest/user/GetSaverDate");
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_EQ(dates[0].fields, (localserver::Fields{{"device_id", Global::deviceId}}));

    rt->SendApplicationPause(true);
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("history/insertUserLogin").empty(); }));
    auto log = server.RequestsTo("history/insertUserLogin")[0];
    // Only the names and their order are compared here, so the play time and user values may
    // differ from run to run.
    std::vector<std::string> keys;
    for (const auto& [k, v] : log.fields) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"device_id", "total_playtime", "user_value01",
                                              "user_value02", "app_ver"}));
    EXPECT_EQ(log.Field("app_ver"), "2");

    // The 35 set here must come back as action_state01 in the report.
    SaveData::instance->data.playLockStage = 35;
    SaveData::instance->AddPlayLockStage(SaveData::PlayUnlockType::Diamond);
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("history/insertUserAction").empty(); }));
    auto lock = server.RequestsTo("history/insertUserAction")[0];
    EXPECT_EQ(lock.fields, (localserver::Fields{{"device_id", Global::deviceId},
                                                {"action_category", "9"},
                                                {"action_state01", "35"},
                                                {"action_state02", "4"},
                                                {"action_state03", "0"},
                                                {"app_ver", "2"}}));
}

TEST_F(ShellReportsTest, WithTheServerStoppedTheTitleStillComes) {
    server.Stop();
    ReachTitle();
    // Runs on past the title, so a failed request that changed the scene late would show.
    Frames(10);
    EXPECT_EQ(ActiveScene(), "Title");
}

}  // namespace
}  // namespace nettest
