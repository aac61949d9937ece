// Pictures of the daily-mission calendar, its briefing and its rule papers in both
// languages, saved as PNG files (into $DAIFUGO_PICTURES when set): every sprite shown is drawn
// from its name, none as a box showing the name, and every widget lies inside the picture.
#include <engine/Camera.h>
#include <engine/Headless.h>
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "LookChecks.h"
#include "app/render/Art.h"
#include "app/render/Offscreen.h"
#include "data/PlayerDataObjects.h"
#include "match/DM_GameManager.h"
#include "match/GamePlayer.h"
#include "modes/DM_ModeManager.h"
#include "modes/DailyMissionManager.h"
#include "render/TestEnv.h"
#include "support/TestSupport.h"

namespace {

using namespace engine;

class MissionPicturesTest : public testsupport::RuntimeTest,
                            public ::testing::WithParamInterface<int> {
protected:
    testsupport::TempDir dir;

    void SetUp() override {
        SetDataDirectory(dir.path() / "share");
        Prefs::Reset();
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        rt.reset();
        SetDataDirectory({});
        Prefs::Reset();
    }
    // The player data with a stored month of missions and a few cleared days.
    void StoreMonth() {
        PlayerDataObjects o = BuildPlayerDataObjects();
        Frames(1);
        ORMAccess* orm = o.oRMAccess;
        MstMissionJson missions;
        for (int id = 1; id <= 15; ++id) {
            Mst_Mission m;
            m.id = id;
            m.mission = 1 + (id - 1) % 13;
            m.rank = 1 + id % 5;
            m.game = 3;
            m.r_joker = id % 2;
            m.r_eight_enders = 1;
            m.r_sequence = (id / 2) % 2;
            missions.mstMissionList.push_back(m);
        }
        ASSERT_TRUE(orm->UpdateMst_Mission(missions));
        Prefs::SetInt(DailyMissionManager::MissionMstVerKey, DailyMissionManager::mstver);
        DailyMissionJson row;
        row.year = 2026;
        row.month = 2;
        std::string text;
        for (int d = 1; d <= 31; ++d) {
            const int a = 1 + d % 13;
            text += (d > 1 ? "&" : "") + std::to_string(a) + "_" + std::to_string(a + 1) + "_" +
                    std::to_string(a + 2);
        }
        row.mission = text;
        ASSERT_TRUE(orm->UpdateDailyMissionLast(row));
        orm->UpdateDailyMissionClear(2026, 2, 3, "101");
        orm->UpdateDailyMissionClear(2026, 2, 9, "100");
        orm->UpdateDailyMissionClear(2026, 2, 11, "111");
        orm->UpdateDailyMissionClear(2026, 2, 14, "010");
        DailyMissionManager::todayYearNum = DailyMissionManager::selectYearNum = 2026;
        DailyMissionManager::todayMonthNum = DailyMissionManager::selectMonthNum = 2;
        DailyMissionManager::todayDateNum = DailyMissionManager::selectDateNum = 14;
    }
    // Run until `w` has finished opening, or closing.
    ::testing::AssertionResult Opened(MessageWindow* w, const char* what) {
        return Until(
            what, [w] { return w->openFlag() && !w->InTransition(); }, 64 * 5);
    }
    ::testing::AssertionResult Closed(MessageWindow* w, const char* what) {
        return Until(
            what, [w] { return !w->openFlag() && !w->InTransition(); }, 64 * 5);
    }
    // `inside`: also every sprite lies inside the picture.
    void Shoot(const std::string& name, bool inside = true) {
        Frames(2);
        render::OffscreenCanvas canvas(rendertest::SharedFonts());
        ASSERT_TRUE(canvas.ok()) << canvas.error();
        canvas.Draw(*rt);
        const char* out = std::getenv("DAIFUGO_PICTURES");
        const std::string path = (out ? std::string(out) : dir.str()) + "/" + name + ".png";
        std::string err;
        EXPECT_TRUE(render::WritePng(path, canvas.surface(), &err)) << err;
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        int shown = 0;
        for (UISprite* sprite : rt->FindObjectsOfType<UISprite>()) {
            if (!sprite->isActiveAndEnabled()) continue;
            ++shown;
            EXPECT_NE(render::DescribeSprite(sprite->spriteName).kind, render::ArtKind::Unknown)
                << sprite->spriteName << " on " << sprite->gameObject()->name();
            // Inside the 9:16 picture (480 x 800 design units around the centre).
            const Vector2 off = sprite->pivotOffset();
            const float s = cam->orthographicSize / 400.0f;
            if (!inside) continue;
            for (float u : {0.0f, 1.0f})
                for (float v : {0.0f, 1.0f}) {
                    const Vector3 corner =
                        sprite->transform()->TransformPoint(
                            {off.x + u * static_cast<float>(sprite->width),
                             off.y + v * static_cast<float>(sprite->height), 0}) -
                        cam->transform()->position();
                    EXPECT_LE(std::abs(corner.x / s), 241) << sprite->gameObject()->name();
                    EXPECT_LE(std::abs(corner.y / s), 401) << sprite->gameObject()->name();
                }
        }
        EXPECT_GT(shown, 30);
        // And what every screen meets: inside the 9:16 picture, letters in their boxes.
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
        looktest::ExpectFinishedPicture(*rt, canvas, "mission_" + name);
    }
};

TEST_P(MissionPicturesTest, CalendarBriefingAndPapersDrawEveryPictureFromItsName) {
    const int language = GetParam();
    Prefs::SetInt("Setting_Language_Key", language);
    Prefs::SetInt("Setting_Language_Button_Key", language);
    StoreMonth();
    render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    ASSERT_TRUE(rt->LoadScene("DailyMission", LoadSceneMode::Single));
    Frames(2);
    auto* m = rt->FindObjectOfType<DailyMissionManager>();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->viewMonthNum, 2);
    // Today (the 14th, a Saturday) is selected and shows its bronze stamp.
    DailyButton* today = m->weekColumns[6][1].get();
    ASSERT_EQ(today->dayNumber, 14);
    EXPECT_TRUE(today->SelectFrame->isActiveAndEnabled());
    EXPECT_TRUE(today->dailyStamp->isActiveAndEnabled());
    const std::string lang = language == 0 ? "jp" : "en";
    Shoot("calendar_" + lang);
    m->SelectMission("2");
    ASSERT_TRUE(Opened(m->ruleWindow->window.get(), "the briefing to open"));
    ASSERT_TRUE(m->ruleWindow->window->openFlag());
    Shoot("briefing_" + lang);
    m->ruleWindow->window->Close();
    ASSERT_TRUE(Closed(m->ruleWindow->window.get(), "the briefing to close"));
    m->OpenRule();
    ASSERT_TRUE(Opened(m->paperWindow.get(), "the rule papers to open"));
    Shoot("papers_" + lang);
}

TEST_P(MissionPicturesTest, MissionGameShowsTheGoalAndTheMissionResult) {
    const int language = GetParam();
    Prefs::SetInt("Setting_Language_Key", language);
    Prefs::SetInt("Setting_Language_Button_Key", language);
    StoreMonth();
    Mst_Mission mission;
    mission.id = 5;
    mission.mission = language == 0 ? 5 : 13;  // the longest goal text in English
    mission.game = 3;
    mission.rank = 2;
    mission.cpu_1_rank = 1;
    mission.cpu_2_rank = 3;
    mission.cpu_3_rank = 4;
    DM_GameManager::mission = mission;
    DM_GameManager::gameCount = 1;
    render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    ASSERT_TRUE(rt->LoadScene("DailyMissionGame", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 64 * 20, [&] {
        auto* gm = rt->FindObjectOfType<DM_GameManager>();
        return gm && gm->phase() == GameMode::Game && gm->turn == match::Turn::Player;
    });
    auto* screen = rt->FindObjectOfType<DM_ModeManager>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->missionLabel->text, DailyMissionManager::GoalText(mission.mission));
    const std::string lang = language == 0 ? "jp" : "en";
    Shoot("mission_game_" + lang, false);  // the table reaches past the edges
    // The end of the game: the human second after a revolution (goal 5) or finishing with a
    // card of 6 or more (goal 13) clears the mission.
    auto* gm = rt->FindObjectOfType<DM_GameManager>();
    int next = 1;
    for (GamePlayer* p : {gm->cpu1.get(), gm->cpu2.get(), gm->cpu3.get()}) {
        if (next == 2) ++next;
        p->rank = next++;
    }
    gm->player->rank = 2;
    screen->mission_revolution_condition = true;
    screen->mission_card_condition = true;
    screen->gameMode = GameMode::Result;
    ASSERT_TRUE(Opened(screen->missionWindow.get(), "the mission window to open"));
    EXPECT_TRUE(screen->missionClearFlag);
    EXPECT_TRUE(screen->missionWindow->openFlag());
    Shoot("mission_result_" + lang, false);
}

INSTANTIATE_TEST_SUITE_P(Languages, MissionPicturesTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Japanese" : "English"; });

}  // namespace
