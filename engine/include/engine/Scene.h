#pragma once
// Scenes registered by name with a builder function, loaded replacing the current ones, in the
// background with activation held until allowed, or additively.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

struct Scene {
    std::string name;
    int handle = 0;
    bool isLoaded = false;
};

// Progress of a background load. The scene is built and activated in the frame after it was
// requested, or later once allowSceneActivation is set.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Runtime;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    uint64_t requestFrame_ = 0;
    std::string name_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
};

// Builds a scene's objects. Objects created during the build belong to the new scene; their
// components wake together once the build is complete.
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // The registry outlives runtimes: scenes are code, registered once per process.
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // Loads at the end of the current frame. An unknown name is refused with an error line
    // and false; the current scene stays as it is.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Background load; null when the name is unknown.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* GetActiveScene();
    static std::vector<Scene*> loadedScenes();
    static const SceneBuilder* FindBuilder(const std::string& name);
};

}  // namespace engine
