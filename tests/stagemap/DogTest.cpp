// The mascot: its walk on the map to the current stage's icon and its rest there, a change of
// stage, its hidden start in a game scene, its combo reactions and their fade.
#include <engine/Scene.h>
#include <engine/Time.h>
#include <engine/Tween.h>

#include "MapTestSupport.h"
#include "stagemap/Dog.h"

namespace maptest {
namespace {

using Action = Dog::ActionType;

engine::Vector3 RestingPoint(int stage) {
    engine::GameObject* icon = engine::GameObject::Find(Dog::IconName(stage));
    return icon ? icon->transform()->position() + engine::Vector3{0.15f, 0.15f, 0}
                : engine::Vector3{};
}

TEST(DogNames, IconNamesHaveAtLeastThreeDigits) {
    EXPECT_EQ(Dog::IconName(7), "007");
    EXPECT_EQ(Dog::IconName(25), "025");
    EXPECT_EQ(Dog::IconName(120), "120");
    EXPECT_EQ(Dog::IconName(1000), "1000");
}

TEST_F(MapTest, TheMascotWalksToTheCurrentStageAndRestsBesideIt) {
    SetStars(Stars(4, 1));
    SceneManager2::instance()->Load("StageSelect000");
    ASSERT_TRUE(RunUntil([] { return Dog::instance() && Dog::instance()->sprite; }, 400));
    Dog* dog = Dog::instance().get();
    Frames(1);
    // It started at the centre of the icons' view and is on its way.
    EXPECT_EQ(dog->actionType(), Action::Walk);
    EXPECT_EQ(dog->transform()->localPosition().z, 0);
    ASSERT_TRUE(RunUntil([&] { return dog->actionType() == Action::StageSelectNeutral; }, 2000));
    EXPECT_EQ(dog->sprite->spriteName, "frame_6_9");
    const engine::Vector3 rest = RestingPoint(5);
    EXPECT_LE((dog->transform()->position() - rest).magnitude(), 0.01f);
    // Resting, it bobs twice a second.
    float most = 1;
    for (int i = 0; i < 32; ++i) {
        Frames(1);
        most = std::max(most, dog->animationLayer->transform()->localScale().y);
    }
    EXPECT_GT(most, 1.04f);
    EXPECT_LE(most, 1.05f);

    // A new current stage: a walk there.
    WorldManager::SetStageNumber(2);
    Frames(1);
    EXPECT_EQ(dog->actionType(), Action::Walk);
    EXPECT_EQ(dog->currentStage, 2);
    ASSERT_TRUE(RunUntil([&] { return dog->actionType() == Action::StageSelectNeutral; }, 2000));
    EXPECT_LE((dog->transform()->position() - RestingPoint(2)).magnitude(), 0.01f);
    // No step is longer than 0.1.
    WorldManager::SetStageNumber(5);
    engine::Vector3 before = dog->transform()->position();
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_LE((dog->transform()->position() - before).magnitude(), 0.1f + 1e-4f);
        before = dog->transform()->position();
    }
    // A stage without an icon: it stands where it is.
    ASSERT_TRUE(RunUntil([&] { return dog->actionType() == Action::StageSelectNeutral; }, 2000));
    const engine::Vector3 at = dog->transform()->position();
    WorldManager::SetStageNumber(400);
    Frames(20);
    EXPECT_EQ(dog->transform()->position().x, at.x);
    EXPECT_EQ(dog->transform()->position().y, at.y);
    EXPECT_EQ(dog->actionType(), Action::StageSelectNeutral);
}

// The weekday worlds keep no current stage until one is chosen: the mascot goes to the first
// stage without a result, not to the middle of the map.
TEST_F(MapTest, InAWeekdayWorldTheMascotRestsAtTheFirstStageToPlay) {
    WorldManager::worldMode = WorldManager::Mode::Monday;
    SaveData::instance->stageStarsData.monday = Stars(3, 2);
    ASSERT_LT(WorldManager::GetStageNumber(), 1);
    SceneManager2::instance()->Load("StageSelect000");
    ASSERT_TRUE(RunUntil([] { return Dog::instance() && Dog::instance()->sprite; }, 400));
    Dog* dog = Dog::instance().get();
    ASSERT_TRUE(RunUntil(
        [&] {
            return engine::GameObject::Find(Dog::IconName(4)) &&
                   dog->actionType() == Action::StageSelectNeutral &&
                   (dog->transform()->position() - RestingPoint(4)).magnitude() <= 0.01f;
        },
        2000))
        << "icon 004 " << (engine::GameObject::Find(Dog::IconName(4)) ? "found" : "missing")
        << ", the mascot resting for stage " << dog->currentStage;
    EXPECT_EQ(dog->currentStage, 4);
}

class DogSceneTest : public testsupport::RuntimeTest {
protected:
    // A scene of the given name holding one mascot.
    Dog* Load(const std::string& name) {
        engine::SceneManager::Register(name, [](engine::Scene&) {
            auto* go = engine::GameObject::Create("Dog");
            auto* dog = go->AddComponent<Dog>();
            auto* layer = engine::GameObject::Create("Layer", go->transform());
            dog->animationLayer = layer;
            dog->sprite = layer->AddComponent<engine::UISprite>();
            dog->sprite->spriteName = "dog_5";
        });
        EXPECT_TRUE(engine::SceneManager::LoadScene(name));
        Frames(2);  // activated at the end of one frame, started in the next
        return Dog::instance().get();
    }
};

TEST_F(DogSceneTest, InAGameSceneTheMascotStartsHidden) {
    Dog* dog = Load("Classic");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->actionType(), Action::None);
    EXPECT_EQ(dog->sprite->spriteName, "dog_1");
    EXPECT_FLOAT_EQ(dog->sprite->alpha(), 1);
    EXPECT_FLOAT_EQ(dog->animationLayer->transform()->localScale().x, 0.00001f);
}

TEST_F(DogSceneTest, ComboReactionsPopInAndFadeOut) {
    Dog* dog = Load("Endress");
    ASSERT_NE(dog, nullptr);
    dog->SetActionType(Action::ComboAction);
    EXPECT_EQ(dog->sprite->spriteName, "dog_2");
    EXPECT_TRUE(engine::Tween::IsRunning(dog->gameObject()));
    Frames(20);  // part-way through the pop-in: each further combo steps the pose on
    dog->SetActionType(Action::ComboAction);
    EXPECT_EQ(dog->sprite->spriteName, "dog_4");
    dog->SetActionType(Action::ComboAction);
    EXPECT_EQ(dog->sprite->spriteName, "dog_6");
    dog->SetActionType(Action::ComboAction);
    const std::string random = dog->sprite->spriteName;
    ASSERT_EQ(random.rfind("dog_", 0), 0u);
    EXPECT_GE(random.back(), '1');
    EXPECT_LE(random.back(), '7');
    // It holds for 2 s, then fades over 0.5 s and vanishes.
    const float start = engine::Time::time();
    Frames(static_cast<int>(2.0f * 64));
    EXPECT_FLOAT_EQ(dog->sprite->alpha(), 1);
    ASSERT_TRUE(RunUntil([&] { return dog->actionType() == Action::None; }, 200));
    EXPECT_NEAR(engine::Time::time() - start, 2.5f, 0.05f);
    EXPECT_EQ(dog->sprite->spriteName, "dog_1");
    EXPECT_FLOAT_EQ(dog->sprite->alpha(), 1);
    EXPECT_FLOAT_EQ(dog->animationLayer->transform()->localScale().y, 0.00001f);
}

TEST_F(DogSceneTest, ElsewhereTheMascotBobsAndSettingAnActionAgainRestartsIt) {
    Dog* dog = Load("DogElsewhere");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->actionType(), Action::Neutral);
    EXPECT_EQ(dog->sprite->spriteName, "dog_5");  // no entry step ran
    float most = 1;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        most = std::max(most, dog->animationLayer->transform()->localScale().y);
    }
    EXPECT_GT(most, 1.04f);
    dog->SetActionType(Action::Walk);
    Frames(20);  // part-way through the walk: setting it again starts it afresh
    dog->SetActionType(Action::Walk);
    EXPECT_EQ(dog->sprite->spriteName, "dog_7");
    EXPECT_EQ(dog->animationTimer, 0);
}

}  // namespace
}  // namespace maptest
