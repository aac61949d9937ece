#include "app/start/Startup.h"

#include <engine/Resources.h>
#include <engine/SimulatedPhone.h>

#include <cstdlib>

#include "data/SaveData.h"
#include "platform/android/DeviceData.h"
#include "platform/android/RuntimePermissions.h"

namespace app {

void PrepareRun(engine::Runtime& rt, const StartSettings& settings) {
    rt.developmentBuild = settings.developmentBuild;
    // The desktop answers as a phone: device id, country and version from this machine (hooks
    // are filled after the runtime is made, which resets them).
    SaveData::hooks.countryCode = [] { return Vell::Android::UserData::CountryCode(); };
    SaveData::hooks.installReferrerUserId = [] {
        return Vell::Android::InstallReferrer::LoadUserId().value_or("");
    };
    rt.log().SetEcho(std::getenv("DAIFUGO_LOG") != nullptr);
    rt.random().InitState(settings.seed);
    engine::InstallSimulatedPhone(engine::DesktopProfile());
    // Analytics settings: none built in.
    if (const char* url = std::getenv("DAIFUGO_ANALYTICS_URL"); url && *url) {
        const char* id = std::getenv("DAIFUGO_ANALYTICS_ID");
        engine::Resources::RegisterText(
            "GoogleAnalyticsManager",
            std::string("android=") + (id ? id : "") + "\ncollect=" + url + "\n");
    }
}

std::string FirstScene() {
    return VL::PermissionControllerExtentions::SceneList().front();
}

}  // namespace app
