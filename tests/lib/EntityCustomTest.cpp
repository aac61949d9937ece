// Creating, copying and taking down scene objects; the keep-alive and one-of-a-kind components.
#include <engine/Resources.h>
#include <engine/Runtime.h>
#include <gtest/gtest.h>

#include "lib/Vell/DontDestroyEntity.h"
#include "lib/Vell/EntityCustom.h"
#include "lib/Vell/UniqueEntity.h"
#include "support/TestSupport.h"

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using engine::Transform;
using engine::Vector3;
using Vell::EntityCustom;
using Vell::UniqueEntity;

namespace {

class EntityCustomTest : public testsupport::RuntimeTest {
protected:
    // A parent at (5, 5, 0) scaled by 2 with a child "child" at local (1, 2, 3) of scale
    // (0.5, 1, 1.5) that has a child "leaf" of its own.
    GameObject* MakeFamily() {
        // The parent is both moved and scaled, so local and world values of the child differ and a
        // mix-up of the two shows.
        GameObject* parent = GameObject::Create("parent");
        parent->transform()->SetLocalPosition({5, 5, 0});
        parent->transform()->SetLocalScale({2, 2, 2});
        GameObject* child = GameObject::Create("child", parent->transform());
        child->transform()->SetLocalPosition({1, 2, 3});
        child->transform()->SetLocalScale({0.5f, 1, 1.5f});
        GameObject::Create("leaf", child->transform());
        return child;
    }
    // Compares with a tolerance and prints both vectors when they differ.
    static void ExpectNear(Vector3 got, Vector3 want) {
        EXPECT_TRUE(Vector3::Approx(got, want)) << got.ToString() << " != " << want.ToString();
    }
};

// ---- CreateFromResources ----

TEST_F(EntityCustomTest, CreateFromResourcesMakesANamedCopyOfTheTemplate) {
    // The builder's own name for the object is not kept: a copy is called after the last part of
    // the path, "Badge".
    engine::Resources::RegisterTemplate("Prefabs/Badge", [] {
        GameObject* go = GameObject::Create("built by hand");
        GameObject::Create("icon", go->transform());
        return go;
    });
    GameObject* a = EntityCustom::CreateFromResources("Prefabs/Badge");
    GameObject* b = EntityCustom::CreateFromResources("Prefabs/Badge");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Badge");
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_NE(a->transform()->Find("icon"), nullptr);
    EXPECT_TRUE(rt->log().entries().empty());
}

TEST_F(EntityCustomTest, CreateFromResourcesReportsAMissingPathOrAnotherKindOfAsset) {
    EXPECT_EQ(EntityCustom::CreateFromResources("Prefabs/Nothing"), nullptr);
    engine::Resources::RegisterText("Texts/Readme", "hello");
    // The path exists here but holds text, so the message is a different one from that for a
    // missing path.
    EXPECT_EQ(EntityCustom::CreateFromResources("Texts/Readme"), nullptr);
    ASSERT_EQ(rt->log().entries().size(), 2u);
    EXPECT_EQ(rt->log().entries()[0].message,
              "Templateが存在しないか、Pathが間違っています。\nPath : Prefabs/Nothing");
    EXPECT_EQ(rt->log().entries()[1].message, "指定されたTemplateはEntityではありません。");
}

// ---- Destroy ----

TEST_F(EntityCustomTest, DestroyWithTimeHidesAtOnceAndRemovesLater) {
    GameObject* child = MakeFamily();
    // Turns false once the object is gone. The raw pointer gives no such sign and must not be used
    // after the last frame.
    Ref<GameObject> ref = child;
    EntityCustom::Destroy(child, 2);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(child->name(), "__DestroyEntity");
    EXPECT_EQ(child->transform()->parent(), nullptr);
    // Besides being switched off, the object is renamed, taken from its parent and set to zero
    // scale and position, all within the call. Its old parent therefore has no children from this
    // moment, long before the removal.
    EXPECT_EQ(child->transform()->localScale(), Vector3::zero());
    EXPECT_EQ(child->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(GameObject::Find("parent")->transform()->childCount(), 0);
    Frames(127);  // 127/64 s: not yet two seconds
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(EntityCustomTest, DestroyWithTimeFollowsTheTimeScale) {
    Ref<GameObject> ref = MakeFamily();
    // Game time runs twice as fast, so one second takes 32 frames: 31 * 2/64 is just short of 1,
    // and 32 * 2/64 reaches it.
    engine::Time::SetTimeScale(2);
    EntityCustom::Destroy(ref.get(), 1);
    Frames(31);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(EntityCustomTest, DestroyWithTimeIgnoresAnAbsentObject) {
    EntityCustom::Destroy(nullptr, 1);
    Ref<GameObject> gone = GameObject::Create("gone");
    engine::Object::DestroyImmediate(gone.get());
    // Goes through the Ref, since the object itself was removed one line earlier. Both this and a
    // plain null are passed over without a log entry.
    EntityCustom::Destroy(gone.get(), 1);
    Frames(1);
    EXPECT_TRUE(rt->log().entries().empty());
}

TEST_F(EntityCustomTest, PlainDestroyLeavesTheObjectAsItIsUntilTheEndOfTheFrame) {
    GameObject* child = MakeFamily();
    Ref<GameObject> ref = child;
    EntityCustom::Destroy(child);
    // Without a time the call changes nothing by itself: state, name and parent stay until the
    // frame ends.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(child->name(), "child");
    EXPECT_NE(child->transform()->parent(), nullptr);
    Frames(1);
    EXPECT_FALSE(ref);
}

// ---- Clone ----

TEST_F(EntityCustomTest, CloneOfAChildIsASiblingWithTheSameLocalValues) {
    GameObject* child = MakeFamily();
    Transform* parent = child->transform()->parent();
    GameObject* elsewhere = GameObject::Create("elsewhere");
    elsewhere->transform()->SetLocalPosition({-3, 0, 0});
    // A scale unlike the parent's 2. A copy that kept its world scale of (1, 2, 3) would get
    // (0.25, 0.5, 0.75) here instead of the original's local values.
    elsewhere->transform()->SetLocalScale({4, 4, 4});

    // The copies are all made while this list is filled, before the first check, so the child
    // count below sees them together.
    struct Case {
        const char* what;
        GameObject* copy;
        Transform* wantParent;
    } cases[] = {
        {"no parent given", EntityCustom::Clone(child), parent},
        {"absent object parent", EntityCustom::Clone(child, static_cast<GameObject*>(nullptr)),
         parent},
        {"absent transform parent", EntityCustom::Clone(child, static_cast<Transform*>(nullptr)),
         parent},
        {"object parent", EntityCustom::Clone(child, elsewhere), elsewhere->transform()},
        {"transform parent", EntityCustom::Clone(child, elsewhere->transform()),
         elsewhere->transform()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.copy, nullptr);
        EXPECT_NE(c.copy, child);
        EXPECT_EQ(c.copy->name(), "child");
        EXPECT_EQ(c.copy->transform()->parent(), c.wantParent);
        ExpectNear(c.copy->transform()->localPosition(), {1, 2, 3});
        ExpectNear(c.copy->transform()->localScale(), {0.5f, 1, 1.5f});
        EXPECT_NE(c.copy->transform()->Find("leaf"), nullptr);
    }
    // The original and the three copies made with no parent or a null one; the other two went to
    // elsewhere.
    EXPECT_EQ(parent->childCount(), 4);
    EXPECT_EQ(EntityCustom::Clone(nullptr), nullptr);
}

// ---- DontDestroyEntity and UniqueEntity ----

TEST_F(EntityCustomTest, DontDestroyEntityKeepsItsObjectThroughSceneLoads) {
    SceneManager::Register("LibKeepAlive", [](Scene&) {
        GameObject::Create("kept")->AddComponent<Vell::DontDestroyEntity>();
        GameObject::Create("dropped");
    });
    SceneManager::Register("LibKeepAliveNext", [](Scene&) {});
    SceneManager::LoadScene("LibKeepAlive");
    Frames(1);
    // Held as Refs because one of the two objects does not outlive the next load, and a raw
    // pointer to it could not be tested.
    Ref<GameObject> kept = GameObject::Find("kept");
    Ref<GameObject> dropped = GameObject::Find("dropped");
    SceneManager::LoadScene("LibKeepAliveNext");
    Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

TEST_F(EntityCustomTest, SecondUniqueEntityInOneSceneIsGoneAfterTheFrame) {
    SceneManager::Register("LibUnique", [](Scene&) {
        GameObject::Create("first")->AddComponent<UniqueEntity>();
        GameObject::Create("second")->AddComponent<UniqueEntity>();
    });
    SceneManager::LoadScene("LibUnique");
    Frames(1);
    Ref<GameObject> first = GameObject::Find("first");
    ASSERT_TRUE(first);
    Ref<GameObject> second;
    // Walks all objects the runtime holds, among which the second still is after the first frame,
    // with its removal pending.
    for (GameObject* go : rt->AllObjects())
        if (go->name() == "second") second = go;
    ASSERT_TRUE(second);
    // With exactly one component on the object, front() below is sure to be the UniqueEntity.
    ASSERT_EQ(second->components().size(), 1u);
    EXPECT_FALSE(second->components().front()->enabled());
    EXPECT_TRUE(second->components().front()->IsDestroyPending());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(UniqueEntity::Instance(), first->GetComponent<UniqueEntity>());
}

TEST_F(EntityCustomTest, UniqueEntityKeptAliveRemovesTheNextScenesCopy) {
    SceneManager::Register("LibUniqueStart", [](Scene&) {
        GameObject* go = GameObject::Create("system");
        go->AddComponent<Vell::DontDestroyEntity>();
        go->AddComponent<UniqueEntity>();
    });
    SceneManager::Register("LibUniqueAgain", [](Scene&) {
        GameObject* go = GameObject::Create("system again");
        // The copy is kept alive through loads as well, so only its UniqueEntity can be what
        // removes it.
        go->AddComponent<Vell::DontDestroyEntity>();
        go->AddComponent<UniqueEntity>();
    });
    SceneManager::LoadScene("LibUniqueStart");
    Frames(1);
    Ref<GameObject> system = GameObject::Find("system");
    SceneManager::LoadScene("LibUniqueAgain");
    // Two frames, as in the test above: the rejected object still exists after the first and is
    // gone after the second.
    Frames(2);
    EXPECT_TRUE(system);
    EXPECT_EQ(GameObject::Find("system again"), nullptr);
    // Counts everything in the runtime, so a leftover under any name would show too.
    EXPECT_EQ(rt->AllObjects().size(), 1u);
}

}  // namespace
