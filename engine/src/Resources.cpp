/*
 * Keeps one process-wide table from path to shared, immutable resource, where a resource holds
 * either a text or a function that makes a GameObject. Registering adds or replaces an entry, and
 * loading hands out shared ownership. Unregistering drops only the table's share, so a resource
 * already loaded stays usable.
 */
#include <engine/Resources.h>

#include <map>

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const Resource>>& Store() {
    static std::map<std::string, std::shared_ptr<const Resource>> store;
    return store;
}

// "ui/icons/star" gives "star"; a path without a slash is its own name.
std::string LastSegment(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Resource::Resource(std::string path, TemplateBuilder build)
    : path_(std::move(path)),
      name_(LastSegment(path_)),
      kind_(Kind::Template),
      build_(std::move(build)) {}

Resource::Resource(std::string path, std::string text)
    : path_(std::move(path)),
      name_(LastSegment(path_)),
      kind_(Kind::Text),
      text_(std::move(text)) {}

// Gives null for a text resource and for a template with an empty build function.
GameObject* Resource::Instantiate() const {
    if (kind_ != Kind::Template || !build_) return nullptr;
    return build_();
}

void Resources::RegisterTemplate(const std::string& path, Resource::TemplateBuilder build) {
    Store()[path] = std::make_shared<const Resource>(path, std::move(build));
}

void Resources::RegisterText(const std::string& path, std::string text) {
    Store()[path] = std::make_shared<const Resource>(path, std::move(text));
}

void Resources::Unregister(const std::string& path) {
    Store().erase(path);
}

std::shared_ptr<const Resource> Resources::Load(const std::string& path) {
    auto it = Store().find(path);
    return it == Store().end() ? nullptr : it->second;
}

}  // namespace engine
