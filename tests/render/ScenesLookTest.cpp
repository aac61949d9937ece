// Every screen a player reaches, drawn as the window draws it, in Japanese and in English: no
// picture is a box with its sprite name, every widget lies inside the 9:16 picture, the letters
// of a button stay on the button, and at the table the turn light can be seen.
#include <engine/Camera.h>
#include <engine/Headless.h>
#include <engine/Http.h>
#include <engine/Input.h>
#include <engine/Prefs.h>
#include <engine/SimulatedPhone.h>
#include <engine/Time.h>
#include <engine/Tween.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "LookChecks.h"
#include "RankingFixture.h"
#include "RenderFixture.h"
#include "app/render/Art.h"
#include "app/server/LocalServer.h"
#include "data/SaveData.h"
#include "match/FieldView.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "modes/StageModeManager.h"
#include "net/RankingManager.h"
#include "net/RankingManagerOld.h"
#include "net/Service.h"
#include "net/Transport.h"
#include "shell/NameInputWindow.h"
#include "stagemap/PyramidStage.h"
#include "stagemap/StageMapManager.h"
#include "stagemap/StageSelectManager.h"
#include "stageworld/StageData.h"
#include "stageworld/WorldManager.h"
#include "support/HumanSeatDriver.h"
#include "ui/MessageWindow.h"
#include "ui/ShellLink.h"
#include "ui/TouchMessage.h"

namespace {

using namespace engine;

using looktest::Box;
using looktest::OnPicture;

class ScenesLookTest : public testsupport::RuntimeTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        rt->developmentBuild = false;  // what a player runs
        const int lang = GetParam() ? Language::kJapanese : Language::kEnglish;
        Prefs::SetInt(Language::kTextKey, lang);
        Prefs::SetInt(Language::kButtonKey, lang);
        rt->random().InitState(3);
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
        canvas = std::make_unique<render::OffscreenCanvas>(rendertest::SharedFonts());
        ASSERT_TRUE(canvas->ok()) << canvas->error();
    }

    // Draws the picture, keeps it as a PNG (named by the moment and the language) and checks it.
    void Look(const std::string& moment) {
        looktest::ExpectFinishedPicture(*rt, *canvas, moment + (GetParam() ? "_jp" : "_en"));
    }

    // The game as it starts: the start screen leads to the title, with the main manager
    // (which names every picture in the player's language) living on.
    void Start() {
        ASSERT_TRUE(rt->LoadScene("Start", LoadSceneMode::Single));
        ASSERT_TRUE(RunUntil(
            [&] { return rt->activeScene() && rt->activeScene()->name == "Title"; }, 64 * 30));
    }

    GameManager* Match() { return rt->FindObjectOfType<GameManager>(); }

    // The table's turn light shines where it stands: many light yellow pixels in its ring.
    void ExpectTurnLight() {
        GameManager* gm = Match();
        ASSERT_NE(gm, nullptr);
        GameObject* light = gm->turnLight.get();
        ASSERT_NE(light, nullptr);
        ASSERT_TRUE(light->activeInHierarchy());
        const auto* sprite = light->GetComponent<UISprite>();
        const Box b = OnPicture(*sprite);
        int lit = 0;
        for (float y = b.y0; y < b.y1; y += 2)
            for (float x = b.x0; x < b.x1; x += 2) {
                const int ix = static_cast<int>(x), iy = static_cast<int>(y);
                if (ix < 0 || iy < 0 || ix >= render::kPictureWidth || iy >= render::kPictureHeight)
                    continue;
                const render::Rgba c = canvas->Pixel(ix, iy);
                if (c.r > 170 && c.g > 150 && c.b < 170 && c.r > c.b + 40) ++lit;
            }
        EXPECT_GT(lit, 40) << "the turn light cannot be seen";
    }

    // The trick's plays have come to rest on the table (no card moving), `plays` of them.
    bool TrickAtRest(size_t plays) {
        GameManager* gm = Match();
        auto* view = gm ? gm->GetComponent<FieldView>() : nullptr;
        if (!view || view->plays().size() < plays) return false;
        const float want = FieldView::kScale;
        for (const auto& c : gm->field) {
            const Vector3 s = c->transform()->lossyScale();
            const Vector3 root = c->transform()->root()->localScale();
            if (Tween::IsRunning(c->gameObject()) || std::abs(s.x / root.x - want) > 0.01f)
                return false;
        }
        return true;
    }

    // Every card of the trick at one scale and upright, whoever played it; the newest play in
    // front of the older ones, at full colour, the older ones dimmed; all on the table.
    void ExpectThePlayToBeatInFront() {
        GameManager* gm = Match();
        auto* view = gm->GetComponent<FieldView>();
        const auto& plays = view->plays();
        ASSERT_GE(plays.size(), 2u);
        std::set<GamePlayer*> hands;
        int newestLowest = 1 << 20, olderHighest = -1;
        for (size_t p = 0; p < plays.size(); ++p)
            for (Card* c : plays[p]) {
                const UISprite* sprite = c->sprite.get();
                const Vector3 scale = c->transform()->lossyScale();
                const Vector3 root = c->transform()->root()->localScale();
                EXPECT_NEAR(scale.x / root.x, FieldView::kScale, 0.01f);
                EXPECT_NEAR(scale.y / root.y, FieldView::kScale, 0.01f);
                EXPECT_NEAR(c->transform()->eulerAngles().z, 0, 0.5f);
                const Box b = OnPicture(*sprite);
                EXPECT_TRUE(b.x0 > 40 && b.x1 < 440 && b.y0 > 150 && b.y1 < 560)
                    << "a card of the trick lies off the table's middle";
                if (p + 1 == plays.size()) {
                    newestLowest = std::min(newestLowest, sprite->depth);
                    EXPECT_FLOAT_EQ(sprite->color.r, 1);
                } else {
                    olderHighest = std::max(olderHighest, sprite->depth);
                    EXPECT_LT(sprite->color.r, 0.7f) << "an older play is not dimmed";
                }
            }
        EXPECT_GT(newestLowest, olderHighest) << "an older play lies over the play to beat";
        // Under the seats' name plates.
        EXPECT_LT(newestLowest, 60);
    }

    testsupport::HumanSeatDriver driver{.prompts = true};

    // Plays on until `until` holds.
    bool PlayUntil(const std::function<bool()>& until, int maxFrames = 64 * 60 * 10) {
        return RunUntil(
            [&] {
                driver.Step();
                return until();
            },
            maxFrames);
    }

    std::unique_ptr<render::OffscreenCanvas> canvas;
};

TEST_P(ScenesLookTest, MenusLookFinished) {
    Start();
    for (const char* scene : {"Title", "RuleSetting", "Rule", "ModeSelect"}) {
        ASSERT_TRUE(rt->LoadScene(scene, LoadSceneMode::Single));
        HeadlessDriver::Run(*rt, 200);  // a still picture: whatever the screen eases in has ended
        Look(scene);
        // The pop-ups of the screen, each opened by its button.
        auto open = [&](const char* button, const std::string& moment) {
            GameObject* b = nullptr;
            for (TouchMessage* t : rt->FindObjectsOfType<TouchMessage>())
                if (!b && t->gameObject()->name() == button) b = t->gameObject();
            ASSERT_NE(b, nullptr) << button;
            b->SendMessage("OnClick");
            ASSERT_TRUE(Until(
                "the pop-up to finish opening",
                [&] {
                    for (MessageWindow* w : rt->FindObjectsOfType<MessageWindow>())
                        if (w->InTransition()) return false;
                    return true;
                },
                200));
            Look(moment);
        };
        if (std::string(scene) == "RuleSetting") open("HelpButton", "RuleSetting_help");
        if (std::string(scene) == "ModeSelect") {
            open("CollectionButton", "ModeSelect_collection");
            ASSERT_TRUE(rt->LoadScene(scene, LoadSceneMode::Single));
            HeadlessDriver::Run(*rt, 200);
            open("HelpButton", "ModeSelect_help");
        }
    }
}

using looktest::Tap;

TEST_P(ScenesLookTest, TheScreensAroundTheTitleLookFinished) {
    Start();
    // The title's pop-ups: the lives for jewels, the shortage of jewels, the settings.
    HeadlessDriver::Run(*rt, 200);
    SaveData::instance->data.diamondPoint = 0;
    ASSERT_TRUE(Tap(*rt, "LifePointBuyButton"));
    HeadlessDriver::Run(*rt, 64);
    Look("Title_buy_lives");
    ASSERT_TRUE(Tap(*rt, "YesButton"));
    HeadlessDriver::Run(*rt, 64);
    Look("Title_jewel_shortage");
    ASSERT_TRUE(Tap(*rt, "OK"));
    ASSERT_TRUE(Tap(*rt, "NoButton"));
    HeadlessDriver::Run(*rt, 64);
    ASSERT_TRUE(Tap(*rt, "AndroidMoreButton"));
    HeadlessDriver::Run(*rt, 64);
    Look("Title_settings");

    // The online ranking from a list kept for the run (no server asked).
    rendertest::KeepStarRanking({"Hanako", "Taro", "ゆうき", "Alexander the Great", "Mia", "Ken"});
    SaveData::instance->data.stageStars = {3, 3, 3};
    ASSERT_TRUE(rt->LoadScene("Ranking", LoadSceneMode::Single));
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* m = rt->FindObjectOfType<RankingManager>();
            return m && m->indexList.size() == 6;
        },
        400));
    HeadlessDriver::Run(*rt, 64);
    Look("Ranking");
    // With the list shown, a tap on a button reaches it (nothing lies over the screen).
    for (const char* name : {"BackButton", "WorldTab", "CoinRankingButton"}) {
        GameObject* button = GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        const Vector3 at = Camera::main()->WorldToScreenPoint(button->transform()->position());
        EXPECT_EQ(rt->ui().Raycast({at.x, at.y}), button) << name;
    }

    SaveData::instance->data.playTime = 5 * 3600 + 120;
    SaveData::instance->data.loginTotal = 12;
    for (const char* scene : {"Record", "Permission", "DailyMission"}) {
        ASSERT_TRUE(rt->LoadScene(scene, LoadSceneMode::Single));
        HeadlessDriver::Run(*rt, 200);
        Look(scene);
        if (std::string(scene) == "Record") {
            ASSERT_TRUE(Tap(*rt, "TrophyTab"));
            HeadlessDriver::Run(*rt, 16);
            Look("Record_trophy");
        }
    }
}

// The back key (Escape) of every screen that is not the title nor a match leads back to the
// title: no screen is a dead end.
TEST_P(ScenesLookTest, EscapeLeadsBackToTheTitle) {
    InstallSimulatedPhone(DesktopProfile());  // the desktop answers as the game's phone
    Start();
    HeadlessDriver::Run(*rt, 128);  // the title's fade in
    for (const char* scene :
         {"RuleSetting", "Rule", "ModeSelect", "Ranking", "Record", "DailyMission"}) {
        SCOPED_TRACE(scene);
        // As the screens go there: through the shell's scene change.
        ShellLink::LoadScene(scene);
        ASSERT_TRUE(RunUntil([&] { return rt->activeScene()->name == scene; }, 64 * 10));
        HeadlessDriver::Run(*rt, 128);  // past the fade and the keys' lock-out
        Input::KeyDown(KeyCode::Escape);
        HeadlessDriver::Run(*rt, 1);
        Input::KeyUp(KeyCode::Escape);
        EXPECT_TRUE(RunUntil([&] { return rt->activeScene()->name == "Title"; }, 64 * 10));
        HeadlessDriver::Run(*rt, 128);
    }
}

TEST_P(ScenesLookTest, TheTableThroughAWholeMatch) {
    Start();
    ASSERT_TRUE(rt->LoadScene("Stage", LoadSceneMode::Single));
    ASSERT_TRUE(RunUntil(
        [&] {
            GameManager* gm = Match();
            GamePlayer* h = gm ? gm->player.get() : nullptr;
            return h && gm->phase() == GameMode::ChangeCard &&
                   h->messageMode == GamePlayer::MessageMode::CardChange;
        },
        3000));
    ASSERT_TRUE(Until(
        "the human's hand to come to rest in its fan",
        [&] {
            for (const auto& c : Match()->player->hand)
                if (c->moveToFlag || c->rotateToFlag) return false;
            return true;
        },
        400));
    Look("stage_exchange");

    std::set<std::string> seen;
    auto moment = [&](const std::string& name, bool now) {
        if (!now || seen.count(name)) return;
        seen.insert(name);
        Look(name);
        if (name == "stage_trick") ExpectTurnLight();
    };
    bool ended = PlayUntil([&] {
        GameManager* gm = Match();
        if (!gm) return true;
        const bool playing = gm->phase() == GameMode::Game;
        moment("stage_trick", playing && !gm->field.empty() && gm->turn != match::Turn::Player);
        // A card on its way to the table passes under the seats' name plates.
        for (GamePlayer* seat : {gm->player.get(), gm->cpu1.get(), gm->cpu2.get(), gm->cpu3.get()})
            for (const auto& c : seat->selectCard)
                if (c && Tween::IsRunning(c->gameObject())) {
                    EXPECT_LT(c->sprite->depth, seat->frameSprite->depth) << "over a name plate";
                }
        // A trick of three plays or more, at rest: the play to beat stands out.
        if (playing && !seen.count("stage_trick_plays") && TrickAtRest(3)) {
            Look("stage_trick_plays");
            ExpectThePlayToBeatInFront();
            seen.insert("stage_trick_plays");
        }
        moment("stage_lock", playing && (gm->spadeHold || gm->heartHold || gm->diamondHold ||
                                         gm->clubHold || gm->numberLock));
        moment("stage_revolution", playing && gm->revolution);
        moment("stage_logo", gm->phase() == GameMode::LogoAnimation);
        int out = 0;
        for (GamePlayer* s : {gm->player.get(), gm->cpu1.get(), gm->cpu2.get(), gm->cpu3.get()})
            if (s && s->hand.empty()) ++out;
        moment("stage_finish", playing && out >= 1);
        auto* screen = rt->FindObjectOfType<StageModeManager>();
        return screen && screen->clearFlag;
    });
    EXPECT_TRUE(ended) << "the match did not end";
    EXPECT_TRUE(seen.count("stage_trick"));
    EXPECT_TRUE(seen.count("stage_trick_plays"));
    // The result window, once it has unfolded.
    ASSERT_TRUE(Until(
        "the result window to unfold",
        [&] {
            auto* screen = rt->FindObjectOfType<StageModeManager>();
            ResultWindow* w = screen ? screen->resultWindow.get() : nullptr;
            Window* panel = w ? w->window.get() : nullptr;
            return panel && !w->resultLogoFade && panel->openFlag && panel->tweenFinish;
        },
        64 * 10));
    Look("stage_result");
}

// The match's menu, opened by the back key, and the test table of the developers' stage.
TEST_P(ScenesLookTest, TheMatchMenuAndTheTestTable) {
    InstallSimulatedPhone(DesktopProfile());
    Start();
    HeadlessDriver::Run(*rt, 128);
    ShellLink::LoadScene("Stage");
    ASSERT_TRUE(RunUntil([&] { return rt->activeScene()->name == "Stage"; }, 64 * 10));
    HeadlessDriver::Run(*rt, 128);
    Input::KeyDown(KeyCode::Escape);
    HeadlessDriver::Run(*rt, 1);
    Input::KeyUp(KeyCode::Escape);
    HeadlessDriver::Run(*rt, 64);
    GameObject* menu = GameObject::Find("MenuWindow");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->GetComponent<MessageWindow>()->openFlag());
    Look("stage_menu");

    ASSERT_TRUE(rt->LoadScene("TestStage", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 200);
    Look("TestStage");
}

TEST_P(ScenesLookTest, TheMapsHeaderAndTheOlderRanking) {
    Start();
    SaveData::Data& d = SaveData::instance->data;
    d.stageStars = {3, 2, 1};
    d.chancePoint = 3;
    d.addChanceTimer = 545;
    d.diamondPoint = 1234;
    ASSERT_TRUE(rt->LoadScene("StageSelect000", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 200);
    Look("map_header");
    // The hide switch hides the row under the bar and turns its arrow to point down.
    GameObject* hide = GameObject::Find("HideButton");
    ASSERT_NE(hide, nullptr);
    hide->SendMessage("OnClick");
    HeadlessDriver::Run(*rt, 8);
    Look("map_header_hidden");
    hide->SendMessage("OnClick");
    HeadlessDriver::Run(*rt, 8);
    // Without a server the older ranking shows its network error over empty tabs.
    ASSERT_TRUE(rt->LoadScene("Ranking", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 100);
    GameObject* button = GameObject::Find("OldRankingButton");
    ASSERT_NE(button, nullptr);
    Look("ranking");
    button->SendMessage("OnClick");
    HeadlessDriver::Run(*rt, 64);
    // The first opening asks for the player's name in the older dialog, which writes it into
    // the screen's name field too.
    auto* ask = rt->FindObjectOfType<NameInputWindowOld>();
    ASSERT_NE(ask, nullptr);
    ASSERT_TRUE(ask->window->openFlag());
    Look("ranking_old_name");
    ask->inputName->SetValue("Taro");
    ask->SaveUserName();
    EXPECT_FALSE(ask->window->openFlag());
    EXPECT_EQ(rt->FindObjectOfType<RankingManagerOld>()->uiInput->value, "Taro");
    EXPECT_EQ(SaveData::instance->data.userName, "Taro");
    HeadlessDriver::Run(*rt, 64);
    {
        auto* older = rt->FindObjectOfType<RankingManagerOld>();
        ASSERT_NE(older, nullptr);
        EXPECT_TRUE(older->messageWindow->activeInHierarchy());
        EXPECT_EQ(older->messageText->text, GetParam() ? "通信エラー" : "Network error");
    }
    Look("ranking_old");
    // Against the local server: a list with names of both scripts and a colour tag, medals.
    localserver::LocalServer server;
    ASSERT_GT(server.Start(0), 0);
    server.Answer("battle/loadRankingList",
                  R"({"rankList":[{"rankNo":1,"point":1200,"userName":"[FF0000]Taro",)"
                  R"("countryCode":"jp","mission":3,"insertTime":"2026-12-27 10:00"},)"
                  R"({"rankNo":2,"point":950,"userName":"ゆうきりんご","countryCode":"us",)"
                  R"("mission":1,"insertTime":"2026-12-27 09:30"},{"rankNo":3,"point":80,)"
                  R"("userName":"Alex","countryCode":"gb","mission":0,"insertTime":"2026-12-26"}],)"
                  R"("userRank":12,"userPoint":40})",
                  200, 3);
    ::setenv("DAIFUGO_SERVER", server.origin().c_str(), 1);
    net::ServerHosts::Reload();
    net::transport() = net::DefaultTransport();
    auto* older = rt->FindObjectOfType<RankingManagerOld>();
    ASSERT_NE(older, nullptr);
    older->SwitchTab("All");
    // The answer comes over a real socket: frames run until it has been shown.
    const bool shown = WaitFor([&] { return older->indexList.size() == 3; });
    ::unsetenv("DAIFUGO_SERVER");
    net::ServerHosts::Reload();
    ASSERT_TRUE(shown) << older->messageText->text << " "
                       << server.RequestsTo("battle/loadRankingList").size();
    HeadlessDriver::Run(*rt, 8);
    Look("ranking_old_rows");
    // With the list shown, its buttons and its name field take taps (nothing lies over them).
    for (GameObject* target : {GameObject::Find("OldBackButton"), GameObject::Find("SaveButton"),
                               older->uiInput->gameObject()}) {
        ASSERT_NE(target, nullptr);
        const Vector3 at = Camera::main()->WorldToScreenPoint(target->transform()->position());
        GameObject* hit = rt->ui().Raycast({at.x, at.y});
        EXPECT_EQ(hit, target) << target->name() << " under " << (hit ? hit->name() : "nothing");
    }
}

// The active object of this name under an object named `under`.
GameObject* Under(const std::string& name, const std::string& under) {
    for (GameObject* go : Runtime::Current().AllObjects()) {
        if (go->name() != name || go->IsDestroyPending() || !go->activeInHierarchy()) continue;
        for (Transform* t = go->transform()->parent(); t; t = t->parent())
            if (t->gameObject()->name() == under) return go;
    }
    return nullptr;
}

// How bright the tabs are drawn on the picture: the mean of their pixels, 0 to 255.
std::vector<double> TabBrightness(const render::OffscreenCanvas& canvas,
                                  const std::vector<std::string>& tabs, const std::string& under) {
    std::vector<double> out;
    for (const std::string& name : tabs) {
        GameObject* go = Under(name, under);
        const UISprite* sprite = go ? go->GetComponent<UISprite>() : nullptr;
        if (!sprite) {
            ADD_FAILURE() << "no tab " << name << " under " << under;
            out.push_back(0);
            continue;
        }
        const Box b = OnPicture(*sprite);
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(b.y0) + 3; y < static_cast<int>(b.y1) - 3; ++y)
            for (int x = static_cast<int>(b.x0) + 3; x < static_cast<int>(b.x1) - 3; ++x) {
                const render::Rgba c = canvas.Pixel(x, y);
                sum += (c.r + c.g + c.b) / 3.0;
                ++n;
            }
        out.push_back(n ? sum / n : 0);
    }
    return out;
}

// Drawn with each of `tabs` chosen in turn (`choose` chooses one and draws), every tab is
// clearly brighter while it is chosen than while another is: the chosen one looks chosen.
template <class Choose>
void ExpectTheChosenTabLooksChosen(const render::OffscreenCanvas& canvas,
                                   const std::vector<std::string>& tabs, const std::string& under,
                                   Choose choose) {
    std::vector<std::vector<double>> seen;  // [tab chosen][tab measured]
    for (size_t i = 0; i < tabs.size(); ++i) {
        choose(i);
        seen.push_back(TabBrightness(canvas, tabs, under));
    }
    for (size_t tab = 0; tab < tabs.size(); ++tab)
        for (size_t other = 0; other < tabs.size(); ++other) {
            if (other == tab) continue;
            const double chosen = seen[tab][tab], notChosen = seen[other][tab];
            EXPECT_GT(chosen, notChosen * 1.3 + 5) << tabs[tab] << " chosen " << chosen << ", with "
                                                   << tabs[other] << " chosen " << notChosen;
        }
}

// On both ranking screens the chosen tab looks chosen, and a list without anyone in it says
// so in its window.
TEST_P(ScenesLookTest, TheRankingTabsShowWhichIsChosenAndAnEmptyListSaysSo) {
    Start();
    const std::string empty =
        GetParam() ? "このランキングには\nまだ誰もいません" : "No one is in this ranking yet.";
    // The online screen with an empty star list kept for the run.
    RankingManager::RankList none;
    none.rankList.emplace();
    none.selfRank = -1;
    RankingManager::normalRankList = none;
    RankingManager::successTime = Clock::Now();
    ASSERT_TRUE(rt->LoadScene("Ranking", LoadSceneMode::Single));
    RankingManager* m = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            m = rt->FindObjectOfType<RankingManager>();
            return m && m->emptyLabel->gameObject()->activeInHierarchy();
        },
        400));
    HeadlessDriver::Run(*rt, 64);
    EXPECT_EQ(m->emptyLabel->text, empty);
    EXPECT_TRUE(m->indexList.empty());
    Look("ranking_empty");
    ExpectTheChosenTabLooksChosen(*canvas, {"WorldTab", "StarTab"}, "Ranking", [&](size_t i) {
        m->SwitchTab(i == 0 ? "World" : "Star");
        HeadlessDriver::Run(*rt, 8);
        canvas->Draw(*rt);
    });
    m->SwitchTab("World");
    HeadlessDriver::Run(*rt, 8);
    // The world list (the same kind, kept) is empty as well.
    EXPECT_TRUE(m->emptyLabel->gameObject()->activeInHierarchy());
    Look("ranking_world_empty");
    // The kinds of list are tabs as well: the one shown is the one left bright (offline, the
    // coin and stroke lists end in the network error).
    ExpectTheChosenTabLooksChosen(*canvas,
                                  {"StrokeRankingButton", "CoinRankingButton", "StarRankingButton"},
                                  "Ranking", [&](size_t i) {
                                      if (i == 0) m->SetStrokeRanking();
                                      if (i == 1) m->SetBattleRanking();
                                      if (i == 2) m->SetRanking();
                                      HeadlessDriver::Run(*rt, 8);
                                      if (i == 1) Look("ranking_coins_offline");
                                      canvas->Draw(*rt);
                                  });
    EXPECT_TRUE(m->emptyLabel->gameObject()->activeInHierarchy());

    // The classic screen against the local server, which has no scores at all.
    localserver::LocalServer server;
    ASSERT_GT(server.Start(0), 0);
    ::setenv("DAIFUGO_SERVER", server.origin().c_str(), 1);
    net::ServerHosts::Reload();
    net::transport() = net::DefaultTransport();
    SaveData::instance->data.userName = "Taro";  // no name question
    ASSERT_TRUE(Tap(*rt, "OldRankingButton"));
    RankingManagerOld* older = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (older = rt->FindObjectOfType<RankingManagerOld>()); }, 64));
    auto lists = [&] {
        return server.RequestsTo("battle/loadRankingList").size() +
               server.RequestsTo("battle/loadStarRankingList").size();
    };
    auto answered = [&](size_t n) {
        return WaitFor([&] {
            return lists() >= n && !older->messageWindow->activeSelf() &&
                   engine::HttpClient::Current().inFlight() == 0;
        });
    };
    size_t asked = 0;
    auto choose = [&](const std::string& tab) {
        older->SwitchTab(tab);
        ASSERT_TRUE(answered(++asked)) << tab;
        HeadlessDriver::Run(*rt, 8);
        canvas->Draw(*rt);
    };
    ASSERT_TRUE(WaitFor([&] { return older->selfRankEntity->activeSelf(); }));
    asked = lists();
    HeadlessDriver::Run(*rt, 64);
    EXPECT_TRUE(older->indexList.empty());
    EXPECT_TRUE(older->emptyLabel->gameObject()->activeInHierarchy());
    EXPECT_EQ(older->emptyLabel->text, empty);
    Look("ranking_old_empty");
    const std::vector<std::string> sources = {"LocalTab", "StarTab", "WorldTab"};
    ExpectTheChosenTabLooksChosen(*canvas, sources, "RankingOld", [&](size_t i) {
        choose(sources[i].substr(0, sources[i].size() - 3));
    });
    Look("ranking_old_world");
    const std::vector<std::string> periods = {"Yesterday", "All", "Today"};
    ExpectTheChosenTabLooksChosen(*canvas, periods, "RankingOld",
                                  [&](size_t i) { choose(periods[i]); });
    Look("ranking_old_all");
    choose("Local");
    EXPECT_TRUE(older->emptyLabel->gameObject()->activeInHierarchy());
    Look("ranking_old_local_empty");
    ::unsetenv("DAIFUGO_SERVER");
    net::ServerHosts::Reload();
}

// The top bar's shop panels: the coin list on the map, the furniture shop in the room.
TEST_P(ScenesLookTest, TheShopPanelsOfTheMapAndTheRoom) {
    Start();
    SaveData::Data& d = SaveData::instance->data;
    d.stageStars = {3, 2, 1};
    d.chancePoint = 3;
    ASSERT_TRUE(rt->LoadScene("StageSelect000", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 100);
    Look("map_shop_buttons");
    GameObject* coins = GameObject::Find("CoinButton");
    ASSERT_NE(coins, nullptr);
    coins->SendMessage("OnClick");
    HeadlessDriver::Run(*rt, 64);
    ASSERT_NE(GameObject::Find("CoinShopItem_5"), nullptr);
    Look("map_coin_shop");
    GameObject::Find("CoinShopWindow")->GetComponent<MessageWindow>()->Close();
    HeadlessDriver::Run(*rt, 64);
    GameObject::Find("ShopButton")->SendMessage("OnClick");
    HeadlessDriver::Run(*rt, 64);
    Look("map_shop");
    ASSERT_TRUE(rt->LoadScene("Cage", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 100);
    GameObject* furniture = GameObject::Find("FurnitureShopButton");
    ASSERT_NE(furniture, nullptr);
    furniture->SendMessage("OnClick");
    HeadlessDriver::Run(*rt, 64);
    Look("room_furniture_shop");
}

// The stage worlds: the map's world window and its star award, a stage at play, its results
// (cleared and failed) and the time attack's countdown and clock.
TEST_P(ScenesLookTest, TheStageWorldScreens) {
    Start();
    SaveData::Data& d = SaveData::instance->data;
    d.stageStars = {3, 2, 1};
    d.chancePoint = 5;
    ASSERT_TRUE(rt->LoadScene("StageSelect000", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 100);
    GameObject::Find("WorldsButton")->SendMessage("OnClick");
    HeadlessDriver::Run(*rt, 64);
    Look("map_worlds");

    // Back from a first clear of stage 4 with 3 stars, 1 held before: the award, mid-way.
    PyramidStage::pendingAward() = PyramidStage::Award{WorldManager::Mode::Normal, 4, 3, 1, true};
    d.stageStars = {3, 2, 1, 3};
    WorldManager::SetStageNumber(5);
    StageMapManager::SetNextStageMotion();
    ASSERT_TRUE(rt->LoadScene("StageSelect000", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 64 * 3 + 20);
    Look("map_star_award");
    auto* map = rt->FindObjectOfType<StageSelectManager>();
    ASSERT_TRUE(RunUntil([&] { return map->readyWindow->openFlag(); }, 64 * 12));
    HeadlessDriver::Run(*rt, 64);
    Look("map_next_stage");

    // A stage at play, then its two results.
    for (int title : {2, 4}) {
        WorldManager::SetStageNumber(5);
        ASSERT_TRUE(rt->LoadScene("PyramidStage", LoadSceneMode::Single));
        HeadlessDriver::Run(*rt, 300);
        if (title == 2) Look("stage_play");
        auto* stage = rt->FindObjectOfType<PyramidStage>();
        Match()->player->rank = title;
        stage->gameMode = GameMode::End;
        stage->EndClearAnimation();
        ASSERT_TRUE(RunUntil(
            [&] {
                Window* w = stage->resultWindow->window.get();
                return w->openFlag && w->tweenFinish;
            },
            64 * 4));
        Look(title == 2 ? "stage_result_clear" : "stage_result_failed");
    }

    // The time attack: the countdown over the table, then the clock running.
    StageData::EndlessEventFlag(true);
    ASSERT_TRUE(rt->LoadScene("PyramidStage", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 40);
    Look("stage_time_attack_countdown");
    HeadlessDriver::Run(*rt, 64 * 4);
    Look("stage_time_attack_clock");
    StageData::EndlessEventFlag(false);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScenesLookTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Japanese" : "English"; });

}  // namespace
