/*
 * Routes calls on named Java classes and objects to the engine's simulated device, unless the
 * running runtime has a bridge installed. Current makes that choice anew on each call. The device
 * handles keep only a name or an id and ask for the current device at every call.
 */
#include "lib/Vell/JavaBridge.h"

#include <engine/Runtime.h>

namespace Vell {

namespace {

// The engine's simulated device of the running runtime.
class DeviceClassHandle final : public JavaClass {
public:
    explicit DeviceClassHandle(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    std::optional<JavaValue> CallStatic(const std::string& method, const JavaArgs& args) override {
        return engine::Device::Current().CallStatic(name_, method, args);
    }

private:
    std::string name_;
};

class DeviceObjectHandle final : public JavaObject {
public:
    DeviceObjectHandle(std::string name, int id) : name_(std::move(name)), id_(id) {}
    const std::string& className() const override { return name_; }
    std::optional<JavaValue> Call(const std::string& method, const JavaArgs& args) override {
        return engine::Device::Current().Call(id_, method, args);
    }

private:
    std::string name_;
    int id_;
};

class DeviceBridge final : public JavaBridge {
public:
    std::shared_ptr<JavaClass> FindClass(const std::string& name) override {
        // The runtime test comes first so that the device is not asked for when no runtime exists.
        if (!engine::Runtime::CurrentOrNull() || !engine::Device::Current().HasClass(name))
            return nullptr;
        return std::make_shared<DeviceClassHandle>(name);
    }
    std::shared_ptr<JavaObject> NewObject(const std::string& name) override {
        if (!engine::Runtime::CurrentOrNull()) return nullptr;
        const int id = engine::Device::Current().NewObject(name);
        // An id of 0 means the device made no object, and the caller gets null.
        return id ? std::make_shared<DeviceObjectHandle>(name, id) : nullptr;
    }
};

// Holds the installed bridge as a runtime service, so it ends with its runtime.
struct InstalledBridge {
    std::shared_ptr<JavaBridge> bridge;
};

}  // namespace

JavaBridge& JavaBridge::Current() {
    // Shared by all runtimes, which works because this bridge has no state of its own.
    static DeviceBridge device;
    auto* rt = engine::Runtime::CurrentOrNull();
    auto* installed = rt ? rt->FindService<InstalledBridge>() : nullptr;
    // An installed null falls back to the device, so Install(nullptr) restores the default.
    return installed && installed->bridge ? *installed->bridge : device;
}

void JavaBridge::Install(std::shared_ptr<JavaBridge> bridge) {
    // Replacing the bridge releases this service's hold on the old one, so a reference from
    // Current should not be kept across an Install.
    engine::Runtime::Current().Service<InstalledBridge>().bridge = std::move(bridge);
}

}  // namespace Vell
