#pragma once
// Local notifications of the phone build, through the plugin class
// com.vellora.notification.local.LocalNotification (a fresh class handle per call). The ids
// scheduled are kept in the preference "VL.LocalNotification.IdsKey" (decimal ids joined by
// ",", each once) so that they can all be cancelled later, also after a restart. Like every
// bridge, a failing call reaches no caller: it writes a debug line and leaves the list as it
// was (an id is recorded, or forgotten, only after its call went through). Pieces of a
// damaged list that do not read as an id are skipped.
#include <engine/Object.h>

#include <string>
#include <vector>

namespace VL {

class LocalNotification {
public:
    static constexpr const char* IdsKey = "VL.LocalNotification.IdsKey";
    static constexpr const char* ClassName = "com.vellora.notification.local.LocalNotification";

    static void SetNotificationAndroid(int id, const std::string& title, const std::string& text,
                                       const std::string& subText, const std::string& info,
                                       int delayTime, bool timestamp);
    static void CancelLocalNotification(int id);
    static void CancelAllLocalNotifications();

    // Nothing to do on this platform.
    static void RegisterForNotifications() {}
    static void SetNotificationIOS(int, const std::string&, int, int) {}
    static void ClearBadge() {}

    static std::vector<int> LoadIds();
    // The ids of a stored list; pieces that are no decimal int are skipped.
    static std::vector<int> ParseIds(const std::string& text);

private:
    static void StoreIds(const std::vector<int>& ids);
};

// A test component with three buttons that exercise the notifications.
class LocalNotificationSample : public engine::Component {
public:
    int index = 0;
    LocalNotificationSample();
    void Set();
    void RemoveLast();
    void RemoveAll() { LocalNotification::CancelAllLocalNotifications(); }
};

}  // namespace VL
