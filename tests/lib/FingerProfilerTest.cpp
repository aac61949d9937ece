// The finger drag and the debug overlay.
#include <engine/Camera.h>
#include <engine/Input.h>
#include <engine/Widgets.h>

#include "LibTestSupport.h"
#include "lib/Vellora/Components/Finger/Flick.h"
#include "lib/Vellora/Components/Profiler/DrawView.h"

namespace {

using Vellora::Components::Finger::Flick;
using Vellora::Components::Profiler::DrawView;

// Builds on the library fixture, which empties the preferences around a test. The tests change
// input, log lines or objects, let Frames() run the components, and then check the state left
// behind.
class FingerProfilerTest : public libtest::LibTest {};

TEST_F(FingerProfilerTest, DraggedObjectKeepsItsOffsetAndComesBackUnderItsParent) {
    auto* camObj = engine::GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    auto* parent = engine::GameObject::Create("Parent");
    auto* card = engine::GameObject::Create("Card", parent->transform());
    auto* flick = card->AddComponent<Flick>();
    flick->speed = 1000;  // arrives in one frame
    Frames(1);
    // The world point under the press is kept so that the expected position is start plus pointer
    // travel. A card that jumped to the pointer itself would then fail the check.
    engine::Vector3 grabWorld = cam->ScreenToWorldPoint({240, 400, 0});
    engine::Vector3 start = card->transform()->position();
    engine::Input::PointerDown({240, 400});
    Frames(1);
    ASSERT_TRUE(flick->offset);
    // While held, the card hangs under the offset object; the release must put it back under
    // Parent without moving it in the world.
    EXPECT_EQ(card->transform()->parent(), flick->offset->transform());
    engine::Input::PointerMove({300, 400});
    Frames(2);
    engine::Vector3 moved = cam->ScreenToWorldPoint({300, 400, 0});
    EXPECT_NEAR(card->transform()->position().x, start.x + (moved.x - grabWorld.x), 1e-3);
    engine::Input::PointerUp({300, 400});
    Frames(2);
    EXPECT_FALSE(flick->offset);
    EXPECT_EQ(card->transform()->parent(), parent->transform());
    EXPECT_NEAR(card->transform()->position().x, start.x + (moved.x - grabWorld.x), 1e-3);
}

TEST_F(FingerProfilerTest, OverlayShowsTheLastThirtyLinesWithoutWarnings) {
    auto* debug = engine::GameObject::Create("Debug");
    auto* textObj = engine::GameObject::Create("Text", debug->transform());
    auto* label = textObj->AddComponent<engine::UILabel>();
    auto* host = engine::GameObject::Create("Profiler");
    // The host is inactive while the component is added, so isScreen is already set when the view
    // wakes.
    host->SetActive(false);
    auto* view = host->AddComponent<DrawView>();
    view->isScreen = true;
    host->SetActive(true);
    Frames(1);
    for (int i = 0; i < 31; ++i)
        rt->log().Write(engine::LogLevel::Error, "line " + std::to_string(i));
    rt->log().Write(engine::LogLevel::Warning, "a warning");
    Frames(1);
    EXPECT_EQ(DrawView::queue().size(), 30u);
    EXPECT_EQ(DrawView::queue().front(), "Error : line 1\n");
    EXPECT_EQ(label->text.find("a warning"), std::string::npos);
    // rfind from position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(label->text.rfind("Memory : ", 0), 0u);
    EXPECT_NE(label->text.find("FPS : "), std::string::npos);
    EXPECT_NE(label->text.find("Error : line 30\n"), std::string::npos);
}

}  // namespace

#include "lib/Vell/DataAsset.h"

namespace {

TEST_F(FingerProfilerTest, DataAssetsFindTexturesByName) {
    auto tex = std::make_shared<Vell::Texture2D>(1, 1);
    Vell::DataAsset::ObjectPool pool;
    // Three entries share the name. The lookup must pass over the string and the empty value and
    // go on to the texture, not stop at the first matching name.
    pool.asset = {{"icon", std::string("not a texture")}, {"icon", std::any()}, {"icon", tex}};
    EXPECT_EQ(pool.GetTexture2D("icon"), tex);
    EXPECT_EQ(pool.GetTexture2D("Icon"), nullptr);

    Vell::Bytes png = tex->EncodeToPNG();
    engine::Resources::RegisterText("Assets/icon", std::string(png.begin(), png.end()));
    Vell::DataAsset::TextAsset bytes;
    // The null entry comes first, so the search has to step over it. The asset was registered as
    // "Assets/icon" yet is asked for as "icon".
    bytes.asset = {nullptr, engine::Resources::Load("Assets/icon")};
    auto one = bytes.GetTexture2D("icon");
    ASSERT_NE(one, nullptr);
    // Text assets are decoded anew on each call, so two lookups give two textures, while the pool
    // above hands back the stored one.
    EXPECT_NE(one, bytes.GetTexture2D("icon"));
    EXPECT_EQ(one->filterMode, Vell::FilterMode::Trilinear);
    engine::Resources::Unregister("Assets/icon");
}

}  // namespace
