/*
 * Fills the bar once at Start, according to the scene and the player record, and from then on
 * rewrites its labels in Update each frame, so a change in the record shows without being
 * announced. Taps arrive as named messages bound in the constructor, and their handlers mostly
 * hand over to a window, a manager or a static flag. Requests to open an event window travel the
 * other way: a static flag is raised, and the next Update takes it down and acts on it. The scene
 * references may be empty, which is why they are tested before use.
 */
#include "shell/Header.h"

#include <engine/Prefs.h>
#include <engine/Scene.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/SaveData.h"
#include "net/RankingManager.h"
#include "shell/MainManager.h"
#include "shell/NameInputWindow.h"
#include "shell/ShellParse.h"
#include "shop/DiamondShop.h"
#include "shop/Heart.h"
#include "shop/ObjectState.h"
#include "stageworld/WorldManager.h"
#include "ui/ShellLink.h"

using engine::GameObject;

using shellparse::ParseDecimal;
using shellparse::Record;

namespace {

// Gives the object that carries a component, or null for an empty reference, so the result can go
// straight into a visibility call.
template <class C>
GameObject* Go(const engine::Ref<C>& r) {
    C* c = r.get();
    return c ? c->gameObject() : nullptr;
}

}  // namespace

// The strings are what senders use, so changing one cuts off its buttons. "CheckLevel" is bound to
// the text form, because this message brings its level as a string.
Header::Header() {
    Message("OpenLifePointBuyWindow", &Header::OpenLifePointBuyWindow);
    Message("OpenShopWindow", &Header::OpenShopWindow);
    Message("OpenCoinShopWindow", &Header::OpenCoinShopWindow);
    Message("OpenFurnitureShopWindow", &Header::OpenFurnitureShopWindow);
    Message("SetHideHeaderObject", &Header::SetHideHeaderObject);
    Message("SetRankingToStage", &Header::SetRankingToStage);
    Message("CheckLevel", &Header::CheckLevelText);
    Message("PlaySpecialAd", &Header::PlaySpecialAd);
    Message("SetDifficultWorld", &Header::SetDifficultWorld);
}

// A preference that was never written reads as 0, so the row starts out visible.
bool Header::HideHeaderFlag() {
    return engine::Prefs::GetInt(HideHeaderFlagKey, 0) == 1;
}

void Header::SetHideHeaderFlag(bool on) {
    engine::Prefs::SetInt(HideHeaderFlagKey, on ? 1 : 0);
}

// The fraction is cut off, so 59.9 s reads "00:59", and a negative timer reads "00:00". Minutes
// are not wrapped into hours: 6000 s gives "100:00".
std::string Header::LifeTimerText(float seconds) {
    long t = static_cast<long>(seconds);
    if (t < 0) t = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", t / 60, t % 60);
    return buf;
}

void Header::Start() {
    InitSceneObject();
    DiamondShop::LoadProductInfo();
}

void Header::Update() {
    UpdateLife(timerLabel.get());
    UpdateDiamond();
    UpdateEventWindow();
    UpdateWeeklyEventWindow();
    UpdateDifficultButton();
}

// The steps that hold for any player come first; those after the record check need a player who
// has at least one stage result.
void Header::InitSceneObject() {
    cage_ = ShellLink::CurrentSceneName() == "Cage";
    buttonJp_ = Language::IsJapanese(true);
    for (GameObject* go :
         {catHousePanel.get(), eventButton.get(), weeklyEventButton.get(), eventSwitchButton.get(),
          eventMapBackButton.get(), difficultButton.get()})
        SetActiveIf(go, false);
    SetActiveIf(furnitureShopButton.get(), cage_);
    SetActiveIf(furnitureShopTapJoyObject.get(),
                DiamondShop::OfferWallShown(DiamondShop::TapjoyPlace::FurnitureShop));
    SetActiveIf(normalShopTapJoyObject.get(),
                DiamondShop::OfferWallShown(DiamondShop::TapjoyPlace::NormalShop));
    // The hide switch is applied only in the Cage scene, where the state saved by an earlier visit
    // is restored here.
    if (cage_) {
        InitHideHeaderObject();
        if (GameObject* coin = coinButton.get()) {
            // Into the panel itself, so that the button shows only while the shop is open.
            MessageWindow* shop = furnitureShopWindow.get();
            GameObject* panel = shop && shop->window ? shop->window.get() : Go(furnitureShopWindow);
            if (panel) coin->transform()->SetParent(panel->transform(), false);
            // Set after the change of parent, since a local position is measured from the parent.
            coin->transform()->SetLocalPosition(coinButtonPos);
        }
    }
    // Without a record, or before any stage has stars, there is nowhere to go yet: the navigation
    // buttons are hidden and the setup of the scene switch below is skipped.
    SaveData::Data* d = Record();
    if (!d || d->stageStars.empty()) {
        for (GameObject* go : {sceneMoveButton.get(), furnitureShopButton.get(), eventButton.get(),
                               weeklyEventButton.get(), achieveButton.get(), difficultButton.get(),
                               eventSwitchButton.get()})
            SetActiveIf(go, false);
        return;
    }
    // The name is built from scene and button language: in the Cage scene with Japanese buttons it
    // becomes "go_out_jp".
    std::string sprite = cage_ ? "go_out" : "go_home";
    if (buttonJp_) sprite += "_jp";
    if (engine::UISprite* s = sceneMoveButtonSprite.get()) s->spriteName = sprite;
    if (TouchMessage* t = SceneMoveButtonMessage.get())
        t->nextSceneName = cage_ ? "StageSelect000" : "Cage";
    if (auto* a = sceneMoveAnalyticsButton.get())
        a->label = cage_ ? "Cage_StageSelect" : "StageSelect_Cage";
    MainManager* m = MainManager::instance();
    SetActiveIf(sceneMoveButton.get(), m && m->catFlag);
    // The pointing finger appears only outside the Cage scene, and only until a name has been
    // entered.
    const bool named = NameInputWindow::AlreadyNameInputFlag();
    SetActiveIf(Go(fingerSprite), !named && !cage_);
}

void Header::UpdateLife(engine::UILabel* label) {
    SaveData::Data* d = Record();
    if (!d) return;
    // Hearts still being animated are held back from the number: 7 lives with 2 in the animation
    // show "5".
    if (engine::UILabel* h = heartLabel.get())
        h->text =
            d->chancePoint <= 0 ? "0" : std::to_string(d->chancePoint - Heart::HeartAnimeNum());
    if (!label) return;
    // The text turns to FULL at 5, even when a life-limit bonus lets the lives go on regenerating
    // above that.
    label->text = d->chancePoint >= 5 ? "FULL" : LifeTimerText(d->addChanceTimer);
}

void Header::UpdateDiamond() {
    SaveData::Data* d = Record();
    if (!d) return;
    // While diamondDummy is above 0 the second label replaces the normal one and runs towards
    // diamondPoint - diamondDummy.
    bool counting = diamondDummy > 0;
    SetActiveIf(Go(diamondNumDummy), counting);
    if (counting) {
        SetActiveIf(Go(diamondNum), false);
        // A display value of 0 means the count has not begun, so it starts from the current
        // jewels. The second test keeps a count whose target is 0 from starting over.
        if (diamondDummyNow == 0 && d->diamondPoint != diamondDummy)
            diamondDummyNow = d->diamondPoint;
        // One jewel a frame: with 100 jewels and a diamondDummy of 30 the label runs from 100 to
        // 70 in 30 frames and then stays there.
        int target = d->diamondPoint - diamondDummy;
        if (diamondDummyNow > target)
            diamondDummyNow -= 1;
        else if (diamondDummyNow < target)
            diamondDummyNow += 1;
        if (engine::UILabel* l = diamondNumDummy.get()) l->text = std::to_string(diamondDummyNow);
    } else if (engine::UILabel* l = diamondNum.get()) {
        SetActiveIf(l->gameObject(), true);
        l->text = std::to_string(d->diamondPoint);
    }
    SetActiveIf(Go(coinSaleSprite), DiamondShop::CoinSaleFlag);
    if (engine::UILabel* s = starNum.get())
        s->text = std::to_string(WorldManager::getStageStarsNumAll());
    SetActiveIf(lifeSaleAnimation.get(), DiamondShop::HeartSale());
}

void Header::UpdateEventWindow() {
    if (GameObject* back = eventMapBackButton.get(); back && back->activeSelf())
        if (engine::UILabel* l = eventMapBackButtonLabel.get())
            l->text = Language::IsJapanese(true) ? "もどる" : "Return";
    if (!EventWindowStartOpen) return;
    // Cleared before the panel is checked, so a request that meets the out-of-lives panel is
    // dropped, not kept for later.
    EventWindowStartOpen = false;
    GameObject* noLife = noLifeWindowPanel.get();
    if (!(noLife && noLife->activeInHierarchy())) OpenEventWindow();
}

void Header::UpdateWeeklyEventWindow() {
    if (!WeeklyEventWindowStartOpen) return;
    WeeklyEventWindowStartOpen = false;
    GameObject* noLife = noLifeWindowPanel.get();
    if (!(noLife && noLife->activeInHierarchy())) OpenWeeklyEventWindow();
}

void Header::UpdateDifficultButton() {
    if (engine::UILabel* l = difficultBaloonLabel.get())
        l->text = Language::IsJapanese(false) ? "期間限定" : "Limited time";
}

void Header::OpenEventWindow() {
    // The pointer stays null until the stage map has filled it in.
    if (readyActive && !*readyActive) *readyActive = true;
}

void Header::OpenWeeklyEventWindow() {
    if (readyActive && !*readyActive) *readyActive = true;
}

void Header::OpenLifePointBuyWindow() {
    if (GameObject* b = lifePointBuyButton.get()) b->SendMessage("OpenBuyWindow");
}

void Header::OpenShopWindow() {
    if (MessageWindow* w = shopWindow.get()) w->SetOpenFlag(true);
}

void Header::OpenCoinShopWindow() {
    if (MessageWindow* w = coinShopWindow.get()) w->SetOpenFlag(true);
}

void Header::OpenFurnitureShopWindow() {
    // With its offer wall switched on the panel shows the help text and the offer wall in turn.
    if (DiamondShop::OfferWallShown(DiamondShop::TapjoyPlace::FurnitureShop)) {
        // The flag is flipped after use, so the first opening shows the help text, the second the
        // offer wall, and so on in turn.
        SetActiveIf(furnitureHelpObject.get(), helpDispFlag);
        SetActiveIf(furnitureShopTapJoyObject.get(), !helpDispFlag);
        helpDispFlag = !helpDispFlag;
    } else {
        SetActiveIf(furnitureHelpObject.get(), true);
        SetActiveIf(furnitureShopTapJoyObject.get(), false);
    }
    if (MessageWindow* w = furnitureShopWindow.get()) w->SetOpenFlag(true);
}

void Header::SetHideHeaderObject() {
    // The preference is changed first, because InitHideHeaderObject reads the state back from it.
    SetHideHeaderFlag(!HideHeaderFlag());
    InitHideHeaderObject();
}

void Header::InitHideHeaderObject() {
    bool hide = HideHeaderFlag();
    for (auto& r : hideHeaderObjectList) SetActiveIf(r.get(), !hide);
    if (engine::GameObject* b = hideButton.get())
        b->transform()->SetLocalEulerAngles({0, 0, hide ? 180.0f : 0.0f});
}

void Header::SetRankingToStage() {
    RankingManager::stageSelectToRankingFlag = true;
}

void Header::CheckLevelText(const std::string& text) {
    int level = 0;
    // Text that is not a number is ignored. The result of the check is dropped here, so the
    // shortage window is the one visible effect.
    if (ParseDecimal(text, level)) CheckLevel(level, true);
}

// Returns true when the way is open. The gate holds only for records whose newUser is 1: with a
// required level of 10, level 9 is refused and level 10 passes. A missing record also passes.
bool Header::CheckLevel(int level, bool window) {
    SaveData::Data* d = Record();
    if (!d || d->newUser != 1 || d->level >= level) return true;
    if (window)
        if (MessageWindow* w = levelShortageWindow.get()) {
            w->Open();
            w->SetText(Language::IsJapanese(false)
                           ? "レベル" + std::to_string(level) + "で解放されるよ！"
                           : "Please level " + std::to_string(level) + " to unlock.");
        }
    return false;
}

void Header::PlaySpecialAd(const std::string& indexString) {
    int index = 0;
    if (!ParseDecimal(indexString, index)) return;
    if (MainManager* m = MainManager::instance()) m->PlaySpecialAd(index);
}

void Header::SetDifficultWorld() {
    // Any mode other than Difficult leads to Difficult, so a second tap goes back to Normal.
    WorldManager::SetWorld(WorldManager::worldMode != WorldManager::Mode::Difficult
                               ? WorldManager::Mode::Difficult
                               : WorldManager::Mode::Normal);
}
