/*
 * Reads facts about the device by calling static methods of a Java class by name, and keeps two
 * ids of its own, one in the preferences and one in a file. The text getters go through Text,
 * which turns a missing class or an unusable result into an empty string, so the fall-backs only
 * have to test for empty. Reading and writing the id file both build the path afresh from
 * SaveStorageDirectory.
 */
#include "lib/Utility.h"

#include <engine/Log.h>
#include <engine/Paths.h>
#include <engine/Prefs.h>
#include <engine/Runtime.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "lib/Vell/Encoding.h"
#include "lib/Vell/Exceptions.h"
#include "lib/Vell/JavaBridge.h"

namespace {

// Changed only by a GenerateId that got a text. A missing or set-aside file leaves the older
// value, and so does SetGenerateId.
Vell::RunStatic<std::string> cachedGenerateId;

// None means that the class was not found; a found class whose call gave nothing answers a
// monostate value. VersionCode needs this difference to tell -1 from 0.
std::optional<Vell::JavaValue> CallUserData(const char* method) {
    auto cls = Vell::JavaBridge::Current().FindClass(Utility::UserDataClass);
    if (!cls) return std::nullopt;
    auto r = cls->CallStatic(method, {});
    return r ? r : std::optional<Vell::JavaValue>(std::monostate{});
}

std::string Text(const char* method) {
    auto r = CallUserData(method);
    if (!r) return {};
    return Vell::JavaResultAs<std::string>(*r).value_or("");
}

// The characters are taken as unsigned because tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// An empty directory stays empty, as adding the slash would turn it into the root directory.
std::string WithSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

bool Utility::Japanese() {
    return Lower(CountryCode()) == "jp";
}
std::string Utility::CountryCode() {
    return Text("getCountryCode");
}
std::string Utility::CountryCodeSim() {
    return Text("getCountryCodeSim");
}
std::string Utility::CountryCodeSimOrLanguage() {
    std::string sim = CountryCodeSim();
    return sim.empty() ? CountryCode() : sim;
}
std::string Utility::DeviceModel() {
    return Text("getDeviceModel");
}
std::string Utility::AdvertisingId() {
    return Text("getAdvertisingId");
}
std::string Utility::VersionName() {
    return Text("getVersionName");
}

int Utility::VersionCode() {
    auto r = CallUserData("getVersionCode");
    if (!r) return -1;
    return Vell::JavaResultAs<int>(*r).value_or(0);
}

// The fall-back also applies when the device answers with an empty text. The closing slash lets
// GenerateIdPath append the file name directly.
std::string Utility::SaveStorageDirectory() {
    std::string dir = Text("getSaveStorageDirectory");
    if (dir.empty()) dir = (engine::DataDirectory() / "storage").string();
    return WithSeparator(dir);
}

// An id stored through SetDeviceId shows only when both device calls come back empty.
std::string Utility::DeviceId() {
    std::string id = Text("getDeviceId");
    if (!id.empty()) return id;
    id = Text("getMacAddress");
    if (!id.empty()) return id;
    return engine::Prefs::HasKey(DeviceIdKey) ? engine::Prefs::GetString(DeviceIdKey)
                                              : std::string();
}

void Utility::SetDeviceId(const std::string& value) {
    engine::Prefs::SetString(DeviceIdKey, value);
    engine::Prefs::Save();
}

std::string Utility::GenerateIdPath() {
    return SaveStorageDirectory() + GenerateIdFile;
}

// The reference is to the cached text itself, so a later GenerateId changes what it shows; copy it
// to keep a value.
const std::string& Utility::generateId() {
    return *cachedGenerateId;
}

std::optional<std::string> Utility::GenerateId() {
    const std::string path = GenerateIdPath();
    Debug::Log("GenerateId Read : " + path);
    // With an error code exists does not throw; a check that fails counts as no file.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::string raw;
    const engine::SmallRead r = engine::ReadSmallFile(path, kGenerateIdFileMax, raw);
    switch (r) {
        case engine::SmallRead::Ok:
            break;
        // Raised rather than answered with none, which the caller could not tell from a missing
        // file.
        case engine::SmallRead::Unreadable:
            throw Vell::IOException("Could not read " + path);
        case engine::SmallRead::TooLarge:
        case engine::SmallRead::NotAFile:
            // No id the game wrote is this long (or no file at all): it is kept aside, unread,
            // as damaged.
            engine::SetAsideDamaged(path, "GenerateId file",
                                    r == engine::SmallRead::TooLarge
                                        ? "is damaged (larger than an id)"
                                        : "is damaged (not a regular file)",
                                    "");
            return std::nullopt;
    }
    Vell::Bytes bytes(raw.begin(), raw.end());
    std::string text;
    // A leading byte-order mark picks the decoding and is dropped: FF FE is little-endian UTF-16,
    // FE FF big-endian, EF BB BF or no mark UTF-8. The bytes FE FF 00 41 are swapped to 41 00 and
    // read as "A". An empty file takes the last branch and gives a present value, not none.
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        text = Vell::Utf16LEToUtf8(Vell::Bytes(bytes.begin() + 2, bytes.end()));
    } else if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        Vell::Bytes swapped(bytes.begin() + 2, bytes.end());
        // The bound i + 1 leaves an odd last byte where it is instead of swapping past the end.
        for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
        text = Vell::Utf16LEToUtf8(swapped);
    } else {
        size_t skip =
            bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
        text =
            Vell::Utf8FromBytes(Vell::Bytes(bytes.begin() + static_cast<long>(skip), bytes.end()));
    }
    *cachedGenerateId = text;
    return text;
}

void Utility::SetGenerateId(const std::string& value) {
    const std::string path = GenerateIdPath();
    Debug::Log("GenerateId Write : " + path);
    std::string error;
    if (!engine::WriteFileAtomically(path, value, &error))
        throw Vell::IOException("Could not write " + path + ": " + error);
}
