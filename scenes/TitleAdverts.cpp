#include "scenes/TitleAdverts.h"

#include <engine/Widgets.h>

#include "ads/BannerAds.h"
#include "ads/MoreIcons.h"
#include "ads/VideoAds.h"
#include "modes/NoLifeWindow.h"
#include "modes/ScreenParts.h"
#include "shop/BuyDiamondButton.h"

namespace sp = screen_parts;
using engine::GameObject;

namespace scenes {

NoLifeWindow* BuildNoLifeWindow(GameObject* root, BuyDiamondWindow* buyWindow) {
    MessageWindow* w = sp::Dialog(root, "NoLifeWindow", 440, 560, {}, {}, 45);
    GameObject* panel = w->window.get();
    auto* nl = w->gameObject()->AddComponent<NoLifeWindow>();
    nl->noLifeWindow = w;
    nl->titleLabel = sp::FittedLabel(panel, "Title", {0, 220, 0}, 380, 70, 26);
    nl->lifePointBuyButton = sp::LifeBuyButton(panel, "LifeButton", {0, 130, 0}, buyWindow);

    // The rewarded video: a gauge of video points that pays a life when full.
    GameObject* video = sp::Object(panel, "VideoAds", {0, -20, 0});
    auto* button = video->AddComponent<VideoAdsButton>();
    button->infoWindow = w;
    button->heartSprite = sp::Sprite(video, "Gauge", "heart_gauge", {-150, 0, 0}, 70, 70, 3);
    button->buttonObject =
        sp::Button(video, "VideoButton", "bt_video", {50, 0, 0}, {{video, "OnClick"}}, {}, 220, 70)
            ->gameObject();
    button->infoLabel = sp::FittedLabel(video, "Info", {0, -70, 0}, 380, 36, 20);
    button->restNumLabel = sp::FittedLabel(video, "Rest", {0, -110, 0}, 380, 36, 20);
    sp::Button(panel, "CloseButton", "bt_close", {0, -230, 0}, {{w->gameObject(), "Close"}}, {},
               160, 60);

    // Beside the close button: the more-apps icon (shown with Japanese button images) and the
    // advert button with its cat, which plays its slot when tapped.
    engine::UISprite* more = sp::Sprite(panel, "MoreApps", "icon_more", {-160, -230, 0}, 64, 64, 4);
    more->gameObject()->AddComponent<engine::BoxCollider>()->size = {64, 64, 0};
    more->gameObject()->SetActive(false);
    auto* icon = more->gameObject()->AddComponent<Vellora::Components::More::IconManager>();
    icon->sprite = more;
    icon->isInit = true;
    more->gameObject()->SetActive(true);
    nl->moreObject = more->gameObject();
    engine::UISprite* catSprite =
        sp::Sprite(panel, "AdIcon", "ad_cat1_4", {160, -230, 0}, 64, 64, 4);
    GameObject* adIcon = catSprite->gameObject();
    adIcon->AddComponent<engine::BoxCollider>()->size = {64, 64, 0};
    adIcon->SetActive(false);
    auto* slot = adIcon->AddComponent<Vell::Android::Ad::AdController>();
    slot->adSetting = Vell::AdSetting::TitleCatInterstitialIcon;
    slot->adType = Vell::Android::Ad::AdController::AdType::Interstitial;
    slot->onEnable = false;
    auto* cat = adIcon->AddComponent<ChangeCat>();
    cat->cat = catSprite;
    cat->ad = slot;
    adIcon->SetActive(true);
    nl->adIcon = adIcon;

    MessageWindow* loading = sp::Dialog(root, "VideoLoading", 300, 120, {}, {}, 60);
    loading->window->SetActive(true);
    loading->textMesh = sp::FittedLabel(loading->window.get(), "Text", {}, 260, 50, 24);
    loading->gameObject()->SetActive(false);
    button->loadWindow = loading;
    MessageWindow* got =
        sp::Dialog(root, "VideoGetItem", 320, 240, "ライフをゲット！", "You got a life!", 60);
    button->getItemWindow = got;
    button->getItemSprite = sp::Sprite(got->window.get(), "Item", "life", {0, -10, 0}, 80, 80, 3);
    sp::Button(got->window.get(), "OkButton", "bt_ok", {0, -80, 0}, {{got->gameObject(), "Close"}},
               {}, 140, 56);
    return nl;
}

void BuildTitleAdverts(GameObject* screen) {
    using Vell::Android::Ad::AdController;
    // The title's advert, played once the player has reached the server's advert stage.
    auto* opener = sp::Object(screen, "TitleAd")->AddComponent<TitleAdOpner>();
    opener->adController =
        sp::AdSlot(opener->gameObject(), "TitleAdSlot", Vell::AdSetting::TitleInterstiticalIcon,
                   AdController::AdType::Interstitial, true);
    // Nothing of the title lies in the banner's place at the foot of the picture, so this
    // object stays where it is without a banner; it has the main manager show or hide the
    // banner by the setting.
    GameObject* balance = sp::Object(screen, "BannerBalance");
    balance->SetActive(false);
    balance->AddComponent<BannerAdBalance>()->newPosition = {};
    balance->SetActive(true);
}

}  // namespace scenes
