// Animation components and widget layout components: their arithmetic at a few points.
#include <engine/Animation.h>
#include <engine/Camera.h>
#include <engine/Prefs.h>
#include <engine/Time.h>
#include <engine/UITweener.h>

#include <cmath>

#include "UiTestSupport.h"
#include "ui/Animations.h"
#include "ui/Layout.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::Vector3;

using AnimationTest = UiTest;

// The sway is centre + sin(curve * speed) * radius for each axis. Only y has a speed and a radius
// here, so x, scale and rotation must come through untouched.
TEST_F(AnimationTest, BreathMoveSwaysOneAxisAndLeavesTheRest) {
    auto* go = GameObject::Create("Icon");
    go->transform()->SetLocalPosition({5, 100, 0});
    auto* b = go->AddComponent<BreathMove>();
    b->posMoveSpeed = {0, 2, 0};
    b->posMoveRadius = {0, 10, 0};
    // The component takes its centre, y = 100, in this frame, so the position has to be set before
    // it.
    Frames(1);  // start
    float lowest = 1e9f, highest = -1e9f;
    // 7 s of frames, long enough for the sway to reach both of its ends, 100 + 10 and 100 - 10.
    for (int i = 0; i < 64 * 7; ++i) {
        Vector3 p0 = go->transform()->localPosition();
        // Pushes x on by 1 before each frame. If the component wrote back a stored x, the sum
        // checked after the loop, 5 + 448 = 453, would not come out.
        go->transform()->SetLocalPosition({p0.x + 1, p0.y, 0});
        Frames(1);
        Vector3 p = go->transform()->localPosition();
        // `curve` is read after the frame, so the expected value uses the same phase the component
        // has just used.
        float want = 100 + std::sin(b->curve * 2) * 10;
        ASSERT_NEAR(p.y, want, 1e-3);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    // The frames sample the sine in steps and may miss its exact peak, hence the wider tolerance
    // than inside the loop.
    EXPECT_NEAR(highest, 110, 0.05);
    EXPECT_NEAR(lowest, 90, 0.05);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 5 + 64 * 7);  // other code moves x
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(go->transform()->localEulerAngles(), Vector3(0, 0, 0));
}

// While startTime runs, the phase must stand still as well. If only the output were held back, the
// scale would jump when the wait ends.
TEST_F(AnimationTest, BreathMoveWaitsForItsStartTime) {
    auto* go = GameObject::Create("Late");
    auto* b = go->AddComponent<BreathMove>();
    b->startTime = 1.5f;
    b->sclMoveSpeed = {1, 1, 0};
    b->sclMoveRadius = {0.2f, 0.2f, 0};
    Frames(96);  // 1.5 s of waiting, the first frame with the start
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(b->curve, 0);
    // Two more frames move the phase off zero. The sine is positive just after zero, so the scale
    // grows first.
    Frames(2);
    EXPECT_GT(go->transform()->localScale().x, 1.0f);
}

TEST_F(AnimationTest, BreathMoveColorReturnsToItsColourEachCycle) {
    auto* go = GameObject::Create("Glow");
    auto* sprite = go->AddComponent<engine::UISprite>();
    sprite->color = {1, 0, 0, 1};
    auto* c = go->AddComponent<BreathMoveColor>();
    c->uiSpriteTarget = sprite;
    c->aimColor = {0, 0, 1, 1};
    // Half a cycle per second: 64 frames reach the aim colour and 128 frames complete the cycle.
    c->speed = 0.5f;
    Frames(1);   // start; the colour is taken here
    Frames(63);  // 1 s in all: half a cycle, at the aim colour
    EXPECT_NEAR(sprite->color.b, 1, 1e-3);
    EXPECT_NEAR(sprite->color.r, 0, 1e-3);
    Frames(64);  // 2 s: back at the start
    EXPECT_NEAR(sprite->color.r, 1, 1e-3);
    EXPECT_NEAR(sprite->color.b, 0, 1e-3);
}

// One turn a second is 360 / 64 = 5.625 degrees a frame, so 16 frames make 90 degrees. Clockwise
// is negative z, and eulerAngles gives -90 as 270.
TEST_F(AnimationTest, ProgressBarTurnsClockwiseOnceASecond) {
    auto* go = GameObject::Create("Spinner");
    go->AddComponent<ProgressBar>();
    Frames(16);                                                // a quarter second from the start
    EXPECT_NEAR(go->transform()->eulerAngles().z, 270, 0.05);  // -90 degrees
    // After Stop the angle stays where it is. It is neither reset to 0 nor carried on by the ten
    // frames that follow.
    go->SendMessage("Stop");
    Frames(10);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 270, 0.05);
}

TEST_F(AnimationTest, SpriteChangeFollowsTheAnimatedIndex) {
    auto* go = GameObject::Create("Medal");
    auto* sprite = go->AddComponent<engine::UISprite>();
    auto* c = go->AddComponent<AnimationSpriteChange>();
    c->changeSprite = sprite;
    c->spritenameList = {"medal_gold", "medal_silver"};
    // The index is a float and is cut down, not rounded: 1.7 picks entry 1. Rounding would give 2,
    // which is already past the end of this two-entry list.
    c->changeNum = 1.7f;
    Frames(2);
    EXPECT_EQ(sprite->spriteName, "medal_silver");
    // An index past the end leaves the last valid sprite showing, so the name must not change or
    // become empty.
    c->changeNum = 5;  // outside the list
    Frames(1);
    EXPECT_EQ(sprite->spriteName, "medal_silver");
    // AnimationStatus keeps a flag that is driven by messages alone: AnimationEnd raises it and
    // AnimationStart clears it again.
    auto* status = go->AddComponent<AnimationStatus>();
    go->SendMessage("AnimationEnd");
    EXPECT_TRUE(status->animationEnd);
    go->SendMessage("AnimationStart");
    EXPECT_FALSE(status->animationEnd);
}

// Fixture with three patterns, A, B and C, each of two frames of 0.25 s. A pattern lasts 32
// runtime frames and the whole sequence 96. The sprite shown is the pattern's spriteName with the
// frame number, from 1, behind it.
class SpriteAnimationTest : public AnimationTest {
protected:
    Vell::WidgetSpriteAnimation* a = nullptr;
    engine::UISprite* sprite = nullptr;
    Recorder* target = nullptr;
    void SetUp() override {
        AnimationTest::SetUp();
        target = MakeRecorder("Target");
        auto* go = GameObject::Create("Walker");
        sprite = go->AddComponent<engine::UISprite>();
        a = go->AddComponent<Vell::WidgetSpriteAnimation>();
        a->sprite = sprite;
        for (const char* n : {"A", "B", "C"}) {
            Vell::WidgetSpriteAnimation::Pattern p;
            p.patternName = n;
            p.spriteName = std::string(n);
            p.animationCount = 2;
            p.animationSpeed = 0.25f;
            // Each pattern reports its end to the recorder under a name of its own (ADone, BDone,
            // CDone), so a test can count which patterns finished.
            p.finishEntity = target->gameObject();
            p.finishSendMessage = std::string(n) + "Done";
            a->patternList.push_back(p);
        }
        // No frame has run yet when SetUp returns, so a test can still change these settings
        // before the component starts.
        a->initAnimation = "A";
        a->play = true;
        a->order = true;
    }
    // The sprite names shown over `frames` frames, each change once.
    std::vector<std::string> Shown(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // A name held over several frames is noted once. A pattern that restarted on the name
            // already showing would therefore not appear as a new entry.
            if (out.empty() || out.back() != sprite->spriteName) out.push_back(sprite->spriteName);
        }
        return out;
    }
};

TEST_F(SpriteAnimationTest, OrderedLoopPlaysTheSequenceOverAndOver) {
    a->roop = true;
    // Two rounds take 2 * 96 = 192 frames. The one extra frame shows the A1 that opens the third
    // round, which proves that the sequence wraps.
    auto shown = Shown(64 * 3 + 1);  // 3 s: two frames of 0.25 s per pattern
    std::vector<std::string> want{"A1", "A2", "B1", "B2", "C1", "C2", "A1",
                                  "A2", "B1", "B2", "C1", "C2", "A1"};
    EXPECT_EQ(shown, want);
    // A ends once in each of the two full rounds. The third round has only begun, so it adds
    // nothing.
    EXPECT_EQ(Count("ADone()"), 2);
    EXPECT_EQ(Count("CDone()"), 0);  // no finish message for the last pattern
}

// Without `roop` the sequence ends after 96 frames. The run lasts twice as long, so a restart
// would show up as a second A1 in the list.
TEST_F(SpriteAnimationTest, OrderedSequenceStopsOnTheLastFrameAndFinishesOnce) {
    int finished = 0;
    // The end of the sequence is reported in two ways, by the callback and by a message to
    // finishEntity. Both are set here, and each must come exactly once.
    a->finish = [&] { ++finished; };
    a->finishEntity = target->gameObject();
    a->finishSendMessage = "AllDone";
    auto shown = Shown(64 * 3);
    EXPECT_EQ(shown, (std::vector<std::string>{"A1", "A2", "B1", "B2", "C1", "C2"}));
    EXPECT_FALSE(a->play);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Count("AllDone()"), 1);
    EXPECT_EQ(Count("BDone()"), 1);
}

// A name that matches no pattern leaves the sprite alone and currentPattern null. The component
// stays usable: ChangeAnimation with a known name shows that pattern's first frame at once, before
// another frame runs.
TEST_F(SpriteAnimationTest, UnknownInitialPatternStaysIdle) {
    a->initAnimation = "Z";
    sprite->spriteName = "still";
    Frames(64);
    EXPECT_EQ(sprite->spriteName, "still");
    EXPECT_EQ(a->currentPattern(), nullptr);
    EXPECT_EQ(a->ChangeAnimation("B"), 1);
    EXPECT_EQ(sprite->spriteName, "B1");
}

TEST_F(AnimationTest, SimpleAnimationWithoutLoopStaysOnItsLastFrame) {
    auto* go = GameObject::Create("Simple");
    auto* sprite = go->AddComponent<engine::UISprite>();
    auto* s = go->AddComponent<Vell::WidgetSpriteSimpleAnimation>();
    s->sprite = sprite;
    // Each entry lasts 0.25 s, or 16 frames. The third is switched off by its last field and must
    // take up no time either: f3 follows f2 after a single step.
    s->statusList = {{0.25f, "f1"}, {0.25f, "f2"}, {0.25f, "", 0, false}, {0.25f, "f3"}};
    Frames(1);
    EXPECT_EQ(sprite->spriteName, "f1");
    Frames(16);
    EXPECT_EQ(sprite->spriteName, "f2");
    Frames(16);
    EXPECT_EQ(sprite->spriteName, "f3");  // the unset entry is skipped
    // Over 3 s, far more than the whole list needs, to show that the last sprite stays and does
    // not wrap or clear.
    Frames(200);
    EXPECT_EQ(sprite->spriteName, "f3");
    // Looping can be switched on while the animation rests on its last entry. It then goes on from
    // the first one within one entry's time.
    s->roop = true;
    Frames(16);
    EXPECT_EQ(sprite->spriteName, "f1");
}

// A position tween that notes when it is switched on.
class ProbeTween : public engine::TweenPosition {
public:
    // Null until the test sets it, so an OnEnable that comes before that is not recorded.
    std::vector<std::string>* log = nullptr;
    void OnEnable() override {
        if (log) log->push_back(gameObject()->name());
    }
};

// The order is depth first with children before their parent, and siblings in the order they were
// created. Top, the caller's own object, is left out: its tween stays disabled.
TEST_F(AnimationTest, TweenManagerStartsDeepestBranchesFirst) {
    std::vector<std::string> order;
    auto level = [&](const char* name, GameObject* parent) {
        auto* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->AddComponent<TweenManager>();
        auto* t = go->AddComponent<ProbeTween>();
        // The tween is disabled before the log is attached. Only the enabling done by
        // OnActiveTweenAll is then noted.
        t->SetEnabled(false);
        t->log = &order;
        return go;
    };
    GameObject* top = level("Top", nullptr);
    GameObject* mid1 = level("Mid1", top);
    level("Low1", mid1);
    GameObject* mid2 = level("Mid2", top);
    level("Low2", mid2);
    top->GetComponent<TweenManager>()->OnActiveTweenAll();
    EXPECT_EQ(order, (std::vector<std::string>{"Low1", "Mid1", "Low2", "Mid2"}));
    EXPECT_FALSE(top->GetComponent<ProbeTween>()->enabled());

    // Skipping sets the duration of every descendant's tweens to 0, not the caller's.
    TweenManager::TweenSkipAll(top);
    // Child 0 of Mid1 is Low1, a grandchild of Top, so this shows that skipping goes below the
    // direct children.
    EXPECT_FLOAT_EQ(
        mid1->transform()->GetChild(0)->gameObject()->GetComponent<ProbeTween>()->duration, 0);
    // No line of this test sets Top's duration, so 1 is the value the tween began with.
    EXPECT_FLOAT_EQ(top->GetComponent<ProbeTween>()->duration, 1);
}

// Low is a grandchild of Top, so its system plays only if the call goes down the whole branch and
// not just one level.
TEST_F(AnimationTest, ParticlesOfTheWholeBranchPlay) {
    GameObject* top = GameObject::Create("Top");
    GameObject* mid = GameObject::Create("Mid", top->transform());
    GameObject* low = GameObject::Create("Low", mid->transform());
    auto* own = top->AddComponent<engine::ParticleSystem>();
    for (GameObject* g : {mid, low}) g->AddComponent<engine::ParticleSystem>();
    top->AddComponent<TweenManager>()->OnActiveParticleAllPlay();
    EXPECT_TRUE(low->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(mid->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(own->isPlaying());  // the object given is not played itself
}

// ---- layout ---------------------------------------------------------------------------

using LayoutTest = UiTest;

// The collider has to cover the text wherever the pivot lies. With the pivot at the top left the
// text runs right and down from the origin, so the centre is (100 / 2, -20 / 2) = (50, -10). The
// opposite corner flips both signs.
TEST_F(LayoutTest, LabelColliderFollowsTextAndPivot) {
    auto* go = GameObject::Create("Label");
    auto* label = go->AddComponent<engine::UILabel>();
    label->width = 100;
    label->height = 20;
    label->pivot = engine::Pivot::TopLeft;
    auto* col = go->AddComponent<engine::BoxCollider>();
    // The depth of 3 is there to show that only width and height follow the label; z must survive.
    col->size = {1, 1, 3};
    auto* fit = go->AddComponent<Vell::WidgetLabelCollider>();
    fit->targetLabel = label;
    fit->targetCollider = col;
    Frames(2);
    EXPECT_EQ(col->size, Vector3(100, 20, 3));
    EXPECT_EQ(col->center, Vector3(50, -10, 0));
    label->pivot = engine::Pivot::BottomRight;
    Frames(1);
    EXPECT_EQ(col->center, Vector3(-50, 10, 0));
    label->pivot = engine::Pivot::Center;
    Frames(1);
    EXPECT_EQ(col->center, Vector3(0, 0, 0));
}

TEST_F(LayoutTest, SpriteColliderScalesByRate) {
    auto* go = GameObject::Create("Sprite");
    auto* sprite = go->AddComponent<engine::UISprite>();
    sprite->width = 40;
    sprite->height = 30;
    auto* col = go->AddComponent<engine::BoxCollider>();
    auto* fit = go->AddComponent<Vell::WidgetSpriteCollider>();
    fit->sprite = sprite;
    fit->collider = col;
    // The rate scales each axis of the size by itself: 40 * 2 = 80 and 30 * 1 = 30.
    fit->rate = {2, 1};
    Frames(2);
    EXPECT_EQ(col->size.x, 80);
    EXPECT_EQ(col->size.y, 30);
    EXPECT_EQ(col->center, Vector3(0, 0, 0));
    sprite->pivot = engine::Pivot::Left;
    Frames(1);
    // The offset is half of the sprite's own width, 40 / 2 = 20, and not half of the scaled
    // collider's 80.
    EXPECT_EQ(col->center, Vector3(20, 0, 0));
}

TEST_F(LayoutTest, LinkScaleActsOnlyWhenNotAnEditorTool) {
    auto* a = GameObject::Create("Origin")->AddComponent<engine::UISprite>();
    auto* b = GameObject::Create("Target")->AddComponent<engine::UISprite>();
    a->width = 50;
    a->height = 21;
    auto* link = a->gameObject()->AddComponent<Vell::WidgetSpriteLinkScale>();
    link->origin = a;
    link->target = b;
    // Applied per axis to the origin's size: 50 * 1.5 = 75, and 21 * 0 = 0. A rate of 0 really
    // gives 0 and does not mean "leave this axis alone".
    link->rate = {1.5f, 0};
    Frames(2);
    EXPECT_EQ(b->width, 100);  // editor tool by default: nothing while the game runs
    link->editor = false;
    Frames(1);
    EXPECT_EQ(b->width, 75);
    EXPECT_EQ(b->height, 0);
    // `size` holds the origin's size before the rate is applied.
    EXPECT_EQ(link->size.x, 50);
}

TEST_F(LayoutTest, LocalizedLabelPicksTheLanguage) {
    auto* go = GameObject::Create("Caption");
    auto* label = go->AddComponent<engine::UILabel>();
    // Inactive while the fields are filled in, because the component writes the label during
    // activation. The checks below follow SetActive(true) without a frame in between.
    go->SetActive(false);
    auto* loc = go->AddComponent<Vell::WidgetLabelLocalization>();
    loc->label = label;
    loc->jp = "はい\\nいいえ";
    loc->us = "Yes\\nNo";
    loc->button = true;
    // Without a main manager: the default language.
    loc->defaultJp = true;
    go->SetActive(true);
    EXPECT_EQ(label->text, "はい\nいいえ");
    go->SetActive(false);
    loc->defaultJp = false;
    go->SetActive(true);
    EXPECT_EQ(label->text, "Yes\nNo");
    // With one: the button-image language, not the text language.
    ShellLink::Get().mainManagerPresent = true;
    // The two keys differ on purpose: text language 1 gives the English text and button language 0
    // the Japanese one, so the label shows which key was read.
    engine::Prefs::SetInt(Language::kTextKey, 1);
    engine::Prefs::SetInt(Language::kButtonKey, 0);
    loc->Set();
    EXPECT_EQ(label->text, "はい\nいいえ");
    loc->button = false;
    // Set() works at once, whereas this flag asks the component to refresh itself in the next
    // frame.
    loc->upDateFlag = true;
    Frames(1);
    EXPECT_EQ(label->text, "Yes\nNo");
    // Removes both keys so that the language choice does not outlast this test.
    engine::Prefs::DeleteKey(Language::kTextKey);
    engine::Prefs::DeleteKey(Language::kButtonKey);
}

TEST_F(LayoutTest, LabelCopyMirrorsItsBase) {
    auto* a = GameObject::Create("A")->AddComponent<engine::UILabel>();
    auto* b = GameObject::Create("B")->AddComponent<engine::UILabel>();
    auto* copy = a->gameObject()->AddComponent<LabelCopy>();
    copy->labelBase = a;
    copy->labelCopy = b;
    a->text = "x12";
    Frames(2);
    EXPECT_EQ(b->text, "x12");
}

TEST_F(LayoutTest, ViewportFollowsItsCornersAndALetterboxedSource) {
    auto* srcGo = GameObject::Create("Main");
    auto* src = srcGo->AddComponent<engine::Camera>();
    src->orthographicSize = 1;
    src->rect = {0, 0.05f, 1, 0.9f};  // letterboxed to 90 % of the height
    auto* tl = GameObject::Create("TL");
    auto* br = GameObject::Create("BR");
    // Screen y grows upwards, so the top left corner has the larger y. The markers stand at x 48
    // and 432 and at y 500 and 140 on a 480 x 800 screen.
    tl->transform()->SetPosition(src->ScreenToWorldPoint({48, 500, 0}));
    br->transform()->SetPosition(src->ScreenToWorldPoint({432, 140, 0}));
    auto* camGo = GameObject::Create("ListCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    auto* vp = camGo->AddComponent<UIViewportCustom>();
    vp->sourceCamera = src;
    vp->topLeft = tl;
    vp->bottomRight = br;
    Frames(2);
    Vector3 tls = src->WorldToScreenPoint(tl->transform()->position());
    Vector3 brs = src->WorldToScreenPoint(br->transform()->position());
    // The rect is given in fractions of the whole screen, with its origin at the bottom left: x 48
    // / 480 = 0.1, y 140 / 800 = 0.175, width 384 / 480 = 0.8 and height 360 / 800 = 0.45.
    EXPECT_NEAR(cam->rect.x, tls.x / 480, 1e-4);
    EXPECT_NEAR(cam->rect.y, brs.y / 800, 1e-4);
    EXPECT_NEAR(cam->rect.width, (brs.x - tls.x) / 480, 1e-4);
    EXPECT_NEAR(cam->rect.height, (tls.y - brs.y) / 800, 1e-4);
    // The source's view is wider than tall: the divisor is 0.9 x H.
    EXPECT_NEAR(cam->orthographicSize, (tls.y - brs.y) / (0.9f * 800), 1e-4);
}

// Null is a valid argument and yields a zero size, so callers need no check of their own.
TEST_F(LayoutTest, DrawingSizeOfNothingIsZero) {
    EXPECT_EQ(Vell::WidgetUtility::DrawingSize(nullptr), engine::Vector2(0, 0));
}

}  // namespace
}  // namespace uitest
