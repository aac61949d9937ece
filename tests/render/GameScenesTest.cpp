// Pictures of the game's own scenes, saved as PNG files the way `daifugo --screenshot` saves
// them and read back: what a person sees on the title screen and at the table mid-game.
#include <engine/Camera.h>
#include <engine/Headless.h>
#include <engine/Input.h>
#include <engine/Scene.h>
#include <engine/SimulatedPhone.h>
#include <engine/Tween.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "RenderFixture.h"
#include "ads/VideoAds.h"
#include "data/SaveData.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "shop/DiamondShop.h"
#include "ui/MessageWindow.h"

namespace {

using namespace engine;
using render::Rgba;

// Where a widget's rectangle lands in a 480 x 800 picture, from the scene's own camera
// (an orthographic camera without rotation showing the 9:16 middle of the picture).
struct Projector {
    Camera* cam;
    render::PixelRect box = render::Letterbox(render::kPictureWidth, render::kPictureHeight);

    Vector2 Out(const UIWidget& w, float ux, float uy) const {
        const Vector2 off = w.pivotOffset();
        const Vector3 world =
            w.transform()->TransformPoint({off.x + ux * static_cast<float>(w.width),
                                           off.y + uy * static_cast<float>(w.height), 0});
        const Vector3 rel = world - cam->transform()->position();
        const float halfH = cam->orthographicSize, halfW = halfH * box.w / box.h;
        return {box.x + box.w * (0.5f + rel.x / (2 * halfW)),
                box.y + box.h * (0.5f - rel.y / (2 * halfH))};
    }
};

// Counts the pixels of a grid of n x n points over a part of a widget that pass `pred`.
template <class P>
int Sample(const rendertest::Image& img, const Projector& pj, const UIWidget& w, float u0, float v0,
           float u1, float v1, int n, P pred) {
    int hits = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const Vector2 p =
                pj.Out(w, u0 + (u1 - u0) * (i + 0.5f) / n, v0 + (v1 - v0) * (j + 0.5f) / n);
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            if (x >= 0 && y >= 0 && x < img.w && y < img.h && pred(img.at(x, y))) ++hits;
        }
    return hits;
}

// Ink of a card, whether the card is shown white or tinted grey.
bool RedInk(Rgba c) {
    return c.r > 70 && c.r > 2 * c.g && c.r > 2 * c.b;
}
bool DarkInk(Rgba c) {
    return c.r < 60 && c.g < 60 && c.b < 60;
}
bool Light(Rgba c) {
    return c.r > 110 && c.g > 110 && c.b > 110 && std::abs(c.r - c.b) < 40 &&
           std::abs(c.r - c.g) < 40;
}
bool BackRed(Rgba c) {
    return c.r > 140 && c.g < 110 && c.b < 120;
}

class GameScenesTest : public testsupport::RuntimeTest {
protected:
    // Loads the scene (none: goes on with the one running), runs frames headless (until
    // `until` holds, when given), saves the picture and reads it back.
    rendertest::Image Shoot(const char* scene, uint32_t seed, int frames,
                            const std::function<bool()>& until = {}) {
        if (scene) {
            rt->random().InitState(seed);
            render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
            EXPECT_TRUE(rt->LoadScene(scene, LoadSceneMode::Single));
        }
        HeadlessDriver::Run(*rt, static_cast<uint64_t>(frames), until);
        render::OffscreenCanvas canvas(rendertest::SharedFonts());
        EXPECT_TRUE(canvas.ok()) << canvas.error();
        canvas.Draw(*rt);
        const std::string path = (dir.path() / "picture.png").string();
        std::string err;
        EXPECT_TRUE(render::WritePng(path, canvas.surface(), &err)) << err;
        rendertest::Image img;
        EXPECT_TRUE(rendertest::ReadPng(path, &img));
        EXPECT_EQ(img.w, render::kPictureWidth);
        EXPECT_EQ(img.h, render::kPictureHeight);
        return img;
    }
    testsupport::TempDir dir;
};

TEST_F(GameScenesTest, TitleShowsTheLogoAndThePlayButtonWithItsText) {
    const rendertest::Image img = Shoot("Title", 1, 128);
    ASSERT_EQ(img.w, render::kPictureWidth);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Projector pj{cam};
    GameObject* logo = GameObject::Find("Logo");
    GameObject* play = GameObject::Find("PlayButton");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(play, nullptr);
    const auto* logoSprite = logo->GetComponent<UISprite>();
    const auto* playSprite = play->GetComponent<UISprite>();
    ASSERT_NE(logoSprite, nullptr);
    ASSERT_NE(playSprite, nullptr);
    // Gold lettering of the game's name.
    const int gold = Sample(img, pj, *logoSprite, 0, 0, 1, 1, 30,
                            [](Rgba c) { return c.r > 190 && c.g > 140 && c.b < 90; });
    EXPECT_GT(gold, 900 / 10);
    // The play button: a coloured box with light letters in the middle.
    const int letters = Sample(img, pj, *playSprite, 0.2f, 0.25f, 0.8f, 0.75f, 20, Light);
    EXPECT_GT(letters, 400 / 20);
    const int box = Sample(img, pj, *playSprite, 0.02f, 0.1f, 0.15f, 0.9f, 8,
                           [](Rgba c) { return c.b > c.r + 30; });
    EXPECT_GT(box, 64 * 3 / 4);
    // The whole picture is the title's ground, not an empty screen.
    int dark = 0;
    for (int y = 0; y < img.h; y += 20)
        for (int x = pj.box.x; x < pj.box.x + pj.box.w; x += 20)
            if (img.at(x, y).r < 12 && img.at(x, y).g < 12 && img.at(x, y).b < 12) ++dark;
    EXPECT_LT(dark, 20);
}

// A click where a person sees a title button reaches that button (the title's camera sits
// under the scaled UI root).
TEST_F(GameScenesTest, TitleButtonsAreHitWhereTheyAreDrawn) {
    Shoot("Title", 1, 128);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    for (const char* name : {"PlayButton", "RuleSettingButton", "RuleButton"}) {
        GameObject* button = GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        const Vector3 s = cam->WorldToScreenPoint(button->transform()->position());
        EXPECT_EQ(rt->ui().Raycast({s.x, s.y}), button) << name;
    }
}

// The human's cards all lie still in their places.
bool HandAtRest(const GamePlayer& seat) {
    for (const auto& c : seat.hand)
        if (!c || c->moveToFlag || c->rotateToFlag || c->animationFlag) return false;
    return !seat.hand.empty();
}

GamePlayer* Human() {
    GameObject* p = GameObject::Find("Player");
    return p ? p->GetComponent<GamePlayer>() : nullptr;
}

TEST_F(GameScenesTest, MidGameTheHandIsFannedFaceUpAtTheBottomAndTheComputersShowBacks) {
    rt->random().InitState(1);
    render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
    ASSERT_TRUE(rt->LoadScene("Stage", LoadSceneMode::Single));
    // The first game opens with the card exchange: the human, as the last grand millionaire
    // or millionaire, picks the cards to give with the mouse, then decides.
    auto* gm0 = static_cast<GameManager*>(nullptr);
    HeadlessDriver::Run(*rt, 3000, [&] {
        gm0 = rt->FindObjectOfType<GameManager>();
        GamePlayer* h = Human();
        return gm0 && h && HandAtRest(*h) &&
               (gm0->phase() == GameMode::Game ||
                (gm0->phase() == GameMode::ChangeCard &&
                 h->messageMode == GamePlayer::MessageMode::CardChange));
    });
    ASSERT_NE(gm0, nullptr);
    if (gm0->phase() == GameMode::ChangeCard) {
        GamePlayer* h = Human();
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        auto click = [&](const UIWidget& w, float ux, float uy) {
            const Vector2 off = w.pivotOffset();
            const Vector3 world =
                w.transform()->TransformPoint({off.x + ux * static_cast<float>(w.width),
                                               off.y + uy * static_cast<float>(w.height), 0});
            const Vector3 screen = cam->WorldToScreenPoint(world);
            Input::PointerDown({screen.x, screen.y});
            Frames(1);
            Input::PointerUp({screen.x, screen.y});
            ASSERT_TRUE(Until(
                "the touched card to come to rest",
                [&] {
                    if (!HandAtRest(*h)) return false;
                    for (const auto& c : h->hand)
                        if (engine::Tween::IsRunning(c->sprite->gameObject())) return false;
                    return true;
                },
                200));
        };
        const int n = h->selectCardNum;
        ASSERT_GT(n, 0);
        // The weakest cards, each touched on the strip the next card leaves open.
        for (int k = 0; k < n; ++k) click(*h->hand[static_cast<size_t>(k)]->sprite, 0.12f, 0.6f);
        ASSERT_EQ(static_cast<int>(h->selectCard.size()), n);
        // The decision, as the right button gives it.
        h->RigntButton();
        Frames(1);
        ASSERT_NE(h->messageMode, GamePlayer::MessageMode::CardChange);
    }
    // Play goes on until the human is to play (the game then waits for the mouse).
    const rendertest::Image img = Shoot(nullptr, 0, 3000, [&] {
        auto* gm = rt->FindObjectOfType<GameManager>();
        GamePlayer* human = Human();
        return gm && human && gm->phase() == GameMode::Game && gm->turn == match::Turn::Player &&
               HandAtRest(*human);
    });
    ASSERT_EQ(img.w, render::kPictureWidth);
    auto* gm = rt->FindObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->phase(), GameMode::Game);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Projector pj{cam};

    GameObject* playerObj = GameObject::Find("Player");
    ASSERT_NE(playerObj, nullptr);
    GamePlayer* human = playerObj->GetComponent<GamePlayer>();
    ASSERT_NE(human, nullptr);
    ASSERT_GE(human->hand.size(), 13u);
    ASSERT_TRUE(HandAtRest(*human));
    float lastX = -1e9f;
    int faces = 0;
    for (size_t i = 0; i < human->hand.size(); ++i) {
        Card* card = human->hand[i].get();
        ASSERT_NE(card, nullptr);
        SCOPED_TRACE(testing::Message() << "card " << i << " " << card->sprite->spriteName);
        ASSERT_TRUE(card->openFlag);
        const UISprite& s = *card->sprite;
        // At the bottom of the screen, each card right of the one before it.
        const Vector2 centre = pj.Out(s, 0.5f, 0.5f);
        EXPECT_GT(centre.y, 600);
        EXPECT_GT(centre.x, lastX);
        lastX = centre.x;
        // Its corner index (the part the next card leaves open) shows the suit's ink.
        // Hearts, diamonds and the first joker are red; spades, clubs and the second dark.
        const bool red = card->num == 14 || (card->num < 14 && (card->suit == Card::Suit::Heart ||
                                                                card->suit == Card::Suit::Diamond));
        const int ink = red ? Sample(img, pj, s, 0.04f, 0.62f, 0.32f, 0.98f, 10, RedInk)
                            : Sample(img, pj, s, 0.04f, 0.62f, 0.32f, 0.98f, 10, DarkInk);
        EXPECT_GE(ink, 3);
        EXPECT_GE(Sample(img, pj, s, 0.04f, 0.62f, 0.32f, 0.98f, 10, Light), 20);
        if (ink >= 3) ++faces;
    }
    EXPECT_EQ(faces, static_cast<int>(human->hand.size()));
    // The fan: the middle of the hand stands higher than its ends.
    const Vector2 first = pj.Out(*human->hand.front()->sprite, 0.5f, 0.5f);
    const Vector2 middle = pj.Out(*human->hand[human->hand.size() / 2]->sprite, 0.5f, 0.5f);
    const Vector2 last = pj.Out(*human->hand.back()->sprite, 0.5f, 0.5f);
    EXPECT_LT(middle.y, first.y);
    EXPECT_LT(middle.y, last.y);

    // The computer seats' cards: backs, face down.
    int seats = 0;
    for (GamePlayer* seat : rt->FindObjectsOfType<GamePlayer>()) {
        if (seat == human || seat->hand.empty()) continue;
        ++seats;
        SCOPED_TRACE(seat->gameObject()->name());
        // Over the cards' areas the red of the backs outweighs white by far (faces are
        // mostly white); part of the top hand lies under its name plate.
        int red = 0, white = 0;
        for (auto& ref : seat->hand) {
            Card* card = ref.get();
            ASSERT_NE(card, nullptr);
            EXPECT_FALSE(card->openFlag);
            red += Sample(img, pj, *card->sprite, 0.1f, 0.1f, 0.9f, 0.9f, 5, BackRed);
            white +=
                Sample(img, pj, *card->sprite, 0.1f, 0.1f, 0.9f, 0.9f, 5, rendertest::IsWhitish);
        }
        EXPECT_GT(red, 60);
        EXPECT_GT(red, 3 * white);
    }
    EXPECT_EQ(seats, 3);

    // The two buttons, each with its own text on its own colour.
    ASSERT_TRUE(human->rightButton);
    ASSERT_TRUE(human->leftButton);
    struct ButtonCase {
        const UISprite* sprite;
        const char* stem;
        bool (*base)(Rgba);
    };
    const ButtonCase buttons[] = {
        {human->rightButton.get(), "bt_put_out", [](Rgba c) { return c.r > c.b + 30; }},
        {human->leftButton.get(), "bt_pass", [](Rgba c) { return c.b > c.r + 30; }},
    };
    for (const ButtonCase& b : buttons) {
        SCOPED_TRACE(b.sprite->spriteName);
        EXPECT_EQ(b.sprite->spriteName.rfind(b.stem, 0), 0u);
        EXPECT_GT(Sample(img, pj, *b.sprite, 0.25f, 0.25f, 0.75f, 0.75f, 20, Light), 20);
        EXPECT_GT(Sample(img, pj, *b.sprite, 0.02f, 0.1f, 0.12f, 0.9f, 8, b.base), 40);
    }
}

}  // namespace

namespace {

// The out-of-lives window of the title with its video gauge, and the stand-in of a video.
TEST_F(GameScenesTest, OutOfLivesWindowShowsTheVideoButtonInsideThePicture) {
    Shoot("Start", 1, 2000, [] {
        auto* s = engine::SceneManager::GetActiveScene();
        return s && s->name == "Title" && GameObject::Find("NoLifeWindow");
    });
    ASSERT_NE(SaveData::instance.get(), nullptr);
    SaveData::instance->data.chancePoint = 0;
    SaveData::instance->data.videoAdsHeartNum = 2;
    DiamondShop::videoAdsType = DiamondShop::VideoAdsType::AnyTime;
    auto* holder = GameObject::Find("NoLifeWindow");
    ASSERT_NE(holder, nullptr);
    holder->GetComponent<MessageWindow>()->Open();
    const rendertest::Image img = Shoot(nullptr, 1, 60);
    if (const char* out = std::getenv("DAIFUGO_LOOK")) {
        render::OffscreenCanvas canvas(rendertest::SharedFonts());
        canvas.Draw(*rt);
        render::WritePng(out, canvas.surface(), nullptr);
    }
    Projector pj{Camera::main()};
    GameObject* video = GameObject::Find("VideoButton");
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->activeInHierarchy());
    const auto* sprite = video->GetComponent<UISprite>();
    const Vector2 a = pj.Out(*sprite, 0, 0), b = pj.Out(*sprite, 1, 1);
    for (const Vector2& p : {a, b}) {
        EXPECT_GE(p.x, pj.box.x);
        EXPECT_LE(p.x, pj.box.x + pj.box.w);
    }
    // Its pink box.
    const int pink = Sample(img, pj, *sprite, 0.02f, 0.1f, 0.15f, 0.9f, 8,
                            [](Rgba c) { return c.r > 150 && c.b > 90 && c.g < 110; });
    EXPECT_GT(pink, 64 / 2);

    // A video the player asks for: the stand-in covers the picture, counts down, then pays.
    DiamondShop::VideoAdsParcent = 100;
    engine::InstallSimulatedPhone(engine::PhoneProfile{});
    GameObject::Find("VideoAds")->SendMessage("OnClick");
    ASSERT_NE(VideoAdsManager::Instance(), nullptr);  // woken by the main manager
    GameObject* standIn = VideoAdsManager::Instance()->standIn.get();
    ASSERT_NE(standIn, nullptr);
    Shoot(nullptr, 1, 600, [&] { return standIn->activeSelf(); });
    ASSERT_TRUE(standIn->activeSelf());
    const rendertest::Image playing = Shoot(nullptr, 1, 30);
    if (const char* out = std::getenv("DAIFUGO_LOOK_VIDEO")) {
        render::OffscreenCanvas canvas(rendertest::SharedFonts());
        canvas.Draw(*rt);
        render::WritePng(out, canvas.surface(), nullptr);
    }
    EXPECT_EQ(SaveData::instance->data.videoAdsHeartNum, 2);
    Shoot(nullptr, 1, 600, [&] { return !standIn->activeSelf(); });
    EXPECT_EQ(SaveData::instance->data.videoAdsHeartNum, 3);
    DiamondShop::VideoAdsParcent = 0;
    DiamondShop::videoAdsType = DiamondShop::VideoAdsType::None;
}

}  // namespace
