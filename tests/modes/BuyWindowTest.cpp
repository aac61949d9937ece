// The jewel items and the buy window, as far as the screens around a match use them.
#include "ModesTestSupport.h"
#include "modes/ScreenParts.h"
#include "shop/BuyDiamondButton.h"
#include "shop/BuyDiamondWindow.h"

namespace modestest {
namespace {

// Builds a root object with a buy window, a close target, a shop target and a coin target, then
// buys jewel items through buttons and checks the save record and the messages sent. The first
// call of Button() makes this screen and later calls add another button to the same window, with
// the null save pointer as the switch. Probe components stand at the ends of the message lists, so
// a test reads from their counts which way a click went. A test that restarts the process and
// wants a new screen has to null the save pointer first.
class BuyWindowTest : public ModesTest {
protected:
    SaveData* save = nullptr;
    BuyDiamondWindow* window = nullptr;
    Probe* closed = nullptr;
    Probe* plus = nullptr;
    Probe* coin = nullptr;

    BuyDiamondButton* Button(shop::ItemType type) {
        if (!save) {
            save = RecordOnly();
            engine::GameObject* root = screen_parts::Object(nullptr, "Root");
            window = screen_parts::BuyWindow(root);
            closed = screen_parts::Object(root, "Closed")->AddComponent<Probe>();
            // The three message lists lead to different probes: a finished purchase, a lack of
            // jewels, and a price in coins. A count of one on a single probe therefore tells the
            // three outcomes apart.
            window->buyCloseMethodList = {CallMethod(closed->gameObject(), "Closed", "x")};
            plus = screen_parts::Object(root, "Shop")->AddComponent<Probe>();
            window->plusButton->GetComponent<TouchMessage>()->sendObjects = {
                {plus->gameObject(), "OpenShop", "jewels"}};
            coin = screen_parts::Object(root, "Coins")->AddComponent<Probe>();
            engine::GameObject* coinButton = screen_parts::Object(root, "CoinButton");
            coinButton->AddComponent<TouchMessage>()->sendObjects = {
                {coin->gameObject(), "OpenCoins", ""}};
            window->coinButton = coinButton;
        }
        auto* b = screen_parts::LifeBuyButton(window->gameObject(), "Buy", {}, window);
        b->itemType = type;
        return b;
    }
};

TEST_F(BuyWindowTest, SpendsTheExactPriceAndSavesTheItem) {
    // LifeUp takes 10 jewels and gives 5 lives, so 25 jewels and 5 lives become 15 and 10.
    // LifeLimitPlus takes 150 jewels, adds 3 to addChance and raises the lives from 5 to 8.
    struct Case {
        shop::ItemType type;
        int jewels, lives, addChance;
        int wantJewels, wantLives, wantAddChance;
    } cases[] = {
        {shop::ItemType::LifeUp, 10, 0, 0, 0, 5, 0},
        {shop::ItemType::LifeUp, 25, 5, 0, 15, 10, 0},  // beyond the maximum
        {shop::ItemType::LifeLimitPlus, 150, 5, 0, 0, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jewels);
        Restart();
        // Without this, Button() would keep the window and probes built before the restart.
        save = nullptr;
        BuyDiamondButton* b = Button(c.type);
        save->data.diamondPoint = c.jewels;
        save->data.chancePoint = c.lives;
        save->data.addChance = c.addChance;
        b->OpenBuyWindow();
        EXPECT_TRUE(window->window->openFlag());
        ASSERT_TRUE(Until(
            "the buy window to finish opening", [&] { return !window->window->InTransition(); },
            200));
        window->OnClick();
        EXPECT_EQ(save->data.diamondPoint, c.wantJewels);
        EXPECT_EQ(save->data.chancePoint, c.wantLives);
        EXPECT_EQ(save->data.addChance, c.wantAddChance);
        EXPECT_EQ(closed->Count("Closed"), 1);
        // The possession of this item is the limit itself: 5 after the LifeUp cases and 5 + 3 = 8
        // after the last one.
        EXPECT_EQ(BuyDiamondButton::GetItemPossession(shop::ItemType::LifeLimitPlus),
                  5 + c.wantAddChance);
        // Saved at once: a new process reads it.
        Restart();
        save = RecordOnly();
        EXPECT_EQ(save->data.chancePoint, c.wantLives);
        EXPECT_EQ(save->data.diamondPoint, c.wantJewels);
    }
}

TEST_F(BuyWindowTest, ShortOfJewelsOrPricedInCoinsItHandsOver) {
    BuyDiamondButton* b = Button(shop::ItemType::LifeUp);
    // One jewel short of the price of 10. The click must leave the record alone and lead to the
    // shop, and the window's close list must not run.
    save->data.diamondPoint = 9;
    b->OpenBuyWindow();
    window->OnClick();
    EXPECT_EQ(save->data.diamondPoint, 9);
    EXPECT_EQ(save->data.chancePoint, 5);
    EXPECT_EQ(plus->Count("OpenShop"), 1);
    EXPECT_EQ(closed->Count("Closed"), 0);

    // The last argument false turns the price into 3 coins. The 100 jewels set next would cover
    // it, so their staying untouched shows that the currency decides, not the amount.
    BuyDiamondButton::UpdatePrice(shop::ItemType::LifeUp, 3, false);
    save->data.diamondPoint = 100;
    b->OpenBuyWindow();
    EXPECT_EQ(window->diamondText->text, "x3");
    window->OnClick();
    EXPECT_EQ(save->data.diamondPoint, 100);
    EXPECT_EQ(coin->Count("OpenCoins"), 1);
    // The prices last for the run only.
    Restart();
    EXPECT_EQ(BuyDiamondButton::GetPrice(shop::ItemType::LifeUp), 10);
}

TEST_F(BuyWindowTest, ImmediateButtonSpendsWithoutTheWindow) {
    BuyDiamondButton* b = Button(shop::ItemType::LifeUp);
    // The purchase now runs inside OpenBuyWindow(): 10 - 10 = 0 jewels and 1 + 5 = 6 lives. The
    // close list still runs once although the window never opened.
    b->immediateFlag = true;
    save->data.diamondPoint = 10;
    save->data.chancePoint = 1;
    b->OpenBuyWindow();
    EXPECT_FALSE(window->window->openFlag());
    EXPECT_EQ(save->data.chancePoint, 6);
    EXPECT_EQ(save->data.diamondPoint, 0);
    EXPECT_EQ(closed->Count("Closed"), 1);
}

TEST_F(ModesTest, BuyItemPriceCaptionsAndPossessions) {
    RecordOnly();
    engine::Prefs::SetInt("Setting_Language_Button_Key", 0);
    EXPECT_EQ(
        BuyDiamondButton::GetPriceButtonText(shop::ItemType::LifeUp, shop::CurrencyType::Diamond),
        "ジュエル10個と交換");
    engine::Prefs::SetInt("Setting_Language_Button_Key", 1);
    // The caption takes the amount from the item and the unit from the argument, so an item sold
    // for 150 jewels reads "150 Coin" here.
    EXPECT_EQ(BuyDiamondButton::GetPriceButtonText(shop::ItemType::LifeLimitPlus,
                                                   shop::CurrencyType::Coin),
              "150 Coin");
    // Items without a possession to count answer -1, as does the end marker Max. LifeUp answers 5
    // on a new record.
    EXPECT_EQ(BuyDiamondButton::GetItemPossession(shop::ItemType::StagePlayUnlock), -1);
    EXPECT_EQ(BuyDiamondButton::GetItemPossession(shop::ItemType::Max), -1);
    EXPECT_EQ(BuyDiamondButton::GetItemPossession(shop::ItemType::LifeUp), 5);
}

}  // namespace
}  // namespace modestest
