// The jewel items, the confirmation window with its spend, the grant routine with its guards,
// the item-history report and the shop and advert settings with their defaults and checks.
#include <engine/Prefs.h>
#include <engine/Runtime.h>

#include "modes/ScreenParts.h"
#include "net/JsonRecord.h"
#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"
#include "shop/DiamondShop.h"
#include "shop/PossessionItem.h"
#include "stageworld/WorldManager.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/ShellLink.h"

namespace {

using shop::Category;
using shop::ItemType;

using shelltest::Post;

// Counts the messages a scene's fall-back buttons deliver.
class Probe : public engine::Component {
public:
    // The tests read and reset these counters directly, so a test that loops over cases has to
    // zero the one it checks before each case.
    int coin = 0, closed = 0, extra = 0;
    // A message finds its handler by the name registered here, so these names must match the
    // strings the tests put into sendObjects and CallMethod.
    Probe() {
        Message("Coin", &Probe::Coin);
        Message("Closed", &Probe::Closed);
        Message("Extra", &Probe::Extra);
    }
    void Coin() { ++coin; }
    void Closed() { ++closed; }
    void Extra() { ++extra; }
};

// A settings answer applied as the request's success would apply it.
void Apply(const std::string& json) {
    // An ASSERT in this helper leaves the helper, not the test that called it: unreadable JSON
    // marks the test as failed, and the test then runs on with the settings it had before.
    auto info = jsonrecord::Parse<answers::ProductInfo>(json);
    ASSERT_TRUE(info.has_value());
    DiamondShop::ApplyProductInfo(&*info);
}

// Fixture that puts one confirmation window into the title scene. Requests are recorded in posts
// instead of being answered by a server, and a Probe counts the two ways out of a purchase: the
// coin button and the window's close list. Buttons made by Button() all share this window.
class ShopTest : public shelltest::ShellTest {
protected:
    // Holds what the transport recorded since the start of SetUp, the title's own requests
    // included, so a test that counts requests clears it first.
    std::vector<Post> posts;
    BuyDiamondWindow* window = nullptr;
    Probe* probe = nullptr;

    void SetUp() override {
        ShellTest::SetUp();
        // The recorder must be in place before the title is reached, because the title already
        // sends requests.
        net::transport() = shelltest::RecordingTransport(posts);
        ReachTitle();
        window = screen_parts::BuyWindow(engine::GameObject::Create("Shop"));
        probe = engine::GameObject::Create("Probe")->AddComponent<Probe>();
        // Stands in for the button that handles a price in coins; touching it raises probe->coin
        // and nothing else.
        auto* coin = engine::GameObject::Create("CoinButton")->AddComponent<TouchMessage>();
        coin->sendObjects = {{probe->gameObject(), "Coin"}};
        window->coinButton = coin->gameObject();
        // The window runs this list after a completed purchase and leaves it alone after a refused
        // one, so probe->closed tells the two apart.
        window->buyCloseMethodList = {CallMethod(probe->gameObject(), "Closed", "")};
        Frames(2);
    }

    // Each call creates a further button object in the scene. Other fields, such as immediateFlag,
    // keep their defaults until the test sets them.
    BuyDiamondButton* Button(ItemType type) {
        auto* b = engine::GameObject::Create("Buy")->AddComponent<BuyDiamondButton>();
        b->itemType = type;
        b->buyDiamondWindow = window;
        return b;
    }
    // Returns copies in the order sent, so a result stays valid after posts.clear(). The path has
    // to match exactly.
    std::vector<Post> PostsTo(const std::string& path) const {
        std::vector<Post> out;
        for (auto& p : posts)
            if (p.path == path) out.push_back(p);
        return out;
    }
    // The search takes in inactive windows too, so the message is found while it is closed and a
    // caller can test its openFlag. The parent check skips a window of the same name that belongs
    // to something else. Returns null if there is none.
    MessageWindow* Shortage() {
        for (MessageWindow* w : engine::FindObjectsOfType<MessageWindow>(true))
            if (w->gameObject()->name() == "JewelShortageWindow" &&
                w->transform()->parent() == window->transform())
                return w;
        return nullptr;
    }
    // Runs until neither the buy window nor the shortage message is opening or closing.
    ::testing::AssertionResult WindowsAtRest() {
        return Until(
            "the windows to finish opening or closing",
            [&] {
                // Looked up again on each pass, so the wait holds no old pointer; a missing
                // shortage message counts as being at rest.
                MessageWindow* s = Shortage();
                return !window->window->InTransition() && !(s && s->InTransition());
            },
            200);
    }
    // The stored stars of the normal world's stage rows, by stage.
    std::vector<int> StoredStars() {
        // Reads the database rows rather than the record in memory, so a grant that changed the
        // record without storing it would show up here.
        std::vector<int> out;
        for (const Tbl_Stage& row : SaveData::instance->oRMAccess->GetStageList(0))
            out.push_back(row.Stage_Data);
        return out;
    }
};

// Pins the item table and the helpers that read it. The possession part uses 4 lives and a bonus
// of 3: LifeUp reports the 4 lives, LifeLimitPlus reports the limit 5 + 3 = 8, and the two items
// without a count report -1.
TEST_F(ShopTest, ItemTableHoldsThePricesAndGrantsOfEveryItem) {
    struct Row {
        ItemType type;
        int price, addNum;
        Category category;
        const char* sprite;
        const char* titleEn;
    };
    const Row rows[] = {
        {ItemType::LifeUp, 10, 5, Category::LifeUp, "life", "LifePoint x5"},
        {ItemType::LifeLimitPlus, 150, 3, Category::LifeLimitPlus, "add_life", "LifeLimit+3"},
        {ItemType::StagePlayUnlock, 10, 1, Category::StageUnlock, "frame_6_lock", "StageUnlock"},
        {ItemType::Max, 100, 1, Category::None, "diamond", "MAX"},
    };
    for (const Row& r : rows) {
        // The enum value is the index into the table, so the rows must stay in the order of
        // ItemType; inserting a type in the middle shifts each row after it.
        const auto& item = BuyDiamondButton::itemList()[static_cast<size_t>(r.type)];
        EXPECT_EQ(item.itemPrice, r.price) << r.titleEn;
        EXPECT_EQ(BuyDiamondButton::GetPrice(r.type), r.price);
        EXPECT_EQ(item.addNum, r.addNum) << r.titleEn;
        EXPECT_EQ(item.category, r.category) << r.titleEn;
        EXPECT_EQ(item.itemSpriteName, r.sprite);
        EXPECT_EQ(item.titleEN, r.titleEn);
    }
    Record().chancePoint = 4;
    Record().addChance = 3;
    EXPECT_EQ(BuyDiamondButton::GetItemPossession(ItemType::LifeUp), 4);
    EXPECT_EQ(BuyDiamondButton::GetItemPossession(ItemType::LifeLimitPlus), 8);
    EXPECT_EQ(BuyDiamondButton::GetItemPossession(ItemType::StagePlayUnlock), -1);
    EXPECT_EQ(BuyDiamondButton::GetItemPossession(ItemType::Max), -1);
    EXPECT_EQ(BuyDiamondButton::GetPriceButtonText(ItemType::LifeUp, shop::CurrencyType::Diamond),
              "10 Jewel");
    // The button text has a language key of its own, separate from kTextKey, which the window's
    // texts follow.
    engine::Prefs::SetInt(Language::kButtonKey, Language::kJapanese);
    EXPECT_EQ(BuyDiamondButton::GetPriceButtonText(ItemType::LifeUp, shop::CurrencyType::Coin),
              "コイン10個と交換");
}

// Opens the window once in English and once in Japanese. The texts are chosen while opening, so
// the window is closed and opened again after the language changes.
TEST_F(ShopTest, ConfirmationWindowShowsTheItemInTheTextLanguage) {
    Button(ItemType::LifeLimitPlus)->OpenBuyWindow();
    EXPECT_TRUE(window->window->openFlag());
    EXPECT_EQ(window->title->text, "LifeLimit+3");
    EXPECT_EQ(window->text->text, "Life limit increases.");
    EXPECT_EQ(window->text2->text, "Do you want to use this?");
    EXPECT_EQ(window->diamondText->text, "x150");
    EXPECT_EQ(window->itemSprite->spriteName, "add_life");
    // The window remembers the item as its table index; this is what links the later click to the
    // right price and grant.
    EXPECT_EQ(window->itemNo, static_cast<int>(ItemType::LifeLimitPlus));
    window->Close();
    engine::Prefs::SetInt(Language::kTextKey, Language::kJapanese);
    Button(ItemType::LifeUp)->OpenBuyWindow();
    EXPECT_EQ(window->title->text, "ライフポイントx5");
    EXPECT_EQ(window->text2->text, "ジュエルと交換しますか？");
    EXPECT_EQ(window->diamondText->text, "x10");
}

// Runs purchases at, above and just below the price. LifeUp adds 5 lives with no cap at the limit,
// so 5 becomes 10. LifeLimitPlus adds 3 to both the bonus and the lives. One jewel short, such as
// 9 of 10 or 149 of 150, changes nothing.
TEST_F(ShopTest, SpendingTakesThePriceAndAppliesTheItem) {
    struct Case {
        ItemType type;
        int jewels, lives, addChance;
        int jewelsAfter, livesAfter, addChanceAfter;
        bool bought;
    };
    const Case cases[] = {
        {ItemType::LifeUp, 10, 2, 0, 0, 7, 0, true},          // exactly the price
        {ItemType::LifeUp, 30, 5, 0, 20, 10, 0, true},        // above the maximum
        {ItemType::LifeLimitPlus, 150, 5, 0, 0, 8, 3, true},  // 5 of 5 gives 8 of 8
        {ItemType::LifeUp, 9, 2, 0, 9, 2, 0, false},          // one jewel short
        {ItemType::LifeLimitPlus, 149, 5, 0, 149, 5, 0, false},
    };
    for (const Case& c : cases) {
        Record().diamondPoint = c.jewels;
        Record().chancePoint = c.lives;
        Record().addChance = c.addChance;
        probe->closed = 0;
        // A refused case leaves the shortage message open; without closing it, the next case could
        // mistake the old message for a new one.
        if (MessageWindow* s = Shortage()) s->Close();
        // Opening and closing take time, so the case waits before it opens the window, before it
        // clicks and before it checks the flags.
        ASSERT_TRUE(WindowsAtRest());
        Button(c.type)->OpenBuyWindow();
        ASSERT_TRUE(WindowsAtRest());
        window->OnClick();
        ASSERT_TRUE(WindowsAtRest());
        EXPECT_EQ(Record().diamondPoint, c.jewelsAfter) << c.jewels;
        EXPECT_EQ(Record().chancePoint, c.livesAfter) << c.jewels;
        EXPECT_EQ(Record().addChance, c.addChanceAfter) << c.jewels;
        EXPECT_EQ(probe->closed, c.bought ? 1 : 0);
        // Bought: the window closes. Short: it stays, and the shortage message says why.
        EXPECT_EQ(window->window->openFlag(), !c.bought);
        // The message object exists after a successful purchase too; what differs between the
        // outcomes is whether it is open.
        ASSERT_NE(Shortage(), nullptr);
        EXPECT_EQ(Shortage()->openFlag(), !c.bought);
        if (!c.bought) {
            EXPECT_EQ(Shortage()->text(), "Not enough Jewels");
        } else {
            // Row 8 of the integer table holds the saved jewels, so this shows the purchase
            // reached the database and not just the record.
            EXPECT_EQ(SaveData::instance->oRMAccess->GetDataInt(8).Data, c.jewelsAfter);
        }
        // Needed for the refused cases, whose window is still open; the wait at the top of the
        // next round lets it finish closing.
        window->Close();
    }
}

// With immediateFlag set, OpenBuyWindow spends at once: 20 jewels become 10 and 0 lives become 5.
// The button's own success list runs as well as the window's close list, each one time.
TEST_F(ShopTest, ImmediateSpendRunsTheCloseListWithoutTheWindow) {
    Record().diamondPoint = 20;
    Record().chancePoint = 0;
    BuyDiamondButton* b = Button(ItemType::LifeUp);
    b->immediateFlag = true;
    b->buySccessMethodList = {CallMethod(probe->gameObject(), "Extra", "")};
    // Drops the sounds played while the title was reached, so that a count above zero comes from
    // this purchase.
    Audio().Clear();
    b->OpenBuyWindow();
    EXPECT_FALSE(window->window->openFlag());
    EXPECT_EQ(Record().chancePoint, 5);
    EXPECT_EQ(Record().diamondPoint, 10);
    EXPECT_EQ(probe->extra, 1);
    EXPECT_EQ(probe->closed, 1);
    EXPECT_GT(Audio().PlayCount("buy_item"), 0);
}

// With priceJp 1 on row 117, a life is priced in coins, and BuyStart hands over to the coin
// button. The 50 jewels would cover the price of 10, so the unchanged record shows that the
// currency decided the path and not a shortage.
TEST_F(ShopTest, PriceInCoinsRunsTheCoinButtonAndTakesNoJewels) {
    Apply(R"({"othersList":[{"id":117,"volume":10,"priceJp":1,"deleteFlg":0}]})");
    EXPECT_FALSE(DiamondShop::HeartPriceTypeDiamond());
    Record().diamondPoint = 50;
    Record().chancePoint = 1;
    Button(ItemType::LifeUp)->OpenBuyWindow();
    window->BuyStart();
    EXPECT_EQ(probe->coin, 1);
    EXPECT_EQ(Record().diamondPoint, 50);
    EXPECT_EQ(Record().chancePoint, 1);
}

// How far the lock moves depends on where it stands: 25 stages from 35, but 15 from 60. Each
// purchase must send exactly one action report and one item report.
TEST_F(ShopTest, StageUnlockMovesTheLockAndReportsTheSpend) {
    struct Case {
        int lockBefore, lockAfter, increase;
    };
    for (const Case& c : {Case{35, 60, 25}, Case{60, 75, 15}}) {
        // Removes the title's requests and those of the case before, without which the size checks
        // below would fail.
        posts.clear();
        Record().playLockStage = c.lockBefore;
        Record().diamondPoint = 12;
        Button(ItemType::StagePlayUnlock)->OpenBuyWindow();
        window->OnClick();
        EXPECT_EQ(Record().playLockStage, c.lockAfter);
        EXPECT_EQ(Record().diamondPoint, 2);
        auto action = PostsTo("history/insertUserAction");
        ASSERT_EQ(action.size(), 1u);
        EXPECT_EQ(action[0].Field("action_state02"), "4");  // unlocked with jewels
        auto items = PostsTo("history/insertUserItems");
        ASSERT_EQ(items.size(), 1u);
        const Post& p = items[0];
        // The report carries the balance on both sides of the spend, 12 - 10 = 2, then the lock's
        // increase, its old place and its new one.
        const std::pair<const char*, std::string> expected[] = {
            {"item_category", "31"},
            {"item_id", "0"},
            {"coin_type", "0"},
            {"coin_usage", "10"},
            {"coin_before", "12"},
            {"coin_after", "2"},
            {"user_state01", std::to_string(c.increase)},
            {"user_state02", std::to_string(c.lockBefore)},
            {"user_state03", std::to_string(c.lockAfter)},
            {"app_ver", "2"},
        };
        for (const auto& [key, value] : expected) EXPECT_EQ(p.Field(key), value) << key;
        // The order of the fields is checked too: device_id has to come first.
        EXPECT_EQ(p.fields.front().first, "device_id");
    }
}

// The report of a pairing bought with a row's jewels: the row's category and price, the
// pairings under way before and after; nothing of the record changes.
TEST_F(ShopTest, PairingReportCarriesTheRecordsPairings) {
    // Two pairings are under way, so the report is expected to say 2 before and 3 after, although
    // the list itself does not grow.
    SaveData::instance->couplingCatList = {{3, 1, 60.0f}, {4, 2, 30.0f}};
    // This is the balance after the spend. The report works back by adding the price, 40 + 10 =
    // 50, so BuySuccessCoupling is to be called once the jewels have been taken.
    Record().diamondPoint = 40;
    // A full copy, so the comparison at the end covers every field the record's equality looks at,
    // not just the jewels.
    const SaveData::Data before = Record();
    posts.clear();
    BuyDiamondButton::BuySuccessCoupling(ItemType::LifeUp);
    auto items = PostsTo("history/insertUserItems");
    ASSERT_EQ(items.size(), 1u);
    const std::pair<const char*, std::string> expected[] = {
        {"item_category", "5"}, {"item_id", "0"},      {"coin_type", "0"},
        {"coin_usage", "10"},   {"coin_before", "50"}, {"coin_after", "40"},
        {"user_state01", "1"},  {"user_state02", "2"}, {"user_state03", "3"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(items[0].Field(key), value) << key;
    EXPECT_EQ(Record(), before);
    posts.clear();
    BuyDiamondButton::BuySuccessCoupling(static_cast<ItemType>(7));  // no such row
    EXPECT_TRUE(PostsTo("history/insertUserItems").empty());
}

// Calls the grant routine directly with plain category numbers. It returns the new total of what
// it granted: lives for 5, the bonus for 13, jewels for 21, and 0 for categories that grant
// nothing. Adding 2 to the limit gives a bonus of 2, 5 + 2 = 7 lives and the result 2.
TEST_F(ShopTest, GetItemGrantsEachCategoryAndSaves) {
    struct Case {
        int category, amount;
        int lives, addChance, jewels, result;
    };
    // From 5 lives, no bonus, 7 jewels.
    const Case cases[] = {
        {5, 3, 8, 0, 7, 8},      // lives, above the maximum
        {13, 2, 7, 2, 7, 2},     // life limit: bonus and lives
        {21, 50, 5, 0, 57, 57},  // jewels
        {0, 9, 5, 0, 7, 0},      // advert-free: nothing
        {1, 9, 5, 0, 7, 0},      // coins: nothing
        {99, 9, 5, 0, 7, 0},     // unknown: nothing
        {5, -3, 5, 0, 7, 5},     // a negative amount takes nothing
        {21, -50, 5, 0, 7, 7},  {13, -2, 5, 0, 7, 0},
    };
    for (const Case& c : cases) {
        Record().chancePoint = 5;
        Record().addChance = 0;
        Record().diamondPoint = 7;
        // Without this marker, a 7 left over from an earlier save would pass for a fresh one. The
        // check below expects the jewels back in the row for each case, even where nothing was
        // granted.
        SaveData::instance->oRMAccess->UpdateDataInt2(8, -1);  // shows whether it saved
        EXPECT_EQ(BuyDiamondWindow::GetItem(c.category, 0, c.amount, 1.0f, true), c.result)
            << c.category << " " << c.amount;
        EXPECT_EQ(Record().chancePoint, c.lives) << c.category << " " << c.amount;
        EXPECT_EQ(Record().addChance, c.addChance) << c.category << " " << c.amount;
        EXPECT_EQ(Record().diamondPoint, c.jewels) << c.category << " " << c.amount;
        EXPECT_EQ(SaveData::instance->oRMAccess->GetDataInt(8).Data, c.jewels);
    }
}

// For a stage unlock the second argument is the stars and the third the number of stages. From {3,
// 0}, 2 stars on 3 stages give {3, 2, 2}: the 3 is kept because a grant lowers nothing, the 0 is
// raised and a third stage is appended.
TEST_F(ShopTest, StageUnlockGrantRaisesStarsStoresRowsAndReloads) {
    // Starts in another world to show that the grant switches to the normal one, whose stages it
    // changes.
    WorldManager::worldMode = WorldManager::Mode::Difficult;
    Record().stageStars = {3, 0};
    EXPECT_EQ(BuyDiamondWindow::GetItem(Category::StageUnlock, 2, 3, 1.0f, true), 0);
    EXPECT_EQ(WorldManager::worldMode, WorldManager::Mode::Normal);
    EXPECT_EQ(Record().stageStars, (std::vector<int>{3, 2, 2}));
    EXPECT_EQ(StoredStars(), (std::vector<int>{3, 2, 2}));
    EXPECT_EQ(SceneManager2::instance()->nextSceneName, "Title");  // the scene reloads
    // The requested reload has to finish first; otherwise the name would still be set and the last
    // check could not tell whether the second grant asked for a reload.
    ASSERT_TRUE(RunUntil([] { return SceneManager2::instance()->nextSceneName.empty(); }));
    // Without reloading, and nothing for no stages.
    BuyDiamondWindow::GetItem(Category::StageUnlock, 3, 0, 1.0f, false);
    EXPECT_EQ(Record().stageStars, (std::vector<int>{3, 2, 2}));
    EXPECT_TRUE(SceneManager2::instance()->nextSceneName.empty());
}

TEST_F(ShopTest, StageUnlockGrantKeepsStarsAndStagesInTheWorldsRange) {
    const int worldSize = WorldManager::GetStageTotal(WorldManager::Mode::Normal);
    // The steps below fill up to four stages, so a smaller world would cut them short and make the
    // expected lists wrong.
    ASSERT_GT(worldSize, 3);
    Record().stageStars = {1};
    BuyDiamondWindow::GetItem(Category::StageUnlock, 9, 2, 1.0f, false);
    // 9 stars are held to 3, for the stage that already had 1 as well as for the new one.
    EXPECT_EQ(Record().stageStars, (std::vector<int>{3, 3}));
    BuyDiamondWindow::GetItem(Category::StageUnlock, -4, 4, 1.0f, false);
    // -4 stars count as 0: the two existing stages keep their 3 and the two new ones start at 0.
    EXPECT_EQ(Record().stageStars, (std::vector<int>{3, 3, 0, 0}));
    BuyDiamondWindow::GetItem(Category::StageUnlock, 1, 5'000'000, 1.0f, false);
    // The number of stages stops at the size of the world, which keeps a huge amount from growing
    // the record or writing rows for stages that do not exist.
    EXPECT_EQ(static_cast<int>(Record().stageStars.size()), worldSize);
    EXPECT_EQ(static_cast<int>(StoredStars().size()), worldSize);
}

// The component takes its icon and even its object's name from the item table, and the label shows
// the possession count, here the limit of 5 plus the bonus.
TEST_F(ShopTest, PossessionLabelFollowsTheRecord) {
    engine::GameObject* go = engine::GameObject::Create("Possession");
    auto* p = go->AddComponent<PossessionItem>();
    p->itemType = ItemType::LifeLimitPlus;
    p->itemSprite = engine::GameObject::Create("Icon")->AddComponent<engine::UISprite>();
    p->possessionLabel = engine::GameObject::Create("Count")->AddComponent<engine::UILabel>();
    Record().addChance = 0;
    Frames(2);
    EXPECT_EQ(p->itemSprite->spriteName, "add_life");
    EXPECT_EQ(go->name(), "LifeLimit+3");
    EXPECT_EQ(p->possessionLabel->text, "x5");
    Record().addChance = 3;
    // One frame is enough for the label to catch up, and nothing has to tell it that the record
    // changed.
    Frames(1);
    EXPECT_EQ(p->possessionLabel->text, "x8");
}

// The name is checked both as returned and as set on the sprite. The stage unlock icon here
// differs from the one in the item table, and AdFree clears the sprite's name.
TEST_F(ShopTest, IconsOfTheCategoriesAndTheUnsupportedMark) {
    engine::UISprite* icon = engine::GameObject::Create("Icon")->AddComponent<engine::UISprite>();
    engine::UILabel* name = engine::GameObject::Create("Name")->AddComponent<engine::UILabel>();
    const std::pair<Category, const char*> icons[] = {
        {Category::Coin, "coin"},
        {Category::LifeUp, "life"},
        {Category::LifeLimitPlus, "add_life"},
        {Category::Diamond, "diamond"},
        {Category::StageUnlock, "frame_6_1"},
        {Category::AdFree, ""},
    };
    for (auto [category, sprite] : icons) {
        EXPECT_EQ(BuyDiamondWindow::SetSpriteName(icon, category, 7), sprite);
        EXPECT_EQ(icon->spriteName, sprite);
    }
    BuyDiamondWindow::NotSupport(icon, name);
    EXPECT_EQ(icon->spriteName, "block_24_1");
    EXPECT_EQ(name->text, "Version not supported");
}

// No settings answer is applied here, so each getter has to fall back on its built-in value.
TEST_F(ShopTest, FreshInstallUsesTheDefaults) {
    EXPECT_EQ(DiamondShop::HeartPrice(), 10);
    EXPECT_TRUE(DiamondShop::HeartPriceTypeDiamond());
    EXPECT_EQ(DiamondShop::StageUnlockDiamondNum(), 10);
    EXPECT_TRUE(DiamondShop::StageUnlockDiamond());
    EXPECT_EQ(DiamondShop::HeartRecoverNum(), 600);
    EXPECT_FALSE(DiamondShop::HeartRecoverSale());
    EXPECT_FALSE(DiamondShop::HeartSale());
    EXPECT_FALSE(DiamondShop::StageUnlockSale());
    EXPECT_TRUE(DiamondShop::BannerDisp());
    EXPECT_EQ(DiamondShop::AdDispStage(), 99999);
    EXPECT_EQ(DiamondShop::VegasClearBonus(), 500);
    EXPECT_EQ(DiamondShop::videoAdsType, DiamondShop::VideoAdsType::None);
    // With 1 life the player has room for more, so the videos are off because of the mode None and
    // not because the lives are full.
    Record().chancePoint = 1;
    EXPECT_FALSE(DiamondShop::VideoAdsActive());
    EXPECT_EQ(DiamondShop::CoinList().size(), 5u);
    EXPECT_EQ(DiamondShop::TapjoyAndCARewardList().size(), 6u);
}

// Sends one answer with many rows in mixed order. In the price rows, priceJp picks the currency (0
// jewels, 1 coins) and deleteFlg 2 marks a sale. The unknown id 150 and the null row must neither
// fail the answer nor keep coinList from being applied.
TEST_F(ShopTest, SettingsAnswerIsAppliedRowByRow) {
    Apply(R"({"othersList":[
        {"id":118,"volume":300,"priceJp":0,"deleteFlg":2},
        {"id":116,"volume":7,"priceJp":1,"deleteFlg":0},
        {"id":117,"volume":0,"priceJp":0,"deleteFlg":2},
        {"id":110,"volume":1,"priceJp":2,"descriptionJp":"8"},
        {"id":104,"volume":40},
        {"id":102,"volume":3},
        {"id":108,"volume":30,"priceJp":2},
        {"id":112,"volume":25},
        {"id":101,"volume":800},
        {"id":150,"volume":1},
        null],
      "coinList":[{"id":1,"volume":100,"priceJp":1,"deleteFlg":2,"descriptionJp":"お得",
                   "description":"Deal","spriteName":"coin_pack"}]})");
    EXPECT_EQ(DiamondShop::HeartRecoverNum(), 300);
    EXPECT_TRUE(DiamondShop::HeartRecoverSale());
    EXPECT_EQ(DiamondShop::StageUnlockDiamondNum(), 7);
    EXPECT_FALSE(DiamondShop::StageUnlockDiamond());
    EXPECT_FALSE(DiamondShop::StageUnlockSale());
    EXPECT_EQ(BuyDiamondButton::GetPrice(ItemType::StagePlayUnlock), 7);
    // A price of 0 is a free sale and is kept.
    EXPECT_EQ(DiamondShop::HeartPrice(), 0);
    EXPECT_TRUE(DiamondShop::HeartSale());
    EXPECT_EQ(BuyDiamondButton::GetPrice(ItemType::LifeUp), 0);
    // Row 110 carries three settings: volume picks the mode, priceJp the daily limit and
    // descriptionJp, read as a number, the lives below which videos are offered.
    EXPECT_EQ(DiamondShop::videoAdsType, DiamondShop::VideoAdsType::Daily);
    EXPECT_EQ(DiamondShop::VideoAdsDailyDispNum, 2);
    EXPECT_EQ(DiamondShop::VideoAdsHeartMaxNum, 8);
    EXPECT_TRUE(DiamondShop::TapjoyAndCARewardList()[1].show);
    EXPECT_EQ(DiamondShop::TapjoyAndCARewardList()[1].caRewardPercentage, 40);
    EXPECT_FALSE(DiamondShop::TapjoyAndCARewardList()[0].show);
    EXPECT_EQ(DiamondShop::TapjoyAndCARewardList()[0].caRewardPercentage, 100);
    EXPECT_TRUE(DiamondShop::RewardDispFlag);
    EXPECT_TRUE(DiamondShop::RewardTopFlag);
    EXPECT_EQ(DiamondShop::ResultFooterNormalPercentage, 30);
    EXPECT_EQ(DiamondShop::ResultFooterNormalNum, 2);
    EXPECT_EQ(DiamondShop::VideoAdsParcent, 25);
    EXPECT_EQ(DiamondShop::VegasClearBonus(), 800);
    // The answer's list replaces the five default packs instead of being added to them.
    ASSERT_EQ(DiamondShop::CoinList().size(), 1u);
    EXPECT_EQ(DiamondShop::CoinList()[0].coins, 100);
    EXPECT_EQ(DiamondShop::CoinList()[0].description, "Deal");
    EXPECT_TRUE(DiamondShop::CoinSaleFlag);
    // The stored settings are in the preferences, with their inverted and sale-mark forms.
    EXPECT_EQ(engine::Prefs::GetInt("ContinueDiamondNumKey", -9), 300);
    // The stored value is the opposite of what the key's name says: 1 stands for coins, which is
    // why StageUnlockDiamond() is false above.
    EXPECT_EQ(engine::Prefs::GetInt("StageUnlockDiamondKey", -9), 1);
    EXPECT_EQ(engine::Prefs::GetInt("HeartPriceTypeDiamondKey", -9), 0);
    EXPECT_EQ(engine::Prefs::GetInt("HeartSaleKey", -9), 1);
    // Daily mode with a limit of 2: three paid rewards count 2, then no more videos.
    Record().chancePoint = 1;
    // Both the counter and the lives are set, because either a used-up day or full lives would
    // turn the videos off.
    Record().videoAdsDaily = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(DiamondShop::VideoAdsActive(), i < 2);
        DiamondShop::SetVideoAdsActive(false);
    }
    // The third reward is not counted, so the counter stops at the limit.
    EXPECT_EQ(Record().videoAdsDaily, 2);
    // A later answer without row 110 turns the videos back off; the stored settings stay.
    Apply(R"({"othersList":[]})");
    EXPECT_EQ(DiamondShop::videoAdsType, DiamondShop::VideoAdsType::None);
    EXPECT_EQ(DiamondShop::VideoAdsDailyDispNum, 1);
    EXPECT_FALSE(DiamondShop::RewardDispFlag);
    EXPECT_EQ(DiamondShop::HeartRecoverNum(), 300);
}

// Refused values leave the previous setting in place. A negative price is refused while 0 is
// allowed, whereas the recovery interval must be at least 1.
TEST_F(ShopTest, NegativePricesAndShortIntervalsAreRefused) {
    // Sets values that differ from the defaults first, so that keeping the old value can be told
    // apart from falling back to the default.
    Apply(R"({"othersList":[{"id":117,"volume":25},{"id":116,"volume":30},
                            {"id":118,"volume":90}]})");
    Apply(R"({"othersList":[{"id":117,"volume":-100,"deleteFlg":2},{"id":116,"volume":-1},
                            {"id":118,"volume":0,"deleteFlg":2}]})");
    EXPECT_EQ(DiamondShop::HeartPrice(), 25);
    EXPECT_EQ(BuyDiamondButton::GetPrice(ItemType::LifeUp), 25);
    EXPECT_TRUE(DiamondShop::HeartSale());  // the rest of the row still applies
    EXPECT_EQ(DiamondShop::StageUnlockDiamondNum(), 30);
    EXPECT_EQ(BuyDiamondButton::GetPrice(ItemType::StagePlayUnlock), 30);
    EXPECT_EQ(DiamondShop::HeartRecoverNum(), 90);
    EXPECT_TRUE(DiamondShop::HeartRecoverSale());
    // Two rows with the same id are applied in turn: -600 is refused, then 1 is accepted as the
    // smallest interval.
    Apply(R"({"othersList":[{"id":118,"volume":-600},{"id":118,"volume":1}]})");
    EXPECT_EQ(DiamondShop::HeartRecoverNum(), 1);
    // Spending at the kept price never adds jewels.
    Record().diamondPoint = 30;
    Button(ItemType::LifeUp)->OpenBuyWindow();
    window->OnClick();
    // 30 - 25 = 5. Had the price of -100 been taken, the purchase would have raised the balance to
    // 130.
    EXPECT_EQ(Record().diamondPoint, 5);
}

TEST_F(ShopTest, VideoModesAndTheOddRowsOfTheAnswer) {
    Apply(R"({"othersList":[{"id":110,"volume":7,"priceJp":0,"descriptionJp":"abc"}]})");
    // 7 is not a known mode, so the videos stay off, and a description that is not a number leaves
    // the limit of lives at 5.
    EXPECT_EQ(DiamondShop::videoAdsType, DiamondShop::VideoAdsType::None);
    EXPECT_EQ(DiamondShop::VideoAdsHeartMaxNum, 5);
    // Volume 3 selects a mode that depends on the lives alone: offered at 4, not at 5.
    Apply(R"({"othersList":[{"id":110,"volume":3}]})");
    Record().chancePoint = 4;
    EXPECT_TRUE(DiamondShop::VideoAdsActive());
    Record().chancePoint = 5;
    Record().addChance = 3;  // the fixed number 5 counts, not the limit of 8
    EXPECT_FALSE(DiamondShop::VideoAdsActive());
    // Mode Start: once per run.
    Apply(R"({"othersList":[{"id":110,"volume":2}]})");
    Record().chancePoint = 1;
    EXPECT_TRUE(DiamondShop::VideoAdsActive());
    // Reports a paid reward, which uses up the one video this mode allows, even though the player
    // still has 1 life.
    DiamondShop::SetVideoAdsActive(false);
    EXPECT_FALSE(DiamondShop::VideoAdsActive());
    // Setting 119 reads the first number in the US and the second elsewhere.
    Apply(R"({"othersList":[{"id":119,"volume":1,"priceJp":0}]})");
    // The two answers are mirror images, so reading the wrong number would turn both results
    // around. The expected values are those of a run in the US.
    EXPECT_TRUE(DiamondShop::BannerDisp());
    Apply(R"({"othersList":[{"id":119,"volume":0,"priceJp":1}]})");
    EXPECT_FALSE(DiamondShop::BannerDisp());
    // Settings 106 and 107 in either order: the advert group of 107 gets its stage.
    Record().adUser = 4;
    // Row 107 gives stage 3 to advert group 4 and row 106 gives stage 10 to the others. The
    // group's stage must win even when row 106 is applied last.
    for (const char* rows : {R"([{"id":106,"volume":10},{"id":107,"volume":3,"priceJp":4}])",
                             R"([{"id":107,"volume":3,"priceJp":4},{"id":106,"volume":10}])"}) {
        Apply(std::string(R"({"othersList":)") + rows + "}");
        EXPECT_EQ(DiamondShop::AdDispStage(), 3) << rows;
    }
    // A player outside group 4 gets the general stage from the same two rows.
    Record().adUser = 0;
    Apply(R"({"othersList":[{"id":107,"volume":3,"priceJp":4},{"id":106,"volume":10}]})");
    EXPECT_EQ(DiamondShop::AdDispStage(), 10);
    // An answer that cannot be read resets the statics of the run and nothing else.
    DiamondShop::ApplyProductInfo(nullptr);
    EXPECT_EQ(DiamondShop::videoAdsType, DiamondShop::VideoAdsType::None);
    // The stage survives because it is a stored setting, unlike the video mode, which each answer
    // sets afresh.
    EXPECT_EQ(DiamondShop::AdDispStage(), 10);
}

}  // namespace
