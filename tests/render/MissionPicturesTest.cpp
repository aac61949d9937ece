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
#include "RenderFixture.h"
#include "app/render/Art.h"
#include "app/render/Offscreen.h"
#include "data/PlayerDataObjects.h"
#include "match/DM_GameManager.h"
#include "match/GamePlayer.h"
#include "modes/DM_ModeManager.h"
#include "modes/DailyMissionManager.h"
#include "modes/RuleExplainTexts.h"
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
    // A series of three games of the goal, the human starting as millionaire.
    static Mst_Mission Series(int id, int goal) {
        Mst_Mission mission;
        mission.id = id;
        mission.mission = goal;
        mission.game = 3;
        mission.rank = 2;
        mission.cpu_1_rank = 1;
        mission.cpu_2_rank = 3;
        mission.cpu_3_rank = 4;
        DM_GameManager::mission = mission;
        return mission;
    }
    // The game ends with the human second, the computers first, third and fourth.
    static void SecondPlace(DM_GameManager& gm) {
        int next = 1;
        for (GamePlayer* p : {gm.cpu1.get(), gm.cpu2.get(), gm.cpu3.get()}) {
            if (next == 2) ++next;
            p->rank = next++;
        }
        gm.player->rank = 2;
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
    // The longest month's name stays clear of the next-month button.
    m->viewYearNum = 2025;
    m->viewMonthNum = 12;
    m->SetCalendar();
    Shoot("calendar_december_" + lang);
    m->viewYearNum = 2026;
    m->viewMonthNum = 2;
    m->SetCalendar();
    // The selected cell keeps what it shows: today's stamp, and the number of a day without
    // a medal, are drawn over the selection's light.
    for (DailyButton* cell : {today, m->weekColumns[5][1].get()}) {
        SCOPED_TRACE(cell->dayNumber);
        cell->OnClick();
        Frames(1);
        ASSERT_TRUE(cell->SelectFrame->isActiveAndEnabled());
        render::OffscreenCanvas canvas(rendertest::SharedFonts());
        canvas.Draw(*rt);
        const looktest::Box b = looktest::OnPicture(*cell->SelectFrame);
        const render::Rgba light =
            canvas.Pixel(static_cast<int>(b.x0) + 6, static_cast<int>(b.y0) + 6);
        int marks = 0;
        for (int y = static_cast<int>(b.y0) + 8; y < static_cast<int>(b.y1) - 8; ++y)
            for (int x = static_cast<int>(b.x0) + 8; x < static_cast<int>(b.x1) - 8; ++x)
                if (!rendertest::Near(canvas.Pixel(x, y), light, 60)) ++marks;
        EXPECT_GT(marks, 40) << "the selected cell shows neither its number nor its stamp";
    }
    today->OnClick();
    m->SelectMission("2");
    ASSERT_TRUE(Opened(m->ruleWindow->window.get(), "the briefing to open"));
    ASSERT_TRUE(m->ruleWindow->window->openFlag());
    Shoot("briefing_" + lang);
    m->ruleWindow->window->Close();
    ASSERT_TRUE(Closed(m->ruleWindow->window.get(), "the briefing to close"));
    m->OpenRule();
    ASSERT_TRUE(Opened(m->paperWindow.get(), "the rule papers to open"));
    // The page carries its words.
    EXPECT_EQ(m->ruleLoader->textLabel->text, rule_explain::MissionPaper(0, language == 0));
    Shoot("papers_" + lang);
}

TEST_P(MissionPicturesTest, MissionGameShowsTheGoalAndTheMissionResult) {
    const int language = GetParam();
    Prefs::SetInt("Setting_Language_Key", language);
    Prefs::SetInt("Setting_Language_Button_Key", language);
    StoreMonth();
    // The longest goal text in English.
    const Mst_Mission mission = Series(5, language == 0 ? 5 : 13);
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
    SecondPlace(*gm);
    screen->mission_revolution_condition = true;
    screen->mission_card_condition = true;
    screen->gameMode = GameMode::Result;
    ASSERT_TRUE(Opened(screen->missionWindow.get(), "the mission window to open"));
    EXPECT_TRUE(screen->missionClearFlag);
    EXPECT_TRUE(screen->missionWindow->openFlag());
    Shoot("mission_result_" + lang, false);
}

// A series tells where it stands: the game of the series over the table, the games left on
// the result of a game that does not decide the mission, and the failure (its window, its
// words and a way back to the calendar) after the last game without the goal.
TEST_P(MissionPicturesTest, MissionSeriesShowsTheGamesLeftAndItsFailure) {
    const int language = GetParam();
    const bool jp = language == 0;
    Prefs::SetInt("Setting_Language_Key", language);
    Prefs::SetInt("Setting_Language_Button_Key", language);
    StoreMonth();
    Series(1, 1);  // grand millionaire within the series
    render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    const std::string lang = jp ? "jp" : "en";
    for (int game : {1, 3}) {
        SCOPED_TRACE(game);
        DM_GameManager::gameCount = game;
        ASSERT_TRUE(rt->LoadScene("DailyMissionGame", LoadSceneMode::Single));
        HeadlessDriver::Run(*rt, 64 * 20, [&] {
            auto* gm = rt->FindObjectOfType<DM_GameManager>();
            return gm && gm->phase() == GameMode::Game;
        });
        auto* screen = rt->FindObjectOfType<DM_ModeManager>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->progressLabel);
        EXPECT_EQ(screen->progressLabel->text,
                  (jp ? "ゲーム " : "Game ") + std::to_string(game) + "/3");
        // The human second: no first place, so no clear.
        auto* gm = rt->FindObjectOfType<DM_GameManager>();
        SecondPlace(*gm);
        screen->gameMode = GameMode::Result;
        ASSERT_TRUE(Until(
            "the result", [&] { return screen->clearFlag; }, 64 * 5));
        EXPECT_FALSE(screen->missionClearFlag);
        if (game == 1) {
            EXPECT_FALSE(screen->missionFailedFlag);
            EXPECT_EQ(screen->resultProgressLabel->text,
                      jp ? "ミッション続行：あと2ゲーム" : "The mission goes on: 2 games left");
            EXPECT_EQ(screen->resultbuttonLabel->text, jp ? "次へ" : "Next");
            Frames(64 * 2);
            EXPECT_FALSE(screen->missionWindow->openFlag());
            Shoot("series_next_" + lang, false);
            continue;
        }
        EXPECT_TRUE(screen->missionFailedFlag);
        ASSERT_TRUE(Opened(screen->missionWindow.get(), "the mission window to open"));
        EXPECT_EQ(screen->missionLogo->spriteName, "tx_mission_2");
        EXPECT_EQ(screen->resultProgressLabel->text, jp ? "ミッション失敗" : "Mission failed");
        EXPECT_EQ(screen->resultbuttonLabel->text, jp ? "カレンダーへ" : "Calendar");
        Shoot("series_failed_" + lang, false);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MissionPicturesTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Japanese" : "English"; });

}  // namespace
