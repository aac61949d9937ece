#pragma once
// The runtime: owns every scene object and runs the frame.
//
// One frame, Tick(dt), runs in this fixed order:
//   1. time advances (scaled frame time = dt * time scale);
//   2. pending start steps (components woken since the last frame; all awake steps of a
//      scene ran when it was activated, before any of its start steps);
//   3. input events, with press / click / drag delivery to box colliders;
//   4. network steps (services registered for FramePhase::Network), then routines;
//   5. Update of every active, enabled and awake component, in creation order;
//   6. post-update steps: tweens and their completions, animation clips, particles;
//   7. LateUpdate of every active, enabled and awake component, in creation order;
//   8. end-of-frame destruction (Destroy calls of this frame, and delayed ones now due);
//   9. scene activation (loads requested this frame, background loads allowed to activate);
//  10. render steps (a window backend draws here).
// One Runtime exists at a time; Runtime::Current() reaches it, and the static facades
// (Time, Random, Input, SceneManager, GameObject::Find, ...) act on it.
#include <engine/Input.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/Random.h>
#include <engine/Routine.h>
#include <engine/Scene.h>
#include <engine/Time.h>

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class TweenSystem;
class UIEventSystem;

// Commit runs after the frame's scene changes and before Render: what the frame changed is
// made lasting there, before any of it is drawn.
enum class FramePhase { Input, Network, PostUpdate, Commit, Render };

template <class V>
class RunStatic;

// The resets of the run statics (engine/RunStatic.h, the one form of state "for the whole
// run"); every new Runtime runs them, so tests start from a clean process state.
class RunStatics {
    template <class V>
    friend class RunStatic;
    friend class Runtime;
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current() {
        assert(current_ && "no Runtime");
        return *current_;
    }
    static Runtime* CurrentOrNull();

    // ---- objects ----
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays);
    void Destroy(Object* obj, float delay = 0);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* obj);
    GameObject* Find(std::string_view nameOrPath) const;
    // All live objects, creation order.
    std::vector<GameObject*> AllObjects() const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // ---- frame ----
    void Tick(float dt);
    uint64_t frame() const { return time_.frameCount; }
    TimeState& time() { return time_; }
    RandomSource& random() { return random_; }
    Logger& log() { return log_; }
    // Writes `message` to the log unless the same key was reported before in this runtime.
    void LogOnce(LogLevel level, const std::string& key, std::string message,
                 std::string context = {});
    TweenSystem& tweens() { return *tweens_; }
    UIEventSystem& ui() { return *ui_; }

    // Steps run every frame in a phase, in registration order. The owner token removes them.
    int AddFrameStep(FramePhase phase, std::function<void()> step);
    void RemoveFrameStep(int token);

    // Application events, delivered to every active component. A pause and the quit also
    // write the preferences store to its file (when it changed).
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Delivers OnApplicationQuit; the driver stops after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void DeliverQuit();

    // ---- scenes ----
    bool LoadScene(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    Scene* activeScene() const { return activeScene_; }
    std::vector<Scene*> loadedScenes() const;
    Scene* persistentScene() const { return persistent_.get(); }

    // ---- services ----
    // One instance per type, created on first use by `make` (or default-constructed).
    template <class T>
    T& Service();
    template <class T>
    void SetService(std::shared_ptr<T> s) {
        ServiceRef(ServiceSlot<T>()) = std::move(s);
    }
    template <class T>
    T* FindService() const;

    // ---- screen, flags ----
    int screenWidth = 480;
    int screenHeight = 800;
    float sleepTimeout = -1;
    bool developmentBuild = true;
    int targetFrameRate = 60;

    // Input state, written by the input step.
    struct PointerState {
        Vector3 position{};
        bool held = false, down = false, up = false, moved = false;
    } pointer;
    struct FingerState {
        Vector3 position{};
        int phase = 0;  // a TouchPhase value
    };
    std::map<int, FingerState> fingers;  // fingers other than the pointer, by id
    float pinch = 0;                     // the desktop pinch of this frame
    struct InputEvent {
        enum Kind {
            PointerDown,
            PointerMove,
            PointerUp,
            KeyDown,
            KeyUp,
            Wheel,
            Text,
            Compose,
            FingerDown,
            FingerMove,
            FingerUp,
            Pinch
        } kind;
        Vector2 pos;
        KeyCode key;
        float amount = 0;    // Wheel: steps, positive away from the user; Pinch: pixels
        std::string text{};  // Text, Compose: the typed text or the composition
        int finger = 0;      // FingerDown, FingerMove, FingerUp
    };
    std::vector<InputEvent> pendingInput;
    std::map<KeyCode, int> keys;   // 1 held, 2 down this frame, 3 up this frame
    Ref<Component> selectedInput;  // the text input taking typed text
    Ref<Component> openPopupList;  // the popup list unfolded now

private:
    // The object model's hooks: only scene objects, their transforms and components call them.
    friend class GameObject;
    friend class Transform;
    friend class Component;
    void RegisterComponent(Component* c);
    void WakeIfReady(GameObject* go);
    void OnActivated(GameObject* go);
    void OnDeactivated(GameObject* go);
    void ComponentEnabledChanged(Component* c);
    void ComponentSleepChanged(Component* c);
    RoutineHandle StartRoutine(Component* owner, Routine r);
    void StopRoutines(Component* owner, const RoutineState* only = nullptr);

    void WakeComponent(Component* c);
    void RunStarts();
    void RunRoutines();
    void ProcessInput();
    void RunEndOfFrameDestroys();
    std::shared_ptr<AsyncOperation> QueueLoad(const std::string& name, LoadSceneMode mode,
                                              uint64_t requestFrame);
    void ActivatePendingScenes();
    void ActivateScene(const std::string& name, LoadSceneMode mode, AsyncOperation* op);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void TearDownComponent(Component* c);
    void CompactLists();
    void RunSteps(FramePhase phase);

    TimeState time_;
    RandomSource random_;
    Logger log_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<UIEventSystem> ui_;

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // update order; null slots are compacted

    // The components one per-frame hook visits, in the order of components_: those whose hook
    // is not the empty default as far as is known, and that are awake. A component that leaves
    // leaves a gap (nothing shifts under a pass) until the end of the frame; one that comes
    // back is put at its own place, and a pass under way runs it if that place is still ahead.
    class HookList {
    public:
        void Add(Component* c);
        void Remove(const Component* c);
        // Calls `hook` on each component of the list created before the pass began that is
        // started, active and enabled. `none` marks a component whose hook turned out to be the
        // empty default: it leaves the list.
        template <class Hook>
        void Pass(size_t limit, Hook hook, bool Component::*none);
        // Closes the gaps (after components_ is renumbered).
        void Compact();

    private:
        struct Entry {
            Component* c;  // null: a gap
            size_t order;  // the component's place in components_
        };
        size_t Find(size_t order) const;
        std::vector<Entry> entries_;
        size_t cursor_ = 0;  // the entry a pass is at
        bool passing_ = false;
    };
    HookList updates_, lateUpdates_;
    void AddToLists(Component* c);
    void RemoveFromLists(const Component* c);
    bool Registered(const Component* c) const {
        return c->updateIndex_ < components_.size() && components_[c->updateIndex_] == c;
    }
    std::vector<Ref<Component>> pendingStart_;
    struct DelayedDestroy {
        RefBase target;
        double at;
    };
    std::vector<DelayedDestroy> destroyQueue_;
    bool needsCompact_ = false;
    std::set<std::string> reported_;            // keys of LogOnce
    static inline Runtime* current_ = nullptr;  // the one runtime of the moment

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    Scene* building_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<std::shared_ptr<AsyncOperation>> pendingLoads_;

    struct RoutineEntry {
        RefBase owner;
        Component* ownerRaw;
        std::shared_ptr<RoutineState> state;
    };
    std::vector<RoutineEntry> routines_;

    struct Step {
        int token;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Step> steps_;
    int nextStepToken_ = 1;

    // The services by slot: each service type is given a slot number on first use, the same
    // for the whole process (a number, no state: every runtime starts with empty slots).
    static size_t NextServiceSlot();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    std::shared_ptr<void>& ServiceRef(size_t slot) {
        if (slot >= services_.size()) services_.resize(slot + 1);
        return services_[slot];
    }
    std::vector<std::shared_ptr<void>> services_;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
};

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (auto& go : objects_) {
        if (go->IsDestroyPending()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& go : objects_) {
        if (go->IsDestroyPending()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T& Runtime::Service() {
    const size_t slot = ServiceSlot<T>();
    if (slot < services_.size() && services_[slot]) return *static_cast<T*>(services_[slot].get());
    auto made = std::make_shared<T>();  // its constructor may ask for other services
    std::shared_ptr<void>& ref = ServiceRef(slot);
    if (!ref) ref = std::move(made);
    return *static_cast<T*>(ref.get());
}

template <class T>
T* Runtime::FindService() const {
    const size_t slot = ServiceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
}

// Free helpers mirroring a game engine's static API.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}
inline void DontDestroyOnLoad(GameObject* go) {
    Runtime::Current().DontDestroyOnLoad(go);
}

}  // namespace engine
