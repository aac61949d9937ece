// The game in its window as a player meets it: started the way scripts/play.sh starts it (the
// local server, a fresh data directory) in a window of SDL's offscreen video driver, and
// driven only by SDL events pushed into the window: clicks at the screen place of a widget's
// collider (button down and up before the next frame), the back key pressed for less than a
// frame. Every step checks that the screen answered as the tap means: the active scene, the
// open window, a counter. With DAIFUGO_SHOTS=DIR each screen is kept as DIR/walk-*.png.
#include <SDL.h>
#include <engine/Device.h>

#include <cstdio>
#include <optional>
#include <string>

#include "modes/DM_ModeManager.h"
#include "modes/DailyMissionManager.h"
#include "modes/StageModeManager.h"
#include "net/RankingManagerOld.h"
#include "tests/net/RawHttp.h"
#include "tests/sdl/WindowWalk.h"
#include "ui/MessageWindow.h"

namespace {

using engine::GameObject;
using sdltest::Walk;
using sdltest::WindowWalk;

class WindowWalkTest : public WindowWalk, public ::testing::WithParamInterface<Walk> {};

TEST_P(WindowWalkTest, EveryTitleButtonAndPopupAnswersTheWindow) {
    const Walk walk = GetParam();
    Start(walk);
    if (!window) return;
    FirstStart(walk);
    if (HasFatalFailure()) return;

    // The back key on the bare title asks whether to quit; "no" stays.
    QuickKey(SDLK_ESCAPE);
    ASSERT_TRUE(Until("the quit question", [] { return QuitQuestionShown(); }));
    ASSERT_TRUE(engine::Device::Current().PressLabel(walk.japanese ? "いいえ" : "No"));
    Step();
    EXPECT_TRUE(Settled("Title"));

    // The title's pop-ups: each opens on its button and closes on its own.
    Tap("PresentButton");
    ASSERT_TRUE(Until("the gift box", [] { return Open("GiftWindow"); }));
    Shot("gifts");
    if (walk.server) {
        // The first present (the server's 5 jewels) is taken by its button.
        ASSERT_TRUE(Until("the presents", [] { return Widget("GetButton", "GiftWindow"); }));
        const int jewels = Record().diamondPoint;
        Tap("GetButton", "GiftWindow");
        EXPECT_TRUE(Until("the present's jewels", [&] { return Record().diamondPoint > jewels; }));
        Shot("gift-taken");
    }
    Tap("CloseButton", "GiftWindow");
    ASSERT_TRUE(Until("the gift box to close", [] { return Closed("GiftWindow"); }));

    Tap("AndroidMoreButton");
    ASSERT_TRUE(Until("the settings", [] { return Open("SettingWindow"); }));
    Shot("settings");
    // The account screens of the settings, each closed by the back key or its close button.
    Tap("NameButton");
    ASSERT_TRUE(Until("the name dialog", [] { return Open("NameInputWindow"); }));
    Shot("name");
    QuickKey(SDLK_ESCAPE);
    ASSERT_TRUE(Until("the name dialog to close", [] { return Closed("NameInputWindow"); }));
    EXPECT_TRUE(Open("SettingWindow")) << "one back key closes one pop-up";
    Tap("InputCodeButton");
    ASSERT_TRUE(Until("the code entry", [] { return Open("ChangeWindow"); }));
    Shot("code-entry");
    Tap("CloseButton", "ChangeWindow");
    ASSERT_TRUE(Until("the code entry to close", [] { return Closed("ChangeWindow"); }));
    Tap("IssueCodeButton");
    const char* issued = walk.server ? "CodeWindow" : "ErrorWindow";
    // The request's wait notice has gone (while it closes, the screen and the key are its).
    ASSERT_TRUE(Until(issued, [&] { return Open(issued) && Closed("WaitWindow"); }));
    Shot(walk.server ? "code-issued" : "code-offline");
    QuickKey(SDLK_ESCAPE);
    ASSERT_TRUE(Until("the code window to close", [&] { return Closed(issued); }));
    Tap("ContactButton");
    ASSERT_TRUE(Until("the contact form", [] { return Open("ContactWindow"); }));
    Shot("contact");
    QuickKey(SDLK_ESCAPE);
    ASSERT_TRUE(Until("the contact form to close", [] { return Closed("ContactWindow"); }));
    // A held back key closes the settings as well.
    HeldKey(SDLK_ESCAPE, 10);
    ASSERT_TRUE(Until("the settings to close", [] { return Closed("SettingWindow"); }));
    EXPECT_FALSE(QuitQuestionShown());

    Tap("LifePointBuyButton");
    ASSERT_TRUE(Until("the life shop", [] { return Open("BuyDiamondWindow"); }));
    Shot("buy-lives");
    QuickKey(SDLK_ESCAPE);
    ASSERT_TRUE(Until("the life shop to close", [] { return Closed("BuyDiamondWindow"); }));

    // The install rewards: the list of apps (or the word that there are none) and its close.
    Tap("RewardButton");
    ASSERT_TRUE(Until("the install rewards", [] { return Open("RewardList"); }));
    Shot("install-rewards");
    Tap("CloseButton", "RewardList");
    ASSERT_TRUE(Until("the install rewards to close", [] { return Closed("RewardList"); }));

    // Every screen button leads somewhere, and the back key leads back.
    ThereAndBack("ModeSelectButton", "ModeSelect");
    ThereAndBack("DailyMissionButton", "DailyMission");
    ThereAndBack("RuleSettingButton", "RuleSetting");
    ThereAndBack("RuleButton", "Rule");
    ThereAndBack("RankingButton", "Ranking");
    ThereAndBack("RecordButton", "Record");
}

// Scores of three other players on the local server, for the classic ranking's periods: two
// of yesterday, one of today, and a star score.
void RivalsOnTheServer(localserver::LocalServer& server) {
    const std::string main = "/BrimwaterWeb/rest/";
    auto post = [&](const std::string& path, const rawhttp::Fields& fields) {
        EXPECT_EQ(rawhttp::Post(server.port(), main + path, fields).status, 200) << path;
    };
    const localserver::Date today = server.Today();
    const struct {
        const char* device;
        const char* name;
        const char* country;
        int score;
        bool yesterday;
    } rivals[] = {{"rival-a", "Hanako", "jp", 300, true},
                  {"rival-b", "Alex", "us", 200, true},
                  {"rival-c", "ゆうき", "jp", 120, false}};
    for (const auto& r : rivals) {
        post("user/updateUserStatus", {{"device_id", r.device},
                                       {"app_ver", "1"},
                                       {"user_name", r.name},
                                       {"country_code", r.country}});
        if (r.yesterday) {
            localserver::Date day = today;
            day.day -= 1;  // the fixture's day is not the first of a month
            server.SetToday(day);
        }
        post("battle/insertUserScore", {{"device_id", r.device},
                                        {"user_value01", std::to_string(r.score)},
                                        {"user_value03", "2"}});
        server.SetToday(today);
    }
    post("battle/updateUserScore2", {{"device_id", "rival-a"},
                                     {"category_id", "2"},
                                     {"user_score", "42"},
                                     {"user_score2", "14"}});
}

// The classic ranking's tabs, each tapped in the window: every source and every period asks
// the server for its own list and shows it, the chosen tab uncovered and the others covered, an
// empty list saying so. Offline each tab answers with the network error.
TEST_P(WindowWalkTest, TheClassicRankingsTabsEachAskForTheirListAndShowIt) {
    const Walk walk = GetParam();
    if (walk.server) RivalsOnTheServer(server);
    Start(walk);
    if (!window) return;
    FirstStart(walk);
    if (HasFatalFailure()) return;
    Tap("RankingButton");
    ASSERT_TRUE(Until("the ranking", [] { return Settled("Ranking"); }));
    Tap("OldRankingButton");
    ASSERT_TRUE(Until("the classic ranking", [] { return Open("RankingOld"); }));
    auto* old = engine::FindObjectOfType<RankingManagerOld>();
    ASSERT_NE(old, nullptr);
    // The first opening asks for a name, typed in the window.
    if (Until(
            "the name question", [] { return Open("NameInputWindowOld"); }, 2)) {
        Tap("InputName", "NameInputWindowOld");
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::snprintf(text.text.text, sizeof text.text.text, "%s", "Walker");
        Push(text);
        Step();
        Tap("OkButton", "NameInputWindowOld");
        ASSERT_TRUE(
            Until("the name question to close", [] { return Closed("NameInputWindowOld"); }));
    }
    const std::string networkError = walk.japanese ? "通信エラー" : "Network error";
    const std::string emptyList =
        walk.japanese ? "このランキングには\nまだ誰もいません" : "No one is in this ranking yet.";
    // Offline the first list's network error has closed on the taps of the name.
    ASSERT_TRUE(Until("the first list", [&] {
        return !walk.server ||
               (old->selfRankEntity->activeSelf() && !old->messageWindow->activeSelf());
    }));
    Shot("classic-ranking");
    const char* list = "battle/loadRankingList";
    const char* stars = "battle/loadStarRankingList";
    const struct {
        const char* tab;
        const char* under;
        const char* endpoint;
        const char* period;  // sent with the world list
        size_t rows;         // of the rivals above; the walker has no score
    } steps[] = {
        {"Yesterday", "PeriodEntity", list, "2", 2}, {"All", "PeriodEntity", list, "0", 3},
        {"Today", "PeriodEntity", list, "1", 1},     {"StarTab", "RankingOld", stars, "", 1},
        {"LocalTab", "RankingOld", list, "1", 0},    {"WorldTab", "RankingOld", list, "1", 1},
        {"Yesterday", "PeriodEntity", list, "2", 2}, {"LocalTab", "RankingOld", list, "2", 0},
        {"StarTab", "RankingOld", stars, "", 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("tab ") + step.tab);
        const size_t asked = server.RequestsTo(step.endpoint).size();
        Tap(step.tab, step.under);
        if (walk.server) {
            ASSERT_TRUE(Until(std::string("the list of ") + step.tab, [&] {
                return server.RequestsTo(step.endpoint).size() == asked + 1 &&
                       !old->messageWindow->activeSelf() && NothingInFlight();
            }));
            if (*step.period) {
                EXPECT_EQ(server.RequestsTo(step.endpoint).back().Field("period"), step.period);
            }
            EXPECT_EQ(old->indexList.size(), step.rows);
            EXPECT_EQ(old->emptyLabel->gameObject()->activeInHierarchy(), step.rows == 0);
            if (step.rows == 0) {
                EXPECT_EQ(old->emptyLabel->text, emptyList);
            }
        } else {
            // No server: the tab is chosen all the same and the screen says why no list came.
            Step();
            EXPECT_TRUE(old->messageWindow->activeInHierarchy());
            EXPECT_EQ(old->messageText->text, networkError);
        }
        // The chosen tab is the one uncovered: of the sources, and of the world list's periods.
        const bool local = std::string(step.tab) == "LocalTab";
        const bool star = std::string(step.endpoint) == stars;
        EXPECT_EQ(old->localFilter->activeSelf(), !local);
        EXPECT_EQ(old->starFilter->activeSelf(), !star);
        EXPECT_EQ(old->worldFilter->activeSelf(), local || star);
        EXPECT_EQ(old->periodEntity->activeSelf(), !local && !star);
        if (!local && !star) {
            EXPECT_EQ(old->todayFilter->activeSelf(), std::string(step.period) != "1");
            EXPECT_EQ(old->yesterdayFilter->activeSelf(), std::string(step.period) != "2");
            EXPECT_EQ(old->allFillter->activeSelf(), std::string(step.period) != "0");
        }
        Shot(std::string("classic-") + step.tab + (*step.period ? step.period : ""));
    }
    // Offline the error closes on the next tap, one on the screen's title.
    if (!walk.server) {
        Click(PixelOf(old->transform()->Find("Title")->gameObject()));
        EXPECT_FALSE(old->messageWindow->activeSelf());
    }
}

// A whole free match from the title, every card and button of the human seat tapped.
TEST_F(WindowWalk, AFreeMatchPlayedByTaps) {
    Start({true, true});
    if (!window) return;
    FirstStart({true, true});
    if (HasFatalFailure()) return;
    const int lives = Record().chancePoint;
    Tap("PlayButton");
    ASSERT_TRUE(Until("the match", [] { return Settled("Stage"); }));
    EXPECT_EQ(Record().chancePoint, lives - 1) << "a match costs a life";
    Shot("match");

    // The menu: by its button, and by the back key.
    Tap("MenuButton");
    ASSERT_TRUE(Until("the match menu", [] { return Open("MenuWindow"); }));
    Shot("match-menu");
    Tap("CloseButton", "MenuWindow");
    ASSERT_TRUE(Until("the match menu to close", [] { return Closed("MenuWindow"); }));
    QuickKey(SDLK_ESCAPE);
    ASSERT_TRUE(Until("the match menu on the back key", [] { return Open("MenuWindow"); }));
    Tap("CloseButton", "MenuWindow");
    ASSERT_TRUE(Until("the match menu to close", [] { return Closed("MenuWindow"); }));

    auto* screen = engine::FindObjectOfType<StageModeManager>();
    ASSERT_NE(screen, nullptr);
    engine::Ref<StageModeManager> ref(screen);
    PlayByTaps(ref);
    if (HasFatalFailure()) return;
    Shot("match-result");
    Tap("ResultBackButton");
    ASSERT_TRUE(Until("the title after the match", [] { return Settled("Title"); }));
}

// A daily mission of today from the calendar to its end (cleared or failed), every game of
// its series played by taps, and back to the title.
TEST_F(WindowWalk, ADailyMissionToItsEnd) {
    Start({true, true});
    if (!window) return;
    FirstStart({true, true});
    if (HasFatalFailure()) return;
    using DMM = DailyMissionManager;
    DMM* calendar = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCalendar(calendar));
    Shot("calendar");
    // Today's mission of the shortest series.
    const std::optional<Mst_Mission>* missions[] = {&DMM::mission1, &DMM::mission2, &DMM::mission3};
    int num = 0;
    for (int k = 0; k < 3; ++k)
        if (*missions[k] && (!num || (*missions[k])->game < (*missions[num - 1])->game))
            num = k + 1;
    ASSERT_GT(num, 0) << "today has missions";
    Tap("Mission" + std::to_string(num));
    ASSERT_TRUE(
        Until("the mission's briefing", [&] { return Shown(calendar->ruleWindow->window.get()); }));
    Shot("mission-briefing");
    const int lives = Record().chancePoint;
    Tap("StartButton", "RuleWindow");
    ASSERT_TRUE(Until("the mission's game", [] { return Settled("DailyMissionGame"); }));
    EXPECT_EQ(Record().chancePoint, lives - 1) << "one life for the series";
    for (int game = 1;; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        ASSERT_LE(game, 10) << "the series never ends";
        auto* screen = engine::FindObjectOfType<DM_ModeManager>();
        ASSERT_NE(screen, nullptr);
        engine::Ref<DM_ModeManager> ref(screen);
        PlayByTaps(ref);
        if (HasFatalFailure()) return;
        const bool over = ref->missionClearFlag || ref->missionFailedFlag;
        Shot("mission-result-" + std::to_string(game));
        if (over) {
            // The series' end is told in a box over the result: closed first, it alone
            // takes the taps while it is up.
            ASSERT_TRUE(Until("the mission's end box", [] { return Open("MissionWindow"); }));
            Tap("CloseButton", "MissionWindow");
            ASSERT_TRUE(Until("the end box to close", [] { return Closed("MissionWindow"); }));
        }
        Tap("ResultButton");
        const std::string next = over ? "DailyMission" : "DailyMissionGame";
        ASSERT_TRUE(Until(next + " after the result", [&] { return !ref && Settled(next); }));
        if (over) break;
    }
    calendar = engine::FindObjectOfType<DMM>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(Until("the calendar after the series", [&] { return !calendar->animationFlag; }));
    Shot("calendar-after");
    QuickKey(SDLK_ESCAPE);
    ASSERT_TRUE(Until("the title", [] { return Settled("Title"); }));
}

INSTANTIATE_TEST_SUITE_P(Walks, WindowWalkTest,
                         ::testing::Values(Walk{true, true}, Walk{false, true}, Walk{true, false},
                                           Walk{false, false}),
                         sdltest::WalkName);

}  // namespace
