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

#include "stagemap/Dog.h"
#include "stagemap/StageSelectManager.h"
#include "stagemap/TalkEvent.h"
#include "stageworld/WorldManager.h"
#include "tests/sdl/WalkSupport.h"
#include "tests/sdl/WindowClicks.h"

namespace {

using engine::GameObject;

class StageWalkTest : public sdltest::StageClickWalk {
protected:
    void SetUp() override {
        NetTest::SetUp();
        server.Answer("user/checkUtil", R"({"bonus_flg":0})", 200, 1000);
        // No information dialog over the title: the clicks are the test's.
        server.Answer("user/loadIncentiveFlgResource", R"({"incentive_list":[]})", 200, 1000);
        OpenBridge();
    }

    using StageClickWalk::Click;
    void Click(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        Click(go);
    }
    static bool Open(MessageWindow* w) { return w && w->openFlag() && !w->InTransition(); }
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
    ASSERT_NO_FATAL_FAILURE(ClearTheStage());
    ASSERT_EQ(Record().stageStars.size(), 1u);
    map = engine::FindObjectOfType<StageSelectManager>();
    // The award, the unlock of stage 2 and its ready window.
    ASSERT_TRUE(RunUntil([&] { return Open(map->readyWindow.get()); }, 64 * 15));
    EXPECT_EQ(map->stageNumLabel->text, "STAGE:2");
    EXPECT_EQ(WorldManager::GetStageNumber(), 2);
}

}  // namespace
