#include "scenes/TitleAdverts.h"

#include <engine/Widgets.h>

#include "ads/BannerAds.h"
#include "ads/MoreIcons.h"
#include "ads/VideoAds.h"
#include "modes/NoLifeWindow.h"
#include "modes/ScreenParts.h"
#include "platform/android/Share.h"
#include "shop/BuyDiamondButton.h"
#include "ui/Popup.h"
#include "ui/ShellLink.h"

namespace sp = screen_parts;
using engine::GameObject;

namespace scenes {

namespace {

// The largest share count of a day that still pays a life: the first share of each kind.
constexpr int kShareLifeLimit = 1;

// The message window of the out-of-lives window's buttons, with its words.
struct Notice {
    MessageWindow* window;
    engine::UILabel* label;
};

// The share buttons of the out-of-lives window: a tweet and, for Japanese players, a LINE
// message; a share the server counts as the first of the day pays one life. The message
// window tells of an app that is not installed, of a life that a share paid, of the day's life
// already taken and of a report that did not reach the server.
void ShareButtons(GameObject* panel, NoLifeWindow* nl, float y, Notice notice) {
    MessageWindow* error = notice.window;
    engine::UILabel* errorLabel = notice.label;

    // The LINE button hides itself for English players; the tweet then stands alone.
    const float tweetX = Language::IsJapanese(false) ? -105.0f : 0.0f;
    TouchMessage* tweet =
        sp::Button(panel, "NoLifeTweetButton", "bt_share_twitter", {tweetX, y, 0}, {}, {}, 190, 56);
    auto* t = tweet->gameObject()->AddComponent<TweetButtonCustom>();
    t->text = "大富豪で遊んでいます！ ライフが回復するまで待ちきれない！";
    t->method = "TweetResult";
    t->limit = kShareLifeLimit;
    t->buttonLabel = sp::FittedLabel(tweet->gameObject(), "Label", {}, 170, 40, 24, 7);
    t->errorWindow = error;
    t->errorLabel = errorLabel;
    nl->tweetButtonLabel = t->buttonLabel;

    TouchMessage* line =
        sp::Button(panel, "NoLifeLineButton", "bt_share_line", {105, y, 0}, {}, {}, 190, 56);
    auto* l = line->gameObject()->AddComponent<LineSendMessageButtonCustom>();
    l->text = t->text;
    l->method = "LineResult";
    l->limit = kShareLifeLimit;
    l->buttonLabel = sp::FittedLabel(line->gameObject(), "Label", {}, 170, 40, 24, 7);
    l->errorWindow = error;
    l->errorLabel = errorLabel;
}

}  // namespace

NoLifeWindow* BuildNoLifeWindow(GameObject* root, BuyDiamondWindow* buyWindow) {
    MessageWindow* w = sp::Dialog(root, "NoLifeWindow", 440, 700, {}, {}, 45);
    GameObject* panel = w->window.get();
    auto* nl = w->gameObject()->AddComponent<NoLifeWindow>();
    nl->noLifeWindow = w;
    nl->titleLabel = sp::FittedLabel(panel, "Title", {0, 290, 0}, 380, 70, 26);
    nl->lifePointBuyButton = sp::LifeBuyButton(panel, "LifeButton", {0, 200, 0}, buyWindow);

    // The rewarded video: a gauge of video points that pays a life when full.
    GameObject* video = sp::Object(panel, "VideoAds", {0, 90, 0});
    auto* button = video->AddComponent<VideoAdsButton>();
    button->infoWindow = w;
    button->heartSprite = sp::Sprite(video, "Gauge", "heart_gauge", {-150, 0, 0}, 70, 70, 3);
    button->buttonObject =
        sp::Button(video, "VideoButton", "bt_video", {50, 0, 0}, {{video, "OnClick"}}, {}, 220, 70)
            ->gameObject();
    button->infoLabel = sp::FittedLabel(video, "Info", {0, -62, 0}, 380, 36, 20);
    button->restNumLabel = sp::FittedLabel(video, "Rest", {0, -100, 0}, 380, 36, 20);

    // The message window the share buttons and the cat tell their answers in.
    MessageWindow* error = sp::Dialog(root, "ShareErrorWindow", 380, 200, {}, {}, 70);
    const Notice notice{error,
                        sp::FittedLabel(error->window.get(), "Text", {0, 30, 0}, 340, 76, 24)};
    sp::Button(error->window.get(), "OkButton", "bt_ok", {0, -55, 0},
               {{error->gameObject(), "Close"}}, {}, 140, 56);
    ShareButtons(panel, nl, -80, notice);
    // The offer wall's entry, shown when the server's shop settings switch its place on.
    nl->tapJoyObject = sp::OfferWallEntry(panel, {0, -160, 0});
    sp::Button(panel, "CloseButton", "bt_close", {0, -270, 0}, {{w->gameObject(), "Close"}}, {},
               160, 60);

    // Beside the close button: the more-apps icon (shown with Japanese button images) and the
    // advert button with its cat, which plays its slot when tapped.
    engine::UISprite* more = sp::Sprite(panel, "MoreApps", "icon_more", {-160, -270, 0}, 64, 64, 4);
    more->gameObject()->AddComponent<engine::BoxCollider>()->size = {64, 64, 0};
    more->gameObject()->SetActive(false);
    auto* icon = more->gameObject()->AddComponent<Vellora::Components::More::IconManager>();
    icon->sprite = more;
    icon->isInit = true;
    more->gameObject()->SetActive(true);
    nl->moreObject = more->gameObject();
    engine::UISprite* catSprite =
        sp::Sprite(panel, "AdIcon", "ad_cat1_4", {160, -270, 0}, 64, 64, 4);
    GameObject* adIcon = catSprite->gameObject();
    adIcon->AddComponent<engine::BoxCollider>()->size = {64, 64, 0};
    adIcon->SetActive(false);
    auto* slot = adIcon->AddComponent<Vell::Android::Ad::AdController>();
    slot->adSetting = Vell::AdSetting::TitleCatInterstitialIcon;
    slot->adType = Vell::Android::Ad::AdController::AdType::Interstitial;
    slot->onEnable = false;
    slot->onClick = false;  // the cat plays it and tells when no advert came
    auto* cat = adIcon->AddComponent<ChangeCat>();
    cat->cat = catSprite;
    cat->ad = slot;
    cat->noticeWindow = notice.window;
    cat->noticeLabel = notice.label;
    adIcon->SetActive(true);
    nl->adIcon = adIcon;

    MessageWindow* loading = sp::Dialog(root, "VideoLoading", 300, 120, {}, {}, 60);
    loading->window->SetActive(true);
    // It goes by itself when the video comes or its wait runs out; the back key waits too.
    Popup::Mark(loading->window.get())->backKey = [] { return true; };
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
