/*
 * Carries a jewel purchase from the filled-in window to the player record, and holds static
 * helpers that grant or report items without a purchase. A confirmation passes through BuyStart or
 * BuyStartDirectDiamond to SpendJewels, which takes the price and then runs the callbacks that
 * apply the item. When the spend cannot happen, RunButtonEntries may pass the click on to another
 * button's messages. GetItem is a separate path: it takes no price, changes the record and saves
 * it itself.
 */
#include "shop/BuyDiamondWindow.h"

#include <algorithm>

#include "data/ClampedMath.h"
#include "lib/Debug.h"
#include "lib/Global.h"
#include "net/Service.h"
#include "shop/PlayerRecord.h"
#include "stageworld/WorldManager.h"
#include "ui/ShellLink.h"
#include "ui/TouchMessage.h"

namespace {
constexpr int kBuyItemSound = 1;  // MainManager.SoundType.BuyItem
}

// The strings are the names under which SendMessage reaches these methods, so renaming one
// silently cuts off its senders.
BuyDiamondWindow::BuyDiamondWindow() {
    Message("Open", &BuyDiamondWindow::Open);
    Message("Close", &BuyDiamondWindow::Close);
    Message("BuyStart", &BuyDiamondWindow::BuyStart);
    Message("BuyStartDirectDiamond", &BuyDiamondWindow::BuyStartDirectDiamond);
    Message("OnClick", &BuyDiamondWindow::OnClick);
}

void BuyDiamondWindow::ShowTexts() {
    if (title) title->text = Language::Pick(titleJp, titleEn);
    if (text) text->text = Language::Pick(textJp, textEn);
    if (text2) text2->text = Language::IsJapanese(false) ? text2Jp : text2En;
    if (diamondText) diamondText->text = "x" + std::to_string(itemPrise);
}

// The zero vector stands for "not stored yet". Later calls therefore keep the scene's position
// even after Open has moved the button.
void BuyDiamondWindow::SetyesButtonPosDefault() {
    if (yesButton && yesButtonPosDefault == engine::Vector3{})
        yesButtonPosDefault = yesButton->transform()->localPosition();
}

void BuyDiamondWindow::Open() {
    if (window) window->SetOpenFlag(true);
    ShowTexts();
    if (!faceBookButton || !yesButton) return;
    // Has to come before the branch below, which may overwrite the x of the button; the stored
    // position is the sole way back to the two-button layout.
    SetyesButtonPosDefault();
    if (faceBookFlag) {
        faceBookButton->SetActive(true);
        yesButton->transform()->SetLocalPosition(yesButtonPosDefault);
    } else {
        faceBookButton->SetActive(false);
        if (lineButton) lineButton->SetActive(false);
        // Without the second button the yes button is centred: a default of (120, -80, 0) becomes
        // (0, -80, 0).
        yesButton->transform()->SetLocalPosition({0, yesButtonPosDefault.y, yesButtonPosDefault.z});
    }
}

void BuyDiamondWindow::Close() {
    if (window) window->SetOpenFlag(false);
}

void BuyDiamondWindow::Start() {
    ShowTexts();
    if (text) {
        // Joins the lines of the text into one. In UTF-8 the line-break byte never occurs inside a
        // longer character, so filtering byte by byte leaves Japanese text whole.
        std::string flat;
        for (char c : text->text)
            if (c != '\n') flat += c;
        text->text = flat;
    }
    SetyesButtonPosDefault();
}

void BuyDiamondWindow::Update() {
    // Written every frame, so a change of language shows without reopening the window.
    if (facebookButtonLabel)
        facebookButtonLabel->text = Language::IsJapanese(true) ? "無料" : "Free";
}

void BuyDiamondWindow::OnClick() {
    if (directFlag) {
        BuyStartDirectDiamond();
    } else {
        BuyStart();
    }
}

// Answers false with nothing changed when there is no record or too few jewels. A balance equal to
// the price is enough: 10 jewels at a price of 10 leave 0.
bool BuyDiamondWindow::SpendJewels() {
    SaveData::Data* d = PlayerRecord();
    if (!d || d->diamondPoint < itemPrise) return false;
    // The price goes off before the callbacks run, so a callback that saves the record stores the
    // reduced balance together with the item. No save is made here.
    d->diamondPoint -= itemPrise;
    // The lists may be rebuilt by a callback that opens another item: run copies.
    CallMethod::SendAll(std::vector<CallMethod>(buySccessMethodList));
    // This copy is taken after the success list has run, so it includes changes those callbacks
    // made to the close list.
    CallMethod::SendAll(std::vector<CallMethod>(buyCloseMethodList));
    if (window) window->SetOpenFlag(false);
    return true;
}

void BuyDiamondWindow::BuyStart() {
    // Tested again although OnClick already did so, because BuyStart is also a message of its own
    // and can arrive without OnClick.
    if (directFlag) {
        BuyStartDirectDiamond();
        return;
    }
    Debug::Log("OnClickBuy");
    if (currency == shop::CurrencyType::Coin) {
        RunButtonEntries(coinButton.get());
    } else if (SpendJewels()) {
        ShellLink::PlaySound(kBuyItemSound);
    } else {
        // Reached when SpendJewels refused, for example with 7 jewels at a price of 10; the window
        // stays open.
        RunButtonEntries(plusButton.get());
    }
}

void BuyDiamondWindow::BuyStartDirectDiamond() {
    Debug::Log("OnClickBuy");
    if (currency == shop::CurrencyType::Coin) {
        RunButtonEntries(coinButton.get());
    } else {
        // The result is dropped on purpose of the direct mode: a refused spend leads to no plus
        // button, and a successful one plays no sound here.
        SpendJewels();
    }
}

// A missing button, one without a TouchMessage, or an entry without a target is passed over
// silently. The entries are copied first because a receiver may change the list while it is being
// walked.
void BuyDiamondWindow::RunButtonEntries(engine::GameObject* button) {
    if (!button) return;
    auto* touch = button->GetComponent<TouchMessage>();
    if (!touch) return;
    for (const TouchMessage::SendObject& e :
         std::vector<TouchMessage::SendObject>(touch->sendObjects))
        if (engine::GameObject* target = e.sendObject.get())
            target->SendMessage(e.methodName, engine::Value(e.stringParam));
}

// ---- grants ----

namespace {

// Stage unlock grant: the first `count` stages of the normal world get at least `stars`.
void GrantStages(SaveData& save, int stars, int count) {
    // A global switch that is not restored here: the mode is still Normal after the grant.
    WorldManager::worldMode = WorldManager::Mode::Normal;
    const int before = count;
    const int worldSize = WorldManager::GetStageTotal(WorldManager::Mode::Normal);
    // A negative world size sets no limit and leaves the count as asked; otherwise 50 stages in a
    // world of 30 become 30.
    if (worldSize >= 0) count = std::min(count, worldSize);
    const int clampedStars = std::clamp(stars, 0, BuyDiamondWindow::kStageStarsMax);
    if (clampedStars != stars || count != before)
        Debug::Log("GetItem: stage unlock of " + std::to_string(before) + " stages at " +
                   std::to_string(stars) + " stars kept to " + std::to_string(count) + " at " +
                   std::to_string(clampedStars));
    std::vector<int>& list = save.data.stageStars;
    // Stars are raised, never lowered. As k climbs from 0, each push_back lands exactly at index
    // k, so no gap can arise: {3, 1} with 2 stars for 4 stages becomes {3, 2, 2, 2}.
    for (int k = 0; k < count; ++k) {
        if (k < static_cast<int>(list.size())) {
            list[static_cast<size_t>(k)] = std::max(list[static_cast<size_t>(k)], clampedStars);
        } else {
            list.push_back(clampedStars);
        }
    }
    // The stage rows are written with the record, in one transaction, by GetItem.
    save.SetLevelFromStar(false);
}

}  // namespace

int BuyDiamondWindow::GetItem(Category category, int itemId, int itemNum, float /*scale*/,
                              bool reloadScene) {
    // Without a save object nothing is granted, and the 0 returned looks the same as that of a
    // category with no count.
    SaveData* save = SaveData::instance.get();
    if (!save) return 0;
    SaveData::Data& d = save->data;
    int result = 0;
    if (itemNum < 0) {
        Debug::Log("GetItem: negative amount " + std::to_string(itemNum) + " of category " +
                   std::to_string(static_cast<int>(category)) + " ignored");
        itemNum = 0;
    }
    switch (category) {
        case Category::LifeUp:
            d.chancePoint = clamped::Add(d.chancePoint, itemNum);
            result = d.chancePoint;
            break;
        // Raises the limit and hands out as many lives at once: a bonus of 0 with 2 lives, granted
        // 3, gives a bonus of 3 and 5 lives. The answer is the bonus, not the lives.
        case Category::LifeLimitPlus:
            d.addChance = clamped::Add(d.addChance, itemNum);
            d.chancePoint = clamped::Add(d.chancePoint, itemNum);
            result = d.addChance;
            break;
        case Category::Diamond:
            d.diamondPoint = clamped::Add(d.diamondPoint, itemNum);
            result = d.diamondPoint;
            break;
        case Category::StageUnlock:
            // For this category itemId carries the stars and itemNum the number of stages; the
            // result stays 0.
            GrantStages(*save, itemId, itemNum);
            if (reloadScene) ShellLink::LoadScene(ShellLink::CurrentSceneName());
            break;
        default:
            break;
    }
    // The single save for all categories, also reached when nothing was granted.
    save->SaveWithChangedStars();
    return result;
}

void BuyDiamondWindow::SendUserItemsData(int itemCategory, int itemId, int stageNumber, int itemNum,
                                         int itemBefore, int itemAfter, int diamondValue,
                                         int diamondBefore, int diamondAfter) {
    using Vellora::Components::Web::Json::Service;
    using Vellora::Components::Web::Json::URL;
    // The list below alternates key and value, so entries must be added or removed in pairs. Keys
    // and parameters differ in name: stageNumber travels as coin_type, the jewel figures as the
    // other coin keys, and the item counts as user_state01 to user_state03.
    auto t = [](int v) { return std::to_string(v); };
    Service::Send(URL::insertUserItems, {"device_id",     Global::deviceId,
                                         "item_category", t(itemCategory),
                                         "item_id",       t(itemId),
                                         "coin_type",     t(stageNumber),
                                         "coin_usage",    t(diamondValue),
                                         "coin_before",   t(diamondBefore),
                                         "coin_after",    t(diamondAfter),
                                         "user_state01",  t(itemNum),
                                         "user_state02",  t(itemBefore),
                                         "user_state03",  t(itemAfter),
                                         "app_ver",       "2"});
}

std::string BuyDiamondWindow::SetSpriteName(engine::UISprite* sprite, Category category, int) {
    std::string name;
    switch (category) {
        case Category::Coin:
            name = "coin";
            break;
        case Category::LifeUp:
            name = "life";
            break;
        case Category::LifeLimitPlus:
            name = "add_life";
            break;
        case Category::Diamond:
            name = "diamond";
            break;
        case Category::StageUnlock:
            name = "frame_6_1";
            break;
        default:
            break;
    }
    // The sprite may be null when just the name is wanted. A category without an icon also writes
    // the empty name to the sprite.
    if (sprite) sprite->spriteName = name;
    return name;
}

void BuyDiamondWindow::NotSupport(engine::UISprite* iconSprite, engine::UILabel* itemNameLabel) {
    if (itemNameLabel)
        itemNameLabel->text =
            Language::IsJapanese(false) ? "バージョン未対応" : "Version not supported";
    if (iconSprite) iconSprite->spriteName = "block_24_1";
}
