#pragma once
// Local notifications of the phone build, over the device's notification service. The ids
// scheduled are kept in the preference "VL.LocalNotification.IdsKey" (decimal ids joined by
// ",", each once) so that they can all be cancelled later. A failure of the device reaches
// the caller as engine::DeviceError: a failed schedule records no id, a failed cancel keeps
// the list.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <engine/Notifications.h>
#include <engine/Prefs.h>

namespace VL {

class LocalNotification {
public:
    static constexpr const char* IdsKey = "VL.LocalNotification.IdsKey";

    static void SetNotificationAndroid(int id, const std::string& title, const std::string& text,
                                       const std::string& subText, const std::string& info,
                                       int delayTime, bool timestamp) {
        engine::Notifications::Current().Schedule(
            {id, title, text, subText, info, delayTime, timestamp});
        std::vector<int> ids = LoadIds();
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        StoreIds(ids);
    }

    static void CancelAllLocalNotifications() {
        engine::Notifications::Current().Cancel(LoadIds());
        engine::Prefs::DeleteKey(IdsKey);
    }

    static std::vector<int> LoadIds() {
        std::vector<int> ids;
        std::stringstream in(engine::Prefs::GetString(IdsKey));
        std::string part;
        while (std::getline(in, part, ',')) {
            try {
                ids.push_back(std::stoi(part));
            } catch (...) {
                // a damaged entry is skipped
            }
        }
        return ids;
    }

private:
    static void StoreIds(const std::vector<int>& ids) {
        std::string joined;
        for (int id : ids) {
            if (!joined.empty()) joined += ",";
            joined += std::to_string(id);
        }
        engine::Prefs::SetString(IdsKey, joined);
    }
};

}  // namespace VL
