// Buttons and input widgets: TouchMessage delivery and its scene change and sound, the older
// relay, the tap animation, the library buttons, toggles, the store link, the image loader
// and the input filter.
#include <engine/Animation.h>
#include <engine/Resources.h>
#include <engine/UrlOpener.h>

#include "UiTestSupport.h"
#include "ui/InputWidgets.h"
#include "ui/TouchMessage.h"

namespace uitest {
namespace {

using engine::GameObject;

// Fixture with one bare TouchMessage button. Its tests read `events`, where handled messages,
// scene loads and sounds stand in the order they happened. The current scene is fixed as "Title"
// for the tests that reload it.
class ButtonsTest : public UiTest {
protected:
    TouchMessage* button = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        ShellLink::Get().currentSceneName = [] { return std::string("Title"); };
        button = GameObject::Create("Button")->AddComponent<TouchMessage>();
    }
};

// The button has a target and a next scene, so an empty log shows that onClickFlag holds back the
// messages, the scene change and the sound alike.
TEST_F(ButtonsTest, DisabledButtonDoesNothingAtAll) {
    auto* r = MakeRecorder("Target");
    button->sendObjects.push_back({r->gameObject(), "Open", "1"});
    button->nextSceneName = "Ranking";
    button->onClickFlag = false;
    button->gameObject()->SendMessage("OnClick");
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonsTest, FailingHandlerDoesNotStopTheOtherEntriesTheSceneOrTheSound) {
    auto* first = MakeRecorder("First");
    // The exception must be caught for each entry. If it left OnClick, the later entries, the
    // scene change and the sound would all be lost.
    first->onMessage = [](const std::string&) { throw std::runtime_error("handler failed"); };
    auto* second = MakeRecorder("Second");
    button->sendObjects.push_back({first->gameObject(), "Boom", "a"});
    // An entry without a target is skipped and does not end the list.
    button->sendObjects.push_back({nullptr, "Skipped", ""});
    button->sendObjects.push_back({second->gameObject(), "SetLevel", "3"});
    button->nextSceneName = "Ranking";
    button->OnClick();
    // Fixed order: the messages in list order, then the scene, then the sound. The failed handler
    // leaves no entry in the log.
    EXPECT_EQ(events, (Events{"SetLevel(3)", "load Ranking", "sound20"}));
}

TEST_F(ButtonsTest, SameSceneWinsOverANamedScene) {
    button->nextSceneName = "Ranking";
    // nextSceneSame loads whatever currentSceneName answers, here "Title", and the name in
    // nextSceneName is ignored.
    button->nextSceneSame = true;
    button->playSound = false;
    button->OnClick();
    EXPECT_EQ(events, (Events{"load Title"}));
}

TEST_F(ButtonsTest, InactiveTargetIsActivatedBeforeItHearsTheMessage) {
    auto* r = MakeRecorder("Panel");
    bool activeWhenCalled = false;
    // Notes the state at the moment of the call. Checking after the click could not tell whether
    // the activation came before the message or after it.
    r->onMessage = [&](const std::string&) { activeWhenCalled = r->gameObject()->activeSelf(); };
    r->gameObject()->SetActive(false);
    button->sendObjects.push_back({r->gameObject(), "Show", "help"});
    button->OnClick();
    EXPECT_TRUE(activeWhenCalled);
    EXPECT_EQ(events, (Events{"Show(help)", "sound20"}));

    // Without activation the hidden target still gets its message.
    events.clear();
    r->gameObject()->SetActive(false);
    // With this off, the click must leave the target hidden.
    button->sendObjectActivate = false;
    button->OnClick();
    EXPECT_FALSE(r->gameObject()->activeSelf());
}

// A target that doesn't know the message is no error for the click: the sound still plays
// afterwards.
TEST_F(ButtonsTest, MessageWithoutAHandlerIsIgnored) {
    auto* plain = GameObject::Create("Plain");
    button->sendObjects.push_back({plain, "NoSuchHandler", ""});
    button->OnClick();
    EXPECT_EQ(events, (Events{"sound20"}));
    // The click goes on; a development build says once what was not answered.
    EXPECT_EQ(rt->log().Count("message \"NoSuchHandler\" to \"Plain\" has no receiver"), 1);
}

TEST_F(ButtonsTest, RelayHonoursItsLimitAndSwitcher) {
    auto* r = MakeRecorder("Target");
    auto* relay = GameObject::Create("Relay")->AddComponent<TouchUtility>();
    // The relay takes its object's name as soon as it is added, with no frame run.
    EXPECT_EQ(relay->name, "Relay");
    relay->sendEntity = {{r->gameObject(), "OnClick"}, {r->gameObject(), ""}};
    // Each click uses up one of the limit. The third click finds 0 and sends nothing, so three
    // clicks give two events.
    relay->limit = 2;
    for (int i = 0; i < 3; ++i) relay->OnClick();
    EXPECT_EQ(events.size(), 2u);  // the entry without a method name is skipped
    EXPECT_EQ(r->lastArg.AsObject(), relay->gameObject());  // handlers get the relay
    EXPECT_EQ(relay->limit, 0);
    // GetClick clears the flag as it reads it, so one click is reported to a poller once.
    EXPECT_TRUE(relay->GetClick());
    EXPECT_FALSE(relay->GetClick());

    std::vector<int> screens;
    ShellLink::Get().sceneChange = [&](int s) { screens.push_back(s); };
    events.clear();
    // At 0 the relay is spent; -1 lets clicks through again.
    relay->limit = -1;
    relay->scene = 4;
    relay->OnClick();
    EXPECT_EQ(screens, std::vector<int>{4});
    // sendEntity is still filled, so the empty log shows that a relay with a scene set changes the
    // screen instead of sending its messages.
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonsTest, TapAnimationPlaysPressThenTapOnce) {
    auto* go = GameObject::Create("Animated");
    auto* tap = go->AddComponent<ButtonTapAnimation>();
    // Called by hand, so that the Animation component fetched next is there before any frame has
    // run.
    tap->Setup();
    auto* anim = go->GetComponent<engine::Animation>();
    anim->AddClip(ButtonTapAnimation::kDownPath, 0.2f);
    anim->AddClip(ButtonTapAnimation::kTapPath, 0.2f);
    go->SendMessage("OnPress", true);
    EXPECT_EQ(anim->currentClip(), ButtonTapAnimation::kDownPath);
    go->SendMessage("OnPress", true);  // a second press while held shows nothing new
    // Dragging out while held counts as the release: the tap clip starts and tapEnable goes off.
    go->SendMessage("OnDragOut");
    EXPECT_EQ(anim->currentClip(), ButtonTapAnimation::kTapPath);
    EXPECT_FALSE(tap->tapEnable);
    // Moves the tap clip off time 0. If the late release below started the clip again, clipTime
    // would be back at 0 and the check would fail.
    Frames(1);
    go->SendMessage("OnPress", false);  // release after the drag-out: nothing
    EXPECT_EQ(anim->clipTime() > 0, true);
    EXPECT_EQ(anim->currentClip(), ButtonTapAnimation::kTapPath);
}

// All four ways of hearing a click may be set together. They run in a fixed order: plain action,
// int action, string action, then the message to the target.
TEST_F(ButtonsTest, LibraryButtonRunsItsCallbacksInOrderAndGreysOut) {
    auto* go = GameObject::Create("LibButton");
    auto* b = go->AddComponent<Vell::WidgetButton>();
    auto* r = MakeRecorder("Target");
    b->clickAction = [&] { events.push_back("action"); };
    b->clickActionInt = [&](int v) { events.push_back("int" + std::to_string(v)); };
    b->clickActionString = [&](const std::string& v) { events.push_back("str " + v); };
    b->clickCallMethod = Vell::CallMethod(r->gameObject(), "Tapped", "p");
    b->intValue = 4;
    b->stringValue = "x";
    b->OnClick();
    EXPECT_EQ(events, (Events{"action", "int4", "str x", "Tapped(p)"}));

    b->Off();  // nothing set: nothing to grey
    auto* col = go->AddComponent<engine::BoxCollider>();
    auto* bg = go->AddComponent<engine::UISprite>();
    b->targetCollider = col;
    b->background = bg;
    // Off does two things: it disables the collider, so the button takes no touches, and greys the
    // background. On undoes both, setting the colour to white.
    b->Off();
    EXPECT_FALSE(col->enabled());
    EXPECT_EQ(bg->color, engine::Color::grey());
    b->On();
    EXPECT_TRUE(col->enabled());
    EXPECT_EQ(bg->color, engine::Color::white());
}

TEST_F(ButtonsTest, ToggleSwapsOnlyItsTwoNames) {
    auto* go = GameObject::Create("Toggle");
    auto* sprite = go->AddComponent<engine::UISprite>();
    auto* t = go->AddComponent<Vell::WidgetToggleSprite>();
    t->target = sprite;
    t->on = "bt_on";
    t->off = "bt_off";
    sprite->spriteName = "bt_on";
    t->OnClick();
    EXPECT_EQ(sprite->spriteName, "bt_off");
    t->OnClick();
    EXPECT_EQ(sprite->spriteName, "bt_on");
    // A name that is neither `on` nor `off` is left alone, so a click can't overwrite a sprite
    // that other code has put there.
    sprite->spriteName = "other";
    t->OnClick();
    EXPECT_EQ(sprite->spriteName, "other");
}

TEST_F(ButtonsTest, EnabledSwitchAndActivationEvents) {
    auto* go = GameObject::Create("Switch");
    auto* target = go->AddComponent<engine::BoxCollider>();
    auto* e = go->AddComponent<Vell::WidgetButtonEnabled>();
    e->component = target;
    e->OnClick();
    EXPECT_FALSE(target->enabled());

    auto* child = GameObject::Create("Child", go->transform());
    // WidgetEvent acts on its own object. It sits on a child so that hiding it leaves the parent
    // active.
    auto* ev = child->AddComponent<WidgetEvent>();
    ev->ActiveSwitch();
    EXPECT_FALSE(child->activeSelf());
    ev->ActiveTrue();
    EXPECT_TRUE(child->activeSelf());
    auto* tween = child->AddComponent<engine::TweenScale>();
    // Disabled first, so that the check below proves that playing forward also enables the tween.
    tween->SetEnabled(false);
    ev->tweener = tween;
    ev->TweenPlayForward();
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(tween->direction(), 1);
    ev->TweenPlayReverse();
    EXPECT_EQ(tween->direction(), -1);
    ev->ActiveFalse();
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(ButtonsTest, StoreLinkOpensTheOtherAppsPage) {
    auto* j = GameObject::Create("More")->AddComponent<JumpURLButton>();
    j->packageName = "com.example.other";
    j->OnClick();
    // An ASSERT, because the next check reads element 0 and must not run on an empty list.
    ASSERT_EQ(engine::UrlOpener::opened().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::opened()[0],
              "market://details?id=com.example.other&referrer=utm_source%3D3");
}

TEST_F(ButtonsTest, ImageLoaderShowsAPageOrHidesItself) {
    engine::Resources::RegisterText("Help/page1", std::string("\x89PNG bytes", 10));
    auto* go = GameObject::Create("Page");
    auto* tex = go->AddComponent<engine::UITexture>();
    auto* loader = go->AddComponent<ResourcesBytesLoader>();
    loader->Set("Help/page1");
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(tex->textureName, "Help/page1");
    // This page was never registered. The loader hides its object but still keeps the name it was
    // asked for.
    loader->Set("Help/page2");
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(loader->assetName, "Help/page2");
    // The registration is shared by the whole process, so it is taken back for the tests that
    // follow.
    engine::Resources::Unregister("Help/page1");
}

// `name` becomes the end of the test's name, so it must be unique and made of letters and digits
// only.
struct IllegalCase {
    const char* name;
    std::string in, out;
};

// Needs no runtime, since the filter is a static function that works on a plain string.
class IllegalTextTest : public ::testing::TestWithParam<IllegalCase> {};

TEST_P(IllegalTextTest, SeparatorsAreRemoved) {
    std::string text = GetParam().in;
    // The filter changes its argument in place and also returns the result, so both are checked.
    EXPECT_EQ(UIInputCheckIllegal::CheckIllegalReflect(text), GetParam().out);
    EXPECT_EQ(text, GetParam().out);
}

// The Japanese case shows that multi-byte characters stay whole when the separators between them
// go. The plain case shows that spaces are kept.
INSTANTIATE_TEST_SUITE_P(Texts, IllegalTextTest,
                         ::testing::Values(IllegalCase{"BothSeparators", "a&b_c", "abc"},
                                           IllegalCase{"Empty", "", ""},
                                           IllegalCase{"OnlySeparators", "&&__", ""},
                                           IllegalCase{"Japanese", "たま_&ご", "たまご"},
                                           IllegalCase{"Plain", "plain name", "plain name"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonsTest, InputFilterRewritesTheField) {
    auto* go = GameObject::Create("NameInput");
    auto* in = go->AddComponent<engine::UIInput>();
    go->AddComponent<UIInputCheckIllegal>();
    in->SetValue("Tom_&Jerry");
    // The filter works on the UIInput of its own object and writes the cleaned text back into it.
    go->SendMessage("CheckIllegal");
    EXPECT_EQ(in->value, "TomJerry");
}

}  // namespace
}  // namespace uitest
