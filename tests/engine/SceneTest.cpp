/*
 * Checks scene loading, coroutines, scaled time and the random source by stepping frames of 1/64 s
 * and looking at what exists or was recorded after each step. Scenes are registered once by name
 * and then loaded by the tests, with the change showing only after a frame has run. The coroutine
 * tests use small components that note how far their routines have come, so a routine resumed too
 * early or too late shows up as a wrong frame number or stage.
 */
#include <engine/Runtime.h>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace engine;

namespace {

class Marker : public Component {
public:
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

class SceneTest : public testsupport::RuntimeTest {
protected:
    // GoogleTest runs this once before the suite's first test, so the tests below can load these
    // scenes by name without registering them again.
    static void SetUpTestSuite() {
        SceneManager::Register("SceneOne",
                               [](Scene&) { GameObject::Create("one")->AddComponent<Marker>(); });
        SceneManager::Register("SceneTwo",
                               [](Scene&) { GameObject::Create("two")->AddComponent<Marker>(); });
        SceneManager::Register("Page", [](Scene&) { GameObject::Create("page"); });
    }
    void SetUp() override { Marker::awakes = 0; }
};

TEST_F(SceneTest, LoadReplacesTheSceneAndKeepsSurvivors) {
    SceneManager::LoadScene("SceneOne");
    Frames(1);
    ASSERT_NE(GameObject::Find("one"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "SceneOne");
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    // Both refs are taken before the load, so that afterwards they can tell which object survived
    // it.
    Ref<GameObject> keepRef(keeper), oneRef(GameObject::Find("one"));

    SceneManager::LoadScene("SceneTwo");
    Frames(1);
    EXPECT_FALSE(oneRef);
    EXPECT_TRUE(keepRef);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "SceneTwo");
    // Surviving is a matter of scene membership: the kept object now belongs to the persistent
    // scene, which the load does not replace.
    EXPECT_EQ(keeper->scene(), rt->persistentScene());
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndTheCurrentOneStays) {
    SceneManager::LoadScene("SceneOne");
    Frames(1);
    // An unknown name is refused in the call itself, with false or a null operation. The frames
    // that follow show that no load was left pending.
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "SceneOne");
    EXPECT_NE(GameObject::Find("one"), nullptr);
    EXPECT_TRUE(rt->log().Contains("NoSuchScene"));
}

TEST_F(SceneTest, BackgroundLoadHoldsActivationUntilAllowed) {
    SceneManager::LoadScene("SceneOne");
    Frames(1);
    auto op = SceneManager::LoadSceneAsync("SceneTwo");
    ASSERT_NE(op, nullptr);
    // Has to be set before the next frame runs, or the scene could be activated in it.
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_FALSE(op->isDone());
    // Progress stops at 0.9 while activation is held back, so waiting for 1.0 before allowing it
    // would not end.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_NE(GameObject::Find("one"), nullptr);
    EXPECT_EQ(GameObject::Find("two"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_EQ(GameObject::Find("one"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("SceneOne");
    Frames(1);
    auto op = SceneManager::LoadSceneAsync("Page", LoadSceneMode::Additive);
    Frames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("one"), nullptr);
    EXPECT_NE(GameObject::Find("page"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "SceneOne");
    // The two are SceneOne, which stays active, and Page beside it.
    EXPECT_EQ(SceneManager::loadedScenes().size(), 2u);
}

// ---- routines ----

class Runner : public Component {
public:
    std::vector<uint64_t> frames;
    Routine Count() {
        frames.push_back(Time::frameCount());
        co_await NextFrame();
        frames.push_back(Time::frameCount());
        co_await WaitForSeconds(0.25f);
        frames.push_back(Time::frameCount());
    }
};

TEST_F(SceneTest, RoutinesResumeOncePerFrameAndEndWithTheirOwner) {
    GameObject* go = GameObject::Create("runner");
    auto* r = go->AddComponent<Runner>();
    Frames(1);  // frame 1
    r->StartCoroutine(r->Count());
    // StartCoroutine runs the body at once up to its first co_await, so frame 1 is recorded
    // without another frame passing.
    EXPECT_EQ(r->frames, (std::vector<uint64_t>{1}));
    Frames(1);
    EXPECT_EQ(r->frames, (std::vector<uint64_t>{1, 2}));
    Frames(15);  // 0.25 s = 16 frames after frame 2
    EXPECT_EQ(r->frames.size(), 2u);
    Frames(1);
    EXPECT_EQ(r->frames, (std::vector<uint64_t>{1, 2, 18}));

    r->frames.clear();
    r->StartCoroutine(r->Count());
    go->SetActive(false);  // deactivation ends it
    go->SetActive(true);
    Frames(30);
    EXPECT_EQ(r->frames.size(), 1u);
}

class Waiter : public Component {
public:
    int stage = 0;
    RoutineHandle child;
    Routine Child() { co_await WaitForSeconds(0.125f); }
    Routine Parent() {
        // Shared between the predicate and the component, so the test can set the flag that the
        // suspended routine is waiting on.
        auto flag = std::make_shared<bool>(false);
        shared = flag;
        auto until = WaitUntil([flag] { return *flag; });
        co_await until;
        stage = 1;
        child = StartCoroutine(Child());
        co_await child;
        stage = 2;
    }
    std::shared_ptr<bool> shared;
};

TEST_F(SceneTest, RoutinesWaitForPredicatesAndOtherRoutines) {
    auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
    // Runs up to the first wait at once, so the shared flag exists by the time the test writes
    // through it.
    w->StartCoroutine(w->Parent());
    Frames(3);
    EXPECT_EQ(w->stage, 0);
    *w->shared = true;
    Frames(1);
    EXPECT_EQ(w->stage, 1);
    // 0.125 s is 8 frames of 1/64 s, counted from the frame in which the parent started the child.
    Frames(8);
    EXPECT_TRUE(w->child.done());
    // Gives the parent one more frame to be resumed after its child has ended.
    Frames(1);
    EXPECT_EQ(w->stage, 2);
}

TEST_F(SceneTest, TimeScaleSpeedsScaledTimeOnly) {
    Time::SetTimeScale(5);
    Frames(64);
    // 64 frames of 1/64 s make one real second, and a scale of 5 turns it into 5 scaled seconds.
    EXPECT_FLOAT_EQ(Time::time(), 5.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 5.0f / 64);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    RandomSource a(1234), b(1234), c(99);
    std::vector<int> sa, sb;
    for (int i = 0; i < 100; ++i) {
        sa.push_back(a.Range(0, 52));
        sb.push_back(b.Range(0, 52));
    }
    EXPECT_EQ(sa, sb);
    int differ = 0;
    // Two unrelated draws from 52 values agree about once in 52, so some 98 of 100 should differ
    // and the limit of 50 leaves ample room.
    for (int i = 0; i < 100; ++i) differ += c.Range(0, 52) != sa[i];
    EXPECT_GT(differ, 50);
    // Fixed values: the sequence is part of the replay contract (same on every machine).
    RandomSource d(42);
    EXPECT_EQ(d.NextU32(), 4076870683u);
    RandomSource e(7);
    for (int i = 0; i < 1000; ++i) {
        int v = e.Range(3, 5);
        // For integers the upper end is excluded, while the float range further down may return
        // it.
        EXPECT_TRUE(v == 3 || v == 4);
        // The span is 4294967295, too wide for a signed 32-bit difference.
        int64_t w = e.Range64(-2147483648LL, 2147483647LL);
        EXPECT_GE(w, -2147483648LL);
        EXPECT_LT(w, 2147483647LL);
        float f = e.Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(e.Range(5, 5), 5);
    EXPECT_EQ(e.Range(5, 2), 5);
}

}  // namespace
