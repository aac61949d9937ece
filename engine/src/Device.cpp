/*
 * Models the platform side of a device: classes are registered by name with scripted answers or
 * handlers, and calls to them are recorded and answered. Messages to scene objects are queued and
 * handed out by an input step of a later frame. Dialogs wait in a list until they are pressed,
 * dismissed or closed, and a press can queue such a message. Each runtime has its own Device as a
 * service.
 */
#include <engine/Device.h>
#include <engine/Notifications.h>
#include <engine/Object.h>
#include <engine/Runtime.h>

#include <algorithm>

namespace engine {

void DeviceClass::Answer(const std::string& method, DeviceValue result) {
    scripted[method] = std::move(result);
    // Setting an answer also lifts an earlier Fail, which would otherwise keep hiding it in Run.
    failing.erase(method);
}

void DeviceClass::Fail(const std::string& method, bool fail) {
    if (fail)
        failing[method] = true;
    else
        failing.erase(method);
}

namespace {

// The Java face of the engine's notification service, present on every device: local
// notifications exist wherever the engine runs.
void DefineNotifications(Device& d) {
    DeviceClass& c = d.Define("com.vellora.notification.local.LocalNotification");
    // Arguments are read by position. A DeviceError raised while reading or scheduling becomes an
    // empty result, which Run records as a failed call.
    c.methods["setNotification"] = [](const DeviceArgs& a, Device&) -> std::optional<DeviceValue> {
        try {
            Notifications::Current().Schedule(
                {DeviceArg<int>(a, 0), DeviceArg<std::string>(a, 1), DeviceArg<std::string>(a, 2),
                 DeviceArg<std::string>(a, 3), DeviceArg<std::string>(a, 4), DeviceArg<int>(a, 5),
                 DeviceArg<bool>(a, 6)});
        } catch (const DeviceError&) {
            return std::nullopt;
        }
        // monostate means success without a value; nullopt would mean failure.
        return std::monostate{};
    };
    c.methods["cancelNotification"] = [](const DeviceArgs& a,
                                         Device&) -> std::optional<DeviceValue> {
        std::vector<int> ids;
        // Takes either a list of ids or a single id; without arguments the list stays empty.
        if (!a.empty()) {
            if (const auto* many = std::get_if<std::vector<int>>(&a[0]))
                ids = *many;
            else
                ids.push_back(DeviceArg<int>(a, 0));
        }
        try {
            Notifications::Current().Cancel(ids);
        } catch (const DeviceError&) {
            return std::nullopt;
        }
        return std::monostate{};
    };
}

}  // namespace

Device::Device() {
    DefineNotifications(*this);
}

Device& Device::Current() {
    return Runtime::Current().Service<Device>();
}

DeviceClass& Device::Define(const std::string& className) {
    // An existing class is returned as it is, so defining it again adds to its methods and answers
    // instead of resetting them.
    DeviceClass& c = classes_[className];
    c.name = className;
    return c;
}

DeviceClass* Device::Find(const std::string& className) {
    auto it = classes_.find(className);
    return it == classes_.end() ? nullptr : &it->second;
}

void Device::Remove(const std::string& className) {
    classes_.erase(className);
}

bool Device::HasClass(const std::string& className) const {
    return classes_.count(className) != 0;
}

int Device::NewObject(const std::string& className) {
    DeviceClass* cls = Find(className);
    // Refused constructions are recorded too, marked as failed.
    calls_.push_back(
        {className, "<init>", {}, 0, !cls || !cls->constructible, Runtime::Current().frame()});
    // 0 tells the caller that no object was made; static calls also carry it as their object.
    if (!cls || !cls->constructible) return 0;
    const int id = nextObject_++;
    objects_[id] = className;
    return id;
}

std::string Device::ClassOf(int object) const {
    auto it = objects_.find(object);
    return it == objects_.end() ? std::string() : it->second;
}

std::optional<DeviceValue> Device::Run(DeviceClass* cls, const std::string& className,
                                       const std::string& method, const DeviceArgs& args,
                                       int object) {
    calls_.push_back({className, method, args, object, false, Runtime::Current().frame()});
    // An index rather than a reference: a handler's own calls append to calls_, which could move
    // the entries.
    const size_t at = calls_.size() - 1;
    std::optional<DeviceValue> result;
    // Fail beats a scripted answer, and that beats a handler. An unknown class or method leaves
    // the result empty, so the call counts as failed.
    if (cls && !cls->failing.count(method)) {
        if (auto s = cls->scripted.find(method); s != cls->scripted.end()) {
            result = s->second;
        } else if (auto m = cls->methods.find(method); m != cls->methods.end()) {
            // The handler may define classes or record calls: copy it before running.
            DeviceMethod fn = m->second;
            result = fn(args, *this);
        }
    }
    calls_[at].failed = !result.has_value();
    return result;
}

std::optional<DeviceValue> Device::CallStatic(const std::string& className,
                                              const std::string& method, const DeviceArgs& args) {
    return Run(Find(className), className, method, args, 0);
}

std::optional<DeviceValue> Device::Call(int object, const std::string& method,
                                        const DeviceArgs& args) {
    // An unknown object has an empty class name and leads to a null class, so the call is still
    // recorded, as failed.
    const std::string className = ClassOf(object);
    return Run(className.empty() ? nullptr : Find(className), className, method, args, object);
}

std::vector<DeviceCall> Device::CallsTo(const std::string& className,
                                        const std::string& method) const {
    // An empty method name selects all calls to the class.
    std::vector<DeviceCall> out;
    for (const auto& c : calls_)
        if (c.className == className && (method.empty() || c.method == method)) out.push_back(c);
    return out;
}

void Device::SendMessage(const std::string& object, const std::string& method,
                         const std::string& text) {
    Runtime& rt = Runtime::Current();
    messages_.push_back({object, method, text, rt.frame()});
    // The delivery step is added with the first message and serves all later ones.
    if (!deliveryStep_)
        deliveryStep_ = rt.AddFrameStep(FramePhase::Input, [] { Device::Current().Deliver(); });
}

void Device::Deliver() {
    Runtime& rt = Runtime::Current();
    // Only messages of earlier frames; one queued by a receiver waits for the next frame.
    std::vector<DeviceMessage> due;
    // The stable partition keeps due messages in sending order. One queued in frame 7 is delivered
    // in frame 8 at the earliest.
    auto later =
        std::stable_partition(messages_.begin(), messages_.end(),
                              [&](const DeviceMessage& m) { return m.queuedAt < rt.frame(); });
    due.assign(messages_.begin(), later);
    // Taken out of the queue before any is delivered, because a receiver may call SendMessage and
    // change messages_ during the loop.
    messages_.erase(messages_.begin(), later);
    for (auto& m : due) {
        GameObject* go = rt.Find(m.object);
        // A missing or inactive object does not get the message. It is not tried again, but is
        // logged as not received.
        const bool received = go && go->activeInHierarchy() && go->SendMessage(m.method, m.text);
        delivered_.push_back({std::move(m), received});
    }
}

int Device::ShowDialog(DeviceDialog dialog) {
    dialog.id = nextDialog_++;
    dialogs_.push_back(std::move(dialog));
    // The argument has been moved from, so the id is read from the stored dialog.
    return dialogs_.back().id;
}

bool Device::Press(int id, size_t button) {
    auto it = std::find_if(dialogs_.begin(), dialogs_.end(),
                           [&](const DeviceDialog& d) { return d.id == id; });
    if (it == dialogs_.end() || button >= it->buttons.size()) return false;
    // Copied, since erasing the dialog destroys its buttons. The dialog is gone before the message
    // is queued.
    DeviceDialog::Button b = it->buttons[button];
    dialogs_.erase(it);
    // A button with neither object nor method just closes its dialog.
    if (!b.object.empty() || !b.method.empty()) SendMessage(b.object, b.method, b.value);
    return true;
}

bool Device::PressLabel(const std::string& label) {
    // Searches the newest dialog first: if two show the same label, the later one is pressed. It
    // returns right after Press, whose erase invalidates the iterator.
    for (auto d = dialogs_.rbegin(); d != dialogs_.rend(); ++d)
        for (size_t i = 0; i < d->buttons.size(); ++i)
            if (d->buttons[i].label == label) return Press(d->id, i);
    return false;
}

bool Device::Dismiss(int id) {
    // Unlike Press, this queues no message; false means that no dialog had the id.
    return std::erase_if(dialogs_, [&](const DeviceDialog& d) { return d.id == id; }) > 0;
}

void Device::CloseDialogs(const std::string& kind) {
    // An empty kind closes all dialogs.
    std::erase_if(dialogs_, [&](const DeviceDialog& d) { return kind.empty() || d.kind == kind; });
}

}  // namespace engine
