// Sleeping components: left out of Update and LateUpdate until woken, in their own place of the
// order when they come back.
#include <engine/Runtime.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Does the work queued on it, one item a frame, and sleeps when it has none left. `onUpdate`
// runs first in its Update (a way for a test to act from a given place of the order).
class Worker : public Component {
public:
    int queued = 0;
    bool sleepsWhenIdle = true;
    std::function<void()> onUpdate;

    void Queue(int items) {
        queued += items;
        WakeUp();
    }
    void Update() override {
        if (onUpdate) onUpdate();
        g_calls.push_back(name() + ".Update");
        if (queued > 0) --queued;
        if (queued == 0 && sleepsWhenIdle) Sleep();
    }
    void LateUpdate() override { g_calls.push_back(name() + ".LateUpdate"); }
};

class SleepTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override { g_calls.clear(); }
    Worker* Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<Worker>();
    }
    std::vector<std::string> Frame() {
        g_calls.clear();
        Frames(1);
        return g_calls;
    }
    using Calls = std::vector<std::string>;
};

TEST_F(SleepTest, ASleepingComponentIsLeftOutOfBothHooks) {
    Worker* a = Make("a");
    Worker* b = Make("b");
    a->sleepsWhenIdle = false;
    b->Sleep();
    EXPECT_TRUE(b->asleep());
    EXPECT_EQ(Frame(), (Calls{"a.Update", "a.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"a.Update", "a.LateUpdate"}));
    // Enabling again and messages leave it asleep.
    b->SetEnabled(false);
    b->SetEnabled(true);
    b->gameObject()->SendMessage("Nothing");
    EXPECT_EQ(Frame(), (Calls{"a.Update", "a.LateUpdate"}));
}

TEST_F(SleepTest, SleepingInItsOwnUpdateEndsThePassForItOnly) {
    Worker* a = Make("a");
    Make("b")->sleepsWhenIdle = false;
    a->Queue(2);
    Frames(1);  // the start frame
    EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update", "b.LateUpdate"}));
    EXPECT_TRUE(a->asleep());
    EXPECT_EQ(Frame(), (Calls{"b.Update", "b.LateUpdate"}));
}

TEST_F(SleepTest, WorkWakesItInItsOwnPlaceOfTheOrder) {
    Worker* a = Make("a");
    Worker* b = Make("b");
    Worker* c = Make("c");
    a->sleepsWhenIdle = c->sleepsWhenIdle = false;
    Frames(3);  // b is asleep, its gap long closed
    ASSERT_TRUE(b->asleep());
    b->Queue(1);
    EXPECT_FALSE(b->asleep());
    EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(SleepTest, WorkQueuedBeforeItsPlaceRunsInTheSameFrameAfterItTheNext) {
    Worker* a = Make("a");
    Worker* b = Make("b");
    Worker* c = Make("c");
    a->sleepsWhenIdle = c->sleepsWhenIdle = false;
    Frames(3);
    ASSERT_TRUE(b->asleep());
    // From a, ahead of b: b's place is still to come in this pass.
    a->onUpdate = [&] {
        b->Queue(1);
        a->onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    Frames(2);
    ASSERT_TRUE(b->asleep());
    // From c, behind b: b has missed this pass and runs from the next frame; nothing runs twice.
    c->onUpdate = [&] {
        b->Queue(1);
        c->onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(),
              (Calls{"a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(SleepTest, WokenInTheFrameItFellAsleepItKeepsItsPlace) {
    Worker* a = Make("a");
    Worker* b = Make("b");
    Worker* c = Make("c");
    a->sleepsWhenIdle = c->sleepsWhenIdle = false;
    b->Queue(2);
    Frames(1);
    // b falls asleep in this pass and c wakes it right after: the LateUpdate pass has it back.
    c->onUpdate = [&] {
        b->Queue(1);
        c->onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                              "c.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(SleepTest, ComponentsMadeDuringAPassStillWaitForTheirStart) {
    Worker* a = Make("a");
    a->sleepsWhenIdle = false;
    Frames(1);
    Worker* late = nullptr;
    a->onUpdate = [&] {
        late = Make("late");
        late->Queue(1);
        a->onUpdate = nullptr;
    };
    EXPECT_EQ(Frame(), (Calls{"a.Update", "a.LateUpdate"}));
    EXPECT_EQ(Frame(), (Calls{"a.Update", "late.Update", "a.LateUpdate"}));
}

TEST_F(SleepTest, ASleepingComponentIsDestroyedAndCopiedAwake) {
    Worker* a = Make("a");
    Frames(2);
    ASSERT_TRUE(a->asleep());
    a->queued = 1;
    GameObject* copy = GameObject::Instantiate(a->gameObject());
    EXPECT_FALSE(copy->GetComponent<Worker>()->asleep());
    Object::Destroy(a->gameObject());
    EXPECT_EQ(Frame(), Calls{"a.Update"});  // the copy's first own frame, where it falls asleep
    a = copy->GetComponent<Worker>();
    EXPECT_TRUE(a->asleep());
    Object::Destroy(copy);
    EXPECT_EQ(Frame(), Calls{});
}

}  // namespace
