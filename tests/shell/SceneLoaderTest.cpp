// Scene changes through SceneManager2::Load: one change at a time, the game speed, the touch
// blocker and the order of fade-out, activation and fade-in.
#include "ShellTestSupport.h"

namespace shelltest {
namespace {

// Drives scene changes from the title and checks the loader's public state between frames. A
// request is pending while nextSceneName holds a name, and fadeTimer tells how much of the screen
// is covered: it rises before the new scene is activated and falls back to zero afterwards. SetUp
// reaches the title first, so each test starts from a settled scene. A test that wants another
// change has to wait until nextSceneName is empty, because a request made earlier is dropped.
class SceneLoaderTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ReachTitle();
        loader = SceneManager2::instance();
    }
    SceneManager2* loader = nullptr;
};

TEST_F(SceneLoaderTest, SecondRequestWhilePendingIsIgnored) {
    loader->Load("Ranking");
    loader->Load("RuleSetting");
    EXPECT_EQ(loader->nextSceneName, "Ranking");
    ASSERT_TRUE(RunUntil([&] { return loader->nextSceneName.empty(); }));
    EXPECT_EQ(ActiveScene(), "Ranking");
}

TEST_F(SceneLoaderTest, LoadResetsTheGameSpeedButADroppedLoadLeavesIt) {
    // The speed is raised twice because no frame runs between the loads: the first request is
    // accepted and puts it back to 1, the second meets the pending change and must leave 5 alone.
    engine::Time::SetTimeScale(5);
    loader->Load("Ranking");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    engine::Time::SetTimeScale(5);
    loader->Load("RuleSetting");  // dropped
    EXPECT_EQ(engine::Time::timeScale(), 5);
}

TEST_F(SceneLoaderTest, CoversLoadsBehindTheCoverThenUncovers) {
    loader->Load("Ranking");
    EXPECT_TRUE(BlockerUp());
    EXPECT_TRUE(loader->loading->activeSelf());
    int coverFrames = 0;
    while (ActiveScene() == "Title") {
        Frames(1);
        ++coverFrames;
        // Asked again because the frame just run may have switched the scene; the blocker is
        // checked for frames that still show the title.
        if (ActiveScene() == "Title") {
            EXPECT_TRUE(BlockerUp());
        }
        ASSERT_LT(coverFrames, 200);
    }
    // The new scene appeared only once the panel covered the screen.
    EXPECT_FLOAT_EQ(loader->fadeSprite->alpha, 1.0f);
    EXPECT_GE(coverFrames, 32);  // 0.5 s at 1/64 s a frame
    // At activation the change must not be finished yet: a name is still pending or some cover is
    // left.
    EXPECT_FALSE(loader->nextSceneName.empty() && loader->fadeTimer <= 0);
    int uncoverFrames = 0;
    while (loader->fadeTimer > 0) {
        Frames(1);
        ++uncoverFrames;
        ASSERT_LT(uncoverFrames, 200);
    }
    // Uncovering takes the same 0.5 s, 32 frames at 1/64 s, and the tolerance allows for frames
    // spent around the switch.
    EXPECT_NEAR(uncoverFrames, 33, 2);
    EXPECT_FLOAT_EQ(loader->fadeSprite->alpha, 0.0f);
    EXPECT_FALSE(BlockerUp());
    EXPECT_FALSE(loader->loading->activeSelf());
}

TEST_F(SceneLoaderTest, RequestDuringFadeInCoversFromThePartialCover) {
    loader->Load("Ranking");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Ranking"; }));
    ASSERT_TRUE(RunUntil([&] { return loader->nextSceneName.empty(); }));
    Frames(10);
    float partial = loader->fadeTimer;
    ASSERT_GT(partial, 0.0f);
    ASSERT_LT(partial, loader->fadeTime);
    loader->Load("Title");
    Frames(1);
    // The timer climbs one frame from where the fade-in had brought it; a restart from zero would
    // give one frame time alone.
    EXPECT_NEAR(loader->fadeTimer, partial + engine::HeadlessDriver::kFrameTime, 1e-5);
}

TEST_F(SceneLoaderTest, UnknownSceneIsRefusedWithoutLeavingAChangePending) {
    engine::Time::SetTimeScale(5);
    loader->Load("NoSuchScene");
    EXPECT_TRUE(loader->nextSceneName.empty());
    EXPECT_FALSE(BlockerUp());
    EXPECT_EQ(engine::Time::timeScale(), 5);
    EXPECT_TRUE(rt->log().Contains("NoSuchScene"));
    // The next change is taken as usual.
    loader->Load("Ranking");
    EXPECT_TRUE(RunUntil([&] { return ActiveScene() == "Ranking"; }));
}

TEST_F(SceneLoaderTest, BlockerLowersItselfDuringALongCover) {
    loader->fadeTime = 5;  // a cover longer than the blocker's 3 s
    loader->Load("Ranking");
    ASSERT_TRUE(BlockerUp());
    // 3 s are 192 frames: after 191 the blocker is still up, and the next frame lowers it. The 5 s
    // cover needs 320, so the title is still active.
    Frames(3 * 64 - 1);
    EXPECT_TRUE(BlockerUp());
    Frames(1);
    EXPECT_FALSE(BlockerUp());
    EXPECT_EQ(ActiveScene(), "Title");  // still covered, still loading
}

TEST_F(SceneLoaderTest, ScreensLeadBackToTitle) {
    for (const char* name : {"RuleSetting", "DailyMission", "Ranking", "Rule", "Title_old"}) {
        loader->Load(name);
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == name; })) << name;
        // Without this wait the load of the title would be dropped as a second request.
        ASSERT_TRUE(RunUntil([&] { return loader->nextSceneName.empty(); }));
        loader->Load("Title");
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Title"; })) << name;
        ASSERT_TRUE(RunUntil([&] { return loader->nextSceneName.empty(); }));
    }
}

TEST_F(SceneLoaderTest, LaterLoaderRemovesOnlyItself) {
    engine::GameObject* extra = engine::GameObject::Create("Extra");
    auto* second = extra->AddComponent<SceneManager2>();
    Frames(1);
    EXPECT_EQ(SceneManager2::instance(), loader);
    EXPECT_TRUE(second == nullptr || extra->GetComponent<SceneManager2>() == nullptr);
    EXPECT_FALSE(extra->IsDestroyed());
}

}  // namespace
}  // namespace shelltest
