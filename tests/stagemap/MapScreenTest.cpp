// The world map screen: its start in each world, the first-visit stage, the world page
// buttons, the ready window, Play with and without lives up to the recorded launch, the time
// attack and the world switches.
#include <engine/Input.h>
#include <engine/Prefs.h>

#include "MapTestSupport.h"
#include "modes/NoLifeWindow.h"
#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"
#include "stagemap/MapParts.h"
#include "stagemap/WorldName.h"

namespace maptest {
namespace {

using Mode = WorldManager::Mode;

// The names of the loaded scenes, not just the active one: the map keeps its page scene loaded
// next to StageSelect000, so a check of the active scene alone would miss the page.
std::vector<std::string> LoadedScenes() {
    std::vector<std::string> out;
    for (engine::Scene* s : engine::SceneManager::loadedScenes()) out.push_back(s->name);
    return out;
}

// Whole names are compared, so "StageMap1" is not found in a list that holds just
// "StageMapDifficult1".
bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(MapTest, EachWorldLoadsItsPageScene) {
    struct Case {
        Mode world;
        int page;
        const char* scene;  // empty: no page scene
        StageMapManager::Mode mapMode;
    };
    // The order of the rows matters. The Event1 row expects the Difficult map mode because the row
    // before it left that mode behind; put after the Normal row it would have to expect Normal.
    const Case cases[] = {
        {Mode::Normal, -1, "StageMap1", StageMapManager::Mode::Normal},
        {Mode::Difficult, 0, "StageMapDifficult1", StageMapManager::Mode::Difficult},
        {Mode::Difficult, 1, "StageMapDifficult2", StageMapManager::Mode::Difficult},
        {Mode::Difficult, 2, "StageMapDifficult1", StageMapManager::Mode::Difficult},
        // Event1 keeps the map mode of the world before it and lays its stages out on the
        // normal world's pages.
        {Mode::Event1, 0, "StageMap1", StageMapManager::Mode::Difficult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.world) * 10 + c.page);
        WorldManager::worldMode = c.world;
        // A page of -1 leaves the world number as it stands.
        if (c.page >= 0) WorldManager::SetWorldNumber(c.page);
        OpenMap();
        const auto scenes = LoadedScenes();
        EXPECT_TRUE(Has(scenes, "StageSelect000"));
        // Each page name must be loaded exactly when the row names it, so a page scene left over
        // from the row before fails here as well as a missing one.
        for (const char* page : {"StageMap1", "StageMapDifficult1", "StageMapDifficult2"})
            EXPECT_EQ(Has(scenes, page), std::string(c.scene) == page) << page;
        EXPECT_EQ(StageMapManager::CurrentMode(), c.mapMode);
        EXPECT_EQ(StageMapManager::stageSelectManager().get(), Screen());
    }
}

TEST_F(MapTest, FirstVisitOpensOnTheFrontierStageThenOnTheStageLastChosen) {
    // Seven entries of two stars each: the first stage without an entry is 7 + 1 = 8, and the star
    // total shown is 7 * 2 = 14.
    SetStars(Stars(7, 2));
    OpenMap();
    EXPECT_EQ(WorldManager::GetStageNumber(), 8);
    EXPECT_FALSE(StageSelectManager::firstFlag);
    EXPECT_EQ(Text(Screen()->stageStarNum), "14");
    // The first opening cleared firstFlag, so this one has to keep stage 3. With the flag still
    // set it would jump to stage 8 again.
    WorldManager::SetStageNumber(3);
    OpenMap();
    EXPECT_EQ(WorldManager::GetStageNumber(), 3);
    // A world switch arms the normal world's flag again.
    Screen()->gameObject()->SendMessage("SetSundayWorld");
    EXPECT_TRUE(StageSelectManager::firstFlag);
}

// The map names the world it shows, in the text language.
TEST_F(MapTest, TheMapNamesItsWorld) {
    struct Case {
        Mode world;
        const char *jp, *en;
    };
    const Case cases[] = {
        {Mode::Normal, "ノーマルワールド", "Normal World"},
        {Mode::Difficult, "むずかしいワールド", "Difficult World"},
        {Mode::Event1, "イベントワールド", "Event World"},
        {Mode::Saturday_Sunday, "土日ワールド", "Weekend World"},
        {Mode::Tuesday, "火曜ワールド", "Tuesday World"},
        {Mode::Friday, "金曜ワールド", "Friday World"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        WorldManager::worldMode = c.world;
        // The language is set before the map opens, so the label has to start in Japanese. The
        // switch to 1 further down comes while the map is open, and the label must follow it
        // within one frame without a reload.
        engine::Prefs::SetInt("Setting_Language_Key", 0);
        OpenMap();
        auto* name = engine::FindObjectOfType<WorldNameLabel>();
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->label->gameObject()->activeInHierarchy());
        EXPECT_EQ(Text(name->label), c.jp);
        engine::Prefs::SetInt("Setting_Language_Key", 1);
        Frames(1);
        EXPECT_EQ(Text(name->label), c.en);
    }
}

TEST_F(MapTest, WorldPageButtonsFollowTheProgress) {
    // Difficult world: 100 stages on one page of 100.
    WorldManager::worldMode = Mode::Difficult;
    // With 37 of 100 stages on a single page the progress is on page 0, and there is neither a
    // page before it nor one after it to offer a button for.
    SaveData::instance->stageStarsData.difficult = Stars(37, 1);
    OpenMap();
    EXPECT_EQ(WorldManager::GetWorldNumber(), 0);
    EXPECT_FALSE(Screen()->prevWorldButton->activeSelf());
    EXPECT_FALSE(Screen()->nextWorldButton->activeSelf());
    // The first opening left page 0 behind. Setting -1 makes sure that the 0 read below was worked
    // out by the map's start and is not that old value. With all 100 stages done, 100 / 100 = 1
    // would point past the one page, hence the step back to 0.
    WorldManager::SetWorldNumber(-1);
    SaveData::instance->stageStarsData.difficult = Stars(100, 1);
    OpenMap();
    EXPECT_EQ(WorldManager::GetWorldNumber(), 0);  // 100 / 100 - 1
}

TEST_F(MapTest, ReadyWindowShowsTheStageItsStarsAndItsBonus) {
    // Entry k of the list belongs to stage k + 1, so the eleven entries cover stages 1 to 11 and
    // the one added at index 11 is stage 12.
    std::vector<int> stars = Stars(11, 3);
    stars.push_back(2);  // stage 12
    SetStars(stars);
    engine::Prefs::SetInt("Setting_Language_Key", 0);  // Japanese texts
    OpenMap();
    TapIcon(12);
    ASSERT_TRUE(WaitReady());
    StageSelectManager* s = Screen();
    EXPECT_EQ(Text(s->stageNumLabel), "STAGE:12");
    ASSERT_EQ(s->readyStars.size(), 3u);
    // Two stars out of three: the first two sprites are the earned picture, result_star_1, and the
    // third is the empty one, result_star_2.
    EXPECT_EQ(s->readyStars[0]->spriteName, "result_star_1");
    EXPECT_EQ(s->readyStars[1]->spriteName, "result_star_1");
    EXPECT_EQ(s->readyStars[2]->spriteName, "result_star_2");
    EXPECT_EQ(s->readyStars[0]->width, 110);
    EXPECT_EQ(Text(s->itemHelpLabel), "アイテムを選択してください");
    EXPECT_EQ(s->playAnalyticsButton->label, "StageSelect_Stage_12");
    EXPECT_FALSE(Shown(s->treasureWindow.get()));
    EXPECT_FALSE(Shown(s->playLock.get()));
    EXPECT_TRUE(StageSelectManager::ReadyActive);

    // Stage 10 holds a bonus jewel; stage 13 has no star entry, so no stars and no check.
    s->readyWindow->Close();
    // Close does not end the window at once. ReadyActive drops later, and the next icon is tapped
    // after that, since a tap during an open ready window is ignored.
    ASSERT_TRUE(RunUntil([] { return !StageSelectManager::ReadyActive; }, 400));
    TapIcon(10);
    ASSERT_TRUE(WaitReady());
    EXPECT_TRUE(Shown(s->treasureWindow.get()));
    EXPECT_EQ(s->treasureItem->spriteName, "diamond");
    EXPECT_EQ(Text(s->treasureNum), "x1");
    // Stage 10 has an entry in the star list, so its bonus is marked with the check.
    EXPECT_TRUE(Shown(s->treasureCheck->gameObject()));
    s->readyWindow->Close();
    ASSERT_TRUE(RunUntil([] { return !StageSelectManager::ReadyActive; }, 400));
    // Twelve entries make stage 13 the next one to play: its icon is unlocked and takes the tap
    // although it has no stars yet.
    TapIcon(13);
    ASSERT_TRUE(WaitReady());
    for (const auto& star : s->readyStars) EXPECT_EQ(star->spriteName, "result_star_2");
}

TEST_F(MapTest, TwoTapsOpenTheReadyWindowOnce) {
    // Five entries unlock stages 1 to 6, so both icons tapped below are open. Stage 4 is refused
    // because stage 2's window is already on its way, not because of a lock.
    SetStars(Stars(5, 1));
    OpenMap();
    TapIcon(2);
    TapIcon(4);
    EXPECT_EQ(WorldManager::GetStageNumber(), 2);
    ASSERT_TRUE(WaitReady());
    // The same tap once more, now with the window fully open: the stage number must still not
    // move, or Play would start a stage other than the one shown.
    TapIcon(4);
    EXPECT_EQ(WorldManager::GetStageNumber(), 2);
}

TEST_F(MapTest, PlayWithALifeFliesTheHeartAndLaunchesTheStageWithoutSpendingIt) {
    SetStars(Stars(3, 1));
    Record().chancePoint = 3;
    OpenMap();
    TapIcon(4);
    ASSERT_TRUE(WaitReady());
    StageSelectManager* s = Screen();
    Tap(s->playButton.get());
    EXPECT_TRUE(Shown(s->animeFilter.get()));
    EXPECT_TRUE(Shown(s->readyWindow->endMyFillter.get()));
    // Play also stops the updates of both skills, so they stay as they are while the heart flies.
    EXPECT_FALSE(s->windSkill->update);
    EXPECT_FALSE(s->nextSkill->update);
    // The map spends nothing while the heart flies; the stage scene spends the life.
    EXPECT_EQ(Record().chancePoint, 3);
    ASSERT_TRUE(WaitForScene("PyramidStage"));
    auto* stage = engine::FindObjectOfType<PyramidStage>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->world, Mode::Normal);
    EXPECT_EQ(stage->stage, 4);
    EXPECT_FALSE(stage->timeAttack);
    // 3 lives before Play, still 3 while the heart flew, 2 once the stage scene is up: the life is
    // taken once, on arrival.
    EXPECT_EQ(Record().chancePoint, 2);
    // The in-match menu's title button leads to the title, as the free match's does; the map
    // opens again on the stage just played.
    Tap("MenuButton");
    ASSERT_TRUE(Until(
        "the menu to open", [] { return FindIn<MessageWindow>("MenuWindow")->openFlag(); }, 200));
    Tap("MenuWindow/Window/TitleButton");
    ASSERT_TRUE(WaitForScene("Title"));
    OpenMap();
    EXPECT_EQ(WorldManager::GetStageNumber(), 4);
    EXPECT_FALSE(Shown(Screen()->animeFilter.get()));
}

TEST_F(MapTest, PlayWithoutLivesOpensTheBuyWindowOrNothing) {
    Record().chancePoint = 0;
    // With this flag set, Play without lives goes to the buy window instead of offering the
    // out-of-lives window first.
    NoLifeWindow::SetNoLifeFlag(true);  // the out-of-lives window was offered earlier this run
    OpenMap();
    TapIcon(1);
    ASSERT_TRUE(WaitReady());
    StageSelectManager* s = Screen();
    BuyDiamondWindow* buy = s->lifePointBuyButton->buyDiamondWindow.get();
    ASSERT_NE(buy, nullptr);
    Tap(s->playButton.get());
    ASSERT_TRUE(Until(
        "the buy window to open", [&] { return buy->window->openFlag(); }, 200));
    EXPECT_TRUE(buy->window->openFlag());
    EXPECT_FALSE(Shown(s->animeFilter.get()));
    buy->Close();
    // Both conditions are needed: openFlag can already be down while the closing motion still
    // runs, and the next Play has to start from a window at rest.
    ASSERT_TRUE(Until(
        "the buy window to close",
        [&] { return !buy->window->openFlag() && !buy->window->InTransition(); }, 200));
    // Play reaches the buy window by way of this button. With the button inactive there is no
    // window to offer, and Play must do nothing, not even leave the map.
    s->lifePointBuyButton->gameObject()->SetActive(false);
    Tap(s->playButton.get());
    Frames(60);  // nothing opens meanwhile
    EXPECT_FALSE(buy->window->openFlag());
    EXPECT_EQ(ActiveScene(), "StageSelect000");
}

TEST_F(MapTest, AStageSceneThatDoesNotExistLeavesTheMapUsable) {
    OpenMap();
    TapIcon(1);
    ASSERT_TRUE(WaitReady());
    StageSelectManager* s = Screen();
    // The name is replaced after the ready window is up, so everything before the launch runs as
    // usual and the scene load is the step that fails.
    s->stageSceneName = "NoSuchStage";
    TapPlay();
    EXPECT_TRUE(Shown(s->animeFilter.get()));
    // The filter covers the map during the launch. After the failed load it must go away again,
    // together with the ready window's own filter, and the window stays open so that Play can be
    // pressed again.
    ASSERT_TRUE(RunUntil([&] { return !Shown(s->animeFilter.get()); }, 400));
    EXPECT_FALSE(Shown(s->readyWindow->endMyFillter.get()));
    EXPECT_EQ(ActiveScene(), "StageSelect000");
    EXPECT_TRUE(ReadyOpen());
}

TEST_F(MapTest, TimeAttackWindowShowsNoStageAndLaunchesTheTimeAttack) {
    SetStars(Stars(5, 3));
    OpenMap();
    StageSelectManager* s = Screen();
    s->gameObject()->SendMessage("PlayEndlessEvent");
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(Text(s->stageNumLabel), "STAGE");
    // The stage number is 1 and stage 1 has three stars here, yet the window shows none: the time
    // attack does not borrow the stars of the stage it runs on.
    for (const auto& star : s->readyStars) EXPECT_EQ(star->spriteName, "result_star_2");
    EXPECT_EQ(s->playAnalyticsButton->label, "StageSelect_TimeAttackEvent");
    EXPECT_TRUE(StageData::endlessEventFlag);
    EXPECT_EQ(WorldManager::GetStageNumber(), 1);
    Tap(s->playButton.get());
    ASSERT_TRUE(WaitForScene("PyramidStage"));
    auto* stage = engine::FindObjectOfType<PyramidStage>();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->timeAttack);
    EXPECT_EQ(stage->stage, 1);
    // The map's next start ends the time attack.
    GoTo("StageSelect000");
    // The flag is static and outlives the scenes, so it would still be set here if the map's start
    // did not clear it.
    EXPECT_FALSE(StageData::endlessEventFlag);
}

// Closing the time-attack window and choosing a stage on the map plays that stage, not the
// time attack.
TEST_F(MapTest, AStageChosenAfterACancelledTimeAttackIsThatStage) {
    SetStars(Stars(5, 3));
    OpenMap();
    StageSelectManager* s = Screen();
    s->gameObject()->SendMessage("PlayEndlessEvent");
    ASSERT_TRUE(WaitReady());
    // The cancelled window leaves the time attack chosen and the stars drawn empty. The tap on
    // stage 5 has to undo both: the flag goes down, and the third star is drawn as earned again.
    s->readyWindow->Close();
    ASSERT_TRUE(RunUntil([] { return !StageSelectManager::ReadyActive; }, 400));
    TapIcon(5);
    ASSERT_TRUE(WaitReady());
    EXPECT_FALSE(StageData::endlessEventFlag);
    EXPECT_EQ(Text(s->stageNumLabel), "STAGE:5");
    EXPECT_EQ(s->readyStars[2]->spriteName, "result_star_1");
}

TEST_F(MapTest, WorldSwitchesWriteTheWorldAndTheButtonChangesTheScene) {
    OpenMap();
    StageSelectManager* s = Screen();
    s->gameObject()->SendMessage("SetSundayWorld");
    EXPECT_EQ(WorldManager::worldMode, Mode::Saturday_Sunday);
    EXPECT_EQ(WorldManager::prevWorldMode, Mode::Normal);
    EXPECT_TRUE(Shown(s->animeFilter.get()));
    OpenMap();
    // Opening the map in the weekend world does not overwrite the world remembered before it.
    EXPECT_EQ(WorldManager::prevWorldMode, Mode::Normal);
    Screen()->gameObject()->SendMessage("SetNormalMap");
    ASSERT_TRUE(WaitForScene("StageSelect000"));
    EXPECT_EQ(WorldManager::worldMode, Mode::Normal);

    // The difficult button toggles the world and reloads the map; its world buttons lose their
    // touch areas so that they cannot be pressed twice.
    OpenWorlds();
    Tap("DifficultButton");
    // The world is switched in the tap itself, before the scene changes, so the map that loads
    // next already reads the new one.
    EXPECT_EQ(WorldManager::worldMode, Mode::Difficult);
    EXPECT_EQ(Screen()->nextWorldButton->GetComponent<engine::BoxCollider>(), nullptr);
    ASSERT_TRUE(WaitForScene("StageSelect000"));
    EXPECT_TRUE(Has(LoadedScenes(), "StageMapDifficult1"));
    OpenWorlds();
    Tap("NormalButton");
    ASSERT_TRUE(WaitForScene("StageSelect000"));
    EXPECT_EQ(WorldManager::worldMode, Mode::Normal);

    Screen()->gameObject()->SendMessage("SetEventMap");
    ASSERT_TRUE(WaitForScene("StageSelect000"));
    EXPECT_EQ(WorldManager::worldMode, Mode::Event1);
    EXPECT_EQ(WorldManager::prevWorldMode, Mode::Normal);
}

TEST_F(MapTest, CameraTargetTextSetsTheStageOnlyForANumber) {
    OpenMap();
    StageSelectManager* s = Screen();
    s->gameObject()->SendMessage("SetCameraTargetIcon", std::string("17"));
    EXPECT_EQ(WorldManager::GetStageNumber(), 17);
    // Text that is no number leaves the stage alone. The 17 set just before shows it: reading the
    // digit in "x7" would give 7, and a failed parse taken as a value would give something else
    // again.
    s->gameObject()->SendMessage("SetCameraTargetIcon", std::string("x7"));
    EXPECT_EQ(WorldManager::GetStageNumber(), 17);
}

// The request is taken once; its notice has no text and so stays shut (an empty notice with
// one OK told the player nothing).
TEST_F(MapTest, KlondikeRequestIsTakenOnceAndTheLockFollowsTheStars) {
    // The request is static and must be set before the map opens, because the map's start is what
    // reads and clears it.
    StageSelectManager::KlondikeWindowOpen = true;
    OpenMap();
    EXPECT_FALSE(StageSelectManager::KlondikeWindowOpen);
    EXPECT_FALSE(Screen()->klondikeWindow->openFlag());
    EXPECT_EQ(Screen()->klondikeWindow->text(), "");
    EXPECT_TRUE(Screen()->klondileLock->activeSelf());
    // A single entry with one star is enough to take away the lock that the first opening showed.
    SetStars({1});
    OpenMap();
    EXPECT_FALSE(Screen()->klondikeWindow->openFlag());
    EXPECT_FALSE(Screen()->klondileLock->activeSelf());
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

TEST_F(MapTest, TheBackKeyClosesTheOpenWindowThenLeavesTheMap) {
    OpenMap();
    TapIcon(1);
    ASSERT_TRUE(WaitReady());
    engine::Input::KeyDown(engine::KeyCode::Escape);
    // The key is held for one frame so that the map sees the press. That frame already drops
    // openFlag, though ReadyActive follows later.
    Frames(1);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    EXPECT_FALSE(Screen()->readyWindow->openFlag());
    // The second press has to find no window left, since it is then that the key leaves the map
    // for ModeSelect.
    ASSERT_TRUE(RunUntil([] { return !StageSelectManager::ReadyActive; }, 400));
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    ASSERT_TRUE(WaitForScene("ModeSelect"));
}

}  // namespace
}  // namespace maptest
