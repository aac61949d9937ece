#include <engine/Check.h>
#include <engine/Object.h>
#include <engine/Runtime.h>

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>

#include "CloneContext.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

CloneContext* CloneContext::current = nullptr;

Object::Object() : id_(g_nextId++) {}

void Object::Destroy(Object* obj, float delay) {
    if (obj) Runtime::Current().Destroy(obj, delay);
}
void Object::DestroyImmediate(Object* obj) {
    if (obj) Runtime::Current().DestroyImmediate(obj);
}

// ---- RefBase ----

RefBase::RefBase(const Object* o) {
    if (o && !o->IsDestroyed()) {
        Object* m = const_cast<Object*>(o);
        ptr_ = m->weak_from_this();
        raw_ = ptr_.expired() ? nullptr : m;
    }
    if (CloneContext::current) CloneContext::current->refs.insert(this);
}
RefBase::RefBase(const RefBase& o) : ptr_(o.ptr_), raw_(o.raw_) {
    if (CloneContext::current) CloneContext::current->refs.insert(this);
}
RefBase& RefBase::operator=(const RefBase& o) {
    ptr_ = o.ptr_;
    raw_ = o.raw_;
    return *this;
}
RefBase::RefBase(RefBase&& o) noexcept : ptr_(std::move(o.ptr_)), raw_(o.raw_) {
    o.raw_ = nullptr;
    if (CloneContext::current) CloneContext::current->refs.insert(this);
}
RefBase& RefBase::operator=(RefBase&& o) noexcept {
    ptr_ = std::move(o.ptr_);
    raw_ = o.raw_;
    o.raw_ = nullptr;
    return *this;
}
RefBase::~RefBase() {
    if (CloneContext::current) CloneContext::current->refs.erase(this);
}
void RefBase::retarget(Object* o) {
    if (o) {
        ptr_ = o->weak_from_this();
        raw_ = o;
    } else {
        reset();
    }
}

// ---- Transform ----

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    eulerHintValid_ = false;
    LocalChanged();
}

Vector3 Transform::localEulerAngles() const {
    return eulerHintValid_ ? eulerHint_ : localRotation_.eulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 e) {
    localRotation_ = Quaternion::Euler(e);
    eulerHint_ = {Repeat360(e.x), Repeat360(e.y), Repeat360(e.z)};
    eulerHintValid_ = true;
    LocalChanged();
}

namespace {
// Stamps of world placements, never reused (0: none made yet).
std::atomic<uint64_t> placementStamps{0};
}  // namespace

const Matrix4x4& Transform::World() const {
    const Matrix4x4* parentWorld = parent_ ? &parent_->World() : nullptr;
    const uint64_t parentStamp = parent_ ? parent_->stamp_ : 0;
    if (!worldValid_ || parentStamp != parentStamp_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parentWorld ? *parentWorld * local : local;
        parentStamp_ = parentStamp;
        stamp_ = placementStamps.fetch_add(1, std::memory_order_relaxed) + 1;
        worldValid_ = true;
    }
    return world_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    return World();
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    World();
    if (inverseStamp_ != stamp_) {
        inverse_ = world_.InverseAffine();
        inverseStamp_ = stamp_;
    }
    return inverse_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return World().MultiplyPoint(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return worldToLocalMatrix().MultiplyPoint(world);
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    LocalChanged();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    World();
    if (rotationStamp_ != stamp_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationStamp_ = stamp_;
    }
    return worldRotation_;
}

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    GameObject* go = owner_;
    const bool wasActive = go->activeInHierarchy();
    Vector3 wp{}, ws{};
    Quaternion wr{};
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        go->scene_ = nullptr;
    }
    Scene* oldScene = go->scene();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        go->scene_ = nullptr;
    } else {
        go->scene_ = oldScene ? oldScene : go->rt_->activeScene();
    }
    go->RefreshActive();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
        LocalChanged();
    }
    const bool nowActive = go->activeInHierarchy();
    if (wasActive && !nowActive) go->rt_->OnDeactivated(go);
    if (!wasActive && nowActive) go->rt_->OnActivated(go);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* ch : cur->children_)
            if (ch->owner_->name() == part && !ch->owner_->IsDestroyed()) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// ---- GameObject ----

GameObject::GameObject(std::string name, Runtime* rt)
    : name_(std::move(name)), rt_(rt), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent,
                                    bool worldPositionStays) {
    return Runtime::Current().Instantiate(original, parent, worldPositionStays);
}

GameObject* GameObject::Find(std::string_view name) {
    return Runtime::Current().Find(name);
}

void GameObject::RefreshActive() {
    const Transform* p = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    for (Transform* ch : transform_.children()) ch->gameObject()->RefreshActive();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || IsDestroyed()) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActive();
    const bool now = activeInHierarchy();
    if (was && !now) rt_->OnDeactivated(this);
    if (!was && now) rt_->OnActivated(this);
}

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    rt_->RegisterComponent(raw);
}

bool GameObject::Deliver(std::string_view method, const Value& arg) {
    bool any = false;
    if (!IsDestroyed() && activeInHierarchy()) {
        std::vector<Ref<Component>> snapshot;
        snapshot.reserve(components_.size());
        for (auto& c : components_) snapshot.emplace_back(c.get());
        for (auto& r : snapshot)
            if (Component* c = r.get())
                if (c->ReceiveMessage(method, arg)) any = true;
    }
    return any;
}

bool GameObject::SendMessage(std::string_view method, const Value& arg, bool requireReceiver) {
    const bool any = Deliver(method, arg);
    if (!any && requireReceiver)
        rt_->log().Write(LogLevel::Error,
                         "SendMessage " + std::string(method) + " has no receiver!", name_);
    else if (!any && !IsDestroyed() && activeInHierarchy())
        ReportMissingReceiver("message", method, name_);  // a misspelt name, most likely
    return any;
}

bool GameObject::BroadcastMessage(std::string_view method, const Value& arg) {
    Ref<GameObject> self(this);
    bool any = Deliver(method, arg);
    if (!self) return any;
    std::vector<Ref<GameObject>> kids;
    for (Transform* ch : transform_.children()) kids.emplace_back(ch->gameObject());
    for (auto& k : kids)
        if (k) any = k->BroadcastMessage(method, arg) || any;
    return any;
}

// ---- Component ----

Component::Component(const Component& o)
    : Object(),
      messages_(o.messages_),
      cloneFn_(o.cloneFn_),
      enabled_(o.enabled_),
      noUpdate_(o.noUpdate_),
      noLateUpdate_(o.noLateUpdate_) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (owner_ && !IsDestroyed()) owner_->rt_->ComponentEnabledChanged(this);
}

void Component::Sleep() {
    if (asleep_) return;
    asleep_ = true;
    if (owner_ && !IsDestroyed()) owner_->rt_->ComponentSleepChanged(this);
}

void Component::Rouse() {
    asleep_ = false;
    if (owner_ && !IsDestroyed()) owner_->rt_->ComponentSleepChanged(this);
}

void Component::AddMessage(std::string name, Handler call, std::shared_ptr<const void> fn) {
    for (auto& e : messages_)
        if (e.name == name) {
            e.call = call;
            e.fn = std::move(fn);
            return;
        }
    messages_.push_back({std::move(name), call, std::move(fn)});
}

bool Component::AnswersMessage(std::string_view method) const {
    for (auto& e : messages_)
        if (e.name == method) return true;
    return false;
}

bool Component::ReceiveMessage(std::string_view method, const Value& arg) {
    for (auto& e : messages_)
        if (e.name == method) {
            auto fn = e.fn;  // the handler may register or replace messages
            e.call(this, fn.get(), arg);
            return true;
        }
    return false;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return owner_->rt_->StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& h) {
    if (h.state()) owner_->rt_->StopRoutines(this, h.state().get());
}

void Component::StopAllCoroutines() {
    owner_->rt_->StopRoutines(this);
}

}  // namespace engine
