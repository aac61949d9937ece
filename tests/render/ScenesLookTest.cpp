// Every screen a player reaches, drawn as the window draws it, in Japanese and in English: no
// picture is a box with its sprite name, every widget lies inside the 9:16 picture, the letters
// of a button stay on the button, and at the table the turn light can be seen.
#include <engine/Camera.h>
#include <engine/Headless.h>
#include <engine/Prefs.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "RenderFixture.h"
#include "app/render/Art.h"
#include "app/server/LocalServer.h"
#include "data/SaveData.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "modes/StageModeManager.h"
#include "net/RankingManagerOld.h"
#include "net/Service.h"
#include "net/Transport.h"
#include "support/HumanSeatDriver.h"
#include "ui/ShellLink.h"
#include "ui/TouchMessage.h"

namespace {

using namespace engine;

struct Box {
    float x0, y0, x1, y1;
};

// A widget's rectangle in the 480 x 800 picture, through the main camera (orthographic,
// without rotation, showing the 9:16 middle of the picture).
Box OnPicture(const UIWidget& w) {
    const Camera* cam = Camera::main();
    const render::PixelRect box = render::Letterbox(render::kPictureWidth, render::kPictureHeight);
    const Vector2 off = w.pivotOffset();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (float u : {0.0f, 1.0f})
        for (float v : {0.0f, 1.0f}) {
            const Vector3 world =
                w.transform()->TransformPoint({off.x + u * static_cast<float>(w.width),
                                               off.y + v * static_cast<float>(w.height), 0});
            const Vector3 rel = world - cam->transform()->position();
            const float halfH = cam->orthographicSize, halfW = halfH * box.w / box.h;
            const float x = box.x + box.w * (0.5f + rel.x / (2 * halfW));
            const float y = box.y + box.h * (0.5f - rel.y / (2 * halfH));
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        }
    return b;
}

std::string Name(const UIWidget& w) {
    const Transform* p = w.transform()->parent();
    return w.gameObject()->name() + " (" + (p ? p->gameObject()->name() : "") + ")";
}

// Cuts the box to the clip regions of the widget's panels; false when nothing is left.
bool Clip(const UIWidget& w, Box* b) {
    for (const Transform* t = w.transform(); t; t = t->parent()) {
        const auto* p = t->gameObject()->GetComponent<UIPanel>();
        if (!p || p->clipping != UIPanel::Clipping::SoftClip) continue;
        const Camera* cam = Camera::main();
        const render::PixelRect box =
            render::Letterbox(render::kPictureWidth, render::kPictureHeight);
        const Vector2 c = p->clipCenter + p->clipOffset, h = p->clipSize * 0.5f;
        Box r{1e9f, 1e9f, -1e9f, -1e9f};
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const Vector3 world = t->TransformPoint({c.x + sx * h.x, c.y + sy * h.y, 0});
                const Vector3 rel = world - cam->transform()->position();
                const float halfH = cam->orthographicSize, halfW = halfH * box.w / box.h;
                const float x = box.x + box.w * (0.5f + rel.x / (2 * halfW));
                const float y = box.y + box.h * (0.5f - rel.y / (2 * halfH));
                r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x), std::max(r.y1, y)};
            }
        *b = {std::max(b->x0, r.x0), std::max(b->y0, r.y0), std::min(b->x1, r.x1),
              std::min(b->y1, r.y1)};
        if (b->x1 <= b->x0 || b->y1 <= b->y0) return false;
    }
    return true;
}

bool Shown(const UIWidget& w) {
    return w.enabled() && w.width > 0 && w.height > 0 && w.finalAlpha() > 0.01f;
}

class ScenesLookTest : public testsupport::RuntimeTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        rt->developmentBuild = false;  // what a player runs
        const int lang = GetParam() ? Language::kJapanese : Language::kEnglish;
        Prefs::SetInt(Language::kTextKey, lang);
        Prefs::SetInt(Language::kButtonKey, lang);
        rt->random().InitState(3);
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
        canvas = std::make_unique<render::OffscreenCanvas>(rendertest::SharedFonts());
        ASSERT_TRUE(canvas->ok()) << canvas->error();
        outDir = std::filesystem::path(::testing::TempDir()) / "daifugo-screens";
        std::filesystem::create_directories(outDir);
    }

    // Draws the picture, keeps it as a PNG (named by the moment) and checks it.
    void Look(const std::string& moment) {
        SCOPED_TRACE(moment);
        canvas->Draw(*rt);
        const std::string path =
            (outDir / (moment + (GetParam() ? "_jp" : "_en") + ".png")).string();
        std::string err;
        EXPECT_TRUE(render::WritePng(path, canvas->surface(), &err)) << err;
        const auto& names = canvas->sceneRenderer()->placeholders();
        for (const std::string& n : names) ADD_FAILURE() << "drawn as a named box: " << n;
        canvas->sceneRenderer()->ClearPlaceholders();

        const render::PixelRect box =
            render::Letterbox(render::kPictureWidth, render::kPictureHeight);
        auto inside = [&](Box b) {
            constexpr float kSlack = 2;
            return b.x0 >= box.x - kSlack && b.x1 <= box.x + box.w + kSlack &&
                   b.y0 >= box.y - kSlack && b.y1 <= box.y + box.h + kSlack;
        };
        for (UIWidget* w : rt->FindObjectsOfType<UIWidget>()) {
            auto* sprite = dynamic_cast<UISprite*>(w);
            if (!sprite || !Shown(*w)) continue;
            // Grounds, plain areas and soft lights may reach past the edge on purpose.
            const render::ArtKind kind = render::DescribeSprite(sprite->spriteName).kind;
            if (kind == render::ArtKind::Background || kind == render::ArtKind::Solid ||
                kind == render::ArtKind::Glow)
                continue;
            Box b = OnPicture(*w);
            if (!Clip(*w, &b)) continue;
            // Wholly off the picture (cards flown off the table) is out of sight, not cut.
            if (b.x1 < box.x || b.x0 > box.x + box.w || b.y1 < box.y || b.y0 > box.y + box.h)
                continue;
            EXPECT_TRUE(inside(b)) << Name(*w) << " lies outside the picture: " << b.x0 << ","
                                   << b.y0 << " .. " << b.x1 << "," << b.y1;
        }
        for (const auto& drawn : canvas->sceneRenderer()->drawnLabels()) {
            Box b{drawn.x0, drawn.y0, drawn.x1, drawn.y1};
            if (!Clip(*drawn.label, &b)) continue;
            EXPECT_TRUE(inside(b)) << "\"" << drawn.label->text << "\" of " << Name(*drawn.label)
                                   << " runs out of the picture";
        }
        // A button's letters stay on it.
        for (const auto& drawn : canvas->sceneRenderer()->drawnLabels()) {
            const UILabel* l = drawn.label;
            Transform* parent = l->transform()->parent();
            const UISprite* button =
                parent ? parent->gameObject()->GetComponent<UISprite>() : nullptr;
            if (!button || !Shown(*button)) continue;
            const Box b = OnPicture(*button);
            constexpr float kSlack = 3;
            EXPECT_TRUE(drawn.x0 >= b.x0 - kSlack && drawn.x1 <= b.x1 + kSlack)
                << "\"" << l->text << "\" runs past its box " << parent->gameObject()->name();
        }
    }

    // The game as it starts: the start screen leads to the title, with the main manager
    // (which names every picture in the player's language) living on.
    void Start() {
        ASSERT_TRUE(rt->LoadScene("Start", LoadSceneMode::Single));
        ASSERT_TRUE(RunUntil(
            [&] { return rt->activeScene() && rt->activeScene()->name == "Title"; }, 64 * 30));
    }

    GameManager* Match() { return rt->FindObjectOfType<GameManager>(); }

    // The table's turn light shines where it stands: many light yellow pixels in its ring.
    void ExpectTurnLight() {
        GameManager* gm = Match();
        ASSERT_NE(gm, nullptr);
        GameObject* light = gm->turnLight.get();
        ASSERT_NE(light, nullptr);
        ASSERT_TRUE(light->activeInHierarchy());
        const auto* sprite = light->GetComponent<UISprite>();
        const Box b = OnPicture(*sprite);
        int lit = 0;
        for (float y = b.y0; y < b.y1; y += 2)
            for (float x = b.x0; x < b.x1; x += 2) {
                const int ix = static_cast<int>(x), iy = static_cast<int>(y);
                if (ix < 0 || iy < 0 || ix >= render::kPictureWidth || iy >= render::kPictureHeight)
                    continue;
                const render::Rgba c = canvas->Pixel(ix, iy);
                if (c.r > 170 && c.g > 150 && c.b < 170 && c.r > c.b + 40) ++lit;
            }
        EXPECT_GT(lit, 40) << "the turn light cannot be seen";
    }

    testsupport::HumanSeatDriver driver{.prompts = true};

    // Plays on until `until` holds.
    bool PlayUntil(const std::function<bool()>& until, int maxFrames = 64 * 60 * 10) {
        return RunUntil(
            [&] {
                driver.Step();
                return until();
            },
            maxFrames);
    }

    std::unique_ptr<render::OffscreenCanvas> canvas;
    std::filesystem::path outDir;
};

TEST_P(ScenesLookTest, MenusLookFinished) {
    Start();
    for (const char* scene : {"Title", "RuleSetting", "Rule", "ModeSelect"}) {
        ASSERT_TRUE(rt->LoadScene(scene, LoadSceneMode::Single));
        HeadlessDriver::Run(*rt, 200);
        Look(scene);
        // The pop-ups of the screen, each opened by its button.
        auto open = [&](const char* button, const std::string& moment) {
            GameObject* b = nullptr;
            for (TouchMessage* t : rt->FindObjectsOfType<TouchMessage>())
                if (!b && t->gameObject()->name() == button) b = t->gameObject();
            ASSERT_NE(b, nullptr) << button;
            b->SendMessage("OnClick");
            HeadlessDriver::Run(*rt, 64);
            Look(moment);
        };
        if (std::string(scene) == "RuleSetting") open("HelpButton", "RuleSetting_help");
        if (std::string(scene) == "ModeSelect") {
            open("CollectionButton", "ModeSelect_collection");
            ASSERT_TRUE(rt->LoadScene(scene, LoadSceneMode::Single));
            HeadlessDriver::Run(*rt, 200);
            open("HelpButton", "ModeSelect_help");
        }
    }
}

TEST_P(ScenesLookTest, TheTableThroughAWholeMatch) {
    Start();
    ASSERT_TRUE(rt->LoadScene("Stage", LoadSceneMode::Single));
    ASSERT_TRUE(RunUntil(
        [&] {
            GameManager* gm = Match();
            GamePlayer* h = gm ? gm->player.get() : nullptr;
            return h && gm->phase() == GameMode::ChangeCard &&
                   h->messageMode == GamePlayer::MessageMode::CardChange;
        },
        3000));
    Frames(60);
    Look("stage_exchange");

    std::set<std::string> seen;
    auto moment = [&](const std::string& name, bool now) {
        if (!now || seen.count(name)) return;
        seen.insert(name);
        Look(name);
        if (name == "stage_trick") ExpectTurnLight();
    };
    bool ended = PlayUntil([&] {
        GameManager* gm = Match();
        if (!gm) return true;
        const bool playing = gm->phase() == GameMode::Game;
        moment("stage_trick", playing && !gm->field.empty() && gm->turn != match::Turn::Player);
        moment("stage_lock", playing && (gm->spadeHold || gm->heartHold || gm->diamondHold ||
                                         gm->clubHold || gm->numberLock));
        moment("stage_revolution", playing && gm->revolution);
        moment("stage_logo", gm->phase() == GameMode::LogoAnimation);
        int out = 0;
        for (GamePlayer* s : {gm->player.get(), gm->cpu1.get(), gm->cpu2.get(), gm->cpu3.get()})
            if (s && s->hand.empty()) ++out;
        moment("stage_finish", playing && out >= 1);
        auto* screen = rt->FindObjectOfType<StageModeManager>();
        return screen && screen->clearFlag;
    });
    EXPECT_TRUE(ended) << "the match did not end";
    EXPECT_TRUE(seen.count("stage_trick"));
    // The result window, once it has unfolded.
    Frames(64 * 4);
    Look("stage_result");
}

TEST_P(ScenesLookTest, TheMapsHeaderAndTheOlderRanking) {
    Start();
    SaveData::Data& d = SaveData::instance->data;
    d.stageStars = {3, 2, 1};
    d.chancePoint = 3;
    d.addChanceTimer = 545;
    d.diamondPoint = 1234;
    ASSERT_TRUE(rt->LoadScene("StageSelect000", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 200);
    Look("map_header");
    // Without a server the older ranking shows its network error over empty tabs.
    ASSERT_TRUE(rt->LoadScene("Ranking", LoadSceneMode::Single));
    HeadlessDriver::Run(*rt, 100);
    GameObject* button = GameObject::Find("OldRankingButton");
    ASSERT_NE(button, nullptr);
    Look("ranking");
    button->SendMessage("OnClick");
    HeadlessDriver::Run(*rt, 64);
    Look("ranking_old");
    // Against the local server: a list with names of both scripts and a colour tag, medals.
    localserver::LocalServer server;
    ASSERT_GT(server.Start(0), 0);
    server.Answer("battle/loadRankingList",
                  R"({"rankList":[{"rankNo":1,"point":1200,"userName":"[FF0000]Taro",)"
                  R"("countryCode":"jp","mission":3,"insertTime":"2026-12-27 10:00"},)"
                  R"({"rankNo":2,"point":950,"userName":"ゆうきりんご","countryCode":"us",)"
                  R"("mission":1,"insertTime":"2026-12-27 09:30"},{"rankNo":3,"point":80,)"
                  R"("userName":"Alex","countryCode":"gb","mission":0,"insertTime":"2026-12-26"}],)"
                  R"("userRank":12,"userPoint":40})",
                  200, 3);
    ::setenv("DAIFUGO_SERVER", server.origin().c_str(), 1);
    net::ServerHosts::Reload();
    net::transport() = net::DefaultTransport();
    auto* older = rt->FindObjectOfType<RankingManagerOld>();
    ASSERT_NE(older, nullptr);
    older->SwitchTab("All");
    // The answer comes over a real socket: give it real time.
    const bool shown = RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return older->indexList.size() == 3;
        },
        2500);
    ::unsetenv("DAIFUGO_SERVER");
    net::ServerHosts::Reload();
    ASSERT_TRUE(shown) << older->messageText->text << " "
                       << server.RequestsTo("battle/loadRankingList").size();
    HeadlessDriver::Run(*rt, 8);
    Look("ranking_old_rows");
}

INSTANTIATE_TEST_SUITE_P(Languages, ScenesLookTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Japanese" : "English"; });

}  // namespace
