#pragma once
// Local notifications as a device service: a notification is scheduled by id with its texts
// and a delay in seconds, and scheduled notifications are cancelled by id. Scheduling an id
// again replaces the earlier one.
//
// A device call can fail; the failure reaches the caller as a DeviceError. The headless
// device, used unless a backend installs another, keeps what is scheduled, records every
// call and can be told to fail.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string subText;
    std::string info;
    int delaySeconds = 0;
    bool timestamp = false;  // show the time of posting
};

class Notifications {
public:
    virtual ~Notifications() = default;
    // Both throw DeviceError when the device refuses.
    virtual void Schedule(const LocalNotification& n) = 0;
    virtual void Cancel(const std::vector<int>& ids) = 0;

    // The device of the current runtime (the headless one unless another was installed).
    static Notifications& Current();
    static void Install(std::shared_ptr<Notifications> device);
};

class HeadlessNotifications : public Notifications {
public:
    struct Call {
        enum Kind { Schedule, Cancel } kind;
        LocalNotification notification;  // Schedule
        std::vector<int> ids;            // Cancel
        double at;                       // real seconds since the runtime started
        bool failed;
    };

    void Schedule(const LocalNotification& n) override;
    void Cancel(const std::vector<int>& ids) override;

    // Pending notifications by id.
    const std::map<int, LocalNotification>& scheduled() const { return scheduled_; }
    bool IsScheduled(int id) const { return scheduled_.count(id) != 0; }
    const std::vector<Call>& calls() const { return calls_; }
    int CallCount(Call::Kind kind) const;

    // While set, every call throws DeviceError (and is recorded as failed).
    bool failing = false;

    // The headless device of the current runtime; installs one when another is in place.
    static HeadlessNotifications& Current();

private:
    std::map<int, LocalNotification> scheduled_;
    std::vector<Call> calls_;
};

}  // namespace engine
