// The top bar's pop-ups on the map and in the room: the out-of-lives window offered once a run
// on the map, the coin list of the coin shop (built-in packs or the server's list, described
// by the device's country), the shop's offer-wall entries and the furniture shop's help text
// taking turns with its offer wall.
#include <engine/Prefs.h>
#include <engine/SimulatedPhone.h>

#include "MapTestSupport.h"
#include "modes/NoLifeWindow.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shop/CoinShop.h"
#include "shop/DiamondShop.h"

namespace maptest {
namespace {

using engine::GameObject;

class ShopPanelsTest : public MapTest {
protected:
    static Header* Bar() { return engine::FindObjectOfType<Header>(); }
    static void SetAdFlag(int percentage) {
        MainManager::AdList list;
        MainManager::AdList::Ad ad;
        ad.id = NoLifeWindow::kAdFlagId;
        ad.percentage = percentage;
        list.adList.push_back(ad);
        MainManager::instance()->LoadAdvertisementFlagSuccess(list);
    }
    static MessageWindow* NoLife() {
        GameObject* go = GameObject::Find("NoLifeWindow");
        return go ? go->GetComponent<MessageWindow>() : nullptr;
    }
    // The description a row shows on a device of `country`.
    struct CountryCase {
        const char* country;
        const char* description;
    };
    // A new run on a device of `country`, up to the map of a player with one stage.
    void FreshMapIn(const std::string& country) {
        Restart();
        ReachTitle();
        engine::PhoneProfile phone;
        phone.countryCode = country;
        engine::InstallSimulatedPhone(phone);
        SetStars({3});
        OpenMap();
    }
    // Opens the coin shop from the bar and waits until its list is built.
    CoinShop* OpenCoins() {
        Header* h = Bar();
        if (!h) return nullptr;
        Tap(h->coinButton.get());
        CoinShop* shop = nullptr;
        RunUntil([&] {
            shop = engine::FindObjectOfType<CoinShop>();
            return shop && !shop->itemList.empty();
        });
        return shop;
    }
    static GameObject* Row(CoinShop* shop, int n) {
        engine::Transform* t = shop->transform()->Find("CoinShopItem_" + std::to_string(n));
        return t ? t->gameObject() : nullptr;
    }
    // Runs until `w` has finished opening.
    bool WaitOpen(MessageWindow* w) {
        return RunUntil([w] { return w->window->activeInHierarchy() && !w->InTransition(); }, 200);
    }
};

TEST_F(ShopPanelsTest, TheMapOffersTheOutOfLivesWindowOncePerRun) {
    SetStars({3});
    SetAdFlag(100);
    Record().chancePoint = 0;
    OpenMap();
    ASSERT_NE(NoLife(), nullptr);
    EXPECT_TRUE(NoLife()->openFlag());
    EXPECT_TRUE(NoLifeWindow::NoLifeFlag());
    EXPECT_EQ(Bar()->noLifeWindowPanel.get(), NoLife()->window.get());

    // While it is up the event window waits; once it is closed the event window may open.
    bool ready = false;
    Header::readyActive = &ready;
    Header::EventWindowStartOpen = true;
    Frames(1);
    EXPECT_FALSE(ready);
    EXPECT_FALSE(Header::EventWindowStartOpen);
    NoLife()->Close();
    ASSERT_TRUE(RunUntil([] { return !NoLife()->window->activeInHierarchy(); }, 200));
    Header::EventWindowStartOpen = true;
    Frames(1);
    EXPECT_TRUE(ready);
    Header::readyActive = &StageSelectManager::ReadyActive;

    // The room and the map again, still without lives: not a second time in this run.
    GoTo("Cage");
    OpenMap();
    ASSERT_NE(NoLife(), nullptr);
    Frames(2);
    EXPECT_FALSE(NoLife()->openFlag());
}

TEST_F(ShopPanelsTest, WithLivesTheMapLeavesTheWindowClosed) {
    SetStars({3});
    SetAdFlag(100);
    Record().chancePoint = 2;
    OpenMap();
    ASSERT_NE(NoLife(), nullptr);
    Frames(2);
    EXPECT_FALSE(NoLife()->openFlag());
    EXPECT_FALSE(NoLifeWindow::NoLifeFlag());
}

TEST_F(ShopPanelsTest, TheCoinListShowsTheFiveBuiltInPacksByTheDevicesCountry) {
    // The built-in packs carry one description for both languages; the server's list below
    // tells them apart.
    const CountryCase cases[] = {{"JP", "+10%"}, {"US", "+10%"}};
    for (const CountryCase& c : cases) {
        SCOPED_TRACE(c.country);
        FreshMapIn(c.country);
        CoinShop* shop = OpenCoins();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->itemList.size(), 5u);
        EXPECT_FALSE(shop->itemOriginal->gameObject()->activeSelf());
        const int coins[] = {1000, 5500, 13200, 32500, 58800};
        const int prices[] = {10, 50, 110, 250, 420};
        const float top = shop->itemOriginal->transform()->localPosition().y;
        for (int n = 1; n <= 5; ++n) {
            GameObject* row = Row(shop, n);
            ASSERT_NE(row, nullptr) << n;
            auto* item = row->GetComponent<DiamondShopItem>();
            EXPECT_EQ(item, shop->itemList[n - 1].get());
            EXPECT_FLOAT_EQ(row->transform()->localPosition().y, top - 90.0f * (n - 1));
            EXPECT_EQ(item->coinLabel->text, "x" + std::to_string(coins[n - 1]));
            EXPECT_EQ(item->priceLabel->text, std::to_string(prices[n - 1]));
            EXPECT_EQ(item->iconSprite->spriteName, "coin");
            EXPECT_FALSE(item->saleObject->activeSelf());
        }
        EXPECT_EQ(shop->itemList[1]->descriptionLabel->text, c.description);
        EXPECT_FALSE(shop->tapJoyObject->activeSelf());
        // Buying does nothing: no coins in the record, nothing spent.
        const int jewels = Record().diamondPoint;
        Tap(Row(shop, 1)->transform()->Find("BuyButton")->gameObject());
        Frames(1);
        EXPECT_EQ(Record().diamondPoint, jewels);
    }
}

TEST_F(ShopPanelsTest, TheServersCoinListReplacesTheBuiltInOne) {
    answers::ProductInfo info;
    info.coinList.emplace();
    auto pack = [](int coins, int price, const char* jp, const char* en, int deleteFlg) {
        answers::ProductInfo::ProductData d;
        d.id = 1;
        d.volume = coins;
        d.priceJp = price;
        d.descriptionJp = std::string(jp);
        d.description = std::string(en);
        d.spriteName = std::string("coin_2");
        d.deleteFlg = deleteFlg;
        return d;
    };
    info.coinList->push_back(pack(2000, 20, "おトク", "Great value", 2));
    info.coinList->push_back(pack(9000, 80, "", "", 0));
    const CountryCase cases[] = {{"JP", "おトク"}, {"GB", "Great value"}};
    for (const CountryCase& c : cases) {
        SCOPED_TRACE(c.country);
        FreshMapIn(c.country);
        DiamondShop::ApplyProductInfo(&info);
        Frames(1);
        EXPECT_TRUE(Bar()->coinSaleSprite->gameObject()->activeSelf());  // a pack is on sale
        CoinShop* shop = OpenCoins();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->itemList.size(), 2u);
        EXPECT_EQ(Row(shop, 3), nullptr);
        DiamondShopItem* first = shop->itemList[0].get();
        EXPECT_EQ(first->gameObject()->name(), "CoinShopItem_1");
        EXPECT_EQ(first->coinLabel->text, "x2000");
        EXPECT_EQ(first->priceLabel->text, "20");
        EXPECT_EQ(first->iconSprite->spriteName, "coin_2");
        EXPECT_TRUE(first->saleObject->activeSelf());
        EXPECT_EQ(first->descriptionLabel->text, c.description);
        EXPECT_TRUE(first->descriptionLabel->gameObject()->activeSelf());
        // An empty description hides its label.
        DiamondShopItem* second = shop->itemList[1].get();
        EXPECT_FALSE(second->descriptionLabel->gameObject()->activeSelf());
        EXPECT_FALSE(second->saleObject->activeSelf());
    }
}

TEST_F(ShopPanelsTest, TheShopsOfferWallEntriesFollowTheServersPlaces) {
    SetStars({3});
    DiamondShop::TapjoyAndCARewardList()[static_cast<size_t>(DiamondShop::TapjoyPlace::NormalShop)]
        .show = true;
    DiamondShop::TapjoyAndCARewardList()[static_cast<size_t>(DiamondShop::TapjoyPlace::CoinShop)]
        .show = true;
    OpenMap();
    Header* h = Bar();
    EXPECT_TRUE(h->normalShopTapJoyObject->activeSelf());
    EXPECT_EQ(h->furnitureShopButton.get(), nullptr);  // no furniture shop on the map
    Tap(GameObject::Find("ShopButton"));
    ASSERT_TRUE(RunUntil([&] { return h->shopWindow->window->activeInHierarchy(); }, 100));
    // The shop leads on to the coin list, whose offer-wall entry is shown too.
    Tap(GameObject::Find("CoinShopButton"));
    CoinShop* shop = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        shop = engine::FindObjectOfType<CoinShop>();
        return shop && !shop->itemList.empty();
    }));
    EXPECT_TRUE(shop->tapJoyObject->activeSelf());
    EXPECT_FALSE(h->shopWindow->openFlag());
}

TEST_F(ShopPanelsTest, TheFurnitureShopAlternatesHelpAndOfferWallWhenTheServerSwitchesItOn) {
    SetStars({3});
    struct Case {
        bool offerWall;
        bool help[3];  // the help text at the first three openings
    } cases[] = {{false, {true, true, true}}, {true, {true, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offerWall);
        DiamondShop::TapjoyAndCARewardList()[static_cast<size_t>(
                                                 DiamondShop::TapjoyPlace::FurnitureShop)]
            .show = c.offerWall;
        GoTo("Cage");
        Header* h = Bar();
        ASSERT_NE(h, nullptr);
        ASSERT_NE(h->furnitureShopButton.get(), nullptr);
        EXPECT_TRUE(h->furnitureShopButton->activeSelf());
        // The coin button sits in the furniture shop's panel.
        EXPECT_EQ(h->coinButton->transform()->parent(),
                  h->furnitureShopWindow->window->transform());
        for (int k = 0; k < 3; ++k) {
            Tap(h->furnitureShopButton.get());
            ASSERT_TRUE(WaitOpen(h->furnitureShopWindow.get()));
            EXPECT_EQ(h->furnitureHelpObject->activeSelf(), c.help[k]) << k;
            EXPECT_EQ(h->furnitureShopTapJoyObject->activeSelf(), !c.help[k]) << k;
            if (k == 2) {
                // The coin list opens from inside the furniture shop, over it.
                Tap(h->coinButton.get());
                ASSERT_TRUE(WaitOpen(h->coinShopWindow.get()));
                h->coinShopWindow->Close();
            }
            h->furnitureShopWindow->Close();
            ASSERT_TRUE(RunUntil(
                [&] { return !h->furnitureShopWindow->window->activeInHierarchy(); }, 200));
        }
        GoTo("StageSelect000");
    }
}

}  // namespace
}  // namespace maptest
