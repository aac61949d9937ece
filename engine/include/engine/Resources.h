#pragma once
// Assets stored by path, in place of the files packed with an app: scene-object templates and
// text (or raw bytes). Like the scene registry, the store outlives runtimes: assets are code,
// registered once per process; registering a path again replaces its asset.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Resource {
public:
    enum class Kind { Template, Text };
    // Builds a fresh copy of a template at the scene root and answers its root object.
    using TemplateBuilder = std::function<GameObject*()>;

    Resource(std::string path, TemplateBuilder build);
    Resource(std::string path, std::string text);

    const std::string& path() const { return path_; }
    // The last segment of the path ("Prefabs/Card" is named "Card").
    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    // The stored text or bytes; empty for a template.
    const std::string& text() const { return text_; }
    // A new instance of a template at the scene root (named as its builder names it); null for
    // an asset of another kind.
    GameObject* Instantiate() const;

private:
    std::string path_;
    std::string name_;
    Kind kind_;
    TemplateBuilder build_;
    std::string text_;
};

class Resources {
public:
    static void RegisterTemplate(const std::string& path, Resource::TemplateBuilder build);
    static void RegisterText(const std::string& path, std::string text);
    static void Unregister(const std::string& path);
    // The asset stored under `path`; null when there is none.
    static std::shared_ptr<const Resource> Load(const std::string& path);
};

}  // namespace engine
