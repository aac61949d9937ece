// Pictures of the world map of each world, saved as PNG files and read back: every picture on
// them is drawn from its sprite name (no named placeholder box), the map's ground shows, and
// the ready window with its play lock and the unlock window draw the same way.
#include <engine/Headless.h>
#include <engine/Runtime.h>
#include <engine/Tween.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "app/render/Art.h"
#include "stagemap/StageMapManager.h"
#include "stagemap/StageSelectManager.h"
#include "stagemap/TalkEvent.h"
#include "stageworld/WorldManager.h"

namespace {

using namespace engine;

class StageMapPictureTest : public testsupport::RuntimeTest {
protected:
    rendertest::Image Shoot(const std::string& file) {
        render::OffscreenCanvas canvas(rendertest::SharedFonts());
        EXPECT_TRUE(canvas.ok()) << canvas.error();
        canvas.Draw(*rt);
        const std::string path = (dir.path() / file).string();
        std::string err;
        EXPECT_TRUE(render::WritePng(path, canvas.surface(), &err)) << err;
        if (const char* keep = std::getenv("DAIFUGO_KEEP_PICTURES"))
            render::WritePng(std::string(keep) + "/" + file, canvas.surface(), &err);
        rendertest::Image img;
        EXPECT_TRUE(rendertest::ReadPng(path, &img));
        return img;
    }
    void OpenMap(WorldManager::Mode world) {
        WorldManager::worldMode = world;
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
        ASSERT_TRUE(rt->LoadScene("StageSelect000", LoadSceneMode::Single));
        HeadlessDriver::Run(*rt, 30);  // a still picture: the icons built, the camera placed
    }
    // Runs until `w` has finished opening or closing.
    ::testing::AssertionResult Settled(MessageWindow* w, const char* what) {
        return Until(
            what, [w] { return !w->InTransition(); }, 200);
    }
    // Runs until the story's bubbles have slid into place.
    ::testing::AssertionResult BubblesInPlace(TalkEvent* talk) {
        return Until(
            "the bubbles to slide into place",
            [talk] {
                for (const auto& b : talk->indexList)
                    if (engine::Tween::IsRunning(b->gameObject())) return false;
                return true;
            },
            200);
    }
    // Names of the shown sprites that the renderer would draw as a box with the name in it.
    std::vector<std::string> Placeholders() const {
        std::vector<std::string> out;
        for (UISprite* s : rt->FindObjectsOfType<UISprite>())
            if (s->enabled() && !s->spriteName.empty() &&
                render::DescribeSprite(s->spriteName).kind == render::ArtKind::Unknown)
                out.push_back(s->spriteName);
        return out;
    }
    // Pixels of the picture that are neither black nor the letterbox.
    static int Coloured(const rendertest::Image& img) {
        int n = 0;
        for (int y = 0; y < img.h; y += 10)
            for (int x = 0; x < img.w; x += 10) {
                const render::Rgba c = img.at(x, y);
                if (c.r + c.g + c.b > 60) ++n;
            }
        return n;
    }
    testsupport::TempDir dir;
};

TEST_F(StageMapPictureTest, EachWorldsMapIsDrawnFromItsPictures) {
    const std::pair<WorldManager::Mode, const char*> worlds[] = {
        {WorldManager::Mode::Normal, "map_normal.png"},
        {WorldManager::Mode::Difficult, "map_difficult.png"},
        {WorldManager::Mode::Event1, "map_event.png"},
        {WorldManager::Mode::Monday, "map_monday.png"},
    };
    for (const auto& [world, file] : worlds) {
        SCOPED_TRACE(file);
        OpenMap(world);
        const rendertest::Image img = Shoot(file);
        ASSERT_EQ(img.w, render::kPictureWidth);
        EXPECT_EQ(Placeholders(), std::vector<std::string>{});
        EXPECT_GT(Coloured(img), 48 * 80 / 2);
    }
}

TEST_F(StageMapPictureTest, ReadyWindowWithItsLockAndTheUnlockWindowAreDrawnFromTheirPictures) {
    OpenMap(WorldManager::Mode::Normal);
    StageSelectManager* s = FindObjectOfType<StageSelectManager>();
    ASSERT_NE(s, nullptr);
    StageMapManager* map = FindObjectOfType<StageMapManager>();
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->stageIconManager->stageIconList.size(), 35u);
    s->OpenReadyWindow(map->stageIconManager->stageIconList[0].get());
    ASSERT_TRUE(Settled(s->readyWindow.get(), "the ready window to finish opening"));
    Shoot("ready.png");
    EXPECT_EQ(Placeholders(), std::vector<std::string>{});
    s->readyWindow->Close();
    ASSERT_TRUE(Settled(s->readyWindow.get(), "the ready window to close"));
    WorldManager::SetStageNumber(35);
    s->OpenReadyWindow(map->stageIconManager->stageIconList[34].get());
    s->playLock->SetActive(true);  // without a player record no lock would stand
    s->playLockWindow->Open();
    ASSERT_TRUE(Settled(s->readyWindow.get(), "the ready window to finish opening"));
    ASSERT_TRUE(Settled(s->playLockWindow.get(), "the unlock window to finish opening"));
    Shoot("unlock.png");
    EXPECT_EQ(Placeholders(), std::vector<std::string>{});
}

TEST_F(StageMapPictureTest, StoryBubblesAreDrawnFromTheirPictures) {
    OpenMap(WorldManager::Mode::Normal);
    TalkEvent* talk = FindObjectOfType<TalkEvent>(true);
    ASSERT_NE(talk, nullptr);
    WorldManager::SetStageNumber(100);
    talk->Open(true);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(BubblesInPlace(talk));
        talk->Next();
    }
    ASSERT_TRUE(BubblesInPlace(talk));
    ASSERT_EQ(talk->indexList.size(), 4u);
    Shoot("story.png");
    EXPECT_EQ(Placeholders(), std::vector<std::string>{});
}

}  // namespace
