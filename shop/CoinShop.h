#pragma once
// The coin list of the coin shop panel: one row per coin pack of the shop's list (the five
// built-in packs, or the server's list once its shop settings arrived), copied from a row
// template. Coins are not sold on this platform: a row's buy button does nothing, and the
// player record holds no coins.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "shop/DiamondShop.h"

// One row of the coin list.
class DiamondShopItem : public engine::Component {
public:
    engine::Ref<engine::UISprite> iconSprite;
    engine::Ref<engine::GameObject> saleObject;
    engine::Ref<engine::UILabel> coinLabel, priceLabel, descriptionLabel;

    DiamondShopItem();
    // Shows `pack`, its description in Japanese when `japanese` is set.
    void Set(const DiamondShop::CoinPack& pack, bool japanese);
    void BuyCoin() {}
};

class CoinShop : public engine::Component {
public:
    static constexpr const char* ItemName = "CoinShopItem_";

    engine::Ref<DiamondShopItem> itemOriginal;  // the row template, hidden once copied
    engine::Ref<engine::GameObject> tapJoyObject;
    std::vector<engine::Ref<DiamondShopItem>> itemList;

    // Descriptions are Japanese on a device of that country.
    static bool JapaneseCountry();

    void Start() override;
};
