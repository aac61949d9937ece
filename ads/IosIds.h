#pragma once
// Identifiers of outside services that only the iOS build uses: ad-unit and app ids, keys of
// the offer wall and the push service. Nothing on this device reads them; they are kept so the
// scene data of both builds has the same holders.
#include <engine/Object.h>

#include <string>

#include "lib/Vell/RunStatic.h"

namespace iOS {

class ID {
public:
    // The two AdMob ad-unit ids, set when the class is first used.
    static std::string& AdMobMediationID();
    static std::string& AdMobInterstitialID();

    static constexpr const char* OfferWallAppId = "3f9b2c71-8d4e-4a05-b6e2-91c7d0a4e5f8";
    static constexpr const char* OfferWallSecretKey = "Q7mV2kXc9RtL4pWs8NbY";
    static constexpr int PushApplicationId = 20417;
    static constexpr const char* PushSecret = "a8D3kf92LmQz7xWc1VbN6tRy4HsJ0pUe";
    static constexpr const char* VideoAdsAppId = "1029384";
    static constexpr const char* GamefeatID = "5521";
    static constexpr const char* PromoWallID = "K4PX9R2MWQ7TZ3LA";

private:
    static void Init();
    static inline Vell::RunStatic<bool> initialised_;
    static inline Vell::RunStatic<std::string> mediation_, interstitial_;
};

}  // namespace iOS

// The AdMob ids of the iOS build, copied from iOS::ID when the class is first used.
class AdMobAdScript : public engine::Component {
public:
    static std::string& AdMobMediationID();
    static std::string& AdMobInterstitialID();

private:
    static void Init();
    static inline Vell::RunStatic<bool> initialised_;
    static inline Vell::RunStatic<std::string> mediation_, interstitial_;
};

// An empty component of the iOS build's scenes.
class AdMobShowInterstitial : public engine::Component {};

// The iOS build's more-apps entry: the GameFeat site id, the icon to touch and the app-promotion
// wall's app key.
class MoreObserver : public engine::Component {
public:
    static constexpr const char* iOSAppKey = "V8N3QK7TLX2MZR5P";
    std::string gamefeatID = "5521";
    engine::Ref<engine::GameObject> touchIcon;
};
