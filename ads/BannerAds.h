#pragma once
// Components that place adverts on the screens and switch them by the server's shop settings:
// the banner slot's starter, the object moved aside when no banner is shown, the title
// screen's advert opener and the cat of an advert button.
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Widgets.h>

#include "ads/AdController.h"
#include "ui/MessageWindow.h"

// Plays the banner slot of its object when it starts (banners allowed) and keeps the slot.
class BannerObject : public engine::Component {
public:
    static int& bannerviewCount();
    static engine::Ref<Vell::Android::Ad::AdController>& controller();
    void Start() override;
};

// Moves its object to `newPosition` when no banner is shown, then has the banner object follow
// the setting.
class BannerAdBalance : public engine::Component {
public:
    engine::Vector3 newPosition;
    engine::Ref<engine::GameObject> iPhoneBalanceObject;
    bool success = false;
    engine::Vector3 differencePos;
    void Start() override;
};

// Plays the title screen's advert slot once the player has reached the server's advert stage
// and the advert table is there.
class TitleAdOpner : public engine::Component {
public:
    engine::Ref<Vell::Android::Ad::AdController> adController;
    bool play = false;
    void Update() override;
    // Whether `reached` stages reach the stage `adDispStage` - 1 (no overflow at the ends).
    static bool Reached(int reached, int adDispStage);
};

// The cat of an advert button: frames "ad_catN_4" and "ad_catN_5", 0.75 s each. With a notice
// window, a tap plays the button's slot itself (the slot's own tap left off) and tells in the
// window when no advert came: the server not reached, or no advert to show.
class ChangeCat : public engine::Component {
public:
    int catnum = 1;
    float timer = 0;
    engine::Ref<engine::UISprite> cat;
    engine::Ref<Vell::Android::Ad::AdController> ad;  // the button's advert slot
    engine::Ref<MessageWindow> noticeWindow;
    engine::Ref<engine::UILabel> noticeLabel;
    ChangeCat();
    void Start() override;
    void Update() override;
    void OnClick();
};
