/*
 * Reads device facts from Java classes, opens links, takes in the referrer's answers and starts
 * the push service. UserData's queries pass Available before the static call. InstallReferrer
 * works both ways: its load calls pull from Java, while SaveType and SaveDeviceId receive text and
 * write shared state.
 */
#include "platform/android/DeviceData.h"

#include <engine/Log.h>

#include <algorithm>
#include <cctype>

#include "lib/Global.h"
#include "platform/android/AndroidLink.h"

namespace Vell::Android {

// A filled hook replaces the engine's own quit; only without one is the engine asked directly.
void AndroidLink::ApplicationQuit() {
    if (Get().applicationQuit)
        Get().applicationQuit();
    else
        engine::Application::Quit();
}

// ---- UserData ----------------------------------------------------------------------------

std::string UserData::Text(const char* method) {
    if (!Available()) return "";
    return CallStatic<std::string>(method, {});
}

std::string UserData::CountryCodeSimOrLanguage() {
    // An empty SIM answer, be it from no country or a failed call, falls back to CountryCode.
    std::string sim = CountryCodeSim();
    return sim.empty() ? CountryCode() : sim;
}

int UserData::VersionCode() {
    // -1 marks a Java object that could not be made; a call that fails after this check gives
    // int's default, 0.
    if (!Available()) return -1;
    return CallStatic<int>("getVersionCode", {});
}

bool UserData::IsJapanese() {
    if (CountryCode().empty()) return false;
    std::string c = CountryCode();
    std::transform(c.begin(), c.end(), c.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return c == "jp";
}

bool UserData::IsExistApplicationFromPackageName(const std::string& packageName) {
    if (!Available()) return false;
    return CallStatic<bool>("isExistApplicationFromPackageName", {packageName});
}

bool UserData::IsExistApplicationFromApplicationName(const std::string& applicationName) {
    if (!Available()) return false;
    return CallStatic<bool>("isExistApplicationFromApplicationName", {applicationName});
}

// ---- UrlScheme ---------------------------------------------------------------------------

std::string UrlScheme::EscapeUriString(const std::string& add) {
    // The text becomes part of a share link, so every reserved character is encoded as well
    // ("&", "?", "#", "/" ...): only letters, digits and the four unreserved marks stay.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char ch : add) {
        if ((ch < 0x80 && std::isalnum(ch)) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

void UrlScheme::Open(const std::string& url, const std::optional<std::string>& add,
                     engine::GameObject* entity, const std::string& methodName) {
    // An absent add cancels the call, while an empty one opens the bare url. Only add is escaped.
    if (url.empty() || !add) return;
    CallStatic("open",
               {url + EscapeUriString(*add), entity ? entity->name() : std::string(), methodName});
}

// ---- InstallReferrer ---------------------------------------------------------------------

InstallReferrer::InstallReferrer() {
    Message("SaveType", &InstallReferrer::SaveType);
    Message("SaveDeviceId", &InstallReferrer::SaveDeviceId);
}

void InstallReferrer::Start() {
    ReferrerType() = LoadType();
}

void InstallReferrer::ResetType() {
    CallStatic("resetType", {});
}

int InstallReferrer::LoadType() {
    return CallStatic<int>("loadType", {});
}

std::optional<std::string> InstallReferrer::LoadUserId() {
    // Asks the class directly, since CallStatic<std::string> would turn a failed call into empty
    // text and hide it from the caller.
    if (!ExistJavaClass()) return std::nullopt;
    auto result = AJC()->CallStatic("LoadDeviceId", {});
    if (!result) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&*result)) return *s;
    return std::nullopt;
}

void InstallReferrer::SaveType(const std::string& param) {
    int type = 0;
    try {
        size_t used = 0;
        type = std::stoi(param, &used);
        // "12abc" parses as 12 with 2 of 5 characters used and so counts as 0; empty or
        // overflowing text throws and ends as 0 too.
        if (used != param.size()) type = 0;
    } catch (...) {
        type = 0;
    }
    ReferrerType() = type;
    // A copy, so a subscriber may add or remove entries while the loop runs. The type is stored
    // first, so handlers reading ReferrerType see the new value.
    auto subscribers = SaveEvent();
    for (auto& fn : subscribers)
        if (fn) fn(type);
}

void InstallReferrer::SaveDeviceId(const std::string& param) {
    // The server knows a player by this id alone: an empty answer must not replace a good id.
    if (param.empty()) {
        Debug::Log("SaveDeviceId: 空のデバイスIDは無視します。");
        return;
    }
    Global::deviceId = param;
}

// ---- PushServiceComponent ----------------------------------------------------------------

void PushServiceComponent::Awake() {
    // A second component waking in the same run finds the flag set and does not initialize the
    // service again.
    if (*started) return;
    *started = true;
    Service& s = service();
    if (s.initialize) s.initialize(applicationId, secret, debug ? 1 : 2, debug, senderId);
    if (s.trackEvent) s.trackEvent("Launch");
    if (s.sendTags) s.sendTags();
    if (s.clearBadge) s.clearBadge();
}

void PushServiceComponent::LateUpdate() {
    // This flag belongs to the component, so the step runs once for each one, not once per run as
    // in Awake.
    if (!firstLateUpdate) return;
    firstLateUpdate = false;
    ChangeNotificationFlag();
}

}  // namespace Vell::Android
