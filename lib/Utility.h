#pragma once
// The device's identity: country codes, model, app version, the save-storage directory and a
// device id with fall-backs, all asked afresh of the device's user-data class
// ("com.vellora.utility.UserData") through the Java bridge, plus a generated id kept in the
// file "GenerateId.txt" of the save-storage directory.
//
// Without a device (the class is missing) every text answers "", VersionCode -1, Japanese
// false, DeviceId the preference "Utility.DeviceIdKey"; the save-storage directory is then
// the folder "storage/" of the game's data directory.
#include <optional>
#include <string>

#include "lib/Vell/Singleton.h"

class Utility : public Vell::Singleton<Utility> {
public:
    static constexpr const char* DeviceIdKey = "Utility.DeviceIdKey";
    static constexpr const char* GenerateIdFile = "GenerateId.txt";
    static constexpr const char* UserDataClass = "com.vellora.utility.UserData";

    // The country code, lower-cased, is "jp".
    static bool Japanese();
    static std::string CountryCode();
    // The SIM card's country.
    static std::string CountryCodeSim();
    // The SIM card's country, else the device's.
    static std::string CountryCodeSimOrLanguage();
    static std::string DeviceModel();
    static std::string AdvertisingId();
    // -1 without a device; 0 when the device's call fails.
    static int VersionCode();
    static std::string VersionName();
    // Ends with "/".
    static std::string SaveStorageDirectory();

    // The device's id, else its MAC address, else the preference DeviceIdKey, else "".
    static std::string DeviceId();
    // Stores the preference DeviceIdKey and saves the preferences at once.
    static void SetDeviceId(const std::string& value);

    // The content of the generated-id file; none when there is no file. A file that cannot be
    // read raises Vell::IOException; one larger than kGenerateIdFileMax is not read but set
    // aside as damaged ("GenerateId.txt.damaged-<time>"), and gives none.
    static constexpr size_t kGenerateIdFileMax = 1024;
    static std::optional<std::string> GenerateId();
    // Replaces the file's content (UTF-8, no byte-order mark) through a temporary file and a
    // rename, so a crash keeps the old id or the new one. A failed write raises
    // Vell::IOException and keeps the old file.
    static void SetGenerateId(const std::string& value);
    // The path of the generated-id file.
    static std::string GenerateIdPath();
    // The generated id last read.
    static const std::string& generateId();
};
