/*
 * Schedules and cancels notifications through static calls into the Java plugin and mirrors the
 * scheduled ids in the preferences. Setting or cancelling one id calls the plugin first, then
 * loads the list, edits it and stores it whole; cancelling all hands the loaded list to the plugin
 * and then stores an empty one. The list is not held in memory between calls, so the stored text
 * is the state the methods share. The sample component at the end drives them with a running
 * number as the id.
 */
#include "platform/android/LocalNotification.h"

#include <engine/Prefs.h>

#include <algorithm>
#include <charconv>

#include "lib/Debug.h"
#include "lib/Vell/JavaBridge.h"

namespace VL {

namespace {

// Calls a static method of the plugin class; false (with a debug line) when the class is
// missing, the call fails or the bridge throws.
bool CallPlugin(const std::string& method, const Vell::JavaArgs& args) {
    try {
        auto cls = Vell::JavaBridge::Current().FindClass(LocalNotification::ClassName);
        if (cls && cls->CallStatic(method, args)) return true;
    } catch (...) {
    }
    Debug::Log("LocalNotification." + method + "の呼び出しに失敗しました。");
    return false;
}

}  // namespace

void LocalNotification::SetNotificationAndroid(int id, const std::string& title,
                                               const std::string& text, const std::string& subText,
                                               const std::string& info, int delayTime,
                                               bool timestamp) {
    if (!CallPlugin("setNotification", {id, title, text, subText, info, delayTime, timestamp}))
        return;
    std::vector<int> ids = LoadIds();
    // Scheduling a known id again still reaches the plugin but must not add a second entry:
    // CancelLocalNotification erases just one match, so a duplicate would outlive it.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    ids.push_back(id);
    StoreIds(ids);
}

void LocalNotification::CancelLocalNotification(int id) {
    if (!CallPlugin("cancelNotification", {id})) return;
    std::vector<int> ids = LoadIds();
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return;
    ids.erase(it);
    StoreIds(ids);
}

void LocalNotification::CancelAllLocalNotifications() {
    if (!CallPlugin("cancelNotification", Vell::JavaArgs{Vell::JavaValue{LoadIds()}})) return;
    StoreIds({});
}

std::vector<int> LocalNotification::LoadIds() {
    return ParseIds(engine::Prefs::GetString(IdsKey));
}

std::vector<int> LocalNotification::ParseIds(const std::string& text) {
    std::vector<int> ids;
    size_t from = 0;
    // "3,,x5,7" gives 3 and 7. The last piece ends at text.size(), so from becomes size + 1 and
    // the loop stops.
    while (from <= text.size() && !text.empty()) {
        size_t at = text.find(',', from);
        if (at == std::string::npos) at = text.size();
        int id = 0;
        const char* b = text.data() + from;
        const char* e = text.data() + at;
        auto [end, ec] = std::from_chars(b, e, id);
        // end == e demands that the whole piece was read: "12a" parses as 12 but stops early and
        // is dropped. A leading space or plus sign also fails, and a number beyond int sets ec.
        if (ec == std::errc() && end == e && b != e) ids.push_back(id);
        from = at + 1;
    }
    return ids;
}

void LocalNotification::StoreIds(const std::vector<int>& ids) {
    if (ids.empty()) {
        engine::Prefs::DeleteKey(IdsKey);
    } else {
        std::string joined;
        for (int id : ids) {
            if (!joined.empty()) joined += ",";
            joined += std::to_string(id);
        }
        engine::Prefs::SetString(IdsKey, joined);
    }
    engine::Prefs::Save();
}

LocalNotificationSample::LocalNotificationSample() {
    Message("Set", &LocalNotificationSample::Set);
    Message("RemoveLast", &LocalNotificationSample::RemoveLast);
    Message("RemoveAll", &LocalNotificationSample::RemoveAll);
}

void LocalNotificationSample::Set() {
    ++index;
    const std::string id = std::to_string(index);
    LocalNotification::SetNotificationAndroid(index, "title : " + id, "text : " + id,
                                              "sub Text : " + id, "info : " + id, 5, true);
}

void LocalNotificationSample::RemoveLast() {
    // Keeps index from dropping below 0 when nothing was set. After Set, Set, RemoveLast it is 1
    // again, so the next Set reuses id 2.
    if (index <= 0) return;
    LocalNotification::CancelLocalNotification(index);
    --index;
}

}  // namespace VL
