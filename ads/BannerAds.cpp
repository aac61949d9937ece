/*
 * Starts advert slots and shifts screen objects according to the shop settings, with
 * DiamondShop::BannerDisp() as the common switch for the banner, the moved object and the title
 * slot. The banner and the moved object settle this once in Start, while the title slot checks in
 * Update until its conditions hold. The cat button instead plays its slot on a tap and opens a
 * notice window when no advert came.
 */
#include "ads/BannerAds.h"

#include <engine/Random.h>
#include <engine/Time.h>

#include <cstdint>

#include "data/SaveData.h"
#include "lib/Vell/RunStatic.h"
#include "shop/DiamondShop.h"
#include "ui/ShellLink.h"

using Vell::Android::Ad::AdController;
using Vell::Android::Ad::AdLink;
using Vell::Android::Ad::AdManager;

int& BannerObject::bannerviewCount() {
    static Vell::RunStatic<int> count;
    return *count;
}

engine::Ref<AdController>& BannerObject::controller() {
    static Vell::RunStatic<engine::Ref<AdController>> slot;
    return *slot;
}

// The slot is stored before the setting is checked, so controller() also leads to it when banners
// are off and nothing was played.
void BannerObject::Start() {
    ++bannerviewCount();
    controller() = GetComponent<AdController>();
    if (AdController* c = controller().get(); c && DiamondShop::BannerDisp()) c->Play();
}

void BannerAdBalance::Start() {
    if (!DiamondShop::BannerDisp()) {
        if (engine::GameObject* o = iPhoneBalanceObject.get())
            o->transform()->SetLocalPosition({0, 0, 0});
        // Read before the move, since differencePos is the way travelled: from y 10 to a
        // newPosition y of 60 it holds 50.
        const engine::Vector3 before = transform()->localPosition();
        differencePos = {newPosition.x - before.x, newPosition.y - before.y,
                         newPosition.z - before.z};
        transform()->SetLocalPosition(newPosition);
        success = true;
    }
    // Runs whether or not the object was moved; the hook may be empty, and calling an empty
    // std::function would throw.
    if (AdLink::Get().setBannerAdCheck) AdLink::Get().setBannerAdCheck();
}

bool TitleAdOpner::Reached(int reached, int adDispStage) {
    // A stage of 5 is reached with 4, and a stage of 1 with 0. The subtraction is done in 64 bits
    // because the lowest int minus 1 would overflow.
    return static_cast<int64_t>(reached) >= static_cast<int64_t>(adDispStage) - 1;
}

void TitleAdOpner::Update() {
    AdController* c = adController.get();
    if (!c || !DiamondShop::BannerDisp()) return;
    SaveData* s = SaveData::instance.get();
    // Progress is the number of stageStars entries; without save data it counts as 0.
    const int n = s ? static_cast<int>(s->data.stageStars.size()) : 0;
    if (Reached(n, DiamondShop::AdDispStage()) && AdManager::IsLoaded() && !play) {
        // Update comes back here each frame, so this flag keeps Play to a single call.
        play = true;
        c->Play();
    }
}

ChangeCat::ChangeCat() {
    Message("OnClick", &ChangeCat::OnClick);
}

void ChangeCat::OnClick() {
    AdController* slot = ad.get();
    MessageWindow* window = noticeWindow.get();
    if (!slot || !window) return;
    // The callback given to Play holds this reference instead of a bare pointer, so tell can see
    // that the button is gone and do nothing.
    engine::Ref<ChangeCat> self(this);
    auto tell = [self](bool unreached) {
        ChangeCat* c = self.get();
        if (!c || !c->noticeWindow) return;
        if (engine::UILabel* l = c->noticeLabel.get())
            l->text = unreached ? Language::Pick("通信に失敗しました。\n広告を表示できません。",
                                                 "Could not reach the server.\nNo advert can be "
                                                 "shown.")
                                : Language::Pick("今は見られる広告がありません。",
                                                 "No advert to show right now.");
        c->noticeWindow->SetOpenFlag(true);
    };
    // The advert table never came and the server is out of reach: the slot would wait for it.
    if (!AdManager::IsLoaded() && DiamondShop::SettingsUnreached()) {
        tell(true);
        return;
    }
    slot->Play([tell](bool shown) {
        // The connection is looked up when the answer arrives, not at the tap, and picks between
        // the two notices.
        if (!shown) tell(!AdManager::IsConnect());
    });
}

void ChangeCat::Start() {
    catnum = engine::Random::Range(1, 6);
}

void ChangeCat::Update() {
    engine::UISprite* s = cat.get();
    if (!s) return;
    timer += engine::Time::deltaTime();
    const char* suffix = "_4";
    if (timer > 0.75f) {
        suffix = "_5";
        // The reset follows the choice of suffix: a timer at 1.6 still shows _5 in this frame, and
        // the next one starts again with _4.
        if (timer > 1.5f) timer = 0;
    }
    s->spriteName = "ad_cat" + std::to_string(catnum) + suffix;
}
