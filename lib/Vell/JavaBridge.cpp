#include "lib/Vell/JavaBridge.h"

#include <engine/Runtime.h>

namespace Vell {

namespace {

class NoJavaBridge final : public JavaBridge {
public:
    std::shared_ptr<JavaClass> FindClass(const std::string&) override { return nullptr; }
};

// Holds the installed bridge as a runtime service, so it ends with its runtime.
struct InstalledBridge {
    std::shared_ptr<JavaBridge> bridge;
};

}  // namespace

JavaBridge& JavaBridge::Current() {
    static NoJavaBridge none;
    auto* rt = engine::Runtime::CurrentOrNull();
    auto* installed = rt ? rt->FindService<InstalledBridge>() : nullptr;
    return installed && installed->bridge ? *installed->bridge : none;
}

void JavaBridge::Install(std::shared_ptr<JavaBridge> bridge) {
    engine::Runtime::Current().Service<InstalledBridge>().bridge = std::move(bridge);
}

}  // namespace Vell
