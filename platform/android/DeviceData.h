#pragma once
// The bridges that supply device data or hand work to other apps: device identity, country
// and version (UserData), links opened in other apps (UrlScheme), the install referrer's
// type and stored device id (InstallReferrer), and the push service's start-up.
#include <engine/Object.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/AndroidBase.h"

namespace Vell::Android {

class UserData : public AndroidBase<UserData> {
public:
    std::string ClassName() const override { return "com.vellora.utility.UserData"; }

    static std::string DeviceId() { return Text("getDeviceId"); }
    static std::string MacAddress() { return Text("getMacAddress"); }
    static std::string AdvertisingId() { return Text("getAdvertisingId"); }
    static std::string DeviceModel() { return Text("getDeviceModel"); }
    static std::string PackageName() { return Text("getPackageName"); }
    static std::string CountryCode() { return Text("getCountryCode"); }
    static std::string CountryCodeSim() { return Text("getCountryCodeSim"); }
    static std::string CountryCodeSimOrLanguage();
    static int VersionCode();
    static std::string VersionName() { return Text("getVersionName"); }
    static bool IsJapanese();
    static std::string SaveStorageDirectory() { return Text("getSaveStorageDirectory"); }
    static bool IsExistApplicationFromPackageName(const std::string& packageName);
    static bool IsExistApplicationFromApplicationName(const std::string& applicationName);

private:
    static bool Available() { return ExistJavaObject() && !Skip(); }
    static std::string Text(const char* method);
};

class UrlScheme : public AndroidBase<UrlScheme> {
public:
    std::string ClassName() const override { return "com.vellora.utility.UrlScheme"; }
    // Opens `url` followed by the escaped `add` in the app of the scheme; that app answers
    // the named message `methodName` on `entity`.
    static void Open(const std::string& url, const std::optional<std::string>& add,
                     engine::GameObject* entity, const std::string& methodName);
    // `add` percent-encoded from its UTF-8 bytes with upper-case hex digits: only letters,
    // digits and "-._~" stay (a space is "%20", "#" is "%23", "&" is "%26").
    static std::string EscapeUriString(const std::string& add);
};

class InstallReferrer : public AndroidBase<InstallReferrer> {
public:
    std::string ClassName() const override { return "com.vellnet.referrer.ReferrerReceiver"; }

    InstallReferrer();
    void Start() override;

    static int& ReferrerType() { return *referrerType; }
    // Raised with the type when the receiver reports one.
    static std::vector<std::function<void(int)>>& SaveEvent() { return *saveEvent; }

    static void ResetType();
    static int LoadType();
    // The device id the receiver stored; none when the bridge is unavailable.
    static std::optional<std::string> LoadUserId();

    // Answers of the Java receiver.
    void SaveType(const std::string& param);
    void SaveDeviceId(const std::string& param);

private:
    static inline RunStatic<int> referrerType;
    static inline RunStatic<std::vector<std::function<void(int)>>> saveEvent;
};

// Start-up of the push-notification service, once per run. The service's client library is
// reached through `Service`; without one nothing is started.
class PushServiceComponent : public engine::Component {
public:
    struct Service {
        std::function<void(int applicationId, const std::string& secret, int environment,
                           bool debug, const std::string& senderId)>
            initialize;
        std::function<void(const std::string&)> trackEvent;
        std::function<void()> sendTags;
        std::function<void()> clearBadge;
    };
    static Service& service() {
        static RunStatic<Service> s;
        return *s;
    }

    int applicationId = 0;
    std::string secret;
    std::string senderId;
    bool debug = false;
    bool firstLateUpdate = true;

    void Awake() override;
    void LateUpdate() override;
    void ChangeNotificationFlag() {}

    // Whether the service was started in this run (the start-up flag, inverted so that a new
    // run begins cleared).
    static bool Started() { return *started; }

private:
    static inline RunStatic<bool> started;
};

// Marks static methods called back from native code; keeps nothing.
struct NativeCallbackAttribute {
    template <class U>
    explicit NativeCallbackAttribute(U&&) {}
};

}  // namespace Vell::Android
