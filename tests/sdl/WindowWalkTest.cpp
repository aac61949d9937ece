// The game in its window as a player meets it: started the way scripts/play.sh starts it (the
// local server, a fresh data directory) in a window of SDL's offscreen video driver, and
// driven only by SDL events pushed into the window: clicks at the screen place of a widget's
// collider (button down and up before the next frame), the back key pressed for less than a
// frame. Every step checks that the screen answered as the tap means: the active scene, the
// open window, a counter. With DAIFUGO_SHOTS=DIR each screen is kept as DIR/walk-*.png.
#include <SDL.h>
#include <engine/Camera.h>
#include <engine/Device.h>
#include <engine/SimulatedPhone.h>
#include <engine/Widgets.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/render/Offscreen.h"
#include "app/sdl/GameWindow.h"
#include "app/start/Startup.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "modes/DM_ModeManager.h"
#include "modes/DailyMissionManager.h"
#include "modes/StageModeManager.h"
#include "net/RankingManagerOld.h"
#include "render/LookChecks.h"
#include "render/TestEnv.h"
#include "shop/RouletteManager.h"
#include "support/HumanSeatDriver.h"
#include "tests/net/RawHttp.h"
#include "tests/sdl/WalkSupport.h"
#include "tests/sdl/WindowClicks.h"
#include "ui/MessageWindow.h"

namespace {

using engine::GameObject;
using sdltest::Walk;

class WindowWalk : public sdltest::OffscreenWalk {
protected:
    void Start(const Walk& walk) {
        // A player's build, as play.sh runs it.
        PlayerOnPhone(walk.japanese ? "JP" : "US");
        if (!walk.server) sdltest::NameNoServer();
        OpenWindow();
        if (!window) return;
        // Where the program starts: the permission step, which goes on to "Start".
        ASSERT_TRUE(engine::SceneManager::LoadScene(app::FirstScene()));
    }

    // ---- the window's side -------------------------------------------------------------

    // Frames until `pred` holds; false after `seconds` of real time, a bound for a loaded
    // machine (where a drawn frame may take a tenth of a second), not a measure: it passes as
    // soon as the condition holds. While a request is out, a short real pause lets the local
    // server answer.
    template <class P>
    ::testing::AssertionResult Until(const std::string& what, P pred, int seconds = 180) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until)
                return ::testing::AssertionFailure() << "waited " << seconds << " s for " << what
                                                     << ", in vain (scene " << ActiveScene() << ")";
            if (!StepOnce())
                return ::testing::AssertionFailure() << "the game quit while waiting for " << what;
            if (!NothingInFlight()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return ::testing::AssertionSuccess();
    }

    static engine::Vector2 ScreenAt(GameObject* go, engine::Vector3 world) {
        return sdltest::ScreenAt(go, world);
    }
    static engine::Vector2 ScreenOf(GameObject* go) { return sdltest::ScreenOf(go); }
    // The colour a kept picture (the whole screen at 450 x 800) shows at a screen point.
    render::Rgba ShotPixel(engine::Vector2 screen) const {
        const float scale = 800.0f / static_cast<float>(rt->screenHeight);
        return canvas->Pixel(
            static_cast<int>(screen.x * scale),
            static_cast<int>((static_cast<float>(rt->screenHeight) - screen.y) * scale));
    }
    // The active object of this name with a collider (under an object named `under`); of
    // several, the one highest on the screen.
    static GameObject* Widget(const std::string& name, const std::string& under = {}) {
        return sdltest::Widget(name, under);
    }
    void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        Click(PixelOf(go));
    }
    void Tap(const std::string& name, const std::string& under = {}) {
        GameObject* go = Widget(name, under);
        ASSERT_NE(go, nullptr) << "no button " << name << " under " << under << " in "
                               << ActiveScene();
        Click(PixelOf(go));
    }
    // A key held for `frames` frames.
    void HeldKey(SDL_Keycode sym, int frames) {
        Push(KeyEvent(SDL_KEYDOWN, sym));
        for (int i = 0; i < frames; ++i) Step();
        Push(KeyEvent(SDL_KEYUP, sym));
        Step();
    }

    void Shot(const std::string& name) {
        // Every screen the walk reaches is checked as the render tests check theirs: labels on
        // labels, buttons over cards or icons, windows without words or past their frame,
        // inputs that cannot be read.
        {
            SCOPED_TRACE("walk screen " + name);
            render::OffscreenCanvas look(rendertest::SharedFonts());
            ASSERT_TRUE(look.ok()) << look.error();
            look.Draw(*rt);
            looktest::ExpectTidyPicture(*rt, look);
        }
        if (!canvas || !canvas->ok()) return;
        canvas->Draw(*rt);
        // walk-<test>-<step>-<screen>.png
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string run = test->name();
        if (const size_t slash = run.rfind('/'); slash != std::string::npos)
            run = run.substr(slash + 1);
        char file[96];
        std::snprintf(file, sizeof file, "walk-%s-%02d-", run.c_str(), ++shotCount);
        std::string err;
        EXPECT_TRUE(render::WritePng(shots + "/" + file + name + ".png", canvas->surface(), &err))
            << err;
    }

    // ---- what the screen shows ---------------------------------------------------------

    static bool Settled(const std::string& name) { return SceneSettled(name); }
    static bool Shown(MessageWindow* w) {
        return w && w->openFlag() && !w->InTransition() && w->window &&
               w->window->activeInHierarchy();
    }
    static MessageWindow* WindowNamed(const std::string& name) {
        for (GameObject* go : engine::Runtime::Current().AllObjects())
            if (go->name() == name && !go->IsDestroyPending())
                if (auto* w = go->GetComponent<MessageWindow>()) return w;
        return nullptr;
    }
    static bool Open(const std::string& name) { return Shown(WindowNamed(name)); }
    static bool Closed(const std::string& name) {
        MessageWindow* w = WindowNamed(name);
        return !w || (!w->openFlag() && !w->InTransition());
    }
    static bool QuitQuestionShown() {
        for (const auto& d : engine::Device::Current().openDialogs())
            if (d.kind.find("AlertDialog") != std::string::npos || !d.buttons.empty())
                return d.title == "確認" || d.title == "Check";
        return false;
    }
    static RouletteManager* Roulette() { return engine::FindObjectOfType<RouletteManager>(); }
    static bool RouletteOpen() {
        RouletteManager* r = Roulette();
        return r && r->activeFalseObject && r->activeFalseObject->activeInHierarchy();
    }

    // The human seat played by taps: a card at a place of it no other card covers, the play
    // and pass buttons where they are drawn.
    testsupport::HumanSeatDriver TappingSeat() {
        testsupport::HumanSeatDriver driver{.prompts = true};
        driver.touch = [this](Card* card) {
            GameObject* go = card->gameObject();
            auto* box = go->GetComponent<engine::BoxCollider>();
            if (!box) return;
            for (float f : {-0.4f, 0.4f, -0.25f, 0.25f, 0.0f}) {
                const engine::Vector3 local{box->center.x + box->size.x * f, box->center.y, 0};
                const engine::Vector3 world = go->transform()->TransformPoint(local);
                bool covered = false;
                for (engine::BoxCollider* other : rt->FindObjectsOfType<engine::BoxCollider>())
                    if (other != box && other->enabled() &&
                        other->gameObject()->GetComponent<Card>() && other->ContainsWorld(world))
                        covered = true;
                if (covered) continue;
                Click(window->input().mapping().ToOutput(ScreenAt(go, world)));
                return;
            }
            Tap(go);
        };
        driver.press = [this](GamePlayer* human, bool right) {
            engine::UISprite* button = right ? human->rightButton.get() : human->leftButton.get();
            if (button && button->gameObject()->activeInHierarchy()) Tap(button->gameObject());
        };
        return driver;
    }
    // Plays the game of a match screen to its end by taps, until its result has unfolded.
    template <class S>
    void PlayByTaps(const engine::Ref<S>& screen) {
        testsupport::HumanSeatDriver driver = TappingSeat();
        ASSERT_TRUE(Until(
            "the game to end",
            [&] {
                driver.Step();
                return !screen || screen->clearFlag;
            },
            120));
        ASSERT_TRUE(Until("the result window to unfold", [&] {
            ResultWindow* w = screen ? screen->resultWindow.get() : nullptr;
            Window* panel = w ? w->window.get() : nullptr;
            return panel && !w->resultLogoFade && panel->openFlag && panel->tweenFinish;
        }));
    }

    // Taps `button` on the title, waits for `scene`, keeps its picture, and goes back with a
    // quick back key.
    void ThereAndBack(const std::string& button, const std::string& scene) {
        SCOPED_TRACE(button);
        Tap(button);
        ASSERT_TRUE(Until(scene + " after " + button, [&] { return Settled(scene); }));
        Shot(scene);
        QuickKey(SDLK_ESCAPE);
        ASSERT_TRUE(
            Until("the title after the back key on " + scene, [] { return Settled("Title"); }));
    }

    // The first start: the server's dialog, the login bonus and the roulette, by taps.
    void FirstStart(const Walk& walk) {
        ASSERT_TRUE(Until("the title", [] { return Settled("Title"); }));
        if (walk.server) {
            ASSERT_TRUE(
                Until("the server's news dialog", [] { return Open("InformationDialog"); }));
            Shot("title-news");
            const int jewels = Record().diamondPoint;
            Tap("OK", "InformationDialog");
            ASSERT_TRUE(
                Until("the news dialog to close", [] { return Closed("InformationDialog"); }));
            EXPECT_EQ(Record().diamondPoint, jewels + 3) << "OK pays the dialog's 3 jewels";
            ASSERT_TRUE(Until("the login bonus", [] { return Open("LoginBonusDialog"); }));
            Shot("login-bonus");
            Tap("CloseButton", "LoginBonus");
            ASSERT_TRUE(
                Until("the login bonus to close", [] { return Closed("LoginBonusDialog"); }));
        }
        Shot("title");
        GameObject* rouletteButton = Widget("RouletteButton");
        if (!walk.server) {
            EXPECT_TRUE(Closed("InformationDialog"));
            EXPECT_TRUE(Closed("LoginBonusDialog"));
            return;
        }
        ASSERT_NE(rouletteButton, nullptr) << "the day's roulette is offered";
        Tap(rouletteButton);
        ASSERT_TRUE(Until("the roulette", [] { return RouletteOpen(); }));
        ASSERT_TRUE(Until("the roulette's board to take a tap",
                          [] { return Widget("Board", "Roulette") != nullptr; }));
        Shot("roulette");
        // The balloon under the board says "Tap!": a tap on it spins the wheel, as a tap on
        // the board does.
        ASSERT_NE(Widget("Baloon", "Roulette"), nullptr) << "the balloon takes a tap";
        Tap("Baloon", "Roulette");
        EXPECT_TRUE(Roulette()->RouletteFlag) << "a tap on the balloon spins the wheel";
        // The back key does not throw the turning roulette away, nor ask to quit.
        QuickKey(SDLK_ESCAPE);
        Step();
        EXPECT_TRUE(RouletteOpen());
        EXPECT_FALSE(QuitQuestionShown());
        ASSERT_TRUE(Until("the roulette's prize", [] { return Open("RouletteGetItem"); }));
        Shot("roulette-prize");
        Tap("OK", "RouletteGetItem");
        ASSERT_TRUE(Until("the prize window to close", [] { return Closed("RouletteGetItem"); }));
        // The close button is drawn where it is tapped: not the ground of the panel.
        GameObject* close = Widget("CloseButton", "Roulette");
        ASSERT_NE(close, nullptr);
        if (canvas) {
            Shot("roulette-after-prize");
            const engine::Vector2 at = ScreenOf(close);
            const render::Rgba button = ShotPixel(at);
            const render::Rgba ground = ShotPixel({at.x - 0.3f * rt->screenWidth, at.y});
            EXPECT_FALSE(button.r == ground.r && button.g == ground.g && button.b == ground.b)
                << "the roulette's close button is hidden under its ground";
        }
        QuickKey(SDLK_ESCAPE);
        ASSERT_TRUE(Until("the back key to close the roulette", [] { return !RouletteOpen(); }));
        EXPECT_FALSE(QuitQuestionShown()) << "the back key closed the roulette only";
    }
};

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
    ASSERT_TRUE(Until(issued, [&] { return Open(issued); }));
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
    ASSERT_TRUE(Until("today's date from the server", [] { return DMM::todayDateNum != 0; }));
    Tap("DailyMissionButton");
    ASSERT_TRUE(Until("the calendar", [] { return Settled("DailyMission"); }));
    auto* calendar = engine::FindObjectOfType<DMM>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(Until("the calendar to take taps", [&] {
        return !calendar->animationFlag && !calendar->loadObj->activeSelf();
    }));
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
