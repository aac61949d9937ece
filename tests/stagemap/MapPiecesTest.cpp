// Pieces of the map that no map scene of the game uses: the friend pictures of a stage icon and
// the copy layout, tried on the icons of the real map; and the map's touch check.
#include "MapTestSupport.h"
#include "shell/TouchMove.h"

namespace maptest {
namespace {

TEST_F(MapTest, AFriendsPicturesTurnEveryTwoSeconds) {
    SetStars(Stars(3, 3));
    WorldManager::SetStageNumber(1);
    OpenMap();
    StageIcon* icon = IconOf(1);
    ASSERT_NE(icon, nullptr);
    // Without a picture widget a picture is ignored.
    icon->SetFriendIcon("friend_a");
    EXPECT_TRUE(icon->textureList.empty());

    engine::GameObject* holder = engine::GameObject::Create("Friend", icon->transform());
    auto* picture = holder->AddComponent<engine::UITexture>();
    holder->SetActive(false);
    icon->friendIcon = picture;
    icon->SetFriendIcon("");  // no picture
    EXPECT_TRUE(icon->textureList.empty());
    EXPECT_FALSE(holder->activeSelf());
    icon->SetFriendIcon("friend_a");
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(picture->textureName, "friend_a");
    // One picture stays.
    Frames(200);
    EXPECT_EQ(picture->textureName, "friend_a");
    EXPECT_EQ(icon->textureChangeTimer, 0);

    icon->SetFriendIcon("friend_b");
    EXPECT_EQ(picture->textureName, "friend_a") << "the first picture stays until the turn";
    icon->textureList.push_back("");  // a picture that went away
    icon->SetFriendIcon("friend_c");
    // 1/64 s frames: the turn comes on the 128th.
    Frames(127);
    EXPECT_EQ(picture->textureName, "friend_a");
    Frames(1);
    EXPECT_EQ(picture->textureName, "friend_b");
    EXPECT_EQ(icon->textureIndex, 1);
    // The missing picture is passed over and the next turn shows the one after it.
    Frames(128);
    EXPECT_EQ(icon->textureIndex, 2);
    EXPECT_EQ(picture->textureName, "friend_b");
    Frames(128);
    EXPECT_EQ(picture->textureName, "friend_c");
    Frames(128);
    EXPECT_EQ(icon->textureIndex, 0);
    EXPECT_EQ(picture->textureName, "friend_a");
}

TEST_F(MapTest, TheCopyLayoutRepeatsTheTemplateRowForEveryStageOfTheWorld) {
    SetStars(Stars(3, 3));
    WorldManager::SetStageNumber(1);
    OpenMap();
    StageMapManager* map = Map();
    ASSERT_NE(map, nullptr);
    StageIconManager* manager = map->stageIconManager.get();
    ASSERT_NE(manager, nullptr);

    // No template icons: nothing is built.
    const auto pages = manager->stageIconList;
    manager->stageIconList.clear();
    map->OldInitStageIcon();
    EXPECT_TRUE(map->oldStageIconList.empty());
    manager->stageIconList = pages;

    ASSERT_TRUE(Until(
        "the first page", [&] { return IconOf(3) != nullptr; }, 200));
    const std::vector<engine::Ref<StageIcon>> row = {IconOf(1), IconOf(2), IconOf(3)};
    manager->stageIconList = row;
    map->oldDragUpper = engine::GameObject::Create("OldDragUpper");
    map->OldInitStageIcon();

    // The normal world's 50 stages: 17 rows of 3, the last one cut after stage 50.
    const int total = WorldManager::GetStageTotal();
    ASSERT_EQ(total, 50);
    ASSERT_EQ(map->oldStageIconList.size(), 50u);
    for (int s = 1; s <= total; ++s) {
        StageIcon* copy = map->oldStageIconList[static_cast<size_t>(s - 1)].get();
        ASSERT_NE(copy, nullptr) << s;
        const int c = (s - 1) / 3, i = (s - 1) % 3;
        EXPECT_EQ(copy->stageIndex, s);
        EXPECT_EQ(copy->gameObject()->name(), std::to_string(s));
        EXPECT_EQ(copy->imageIndex, 1);
        EXPECT_EQ(copy->stageSelectManager.get(), Screen());
        EXPECT_EQ(copy->transform()->parent(), row[static_cast<size_t>(i)]->transform()->parent());
        EXPECT_FLOAT_EQ(copy->transform()->localPosition().y,
                        row[static_cast<size_t>(i)]->transform()->localPosition().y +
                            static_cast<float>(c) * StageMapManager::CopyOffsetY)
            << s;
        // Numbered and opened as the star list says.
        if (s <= 4) {
            EXPECT_TRUE(copy->unlockFlag) << s;
        }
    }
    ASSERT_EQ(manager->stageIconList.size(), map->oldStageIconList.size());
    for (size_t k = 0; k < manager->stageIconList.size(); ++k)
        EXPECT_EQ(manager->stageIconList[k].get(), map->oldStageIconList[k].get());
    for (const auto& t : row) EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(map->oldDragUpper->transform()->localPosition().y,
                    map->oldStageIconList.back()->transform()->localPosition().y +
                        StageMapManager::UpperOffsetY);
}

TEST_F(MapTest, TheMapsTouchCheckWritesToTheDebugLog) {
    OpenMap();
    TouchMove* touch = engine::FindObjectOfType<TouchMove>();
    ASSERT_NE(touch, nullptr);
    auto logged = [&] {
        size_t n = 0;
        for (const auto& e : rt->log().entries()) n += e.message == "タッチ！";
        return n;
    };
    // A player's build writes no debug lines.
    rt->developmentBuild = false;
    touch->Test();
    EXPECT_EQ(logged(), 0u);
    rt->developmentBuild = true;
    touch->Test();
    EXPECT_EQ(logged(), 1u);
}

}  // namespace
}  // namespace maptest
