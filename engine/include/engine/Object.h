#pragma once
// Scene objects, their transforms and components.
//
// Ownership: the Runtime owns every GameObject; a GameObject owns its components. Code keeps
// references to objects and components as Ref<T>, which reads as absent (null) once the object
// is destroyed. Raw pointers are for the duration of a call only.
#include <engine/Math.h>
#include <engine/Value.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Runtime;
class GameObject;
class Component;
class Transform;
struct Scene;
class Routine;
class RoutineHandle;

// Base of GameObject and Component: an identity and the destroyed state.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    uint64_t instanceId() const { return id_; }
    // True once the object has been taken down (it reads as absent everywhere).
    bool IsDestroyed() const { return destroyed_; }
    // True from a Destroy() call on (destruction happens at the end of the frame).
    bool IsDestroyPending() const { return destroyPending_ || destroyed_; }

    // Destroy at the end of the frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* obj, float delay = 0);
    static void DestroyImmediate(Object* obj);

protected:
    Object();

private:
    friend class Runtime;
    friend class GameObject;
    uint64_t id_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

// Untyped core of Ref<T>: a weak reference that copies of a cloned tree can be re-pointed at.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o);
    RefBase(const RefBase& o);
    RefBase& operator=(const RefBase& o);
    RefBase(RefBase&& o) noexcept;
    RefBase& operator=(RefBase&& o) noexcept;
    ~RefBase();

    Object* getObject() const {
        Object* o = raw_;
        if (!o || ptr_.expired() || o->IsDestroyed()) return nullptr;
        return o;
    }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }

protected:
    void retarget(Object* o);
    friend struct CloneContext;
    std::weak_ptr<Object> ptr_;
    Object* raw_ = nullptr;
};

// A reference to a scene object or component that answers null once it is destroyed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* p) : RefBase(static_cast<const Object*>(p)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : RefBase(o) {}

    T* get() const { return static_cast<T*>(getObject()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        worldValid_ = false;
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        worldValid_ = false;
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    // Local Euler angles in degrees, each reported in [0, 360).
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 e);

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    // A number that stays the same exactly while the world placement does (this transform's
    // local values and those of its ancestors unchanged, the same parents); never 0.
    uint64_t placementStamp() const {
        World();
        return stamp_;
    }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    // Reparent; with worldPositionStays the world placement is kept, else the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Child by name, or by a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    // The Euler angles last set, reported while the rotation has not changed otherwise.
    bool eulerHintValid_ = true;
    Vector3 eulerHint_{};

    // The world placement, kept between changes: valid while the local values stay as they
    // were (every local write clears `worldValid_`) and the parent's placement is the one it was
    // made from. Each new placement takes a fresh stamp, so a child sees that its parent's has
    // changed (or that it has another parent) by comparing stamps; the inverse and the world
    // rotation are kept with the stamp they were made for. The values are computed exactly as
    // they would be afresh.
    const Matrix4x4& World() const;  // brings the placement and its stamp up to date
    void LocalChanged() { worldValid_ = false; }
    mutable bool worldValid_ = false;
    mutable uint64_t stamp_ = 0, parentStamp_ = 0, inverseStamp_ = 0, rotationStamp_ = 0;
    mutable Matrix4x4 world_, inverse_;
    mutable Quaternion worldRotation_{};
};

class GameObject final : public Object {
public:
    // Use GameObject::Create or Runtime::CreateObject.
    GameObject(std::string name, Runtime* rt);
    ~GameObject() override;

    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Copy of `original` and its whole tree. References inside the copied tree are re-pointed
    // at the copies; references to objects outside it stay shared.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    // First active object with this name (or "a/b/c" path from a root).
    static GameObject* Find(std::string_view name);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and under active parents (kept up to date on every change).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene* scene() const;
    Runtime* runtime() const { return rt_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Calls the method named `method` on every component of this object that answers it.
    // Returns whether any did. With `requireReceiver`, no receiver is logged as an error; else
    // an active object without one is logged once in a development build (inactive and
    // destroyed objects stay quiet).
    bool SendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = false);
    // The same on this object and all of its descendants (a missing receiver is no fault).
    bool BroadcastMessage(std::string_view method, const Value& arg = {});

private:
    bool Deliver(std::string_view method, const Value& arg);
    friend class Runtime;
    friend class Component;
    friend class Transform;
    void AttachComponent(std::shared_ptr<Component> c);
    // Recomputes the hierarchy flag of this object and everything below it.
    void RefreshActive();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Runtime* rt_;
    Scene* scene_ = nullptr;  // for roots; children answer their root's scene
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

// Base of every behaviour attached to a scene object. Override the hooks you need; the
// runtime calls them in a fixed order (see Runtime.h).
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults mark the component (as AddComponent does when it sees no override),
    // and the runtime stops calling them for it; an override never calls these two.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Named-message receiver. The default looks up the methods registered with Message().
    virtual bool ReceiveMessage(std::string_view method, const Value& arg);
    bool AnswersMessage(std::string_view method) const;

    // Sleep: a component whose Update and LateUpdate have nothing to do until it is given
    // work may sleep; the runtime then leaves it out of both hooks (it is not visited at all)
    // until WakeUp(), which whatever gives it work calls. A sleeping component keeps its place
    // in the order: woken before its place in a frame's pass is reached, it runs in that pass;
    // woken after, it runs from the next frame on. Nothing else wakes it: enabling, activation
    // and messages leave it asleep. A copy made by Instantiate starts awake.
    void Sleep();
    void WakeUp() {
        if (asleep_) Rouse();
    }
    bool asleep() const { return asleep_; }

    // Routines resumed once per frame; they end when this component is destroyed or its
    // object becomes inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& h);
    void StopAllCoroutines();

    // Shorthands of the scene API.
    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }
    bool SendMessage(std::string_view method, const Value& arg = {}) {
        return owner_->SendMessage(method, arg);
    }

protected:
    // Registers a method that named messages can call; the argument is ignored, passed as a
    // Value, or converted to text.
    template <class T>
    void Message(std::string name, void (T::*fn)());
    template <class T>
    void Message(std::string name, void (T::*fn)(const Value&));
    template <class T>
    void Message(std::string name, void (T::*fn)(const std::string&));

private:
    friend class Runtime;
    friend class GameObject;
    using Handler = void (*)(Component*, const void* fn, const Value&);
    struct Entry {
        std::string name;
        Handler call;
        std::shared_ptr<const void> fn;  // the member-function pointer, type-erased
    };
    void AddMessage(std::string name, Handler call, std::shared_ptr<const void> fn);
    void Rouse();

    GameObject* owner_ = nullptr;
    std::vector<Entry> messages_;
    std::shared_ptr<Component> (*cloneFn_)(const Component&) = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool asleep_ = false;        // left out of Update and LateUpdate until woken
    size_t updateIndex_ = 0;     // slot in the runtime's list of every component (its order)
    bool noUpdate_ = false;      // Update is the empty default
    bool noLateUpdate_ = false;  // LateUpdate is the empty default
};

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !IsDestroyed() && owner_->activeInHierarchy();
}

// ---- templates ------------------------------------------------------------------------

template <class T>
void Component::Message(std::string name, void (T::*fn)()) {
    using F = void (T::*)();
    AddMessage(
        std::move(name),
        [](Component* c, const void* f, const Value&) {
            (static_cast<T*>(c)->*(*static_cast<const F*>(f)))();
        },
        std::make_shared<F>(fn));
}
template <class T>
void Component::Message(std::string name, void (T::*fn)(const Value&)) {
    using F = void (T::*)(const Value&);
    AddMessage(
        std::move(name),
        [](Component* c, const void* f, const Value& v) {
            (static_cast<T*>(c)->*(*static_cast<const F*>(f)))(v);
        },
        std::make_shared<F>(fn));
}
template <class T>
void Component::Message(std::string name, void (T::*fn)(const std::string&)) {
    using F = void (T::*)(const std::string&);
    AddMessage(
        std::move(name),
        [](Component* c, const void* f, const Value& v) {
            (static_cast<T*>(c)->*(*static_cast<const F*>(f)))(v.AsText());
        },
        std::make_shared<F>(fn));
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>) {
        c->cloneFn_ = [](const Component& src) -> std::shared_ptr<Component> {
            return std::make_shared<T>(static_cast<const T&>(src));
        };
    }
    // A class that declares no Update (or LateUpdate) of its own between itself and Component
    // keeps the empty default: the runtime need not visit it for that hook.
    if constexpr (requires { &T::Update; })
        c->noUpdate_ = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    if constexpr (requires { &T::LateUpdate; })
        c->noLateUpdate_ = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroyPending())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsDestroyPending())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
        if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_.children())
        for (T* t : ch->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
