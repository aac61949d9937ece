// Broken contracts are loud in a development build: a named call that finds no receiver and a
// failed check are logged once each; destroyed and inactive objects, and release builds, stay
// quiet.
#include <engine/Check.h>
#include <engine/Runtime.h>
#include <engine/Tween.h>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace engine;

namespace {

class Listener : public Component {
public:
    Listener() { Message("MoveTweenEnd", &Listener::MoveTweenEnd); }
    void MoveTweenEnd() { ++ends; }
    int ends = 0;
};

// These tests break contracts on purpose.
class ContractTest : public testsupport::RuntimeTest {
protected:
    void TearDown() override {}
};

TEST_F(ContractTest, AMisspeltTweenCompletionIsLoggedOnce) {
    std::vector<GameObject*> cards;
    std::vector<Listener*> listeners;
    for (const char* name : {"MoveTweenEnd", "MoveTweenEdn", "MoveTweenEdn"}) {
        cards.push_back(GameObject::Create("Card"));
        listeners.push_back(cards.back()->AddComponent<Listener>());
        Tween::MoveTo(cards.back(), {{"x", 1.0f}, {"time", 0.1f}, {"oncomplete", name}});
    }
    ASSERT_TRUE(Until(
        "every tween has ended",
        [&] {
            for (GameObject* c : cards)
                if (Tween::IsRunning(c)) return false;
            return true;
        },
        64));
    EXPECT_EQ(listeners[0]->ends, 1);
    EXPECT_EQ(listeners[1]->ends + listeners[2]->ends, 0);
    EXPECT_EQ(rt->log().Count("message \"MoveTweenEdn\" to \"Card\" has no receiver"), 1);
    EXPECT_EQ(rt->log().Count("MoveTweenEnd\" to"), 0);
}

TEST_F(ContractTest, MessagesToMissingReceiversAreLoggedOncePerNameAndObject) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->SendMessage("Open");
    a->SendMessage("Open");
    b->SendMessage("Open");
    EXPECT_EQ(rt->log().Count("message \"Open\" to \"A\" has no receiver"), 1);
    EXPECT_EQ(rt->log().Count("message \"Open\" to \"B\" has no receiver"), 1);
    // A broadcast is answered by whoever has the method: no fault when nobody does.
    a->BroadcastMessage("Close");
    EXPECT_EQ(rt->log().Count("\"Close\""), 0);
}

TEST_F(ContractTest, InactiveDestroyedAndReleaseStayQuiet) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    hidden->SendMessage("Open");
    GameObject* gone = GameObject::Create("Gone");
    Tween::MoveTo(gone, {{"x", 1.0f}, {"time", 0.1f}, {"oncomplete", "Nowhere"}});
    Object::Destroy(gone);
    Frames(16);  // past the tween's end: its completion has nobody to reach
    rt->developmentBuild = false;
    GameObject::Create("Shipped")->SendMessage("Open");
    DAIFUGO_CHECK(1 + 1 == 3, "never evaluated in a release build");
    EXPECT_TRUE(rt->log().entries().empty());
}

TEST_F(ContractTest, ABrokenCheckIsLoggedOncePerPlace) {
    int evaluated = 0;
    for (int i = 0; i < 3; ++i) DAIFUGO_CHECK(++evaluated < 0, "the count stays negative");
    DAIFUGO_CHECK(evaluated == 3, "every pass evaluates the condition");
    EXPECT_EQ(evaluated, 3);
    ASSERT_EQ(rt->log().entries().size(), 1u);
    const std::string& text = rt->log().entries()[0].message;
    EXPECT_NE(text.find("check failed at"), std::string::npos) << text;
    EXPECT_NE(text.find("ContractTest.cpp"), std::string::npos) << text;
    EXPECT_NE(text.find("++evaluated < 0 (the count stays negative)"), std::string::npos) << text;
}

}  // namespace
