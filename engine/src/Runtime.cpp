/*
 * Runs the game world: it owns the objects, scenes, routines and queued loads, and Tick moves them
 * through one frame. Creating or copying an object registers its components, wakes them once the
 * object is active and queues their Start for RunStarts. Places in the component list and the hook
 * lists hold still during a frame; removal leaves gaps that CompactLists closes near the end.
 * Destroy and scene loads are queued for that point too, while DestroyImmediate acts at once.
 * Hooks may create or destroy things midway, so many loops walk copies, Refs or indexes.
 */
#include <engine/Check.h>
#include <engine/Prefs.h>
#include <engine/Runtime.h>
#include <engine/Tween.h>
#include <engine/Widgets.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <limits>

#include "CloneContext.h"

namespace engine {

namespace {

std::vector<std::function<void()>>& StaticResets() {
    static std::vector<std::function<void()>> r;
    return r;
}

// Visits a parent before its children. The children are held by Ref and checked again, since fn
// may run hooks that destroy some of them.
void ForEachInTree(GameObject* go, const std::function<void(GameObject*)>& fn) {
    fn(go);
    std::vector<Ref<GameObject>> kids;
    for (Transform* ch : go->transform()->children()) kids.emplace_back(ch->gameObject());
    for (auto& k : kids)
        if (k) ForEachInTree(k.get(), fn);
}
}  // namespace

void RunStatics::Register(std::function<void()> reset) {
    StaticResets().push_back(std::move(reset));
}
// Runs at the start and at the end of a Runtime, both times while Runtime::current_ is set, so a
// reset may use the current runtime.
void RunStatics::ResetAll() {
    // By index: a reset may touch a static that registers itself on first use.
    auto& resets = StaticResets();
    for (size_t i = 0; i < resets.size(); ++i) resets[i]();
}

Runtime::Runtime()
    : tweens_(std::make_unique<TweenSystem>(*this)),
      ui_(std::make_unique<UIEventSystem>(*this)),
      persistent_(std::make_unique<Scene>()) {
    assert(!Runtime::current_ && "only one Runtime at a time");
    Runtime::current_ = this;
    // This scene is kept outside scenes_, so a Single load does not drop it and loadedScenes does
    // not list it.
    persistent_->name = "DontDestroyOnLoad";
    persistent_->handle = -1;
    persistent_->isLoaded = true;
    RunStatics::ResetAll();
}

Runtime::~Runtime() {
    // Routines first: their frames may refer to the components about to go.
    for (auto& r : routines_)
        if (r.state->handle) {
            // A RoutineHandle may still share this state, so the handle is cleared once its frame
            // is gone.
            r.state->handle.destroy();
            r.state->handle = nullptr;
        }
    routines_.clear();
    std::vector<Ref<GameObject>> roots;
    for (auto& go : objects_)
        if (!go->transform()->parent()) roots.emplace_back(go.get());
    for (auto& r : roots)
        if (r) DestroyNow(r.get());
    objects_.clear();
    RunStatics::ResetAll();
    Runtime::current_ = nullptr;
}

void Runtime::LogOnce(LogLevel level, const std::string& key, std::string message,
                      std::string context) {
    if (reported_.insert(key).second) log_.Write(level, std::move(message), std::move(context));
}

bool ChecksEnabled() {
    const Runtime* rt = Runtime::CurrentOrNull();
    return rt && rt->developmentBuild;
}

// The place alone is the key, so a check at Foo.cpp:12 that fails in every frame gives one log
// entry per runtime. ChecksEnabled is false without a runtime, so Runtime::Current() is reached
// only when there is one.
void ReportBrokenCheck(std::string_view condition, std::string_view what, const char* file,
                       int line) {
    if (!ChecksEnabled()) return;
    const std::string place = std::string(file) + ":" + std::to_string(line);
    Runtime::Current().LogOnce(LogLevel::Error, "check " + place,
                               "check failed at " + place + ": " + std::string(condition) + " (" +
                                   std::string(what) + ")");
}

void ReportMissingReceiver(std::string_view kind, std::string_view name,
                           std::string_view receiver) {
    if (!ChecksEnabled()) return;
    std::string text = std::string(kind) + " \"" + std::string(name) + "\" to \"" +
                       std::string(receiver) + "\" has no receiver";
    Runtime::Current().LogOnce(LogLevel::Error, text, text, std::string(receiver));
}

size_t Runtime::NextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

Runtime* Runtime::CurrentOrNull() {
    return Runtime::current_;
}

// ---- objects ----

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    auto go = std::make_shared<GameObject>(std::move(name), this);
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform()->SetParent(parent, false);
    } else {
        // A root made while no scene is active needs a home, so an "Untitled" scene is created and
        // made active. During a build the root goes to the scene being built instead.
        if (!building_ && !activeScene_) {
            auto s = std::make_unique<Scene>();
            s->name = "Untitled";
            s->handle = nextSceneHandle_++;
            s->isLoaded = true;
            activeScene_ = s.get();
            scenes_.push_back(std::move(s));
        }
        raw->scene_ = building_ ? building_ : activeScene_;
    }
    return raw;
}

// updateIndex_ is the component's slot in components_ and also its sort key in both hook lists, so
// hooks run in registration order. A sleeping component takes its slot but joins no hook list
// until ComponentSleepChanged adds it.
void Runtime::AddToLists(Component* c) {
    DAIFUGO_CHECK(c->gameObject() != nullptr, "a registered component belongs to an object");
    c->updateIndex_ = components_.size();
    components_.push_back(c);
    if (c->asleep_) return;
    if (!c->noUpdate_) updates_.Add(c);
    if (!c->noLateUpdate_) lateUpdates_.Add(c);
}

// Leaves gaps instead of erasing, so a pass in progress keeps its positions until CompactLists
// runs.
void Runtime::RemoveFromLists(const Component* c) {
    updates_.Remove(c);
    lateUpdates_.Remove(c);
    needsCompact_ = true;
}

void Runtime::ComponentSleepChanged(Component* c) {
    if (!Registered(c)) return;  // not yet registered: AddToLists reads the state
    if (c->asleep_) {
        RemoveFromLists(c);
    } else {
        // Waking before the next compaction refills the component's own gap. After it the gap is
        // gone, and Add inserts a new entry at the sorted place.
        if (!c->noUpdate_) updates_.Add(c);
        if (!c->noLateUpdate_) lateUpdates_.Add(c);
    }
}

// ---- the lists of a per-frame hook ----

// The first entry whose order is not below `order` (gaps keep their order, so the entries stay
// sorted).
size_t Runtime::HookList::Find(size_t order) const {
    // With orders 2, 5, 9 and order 6: mid 1 holds 5, so lo becomes 2; mid 2 holds 9, so hi
    // becomes 2, and 2 is returned. An order above all entries gives entries_.size().
    size_t lo = 0, hi = entries_.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (entries_[mid].order < order)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void Runtime::HookList::Add(Component* c) {
    const size_t order = c->updateIndex_;
    // A new component comes last.
    if (entries_.empty() || entries_.back().order < order) {
        entries_.push_back({c, order});
        return;
    }
    const size_t at = Find(order);
    if (at < entries_.size() && entries_[at].order == order) {
        entries_[at].c = c;  // its own gap, or already there
        return;
    }
    // With a pass at index 1 of orders 2, 5, 9, adding order 3 inserts at 1 and moves 5 to index
    // 2. cursor_ must follow to 2, or the loop would step onto 5 again and run its hook twice.
    entries_.insert(entries_.begin() + static_cast<long>(at), Entry{c, order});
    // Behind the pass: it runs from the next frame on, and the pass stays where it was.
    if (passing_ && at <= cursor_) ++cursor_;
}

void Runtime::HookList::Remove(const Component* c) {
    const size_t at = Find(c->updateIndex_);
    if (at < entries_.size() && entries_[at].c == c) entries_[at].c = nullptr;
}

// Both callers pass the component count at the start as the limit, so a component registered by a
// hook has an order at or above it and waits for a later frame. entries_ is indexed afresh after
// the hook, because Add may have reallocated or shifted it.
template <class Hook>
void Runtime::HookList::Pass(size_t limit, Hook hook, bool Component::*none) {
    passing_ = true;
    for (cursor_ = 0; cursor_ < entries_.size() && entries_[cursor_].order < limit; ++cursor_) {
        Component* c = entries_[cursor_].c;
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        hook(c);
        // (A component destroyed by its own hook has left the list already.)
        if (entries_[cursor_].c == c && c->*none) entries_[cursor_].c = nullptr;
    }
    passing_ = false;
}

// Reads the new updateIndex_ values, so components_ must be compacted first. That step keeps the
// relative order, and so these entries stay sorted.
void Runtime::HookList::Compact() {
    size_t j = 0;
    for (const Entry& e : entries_)
        if (e.c) entries_[j++] = {e.c, e.c->updateIndex_};
    entries_.resize(j);
}

// While a scene is being built, waking is left to ActivateScene, so that an Awake finds the whole
// scene in place.
void Runtime::RegisterComponent(Component* c) {
    AddToLists(c);
    if (!building_ && c->gameObject()->activeInHierarchy()) WakeComponent(c);
}

// Takes a component as far as its state allows: Awake once, OnEnable once per enabling, then a
// place in the queue for Start. Each flag is set before its hook, so a hook that leads back here
// does not run itself again.
void Runtime::WakeComponent(Component* c) {
    auto& pendingStart = pendingStart_;
    Ref<Component> ref(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed its own component or marked it for destruction; then neither
        // OnEnable nor Start follows.
        if (!ref || c->IsDestroyPending()) return;
    }
    if (c->enabled_ && !c->enableCalled_ && c->gameObject()->activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
        if (!ref) return;
    }
    if (!c->started_ && c->enabled_) pendingStart.push_back(ref);
}

// Walks a copy of the component list, because a hook may add or remove components. The copied
// shared_ptrs also keep a removed one alive until the loop ends.
void Runtime::WakeIfReady(GameObject* go) {
    if (building_ || !go->activeInHierarchy()) return;
    for (auto& c : std::vector<std::shared_ptr<Component>>(go->components_))
        if (!c->IsDestroyed()) WakeComponent(c.get());
}

void Runtime::OnActivated(GameObject* go) {
    if (building_) return;
    ForEachInTree(go, [&](GameObject* g) {
        if (g->activeInHierarchy()) WakeIfReady(g);
    });
}

// Routines stop even for components that are not enabled, and reactivation does not restart them.
// enableCalled_ pairs the hooks, so OnDisable runs only after an OnEnable.
void Runtime::OnDeactivated(GameObject* go) {
    ForEachInTree(go, [&](GameObject* g) {
        for (auto& c : std::vector<std::shared_ptr<Component>>(g->components_)) {
            StopRoutines(c.get());
            if (c->enableCalled_ && !c->IsDestroyed()) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    });
}

// Before Awake there is nothing to do, as WakeComponent reads enabled_ later. Unlike deactivating
// the object, disabling a component leaves its routines running.
void Runtime::ComponentEnabledChanged(Component* c) {
    if (!c->awoken_ || !c->gameObject()->activeInHierarchy()) return;
    if (c->enabled_) {
        WakeComponent(c);
    } else if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

// Works in stages: the object tree, the components, the references between them, then placement
// and waking. References can be re-pointed only once ctx.map is complete, and no Awake may run
// before that, or it could follow a reference into the original.
GameObject* Runtime::Instantiate(const GameObject* original, Transform* parent,
                                 bool worldPositionStays) {
    if (!original || original->IsDestroyed()) return nullptr;
    CloneContext ctx;
    CloneContext* saved = CloneContext::current;
    CloneContext::current = &ctx;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // Objects first (no components yet, so no lifecycle hooks run).
    std::function<GameObject*(const GameObject*, Transform*)> copyTree =
        [&](const GameObject* src, Transform* p) -> GameObject* {
        auto go = std::make_shared<GameObject>(src->name_, this);
        GameObject* raw = go.get();
        objects_.push_back(std::move(go));
        raw->tag_ = src->tag_;
        raw->layer_ = src->layer_;
        raw->activeSelf_ = src->activeSelf_;
        Transform& t = raw->transform_;
        const Transform& st = src->transform_;
        t.localPosition_ = st.localPosition_;
        t.localRotation_ = st.localRotation_;
        t.localScale_ = st.localScale_;
        t.eulerHint_ = st.eulerHint_;
        t.eulerHintValid_ = st.eulerHintValid_;
        if (p) {
            t.parent_ = p;
            p->children_.push_back(&t);
        }
        ctx.map[src] = raw;
        pairs.emplace_back(src, raw);
        for (Transform* ch : st.children_)
            if (!ch->gameObject()->IsDestroyed()) copyTree(ch->gameObject(), &t);
        return raw;
    };
    GameObject* root = copyTree(original, nullptr);
    root->RefreshActive();
    root->scene_ = building_ ? building_ : (activeScene_ ? activeScene_ : nullptr);
    // Components, copied member by member; references are re-pointed below.
    std::vector<Component*> added;
    for (auto& [src, dst] : pairs)
        for (auto& c : src->components_) {
            if (c->IsDestroyed()) continue;
            if (!c->cloneFn_) {
                log_.Write(LogLevel::Warning, "component cannot be copied; skipped", src->name_);
                continue;
            }
            auto copy = c->cloneFn_(*c);
            copy->owner_ = dst;
            ctx.map[c.get()] = copy.get();
            added.push_back(copy.get());
            dst->components_.push_back(std::move(copy));
        }
    ctx.Fixup();
    CloneContext::current = saved;

    // Placement.
    Transform* rt = root->transform();
    if (parent) {
        if (worldPositionStays) {
            // The original's world position and rotation are read first and set again after
            // parenting, so the copy stands where the original does. Scale is not adjusted.
            const Vector3 wp = original->transform()->position();
            const Quaternion wr = original->transform()->rotation();
            rt->SetParent(parent, false);
            rt->SetPosition(wp);
            rt->SetRotation(wr);
        } else {
            rt->SetParent(parent, false);
        }
    } else if (original->transform()->parent()) {
        // The copied local values were relative to the original's parent, so a copy without a
        // parent takes the world values: with a plain parent at x 10 and local x 2, it is placed
        // at x 12.
        rt->SetPosition(original->transform()->position());
        rt->SetRotation(original->transform()->rotation());
    }
    // Register and wake, pre-order.
    for (Component* c : added) AddToLists(c);
    if (!building_) {
        for (auto& [src, dst] : pairs)
            if (dst->activeInHierarchy())
                for (auto& c : std::vector<std::shared_ptr<Component>>(dst->components_))
                    if (!c->IsDestroyed()) WakeComponent(c.get());
    }
    return root;
}

// Without a delay the object is marked now and queued at minus infinity, so the next
// RunEndOfFrameDestroys takes it. With a delay it stays unmarked while it waits: Destroy(obj, 2)
// at time 10 is due once scaled time reaches 12.
void Runtime::Destroy(Object* obj, float delay) {
    if (!obj || obj->IsDestroyPending()) return;
    if (delay <= 0) obj->destroyPending_ = true;
    destroyQueue_.push_back(
        {RefBase(obj), delay <= 0 ? -std::numeric_limits<double>::infinity() : time_.time + delay});
}

void Runtime::DestroyImmediate(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyComponentNow(c);
}

// Closing hooks match earlier ones: OnDisable only after OnEnable, OnDestroy only after Awake. The
// slot in components_ becomes null instead of being erased, so the other components' updateIndex_
// values stay valid until CompactLists.
void Runtime::TearDownComponent(Component* c) {
    if (c->destroyed_) return;
    StopRoutines(c);
    Ref<Component> ref(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    RemoveFromLists(c);
    if (Registered(c)) components_[c->updateIndex_] = nullptr;
}

void Runtime::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    TearDownComponent(c);
    auto& v = go->components_;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
}

// Children go before their parent, and each takes itself out of the parent's child list, hence the
// copy of that list. destroyPending_ is set first, so Destroy and Find ignore the object while its
// hooks run.
void Runtime::DestroyNow(GameObject* go) {
    if (go->destroyed_) return;
    go->destroyPending_ = true;
    std::vector<Ref<GameObject>> kids;
    for (Transform* ch : go->transform()->children()) kids.emplace_back(ch->gameObject());
    for (auto& k : kids)
        if (k) DestroyNow(k.get());
    for (auto& c : std::vector<std::shared_ptr<Component>>(go->components_))
        TearDownComponent(c.get());
    tweens_->StopAll(go);
    Transform* t = go->transform();
    if (t->parent_) {
        auto& s = t->parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), t), s.end());
        t->parent_ = nullptr;
    }
    go->destroyed_ = true;
    // Release last: the shared_ptr keeps `go` alive until here.
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == go; });
    if (it != objects_.end()) {
        // The entry leaves objects_ before the components are released, and they are released
        // while their owner still exists.
        std::shared_ptr<GameObject> keep = std::move(*it);
        objects_.erase(it);
        keep->components_.clear();
    }
}

// Moves the root and not just go, because a Single load tests the scene of roots. The whole tree
// is kept.
void Runtime::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* root = go->transform()->root();
    root->gameObject()->scene_ = persistent_.get();
}

// A single name matches an active object at any depth, the earliest in objects_ first. With a
// further slash the first part must name a root: "/UI/Panel" loses its leading slash, matches the
// root "UI" and asks its transform for "Panel". If that fails, other roots of the same name are
// tried.
GameObject* Runtime::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& go : objects_) {
        if (go->IsDestroyPending() || go->name() != first) continue;
        if (slash == std::string_view::npos) {
            if (go->activeInHierarchy()) return go.get();
            continue;
        }
        if (go->transform()->parent()) continue;
        if (Transform* t = go->transform()->Find(path.substr(slash + 1)))
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& go : objects_)
        if (!go->IsDestroyed()) out.push_back(go.get());
    return out;
}

// ---- routines ----

RoutineHandle Runtime::StartRoutine(Component* owner, Routine r) {
    // Takes the frame away from r, whose destructor would otherwise destroy it.
    auto state = r.release();
    if (!state || !state->handle) return {};
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
        log_.Write(LogLevel::Warning, "routine not started: its object is inactive",
                   owner ? owner->name() : "");
        state->handle.destroy();
        state->handle = nullptr;
        state->stopped = true;
        return RoutineHandle(state);
    }
    // Listed before the first resume, so that a StopRoutines call from inside the routine finds
    // it. The code up to the first wait runs right here, not in the next RunRoutines.
    routines_.push_back({RefBase(owner), owner, state});
    state->startFrame = time_.frameCount;
    state->handle.resume();
    return RoutineHandle(state);
}

// Only sets a mark, and RunRoutines destroys the frame later, because the caller may be the
// routine itself. A null `only` stops all routines of the owner.
void Runtime::StopRoutines(Component* owner, const RoutineState* only) {
    for (auto& r : routines_)
        if (r.ownerRaw == owner && (!only || r.state.get() == only)) r.state->stopped = true;
}

void Runtime::RunRoutines() {
    // Routines started during the loop lie beyond n and are first looked at in a later call. The
    // shared copy of the state stays valid if routines_ grows meanwhile.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        auto state = routines_[i].state;
        if (state->done || state->stopped) continue;
        auto* owner = static_cast<Component*>(routines_[i].owner.getObject());
        if (!owner || !owner->gameObject()->activeInHierarchy()) {
            state->stopped = true;
            continue;
        }
        bool ready = false;
        const Wait& w = state->wait;
        switch (w.kind) {
            case Wait::Kind::NextFrame:
                // startFrame is the frame of the last resume: a routine resumed in frame 10 is
                // ready again in frame 11.
                ready = time_.frameCount > state->startFrame;
                break;
            case Wait::Kind::ScaledUntil:
                ready = time_.time >= w.until;
                break;
            case Wait::Kind::RealUntil:
                ready = time_.unscaledTime >= w.until;
                break;
            case Wait::Kind::Predicate:
                ready = !w.ready || w.ready();
                break;
            case Wait::Kind::Other:
                // A stopped routine releases its waiters just like a finished one, and an empty
                // handle does not wait on anything.
                ready = !w.other || w.other->done || w.other->stopped;
                break;
        }
        if (!ready) continue;
        state->startFrame = time_.frameCount;
        state->handle.resume();
    }
    // Finished and stopped routines go (their frames are destroyed here, never while running).
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](RoutineEntry& r) {
        if (!r.state->done && !r.state->stopped) return false;
        if (r.state->handle) {
            r.state->handle.destroy();
            r.state->handle = nullptr;
        }
        return true;
    });
    routines_.erase(it, routines_.end());
}

// ---- frame ----

int Runtime::AddFrameStep(FramePhase phase, std::function<void()> step) {
    steps_.push_back({nextStepToken_, phase, std::move(step)});
    return nextStepToken_++;
}

// Empties the slot instead of erasing it, so the indexes used by RunSteps stay valid when a step
// removes itself.
void Runtime::RemoveFrameStep(int token) {
    for (auto& s : steps_)
        if (s.token == token) s.fn = nullptr;
}

void Runtime::RunSteps(FramePhase phase) {
    for (size_t i = 0; i < steps_.size(); ++i)
        if (steps_[i].phase == phase && steps_[i].fn) {
            // Called through a copy, since a step may add steps and reallocate steps_, or remove
            // itself and so clear the stored function while it runs.
            auto fn = steps_[i].fn;
            fn();
        }
}

// A Start can wake further components, so batches are taken until the queue is empty, at most 64
// per call; the rest stays queued. An entry skipped because its component is disabled is dropped,
// and WakeComponent queues it again on enabling.
void Runtime::RunStarts() {
    for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c || c->started_ || !c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Runtime::Tick(float dt) {
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;

    RunStarts();
    ProcessInput();
    RunSteps(FramePhase::Input);
    RunSteps(FramePhase::Network);
    RunRoutines();

    // A component found to have the empty default leaves that hook's list.
    updates_.Pass(
        components_.size(), [](Component* c) { c->Update(); }, &Component::noUpdate_);
    tweens_->Step();
    RunSteps(FramePhase::PostUpdate);
    lateUpdates_.Pass(
        components_.size(), [](Component* c) { c->LateUpdate(); }, &Component::noLateUpdate_);
    RunEndOfFrameDestroys();
    ActivatePendingScenes();
    CompactLists();
    RunSteps(FramePhase::Commit);
    RunSteps(FramePhase::Render);
}

// An entry leaves the queue before its object is destroyed, because hooks may call Destroy and
// grow the queue; what they add is met by this same loop. Delays follow scaled time, so they stand
// still at timeScale 0.
void Runtime::RunEndOfFrameDestroys() {
    for (size_t i = 0; i < destroyQueue_.size();) {
        if (destroyQueue_[i].at > time_.time) {
            ++i;
            continue;
        }
        Object* o = destroyQueue_[i].target.getObject();
        destroyQueue_.erase(destroyQueue_.begin() + static_cast<long>(i));
        if (!o) continue;
        DestroyImmediate(o);
    }
}

// From A, null, C, component C moves to slot 1 and its updateIndex_ goes from 2 to 1; the hook
// lists then take over the new index. Must not run during a pass, whose limit and cursor rely on
// the old indexes.
void Runtime::CompactLists() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    size_t j = 0;
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]) {
            components_[j] = components_[i];
            components_[j]->updateIndex_ = j;
            ++j;
        }
    components_.resize(j);
    updates_.Compact();
    lateUpdates_.Compact();
}

void Runtime::SendApplicationPause(bool paused) {
    for (Component* c : std::vector<Component*>(components_))
        if (c && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    // Like a device engine, the preferences reach their file when the application pauses.
    if (paused) Prefs::Save();
}

void Runtime::SendApplicationFocus(bool focused) {
    for (Component* c : std::vector<Component*>(components_))
        if (c && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void Runtime::DeliverQuit() {
    if (quitDelivered_) return;
    // Set before the hooks, so a repeated or nested call delivers nothing.
    quitDelivered_ = true;
    for (Component* c : std::vector<Component*>(components_))
        if (c && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationQuit();
    Prefs::Save();
}

// ---- scenes ----

// Queues a load; frame 0 means "at the end of this frame". Unknown names are refused.
std::shared_ptr<AsyncOperation> Runtime::QueueLoad(const std::string& name, LoadSceneMode mode,
                                                   uint64_t requestFrame) {
    if (!SceneManager::IsRegistered(name)) {
        log_.Write(LogLevel::Error,
                   "Scene '" + name + "' couldn't be loaded because it is not registered.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    op->mode_ = mode;
    op->requestFrame_ = requestFrame;
    pendingLoads_.push_back(op);
    return op;
}

// True means that the load was queued, not that the scene is there on return.
bool Runtime::LoadScene(const std::string& name, LoadSceneMode mode) {
    return QueueLoad(name, mode, 0) != nullptr;
}

// Passes the current frame number, so a load requested in frame 10 is activated in frame 11 at the
// earliest.
std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode) {
    return QueueLoad(name, mode, time_.frameCount);
}

void Runtime::ActivatePendingScenes() {
    while (!pendingLoads_.empty()) {
        auto op = pendingLoads_.front();
        if (op->requestFrame_ != 0 && time_.frameCount <= op->requestFrame_) break;
        op->progress_ = 0.9f;
        if (!op->allowSceneActivation) break;  // held: later loads wait behind it
        // Taken off the queue first, since hooks of the new scene may queue more loads. A
        // LoadScene made there is activated by this same loop.
        pendingLoads_.erase(pendingLoads_.begin());
        ActivateScene(op->name_, op->mode_, op.get());
    }
}

void Runtime::ActivateScene(const std::string& name, LoadSceneMode mode, AsyncOperation* op) {
    const SceneBuilder* builder = SceneManager::FindBuilder(name);
    if (!builder) {
        op->failed_ = true;
        op->done_ = true;
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // Roots in persistent_ survive with their trees. The others are held by Ref, because the
        // hooks of one may destroy another.
        std::vector<Ref<GameObject>> roots;
        for (auto& go : objects_)
            if (!go->transform()->parent() && go->scene_ != persistent_.get())
                roots.emplace_back(go.get());
        for (auto& r : roots)
            if (r) DestroyNow(r.get());
        for (auto& s : scenes_) s->isLoaded = false;
        scenes_.clear();
        activeScene_ = nullptr;
    }
    auto scene = std::make_unique<Scene>();
    scene->name = name;
    scene->handle = nextSceneHandle_++;
    scene->isLoaded = true;
    Scene* s = scene.get();
    scenes_.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = s;

    const size_t firstNew = objects_.size();
    // While this is set, new roots join this scene and RegisterComponent wakes nothing.
    building_ = s;
    (*builder)(*s);
    // Cleared before the waking below, so objects created by an Awake wake at once and their roots
    // go to activeScene_, which after an additive load may be another scene.
    building_ = nullptr;
    // Every awake (and enable) of the scene, in creation order, before any start.
    std::vector<Ref<GameObject>> created;
    for (size_t i = firstNew; i < objects_.size(); ++i) created.emplace_back(objects_[i].get());
    for (auto& r : created)
        if (GameObject* go = r.get())
            if (go->activeInHierarchy())
                for (auto& c : std::vector<std::shared_ptr<Component>>(go->components_))
                    if (!c->IsDestroyed()) WakeComponent(c.get());
    op->progress_ = 1;
    op->done_ = true;
}

std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

}  // namespace engine
