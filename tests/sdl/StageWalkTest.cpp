// The stage worlds walked through the window as a player walks them: mouse clicks pushed into
// the window layer from the title to the mode select, the map, stage 1's ready window and its
// story, a whole stage match played by clicking cards and buttons (a failed stage retried),
// the result, and the map again with stage 2 opened.
#include <SDL.h>
#include <engine/Camera.h>
#include <engine/Random.h>
#include <engine/Scene.h>
#include <engine/Tween.h>

#include <memory>

#include "app/sdl/InputBridge.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "stagemap/Dog.h"
#include "stagemap/PyramidStage.h"
#include "stagemap/StageSelectManager.h"
#include "stagemap/TalkEvent.h"
#include "stageworld/WorldManager.h"
#include "tests/net/NetTestSupport.h"
#include "tests/sdl/WindowClicks.h"

namespace {

using engine::GameObject;

class StageWalkTest : public nettest::NetTest {
protected:
    std::unique_ptr<backend::InputBridge> bridge;

    void SetUp() override {
        NetTest::SetUp();
        server.Answer("user/checkUtil", R"({"bonus_flg":0})", 200, 1000);
        // No information dialog over the title: the clicks are the test's.
        server.Answer("user/loadIncentiveFlgResource", R"({"incentive_list":[]})", 200, 1000);
        bridge = std::make_unique<backend::InputBridge>(*rt);
        bridge->SetWindowSize(450, 800);  // the picture fills the window
    }
    void TearDown() override {
        bridge.reset();
        NetTest::TearDown();
    }

    // A left click of the window on the middle of an object.
    void Click(GameObject* go) {
        ASSERT_NE(go, nullptr);
        for (const SDL_Event& e :
             sdltest::ClickEvents(bridge->mapping().ToOutput(sdltest::ScreenOf(go))))
            bridge->Handle(e);
        Frames(1);
    }
    void Click(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        Click(go);
    }
    static bool Open(MessageWindow* w) { return w && w->openFlag() && !w->InTransition(); }
    bool WaitScene(const std::string& name) {
        return RunUntil([&] { return SceneSettled(name); }, 64 * 30);
    }

    // The human seat played by clicks: the first playable card and the play button, or the
    // pass button when nothing is playable or the play was refused; a question is answered
    // with its right button.
    int cooldown = 0, tries = 0;
    void ClickTurn() {
        if (cooldown > 0 && cooldown--) return;
        auto* gm = engine::FindObjectOfType<GameManager>();
        GamePlayer* h = gm ? gm->player.get() : nullptr;
        if (!h || h->hand.empty() || gm->phase() != GameMode::Game || !h->IsOnTurn()) return;
        cooldown = 6;
        if (h->messageMode != GamePlayer::MessageMode::None) {
            Click(h->rightButton->gameObject());
            return;
        }
        if (h->selectCard.empty()) {
            tries = 0;
            for (auto& card : h->hand)
                if (card->activeFlag) {
                    Click(card->gameObject());
                    return;
                }
            Click(h->leftButton->gameObject());
            return;
        }
        Click((++tries <= 2 ? h->rightButton : h->leftButton)->gameObject());
    }
};

TEST_F(StageWalkTest, TitleToAClearedStageAndTheNextOneByMouse) {
    engine::Random::InitState(11);
    ReachTitle();
    Record().chancePoint = 5;
    Frames(8);
    Click("ModeSelectButton");
    ASSERT_TRUE(WaitScene("ModeSelect"));
    ASSERT_TRUE(RunUntil(
        [] { return Open(GameObject::Find("ModeSelectWindow")->GetComponent<MessageWindow>()); },
        200));
    Click("StageButton");
    ASSERT_TRUE(WaitScene("StageSelect000"));
    ASSERT_TRUE(RunUntil([] { return GameObject::Find(Dog::IconName(1)) != nullptr; }, 400));
    auto* map = engine::FindObjectOfType<StageSelectManager>();
    Click(Dog::IconName(1));
    ASSERT_TRUE(RunUntil([&] { return Open(map->readyWindow.get()); }, 400));
    Click(map->playButton.get());
    // Stage 1's story, line by line by its OK buttons.
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* talk = engine::FindObjectOfType<TalkEvent>();
            if (!talk) return true;
            TalkEventIndex* last = talk->indexList.empty() ? nullptr : talk->indexList.back().get();
            if (last && !engine::Tween::IsRunning(last->gameObject()))
                Click(last->okButton->gameObject());
            return false;
        },
        64 * 60));
    ASSERT_TRUE(WaitScene("PyramidStage"));

    for (int tries = 0;; ++tries) {
        ASSERT_LT(tries, 6) << "no stage cleared in six matches";
        engine::Ref<PyramidStage> stage(engine::FindObjectOfType<PyramidStage>());
        ASSERT_TRUE(RunUntil(
            [&] {
                ClickTurn();
                return !stage || stage->clearFlag;
            },
            64 * 60 * 20));
        ASSERT_TRUE(RunUntil(
            [&] {
                Window* w = stage->resultWindow->window.get();
                return w->openFlag && w->tweenFinish;
            },
            64 * 10));
        const int stars = stage->stars;
        Click("ResultButton");
        if (stars > 0) break;
        // Retry: the heart flies, then the stage again.
        ASSERT_TRUE(RunUntil([&] { return !stage; }, 600));
        ASSERT_TRUE(WaitScene("PyramidStage"));
    }
    ASSERT_TRUE(WaitScene("StageSelect000"));
    ASSERT_EQ(Record().stageStars.size(), 1u);
    map = engine::FindObjectOfType<StageSelectManager>();
    // The award, the unlock of stage 2 and its ready window.
    ASSERT_TRUE(RunUntil([&] { return Open(map->readyWindow.get()); }, 64 * 15));
    EXPECT_EQ(map->stageNumLabel->text, "STAGE:2");
    EXPECT_EQ(WorldManager::GetStageNumber(), 2);
}

}  // namespace
