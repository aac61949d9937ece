#include "scenes/TitleAdverts.h"

#include <engine/Widgets.h>

#include "ads/VideoAds.h"
#include "modes/NoLifeWindow.h"
#include "modes/ScreenParts.h"
#include "shop/BuyDiamondButton.h"

namespace sp = screen_parts;
using engine::GameObject;

namespace scenes {

void BuildNoLifeWindow(GameObject* root, BuyDiamondWindow* buyWindow) {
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
}

}  // namespace scenes
