#pragma once
// The confirmation window of a jewel spend: it shows the item that a BuyDiamondButton filled in
// and, on confirmation, takes the price in jewels and runs the success callbacks, which apply
// the item. With too few jewels (or a price in coins) it hands over to the plus (or coin)
// button of its scene instead.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "shop/ShopTypes.h"
#include "ui/CallMethod.h"
#include "ui/MessageWindow.h"

class BuyDiamondWindow : public engine::Component {
public:
    using Category = shop::Category;
    // Kind of an item-history report.
    enum class ItemId { Buy = 0, Use = 1, Get = 2, Roulette = 3, BuyCoin = 4 };

    static constexpr const char* cashNameJp = "ジュエル";
    static constexpr const char* cashNameEn = "Jewel";
    static constexpr const char* CoinNameJp = "コイン";
    static constexpr const char* CoinNameEn = "Coin";
    static constexpr const char* text2Jp = "ジュエルと交換しますか？";
    static constexpr const char* text2En = "Do you want to use this?";

    // ---- scene values ----
    engine::Ref<engine::UILabel> title, text, text2, diamondText;
    std::string titleJp, titleEn, textJp, textEn;
    int itemNo = -1;  // the item row last shown
    engine::Ref<engine::UISprite> itemSprite;
    int itemPrise = 0;
    shop::CurrencyType currency = shop::CurrencyType::Diamond;
    // Objects carrying a TouchMessage, whose entries run when jewels are short (plus) or the
    // price is in coins (coin).
    engine::Ref<engine::GameObject> plusButton, coinButton;
    std::vector<CallMethod> buySccessMethodList;  // rebuilt by each OpenBuyWindow
    std::vector<CallMethod> buyCloseMethodList;   // from the scene
    engine::Ref<MessageWindow> window;
    bool directFlag = false;
    bool faceBookFlag = false;
    engine::Ref<engine::GameObject> faceBookButton, lineButton, yesButton;
    engine::Vector3 yesButtonPosDefault{};
    engine::Vector3 pos{};
    engine::Ref<engine::UILabel> facebookButtonLabel;

    BuyDiamondWindow();

    void Open();
    void Close();
    // Takes the price and runs the success and close lists, or hands over to the plus or coin
    // button.
    void BuyStart();
    void BuyStartDirectDiamond();
    void OnClick();

    void Start() override;
    void Update() override;

    // Grants an item of any category to the player record and saves it (roulette prizes,
    // presents, video rewards). Answers the new lives, life limit bonus or jewels, else 0. A
    // negative amount grants nothing; stage stars stay within a stage's range and the stage
    // count within the normal world's size.
    static int GetItem(Category category, int itemId, int itemNum, float scale, bool reloadScene);
    static int GetItem(int category, int itemId, int itemNum, float scale, bool reloadScene) {
        return GetItem(static_cast<Category>(category), itemId, itemNum, scale, reloadScene);
    }
    // The item-history report to the main server, fire and forget.
    static void SendUserItemsData(int itemCategory, int itemId, int stageNumber, int itemNum,
                                  int itemBefore, int itemAfter, int diamondValue,
                                  int diamondBefore, int diamondAfter);
    // Sets the sprite to the icon of a category and answers the name ("" for none).
    static std::string SetSpriteName(engine::UISprite* sprite, Category category, int itemId);
    // Marks an entry this version cannot grant.
    static void NotSupport(engine::UISprite* iconSprite, engine::UILabel* itemNameLabel);
    static std::string GetItemSpriteName(engine::UISprite*, int, Category) { return {}; }

    // The stars a stage can hold.
    static constexpr int kStageStarsMax = 3;

private:
    void ShowTexts();
    void SetyesButtonPosDefault();
    bool SpendJewels();
    static void RunButtonEntries(engine::GameObject* button);
};
