// The older generation's helpers: enumerations, points and conversions, mixed texts, scene
// objects, the letterbox component, and texture decoding.
#include <engine/Camera.h>

#include "LibTestSupport.h"
#include "lib/Vell/Ext.h"
#include "lib/Vell/TextureCustom.h"
#include "lib/Vellora/Basic/Enum.h"
#include "lib/Vellora/Basic/SceneHelpers.h"
#include "lib/Vellora/Basic/String.h"
#include "lib/Vellora/Basic/Vector.h"
#include "lib/Vellora/Components/Camera/Aspect.h"

// The negative member is here to show the order used by Parse. Seen as unsigned, -1 is the largest
// value, so Zero and not Minus is the first member.
enum class Sign { Minus = -1, Zero = 0, Plus = 1 };
enum class Empty {};

// C++ can't list the members of an enumeration, so this specialisation supplies values, names and
// optional labels. It must be declared before the first use of the template with Sign, and outside
// the unnamed namespace, since a specialisation has to sit in a namespace that encloses the
// template's own.
template <>
struct Vell::EnumInfo<Sign> {
    static const std::vector<Vell::EnumMember<Sign>>& Members() {
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid. Zero carries no label, which the ToLabel test needs for its error case.
        static const std::vector<Vell::EnumMember<Sign>> m{{Sign::Minus, "Minus", "マイナス"},
                                                           {Sign::Zero, "Zero"},
                                                           {Sign::Plus, "Plus", "プラス"}};
        return m;
    }
};
template <>
struct Vell::EnumInfo<Empty> {
    static const std::vector<Vell::EnumMember<Empty>>& Members() {
        // No members at all: Parse then has no first member to fall back on and must return
        // without reading one.
        static const std::vector<Vell::EnumMember<Empty>> m;
        return m;
    }
};

namespace {

using namespace Vellora::Basic;

class OlderHelpersTest : public libtest::LibTest {};

TEST_F(OlderHelpersTest, EnumParseFallsBackToTheFirstUnsignedMember) {
    EXPECT_EQ(Enum::Parse<Sign>("Plus"), Sign::Plus);
    // The text of a number is accepted as well as a name and is matched by value.
    EXPECT_EQ(Enum::Parse<Sign>("-1"), Sign::Minus);
    EXPECT_EQ(Enum::Parse<Sign>("plus"), Sign::Zero);  // names match in exact case only
    // The given default is Plus, yet the answer is Zero: while the enumeration has members, the
    // first one wins over the default.
    EXPECT_EQ(Enum::Parse<Sign>("Nothing", Sign::Plus), Sign::Zero);
    EXPECT_EQ(Enum::Parse<Empty>("x", Empty{}), Empty{});
    EXPECT_EQ(Vell::Ext::ToLabel(Sign::Plus), "プラス");
    try {
        Vell::Ext::ToLabel(Sign::Zero);
        // Reached when ToLabel returns normally. The try block is used instead of EXPECT_THROW so
        // that the message can be compared too.
        ADD_FAILURE();
    } catch (const Vell::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "属性が設定されていません。");
    }
    // ThrowIf raises the given exception when the predicate holds, as for 3 > 2. Otherwise it
    // hands the value back, as with 1 below, so it can be used inside an expression.
    EXPECT_THROW(Vell::Ext::ThrowIf(
                     3, [](int v) { return v > 2; }, Vell::Exception("big")),
                 Vell::Exception);
    EXPECT_EQ(Vell::Ext::ThrowIf(
                  1, [](int v) { return v > 2; }, Vell::Exception("big")),
              1);
}

TEST_F(OlderHelpersTest, PointsAndConversions) {
    Point p{3, 4};
    EXPECT_FALSE(p != (Point{3, 4}));
    EXPECT_TRUE(p != (Point{4, 3}));
    // The hash can be negative, so it can't serve directly as an index.
    EXPECT_EQ(p.GetHashCode(), -8);
    EXPECT_EQ((Point{3, -1}).ToString(), "(3, -1)");
    // Floats are cut toward zero: -2.9 becomes -2, where rounding down would give -3. ToPoint
    // below follows the same rule.
    p.Set(2.9f, -2.9f);
    EXPECT_EQ(p, (Point{2, -2}));
    engine::Rect r{1, 2, 5, 7};
    // The third component receives the width, 5, and the height 7 is dropped. Going back therefore
    // gives a height of 0, so the round trip loses data.
    EXPECT_EQ(Vector::ToVector3(r), (engine::Vector3{1, 2, 5}));
    EXPECT_EQ(Vector::ToRect(Vector::ToVector3(r)), (engine::Rect{1, 2, 5, 0}));
    EXPECT_EQ(Vector::ToPoint({-1.7f, 1.7f}), (Point{-1, 1}));
}

TEST_F(OlderHelpersTest, MixedTextsJoin) {
    // A null part adds nothing to the text, and numbers are written in place.
    EXPECT_EQ(String::Append({"a", 5, nullptr, "b"}), "a5b");
    EXPECT_EQ(String::Append({"Memory : ", 12, " / ", 2048, " MB"}), "Memory : 12 / 2048 MB");
    // The float is printed without padding zeros; std::to_string would give "0.500000".
    EXPECT_EQ(String::Append({"x", 0.5f}), "x0.5");
}

TEST_F(OlderHelpersTest, CloneListAndCast) {
    auto* parent = engine::GameObject::Create("Parent");
    auto* a = engine::GameObject::Create("A");
    a->AddComponent<engine::Camera>();
    auto* b = engine::GameObject::Create("B");
    std::vector<engine::GameObject*> list{a, nullptr, b};
    // The list is both input and output: the entry for A is replaced by its clone under the
    // parent. The null entry is passed over and B has no camera, so one camera comes back from
    // three entries.
    auto cams = Entity::GetCloneBaseList<engine::Camera>(list, parent);
    ASSERT_TRUE(cams);
    EXPECT_EQ(cams->size(), 1u);
    EXPECT_NE(list[0], a);
    EXPECT_EQ(list[0]->name(), "A");
    EXPECT_EQ(list[0]->transform()->parent(), parent->transform());
    std::vector<engine::GameObject*> none;
    rt->developmentBuild = true;
    // An empty list gives no result and a log line. A list whose objects lack the component, as
    // below, also gives no result rather than an empty list.
    EXPECT_EQ(Cast::GetUpCastList<engine::Camera>(none), std::nullopt);
    EXPECT_TRUE(Logged("Entityが設定されていません。"));
    std::vector<engine::GameObject*> plain{b};
    EXPECT_EQ(Cast::GetUpCastList<engine::Camera>(plain), std::nullopt);
    // The setters change a single axis; the checks below confirm that the other axes keep their
    // default 0 for position and 1 for scale.
    Transform::SetPositionY(b->transform(), 4);
    Transform::SetScaleZ(b->transform(), 2);
    EXPECT_EQ(b->transform()->localPosition(), (engine::Vector3{0, 4, 0}));
    EXPECT_EQ(b->transform()->localScale(), (engine::Vector3{1, 1, 2}));
}

TEST_F(OlderHelpersTest, AspectComponentFollowsTheScreen) {
    auto* go = engine::GameObject::Create("Cam");
    auto* cam = go->AddComponent<engine::Camera>();
    rt->screenWidth = 1080;
    rt->screenHeight = 2160;
    auto* aspect = go->AddComponent<Vellora::Components::Camera::Aspect>();
    aspect->target = cam;
    Frames(1);
    // 0.8889 of 2160 is 1920, so the camera shows 1080 by 1920, a 9:16 picture. The screen is
    // taller than that, so the height is reduced.
    EXPECT_NEAR(cam->rect.height, 0.8889f, 1e-4);
    rt->screenWidth = 1536;
    rt->screenHeight = 2048;
    // The component is not added again, so it has to notice the new screen size by itself within a
    // frame.
    Frames(1);
    // This screen is too wide: 2048 * 9 / 16 is 1152, which is 0.75 of 1536. The remaining 0.25 is
    // split evenly, which puts x at 0.125.
    EXPECT_NEAR(cam->rect.x, 0.125f, 1e-4);
    EXPECT_NEAR(cam->rect.width, 0.75f, 1e-4);
}

TEST_F(OlderHelpersTest, UndecodableBytesGiveNoTexture) {
    // Bytes that are no image, an empty array included, are answered with null and not with an
    // exception.
    EXPECT_EQ(Vell::TextureCustom::BytesToTexture2D({}, Vell::FilterMode::Point), nullptr);
    EXPECT_EQ(Vell::TextureCustom::BytesToTexture2D({1, 2, 3}, Vell::FilterMode::Point), nullptr);
    Vell::Texture2D src(2, 2);
    // A non-zero byte makes the pixel comparison below meaningful. PNG is lossless, so the decoded
    // pixels must match exactly.
    src.pixels()[0] = 200;
    auto t = Vell::ByteCustom::ToTexture2D(src.EncodeToPNG());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->filterMode, Vell::FilterMode::Trilinear);
    EXPECT_EQ(t->pixels(), src.pixels());
    Vell::Bytes png = src.EncodeToPNG();
    engine::Resources::RegisterText("Tex/Icon", std::string(png.begin(), png.end()));
    auto asset = engine::Resources::Load("Tex/Icon");
    auto one = Vell::TextureCustom::ToTexture2D(asset.get(), Vell::FilterMode::Bilinear);
    auto two = Vell::TextureCustom::ToTexture2D(asset.get(), Vell::FilterMode::Bilinear);
    ASSERT_NE(one, nullptr);
    // The same asset decoded twice gives two textures, so changing one leaves the other alone.
    EXPECT_NE(one, two);
    EXPECT_EQ(Vell::TextureCustom::ToTexture2D(nullptr, Vell::FilterMode::Bilinear), nullptr);
    engine::Resources::Unregister("Tex/Icon");
}

}  // namespace
