// Pictures without a window: the letterbox of any output shape, PNG files, the font choice.
#include <engine/Paths.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"
#include "app/render/Letterbox.h"

namespace {

using namespace engine;
using render::PixelRect;
using render::Rgba;
using rendertest::Near;
using rendertest::RenderTest;

// Colour expected inside the picture where no sprite covers it. It differs clearly from the black
// of the bars, so a sample on the wrong side of the picture's edge fails.
const Rgba kBackground{26, 51, 77};
const Rgba kBar{0, 0, 0};

// The largest 9:16 area is centred in whole pixels. At 480 x 800 the height decides: 800 * 9 / 16
// = 450 wide, leaving 30 columns, 15 on each side. At 2400 x 1080 the exact width is 607.5,
// rounded to 608, so the box starts at (2400 - 608) / 2 = 896. An output without size gives an
// empty box.
TEST(LetterboxTest, TheNineBySixteenAreaOfAnyOutput) {
    struct Case {
        int w, h;
        PixelRect box;
    };
    const Case cases[] = {
        {480, 800, {15, 0, 450, 800}},
        {800, 800, {175, 0, 450, 800}},
        {450, 1000, {0, 100, 450, 800}},
        {1080, 1920, {0, 0, 1080, 1920}},
        {1080, 2400, {0, 240, 1080, 1920}},
        {2400, 1080, {896, 0, 608, 1080}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(render::Letterbox(c.w, c.h), c.box) << c.w << "x" << c.h;
}

class PictureTest : public RenderTest {};

// The first two shapes and the last leave bars at the sides, 450 x 1000 leaves them above and
// below, so both branches below are taken.
TEST_F(PictureTest, AWindowOfAnotherShapeKeepsNineBySixteen) {
    Sprite("h9", 0, 0, 80, 112);
    for (auto [w, h] :
         {std::pair{800, 800}, std::pair{1200, 700}, std::pair{450, 1000}, std::pair{480, 800}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Render(w, h);
        const PixelRect box = render::Letterbox(w, h);
        // Whole pixels cannot always hold the exact ratio, hence the tolerance.
        EXPECT_NEAR(static_cast<double>(box.w) / box.h, 9.0 / 16.0, 0.01);
        // The runtime's screen is the picture without its bars, not the whole window.
        EXPECT_EQ(rt->screenWidth, box.w);
        EXPECT_EQ(rt->screenHeight, box.h);
        // Bars are black, the picture is the camera's, with equal bars on both sides.
        if (box.x > 0) {
            // The samples lie right at the border: for 800 x 800 the box covers columns 175 to
            // 624, and columns 174 and 625 must be black.
            EXPECT_TRUE(Near(canvas->Pixel(box.x - 1, h / 2), kBar, 2));
            EXPECT_TRUE(Near(canvas->Pixel(w - box.x, h / 2), kBar, 2));
            EXPECT_LE(std::abs((w - box.x - box.w) - box.x), 1);
        }
        if (box.y > 0) {
            EXPECT_TRUE(Near(canvas->Pixel(w / 2, box.y - 1), kBar, 2));
            EXPECT_TRUE(Near(canvas->Pixel(w / 2, h - box.y), kBar, 2));
        }
        EXPECT_TRUE(Near(canvas->Pixel(box.x + 1, box.y + 1), kBackground, 2));
        EXPECT_TRUE(Near(canvas->Pixel(box.x + box.w - 2, box.y + box.h - 2), kBackground, 2));
        // The card keeps its shape: as tall in proportion to the picture in every output.
        int top = -1, bottom = -1;
        // The column scanned is 32 design units left of the centre (800 / 25), within the card's
        // half width of 40. Only the first and last whitish rows count, so darker marks between
        // them do no harm.
        for (int y = 0; y < h; ++y) {
            if (rendertest::IsWhitish(canvas->Pixel(w / 2 - box.h / 25, y))) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
        EXPECT_NEAR((bottom - top + 1) / static_cast<double>(box.h), 112.0 / 800.0, 0.01);
    }
}

TEST_F(PictureTest, PngFilesHoldThePicture) {
    Sprite("h9", 0, 0, 80, 112);
    Render();
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "shot.png").string();
    std::string err;
    ASSERT_TRUE(render::WritePng(path, canvas->surface(), &err)) << err;
    rendertest::Image img;
    ASSERT_TRUE(rendertest::ReadPng(path, &img));
    EXPECT_EQ(img.w, 480);
    EXPECT_EQ(img.h, 800);
    // The points cover both bars (the outermost corners), the card's centre and left edge, and the
    // bare background. PNG is lossless, so no difference is allowed.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{240, 400}, std::pair{200, 400},
                        std::pair{479, 799}, std::pair{100, 700}}) {
        const Rgba a = canvas->Pixel(x, y), b = img.at(x, y);
        EXPECT_TRUE(Near(a, b, 0)) << x << "," << y;
        EXPECT_EQ(b.a, 255);
    }
    // A file that cannot be written is an error, with the reason.
    EXPECT_FALSE(
        render::WritePng((dir.path() / "missing" / "shot.png").string(), canvas->surface(), &err));
    EXPECT_NE(err.find("missing"), std::string::npos);
}

using rendertest::ScopedEnv;

TEST(FontTest, TheFontComesFromTheOptionTheEnvironmentOrTheSystem) {
    {
        ScopedEnv env("DAIFUGO_FONT", nullptr);
        const render::FontChoice sys = render::LocateFont("");
        ASSERT_TRUE(sys.ok()) << sys.error;
        EXPECT_EQ(sys.source, "system");
        render::FontSet fonts;
        std::string err;
        EXPECT_TRUE(fonts.Open(sys.path, &err)) << err;
        EXPECT_NE(fonts.Get(20), nullptr);
        EXPECT_NE(fonts.Get(20, 2), nullptr);
        // Named explicitly, a missing file is an error and no other font is taken instead.
        const render::FontChoice missing = render::LocateFont("/nonexistent/font.ttf");
        EXPECT_FALSE(missing.ok());
        EXPECT_NE(missing.error.find("/nonexistent/font.ttf"), std::string::npos);
    }
    {
        // A font named by the environment is binding too: its failure is reported, without falling
        // back to the system's.
        ScopedEnv env("DAIFUGO_FONT", "/nonexistent/env.ttf");
        const render::FontChoice c = render::LocateFont("");
        EXPECT_FALSE(c.ok());
        EXPECT_EQ(c.source, "DAIFUGO_FONT");
        EXPECT_NE(c.error.find("/nonexistent/env.ttf"), std::string::npos);
        // The option wins even while the environment names a missing file. Only the source is
        // checked, so this candidate need not be installed.
        EXPECT_EQ(render::LocateFont(render::SystemFontCandidates()[0]).source, "--font");
    }
}

TEST(FontTest, AFontWithoutJapaneseOrNotAFontIsRefused) {
    testsupport::TempDir dir;
    const std::string junk = (dir.path() / "junk.ttf").string();
    ASSERT_TRUE(engine::WriteFileAtomically(junk, "not a font"));
    render::FontSet fonts;
    std::string err;
    EXPECT_FALSE(fonts.Open(junk, &err));
    EXPECT_FALSE(err.empty());
    // A refused file leaves the set closed, and Get then returns null.
    EXPECT_FALSE(fonts.isOpen());
    EXPECT_EQ(fonts.Get(20), nullptr);
    const std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The skip ends the test here, after the junk file's checks have run.
    if (!std::filesystem::exists(latin)) GTEST_SKIP() << "no Latin-only font to try";
    EXPECT_FALSE(fonts.Open(latin, &err));
    EXPECT_NE(err.find("no Japanese"), std::string::npos) << err;
}

}  // namespace
