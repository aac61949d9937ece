#pragma once
// The advert pieces that the application shell holds: slot ids, the slot component, the
// banner keeper and the rewarded-video player. Until the advert networks are wired in, a
// slot answers every play with false (its judgement fails), the advert table never counts as
// loaded and the rewarded-video player does nothing.
#include <functional>

#include <engine/Object.h>

#include "shop/DiamondShop.h"

namespace Vell {

enum class AdSetting {
    None = -1,
    Mediation = 1,
    InitInterstitical = 2,
    TitleExitDialog = 3,
    TitleInterstiticalIcon = 4,
    ResultInterstitical = 5,
    ResultFooterIcon = 6,
    TitleCatInterstitialIcon = 7,
    ResultHeaderIcon = 8,
    MoveRanking = 9,
    MoveRecord = 10,
    TitleBrimwaterInterstitialIcon = 11,
    ResultStageInterstitical = 12,
    ResultStageFooterIcon = 13,
    ResultStageHeaderIcon = 14,
    GameEnd = 15,
    ReferrerInterstitialTitle = 16,
};

namespace Android::Ad {

class AdController : public engine::Component {
public:
    AdSetting adSetting = AdSetting::None;
    int playCount = 0;  // plays accepted (the object was active)

    // Loads and shows the slot's advert; `done` runs once with whether it was shown.
    // Nothing happens while the object is inactive.
    void Play(std::function<void(bool)> done = {}) {
        if (!gameObject()->activeInHierarchy()) return;
        ++playCount;
        if (done) done(false);
    }
};

class AdManager {
public:
    // True once an advert table is present.
    static bool IsLoaded() { return false; }
};

}  // namespace Android::Ad
}  // namespace Vell

// Keeps the banner object's visibility equal to the shop's banner setting.
class BannerAdCheck : public engine::Component {
public:
    engine::Ref<engine::GameObject> banner;
    void Set() {
        engine::GameObject* b = banner.get();
        if (!b) return;
        bool show = DiamondShop::BannerDisp();
        if (b->activeSelf() != show) b->SetActive(show);
    }
};

// The process-wide player of reward videos.
class VideoAdsManager : public engine::Component {};
