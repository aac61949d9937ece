#pragma once
// The Java classes of the phone build, simulated on the device (Device.h) with the answers a
// real phone gives: device data from a profile, dialogs and menus shown through the device
// (a window presents them, headless they wait for a test to press a button), links handed
// to the URL opener, local notifications on the notification service, permissions granted
// unless the profile refuses them (an explanation the game asks for is shown as a dialog
// first, and the answer comes when its button is pressed), and process commands recorded (exit
// and kill ask the runtime to stop instead of ending the process).
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

namespace engine {

struct PhoneProfile {
    std::string deviceId;
    std::string macAddress;
    std::string advertisingId;
    std::string deviceModel = "Desktop";
    std::string packageName = "daifugo";
    std::string countryCode;     // upper case, as the phone reports it ("JP"), may be empty
    std::string countryCodeSim;  // empty: no SIM card
    int versionCode = 1;
    std::string versionName = "1.0";
    std::string saveStorageDirectory;
    std::set<std::string> installedPackages;      // e.g. "com.twitter.android"
    std::set<std::string> installedApplications;  // e.g. "twitter"
    std::set<std::string> refusedPermissions;     // full Android names
    bool refuseAllPermissions = false;            // the player refuses every permission
    int referrerType = -1;  // the type the referrer receiver stored; -1: none (until reset)
    // The share apps (Twitter, LINE) of `installedPackages` answer a share link they are
    // handed as if the player had posted it: Twitter with "-1", LINE with "0".
    bool shareAppsAnswer = false;
    // The advert networks ("com.vellora.ad"): false, they have nothing to show (every load
    // fails); true, stand-in adverts load, show and close.
    bool standInAdverts = false;
};

// The profile of this desktop: a device id generated once and kept in the data directory
// ("device_id.txt"), the country from $DAIFUGO_COUNTRY or else the territory of the locale
// ($LC_ALL, $LC_MESSAGES, $LANG: "ja_JP.UTF-8" gives "JP"), the program's model, version and
// data directory; stand-in adverts when $DAIFUGO_ADVERTS is "standin"; Twitter and LINE
// installed and answering shares unless $DAIFUGO_SHARE_APPS is "0"; every permission refused
// when $DAIFUGO_PERMISSIONS is "refuse" (granted otherwise); the install referrer's type from
// $DAIFUGO_INSTALL_REFERRER (a whole number from 0; none without it).
PhoneProfile DesktopProfile();

// The territory of a locale name ("ja_JP.UTF-8" -> "JP"); empty when it names none.
std::string LocaleTerritory(const std::string& locale);

// An install-referrer type as the setting writes it: a decimal number from 0 up to the int
// range, nothing else around it; -1 (none) for anything else.
int ReferrerTypeSetting(const char* text);

// The id kept in a device id file, without trailing blanks; empty when there is none. A file
// larger than kDeviceIdFileMax is not read: it is set aside as damaged ("<file>.damaged-<time>")
// and reported.
constexpr size_t kDeviceIdFileMax = 256;
std::string ReadDeviceIdFile(const std::filesystem::path& file);

// Defines every phone class on the current runtime's device and marks it as Android.
void InstallSimulatedPhone(const PhoneProfile& profile);

}  // namespace engine
