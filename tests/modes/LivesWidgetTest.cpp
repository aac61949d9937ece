// The lives widget (its hearts, the spend-a-life and flying-heart animations, the drop of
// bought lives) and the out-of-lives window.
#include "ModesTestSupport.h"
#include "modes/NoLifeWindow.h"
#include "modes/ScreenParts.h"
#include "shell/MainManager.h"
#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"
#include "shop/Heart.h"
#include "ui/ShellLink.h"

namespace modestest {
namespace {

// Tests the widget on a bare root object with just a save record, without loading the game's
// scenes. The Probe takes the place of the screen that asks for an animation: it notes each
// message it receives and when.
class LivesWidgetTest : public ModesTest {
protected:
    SaveData* save = nullptr;
    Heart* heart = nullptr;
    Probe* screen = nullptr;

    // The record comes first because the widget shows its lives from it. The frame at the end lets
    // the widget update once before a test looks at it. To build a second time, call Restart
    // first.
    void Build(int lives) {
        save = RecordOnly();
        save->data.chancePoint = lives;
        engine::GameObject* root = screen_parts::Object(nullptr, "Root");
        heart = screen_parts::LivesWidget(root, {});
        screen = screen_parts::Object(root, "Screen")->AddComponent<Probe>();
        Frames(1);
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto& h : heart->heartList) out.push_back(h->gameObject()->activeSelf());
        return out;
    }
    // Counts the frames named heart_frame_1 to heart_frame_5 that are visible on the screen; a
    // missing one simply adds nothing.
    int FramesShown() const {
        int n = 0;
        for (int k = 1; k <= 5; ++k) {
            engine::GameObject* f = Find("heart_frame_" + std::to_string(k));
            n += f && f->activeInHierarchy();
        }
        return n;
    }
};

TEST_F(LivesWidgetTest, ShowsOneHeartPerLifeUpToFive) {
    struct Case {
        int lives;
        std::vector<bool> shown;
    } cases[] = {
        {0, {false, false, false, false, false}}, {-1, {false, false, false, false, false}},
        {3, {true, true, true, false, false}},    {5, {true, true, true, true, true}},
        {7, {true, true, true, true, true}},
    };
    Build(0);
    ASSERT_EQ(heart->heartList.size(), 5u);
    EXPECT_FALSE(heart->heartBase->gameObject()->activeSelf());
    EXPECT_FALSE(heart->heartFrame->gameObject()->activeSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        save->data.chancePoint = c.lives;
        save->data.addChance = 3;  // the limit bonus plays no part
        // One frame is enough for the hearts to follow a change made straight in the record.
        Frames(1);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(FramesShown(), 5);
    }
    // Object names count from 1 and the list from 0. Other tests rely on this when they look for a
    // copy, such as heart_4_copy for heartList[3].
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(heart->heartList[static_cast<size_t>(k - 1)]->gameObject()->name(),
                  "heart_" + std::to_string(k));
}

TEST_F(LivesWidgetTest, FreeModeShowsTheFirstHeartAndTheMarkerAboveTheLastHeart) {
    Build(0);
    EXPECT_FALSE(heart->heartFree->gameObject()->activeSelf());
    // Free mode shows the first heart although the record holds no lives.
    heart->Free();
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(heart->heartFree->gameObject()->activeSelf());
    // With 3 lives the last heart shown is heartList[2], and the marker has to move above it.
    save->data.chancePoint = 3;
    Frames(2);
    EXPECT_EQ(heart->heartFree->transform()->localPosition().x,
              heart->heartList[2]->transform()->localPosition().x);
    // Makes sure the hearts stand at different places. If they did not, the check above would pass
    // with the marker still over the first heart.
    EXPECT_NE(heart->heartList[2]->transform()->localPosition().x,
              heart->heartList[0]->transform()->localPosition().x);
}

TEST_F(LivesWidgetTest, SpendALifeSpinsTheLastHeartAndCallsBackAfterAThirdOfASecond) {
    // The spinning heart is the last one shown, held between 1 and 5: 7 lives spin heart 5, 3
    // lives spin heart 3, and 0 lives still spin heart 1.
    for (int lives : {7, 3, 0}) {
        SCOPED_TRACE(lives);
        Restart();
        Build(lives);
        float started = engine::Time::time();
        heart->PlayParticle(screen->gameObject(), "PlayStage");
        int expected = std::min(std::max(lives, 1), 5);
        engine::GameObject* copy = Find("heart_" + std::to_string(expected) + "_copy");
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_TRUE(heart->heartParticle->isPlaying());
        ASSERT_TRUE(RunUntil([&] { return screen->Count("PlayStage") > 0; }, 100));
        // The callback can only come on a frame, hence a tolerance of two frames of 1/64 s.
        EXPECT_NEAR(screen->calls[0].time - started, 0.3f, 2.0f / 64);
        // The widget spent nothing; the copy shrinks away over 1.5 s and stays.
        EXPECT_EQ(save->data.chancePoint, lives);
        Frames(100);
        // The long wait also shows that the callback is not sent again while the copy goes on
        // shrinking.
        EXPECT_EQ(screen->Count("PlayStage"), 1);
        EXPECT_NEAR(copy->transform()->localScale().x, 0.0f, 1e-4f);
        EXPECT_FALSE(copy->IsDestroyed());
    }
}

// Runs the flight once with 4 lives and once in free play with none. The copy comes from heart 4
// in the first case and from heart 1 in the second.
TEST_F(LivesWidgetTest, FlyingHeartLandsOnItsTargetAndCallsBackAfterItsSpin) {
    for (bool freePlay : {false, true}) {
        SCOPED_TRACE(freePlay);
        Restart();
        Build(freePlay ? 0 : 4);
        if (freePlay) heart->Free();
        Frames(1);
        // Placed away from the widget, so that the copy has to travel to match its position.
        engine::GameObject* target = screen_parts::Object(nullptr, "PlayButton", {120, -300, 0});
        float started = engine::Time::time();
        heart->PlayAnimation(screen->gameObject(), "PlayStage", target, freePlay);
        engine::GameObject* copy = Find(freePlay ? "heart_1_copy" : "heart_4_copy");
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(heart->animeFilter->activeSelf());
        auto* sprite = copy->GetComponent<engine::UISprite>();
        EXPECT_EQ(sprite->spriteName, freePlay ? "life_0" : "life");
        EXPECT_EQ(sprite->depth, 30);
        // In normal play the source heart turns transparent while its copy flies, as if it had
        // left its place. In free play it stays visible.
        EXPECT_EQ(heart->heartList[freePlay ? 0 : 3]->alpha(), freePlay ? 1.0f : 0.0f);
        ASSERT_TRUE(RunUntil([&] { return screen->Count("PlayStage") > 0; }, 200));
        EXPECT_NEAR(screen->calls[0].time - started, 1.55f, 3.0f / 64);
        // World positions are compared, since the copy and the target need not share a parent.
        EXPECT_NEAR(copy->transform()->position().x, target->transform()->position().x, 1e-3f);
        EXPECT_NEAR(copy->transform()->position().y, target->transform()->position().y, 1e-3f);
    }
}

TEST_F(LivesWidgetTest, BoughtLivesDropOnlyWhereTheDropPlays) {
    Build(2);
    // Anywhere else (the rule settings, the match) the request is dropped.
    ShellLink::Get().currentSceneName = [] { return std::string("RuleSetting"); };
    Heart::SetBuyHeartAnimeFlag(true);
    // The request is refused inside the setter itself, before any frame has run.
    EXPECT_FALSE(Heart::BuyHeartAnimeFlag());
    // Longer than the 0.5 s the first heart takes to land where the drop does play.
    Frames(40);
    EXPECT_EQ(Heart::HeartAnimeNum(), 0);

    ShellLink::Get().currentSceneName = [] { return std::string("StageSelect000"); };
    save->data.chancePoint = 7;  // the record already holds the bought lives
    Heart::SetBuyHeartAnimeFlag(true);
    EXPECT_TRUE(Heart::BuyHeartAnimeFlag());
    float started = engine::Time::time();
    Frames(1);
    // The next frame takes up the request: it clears the flag, so the drop starts once, and sets
    // the count of hearts still in the air.
    EXPECT_FALSE(Heart::BuyHeartAnimeFlag());
    EXPECT_EQ(Heart::HeartAnimeNum(), 5);
    std::vector<float> landings;
    int last = 5;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The count falls as hearts land, so each change marks a landing. The expected times
            // are 0.5, 0.7, 0.9, 1.1 and 1.3 s.
            if (Heart::HeartAnimeNum() != last) {
                landings.push_back(engine::Time::time() - started);
                last = Heart::HeartAnimeNum();
            }
            return last == 0;
        },
        200));
    // Two hearts landing in the same frame would leave fewer than five entries, so this also
    // checks that they land one by one.
    ASSERT_EQ(landings.size(), 5u);
    for (size_t a = 0; a < 5; ++a)
        EXPECT_NEAR(landings[a], 0.5f + 0.2f * static_cast<float>(a), 3.0f / 64);
    // Each drop heart has to end at height 0 within its parent, not merely be counted as landed.
    for (auto& h : heart->buyHeartList) EXPECT_NEAR(h->transform()->localPosition().y, 0.0f, 1e-3f);
}

TEST_F(LivesWidgetTest, LivesCountRisesToTheRecordWhenFewerHeartsDropThanWereBought) {
    Build(2);
    ShellLink::Get().currentSceneName = [] { return std::string("StageSelect000"); };
    // A scene with three drop hearts for a purchase of five lives.
    heart->buyHeartList.resize(3);
    // An empty slot in the list must be passed over. Of three slots two are usable, so the count
    // starts at 2 and not at the five lives bought.
    heart->buyHeartList[1] = nullptr;
    save->data.chancePoint = 7;
    Heart::SetBuyHeartAnimeFlag(true);
    Frames(1);
    EXPECT_EQ(Heart::HeartAnimeNum(), 2);
    ASSERT_TRUE(RunUntil([] { return Heart::HeartAnimeNum() == 0; }, 200));
    // Once at zero the count has to stay there; these frames would show it falling below or a drop
    // starting again.
    Frames(100);
    EXPECT_EQ(Heart::HeartAnimeNum(), 0);
}

// The count is static and so shared by all widgets. A value left over with no drop running would
// never be counted down, which is why a new widget has to clear it.
TEST_F(LivesWidgetTest, ANewWidgetStartsWithNoHeartsDropping) {
    Build(2);
    Heart::SetHeartAnimeNum(4);
    screen_parts::LivesWidget(screen_parts::Object(nullptr, "Other"), {});
    Frames(1);
    EXPECT_EQ(Heart::HeartAnimeNum(), 0);
}

// ---- out-of-lives window ----------------------------------------------------------------

class NoLifeWindowTest : public ModesTest {
protected:
    NoLifeWindow* window = nullptr;
    engine::GameObject* adIcon = nullptr;

    // A screen holding the window, on top of the title.
    void Open() {
        // Builds the window by hand and sets its fields before the first frame runs, because the
        // window decides in that frame whether to open. Lives, language and the ad list must
        // therefore be set before Open is called.
        engine::GameObject* root = screen_parts::Object(nullptr, "NoLifeRoot");
        MessageWindow* panel = screen_parts::Dialog(root, "NoLifeWindow", 400, 500);
        window = panel->gameObject()->AddComponent<NoLifeWindow>();
        window->noLifeWindow = panel;
        window->titleLabel = screen_parts::Label(panel->window.get(), "Title", {});
        window->facebookButtonLabel = screen_parts::Label(panel->window.get(), "Facebook", {});
        window->tweetButtonLabel = screen_parts::Label(panel->window.get(), "Tweet", {});
        window->moreObject = screen_parts::Object(panel->window.get(), "More");
        window->tapJoyObject = screen_parts::Object(panel->window.get(), "TapJoy");
        engine::GameObject* app = screen_parts::Object(root, "App");
        // Starts inactive, so that finding it active later proves that the window switched it on.
        app->SetActive(false);
        window->appButton = app;
        adIcon = screen_parts::Object(root, "AdIcon");
        window->adIcon = adIcon;
        BuyDiamondWindow* buy = screen_parts::BuyWindow(root);
        window->lifePointBuyButton = screen_parts::LifeBuyButton(root, "Buy", {}, buy);
        Frames(1);
    }
    // Passes a list with one ad through MainManager's own success handler. The percentage settles
    // the window's draw: 100 lets it open, while 0 and -5 keep it shut.
    void SetAdFlag(int percentage) {
        MainManager::AdList list;
        MainManager::AdList::Ad ad;
        ad.id = 22;
        ad.percentage = percentage;
        list.adList.push_back(ad);
        MainManager::instance()->LoadAdvertisementFlagSuccess(list);
    }
    bool Opened() { return window->noLifeWindow->openFlag(); }
    // The next run, with the lives of a player who has some stored: the title offers nothing
    // of itself (a spend is stored at once, so a run that ended without lives starts so).
    void RestartWithLives() {
        // There is no record yet when a test calls this before its first ReachTitle.
        if (SaveData::instance) {
            Record().chancePoint = 5;
            Frames(1);
        }
        Restart();
    }
};

TEST_F(NoLifeWindowTest, OpensOncePerRunWithoutLives) {
    ReachTitle();
    SetAdFlag(100);
    // Set only after the title is reached, since a run that starts without lives gets an offer
    // from the title itself.
    Record().chancePoint = 0;
    engine::Prefs::SetInt("Setting_Language_Key", 1);
    Open();
    EXPECT_TRUE(Opened());
    EXPECT_TRUE(NoLifeWindow::NoLifeFlag());
    EXPECT_EQ(window->titleLabel->text, "No Life!!");
    EXPECT_EQ(window->tweetButtonLabel->text, MainManager::instance()->GetTweetButtonLabel());
    EXPECT_TRUE(window->appButton->activeSelf());
    // Opening the window neither gives nor takes a life.
    EXPECT_EQ(Record().chancePoint, 0);

    // Lives and percentage are unchanged, so only the memory of the first opening keeps the second
    // window shut. It outlasts a change of scene and ends with the run.
    GoTo("RuleSetting");
    Open();
    EXPECT_FALSE(Opened());
    // The next run offers it again.
    RestartWithLives();
    ReachTitle();
    SetAdFlag(100);
    Record().chancePoint = 0;
    Open();
    EXPECT_TRUE(Opened());
}

// Each case spoils one condition: a life left, a draw of 0 or below, or no ad list at all. The app
// button has to come on even though the window stays closed.
TEST_F(NoLifeWindowTest, WithLivesOrAFailedDrawItStaysClosedAndTheFlagClear) {
    struct Case {
        int lives;
        int percentage;
        bool withFlag;
    } cases[] = {{1, 100, true}, {0, 0, true}, {0, -5, true}, {0, 100, false}};
    for (const Case& c : cases) {
        // Packs both numbers into one trace value: 1 life at 100 percent reads 1100, and no lives
        // at -5 reads -5.
        SCOPED_TRACE(c.lives * 1000 + c.percentage);
        RestartWithLives();
        ReachTitle();
        if (c.withFlag) {
            SetAdFlag(c.percentage);
        } else {
            MainManager::instance()->adList.reset();
        }
        Record().chancePoint = c.lives;
        Open();
        EXPECT_FALSE(Opened());
        EXPECT_FALSE(NoLifeWindow::NoLifeFlag());
        EXPECT_TRUE(window->appButton->activeSelf());
        EXPECT_FALSE(window->tapJoyObject->activeSelf());  // no offer wall before the settings
    }
}

TEST_F(NoLifeWindowTest, BuyButtonHidesTheAdIconAndOpensTheBuyWindow) {
    ReachTitle();
    Record().chancePoint = 0;
    Open();
    // Called directly, so the test does not depend on whether the window itself opened.
    window->Life();
    EXPECT_FALSE(adIcon->activeSelf());
    auto* buy = window->lifePointBuyButton->buyDiamondWindow.get();
    EXPECT_TRUE(buy->window->openFlag());
    // Item 0 is the same purchase that the play button offers without lives on the rule-settings
    // screen.
    EXPECT_EQ(buy->itemNo, 0);
}

}  // namespace
}  // namespace modestest
