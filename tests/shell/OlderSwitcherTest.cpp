// The older in-scene screen switcher and its fader.
#include <engine/Widgets.h>

#include "ShellTestSupport.h"
#include "shell/SceneManager.h"
#include "ui/TouchMessage.h"

namespace shelltest {
namespace {

using Scene = SceneManager::Scene;

class OlderSwitcherTest : public testsupport::RuntimeTest {
protected:
    SceneManager* switcher = nullptr;
    LoadManager* fader = nullptr;
    engine::GameObject* title = nullptr;
    engine::GameObject* ranking = nullptr;

    // Switcher and fader point at each other, and both links must be set before the first frame,
    // because that frame already starts the switch to the title.
    void SetUp() override {
        auto* root = engine::GameObject::Create("Screens");
        switcher = root->AddComponent<SceneManager>();
        auto* faderObject = engine::GameObject::Create("Fader");
        fader = faderObject->AddComponent<LoadManager>();
        fader->background = faderObject->AddComponent<engine::UISprite>();
        fader->scene = switcher;
        switcher->load = fader;
        title = engine::GameObject::Create("TitleScreen");
        ranking = engine::GameObject::Create("RankingScreen");
        // Only two screens get an object. Scene::Game is left out, and the test of a screen
        // without an object depends on that.
        switcher->sceneObject = {{Scene::Title, title}, {Scene::Ranking, ranking}};
        switcher->develop = SceneManager::Develop{};
    }
    // Runs until the fader has gone out and in again (0.5 s each) and put itself away.
    void Fades() {
        // Before a fade begins the fader may already be idle and inactive, which would satisfy the
        // wait below at once. This check makes sure a fade is really under way.
        ASSERT_TRUE(fader->gameObject()->activeSelf());
        ASSERT_TRUE(Until(
            "the fades to end",
            [&] {
                return fader->mode == LoadManager::Mode::None && !fader->gameObject()->activeSelf();
            },
            200));
    }
};

TEST_F(OlderSwitcherTest, StartsOnTheTitleScreenAfterAFade) {
    Frames(1);
    EXPECT_EQ(switcher->scene, Scene::Title);  // None became the first screen
    // The screen is shown only once the fade has reached black, so after one frame it is still
    // hidden.
    EXPECT_FALSE(title->activeSelf());
    Fades();
    EXPECT_TRUE(title->activeSelf());
    EXPECT_FALSE(ranking->activeSelf());
    EXPECT_EQ(switcher->current.get(), title);
    EXPECT_EQ(fader->mode, LoadManager::Mode::None);
    EXPECT_FALSE(fader->gameObject()->activeSelf());
    EXPECT_EQ(fader->background->color, engine::Color(0, 0, 0, 0));
}

TEST_F(OlderSwitcherTest, RelayButtonSwitchesScreens) {
    Frames(1);
    Fades();
    // The relay is given no pointer to the switcher, only the number of the screen, and finds its
    // way there by itself.
    auto* relay = engine::GameObject::Create("Relay")->AddComponent<TouchUtility>();
    relay->scene = static_cast<int>(Scene::Ranking);
    relay->OnClick();
    EXPECT_TRUE(fader->gameObject()->activeSelf());
    Fades();
    EXPECT_TRUE(ranking->activeSelf());
    EXPECT_FALSE(title->activeSelf());
    // The screen left behind is also shrunk to almost nothing, besides being made inactive.
    EXPECT_FLOAT_EQ(title->transform()->localScale().x, 0.0001f);
}

TEST_F(OlderSwitcherTest, ScreenWithoutAnObjectKeepsTheCurrentOneAndFadesBackIn) {
    Frames(1);
    Fades();
    // The fader runs its full course even though there is nothing to switch to; otherwise the
    // picture would stay black.
    switcher->SceneChange(Scene::Game);
    Fades();
    EXPECT_TRUE(title->activeSelf());
    EXPECT_EQ(fader->mode, LoadManager::Mode::None);
}

TEST_F(OlderSwitcherTest, FadeRunsOnRealTime) {
    Frames(1);
    Fades();
    engine::Time::SetTimeScale(5);
    switcher->SceneChange(Scene::Ranking);
    // 16 of the 32 frames of a fade give an alpha near 0.5. On game time, speed 5 would make this
    // 1.25 s, past both fades. One frame moves the alpha by about 0.03, which the tolerance
    // covers.
    Frames(16);  // a quarter second of real time: about halfway to black
    EXPECT_NEAR(fader->background->color.a, 0.5f, 0.05f);
}

}  // namespace
}  // namespace shelltest
