#pragma once
// The jewel items (five lives, a life limit raised by three, the lifting of the stage play
// lock) and the button that opens the confirmation window for one of them.
#include <engine/Object.h>

#include <string>
#include <vector>

#include "shop/BuyDiamondWindow.h"
#include "shop/ShopTypes.h"
#include "ui/CallMethod.h"

class BuyDiamondButton : public engine::Component {
public:
    using ItemType = shop::ItemType;
    using CurrencyType = shop::CurrencyType;

    // One row of the item table.
    struct Item {
        std::string titleJP, titleEN;
        std::string textJP, textEN;
        std::string itemSpriteName;
        std::string itemAtlasName;
        CurrencyType currency = CurrencyType::Diamond;
        int itemPrice = 0;
        int addNum = 0;
        int unlockLevel = 0;
        BuyDiamondWindow::Category category = BuyDiamondWindow::Category::None;
    };

    // The item table, one row per ItemType; kept for the whole run (prices set by the shop
    // settings last until the run ends).
    static std::vector<Item>& itemList();

    static constexpr const char* PriceJP2 = "個と交換";

    // ---- scene values ----
    ItemType itemType = ItemType::LifeUp;
    engine::Ref<BuyDiamondWindow> buyDiamondWindow;
    bool onClickFlag = true;
    bool directFlag = false;
    bool immediateFlag = false;  // spend at once, without showing the window
    bool faceBookFlag = false;
    std::vector<CallMethod> buySccessMethodList;  // further callbacks after a spend

    BuyDiamondButton();

    void OnClick();
    // Fills the window from this button's row and opens it (or spends at once).
    void OpenBuyWindow();
    // Applies this button's item after a spend, then saves the player record.
    void BuySccessItem();
    // Applies the item of a row to the player record.
    void BuySccessItem(ItemType type);
    // Applies one category; answers the new count (lives, life limit) or -1.
    int AddItem(BuyDiamondWindow::Category category, int addNum);

    static int GetItemPossession(ItemType type);
    static int GetPrice(ItemType type);
    static int GetPriceButton(ItemType type) { return GetPrice(type); }
    static std::string GetPriceButtonText(ItemType type, CurrencyType currency);
    static std::string GetDescriptionText(ItemType type);
    static std::string GetDescriptionTextNonNewLine(ItemType type);
    static void UpdatePrice(ItemType type, int price, bool diamond);
    ItemType GetItemType(ItemType type) const { return type; }
    // The item-history report of a pairing of the room bought with the row's jewels: the
    // row's category, one pairing, and the record's pairings under way before and after it
    // (the one bought joins them). Nothing in the game sells a pairing.
    static void BuySuccessCoupling(ItemType itemNo);

private:
    static const Item* Row(ItemType type);
};
