/*
 * Hands out the two AdMob ids of the iOS build, filling the run's stored strings on first access;
 * AdMobAdScript takes its copies from iOS::ID.
 */
#include "ads/IosIds.h"

namespace iOS {

void ID::Init() {
    // Callers get writable references, so a repeated fill would overwrite what they had set.
    if (*initialised_) return;
    *initialised_ = true;
    *mediation_ = "ca-app-pub-0000000000000000/1111111111";
    *interstitial_ = "ca-app-pub-0000000000000000/2222222222";
}

std::string& ID::AdMobMediationID() {
    Init();
    return *mediation_;
}

std::string& ID::AdMobInterstitialID() {
    Init();
    return *interstitial_;
}

}  // namespace iOS

void AdMobAdScript::Init() {
    if (*initialised_) return;
    *initialised_ = true;
    *mediation_ = iOS::ID::AdMobMediationID();
    *interstitial_ = iOS::ID::AdMobInterstitialID();
}

std::string& AdMobAdScript::AdMobMediationID() {
    Init();
    return *mediation_;
}

std::string& AdMobAdScript::AdMobInterstitialID() {
    Init();
    return *interstitial_;
}
