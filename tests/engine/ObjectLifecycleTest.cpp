/*
 * Pins down when an object's hooks run, what destroying, searching, messaging and cloning do to
 * it, and how transforms combine. Small components record what reaches them, in a shared call log
 * or in their own fields, while the test bodies create objects, change them and step frames of
 * 1/64 s. Most hook checks compare whole call lists, so an extra call fails them as surely as a
 * missing or misplaced one. The log is emptied between phases so that a check sees only the step
 * before it.
 */
#include <engine/Runtime.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

using namespace engine;

namespace {

// Global because the hooks of all probes append to one list, which is what makes the order between
// different objects visible. It outlives a single test, so the fixture empties it first.
std::vector<std::string> g_calls;

// Records every hook it sees as "<object>.<hook>".
class Probe : public Component {
public:
    void Awake() override { g_calls.push_back(name() + ".Awake"); }
    void OnEnable() override { g_calls.push_back(name() + ".OnEnable"); }
    void Start() override { g_calls.push_back(name() + ".Start"); }
    void Update() override { g_calls.push_back(name() + ".Update"); }
    void LateUpdate() override { g_calls.push_back(name() + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(name() + ".OnDestroy"); }
};

class LifecycleTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(LifecycleTest, SceneWakesEveryObjectBeforeAnyStart) {
    SceneManager::Register("LifecycleA", [](Scene&) {
        // Inside a scene's builder AddComponent wakes nothing yet. Both objects are built first,
        // and the hooks run when the scene is activated.
        GameObject::Create("a")->AddComponent<Probe>();
        GameObject::Create("b")->AddComponent<Probe>();
    });
    ASSERT_TRUE(SceneManager::LoadScene("LifecycleA"));
    Frames(1);  // activation happens at the end of the frame
    // Waking goes object by object: a gets Awake and OnEnable before b gets its Awake. No Start is
    // in the list, as that waits for the next frame.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_calls.clear();
    Frames(1);
    // Within a frame the hooks run pass by pass, not object by object: both Starts, then both
    // Updates, then both LateUpdates, with a ahead of b in each pass.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",
                                                 "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, RuntimeObjectWakesAtOnceAndStartsNextFrame) {
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Probe>();
    // Outside a scene load the two waking hooks run inside AddComponent itself, so they are logged
    // before any frame has passed.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls.front(), "x.Start");
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child's own flag stays on. It is the inactive parent that holds back its Awake, even
    // though the component is added and two frames go by.
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Probe>();
    Frames(2);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    // SetActive runs the hooks of the objects below before it returns, so no frame is needed
    // between the call and the check.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
    auto* p = GameObject::Create("d")->AddComponent<Probe>();
    // The probe has already had Awake and OnEnable in AddComponent, but not its Start. This call
    // logs an OnDisable, which the clear below drops.
    p->SetEnabled(false);
    g_calls.clear();
    Frames(2);
    EXPECT_TRUE(g_calls.empty());
    p->SetEnabled(true);
    Frames(1);
    // OnEnable comes from SetEnabled, the other three from the single frame. Awake is not
    // repeated, and the Start that was held back while disabled still comes ahead of the first
    // Update.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"d.OnEnable", "d.Start", "d.Update", "d.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndRefsReadAbsent) {
    GameObject* go = GameObject::Create("victim");
    auto* probe = go->AddComponent<Probe>();
    GameObject* child = GameObject::Create("kid", go->transform());
    // The refs are taken while everything is alive, so they can be asked after the frame in which
    // the raw pointers stop being usable.
    Ref<GameObject> ref(go), childRef(child);
    Ref<Probe> probeRef(probe);
    // Gets the probe's Start out of the way, so the list checked at the end holds just the
    // object's last frame.
    Frames(1);
    g_calls.clear();
    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(ref);
    // Destroying the object takes its children and components with it, though neither was passed
    // to Destroy.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(ref.get(), nullptr);
    // An object marked for destruction still gets its Update and LateUpdate in that frame. Only
    // then come OnDisable and OnDestroy, in that order.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"victim.Update", "victim.LateUpdate",
                                                 "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("later");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    Frames(31);  // 31/64 s < 0.5 s
    EXPECT_TRUE(ref);
    // Now 33 frames have run, and 33/64 s is about 0.516 s, past the delay. The frame that lands
    // exactly on 0.5 s, the 32nd, is left unchecked.
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyComponentKeepsObject) {
    GameObject* go = GameObject::Create("keep");
    auto* p = go->AddComponent<Probe>();
    // Given a component, Destroy removes that component alone. It too takes effect by the end of
    // the frame, hence the one frame before the checks.
    Object::Destroy(p);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
}

TEST_F(LifecycleTest, FindAndGetComponentsIncludeInactiveOnRequest) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    hidden->AddComponent<Probe>();
    hidden->SetActive(false);
    // Searches by type pass over inactive objects unless the argument is true. The same holds for
    // the search below one object and for the one across the runtime.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(rt->FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(rt->FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    // The two searches by name differ: GameObject::Find skips the inactive object, while Find on a
    // parent's transform returns it.
    EXPECT_EQ(root->transform()->Find("hidden")->gameObject(), hidden);
}

// ---- messages ----

class Receiver : public Component {
public:
    // Messages are found by the names bound here, so a handler that is not registered would not be
    // reached by SendMessage. The three handlers differ in what they take: nothing, a string, or
    // the raw Value.
    Receiver() {
        Message("Ping", &Receiver::Ping);
        Message("Say", &Receiver::Say);
        Message("Raw", &Receiver::Raw);
    }
    void Ping() { ++pings; }
    void Say(const std::string& s) { said.push_back(s); }
    void Raw(const Value& v) { last = v; }
    int pings = 0;
    std::vector<std::string> said;
    Value last;
};

TEST_F(LifecycleTest, NamedMessagesReachEveryComponentThatAnswers) {
    GameObject* go = GameObject::Create("r");
    auto* a = go->AddComponent<Receiver>();
    // A second component of the same type on one object. A message does not stop at the first that
    // answers, so both must count the ping.
    auto* b = go->AddComponent<Receiver>();
    EXPECT_TRUE(go->SendMessage("Ping"));
    // The handler takes a string, so the number is converted on the way and arrives as "12".
    EXPECT_TRUE(go->SendMessage("Say", 12));
    EXPECT_TRUE(go->SendMessage("Raw", 2.5f));
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->pings, 1);
    EXPECT_EQ(a->said, std::vector<std::string>{"12"});
    EXPECT_FLOAT_EQ(b->last.AsFloat(), 2.5f);
}

TEST_F(LifecycleTest, MissingReceiverIsIgnoredOrLoggedWhenRequired) {
    GameObject* go = GameObject::Create("nobody");
    EXPECT_FALSE(go->SendMessage("Nothing"));
    // Ignored, but said once in a development build (see ContractTest).
    EXPECT_FALSE(rt->log().Contains("SendMessage Nothing has no receiver!"));
    // The default call leaves this milder line, which names both the message and the object.
    EXPECT_TRUE(rt->log().Contains("message \"Nothing\" to \"nobody\" has no receiver"));
    // The last argument demands a receiver. The result is still false, but the stricter line is
    // now logged, so its absence has to be checked before this call.
    EXPECT_FALSE(go->SendMessage("Nothing", {}, true));
    EXPECT_TRUE(rt->log().Contains("SendMessage Nothing has no receiver!"));
}

TEST_F(LifecycleTest, MessagesSkipInactiveObjects) {
    GameObject* go = GameObject::Create("off");
    auto* r = go->AddComponent<Receiver>();
    go->SetActive(false);
    // The receiver does answer Ping, so the false result comes from the object being inactive and
    // not from a missing handler.
    EXPECT_FALSE(go->SendMessage("Ping"));
    EXPECT_EQ(r->pings, 0);
}

// ---- cloning ----

class Linker : public Component {
public:
    // The fields cover a reference to an object, one to a component, references held in a vector,
    // and a plain value, so that cloning is checked for each of these forms.
    Ref<GameObject> inside, outside;
    Ref<Linker> peer;
    std::vector<Ref<GameObject>> list;
    int value = 0;
};

TEST_F(LifecycleTest, CloneRemapsReferencesInsideTheTreeAndSharesOutsideOnes) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* tmpl = GameObject::Create("tmpl");
    GameObject* child = GameObject::Create("child", tmpl->transform());
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* l = tmpl->AddComponent<Linker>();
    auto* childLinker = child->AddComponent<Linker>();
    l->inside = child;
    l->outside = outside;
    l->peer = childLinker;
    // One entry lies inside the cloned tree and one outside, so the choice between remapping and
    // sharing has to be made per element, not per list.
    l->list = {Ref<GameObject>(child), Ref<GameObject>(outside)};
    l->value = 7;

    GameObject* copy = GameObject::Instantiate(tmpl);
    ASSERT_NE(copy, tmpl);
    auto* cl = copy->GetComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    GameObject* copyChild = copy->transform()->Find("child")->gameObject();
    // A reference to something below the template must lead to its counterpart below the copy. If
    // it still led to the template's child, changes made through the copy would reach the
    // template.
    EXPECT_EQ(cl->inside.get(), copyChild);
    EXPECT_EQ(cl->outside.get(), outside);
    EXPECT_EQ(cl->peer.get(), copyChild->GetComponent<Linker>());
    EXPECT_EQ(cl->list[0].get(), copyChild);
    EXPECT_EQ(cl->list[1].get(), outside);
    EXPECT_EQ(cl->value, 7);
    EXPECT_EQ(copyChild->transform()->localPosition(), Vector3(1, 2, 3));
    // The original is untouched.
    EXPECT_EQ(l->inside.get(), child);
}

TEST_F(LifecycleTest, CloneWakesItsComponents) {
    GameObject* tmpl = GameObject::Create("t");
    tmpl->AddComponent<Probe>();
    // By now the template has run Awake, OnEnable and, through this call, OnDisable. The clear
    // below drops them, so whatever is logged later belongs to the copy.
    tmpl->SetActive(false);
    g_calls.clear();
    GameObject* copy = GameObject::Instantiate(tmpl);
    EXPECT_TRUE(g_calls.empty());  // copied inactive
    copy->SetActive(true);
    // Having been woken is not copied: the copy gets an Awake of its own although the template had
    // one. The copy also keeps the plain name "t", so the log entries look the same for both.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

// ---- transforms ----

TEST_F(LifecycleTest, TransformHierarchyAndReparenting) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 1, 0});
    // The child's local offset is scaled by 2 and then moved by the parent's position: (10 + 2*1,
    // 0 + 2*1, 0) = (12, 2, 0).
    EXPECT_TRUE(Vector3::Approx(child->transform()->position(), {12, 2, 0}));

    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    // The scaled offset (2, 2, 0) turned by 90 degrees about z becomes (-2, 2, 0), and adding (10,
    // 0, 0) gives (8, 2, 0).
    EXPECT_TRUE(Vector3::Approx(child->transform()->position(), {8, 2, 0}));
    EXPECT_FLOAT_EQ(parent->transform()->localEulerAngles().z, 90);

    // Keep world: the child stays where it is.
    child->transform()->SetParent(nullptr, true);
    EXPECT_TRUE(Vector3::Approx(child->transform()->position(), {8, 2, 0}));
    // With no parent left, the child's local values must hold what the parent used to contribute:
    // its turn of 90 degrees and its scale of 2.
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 90, 1e-3);
    EXPECT_TRUE(Vector3::Approx(child->transform()->localScale(), {2, 2, 2}));

    // Keep local values: it moves with its new parent.
    child->transform()->SetLocalPosition({1, 0, 0});
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_TRUE(Vector3::Approx(child->transform()->localPosition(), {1, 0, 0}));
    // Local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (10, 2, 0).
    EXPECT_TRUE(Vector3::Approx(child->transform()->position(), {10, 2, 0}));
}

// A transform keeps its world placement between changes: after any change above it (or to it)
// every world reading is what a computation from the local values gives, bit for bit, and its
// placement stamp changes exactly when the placement may have.
TEST_F(LifecycleTest, KeptWorldPlacementFollowsEveryChangeAboveIt) {
    GameObject* root = GameObject::Create("root");
    GameObject* other = GameObject::Create("other");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    other->transform()->SetLocalPosition({-3, 4, 1});
    mid->transform()->SetLocalPosition({5, 0, 0});
    leaf->transform()->SetLocalPosition({1, 2, 0});
    leaf->transform()->SetLocalEulerAngles({0, 0, 30});
    Transform* t = leaf->transform();

    // The placement from the local values, afresh: from the top of the chain down.
    auto fresh = [](const Transform* x) {
        std::vector<const Transform*> chain;
        // Inserting at the front turns the walk from leaf to root into a list that starts at the
        // root.
        for (const Transform* p = x; p; p = p->parent()) chain.insert(chain.begin(), p);
        Matrix4x4 m = Matrix4x4::TRS(chain[0]->localPosition(), chain[0]->localRotation(),
                                     chain[0]->localScale());
        Quaternion q = chain[0]->localRotation();
        for (size_t i = 1; i < chain.size(); ++i) {
            const Transform* p = chain[i];
            // Grouping matters here: floating-point products can differ in their last bits when
            // grouped differently, and the results are compared exactly. The product is therefore
            // built up from the root, one level at a time.
            m = m * Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale());
            q = q * p->localRotation();
        }
        return std::pair{m, q};
    };
    // Compares without a tolerance, because a kept matrix that is merely close would mean it was
    // not derived the same way as a fresh one.
    auto same = [](const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (a.m[i][j] != b.m[i][j]) return false;
        return true;
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        bool moves;
    };
    // The steps build on each other and their order matters. The last one, for example, counts as
    // no movement only because the step before it took the middle out from under the root.
    const std::vector<Step> steps = {
        {"nothing", [] {}, false},
        {"the root moves",
         [&] {
             root->transform()->SetLocalPosition({0, 7, 0});
         },
         true},
        {"the root turns",
         [&] {
             root->transform()->SetLocalEulerAngles({0, 0, 90});
         },
         true},
        {"the middle scales",
         [&] {
             mid->transform()->SetLocalScale({2, 3, 1});
         },
         true},
        {"the middle turns",
         [&] {
             // The root is turned by 90 degrees at this point, so a world rotation of 45 has to be
             // stored as a local one of -45.
             mid->transform()->SetRotation(Quaternion::Euler({0, 0, 45}));
         },
         true},
        {"the leaf is placed in the world",
         [&] {
             t->SetPosition({9, 9, 0});
         },
         true},
        {"the middle moves to another root, keeping its place",
         [&] { mid->transform()->SetParent(other->transform(), true); }, true},
        {"the middle moves to the first root, keeping its local values",
         [&] { mid->transform()->SetParent(root->transform(), false); }, true},
        {"the middle leaves every parent", [&] { mid->transform()->SetParent(nullptr, false); },
         true},
        {"a root that is no longer above changes",
         [&] {
             root->transform()->SetLocalPosition({100, 0, 0});
         },
         false},
    };
    uint64_t stamp = t->placementStamp();
    for (const Step& step : steps) {
        step.change();
        const auto [m, q] = fresh(t);
        EXPECT_TRUE(same(t->localToWorldMatrix(), m)) << step.name;
        EXPECT_TRUE(same(t->worldToLocalMatrix(), m.InverseAffine())) << step.name;
        EXPECT_EQ(t->position(), m.MultiplyPoint({0, 0, 0})) << step.name;
        const Quaternion r = t->rotation();
        EXPECT_TRUE(r.x == q.x && r.y == q.y && r.z == q.z && r.w == q.w) << step.name;
        // The round trip is compared with the same round trip through the fresh matrices and not
        // with (1, 2, 3), since rounding may keep it from returning exactly there.
        EXPECT_EQ(t->InverseTransformPoint(t->TransformPoint({1, 2, 3})),
                  m.InverseAffine().MultiplyPoint(m.MultiplyPoint({1, 2, 3})))
            << step.name;
        // Checks both directions: a step that moves the leaf must change the stamp, and one that
        // does not must leave it alone, even after all the readings above.
        EXPECT_EQ(t->placementStamp() != stamp, step.moves) << step.name;
        // Carried over so that the next step is measured against this one and not against the
        // start.
        stamp = t->placementStamp();
        EXPECT_NE(stamp, 0u);
    }
}

TEST_F(LifecycleTest, EulerAnglesAreReportedFrom0To360) {
    GameObject* go = GameObject::Create("e");
    go->transform()->SetLocalEulerAngles({0, 0, -30});
    // Angles set directly are wrapped into one turn: -30 + 360 = 330, and below 725 - 2 * 360 = 5.
    EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().z, 330);
    go->transform()->SetLocalEulerAngles({0, 0, 725});
    EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().z, 5);
    go->transform()->SetLocalRotation(Quaternion::Euler({0, 0, -90}));
    // Here the angle has to be worked back out of a quaternion, which costs some precision, hence
    // the tolerance.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 270, 1e-3);
    // Turning about three axes at once shows that both conversions use the same axis order. With
    // different orders the angles would not come back as 20, 40 and 60.
    go->transform()->SetLocalRotation(Quaternion::Euler({20, 40, 60}));
    Vector3 e = go->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 20, 1e-3);
    EXPECT_NEAR(e.y, 40, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParentsAndReparenting) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    GameObject* c = GameObject::Create("c", b->transform());
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    // activeSelf is the object's own flag and ignores its parents, while activeInHierarchy also
    // needs the parents above it to be active.
    EXPECT_TRUE(c->activeSelf());
    a->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    // No flag changes here. Moving below an inactive object is enough to make b, and c beneath it,
    // inactive in the hierarchy.
    b->transform()->SetParent(off->transform(), false);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
    b->transform()->SetParent(nullptr, true);
    EXPECT_TRUE(c->activeInHierarchy());
    // A copy of an inactive tree is inactive until shown.
    GameObject* copy = GameObject::Instantiate(off, a->transform());
    // The new parent a is active, so it is the copied flag of its own that keeps the copy
    // inactive. That is also why the single SetActive below is enough.
    EXPECT_FALSE(copy->activeInHierarchy());
    copy->SetActive(true);
    EXPECT_TRUE(copy->activeInHierarchy());
}

}  // namespace
