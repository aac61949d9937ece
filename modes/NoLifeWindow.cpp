/*
 * Decides in Start whether the out-of-lives pop-up opens, then hides the advert icon in Update
 * while the notice window is open. The preference flag set on opening makes later Starts return at
 * once. tapJoyFlag records that Update hid the icon, which is the condition for showing it again.
 */
#include "modes/NoLifeWindow.h"

#include <engine/Prefs.h>
#include <engine/Random.h>

#include "shop/BuyDiamondButton.h"
#include "shop/DiamondShop.h"
#include "shop/ObjectState.h"
#include "shop/PlayerRecord.h"

bool NoLifeWindow::NoLifeFlag() {
    return engine::Prefs::GetInt(NoLifeFlagKey, 0) == 1;
}

void NoLifeWindow::SetNoLifeFlag(bool value) {
    engine::Prefs::SetInt(NoLifeFlagKey, value ? 1 : 0);
}

NoLifeWindow::NoLifeWindow() {
    Message("Life", &NoLifeWindow::Life);
    Message("InitAdIcon", &NoLifeWindow::InitAdIcon);
    Message("FinishAdIcon", &NoLifeWindow::FinishAdIcon);
}

void NoLifeWindow::Start() {
    // Skips the rest of Start too, so the offer-wall entry and appButton keep the visibility their
    // scene gave them.
    if (NoLifeFlag()) return;
    // The offer wall's entry follows the shop's switch of the first place of its list.
    SetActiveIf(tapJoyObject.get(),
                DiamondShop::OfferWallShown(DiamondShop::TapjoyPlace::DiamondShop));
    MainManager* m = MainManager::instance();
    const MainManager::AdList::Ad* ad = m ? m->GetAdFlag(kAdFlagId) : nullptr;
    adFlag = ad ? std::optional<MainManager::AdList::Ad>(*ad) : std::nullopt;
    const SaveData::Data* d = PlayerRecord();
    if (d && d->chancePoint <= 0 && adFlag) {
        int r = engine::Random::Range(0, 100);
        // With a percentage of 30, a draw of 12 opens the window and 30 does not. A failed draw
        // leaves the flag unset, so the next Start draws again.
        if (r < adFlag->percentage) {
            if (noLifeWindow) noLifeWindow->SetOpenFlag(true);
            SetNoLifeFlag(true);
            if (titleLabel)
                titleLabel->text = MainManager::Japanese(false)
                                       ? "ライフが回復するまでの\nひまつぶしに"
                                       : "No Life!!";
            SetActiveIf(moreObject.get(), MainManager::Japanese(true));
            // m cannot be null here, because adFlag is filled only from an entry that m returned.
            if (facebookButtonLabel) facebookButtonLabel->text = m->GetFacebookButtonLabel();
            if (tweetButtonLabel) tweetButtonLabel->text = m->GetTweetButtonLabel();
        }
    }
    SetActiveIf(appButton.get(), true);
}

void NoLifeWindow::Update() {
    MainManager* m = MainManager::instance();
    MessageWindow* notice = m ? m->tapJoyMessageWindow.get() : nullptr;
    if (!notice) return;
    engine::GameObject* icon = adIcon.get();
    if (icon && icon->activeSelf() && notice->openFlag()) {
        FinishAdIcon();
        tapJoyFlag = true;
    }
    // Life also hides the icon but leaves tapJoyFlag alone, so an icon hidden only by Life is not
    // brought back here.
    if (tapJoyFlag && icon && !icon->activeSelf() && !notice->openFlag()) {
        InitAdIcon();
        tapJoyFlag = false;
    }
}

void NoLifeWindow::Life() {
    SetActiveIf(adIcon.get(), false);
    if (BuyDiamondButton* b = lifePointBuyButton.get()) b->OpenBuyWindow();
}

void NoLifeWindow::InitAdIcon() {
    SetActiveIf(adIcon.get(), true);
}

void NoLifeWindow::FinishAdIcon() {
    SetActiveIf(adIcon.get(), false);
}
