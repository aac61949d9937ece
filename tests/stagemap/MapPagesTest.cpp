// The map pages and their icons: numbering with locks, frames, digits and stars; pages built
// at start and paced while scrolling; the page limit; camera placement; backgrounds and
// decorations; the next-stage motion.
#include <engine/Camera.h>
#include <engine/Input.h>
#include <engine/Tween.h>

#include "MapTestSupport.h"
#include "stagemap/MapParts.h"
#include "ui/TouchMessage.h"

namespace maptest {
namespace {

using Mode = WorldManager::Mode;

std::string SpriteOf(const engine::Ref<engine::UISprite>& s) {
    return s ? s->spriteName : "<none>";
}
bool ShownSelf(const engine::Ref<engine::UISprite>& s) {
    return s && s->gameObject()->activeSelf();
}

TEST_F(MapTest, IconLocksFollowThePreviousStagesStars) {
    struct Case {
        std::vector<int> stars;
        int stage;
        bool unlocked;
        int earned;  // stars drawn as earned
    };
    const Case cases[] = {
        {{}, 1, true, 0},      {{}, 2, false, 0},  {{3, 0}, 1, true, 3}, {{3, 0}, 2, true, 0},
        {{3, 0}, 3, false, 0}, {{0}, 2, false, 0}, {{5, 1}, 1, true, 3}, {{2, 2}, 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stars.size() << " entries, stage " << c.stage);
        SetStars(c.stars);
        WorldManager::SetStageNumber(1);
        OpenMap();
        StageIcon* icon = IconOf(c.stage);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->unlockFlag, c.unlocked);
        EXPECT_EQ(ShownSelf(icon->lockIcon), !c.unlocked);
        // The icon keeps its button; a locked icon's is switched off.
        const auto* touch = icon->GetComponent<TouchMessage>();
        ASSERT_NE(touch, nullptr);
        EXPECT_EQ(touch->onClickFlag, c.unlocked);
        EXPECT_EQ(ShownSelf(icon->num1), c.unlocked);
        EXPECT_EQ(ShownSelf(icon->star1), c.unlocked);
        if (c.unlocked) {
            ASSERT_EQ(touch->sendObjects.size(), 1u);
            EXPECT_EQ(touch->sendObjects[0].methodName, "LoadStage");
            EXPECT_EQ(touch->sendObjects[0].sendObject.get(), icon->gameObject());
            const engine::Ref<engine::UISprite>* stars[] = {&icon->star1, &icon->star2,
                                                            &icon->star3};
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(SpriteOf(*stars[k]), k < c.earned ? "star_1" : "star_0") << k;
        } else {
            EXPECT_EQ(SpriteOf(icon->sprite), "frame_6_off");
        }
    }
}

// A tap by the pointer where the icon is drawn, through the camera that draws it.
void PointerTap(engine::GameObject* go, engine::Runtime& rt) {
    const engine::Vector3 s =
        engine::Camera::DrawerOf(*go)->WorldToScreenPoint(go->transform()->position());
    engine::Input::PointerDown({s.x, s.y});
    rt.Tick(engine::HeadlessDriver::kFrameTime);
    engine::Input::PointerUp({s.x, s.y});
    rt.Tick(engine::HeadlessDriver::kFrameTime);
}

TEST_F(MapTest, AnIconThatUnlocksTakesTapsAndALockedOneTakesThemForNothing) {
    SetStars({});
    StageSelectManager::firstFlag = false;
    WorldManager::SetStageNumber(1);
    OpenMap();
    StageIcon* two = IconOf(2);
    ASSERT_NE(two, nullptr);
    ASSERT_FALSE(two->unlockFlag);
    engine::GameObject* go = two->gameObject();
    const engine::Vector3 at =
        engine::Camera::DrawerOf(*go)->WorldToScreenPoint(go->transform()->position());
    // Locked: the tap reaches the icon drawn there, and nothing opens.
    EXPECT_EQ(rt->ui().Raycast({at.x, at.y}), go);
    PointerTap(go, *rt);
    Frames(8);
    EXPECT_FALSE(ReadyOpen());
    EXPECT_EQ(rt->ui().hoveredObject(), go);

    // Stage 1 cleared: the same icon, numbered again, opens stage 2's ready window.
    SetStars({2});
    two->Init();
    ASSERT_TRUE(two->unlockFlag);
    PointerTap(go, *rt);
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(Text(Screen()->stageNumLabel), "STAGE:2");
    EXPECT_EQ(WorldManager::GetStageNumber(), 2);
}

TEST_F(MapTest, FramesMarkTheLockStagesAndDigitsShowTheNumber) {
    SetStars(Stars(49, 3));
    StageSelectManager::firstFlag = false;
    WorldManager::SetStageNumber(1);
    OpenMap();
    const std::pair<int, const char*> frames[] = {{35, "frame_6_stage_lock"}, {34, "frame_6_2"},
                                                  {36, "frame_6_2"},          {45, "frame_6_2"},
                                                  {10, "frame_6_1"},          {26, "frame_6_2"}};
    for (const auto& [stage, frame] : frames) {
        ASSERT_NE(IconOf(stage), nullptr) << stage;
        EXPECT_EQ(SpriteOf(IconOf(stage)->sprite), frame) << stage;
    }
    // Digits: one digit centred, two digits at -12 and +12.
    StageIcon* seven = IconOf(7);
    EXPECT_EQ(SpriteOf(seven->num1), "n_num_7");
    EXPECT_EQ(seven->num1->transform()->localPosition().x, 0);
    EXPECT_FALSE(ShownSelf(seven->num2));
    EXPECT_FALSE(ShownSelf(seven->num3));
    StageIcon* ten = IconOf(10);
    EXPECT_EQ(SpriteOf(ten->num2), "n_num_1");
    EXPECT_EQ(SpriteOf(ten->num1), "n_num_0");
    EXPECT_EQ(ten->num2->transform()->localPosition().x, -12);
    EXPECT_EQ(ten->num1->transform()->localPosition().x, 12);
    EXPECT_EQ(ten->num2->transform()->localPosition().y, ten->num1->transform()->localPosition().y);
    // Stage 50 is the last one: its lock stands on stage 35's frame rule, 50 is no lock stage.
    EXPECT_EQ(SpriteOf(IconOf(50)->sprite), "frame_6_2");
    // Icons past the world's end are hidden, not removed.
    ASSERT_NE(IconOf(51), nullptr);
    EXPECT_FALSE(IconOf(51)->gameObject()->activeSelf());

    // A locked lock-stage icon.
    SetStars(Stars(33, 3));
    WorldManager::SetStageNumber(1);
    OpenMap();
    EXPECT_EQ(SpriteOf(IconOf(35)->sprite), "frame_6_stage_lock_off");
    EXPECT_EQ(SpriteOf(IconOf(36)->sprite), "frame_6_off");
}

TEST_F(MapTest, DifficultIconsKeepTheirTemplateFrameAndShowThreeDigits) {
    WorldManager::worldMode = Mode::Difficult;
    SaveData::instance->stageStarsData.difficult = Stars(99, 1);
    OpenMap();
    StageIcon* last = IconOf(100);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(SpriteOf(last->num3), "n_num_1");
    EXPECT_EQ(SpriteOf(last->num2), "n_num_0");
    EXPECT_EQ(SpriteOf(last->num1), "n_num_0");
    EXPECT_EQ(last->num3->transform()->localPosition().x, -24);
    EXPECT_EQ(last->num1->transform()->localPosition().x, 24);
    EXPECT_EQ(SpriteOf(last->sprite), "frame_6_1");  // the template's own frame
    // Locked in the difficult world: the dim frames all the same.
    SaveData::instance->stageStarsData.difficult = Stars(60, 1);
    OpenMap();
    EXPECT_EQ(SpriteOf(IconOf(74)->sprite), "frame_6_off");
    EXPECT_EQ(SpriteOf(IconOf(75)->sprite), "frame_6_stage_lock_off");
}

TEST_F(MapTest, ThePageLimitHidesPagesPastTheLastOneThatMayBeShown) {
    SetStars(Stars(30, 1));
    OpenMap();
    StageMapManager* m = Map();
    EXPECT_EQ(m->limitStageNo, 1);
    ASSERT_GE(m->stageIconParentList.size(), 4u);
    EXPECT_TRUE(m->stageIconParentList[1]->activeSelf());
    EXPECT_FALSE(m->stageIconParentList[2]->activeSelf());
    EXPECT_FALSE(m->stageIconParentList[3]->activeSelf());
    for (const auto& bg : m->stageSelectMapBgList)
        EXPECT_EQ(bg->gameObject()->activeSelf(), bg->bgNo <= 1) << bg->bgNo;
    EXPECT_FLOAT_EQ(m->cloudSprite->transform()->localPosition().y, 1 * 800 + 390);
}

TEST_F(MapTest, ScrollingDownBuildsThePageBelowOneIconAtATimeFromTheTop) {
    // Stage 45 sits high on page 1: the camera starts on page 1 and page 0 is not built.
    SetStars(Stars(30, 1));
    StageSelectManager::firstFlag = false;
    WorldManager::SetStageNumber(45);
    OpenMap();
    StageMapManager* m = Map();
    ASSERT_EQ(IconOf(1), nullptr);
    // The camera comes down onto page 0.
    m->draggableCamera->transform()->SetLocalPosition({0, 100, 0});
    Frames(1);
    ASSERT_TRUE(m->stageIconParentList[0]);
    auto* creator = m->stageIconParentList[0]->GetComponent<StageIconCreater>();
    ASSERT_NE(creator, nullptr);
    EXPECT_TRUE(creator->backFlag);
    // One icon at most per frame, one per 0.05 s; the page's last stage first.
    int made = 0, frames = 0;
    std::vector<int> order;
    while (made < 25 && frames < 400) {
        const int before = creator->curIdx;
        Frames(1);
        ++frames;
        EXPECT_LE(creator->curIdx - before, 1);
        if (creator->curIdx > before) {
            ++made;
            for (int s = 1; s <= 25; ++s)
                if (IconOf(s) && std::find(order.begin(), order.end(), s) == order.end())
                    order.push_back(s);
        }
    }
    ASSERT_EQ(made, 25);
    EXPECT_GE(frames, static_cast<int>(24 * 0.05f * 64));
    ASSERT_EQ(order.size(), 25u);
    EXPECT_EQ(order.front(), 25);
    EXPECT_EQ(order.back(), 1);
    // Every built icon is kept under its own stage number and numbered like the pages made
    // at start.
    for (int s = 1; s <= 25; ++s) {
        ASSERT_NE(IconOf(s), nullptr) << s;
        EXPECT_EQ(IconOf(s)->stageIndex, s);
    }
    EXPECT_TRUE(IconOf(1)->unlockFlag);
    EXPECT_EQ(SpriteOf(IconOf(3)->star1), "star_1");
}

TEST_F(MapTest, TheCameraOpensOnTheCurrentStageWithinTheMap) {
    SetStars(Stars(30, 1));
    OpenMap();
    StageMapManager* m = Map();
    EXPECT_EQ(Screen()->targetStageIcon.get(), IconOf(31));
    const float y = m->touchMoveCamera->transform()->localPosition().y;
    EXPECT_NEAR(y, (-540 + 270 + StageMapManager::IconPageSpan) * 0.6f, 0.01f);
    // Stage 1 lies below the first page's ground: the camera is placed at the ground, and the
    // view, zoomed out to 1.3 for a player with stages, is then held inside the map: its
    // lower edge on the ground's (-200 - 400 at size 1, so -600 + 520).
    WorldManager::SetStageNumber(1);
    OpenMap();
    EXPECT_FLOAT_EQ(Map()->touchMoveCamera->transform()->localPosition().y, -80);
    // Every stage reached: the camera goes to the last stage.
    SetStars(Stars(50, 2));
    StageSelectManager::firstFlag = true;
    OpenMap();
    EXPECT_EQ(WorldManager::GetStageNumber(), 51);
    EXPECT_EQ(Screen()->targetStageIcon.get(), IconOf(50));
    // A stage number outside the list falls back to the list's first icon.
    for (int stage : {0, -3, 900}) {
        WorldManager::SetStageNumber(stage);
        OpenMap();
        ASSERT_NE(Screen()->targetStageIcon.get(), nullptr) << stage;
    }
}

TEST_F(MapTest, TheFingerPointsAtTheNextStageToPlay) {
    SetStars({});
    OpenMap();
    const auto& fingers = Map()->fingerList;
    ASSERT_GT(fingers.size(), 3u);
    EXPECT_TRUE(fingers[0]->gameObject()->activeSelf());
    for (size_t k = 1; k < fingers.size(); ++k)
        EXPECT_FALSE(fingers[k]->gameObject()->activeSelf());
    SetStars(Stars(3, 1));
    OpenMap();
    EXPECT_TRUE(Map()->fingerList[3]->gameObject()->activeSelf());
    EXPECT_FALSE(Map()->fingerList[0]->gameObject()->activeSelf());
}

TEST_F(MapTest, BackgroundsCycleFourPicturesOverTwoAtlases) {
    auto* bg = engine::GameObject::Create("Bg")->AddComponent<StageSelectMapBg>();
    bg->sprite = bg->gameObject()->AddComponent<engine::UISprite>();
    bg->sprite->spriteName = "kept";
    bg->SetSprite();
    EXPECT_EQ(bg->sprite->spriteName, "kept");  // no atlas: unchanged
    bg->mapAtlasList = {"A1", "A2"};
    const std::tuple<const char*, int, const char*, const char*> cases[] = {
        {"map_", 0, "map_1", "A1"},   {"map_", 4, "map_1", "A1"}, {"map_", 7, "map_4", "A1"},
        {"map_", 8, "map_1", "A1"},   {"map_", 9, "map_2", "A2"}, {"bg_d_", 9, "bg_d_2", "A2"},
        {"bg_d_", 2, "bg_d_3", "A1"},
    };
    for (const auto& [prefix, page, name, atlas] : cases) {
        bg->bgName = prefix;
        bg->bgNo = page;
        bg->SetSprite();
        EXPECT_EQ(bg->sprite->spriteName, name) << page;
        EXPECT_EQ(bg->sprite->atlas, atlas) << page;
    }
}

TEST_F(MapTest, DecorationsFollowTheWorld) {
    const std::tuple<Mode, const char*, const char*> cases[] = {
        {Mode::Normal, "object_1", "object_2"},
        {Mode::Difficult, "object_1_2", "object_2_2"},
        {Mode::Event1, "object_1_3", "object_2_3"},
        {Mode::Monday, "object_1_3", "object_2_3"},
    };
    for (const auto& [world, a, b] : cases) {
        WorldManager::worldMode = world;
        auto* go = engine::GameObject::Create("Objects");
        auto* o = go->AddComponent<StageSelectObjects>();
        o->cloud1 =
            engine::GameObject::Create("C1", go->transform())->AddComponent<engine::UISprite>();
        o->cloud2 =
            engine::GameObject::Create("C2", go->transform())->AddComponent<engine::UISprite>();
        Frames(1);
        EXPECT_EQ(o->cloud1->spriteName, a);
        EXPECT_EQ(o->cloud2->spriteName, b);
    }
}

TEST_F(MapTest, TheNextStageMotionUnlocksTheIconAndOpensItsReadyWindow) {
    SetStars(Stars(4, 2));
    StageMapManager::SetNextStageMotion();
    SceneManager2::instance()->Load("StageSelect000");
    // Times count from the map's start-up.
    ASSERT_TRUE(RunUntil([] { return Map() != nullptr; }, 400));
    const float start = engine::Time::time();
    Frames(1);
    EXPECT_FALSE(StageMapManager::autoNextStageOpen());
    StageSelectManager* s = Screen();
    EXPECT_TRUE(Shown(s->animeFilter.get()));
    StageIcon* icon = IconOf(5);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->sprite->gameObject()->activeSelf());
    EXPECT_TRUE(icon->lockIcon->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Map()->stageParticle->isPlaying(); }, 400));
    EXPECT_NEAR(engine::Time::time() - start, 1.5f, 0.1f);
    EXPECT_TRUE(icon->sprite->gameObject()->activeSelf());
    EXPECT_EQ(s->stageIcon.get(), icon);
    ASSERT_TRUE(RunUntil([] { return ReadyOpen(); }, 400));
    EXPECT_NEAR(engine::Time::time() - start, 3.0f, 0.1f);
    EXPECT_FALSE(Shown(s->animeFilter.get()));
    EXPECT_EQ(Text(s->stageNumLabel), "STAGE:5");
    // Without the request nothing of this happens.
    OpenMap();
    Frames(300);
    EXPECT_FALSE(ReadyOpen());
    EXPECT_FALSE(StageMapManager::autoNextStageOpen());
}

}  // namespace
}  // namespace maptest
