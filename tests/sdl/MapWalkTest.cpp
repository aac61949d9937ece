// The stage map walked by mouse as a new player walks it, in both languages, with the local
// server and without: SDL clicks, drags and key presses handed to the window's input layer,
// nothing else. Stage 1 from its ready window through its story (every bubble tapped) and a
// whole match to its clear, back on the map the middle of every icon of the shown page
// tapped, the map dragged to the next page and its icons tapped, the map's buttons and
// pop-ups, and the back key with and without a pop-up open. Each tap is answered by what is
// drawn under it and by nothing else. With DAIFUGO_SHOTS=DIR the screens are kept as
// DIR/walk-map-*.png.
#include <SDL.h>
#include <engine/Camera.h>
#include <engine/Random.h>
#include <engine/Scene.h>
#include <engine/SimulatedPhone.h>
#include <engine/Tween.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/render/Offscreen.h"
#include "app/sdl/InputBridge.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "render/TestEnv.h"
#include "shell/Header.h"
#include "stagemap/Dog.h"
#include "stagemap/PyramidStage.h"
#include "stagemap/StageMapManager.h"
#include "stagemap/StageSelectManager.h"
#include "stagemap/TalkEvent.h"
#include "stageworld/WorldManager.h"
#include "tests/sdl/WalkSupport.h"
#include "tests/sdl/WindowClicks.h"

namespace {

using engine::GameObject;
using engine::Vector2;

using sdltest::Walk;

class MapWalkTest : public sdltest::StageClickWalk, public ::testing::WithParamInterface<Walk> {
protected:
    void SetUp() override {
        NetTest::SetUp();
        const Walk walk = GetParam();
        PutWalker(walk);
        if (walk.server) {
            server.Answer("user/checkUtil", R"({"bonus_flg":0})", 200, 1000);
            // No information dialog over the title: the clicks are the test's.
            server.Answer("user/loadIncentiveFlgResource", R"({"incentive_list":[]})", 200, 1000);
        }
        OpenBridge();
    }

    void Shot(const std::string& name) { KeepShot("map", GetParam(), name); }

    // ---- input, as the window hands it over ----------------------------------------

    void Send(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events) bridge->Handle(e);
    }
    Vector2 Pixel(Vector2 screen) const { return bridge->mapping().ToOutput(screen); }
    using StageClickWalk::Click;
    void Click(const std::string& name, const std::string& under = {}) {
        GameObject* go = Named(name, under);
        ASSERT_NE(go, nullptr) << name << " under " << under;
        Click(go);
    }
    // The active object of this name with a collider (under an object named `under`).
    static GameObject* Named(const std::string& name, const std::string& under = {}) {
        for (GameObject* go : engine::Runtime::Current().AllObjects()) {
            if (go->name() != name || go->IsDestroyPending() || !go->activeInHierarchy()) continue;
            if (!go->GetComponent<engine::BoxCollider>()) continue;
            bool inside = under.empty();
            for (engine::Transform* t = go->transform()->parent(); t && !inside; t = t->parent())
                inside = t->gameObject()->name() == under;
            if (inside) return go;
        }
        return nullptr;
    }
    // A drag with the button held, from one screen point to another over `steps` frames.
    void Drag(Vector2 from, Vector2 to, int steps = 12) {
        const Vector2 a = Pixel(from), b = Pixel(to);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(a.x);
        e.motion.y = static_cast<int>(a.y);
        Send({e});
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = static_cast<int>(a.x);
        e.button.y = static_cast<int>(a.y);
        Send({e});
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            SDL_Event m{};
            m.type = SDL_MOUSEMOTION;
            m.motion.state = SDL_BUTTON_LMASK;
            m.motion.x = static_cast<int>(a.x + (b.x - a.x) * t);
            m.motion.y = static_cast<int>(a.y + (b.y - a.y) * t);
            Send({m});
            Frames(1);
        }
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        e.button.x = static_cast<int>(b.x);
        e.button.y = static_cast<int>(b.y);
        Send({e});
        Frames(1);
    }
    // ---- what the screen shows -------------------------------------------------------

    static bool Open(MessageWindow* w) { return w && w->openFlag() && !w->InTransition(); }
    static MessageWindow* WindowNamed(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<MessageWindow>() : nullptr;
    }
    // A button of a pop-up's panel.
    static GameObject* ButtonOf(MessageWindow* w, const std::string& name) {
        engine::Transform* t = w && w->window ? w->window->transform()->Find(name) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool Closed(MessageWindow* w) { return !w || (!w->openFlag() && !w->InTransition()); }
    // Any pop-up of the map screen shown (the ready window, the shops, the worlds, ...).
    static bool AnyPopup() {
        for (MessageWindow* w : engine::FindObjectsOfType<MessageWindow>())
            if (w->openFlag() || w->InTransition()) return true;
        return false;
    }
    static StageSelectManager* Screen() { return engine::FindObjectOfType<StageSelectManager>(); }
    static StageMapManager* Map() { return engine::FindObjectOfType<StageMapManager>(); }
    static GameObject* MapCamera() { return GameObject::Find("MapCamera"); }
    // Frames until the map rests: no pop-up moving, no camera glide (and the screen has seen
    // a frame since).
    void Settle() {
        Frames(1);
        GameObject* cam = MapCamera();
        engine::Vector3 last = cam ? cam->transform()->localPosition() : engine::Vector3{};
        RunUntil(
            [&] {
                const engine::Vector3 now = cam ? cam->transform()->localPosition() : last;
                const bool still = (now - last).magnitude() < 0.01f;
                last = now;
                for (MessageWindow* w : engine::FindObjectsOfType<MessageWindow>())
                    if (w->InTransition()) return false;
                return still;
            },
            400);
    }
    // The overlay's collider (the top and bottom bars, their buttons) drawn over a screen
    // point, if any.
    static GameObject* OverlayAt(Vector2 screen) {
        for (engine::BoxCollider* c : engine::FindObjectsOfType<engine::BoxCollider>()) {
            if (!c->enabled() || c->transform()->root()->gameObject()->name() != "UI Root")
                continue;
            engine::Camera* cam = engine::Camera::DrawerOf(*c->gameObject());
            if (c->ContainsWorld(cam->ScreenToWorldPoint({screen.x, screen.y, 0})))
                return c->gameObject();
        }
        return nullptr;
    }
    // Where a collider is drawn on the screen.
    static engine::Rect ScreenBox(GameObject* go) {
        auto* box = go->GetComponent<engine::BoxCollider>();
        const engine::Vector3 h = box->size * 0.5f;
        const Vector2 a = sdltest::ScreenAt(
            go, go->transform()->TransformPoint(box->center - engine::Vector3{h.x, h.y, 0}));
        const Vector2 b = sdltest::ScreenAt(
            go, go->transform()->TransformPoint(box->center + engine::Vector3{h.x, h.y, 0}));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
    static bool InView(Vector2 s) {
        const auto& rt = engine::Runtime::Current();
        return s.x > 0 && s.y > 0 && s.x < static_cast<float>(rt.screenWidth) &&
               s.y < static_cast<float>(rt.screenHeight);
    }
    size_t LogLines() const { return rt->log().entries().size(); }
    // A message without a receiver logged since line `from` (a tap that nothing answered).
    std::string Unanswered(size_t from) const {
        const auto& entries = rt->log().entries();
        for (size_t i = from; i < entries.size(); ++i)
            if (entries[i].message.find("has no receiver") != std::string::npos &&
                entries[i].message.find("\"OnClick\"") != std::string::npos)
                return entries[i].message;
        return {};
    }

    // ---- the steps -------------------------------------------------------------------

    void ToTheMap() {
        Click("ModeSelectButton");
        ASSERT_TRUE(WaitScene("ModeSelect"));
        ASSERT_TRUE(RunUntil([] { return Open(WindowNamed("ModeSelectWindow")); }, 200));
        Click("StageButton");
        ASSERT_TRUE(WaitScene("StageSelect000"));
        ASSERT_TRUE(RunUntil([] { return GameObject::Find(Dog::IconName(1)) != nullptr; }, 400));
        Settle();
    }

    // Stage 1's story, every bubble tapped beside its OK (nothing answers, not the ready
    // window under it) and then on its OK (the next line comes).
    void TellTheStory() {
        TalkEvent* talk = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (talk = engine::FindObjectOfType<TalkEvent>()); }, 64));
        engine::Ref<TalkEvent> ref(talk);
        MessageWindow* ready = Screen()->readyWindow.get();
        int line = 0;
        while (ref && ref->gameObject()->activeInHierarchy()) {
            SCOPED_TRACE("line " + std::to_string(line + 1));
            ASSERT_LT(line, 20);
            TalkEventIndex* bubble = ref->indexList.empty() ? nullptr : ref->indexList.back().get();
            ASSERT_NE(bubble, nullptr);
            ASSERT_TRUE(
                RunUntil([&] { return !engine::Tween::IsRunning(bubble->gameObject()); }, 200));
            if (line == 0) Shot("story");
            // Every bubble shown so far, on its face and on its text: the story stays.
            for (const auto& b : ref->indexList) {
                const size_t lines = ref->indexList.size();
                const size_t log = LogLines();
                for (auto* part : {b->faceSprite->gameObject(), b->talkLabel->gameObject()}) {
                    ClickAt(sdltest::ScreenOf(part));
                    EXPECT_EQ(rt->ui().hoveredObject(), b->gameObject()) << part->name();
                }
                Frames(4);
                EXPECT_EQ(ref->indexList.size(), lines) << "a tap beside OK turned the page";
                EXPECT_TRUE(Open(ready)) << "a tap on a bubble reached the ready window";
                EXPECT_FALSE(AnyPopupBut(ready)) << "a tap on a bubble opened a pop-up";
                EXPECT_EQ(Unanswered(log), "");
            }
            const size_t lines = ref->indexList.size();
            Click(bubble->okButton->gameObject());
            ++line;
            if (ref && ref->gameObject()->activeInHierarchy()) {
                EXPECT_EQ(ref->indexList.size(), lines + 1) << "OK turns the page";
            }
        }
        EXPECT_EQ(line, 3) << "stage 1 tells three lines";
    }
    static bool AnyPopupBut(MessageWindow* except) {
        for (MessageWindow* w : engine::FindObjectsOfType<MessageWindow>())
            if (w != except && (w->openFlag() || w->InTransition())) return true;
        return false;
    }

    // Taps the middle of every icon of the stage map that is drawn in view and not under the
    // overlay's bars: an unlocked one opens its own ready window (closed again by its close
    // button), a locked one takes the tap and nothing answers. Answers how many were tapped.
    int TapEveryIconInView(const std::string& where) {
        Settle();
        Shot(where);
        StageMapManager* map = Map();
        EXPECT_NE(map, nullptr);
        if (!map) return 0;
        int tapped = 0;
        GameObject* offerWall = Named("TapJoy", "StageSelect000");
        const auto icons = map->stageIconManager->stageIconList;
        for (const auto& ref : icons) {
            StageIcon* icon = ref.get();
            if (!icon || !icon->gameObject()->activeInHierarchy()) continue;
            GameObject* go = icon->gameObject();
            const Vector2 at = sdltest::ScreenOf(go);
            if (!InView(at)) continue;
            // An icon under the bars is theirs to take; of one shown beside them, no part
            // lies under the offer wall's button.
            GameObject* over = OverlayAt(at);
            if (over && over != offerWall) continue;
            if (offerWall) {
                EXPECT_FALSE(Overlap(ScreenBox(go), ScreenBox(offerWall)))
                    << "the offer wall's button covers stage " << icon->stageIndex;
            }
            if (over) continue;
            SCOPED_TRACE(where + ", stage " + std::to_string(icon->stageIndex));
            const size_t log = LogLines();
            ClickAt(at);
            ++tapped;
            EXPECT_EQ(rt->ui().hoveredObject(), go) << "the tap reached another object";
            if (icon->unlockFlag) {
                EXPECT_TRUE(RunUntil([] { return Open(Screen()->readyWindow.get()); }, 200))
                    << "an unlocked stage opens its ready window";
                EXPECT_EQ(Screen()->stageNumLabel->text,
                          "STAGE:" + std::to_string(icon->stageIndex));
                EXPECT_EQ(WorldManager::GetStageNumber(), icon->stageIndex);
                EXPECT_FALSE(AnyPopupBut(Screen()->readyWindow.get()));
                if (icon->stageIndex == 2) Shot("ready-2");
                Click(ButtonOf(Screen()->readyWindow.get(), "CloseButton"));
                EXPECT_TRUE(RunUntil([] { return Closed(Screen()->readyWindow.get()); }, 200));
            } else {
                Frames(8);
                EXPECT_FALSE(AnyPopup()) << "a locked stage opens nothing";
            }
            EXPECT_EQ(Unanswered(log), "");
            EXPECT_TRUE(SceneSettled("StageSelect000"));
            Frames(2);
        }
        return tapped;
    }

    // A button of the map's bars: `window` opens on it (and nothing else), and its close
    // button closes it at the first tap.
    void ButtonOpens(const std::string& button, const std::string& bar, const std::string& window,
                     const std::string& close = "CloseButton") {
        SCOPED_TRACE(button);
        Settle();
        MessageWindow* w = WindowNamed(window);
        ASSERT_NE(w, nullptr) << window;
        Click(button, bar);
        ASSERT_TRUE(RunUntil([&] { return Open(w); }, 200)) << window << " on " << button;
        EXPECT_FALSE(AnyPopupBut(w)) << button << " opened more than " << window;
        Shot(window);
        Click(ButtonOf(w, close));
        EXPECT_TRUE(RunUntil([&] { return Closed(w); }, 200))
            << window << "'s " << close << " closes it at the first tap";
    }
};

TEST_P(MapWalkTest, EveryIconAndButtonOfTheMapAnswersWhatIsDrawnUnderTheMouse) {
    engine::Random::InitState(11);
    ReachTitle();
    Record().chancePoint = 5;
    Frames(8);
    ToTheMap();
    if (HasFatalFailure()) return;
    Shot("map-first");
    EXPECT_GE(TapEveryIconInView("map-first-page"), 10);

    // Stage 1: its ready window, its story bubble by bubble, its match to a clear.
    Click(Dog::IconName(1));
    ASSERT_TRUE(RunUntil([] { return Open(Screen()->readyWindow.get()); }, 400));
    Click(Screen()->playButton.get());
    TellTheStory();
    if (HasFatalFailure()) return;
    ClearTheStage();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Record().stageStars.size(), 1u);
    // The award, the unlock of stage 2 and its ready window; stage 2 announces the game it
    // unlocks over that window: the announcement's OK closes it, then the window's close.
    ASSERT_TRUE(RunUntil([] { return Open(Screen()->readyWindow.get()); }, 64 * 15));
    EXPECT_EQ(Screen()->stageNumLabel->text, "STAGE:2");
    MessageWindow* unlock = WindowNamed("UnlockWindow");
    ASSERT_TRUE(RunUntil([&] { return Open(unlock); }, 64 * 3));
    Shot("unlock");
    Click(ButtonOf(unlock, "OkButton"));
    ASSERT_TRUE(RunUntil([&] { return Closed(unlock); }, 200));
    Click(ButtonOf(Screen()->readyWindow.get(), "CloseButton"));
    ASSERT_TRUE(RunUntil([] { return Closed(Screen()->readyWindow.get()); }, 200));

    // Every icon of the shown page, then of the next page up after a drag.
    const int first = TapEveryIconInView("map-after-clear");
    EXPECT_GE(first, 2);
    GameObject* cam = MapCamera();
    ASSERT_NE(cam, nullptr);
    const float before = cam->transform()->localPosition().y;
    const Vector2 mid{static_cast<float>(rt->screenWidth) / 2,
                      static_cast<float>(rt->screenHeight) / 2};
    for (int k = 0; k < 4 && cam->transform()->localPosition().y < 800; ++k)
        Drag({mid.x, mid.y + 150}, {mid.x, mid.y - 250});
    EXPECT_GT(cam->transform()->localPosition().y, before + 300) << "the drag moves the map";
    EXPECT_GE(TapEveryIconInView("map-page-2"), 5);

    // The map's buttons: each opens its own pop-up, and its close button closes it.
    ButtonOpens("WorldsButton", "BottomBar", "WorldWindow");
    ButtonOpens("ShopButton", "Header", "ShopWindow");
    ButtonOpens("CoinButton", "Header", "CoinShopWindow");
    ButtonOpens("LifeBuyButton", "Header", "BuyDiamondWindow", "NoButton");
    // BUY in the coin list answers nothing (coins are not sold) and takes no later tap; the
    // list opened by its button and through the shop.
    for (const bool throughShop : {false, true}) {
        SCOPED_TRACE(throughShop ? "coins through the shop" : "coins by their button");
        MessageWindow* coins = WindowNamed("CoinShopWindow");
        if (throughShop) {
            MessageWindow* shop = WindowNamed("ShopWindow");
            Click("ShopButton", "Header");
            ASSERT_TRUE(RunUntil([&] { return Open(shop); }, 200));
            Click(ButtonOf(shop, "CoinShopButton"));
            ASSERT_TRUE(RunUntil([&] { return Closed(shop); }, 200));
        } else {
            Click("CoinButton", "Header");
        }
        ASSERT_TRUE(RunUntil([&] { return Open(coins); }, 200));
        Settle();
        GameObject* buy = Named("BuyButton", "CoinShopItem_1");
        ASSERT_NE(buy, nullptr);
        Click(buy);
        Frames(4);
        EXPECT_TRUE(Open(coins));
        Click(ButtonOf(coins, "CloseButton"));
        EXPECT_TRUE(RunUntil([&] { return Closed(coins); }, 200))
            << "the first CLOSE after BUY closes the coin shop";
    }

    // The back key: with a pop-up open it closes that pop-up and nothing else; with none open
    // it leaves the map as its BACK button does, for the mode select.
    {
        MessageWindow* shop = WindowNamed("ShopWindow");
        Click("ShopButton", "Header");
        ASSERT_TRUE(RunUntil([&] { return Open(shop); }, 200));
        Escape();
        EXPECT_TRUE(RunUntil([&] { return Closed(shop); }, 200));
        Frames(64 * 2);
        EXPECT_TRUE(SceneSettled("StageSelect000")) << "one press, one answer: the shop closed";
        Shot("map-after-back-key");
        Escape();
        ASSERT_TRUE(WaitScene("ModeSelect"));
        Frames(64 * 2);
        EXPECT_TRUE(SceneSettled("ModeSelect")) << "the back key on the bare map";
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, MapWalkTest,
                         ::testing::Values(Walk{true, true}, Walk{false, true}, Walk{true, false},
                                           Walk{false, false}),
                         sdltest::WalkName);

}  // namespace
