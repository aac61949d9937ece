// The star award: three slots placed from the template, stars revealed one per second after
// the frame group, the new stars' cyan copies flying, turning and shrinking, and the last
// star's completion messages.
#include <engine/Animation.h>
#include <engine/Time.h>
#include <engine/Tween.h>

#include "MapTestSupport.h"
#include "stagemap/StarAward.h"

namespace maptest {
namespace {

using engine::GameObject;
using engine::Vector3;

// Builds a small award scene by hand and runs the star manager's layout, reveal and flight against
// it. SetUp() creates the manager and the probe before it calls Star(), which wires both into each
// template. InitStar() then takes the number of stars won and the number already held and fills
// the slot, new-star and frame lists. The tests step engine frames and read back transforms,
// active flags and the messages counted by the probe. StartNewStarTween() comes after InitStar(),
// since it moves the copies that call made.
class StarAwardTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        GameObject* root = GameObject::Create("Award");
        GameObject* holder = GameObject::Create("StarManager", root->transform());
        // The offset from the root makes the holder's local space differ from the target's, so a
        // flight that skipped the conversion would end at the wrong place.
        holder->transform()->SetLocalPosition({10, 40, 0});
        manager = holder->AddComponent<StarManager>();
        probe = GameObject::Create("Probe")->AddComponent<modestest::Probe>();
        GameObject* target = GameObject::Create("Target", root->transform());
        target->transform()->SetLocalPosition({60, 340, 0});
        manager->starBase = Star(holder, "StarBase", nullptr);
        manager->newStarBase = Star(holder, "NewStarBase", target);
        manager->newStarBase->gameObject()->SetActive(false);
        GameObject* frames = GameObject::Create("Frames", holder->transform());
        // Starts flat, so a scale of 1 seen later can only come from the frame's pop-in.
        frames->transform()->SetLocalScale({0, 0, 1});
        manager->starFrame = frames;
        auto* frame =
            GameObject::Create("FrameBase", frames->transform())->AddComponent<engine::UISprite>();
        frame->transform()->SetLocalPosition({100, 20, 0});
        manager->starFrameBase = frame;
    }

    // Builds one template as root, Scale, Rotate and Star nested in that order, so shrinking and
    // turning act on separate transforms while the root is free to move. A null moveTarget is
    // passed for the result star, which stays in its slot.
    StarBase* Star(GameObject* parent, const std::string& name, GameObject* moveTarget) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->transform()->SetLocalPosition({100, 20, 5});
        go->transform()->SetLocalEulerAngles({0, 0, 15});
        auto* s = go->AddComponent<StarBase>();
        s->starManager = manager;
        GameObject* scale = GameObject::Create("Scale", go->transform());
        GameObject* rotate = GameObject::Create("Rotate", scale->transform());
        s->scaleObject = scale;
        s->rotateObject = rotate;
        s->star = GameObject::Create("Star", rotate->transform())->AddComponent<engine::UISprite>();
        s->star->transform()->SetLocalScale({0, 0, 1});
        s->star->spriteName = "result_star_1";
        s->bonusParticle =
            GameObject::Create("Bonus", go->transform())->AddComponent<engine::ParticleSystem>();
        GameObject* heart = GameObject::Create("Heart", go->transform());
        s->heartParticle = heart->AddComponent<engine::ParticleSystem>();
        // Off from the start, so finding it active later shows that the star's own code switched
        // it on.
        heart->SetActive(false);
        s->moveTarget = moveTarget;
        // The templates all name the same receiver and message, so the probe's count shows how
        // many stars reported, not which one.
        s->onCompleteTarget = probe->gameObject();
        s->onComplete = "AwardDone";
        return s;
    }

    StarManager* manager = nullptr;
    modestest::Probe* probe = nullptr;
};

// With three stars won and one already held, the slots at index 1 and 2 are the new ones.
TEST_F(StarAwardTest, SlotsStandAtTheTemplateInTheMiddleAndMirrored) {
    manager->InitStar(3, 1);
    ASSERT_EQ(manager->stars().size(), 3u);
    ASSERT_EQ(manager->newStars().size(), 3u);
    ASSERT_EQ(manager->frames().size(), 3u);
    // The first slot copies the template, the middle one drops x and y but keeps the depth of 5,
    // and the third negates x.
    const Vector3 places[] = {{100, 20, 5}, {0, 0, 5}, {-100, 20, 5}};
    // The mirrored tilt of -15 degrees reads back as 360 - 15 = 345.
    const float tilts[] = {15, 0, 345};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        StarBase* s = manager->stars()[i].get();
        EXPECT_EQ(s->gameObject()->name(), "Star_" + std::to_string(i + 1));
        EXPECT_EQ(manager->newStars()[i]->gameObject()->name(), "NewStar_" + std::to_string(i + 1));
        EXPECT_EQ(manager->frames()[i]->gameObject()->name(), "StarFrame_" + std::to_string(i + 1));
        EXPECT_EQ(s->transform()->localPosition(), places[i]);
        EXPECT_NEAR(s->transform()->localEulerAngles().z, tilts[i], 0.01f);
        EXPECT_FALSE(s->gameObject()->activeSelf());
        EXPECT_EQ(s->last, i == 2);
        EXPECT_EQ(manager->newStars()[i]->last, i == 2);
        const bool isNew = i >= 1;
        EXPECT_EQ(manager->newStars()[i]->newStar, isNew);
        EXPECT_EQ(manager->newStars()[i]->star->color == (engine::Color{0, 1, 1, 1}), isNew);
        EXPECT_EQ(s->star->color == engine::Color::white(), true);
        // Clones hold their own parts and share the manager.
        EXPECT_TRUE(s->star->transform()->IsChildOf(s->transform()));
        EXPECT_EQ(s->starManager.get(), manager);
    }
    EXPECT_TRUE(manager->newStarFlag);
    // SetUp() left the frame template active, so it is the manager that hides it.
    EXPECT_FALSE(manager->starFrameBase->gameObject()->activeSelf());
}

// Equal won and held counts mean no new stars, which leaves the result stars as the sole source of
// reports here.
TEST_F(StarAwardTest, StarsAppearOnePerSecondAfterTheFrameAndPopToTheirScale) {
    manager->InitStar(3, 3);
    EXPECT_FALSE(manager->newStarFlag);
    const float start = engine::Time::time();
    std::vector<float> shown;
    bool frameShown = false;
    float frameAt = 0;
    // The third star shows a little after three seconds, so six leave time for its pop-in and
    // message.
    while (engine::Time::time() - start < 6) {
        Frames(1);
        if (!frameShown && manager->starFrame->activeSelf()) {
            frameShown = true;
            frameAt = engine::Time::time() - start;
        }
        for (size_t k = shown.size(); k < 3; ++k)
            if (manager->stars()[k]->gameObject()->activeSelf())
                shown.push_back(engine::Time::time() - start);
    }
    EXPECT_NEAR(frameAt, 1.0f, 0.04f);
    ASSERT_EQ(shown.size(), 3u);
    // Strictly more than the interval each time, the overshoot dropped.
    EXPECT_GT(shown[0], 1.0f);
    // At 64 frames a second the timer first exceeds one second on frame 65, at 65/64 = 1.0156 s.
    // Each later gap is again 65 frames because the excess is not carried over.
    EXPECT_NEAR(shown[0], 1.0f + 1 / 64.0f, 0.02f);
    EXPECT_NEAR(shown[1] - shown[0], 1.0f + 1 / 64.0f, 0.02f);
    EXPECT_NEAR(shown[2] - shown[1], 1.0f + 1 / 64.0f, 0.02f);
    EXPECT_FLOAT_EQ(manager->stars()[0]->star->transform()->localScale().x, 0.4f);
    // The middle star pops to a slightly larger scale than its neighbours.
    EXPECT_FLOAT_EQ(manager->stars()[1]->star->transform()->localScale().x, 0.44f);
    EXPECT_FLOAT_EQ(manager->stars()[2]->star->transform()->localScale().x, 0.4f);
    EXPECT_FLOAT_EQ(manager->starFrame->transform()->localScale().x, 1);
    // The last star's pop-in sends the completion message.
    EXPECT_EQ(probe->Count("AwardDone"), 1);
}

TEST_F(StarAwardTest, NewStarsFlyTurnAndShrinkAndTheLastOneReports) {
    manager->InitStar(3, 1);
    // Called directly, without waiting for the reveal, so the flight overlaps the result stars'
    // appearance.
    manager->StartNewStarTween();
    EXPECT_FALSE(manager->newStars()[0]->gameObject()->activeSelf());
    StarBase* second = manager->newStars()[1].get();
    StarBase* last = manager->newStars()[2].get();
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_TRUE(last->gameObject()->activeSelf());
    ASSERT_TRUE(Until(
        "the last star's flight to end",
        [&] { return !engine::Tween::IsRunning(last->gameObject()); }, 200));
    // The target stands at (60, 340) under the root and the holder at (10, 40), so the flight ends
    // at (50, 300) in the holder's space.
    EXPECT_EQ(last->transform()->localPosition().x, 60 - 10);
    EXPECT_EQ(last->transform()->localPosition().y, 340 - 40);
    EXPECT_FALSE(last->bonusParticle->gameObject()->activeSelf());
    EXPECT_TRUE(last->heartParticle->gameObject()->activeSelf());
    // The second star is new too, but the heart effect belongs to the last one.
    EXPECT_FALSE(second->heartParticle->gameObject()->activeSelf());
    ASSERT_TRUE(Until(
        "the last star to shrink away",
        [&] { return last->scaleObject->transform()->localScale().x <= 0; }, 400));
    EXPECT_FLOAT_EQ(last->scaleObject->transform()->localScale().x, 0);
    // The last copy's spin reports, besides the pop-in of the last result star.
    EXPECT_GE(probe->Count("AwardDone"), 1);
    // Taken as a baseline because the pop-in and the spin report at different times; the check
    // below then counts only what arrives afterwards.
    const int reports = probe->Count("AwardDone");
    Frames(4 * 64);  // one more report within four seconds, and no other
    EXPECT_EQ(probe->Count("AwardDone"), reports + 1);
}

TEST_F(StarAwardTest, NoStarsStillPopsTheFrameIn) {
    manager->InitStar(0, 0);
    // 70 frames are about 1.09 s, past both the frame's one second and frame 65, when a first star
    // would have appeared.
    Frames(70);
    EXPECT_TRUE(manager->starFrame->activeSelf());
    for (const auto& s : manager->stars()) {
        EXPECT_FALSE(s->gameObject()->activeSelf());
        // With zero stars won no slot is marked last.
        EXPECT_FALSE(s->last);
    }
    manager->StartNewStarTween();
    for (const auto& s : manager->newStars()) EXPECT_FALSE(s->gameObject()->activeSelf());
}

}  // namespace
}  // namespace maptest
