#pragma once
// What the phone bridges need of the layers above them: ending the application through the
// main manager, whether the rewarded-video gauge is rising, the shop's choice of LINE for the
// result share. The shell fills the hooks; an empty hook does nothing or reads as false.
#include <engine/RunStatic.h>

#include <functional>

namespace Vell::Android {

struct AndroidLink {
    std::function<void()> applicationQuit;   // MainManager::ApplicationQuit
    std::function<bool()> videoGaugeRising;  // VideoAdsButton.AnimationFlag
    std::function<bool()> resultSocialLine;  // DiamondShop.ResultSocialLineFlag

    static AndroidLink& Get() {
        static engine::RunStatic<AndroidLink> link;
        return *link;
    }
    static void ApplicationQuit();
    static bool VideoGaugeRising() { return Get().videoGaugeRising && Get().videoGaugeRising(); }
    static bool ResultSocialLine() { return Get().resultSocialLine && Get().resultSocialLine(); }
};

}  // namespace Vell::Android
