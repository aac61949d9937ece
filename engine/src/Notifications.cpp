#include <engine/Notifications.h>
#include <engine/Runtime.h>
#include <engine/Time.h>

namespace engine {

namespace {

struct NotificationSlot {
    std::shared_ptr<Notifications> device;
};

NotificationSlot& Slot() {
    return Runtime::Current().Service<NotificationSlot>();
}

}  // namespace

Notifications& Notifications::Current() {
    auto& slot = Slot();
    if (!slot.device) slot.device = std::make_shared<HeadlessNotifications>();
    return *slot.device;
}

void Notifications::Install(std::shared_ptr<Notifications> device) {
    Slot().device = std::move(device);
}

HeadlessNotifications& HeadlessNotifications::Current() {
    auto& slot = Slot();
    auto headless = std::dynamic_pointer_cast<HeadlessNotifications>(slot.device);
    if (!headless) {
        headless = std::make_shared<HeadlessNotifications>();
        slot.device = headless;
    }
    return *headless;
}

void HeadlessNotifications::Schedule(const LocalNotification& n) {
    calls_.push_back({Call::Schedule, n, {}, Time::realtimeSinceStartup(), failing});
    if (failing) throw DeviceError("local notification refused");
    scheduled_[n.id] = n;
}

void HeadlessNotifications::Cancel(const std::vector<int>& ids) {
    calls_.push_back({Call::Cancel, {}, ids, Time::realtimeSinceStartup(), failing});
    if (failing) throw DeviceError("local notification refused");
    for (int id : ids) scheduled_.erase(id);
}

int HeadlessNotifications::CallCount(Call::Kind kind) const {
    int n = 0;
    for (const auto& c : calls_)
        if (c.kind == kind) ++n;
    return n;
}

}  // namespace engine
