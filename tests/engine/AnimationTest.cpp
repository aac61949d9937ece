// Clip events of animations (a start event, an end event, one that plays on enabling) and the
// animator's exits from one state to the next.
#include <engine/Animation.h>
#include <engine/Runtime.h>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace engine;

namespace {

// Plays clips and an animator for exact numbers of frames, 1/64 s each, and checks what has
// happened by then. A clip event names a message; the component registers both names and adds one
// letter per call to a single string, so comparing that string proves the number and the order of
// the events together. The animator test has no events to record and reads the name of the current
// state instead.
class Events : public Component {
public:
    Events() {
        Message("AnimationStart", &Events::OnStart);
        Message("AnimationEnd", &Events::OnEnd);
    }
    void OnStart() { log += "S"; }
    void OnEnd() { log += "E"; }
    std::string log;
};

class AnimationTest : public testsupport::RuntimeTest {};

TEST_F(AnimationTest, ClipEventsFireAtTheirTimesOncePerPlay) {
    GameObject* go = GameObject::Create("Clip");
    auto* events = go->AddComponent<Events>();
    auto* a = go->AddComponent<Animation>();
    a->AddClip("stamp", 0.5f);
    a->AddEvent("stamp", 0, "AnimationStart");
    a->AddEvent("stamp", 9, "AnimationEnd");    // past the length: at the end
    a->AddEvent("missing", 0, "AnimationEnd");  // an unknown clip takes no event
    Frames(1);
    EXPECT_EQ(events->log, "");
    ASSERT_TRUE(a->Play("stamp"));
    // The event at 0 has fired inside Play itself, since no frame has run between the two lines.
    EXPECT_EQ(events->log, "S");
    Frames(31);  // 31/64 s
    EXPECT_EQ(events->log, "S");
    EXPECT_TRUE(a->isPlaying());
    // The 32nd frame reaches 32/64 = 0.5 s, the clip's length, where the event set at 9 s was
    // placed.
    Frames(1);
    EXPECT_EQ(events->log, "SE");
    EXPECT_FALSE(a->isPlaying());
    Frames(64);
    EXPECT_EQ(events->log, "SE");
}

TEST_F(AnimationTest, AClipThatPlaysOnEnablingStartsAgainEachTime) {
    GameObject* go = GameObject::Create("Clip");
    auto* events = go->AddComponent<Events>();
    auto* a = go->AddComponent<Animation>();
    a->AddClip("medal", 0.25f);
    a->AddEvent("medal", 0.25f, "AnimationEnd");
    a->playOnEnable = true;
    // Switched off before the first frame, so the 20 frames, longer than the 16 of the clip, play
    // nothing.
    a->SetEnabled(false);
    Frames(20);
    EXPECT_EQ(events->log, "");
    a->SetEnabled(true);
    Frames(16);
    EXPECT_EQ(events->log, "E");
    // Off and on with no frame between is enough to start the clip anew, and the same 16 frames
    // give a second end event.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsPlaying("medal"));
    Frames(16);
    EXPECT_EQ(events->log, "EE");
}

TEST_F(AnimationTest, AnimatorMovesOnThroughItsExitsAndWaitsInLoopingStates) {
    GameObject* go = GameObject::Create("Box");
    auto* an = go->AddComponent<Animator>();
    an->AddState("idle", 0, true);
    an->AddState("present", 0.5f);
    an->AddState("present2", 1, true);
    an->AddState("present3", 0.5f);
    an->AddState("stay_4", 1, true);
    an->AddTrigger("present", "present");
    an->AddTrigger("present3", "present3");
    an->AddExit("present", "present2");
    an->AddExit("present3", "stay_4");
    an->AddExit("present2", "stay_4");  // a looping state never leaves by its exit
    Frames(64);
    EXPECT_EQ(an->currentState(), "idle");
    an->SetTrigger("present");
    Frames(31);
    EXPECT_EQ(an->currentState(), "present");
    // The state lasts 32 frames; 31 + 2 = 33 leaves one frame for the change of state.
    Frames(2);
    EXPECT_EQ(an->currentState(), "present2");
    // Three whole lengths of the looping state: its exit to stay_4 is not taken, yet the trigger
    // below still gets out of it.
    Frames(64 * 3);
    EXPECT_EQ(an->currentState(), "present2");
    an->SetTrigger("present3");
    Frames(33);
    EXPECT_EQ(an->currentState(), "stay_4");
}

}  // namespace
