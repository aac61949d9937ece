// The dialog panel: the seven transitions with their timing and end states, the order of its
// callbacks, requests during a transition, auto-close, the title language; the unfolding window;
// the stored callbacks.
#include <engine/Prefs.h>
#include <engine/Time.h>
#include <engine/Tween.h>

#include "UiTestSupport.h"
#include "ui/MessageWindow.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::Vector3;
using TT = MessageWindow::TweenType;

// Builds one dialog from scratch for each test: an inactive panel at a known rest place, its two
// filters, a child that transitions hide, and a listener wired to both callback lists. Blocker
// changes and callbacks land in the same event list, so comparing that list checks their relative
// order as well as their number.
class MessageWindowTest : public UiTest {
protected:
    // A non-zero rest position makes a slide that ends at the origin, or at its bare offset, fail
    // the comparison.
    const Vector3 kRest{10, 20, 0};
    GameObject* holder = nullptr;
    GameObject* panel = nullptr;
    GameObject* filter = nullptr;
    GameObject* transitionFilter = nullptr;
    GameObject* hidden = nullptr;
    MessageWindow* w = nullptr;
    Recorder* listener = nullptr;

    // The base call comes first because it installs the shell hooks that record blocker changes.
    // The panel is switched off here since an active one counts as already open, and Open would
    // then only set the flag.
    void SetUp() override {
        UiTest::SetUp();
        holder = GameObject::Create("Dialog");
        panel = GameObject::Create("Panel", holder->transform());
        panel->transform()->SetLocalPosition(kRest);
        panel->transform()->SetLocalScale({2, 2, 1});
        panel->SetActive(false);
        filter = GameObject::Create("Filter", holder->transform());
        filter->SetActive(false);
        transitionFilter = GameObject::Create("EndMyFilter", holder->transform());
        transitionFilter->SetActive(false);
        hidden = GameObject::Create("Buttons", holder->transform());
        w = holder->AddComponent<MessageWindow>();
        w->window = panel;
        w->fillter = filter;
        w->endMyFillter = transitionFilter;
        w->tweenInvisibleObjects.emplace_back(hidden);
        listener = MakeRecorder("Listener");
        w->openFinishMethodList.emplace_back(listener->gameObject(), "Opened", "o");
        w->closeFinishMethodList.emplace_back(listener->gameObject(), "Closed", "c");
    }
    // Tweens are looked up by the panel object, so this turns false as soon as one transition
    // completes, even if another request is still waiting.
    bool Running() { return engine::Tween::IsRunning(panel); }
    // Frames until the running transition has completed; answers how many.
    int FramesToComplete() {
        // Answers 0 when nothing is running. The limit of 1000 frames, far above the 33 a
        // transition takes, turns a tween that never ends into a failed expectation instead of a
        // hang.
        int n = 0;
        while (Running() && n < 1000) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

// One row of the transition table. Positions and scales are local to the holder. openEndScale
// defaults to the scale SetUp gives the panel, so a row names it only when the opening ends
// elsewhere.
struct TransitionCase {
    const char* name;
    TT type;
    Vector3 openStartPos, openStartScale;  // what the open sets before its tween
    Vector3 closeEndPos, closeEndScale;    // where the close leaves the panel
    Vector3 openEndScale{2, 2, 1};         // the panel's own scale, but for OpenY
};

// Joins the dialog fixture with a table row, so SetUp runs anew for each row and no transition
// inherits the pose left by another.
class TransitionTest : public MessageWindowTest,
                       public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTest, OpensAndClosesOverTheTweenTime) {
    const auto& c = GetParam();
    w->openTweenType = w->closeTweenType = c.type;
    w->Open();
    // Right after the request: start state, panel and filter up, blocker raised.
    EXPECT_TRUE(Vector3::Approx(panel->transform()->localPosition(), c.openStartPos));
    EXPECT_TRUE(Vector3::Approx(panel->transform()->localScale(), c.openStartScale));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(filter->activeSelf());
    EXPECT_TRUE(transitionFilter->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    // The blocker is raised inside the request itself, before a frame has passed; the callback
    // must not have been sent yet.
    EXPECT_EQ(events, (Events{"blocker+"}));
    int frames = FramesToComplete();
    EXPECT_NEAR(frames, 33, 1);  // 0.5 s at 64 frames a second, from the next frame
    EXPECT_TRUE(Vector3::Approx(panel->transform()->localPosition(), kRest));
    EXPECT_TRUE(Vector3::Approx(panel->transform()->localScale(), c.openEndScale));
    // The callback is delivered while the blocker is still up, and the blocker drops only
    // afterwards. A listener may therefore rely on input still being blocked while it runs.
    EXPECT_EQ(events, (Events{"blocker+", "Opened(o)", "blocker-"}));
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(transitionFilter->activeSelf());

    // Emptied so that the close is compared against its own three events alone.
    events.clear();
    w->Close();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(filter->activeSelf());  // the close completion hides it
    EXPECT_NEAR(FramesToComplete(), 33, 1);
    EXPECT_TRUE(Vector3::Approx(panel->transform()->localPosition(), c.closeEndPos));
    EXPECT_TRUE(Vector3::Approx(panel->transform()->localScale(), c.closeEndScale));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(filter->activeSelf());
    EXPECT_EQ(events, (Events{"blocker+", "Closed(c)", "blocker-"}));
}

// Slides start and end one offset away from the rest place (10, 20): 480 sideways, giving 10 + 480
// = 490 and 10 - 480 = -470, and 800 vertically, giving 820 and -780. The closing lambda turns the
// name field into the test suffix, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionTest,
    ::testing::Values(
        TransitionCase{
            "Scale", TT::Scale, {10, 20, 0}, {0.1f, 0.1f, 0.1f}, {10, 20, 0}, {0.1f, 0.1f, 0.1f}},
        TransitionCase{
            "SlideRight", TT::Slide_Right, {490, 20, 0}, {2, 2, 1}, {490, 20, 0}, {2, 2, 1}},
        TransitionCase{"SlideUp", TT::Slide_Up, {10, 820, 0}, {2, 2, 1}, {10, 820, 0}, {2, 2, 1}},
        TransitionCase{
            "SlideLeft", TT::Slide_Left, {-470, 20, 0}, {2, 2, 1}, {-470, 20, 0}, {2, 2, 1}},
        TransitionCase{
            "SlideDown", TT::Slide_Down, {10, -780, 0}, {2, 2, 1}, {10, -780, 0}, {2, 2, 1}},
        // OpenY always unfolds to a y scale of 1, whatever the panel's own scale.
        TransitionCase{"OpenY",
                       TT::OpenY,
                       {10, 20, 0},
                       {1, 0.00001f, 1},
                       {10, 20, 0},
                       {1, 0.00001f, 1},
                       {1, 1, 1}}),
    [](const auto& info) { return info.param.name; });

// Both callbacks look at the panel from inside the delivery. Each variable starts at the opposite
// of the expected value, so a callback that is never delivered also fails the test. No frames are
// run: without a transition the whole sequence completes within the call.
TEST_F(MessageWindowTest, WithoutTransitionCallbacksRunBeforeThePanelShowsOrHides) {
    bool activeAtOpen = true, filterAtOpen = true, activeAtClose = false;
    listener->onMessage = [&](const std::string& m) {
        if (m == "Opened") {
            activeAtOpen = panel->activeSelf();
            filterAtOpen = filter->activeSelf();
        }
        if (m == "Closed") activeAtClose = panel->activeSelf();
    };
    w->Open();
    EXPECT_FALSE(activeAtOpen);
    EXPECT_FALSE(filterAtOpen);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(filter->activeSelf());
    w->Close();
    EXPECT_TRUE(activeAtClose);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(events,
              (Events{"blocker+", "Opened(o)", "blocker-", "blocker+", "Closed(c)", "blocker-"}));
}

// A request is judged against the panel's active state, not against the flag. Switching the panel
// on directly leaves the flag false, and the following Open sets it without sending a callback or
// touching the blocker.
TEST_F(MessageWindowTest, RequestsMatchingTheStateOnlyChangeTheFlag) {
    EXPECT_FALSE(w->openFlag());
    w->Close();  // already closed
    EXPECT_FALSE(w->openFlag());
    EXPECT_TRUE(events.empty());
    panel->SetActive(true);
    w->Open();  // already open
    EXPECT_TRUE(w->openFlag());
    EXPECT_TRUE(events.empty());
}

TEST_F(MessageWindowTest, FlagStartsFromTheOwnObjectWhenNoPanelIsSet) {
    auto* own = GameObject::Create("Own")->AddComponent<MessageWindow>();
    EXPECT_TRUE(own->openFlag());  // its own object is active
    own->gameObject()->SetActive(false);
    auto* other = GameObject::Create("Other");
    // The object is switched off after the component is attached but before the flag is first
    // read, so the expected false shows that the flag is not settled by AddComponent.
    auto* w2 = other->AddComponent<MessageWindow>();
    other->SetActive(false);
    EXPECT_FALSE(w2->openFlag());
}

// The flag reports the latest request at once, while the panel follows later. Five frames are well
// inside the 33 of the close, so the second Open surely arrives in mid-transition.
TEST_F(MessageWindowTest, OpenDuringACloseReopensThePanelOnceItHasClosed) {
    w->openTweenType = w->closeTweenType = TT::Scale;
    w->Open();
    FramesToComplete();
    events.clear();
    w->Close();
    Frames(5);
    w->Open();  // the panel keeps closing; the open waits for the end of the close
    EXPECT_TRUE(w->openFlag());
    FramesToComplete();
    EXPECT_FALSE(panel->activeSelf());
    // Between the two transitions no tween runs, and FramesToComplete would answer 0 straight
    // away; this frame lets the reopening start first.
    Frames(1);  // the waiting request is taken up
    FramesToComplete();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(w->openFlag());
    EXPECT_EQ(events,
              (Events{"blocker+", "Closed(c)", "blocker-", "blocker+", "Opened(o)", "blocker-"}));
}

// The late Close raises the blocker a second time before the opening has finished, unlike an Open
// made during a close. Raises and releases thus do not pair up one to one, three against two here,
// and what counts is that the last event is a release.
TEST_F(MessageWindowTest, CloseDuringAnOpenClosesThePanelOnceTheOpeningHasFinished) {
    w->openTweenType = w->closeTweenType = TT::Scale;
    w->Open();
    Frames(5);
    w->Close();  // the opening finishes first
    EXPECT_FALSE(w->openFlag());
    FramesToComplete();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(events, (Events{"blocker+", "blocker+", "Opened(o)", "blocker-"}));
    Frames(1);
    FramesToComplete();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(transitionFilter->activeSelf());
    EXPECT_EQ(events, (Events{"blocker+", "blocker+", "Opened(o)", "blocker-", "blocker+",
                              "Closed(c)", "blocker-"}));
}

// The listener calls back into the window while the open completion is still being delivered. The
// panel must stay up until that completion is over and close through an ordinary transition
// afterwards.
TEST_F(MessageWindowTest, CallbackAskingToCloseDuringOpenCompletionClosesAfterIt) {
    w->openTweenType = w->closeTweenType = TT::Scale;
    listener->onMessage = [&](const std::string& m) {
        if (m == "Opened") w->Close();
    };
    w->Open();
    FramesToComplete();
    EXPECT_TRUE(panel->activeSelf());
    Frames(1);
    FramesToComplete();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(w->openFlag());
    // Only the count is checked, because Recorder runs onMessage before it appends its own entry,
    // so events caused by the nested Close can stand ahead of the opening callback in the list.
    EXPECT_EQ(Count("Closed(c)"), 1);
}

TEST_F(MessageWindowTest, AutoCloseFollowsTheGameSpeed) {
    w->openTweenType = w->closeTweenType = TT::None;
    w->autoCloseTime = 2;
    w->Open();
    // Two seconds are 128 frames. A frame of 1/64 s is an exact binary fraction, so the countdown
    // gathers no rounding error and after 127 frames exactly one step is left.
    Frames(2 * 64 - 1);
    EXPECT_TRUE(panel->activeSelf());
    Frames(1);  // the countdown lands exactly on 0
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(w->autoCloseTimer, 0);

    engine::Time::SetTimeScale(5);
    w->Open();
    Frames(25);  // 0.39 s of real time, 1.95 s of game time
    EXPECT_TRUE(panel->activeSelf());
    // At five times the speed a frame counts 5/64 s, so the 26th brings the total to 2.03125 s and
    // passes the limit.
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
}

// The Scale close leaves the panel at 0.1, and the slide that opens it next neither sets nor
// restores a scale. The panel therefore reaches its rest place but stays small, which anyone
// mixing kinds has to allow for.
TEST_F(MessageWindowTest, OpenAndCloseKindsAreIndependent) {
    w->openTweenType = TT::Slide_Up;
    w->closeTweenType = TT::Scale;
    w->Open();
    FramesToComplete();
    w->Close();
    FramesToComplete();
    w->Open();  // the slide restores the position only
    EXPECT_TRUE(Vector3::Approx(panel->transform()->localScale(), {0.1f, 0.1f, 0.1f}));
    FramesToComplete();
    EXPECT_TRUE(Vector3::Approx(panel->transform()->localScale(), {0.1f, 0.1f, 0.1f}));
    EXPECT_TRUE(Vector3::Approx(panel->transform()->localPosition(), kRest));
}

// The rest pose is taken at the first request and reused from then on. Moving the panel between
// two openings has no lasting effect: the next one still ends at (10, 20), not at the origin.
TEST_F(MessageWindowTest, DefaultsAreCapturedOnceAtTheFirstRequest) {
    w->openTweenType = w->closeTweenType = TT::Slide_Left;
    w->Open();
    FramesToComplete();
    w->Close();
    FramesToComplete();
    panel->transform()->SetLocalPosition({0, 0, 0});  // the screen moves the panel
    w->Open();
    FramesToComplete();
    EXPECT_TRUE(Vector3::Approx(panel->transform()->localPosition(), kRest));
}

// Value 0 of the language key selects the Japanese title and 1 the English one. Each change needs
// a frame to reach the label, since no call on the window announces it.
TEST_F(MessageWindowTest, TitleFollowsTheTextLanguageWhileOpen) {
    auto* title = GameObject::Create("Title", panel->transform())->AddComponent<engine::UILabel>();
    w->titleLabel = title;
    w->titleJp = "タイトル";
    w->titleEn = "Title";
    engine::Prefs::SetInt(Language::kTextKey, 0);
    Frames(1);
    EXPECT_EQ(title->text, "タイトル");
    engine::Prefs::SetInt(Language::kTextKey, 1);
    Frames(1);
    EXPECT_EQ(title->text, "Title");
    // Removes the key so that the language chosen here does not outlast the test.
    engine::Prefs::DeleteKey(Language::kTextKey);
}

// The label and the filter are optional: reading or setting the text without a label, and setting
// the flag without a filter, must pass without effect or crash.
TEST_F(MessageWindowTest, TextAndFilterProperties) {
    auto* body = GameObject::Create("Body", panel->transform())->AddComponent<engine::UILabel>();
    EXPECT_EQ(w->text(), "");
    w->SetText("ignored without a label");
    w->textMesh = body;
    w->SetText("x50");
    EXPECT_EQ(body->text, "x50");
    EXPECT_EQ(w->text(), "x50");
    w->SetFillterFlag(true);
    EXPECT_TRUE(w->fillterFlag());
    w->fillter = nullptr;
    w->SetFillterFlag(false);
    EXPECT_FALSE(w->fillterFlag());
    EXPECT_FALSE(w->GetWindowActiveInHierarchy());
}

// ---- stored callbacks -----------------------------------------------------------------

TEST_F(MessageWindowTest, StoredCallbacksDeliverTheirParameter) {
    GameObject* t = listener->gameObject();
    // An empty method name sends nothing, which the final list proves by starting with the next
    // call.
    Vell::CallMethod noName(t, "");
    noName.Call();
    Vell::CallMethod two(t, "Two");
    two.Call();
    Vell::CallMethod three(t, "Three", "p");
    three.Call();
    // An argument given to the call replaces the stored parameter for that delivery, and a number
    // arrives as its text, 7 as "7".
    three.Call("q");
    three.Call(engine::Value(7));
    CallMethod send(t, "Send", "s");
    send.Send();
    send.Send("t");
    // The entry without a target is skipped and does not end the batch, so C still arrives after
    // A.
    CallMethod::SendAll(
        {CallMethod(t, "A", "1"), CallMethod(nullptr, "B", "2"), CallMethod(t, "C", "3")});
    EXPECT_EQ(events, (Events{"Two()", "Three(p)", "Three(q)", "Three(7)", "Send(s)", "Send(t)",
                              "A(1)", "C(3)"}));
    // A target that no longer exists receives nothing.
    engine::Object::DestroyImmediate(t);
    events.clear();
    three.Call();
    send.Send();
    EXPECT_TRUE(events.empty());
}

// ---- Window ---------------------------------------------------------------------------

class SmallWindowTest : public UiTest {
protected:
    Window* win = nullptr;
    GameObject* inside = nullptr;
    Recorder* listener = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        listener = MakeRecorder("Listener");
        auto* go = GameObject::Create("ResultWindow");
        inside = GameObject::Create("Inside", go->transform());
        win = go->AddComponent<Window>();
        win->openCloseTime = 0.25f;
        win->tweenInvisibleObjects.emplace_back(inside);
        win->sendEntities.push_back({listener->gameObject(), "WindowOpened", "WindowClosed"});
        // Init comes last because the times, the hidden children and the listeners have to be in
        // place first. The tests then start from a window folded to a y scale of 0 with its
        // content hidden.
        win->Init();
    }
};

// Requests made in motion are dropped, not remembered as the dialog panel does: the second Open
// brings no second callback, and the Close after 3 of the 16 frames is never carried out.
TEST_F(SmallWindowTest, UnfoldsOnceAndIgnoresRequestsWhileMoving) {
    EXPECT_TRUE(Vector3::Approx(win->transform()->localScale(), {1, 0, 1}));
    EXPECT_FALSE(inside->activeSelf());
    win->Open();
    win->Open();
    Frames(3);
    win->Close();  // still unfolding: stays open
    // Half a second is twice the unfolding time, so a Close that had merely been postponed would
    // show up by now.
    Seconds(0.5f);
    EXPECT_TRUE(win->openFlag);
    EXPECT_TRUE(win->tweenFinish);
    EXPECT_TRUE(inside->activeSelf());
    EXPECT_TRUE(Vector3::Approx(win->transform()->localScale(), {1, 1, 1}));
    EXPECT_EQ(events, (Events{"WindowOpened()"}));
    win->Close();
    // The content disappears with the request, before the folding has run.
    EXPECT_FALSE(inside->activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(win->gameObject()->activeSelf());  // flattened, not hidden
    EXPECT_EQ(events, (Events{"WindowOpened()", "WindowClosed()"}));
}

TEST_F(SmallWindowTest, ListenerWithoutHandlerIsReportedAndTheNextOneStillHears) {
    auto* deaf = GameObject::Create("Deaf");
    // Placed at the front so that its failed delivery happens before the working listener gets its
    // turn.
    win->sendEntities.insert(win->sendEntities.begin(), {deaf, "WindowOpened", ""});
    win->Open();
    Seconds(0.5f);
    EXPECT_EQ(events, (Events{"WindowOpened()"}));
    // Searches the log for an error that names the message, leaving the rest of the wording free.
    bool reported = false;
    for (auto& e : rt->log().entries())
        if (e.level == engine::LogLevel::Error &&
            e.message.find("WindowOpened") != std::string::npos)
            reported = true;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace uitest
