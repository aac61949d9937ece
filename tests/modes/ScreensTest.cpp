// The prize collection, the help viewers and the mode select, on the scenes that hold them,
// and the countdown, time gauge and effect widgets.
#include <engine/Tween.h>

#include "ModesTestSupport.h"
#include "modes/CollectionManager.h"
#include "modes/DailyMissionManager.h"
#include "modes/HelpManager.h"
#include "modes/RuleExplainTexts.h"
#include "modes/ScreenParts.h"
#include "modes/ScreenWidgets.h"
#include "modes/TitleLinks.h"
#include "net/RankingManager.h"
#include "shop/Heart.h"
#include "ui/ShellLink.h"

namespace modestest {
namespace {

// ---- prize collection -------------------------------------------------------------------

class CollectionTest : public ModesTest {
protected:
    // Needs the title to have been reached. The manager is looked up again on each try, and its
    // list must be filled as well, since the slots appear with the shelves. A time-out is recorded
    // as a failure but still returns, possibly with null, so callers check the pointer.
    CollectionManager* OpenCollection() {
        GoTo("ModeSelect");
        Tap("CollectionButton");
        CollectionManager* m = nullptr;
        EXPECT_TRUE(Until(
            "the collection to open with its shelves",
            [&] {
                m = engine::FindObjectOfType<CollectionManager>();
                return m && !m->collectionList.empty();
            },
            200));
        return m;
    }
    // Shelf and place both count from 1, with four places to a shelf: shelf 15, place 1 holds item
    // (15 - 1) * 4 + 1 = 57. Gives null when there is no such slot.
    static CollectionObject* Slot(int shelf, int k) {
        return FindIn<CollectionObject>("c_" + std::to_string(shelf) + "_" + std::to_string(k));
    }
};

// With nothing drawn, every slot still exists and carries its item's picture, painted black under
// a question mark. The 120 items at four to a shelf make 30 racks.
TEST_F(CollectionTest, EmptyCollectionShowsOneHundredTwentySilhouettes) {
    ReachTitle();
    CollectionManager* m = OpenCollection();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->collectionList.size(), 120u);
    // The rack in the scene serves as the pattern for the others and stays hidden itself.
    EXPECT_FALSE(m->rackBase->gameObject()->activeSelf());
    for (size_t i = 0; i < 120; ++i) {
        CollectionObject* o = m->collectionList[i].get();
        // Item ids count from 1 while the list counts from 0, so index 56 holds item 57.
        EXPECT_EQ(o->itemId, static_cast<int>(i) + 1);
        EXPECT_EQ(o->itemNo, 0);
        EXPECT_EQ(o->sprite->spriteName, "c_" + std::to_string(i + 1));
        EXPECT_EQ(o->sprite->color, engine::Color::black());
        EXPECT_TRUE(o->question->gameObject()->activeSelf());
        EXPECT_FALSE(o->newLabel->gameObject()->activeSelf());
        EXPECT_FALSE(o->numFrame->gameObject()->activeSelf());
        EXPECT_EQ(o->numLabel->text, "0");
    }
    // Racks hang 113 units apart. The thirtieth is 29 steps down, which puts it 3277 units below
    // the pattern.
    EXPECT_EQ(Find("Rack30")->transform()->localPosition().y,
              m->rackBase->transform()->localPosition().y - 113 * 29);
}

TEST_F(CollectionTest, DrawnItemsShowTheirCountAndANewMarkOnce) {
    ReachTitle();
    ORMAccess* orm = SaveData::instance->oRMAccess.get();
    // Drawing the same item again raises its count instead of adding another slot: three calls
    // give the "3" expected below.
    for (int i = 0; i < 3; ++i) orm->UpdateCollection(57);
    orm->UpdateCollection(4);
    orm->UpdateNewCollection(4);  // seen already
    // Opened after the rows are written, because the slots take their counts and marks from the
    // database as the screen opens.
    CollectionManager* m = OpenCollection();
    ASSERT_NE(m, nullptr);
    CollectionObject* item57 = Slot(15, 1);
    ASSERT_NE(item57, nullptr);
    EXPECT_EQ(item57->itemId, 57);
    EXPECT_EQ(item57->numLabel->text, "3");
    EXPECT_EQ(item57->sprite->color, engine::Color::white());
    EXPECT_TRUE(item57->newLabel->gameObject()->activeSelf());
    EXPECT_FALSE(item57->question->gameObject()->activeSelf());
    EXPECT_TRUE(item57->numFrame->gameObject()->activeSelf());
    CollectionObject* item4 = Slot(1, 4);
    EXPECT_EQ(item4->numLabel->text, "1");
    EXPECT_FALSE(item4->newLabel->gameObject()->activeSelf());
    // The mark stays while the screen is open, but the database holds it as seen.
    for (const auto& row : orm->GetCollection()) EXPECT_EQ(row.state02, 0) << row.item_id;
    // A few more frames show that no later update of the open screen takes the mark away.
    Frames(5);
    EXPECT_TRUE(item57->newLabel->gameObject()->activeSelf());
    // A second visit shows no mark.
    GoTo("Title");
    // This is a new screen built from the database, so the slots are looked up afresh; item57
    // belonged to the first visit.
    m = OpenCollection();
    EXPECT_FALSE(Slot(15, 1)->newLabel->gameObject()->activeSelf());
    EXPECT_EQ(Slot(15, 1)->numLabel->text, "3");
}

// When the list already holds slots, the manager numbers those and builds no racks. Two slots more
// than the 120 items are given here to show what becomes of a surplus.
TEST_F(CollectionTest, SlotsGivenByTheSceneAreFilledInTheirOrderAndExtrasHidden) {
    ReachTitle();
    RecordOnly();
    engine::GameObject* root = screen_parts::Object(nullptr, "Root");
    // The root stays inactive while the list is filled; otherwise the manager would wake with an
    // empty list and build its own shelves.
    root->SetActive(false);
    auto* m = screen_parts::Object(root, "Collection")->AddComponent<CollectionManager>();
    for (int i = 0; i < 122; ++i) {
        auto* slot = screen_parts::Object(root, "Slot" + std::to_string(i))
                         ->AddComponent<CollectionObject>();
        m->collectionList.emplace_back(slot);
    }
    root->SetActive(true);
    Frames(1);
    EXPECT_EQ(m->collectionList[0]->itemId, 1);
    EXPECT_EQ(m->collectionList[119]->itemId, 120);
    // Indexes 120 and 121 would be items 121 and 122, which do not exist, so these slots are
    // switched off.
    EXPECT_FALSE(m->collectionList[120]->gameObject()->activeSelf());
    EXPECT_FALSE(m->collectionList[121]->gameObject()->activeSelf());
    EXPECT_EQ(Find("Rack1"), nullptr);
}

// ---- image help -------------------------------------------------------------------------

class HelpTest : public ModesTest {
protected:
    HelpManager* help = nullptr;
    // An ASSERT in here leaves just this helper, so the calling test would go on with `help`
    // unset.
    void Open() {
        GoTo("ModeSelect");
        help = engine::FindObjectOfType<HelpManager>(true);
        ASSERT_NE(help, nullptr);
        help->OpenHelp();
    }
    std::string Label() const { return help->pageIndexLabel->text; }
    // Looks at the button's own switch, whatever the state of its parents.
    bool Shown(const engine::Ref<engine::UISprite>& s) const {
        return s->gameObject()->activeSelf();
    }
};

TEST_F(HelpTest, PagesForwardAndBackWithoutWrapping) {
    ReachTitle();
    Open();
    EXPECT_TRUE(help->helpPaper->activeSelf());
    EXPECT_EQ(Label(), "1/8");
    // The pages of the text language, each with its words on the sheet.
    const bool jp = Language::IsJapanese(false);
    const std::string set = jp ? "help_jp_" : "help_en_";
    // Pages are numbered from 1 in the picture names and on the label, but from 0 in ModeHelp:
    // page "8/8" is asset 8 and text 7.
    EXPECT_EQ(help->paperName, set);
    EXPECT_EQ(help->resourcesBytesLoader->assetName, set + "1");
    EXPECT_EQ(help->resourcesBytesLoader->textLabel->text, rule_explain::ModeHelp(0, jp));
    EXPECT_FALSE(Shown(help->prevPaperButton));
    EXPECT_TRUE(Shown(help->nextPaperButton));
    // Seven steps lead from page 1 to page 8, where the forward button disappears. The further
    // step below must change nothing.
    for (int i = 0; i < 7; ++i) help->NextPaper();
    EXPECT_EQ(Label(), "8/8");
    EXPECT_EQ(help->resourcesBytesLoader->assetName, set + "8");
    EXPECT_EQ(help->resourcesBytesLoader->textLabel->text, rule_explain::ModeHelp(7, jp));
    EXPECT_FALSE(Shown(help->nextPaperButton));
    EXPECT_TRUE(Shown(help->prevPaperButton));
    help->NextPaper();
    EXPECT_EQ(Label(), "8/8");
    // Seven steps back would do; the other two are made on page 1 and must not wrap round to page
    // 8.
    for (int i = 0; i < 9; ++i) help->PrevPaper();
    EXPECT_EQ(Label(), "1/8");
}

TEST_F(HelpTest, TabsKeepTheirOwnPageAndTheReadRecordStays) {
    ReachTitle();
    // The value 1 selects English, which is why the names below come from the English fields and
    // the closing label reads "Close".
    engine::Prefs::SetInt("Setting_Language_Key", 1);
    Open();
    HelpManager::HelpStatus second;
    second.spriteNameJp = "cat_jp_";
    second.spriteNameEn = "cat_en_";
    second.paperMax = 3;
    second.tabTextJp = "ねこ";
    second.tabTextEn = "Cat";
    second.tabLabelList.emplace_back(screen_parts::Label(help->gameObject(), "Tab2", {}));
    // The list takes a copy, so the tab's names, page count and label have to be filled in before
    // this line.
    help->helpStatusList.push_back(second);
    help->tabColorOn = engine::Color{1, 0, 0, 1};
    // Leaves the first tab on page 3. After the visit to the second tab it must come back as
    // "3/8", while the second one keeps its own page 2 of 3.
    help->NextPaper();
    help->NextPaper();
    help->ChangeHelp("1");
    EXPECT_EQ(Label(), "1/3");
    EXPECT_EQ(help->resourcesBytesLoader->assetName, "cat_en_1");
    EXPECT_EQ(help->helpStatusList[1].tabLabelList[0]->color, help->tabColorOn);
    help->NextPaper();
    help->ChangeHelp("0");
    EXPECT_EQ(Label(), "3/8");
    help->ChangeHelp("1");
    EXPECT_EQ(Label(), "2/3");
    // An index past the end, a negative one and a word that is no number are all ignored, leaving
    // the second tab selected.
    for (const char* bad : {"2", "-1", "one"}) {
        help->ChangeHelp(bad);
        EXPECT_EQ(help->statusIndex, 1) << bad;
    }
    // The flag is still false while the sheet is open and turns true when it is closed. Passing
    // false afterwards does not take it back.
    EXPECT_FALSE(help->HelpFlag());
    help->EndPaper();
    EXPECT_FALSE(help->helpPaper->activeSelf());
    EXPECT_TRUE(help->HelpFlag());
    help->SetHelpFlag(false);
    EXPECT_TRUE(help->HelpFlag());
    EXPECT_EQ(help->endLabel->text, "Close");
}

// ---- rule explanation -------------------------------------------------------------------

class RuleExplainTest : public ModesTest {
protected:
    RuleExplainManager* m = nullptr;
    void Enter() {
        GoTo("Rule");
        m = engine::FindObjectOfType<RuleExplainManager>();
        ASSERT_NE(m, nullptr);
    }
    // The name of the page on view, or empty text when there is none. Asking for the whole
    // hierarchy makes a page under a hidden panel count as not shown.
    std::string Shown() const {
        engine::GameObject* d = m->displayObject.get();
        return d && d->activeInHierarchy() ? d->name() : "";
    }
};

TEST_F(RuleExplainTest, StartsOnTheMainMenuAndPagesWithWrapAround) {
    ReachTitle();
    Enter();
    EXPECT_TRUE(m->mainPanel->activeSelf());
    EXPECT_FALSE(m->descriptionPanel->activeSelf());
    Tap("BasicRuleButton");
    EXPECT_EQ(Shown(), "rule_basic_1");
    EXPECT_FALSE(m->mainPanel->activeSelf());
    // The page object changes within the tap, but the number label is checked after a frame has
    // passed.
    Frames(1);
    EXPECT_EQ(m->PageNum->text, "1/6");
    // Going back from page 1 lands on page 6, and going on from there returns to page 1, unlike
    // the image help, which stops at both ends.
    m->BackPage();
    EXPECT_EQ(Shown(), "rule_basic_6");
    m->NextPage();
    EXPECT_EQ(Shown(), "rule_basic_1");
    Tap("MenuButton");
    EXPECT_TRUE(m->mainPanel->activeSelf());
    EXPECT_EQ(Shown(), "");
    // Buttons and code choose a set of pages by its name; this one opens on its first page without
    // a tap.
    m->SwitchPage("MethodOfOperation");
    EXPECT_EQ(Shown(), "rule_operation_1");
    Tap("BackButton");
    EXPECT_TRUE(WaitForScene("Title"));
}

TEST_F(RuleExplainTest, LocalRulesOpenByName) {
    ReachTitle();
    Enter();
    Tap("PassOfSevensButton");
    // The page number counts from 0 and the label from 1, so 20 is shown as "21/21", the last
    // page. The next step therefore wraps to the first local rule.
    EXPECT_EQ(m->pageNum, 20);
    EXPECT_EQ(Shown(), "rule_local_PassOfSevens");
    Frames(1);
    EXPECT_EQ(m->PageNum->text, "21/21");
    m->NextPage();
    EXPECT_EQ(Shown(), "rule_local_Revolution");
    // Back on the menu no page is shown, so a wrong name that did open one would be noticed.
    m->DisplayMainPanel();
    // Names must match exactly: a lower-case first letter is refused, and so are "MAX" and the
    // name of the group itself.
    for (const char* name : {"MAX", "passOfSevens", "LocalRule"}) {
        m->SetLocalRule(name);
        EXPECT_EQ(Shown(), "") << name;
    }
    m->SwitchPage("LocalRule");
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(m->mainPanel->activeSelf());
}

TEST_F(RuleExplainTest, TutorialFlagOpensTheOperationPagesOnce) {
    ReachTitle();
    // The flag is static and so outlasts the change of scene. It has to be set before entering,
    // where it is used up: the screen opens the operation pages and clears it.
    RuleExplainManager::openTutorial = true;
    Enter();
    EXPECT_EQ(Shown(), "rule_operation_1");
    EXPECT_FALSE(RuleExplainManager::openTutorial);
}

// ---- mode select ------------------------------------------------------------------------

TEST_F(ModesTest, ModeSelectOpensItsWindowAfterAFifthOfASecond) {
    ReachTitle();
    SceneManager2::instance()->Load("ModeSelect");
    // Checks for the active scene frame by frame so that timing starts close to its arrival,
    // before the window has opened.
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "ModeSelect"; }));
    auto* m = engine::FindObjectOfType<ModeSelectManager>();
    ASSERT_NE(m, nullptr);
    Frames(1);
    EXPECT_FALSE(m->window->openFlag());
    float started = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return m->window->openFlag(); }, 100));
    float elapsed = engine::Time::time() - started;
    // A frame lasts 1/64 second and 0.2 seconds is 12.8 frames, so one frame of tolerance either
    // way accepts 12 or 13 frames.
    EXPECT_GE(elapsed, 0.2f - 1.0f / 64);
    EXPECT_LE(elapsed, 0.2f + 1.0f / 64);
    // Another static flag that outlasts the scene; it is raised by hand here to see this call
    // lower it.
    RankingManager::stageSelectToRankingFlag = true;
    m->SetRankingToTitle();
    EXPECT_FALSE(RankingManager::stageSelectToRankingFlag);
}

// ---- the title's links ------------------------------------------------------------------

TEST_F(ModesTest, TitleHandsTheServersDateToTheDailyMissionState) {
    // Installed before the title is reached, since the title passes the date on through these
    // links while it starts.
    InstallTitleLinks();
    // The recorder gives this text to each request that has no answer of its own, the date request
    // among them.
    server.answer = R"({"year":2026,"month":1,"day":5})";
    ReachTitle();
    EXPECT_EQ(DailyMissionManager::todayYearNum, 2026);
    EXPECT_EQ(DailyMissionManager::todayMonthNum, 1);
    EXPECT_EQ(DailyMissionManager::todayDateNum, 5);
    EXPECT_EQ(DailyMissionManager::selectDateNum, 5);
    // A later date moves today only; the selected day stays once it is known.
    DailyMissionManager::selectDateNum = 3;
    // Calls the link directly with the next day, in place of a second answer from the server.
    TitleManager::links().saverDate({2026, 1, 6});
    EXPECT_EQ(DailyMissionManager::todayDateNum, 6);
    EXPECT_EQ(DailyMissionManager::selectDateNum, 3);
}

TEST_F(ModesTest, TitlePlaySpinsTheTitlesHeartThenSpendsALife) {
    ReachTitle();
    Record().chancePoint = 4;
    Frames(1);
    Tap("Title/PlayButton");
    // The copy is named after the life being spent, the fourth. The count still reads 4 at this
    // point and drops to 3 within the following frames, before the stage is shown.
    EXPECT_NE(Find("heart_4_copy"), nullptr);
    EXPECT_EQ(Record().chancePoint, 4);
    ASSERT_TRUE(RunUntil([] { return Record().chancePoint == 3; }, 40));
    EXPECT_TRUE(WaitForScene("Stage"));
    // The link must report the number that Heart itself holds.
    Heart::SetHeartAnimeNum(2);
    EXPECT_EQ(TitleManager::links().heartsInFlight(), 2);
}

// ---- widgets ----------------------------------------------------------------------------

class WidgetTest : public testsupport::RuntimeTest {};

TEST_F(WidgetTest, CountDownSendsItsMessagesAtZeroAndHoldsBehindItsFront) {
    engine::GameObject* root = screen_parts::Object(nullptr, "Root");
    // Kept inactive until sprites, start number and receivers are set, because the countdown shows
    // its first number as soon as it wakes.
    root->SetActive(false);
    auto* cd = screen_parts::Object(root, "CountDown")->AddComponent<CountDown>();
    cd->backSprite = screen_parts::Sprite(root, "Back", "gauge", {}, 10, 10);
    cd->numberSprite = screen_parts::Sprite(root, "Number", "num_0", {}, 10, 10);
    cd->numberStart = 3;
    auto* probe = screen_parts::Object(root, "Receiver")->AddComponent<Probe>();
    // The second entry has no receiver. It must be passed over without disturbing the message to
    // the first.
    cd->sendObjects = {{probe->gameObject(), "Go", "now"}, {nullptr, "Lost", ""}};
    engine::GameObject* front = screen_parts::Object(root, "Front");
    front->SetActive(false);
    cd->frontObject = front;
    root->SetActive(true);
    EXPECT_EQ(cd->numberSprite->spriteName, "num_3");
    // 191 frames are just short of three seconds, so nothing has been sent. Two more frames carry
    // the count past zero.
    Frames(64 * 3 - 1);
    EXPECT_EQ(probe->Count("Go"), 0);
    Frames(2);
    EXPECT_EQ(cd->numberSprite->spriteName, "num_0");
    // Stops the test when there is no call, because the next line reads the first one.
    ASSERT_EQ(probe->Count("Go"), 1);
    EXPECT_EQ(probe->calls[0].arg, "now");
    // The count goes on below zero without further messages; a shown front holds it.
    Frames(64);
    EXPECT_EQ(cd->numberSprite->spriteName, "num_-1");
    front->SetActive(true);
    // Remembered so that both holds can be checked by exact equality: even one step of the gauge
    // during the 200 frames would change it.
    float fill = cd->backSprite->fillAmount;
    Frames(200);
    EXPECT_EQ(cd->backSprite->fillAmount, fill);
    // The front is hidden again first, so that the stop call alone accounts for the second
    // standstill.
    front->SetActive(false);
    cd->CountDownStop();
    Frames(200);
    EXPECT_EQ(cd->backSprite->fillAmount, fill);
    EXPECT_EQ(probe->Count("Go"), 1);
}

TEST_F(WidgetTest, TimeGaugeDrainsAddsAndRoundsUp) {
    engine::GameObject* root = screen_parts::Object(nullptr, "Root");
    root->SetActive(false);
    auto* g = root->AddComponent<TimeGauge>();
    g->timeGaugeTemplate = screen_parts::Object(root, "Bar");
    g->restTimeLabel = screen_parts::Label(root, "Rest", {});
    g->addTimeLabel = screen_parts::Label(root, "Add", {});
    // Ten seconds in all, drained at one per second; 64 frames make one second.
    g->maxTime = 10;
    g->speed = 1;
    root->SetActive(true);
    EXPECT_EQ(g->restTime, 10.0f);
    Frames(64);
    EXPECT_FLOAT_EQ(g->restTime, 9.0f);
    EXPECT_EQ(g->restTimeLabel->text, "9");
    Frames(32);
    EXPECT_EQ(g->restTimeLabel->text, "9");  // 8.5 rounds up
    // The value is read back before another frame runs, so these checks cover what it is directly
    // after each call.
    g->AddTime(0.5f, true);
    EXPECT_FLOAT_EQ(g->restTime, 8.5f);
    g->AddTime(5, false);
    EXPECT_FLOAT_EQ(g->restTime, 8.5f);
    g->AddTime(5, true);
    EXPECT_EQ(g->addTimeLabel->text, "+5");
    // 8.5 + 5 would be 13.5, but the gauge holds no more than its maximum of 10.
    Frames(1);
    EXPECT_EQ(g->restTime, 10.0f);  // capped at the full time
    // Eleven seconds against the ten that are left: the time must stop at 0 rather than go
    // negative, and the "+5" has vanished meanwhile.
    Frames(64 * 11);
    EXPECT_EQ(g->restTime, 0.0f);
    EXPECT_EQ(g->restTimeLabel->text, "0");
    EXPECT_EQ(g->addTimeLabel->text, "");
    EXPECT_NEAR(g->timeGaugeTemplate->transform()->localScale().x, 0.001f, 1e-3f);
}

// Taps 3 and 6 each reveal one more picture and leave the earlier one visible. Tap 9 finds no
// picture left, so the count stays at two.
TEST_F(WidgetTest, TimerFaceShowsAPictureOnEveryThirdTap) {
    auto* face = screen_parts::Object(nullptr, "Face")->AddComponent<TimerFace>();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* pic = screen_parts::Object(nullptr, "Pic" + std::to_string(i));
        pic->SetActive(false);
        face->faceList.emplace_back(pic);
    }
    std::vector<int> shownAfter;
    for (int tap = 1; tap <= 9; ++tap) {
        face->gameObject()->SendMessage("OnClick");
        // Adds the two visibility flags, giving the number of pictures shown after this tap.
        shownAfter.push_back(face->faceList[0]->activeSelf() + face->faceList[1]->activeSelf());
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 2}));
}

// A combo between two levels takes the lower one, so 4 gives "combo_a" and 9 gives "combo_b". The
// last entry is not picked: 10 and 40 still give "combo_b".
TEST_F(WidgetTest, EffectPopsTheLevelReached) {
    auto* e = screen_parts::Object(nullptr, "Effect")->AddComponent<Effect>();
    e->sprite = screen_parts::Sprite(e->gameObject(), "Sprite", "none", {}, 10, 10);
    e->effectLevel = {{2, "combo_a"}, {5, "combo_b"}, {10, "combo_c"}};
    struct Case {
        int combo;
        const char* sprite;
    } cases[] = {{1, "none"},    {2, "combo_a"},  {4, "combo_a"}, {5, "combo_b"},
                 {9, "combo_b"}, {10, "combo_b"}, {40, "combo_b"}};
    for (const Case& c : cases) {
        // Reset for each case, so that a call that changes nothing reads "none" and not the
        // picture of the case before.
        e->sprite->spriteName = "none";
        e->TweenEffect(c.combo);
        EXPECT_EQ(e->sprite->spriteName, c.sprite) << c.combo;
    }
    e->TweenEffect(3);
    // The effect starts at a ten-thousandth of its size right after the call and grows from there
    // by a tween on its own object.
    EXPECT_NEAR(e->transform()->localScale().x, 0.0001f, 1e-6f);
    ASSERT_TRUE(Until(
        "the effect to grow to full size",
        [&] { return !engine::Tween::IsRunning(e->gameObject()); }, 200));
    EXPECT_NEAR(e->transform()->localScale().x, 1.0f, 1e-4f);
    // With a single entry left, that entry is also the last one, so even a combo of 50 leaves the
    // sprite alone.
    e->effectLevel.resize(1);
    e->sprite->spriteName = "none";
    e->TweenEffect(50);
    EXPECT_EQ(e->sprite->spriteName, "none");
}

}  // namespace
}  // namespace modestest
