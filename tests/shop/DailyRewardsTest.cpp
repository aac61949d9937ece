// The login bonus against the local server's days, the roulette's spin frame by frame and its
// odds, and the guards of both.
#include <engine/Random.h>

#include <map>

#include "shop/LoginBonus.h"
#include "shop/RouletteManager.h"
#include "tests/shop/RewardTestSupport.h"
#include "ui/ShellLink.h"

namespace {

using Items = LoginBonus::Items;

// Runs the login bonus panel against a local server whose date the test sets. Panel builds and
// starts a panel by hand, and Login also waits for the login check, after which the streak, the
// total and the reward are in the save record. Each new panel stands for another start of the game
// on the same record, so counts carry over from one to the next within a test.
class LoginBonusTest : public rewardtest::RewardsTest {
protected:
    // A panel with a template cell, started; waits for the check's answer.
    LoginBonus* Panel(std::vector<Items> items, int rows, bool cat = false) {
        auto* root = engine::GameObject::Create("LoginBonus");
        auto* panel = engine::GameObject::Create("Panel", root->transform());
        auto* cellGo = engine::GameObject::Create("Cell", panel->transform());
        auto* cell = cellGo->AddComponent<LoginBonusBase>();
        auto part = [&](const char* name) {
            return engine::GameObject::Create(name, cellGo->transform())
                ->AddComponent<engine::UISprite>();
        };
        cell->icon = part("icon");
        cell->frame = part("frame");
        cell->check = part("check");
        cell->filter = part("filter");
        cell->desLabel =
            engine::GameObject::Create("des", cellGo->transform())->AddComponent<engine::UILabel>();
        // The root is off while the component is added and wired, so its wake steps run at the
        // switch-on below, when the fields are filled. Adding it to an active root would let it
        // wake with empty fields.
        root->SetActive(false);
        auto* b = root->AddComponent<LoginBonus>();
        b->loginBonusPanel = panel;
        b->bonusBase = cell;
        b->items = std::move(items);
        b->bonusTotalY = rows;
        b->catBonusFlag = cat;
        b->desList = {"1日目", "2日目"};
        b->desEnList = {"Day 1", "Day 2"};
        auto lbl = [&](const char* n) {
            return engine::GameObject::Create(n, root->transform())
                ->AddComponent<engine::UILabel>();
        };
        b->totalLabel = lbl("total");
        b->continueLabel = lbl("continue");
        b->itemLabel = lbl("item");
        b->loginBonusLogo =
            engine::GameObject::Create("logo", root->transform())->AddComponent<engine::UISprite>();
        root->SetActive(true);
        return b;
    }
    // Starts a panel and waits until the login check has been answered.
    LoginBonus* Login(std::vector<Items> items = Week(), int rows = 1) {
        LoginBonus* b = Panel(std::move(items), rows);
        // The first frame lets the panel send its check, which fills operation. After the answer
        // has come, one more frame lets the panel act on it.
        Frames(1);
        EXPECT_TRUE(b->operation && WaitDone(b->operation));
        Frames(1);
        return b;
    }
    // Seven different positions, with an empty day at index 3, so that a wrong cell index or a
    // wrong wrap shows up in the tests.
    static std::vector<Items> Week() {
        return {Items::Diamond1, Items::Heart, Items::Diamond1, Items::None,
                Items::Diamond2, Items::Heart, Items::Diamond2};
    }
};

TEST_F(LoginBonusTest, CountsTheStreakAndTheTotalDayByDayWithTheCycleWrapping) {
    // What one start must leave behind: whether the panel opens, the streak, the total days and
    // the index of today's cell, with -1 for no cell.
    struct Day {
        int month, day;
        bool bonus;
        int streak, total, today;
    };
    // 14 to 21 July straight (8 days: the eighth wraps to cell 0), a second start on the
    // same day, then a missed day.
    const std::vector<Day> days = {
        {7, 14, true, 1, 1, 0}, {7, 14, false, 1, 1, -1}, {7, 15, true, 2, 2, 1},
        {7, 16, true, 3, 3, 2}, {7, 17, true, 4, 4, 3},   {7, 18, true, 5, 5, 4},
        {7, 19, true, 6, 6, 5}, {7, 20, true, 7, 7, 6},   {7, 21, true, 8, 8, 0},
        {7, 23, true, 1, 9, 0},
    };
    // The cell is (streak - 1) modulo 7: streak 7 gives cell 6 and streak 8 gives cell 0. The
    // missed 22 July sets the streak back to 1, while the total goes on to 9.
    for (const Day& d : days) {
        SCOPED_TRACE(std::to_string(d.month) + "/" + std::to_string(d.day));
        server.SetToday({2026, d.month, d.day});
        LoginBonus* b = Login();
        EXPECT_EQ(b->loginBonusPanel->activeSelf(), d.bonus);
        EXPECT_EQ(Record().continueLoginTotal, d.streak);
        EXPECT_EQ(Record().totalLoginDay, d.total);
        EXPECT_EQ(b->todayIndex, d.today);
        // Guards the index below as well: on a repeated start today is -1 and must not be used on
        // bonusList.
        if (d.bonus) {
            EXPECT_EQ(b->bonusList.size(), 7u);
            EXPECT_EQ(b->bonusList[d.today]->frame->spriteName, "login_bonus_frame_2");
            EXPECT_TRUE(b->bonusList[d.today]->check->gameObject()->activeSelf());
            EXPECT_EQ(b->continueLabel->text, "連続ログイン" + std::to_string(d.streak) + "日目");
            // The day's bonus also opens the day's roulette: the flag is raised and the list has
            // rows to build the board from.
            EXPECT_TRUE(*RouletteManager::RouletteBonusFlag);
            EXPECT_FALSE(RouletteManager::roulette_list->empty());
        }
        // Destroy takes effect with the frame that follows, so the old panel is gone before the
        // next day's panel is built.
        engine::Object::Destroy(b->gameObject());
        Frames(1);
    }
}

TEST_F(LoginBonusTest, GrantsTodaysRewardWithItsTextAndSaves) {
    // jewels and lives are the changes expected from one grant, not the totals.
    struct Case {
        Items item;
        int jewels, lives;
        const char* jp;
        const char* en;
    };
    // Diamond2 is worth three jewels, not two. Coin1 changes neither count and has no text, yet it
    // is treated as an item for the icon and the particles, unlike None.
    const std::vector<Case> cases = {
        {Items::Diamond2, 3, 0, "ジュエルを3個ゲットしました！", "You got Jewel x3!"},
        {Items::Diamond1, 1, 0, "ジュエルを1個ゲットしました！", "You got Jewel x1!"},
        {Items::Heart, 0, 1, "", ""},
        {Items::None, 0, 0, "", ""},
        {Items::Coin1, 0, 0, "", ""},
    };
    // Five cases in two languages take ten starts on the odd days 1 to 19 March. The gap keeps the
    // streak at 1, so the item under test in cell 0 is the one granted.
    int day = 1;
    for (const Case& c : cases) {
        for (bool jp : {true, false}) {
            // Set before the panel is built, because its texts are chosen as it fills in: 0 gives
            // Japanese and 1 English.
            engine::Prefs::SetInt(Language::kTextKey, jp ? 0 : 1);
            server.SetToday({2026, 3, day});  // a day missed between: always the first cell
            day += 2;
            // The record keeps growing through the loop, so each grant is measured as a difference
            // from here.
            const int jewels = Record().diamondPoint, lives = Record().chancePoint;
            LoginBonus* b = Login({c.item, Items::Heart}, 1);
            EXPECT_EQ(Record().diamondPoint - jewels, c.jewels);
            EXPECT_EQ(Record().chancePoint - lives, c.lives);  // past the maximum too
            EXPECT_EQ(b->itemLabel->text, jp ? c.jp : c.en);
            EXPECT_EQ(b->particleFlag, c.item != Items::None);
            EXPECT_EQ(b->bonusList[0]->icon->gameObject()->activeSelf(), c.item != Items::None);
            EXPECT_EQ(b->bonusList[0]->desLabel->text, jp ? "1日目" : "Day 1");
            engine::Object::Destroy(b->gameObject());
            Frames(1);
        }
    }
}

TEST_F(LoginBonusTest, GridShapesAndAnEmptyCycleGrantNothingButStillCount) {
    // Seven days in two rows: two rows of three cells; the seventh day has no cell.
    server.SetToday({2026, 4, 1});
    // Columns are the days divided by the rows, rounded down: 7 / 2 = 3, so the grid has 6 cells.
    LoginBonus* b = Login(Week(), 2);
    EXPECT_EQ(b->bonusList.size(), 6u);
    engine::Object::Destroy(b->gameObject());
    // Puts the player one day short of the seventh. The next login makes the streak 7, whose index
    // 6 lies past the last cell, 5, so today has no cell and no reward.
    Record().continueLoginTotal = 6;
    server.SetToday({2026, 4, 2});
    const int jewels = Record().diamondPoint;
    b = Login(Week(), 2);
    EXPECT_EQ(Record().continueLoginTotal, 7);
    EXPECT_EQ(b->todayIndex, -1);
    EXPECT_EQ(Record().diamondPoint, jewels);
    engine::Object::Destroy(b->gameObject());
    // No cycle at all: no cells, no reward, no division by zero; the days still count.
    server.SetToday({2026, 4, 3});
    // An empty cycle would make the modulo for today's cell divide by zero. The streak still goes
    // from 7 to 8, because 3 April follows directly on the day before.
    b = Login({}, 1);
    EXPECT_TRUE(b->bonusList.empty());
    EXPECT_EQ(Record().continueLoginTotal, 8);
    EXPECT_EQ(b->totalLabel->text,
              "通算ログイン" + std::to_string(Record().totalLoginDay) + "日目");
}

TEST_F(LoginBonusTest, VariantPanelRepeatsTheRewardOnceWithoutCountingTheDayAgain) {
    server.SetToday({2026, 5, 1});
    // The ordinary panel comes first so that the day is already counted and rewarded. What the
    // variant adds can then be told apart.
    Login({Items::Diamond2}, 1);
    const int streak = Record().continueLoginTotal, total = Record().totalLoginDay;
    const int jewels = Record().diamondPoint;
    // Built with Panel instead of Login: the variant is given two frames and no login check is
    // waited for.
    LoginBonus* cat = Panel({Items::Diamond2}, 1, true);
    Frames(2);
    EXPECT_EQ(cat->loginBonusLogo->spriteName, "cat_bonus_tx");
    EXPECT_TRUE(cat->loginBonusPanel->activeSelf());
    EXPECT_EQ(Record().continueLoginTotal, streak);
    EXPECT_EQ(Record().totalLoginDay, total);
    EXPECT_EQ(Record().diamondPoint, jewels + 3);
    // A second variant on the same day must stay closed. Its jewels are compared with the same
    // base, so another grant would show as +6.
    LoginBonus* again = Panel({Items::Diamond2}, 1, true);
    Frames(2);
    EXPECT_FALSE(again->loginBonusPanel->activeSelf());
    EXPECT_EQ(Record().diamondPoint, jewels + 3);
}

TEST_F(LoginBonusTest, LogoFadesInOverASecondThenTheDialogOpens) {
    server.SetToday({2026, 6, 1});
    LoginBonus* b = Login();
    // Login has already run frames, so the fade may be under way or finished. Both are accepted
    // here.
    EXPECT_TRUE(b->loginBonusLogoFade || b->loginBonusLogo->color.a >= 1);
    auto* window = engine::GameObject::Create("Dialog")->AddComponent<MessageWindow>();
    // The end of the fade opens this window, so it has to be attached before the wait below.
    b->messageWindow = window;
    ASSERT_TRUE(RunUntil([&] { return !b->loginBonusLogoFade; }));
    EXPECT_FLOAT_EQ(b->loginBonusLogo->color.a, 1.0f);
    EXPECT_TRUE(window->openFlag());
}

// ---- roulette ----

class RouletteTest : public shelltest::ShellTest {
protected:
    // Holds each request sent from the start scene on, not just the roulette's, so a check has to
    // pick out its endpoint by URL.
    std::vector<std::pair<std::string, net::Fields>> posts;
    RouletteManager* roulette = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        // Replaces the transport before ReachTitle, so the start-up requests are recorded too.
        // Each one fails at once, which means that prizes in these tests are granted without any
        // server's consent.
        net::transport() = [this](const std::string& url, const net::Fields* form) {
            posts.emplace_back(url, form ? *form : net::Fields{});
            auto web = std::make_shared<net::Exchange>();
            web->Finish({}, "no answer from the server");
            return web;
        };
        ReachTitle();
    }
    // rid is the roulette a row belongs to. The default 1 puts the row on the tested board, and
    // another value makes it a row the board must leave out.
    static answers::RouletteList Row(int id, int weight, shop::Category cat, int eid, int vol,
                                     int rid = 1) {
        answers::RouletteList r;
        r.id = id;
        r.r_id = rid;
        r.weight = weight;
        r.e_cat = static_cast<int>(cat);
        r.e_id = eid;
        r.e_vol = vol;
        return r;
    }
    // Replaces the shared row list, display mode and bonus flag before the manager is created,
    // since the board is made from them. It then wires a minimal object tree and opens the
    // roulette. On return the board is ready for a spin.
    void Build(std::vector<answers::RouletteList> rows, bool equal) {
        *RouletteManager::roulette_list = std::move(rows);
        *RouletteManager::DispPercentageEqualFlag = equal;
        *RouletteManager::RouletteBonusFlag = true;
        auto* root = engine::GameObject::Create("Roulette");
        roulette = root->AddComponent<RouletteManager>();
        auto* boardGo = engine::GameObject::Create("board", root->transform());
        // The template segment. The manager copies it for each row and hides the original.
        auto* t = engine::GameObject::Create("target", boardGo->transform())
                      ->AddComponent<RouletteTarget>();
        t->frameSprite = t->gameObject()->AddComponent<engine::UISprite>();
        auto* item = engine::GameObject::Create("item", t->transform());
        t->itemObject = item;
        t->itemSprite =
            engine::GameObject::Create("icon", item->transform())->AddComponent<engine::UISprite>();
        t->itemNum =
            engine::GameObject::Create("num", item->transform())->AddComponent<engine::UILabel>();
        roulette->board = boardGo;
        roulette->targetBase = t;
        roulette->finger = engine::GameObject::Create("finger", root->transform());
        roulette->activeFalseObject = root;
        roulette->getItemSprite =
            engine::GameObject::Create("got", root->transform())->AddComponent<engine::UISprite>();
        roulette->TouchStart();
        // Opening takes some frames. A spin started before this flag is up would be ignored.
        ASSERT_TRUE(RunUntil([&] { return roulette->rouletteOkFlag; }));
    }
    // Spins to rest; answers the frames the spin took.
    int Spin() {
        roulette->CatStart();
        int frames = 0;
        // The limit turns a spin that never ends into a failed check instead of a test that hangs.
        while (roulette->RouletteFlag && frames < 1000) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    int ReportsOfItems() const {
        int n = 0;
        for (auto& [url, f] : posts)
            if (url.find("history/insertUserItems") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(RouletteTest, BoardIsBuiltFromTheFirstRouletteWithFillsAndColours) {
    // Row 9 belongs to roulette 2 and must be skipped although it stands between the others, which
    // leaves three segments from four rows.
    Build({Row(1, 50, shop::Category::Diamond, 0, 1), Row(2, 30, shop::Category::LifeUp, 0, 2),
           Row(9, 100, shop::Category::Diamond, 0, 9, 2), Row(3, 10, shop::Category::Coin, 0, 3)},
          false);
    ASSERT_EQ(roulette->categoryList.size(), 3u);
    ASSERT_EQ(roulette->targetList.size(), 3u);
    // Weights below 100: the last segment takes the rest of the disc.
    EXPECT_FLOAT_EQ(roulette->targetList[0]->frameSprite->fillAmount, 0.5f);
    // Fills are running sums, not single shares: 50 + 30 gives 0.8. The third would reach 0.9 and
    // is raised to 1.0 so that no gap is left.
    EXPECT_FLOAT_EQ(roulette->targetList[1]->frameSprite->fillAmount, 0.8f);
    EXPECT_FLOAT_EQ(roulette->targetList[2]->frameSprite->fillAmount, 1.0f);
    EXPECT_EQ(roulette->targetList[1]->frameSprite->color.g, 0.89411765f);
    EXPECT_EQ(roulette->targetList[1]->itemSprite->spriteName, "life");
    EXPECT_EQ(roulette->targetList[1]->itemNum->text, "x2");
    EXPECT_FALSE(roulette->targetBase->gameObject()->activeSelf());
}

TEST_F(RouletteTest, SpinComesToRestFrameByFrameOnTheDrawnAngle) {
    Build({Row(1, 25, shop::Category::Diamond, 0, 1), Row(2, 25, shop::Category::Diamond, 0, 2),
           Row(3, 25, shop::Category::Diamond, 0, 3), Row(4, 25, shop::Category::Diamond, 0, 4)},
          false);
    for (uint32_t seed : {1u, 7u, 42u, 99u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // A spin takes this flag down, so it is raised by hand to allow the next one on the same
        // board.
        roulette->rouletteOkFlag = true;
        const float start = roulette->boardAngle;
        roulette->CatStart();
        // The draw is made inside CatStart, so the result, a position from 0 to 100 on the disc,
        // is known before the board moves.
        const float P = roulette->randomPercentage;
        // Full speed for the first frames: 20 degrees each.
        Frames(1);
        // The angle falls as the board turns. Adding 360 before fmod handles the pass through
        // zero: from 10 to 350 gives 10 - 350 + 360 = 20.
        EXPECT_NEAR(std::fmod(start - roulette->boardAngle + 360.0f, 360.0f), 20.0f, 0.01f);
        int frames = 1;
        while (roulette->RouletteFlag && frames < 1000) {
            Frames(1);
            ++frames;
        }
        EXPECT_GE(frames, 305);
        EXPECT_LE(frames, 355);
        // One percent of the disc is 3.6 degrees, so a draw of 30 must rest at 360 - 108 = 252
        // degrees.
        float rest = std::fmod(360.0f - P * 3.6f, 360.0f);
        float diff = std::fabs(std::fmod(roulette->boardAngle, 360.0f) - rest);
        // Takes the shorter way round the circle: 359.8 and 0.1 differ by 0.3 degrees, not 359.7.
        EXPECT_LT(std::min(diff, 360.0f - diff), 1.0f);
        const int drawn = static_cast<int>(P / 25);
        // Four equal weights make segments of 25, so a draw of 30 belongs to index 1. Draws within
        // 0.5 of a border are left out: that is 1.8 degrees, more than the 1 degree of tolerance
        // above, so the resting board cannot have slipped into the neighbour.
        if (std::fmod(P, 25.0f) > 0.5f && std::fmod(P, 25.0f) < 24.5f) {
            EXPECT_EQ(roulette->targetNo, drawn);
        }
        EXPECT_FALSE(roulette->rouletteOkFlag);
    }
}

TEST_F(RouletteTest, DrawFollowsTheWeightsInBothDisplayModes) {
    for (bool equal : {false, true}) {
        SCOPED_TRACE(equal);
        Build({Row(1, 60, shop::Category::Diamond, 0, 1), Row(2, 30, shop::Category::Diamond, 0, 2),
               Row(3, 10, shop::Category::Diamond, 0, 3)},
              equal);
        // A fixed seed makes the 20000 draws the same on each run, so the 0.02 tolerance cannot
        // fail by chance.
        engine::Random::InitState(5);
        std::map<int, int> hits;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            // Draw is called without running frames, so the state a finished spin would leave is
            // restored by hand before each call.
            roulette->RouletteFlag = false;
            roulette->rouletteOkFlag = true;
            roulette->rotPrizeZ = 0;
            const float z0 = roulette->boardAngle;
            roulette->Draw();
            ++hits[roulette->drawnIndex];
            // The turn relative to where the board stood, less the fixed offset of 230. What
            // remains is the place on the disc, which for index 1 of three lies between 120 and
            // 240 degrees.
            const float landing = roulette->rotPrizeZ - z0 - 230;
            // Equal widths: the board rests inside the drawn segment's third of the disc.
            if (equal) {
                EXPECT_GE(landing, roulette->drawnIndex * 120.0f - 0.01f);
                EXPECT_LE(landing, (roulette->drawnIndex + 1) * 120.0f + 0.01f);
            }
        }
        roulette->RouletteFlag = false;
        // The same shares are expected in both modes: equal widths change how the board looks, not
        // the odds of 60, 30 and 10.
        EXPECT_NEAR(hits[0] / double(draws), 0.6, 0.02);
        EXPECT_NEAR(hits[1] / double(draws), 0.3, 0.02);
        EXPECT_NEAR(hits[2] / double(draws), 0.1, 0.02);
        // The old roulette must be gone before the next mode builds its own, and the frame after
        // this carries out the destruction.
        engine::Object::Destroy(roulette->gameObject());
        Frames(1);
    }
}

TEST_F(RouletteTest, PrizeIsGrantedAndReportedOnceAsTheSpinBegins) {
    // A single row with weight 100 makes the draw certain, so the exact prize of five jewels can
    // be checked.
    Build({Row(7, 100, shop::Category::Diamond, 0, 5)}, false);
    const int jewels = Record().diamondPoint;
    // Build wires no button, so the spin below also has to work without one.
    EXPECT_TRUE(roulette->rouletteButtonObject.get() == nullptr);
    // The player's before the board has moved (a quit or a kill during the spin keeps it).
    roulette->CatStart();
    EXPECT_TRUE(roulette->RouletteFlag);
    EXPECT_EQ(Record().diamondPoint, jewels + 5);
    EXPECT_EQ(ReportsOfItems(), 1);
    EXPECT_NE(roulette->getItemSprite->spriteName, "diamond") << "shown when the board rests";
    // From here on nothing may be granted again: the end of the spin only shows the prize and uses
    // up the day's bonus flag.
    ASSERT_TRUE(RunUntil([&] { return !roulette->RouletteFlag; }));
    EXPECT_FALSE(*RouletteManager::RouletteBonusFlag);
    EXPECT_EQ(Record().diamondPoint, jewels + 5);
    EXPECT_EQ(roulette->getItemSprite->spriteName, "diamond");
    EXPECT_EQ(ReportsOfItems(), 1);
    // Closing grants nothing more; a spin is once a day: a tap after it is ignored.
    roulette->EndFinish();
    roulette->CatStart();
    EXPECT_FALSE(roulette->RouletteFlag);
    EXPECT_EQ(Record().diamondPoint, jewels + 5);
    EXPECT_EQ(ReportsOfItems(), 1);
}

TEST_F(RouletteTest, StageUnlockIsGrantedAsTheSpinBeginsAndShownByANewSceneOnClose) {
    Build({Row(1, 100, shop::Category::StageUnlock, 3, 1)}, false);
    // Opening and closing without a spin grants nothing, however often.
    for (int i = 0; i < 3; ++i) {
        roulette->EndFinish();
        roulette->TouchStart();
        ASSERT_TRUE(RunUntil([&] { return roulette->rouletteOkFlag; }));
    }
    EXPECT_EQ(ReportsOfItems(), 0);
    // Becomes null once the manager is destroyed. The plain roulette pointer would dangle after
    // the scene change and could not be tested.
    const engine::Ref<RouletteManager> still(roulette);
    roulette->CatStart();
    EXPECT_EQ(ReportsOfItems(), 1);
    ASSERT_FALSE(Record().stageStars.empty());
    EXPECT_GE(Record().stageStars[0], 3);
    ASSERT_TRUE(RunUntil([&] { return !roulette->RouletteFlag; }));
    EXPECT_TRUE(still.get()) << "no new scene while the prize is shown";
    roulette->EndFinish();
    // A second close while the new scene is pending must not report the prize again.
    roulette->EndFinish();
    EXPECT_EQ(ReportsOfItems(), 1);
    ASSERT_TRUE(RunUntil([&] { return !still.get(); })) << "the scene is loaded anew";
}

TEST_F(RouletteTest, EmptyBoardSpinsAndEndsWithoutAPrize) {
    // Equal display divides the disc by the number of segments, so no rows at all is its edge
    // case. The spin must still come to rest.
    Build({}, true);
    EXPECT_TRUE(roulette->categoryList.empty());
    const int jewels = Record().diamondPoint;
    Spin();
    EXPECT_FALSE(roulette->RouletteFlag);
    EXPECT_EQ(Record().diamondPoint, jewels);
    EXPECT_EQ(ReportsOfItems(), 0);
}

TEST_F(RouletteTest, RoundDownCutsTowardZero) {
    EXPECT_DOUBLE_EQ(RouletteManager::ToRoundDown(12.39, 1), 12.3);
    // Rounding down with floor would give -12.4 here. Cutting toward zero just drops the digits
    // after the first decimal place, whatever the sign.
    EXPECT_DOUBLE_EQ(RouletteManager::ToRoundDown(-12.39, 1), -12.3);
    EXPECT_DOUBLE_EQ(RouletteManager::ToRoundDown(0, 1), 0);
}

}  // namespace
