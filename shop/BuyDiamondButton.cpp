/*
 * Sells the jewel shop's items from one shared table of rows. A button copies its row into the buy
 * window and registers itself for the success message; when the window reports success,
 * BuySccessItem credits the item to the save record and saves it. AddItem does the crediting but
 * does not itself subtract the price. The static getters read the same table for labels and
 * prices, and UpdatePrice changes it for all the buttons.
 */
#include "shop/BuyDiamondButton.h"

#include <engine/Check.h>
#include <engine/RunStatic.h>
#include <engine/Runtime.h>

#include "data/ClampedMath.h"
#include "shop/Heart.h"
#include "shop/PlayerRecord.h"
#include "ui/ShellLink.h"

using Category = BuyDiamondWindow::Category;

namespace {

// The order of the rows must follow the ItemType values, because Row uses the enum number as the
// index. The amounts in the titles are plain text: "LifePoint x5" and the 5 that is credited are
// separate values and have to be changed together.
std::vector<BuyDiamondButton::Item> InitialItems() {
    using Item = BuyDiamondButton::Item;
    using shop::CurrencyType;
    Item lifeUp{"ライフポイントx5",
                "LifePoint x5",
                "ステージに挑戦するためのポイントです",
                "It is a point of order to challenge the stage",
                "life",
                "",
                CurrencyType::Diamond,
                10,
                5,
                0,
                Category::LifeUp};
    Item limit{"ライフ上限+3",
               "LifeLimit+3",
               "ライフ上限が増えます",
               "Life limit increases.",
               "add_life",
               "",
               CurrencyType::Diamond,
               150,
               3,
               0,
               Category::LifeLimitPlus};
    Item unlock{"ステージロック解除",
                "StageUnlock",
                "ステージのロックを解除します",
                "I will unlock the stage",
                "frame_6_lock",
                "",
                CurrencyType::Diamond,
                10,
                1,
                0,
                Category::StageUnlock};
    // Its category is None, which AddItem answers with -1 without crediting anything.
    Item max{"MAX", "MAX", "ダミー", "ダミー",      "diamond", "", CurrencyType::Diamond,
             100,   1,     0,        Category::None};
    return {lifeUp, limit, unlock, max};
}

}  // namespace

// A single table for the whole class, so a price set by UpdatePrice is seen by later reads from
// any button. Adding or removing rows at run time would invalidate the pointers that Row hands
// out.
std::vector<BuyDiamondButton::Item>& BuyDiamondButton::itemList() {
    static engine::RunStatic<std::vector<Item>> items{InitialItems()};
    return *items;
}

// Returns null for a type without a row, so callers must test the result before using it.
const BuyDiamondButton::Item* BuyDiamondButton::Row(ItemType type) {
    auto& items = itemList();
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(items.size()) ? &items[static_cast<size_t>(i)] : nullptr;
}

BuyDiamondButton::BuyDiamondButton() {
    Message("OnClick", &BuyDiamondButton::OnClick);
    Message("OpenBuyWindow", &BuyDiamondButton::OpenBuyWindow);
    // BuySccessItem is overloaded, so the cast is needed to choose the version without arguments,
    // the only one that fits a plain message.
    Message("BuySccessItem",
            static_cast<void (BuyDiamondButton::*)()>(&BuyDiamondButton::BuySccessItem));
}

// onClickFlag blocks only the click. The "OpenBuyWindow" message still opens the window when the
// flag is off.
void BuyDiamondButton::OnClick() {
    if (onClickFlag) OpenBuyWindow();
}

void BuyDiamondButton::OpenBuyWindow() {
    BuyDiamondWindow* w = buyDiamondWindow.get();
    const Item* row = Row(itemType);
    if (!w || !row) return;
    w->itemNo = static_cast<int>(itemType);
    // The window keeps its list between openings. Without this clear, buying one item would also
    // call the handlers left by the item opened before it.
    w->buySccessMethodList.clear();
    // The button's own crediting goes in first, ahead of the extra handlers set on the button.
    // Handlers that have no target are left out.
    w->buySccessMethodList.emplace_back(gameObject(), "BuySccessItem", "");
    for (const CallMethod& m : buySccessMethodList)
        if (m.target) w->buySccessMethodList.push_back(m);
    w->titleJp = row->titleJP;
    w->titleEn = row->titleEN;
    if (w->itemSprite) w->itemSprite->spriteName = row->itemSpriteName;
    w->textJp = row->textJP;
    w->textEn = row->textEN;
    // The price is copied, so a later UpdatePrice does not reach the window until it is filled in
    // again.
    w->itemPrise = row->itemPrice;
    w->currency = row->currency;
    w->directFlag = directFlag;
    w->faceBookFlag = faceBookFlag;
    // With immediateFlag the purchase starts at once and Open is not called, but the fields above
    // must still be filled in first.
    if (immediateFlag) {
        w->BuyStart();
    } else {
        w->Open();
    }
}

// Credits first and saves second, so that the saved record already holds the new item.
void BuyDiamondButton::BuySccessItem() {
    BuySccessItem(itemType);
    SavePlayerRecord();
}

// Credits without calling SavePlayerRecord, so a direct caller has to save the record itself.
void BuyDiamondButton::BuySccessItem(ItemType type) {
    const Item* row = Row(type);
    if (!row) return;
    AddItem(row->category, row->addNum);
    if (type == ItemType::LifeUp) Heart::SetBuyHeartAnimeFlag(true);
}

// Only reports the purchase to the server and changes nothing in the record. The figures fit a
// call made after the jewels are paid and before the new pair joins couplingCatList: with 3 pairs,
// 40 jewels left and a price of 10 it reports pairs 3 to 4 and jewels 50 to 40.
void BuyDiamondButton::BuySuccessCoupling(ItemType itemNo) {
    const Item* row = Row(itemNo);
    SaveData* save = SaveData::instance.get();
    if (!row || !save) return;
    const int pairings = static_cast<int>(save->couplingCatList.size());
    const int jewels = save->data.diamondPoint;
    BuyDiamondWindow::SendUserItemsData(static_cast<int>(row->category),
                                        static_cast<int>(BuyDiamondWindow::ItemId::Buy), 0, 1,
                                        pairings, clamped::Add(pairings, 1), row->itemPrice,
                                        clamped::Add(jewels, row->itemPrice), jewels);
}

// Returns the item's new amount, or -1 when there is no save record or the category has no amount
// to give back. For LifeLimitPlus that amount is the extra limit alone, not the total.
int BuyDiamondButton::AddItem(Category category, int addNum) {
    SaveData* save = SaveData::instance.get();
    if (!save) return -1;
    SaveData::Data& d = save->data;
    switch (category) {
        case Category::StageUnlock: {
            // The lock moves on and the record is saved by the record holder itself.
            const int before = d.playLockStage;
            save->AddPlayLockStage(SaveData::PlayUnlockType::Diamond);
            const int price = GetPrice(ItemType::StagePlayUnlock);
            BuyDiamondWindow::SendUserItemsData(static_cast<int>(Category::StageUnlock),
                                                static_cast<int>(BuyDiamondWindow::ItemId::Buy), 0,
                                                d.playLockStage - before, before, d.playLockStage,
                                                price, clamped::Add(d.diamondPoint, price),
                                                d.diamondPoint);
            return -1;
        }
        // A higher limit also gives that many lives at once: +3 with 5 lives leaves 8.
        case Category::LifeLimitPlus:
            d.addChance = clamped::Add(d.addChance, addNum);
            d.chancePoint = clamped::Add(d.chancePoint, addNum);
            return d.addChance;
        // Bought lives are added without looking at the life limit.
        case Category::LifeUp:
            d.chancePoint = clamped::Add(d.chancePoint, addNum);
            return d.chancePoint;
        default:
            return -1;
    }
}

int BuyDiamondButton::GetItemPossession(ItemType type) {
    const SaveData::Data* d = PlayerRecord();
    if (!d) return -1;
    switch (type) {
        case ItemType::LifeUp:
            return d->chancePoint;
        case ItemType::LifeLimitPlus:
            // The record stores only the extra above the base, so the total limit is chanceMax
            // plus addChance. AddItem returns the extra alone, so the two results are not
            // interchangeable.
            return clamped::Add(d->addChance, SaveData::chanceMax);
        default:
            return -1;
    }
}

// An unknown type costs 0, so a 0 here can also mean that there is no such row.
int BuyDiamondButton::GetPrice(ItemType type) {
    const Item* row = Row(type);
    return row ? row->itemPrice : 0;
}

// The currency argument picks only the name; the number comes from the row whatever currency that
// row is in. Japanese puts the name before the number and adds PriceJP2 after it, while English
// writes the number, a space and the name.
std::string BuyDiamondButton::GetPriceButtonText(ItemType type, CurrencyType currency) {
    std::string price = std::to_string(GetPrice(type));
    bool coin = currency == CurrencyType::Coin;
    if (Language::IsJapanese(true))
        return std::string(coin ? BuyDiamondWindow::CoinNameJp : BuyDiamondWindow::cashNameJp) +
               price + PriceJP2;
    return price + " " + (coin ? BuyDiamondWindow::CoinNameEn : BuyDiamondWindow::cashNameEn);
}

std::string BuyDiamondButton::GetDescriptionText(ItemType type) {
    const Item* row = Row(type);
    if (!row) return {};
    return Language::Pick(row->textJP, row->textEN);
}

// Removes line breaks without putting a space in their place, so words split only by a break end
// up joined. Going byte by byte does not harm Japanese text in UTF-8, where the newline byte never
// occurs inside a longer character.
std::string BuyDiamondButton::GetDescriptionTextNonNewLine(ItemType type) {
    std::string text = GetDescriptionText(type);
    std::string out;
    for (char c : text)
        if (c != '\n') out += c;
    return out;
}

void BuyDiamondButton::UpdatePrice(ItemType type, int price, bool diamond) {
    auto& items = itemList();
    int i = static_cast<int>(type);
    DAIFUGO_CHECK(i >= 0 && i < static_cast<int>(items.size()), "every item type has its row");
    // Stands behind the check above, so a bad type cannot write outside the table even if the
    // check lets execution go on.
    if (i < 0 || i >= static_cast<int>(items.size())) return;
    // Price and currency change together, so no reader finds a new number with the old currency.
    items[static_cast<size_t>(i)].itemPrice = price;
    items[static_cast<size_t>(i)].currency = diamond ? CurrencyType::Diamond : CurrencyType::Coin;
}
