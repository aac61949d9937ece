// Labels: Japanese and English letters, outline colours, colour tags, fitting in the box.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "app/render/Text.h"

namespace {

using namespace engine;
using render::Rgba;
using rendertest::IsWhitish;
using rendertest::Near;
using rendertest::RenderTest;

const Rgba kBackground{26, 51, 77};

class LabelTest : public RenderTest {
protected:
    int Letters(float x0, float y0, float x1, float y1) const {
        return Count(x0, y0, x1, y1, [](Rgba c) { return !Near(c, kBackground, 20); });
    }
};

TEST_F(LabelTest, JapaneseAndEnglishTextIsWrittenWithItsOutlineColour) {
    for (const char* text : {"大富豪になりました", "Grand Millionaire"}) {
        SCOPED_TRACE(text);
        UILabel* l = Label(text, 0, 0, 400, 60, 40);
        l->effectStyle = UILabel::Effect::Outline;
        l->effectColor = {1, 0, 0, 1};
        Render();
        // White letters edged in red inside the box; nothing outside it.
        EXPECT_GT(Count(-200, -30, 200, 30, IsWhitish), 150);
        EXPECT_GT(Count(-200, -30, 200, 30, rendertest::IsRedInk), 150);
        EXPECT_EQ(Letters(-220, 40, 220, 120), 0);
        EXPECT_EQ(Letters(-220, -120, 220, -40), 0);
        l->gameObject()->SetActive(false);
        Render();
        EXPECT_EQ(Letters(-200, -30, 200, 30), 0);
    }
}

TEST_F(LabelTest, ColourTagsColourTheirPartAndAreNotShown) {
    UILabel* l = Label("[00ff00]緑[-]白", 0, 0, 200, 60, 48);
    l->overflow = UILabel::Overflow::ResizeFreely;
    Render();
    const int green =
        Count(-100, -30, 100, 30, [](Rgba c) { return c.g > 200 && c.r < 80 && c.b < 80; });
    const int white = Count(-100, -30, 100, 30, IsWhitish);
    EXPECT_GT(green, 100);
    EXPECT_GT(white, 100);
    // Two letters at 48: the tags took no room (a shown "[00ff00]" would reach far wider).
    EXPECT_EQ(Letters(-220, -30, -60, 30), 0);
    EXPECT_EQ(Letters(60, -30, 220, 30), 0);
    // Without tag support the tag is text.
    l->supportEncoding = false;
    Render();
    EXPECT_GT(Letters(-220, -30, -60, 30) + Letters(60, -30, 220, 30), 50);
}

TEST_F(LabelTest, ShrinkingKeepsLongTextInItsBox) {
    UILabel* l = Label("とても長いテキストがこの小さな枠に収まるように縮みます", 0, 0, 160, 40, 40);
    l->overflow = UILabel::Overflow::ShrinkContent;
    Render();
    EXPECT_GT(Letters(-80, -20, 80, 20), 100);
    EXPECT_EQ(Letters(-220, -100, -82, 100), 0);
    EXPECT_EQ(Letters(82, -100, 220, 100), 0);
    EXPECT_EQ(Letters(-80, 22, 80, 100), 0);
    EXPECT_EQ(Letters(-80, -100, 80, -22), 0);
}

TEST_F(LabelTest, AlignmentAndPivotPlaceTheText) {
    UILabel* l = Label("Left", 0, 0, 400, 60, 30);
    l->alignment = UILabel::Alignment::Left;
    Render();
    EXPECT_GT(Letters(-200, -30, -100, 30), 20);
    EXPECT_EQ(Letters(0, -30, 200, 30), 0);
    l->alignment = UILabel::Alignment::Right;
    Render();
    EXPECT_EQ(Letters(-200, -30, 0, 30), 0);
    EXPECT_GT(Letters(100, -30, 200, 30), 20);
    // A label that sizes itself hangs from its pivot.
    l->overflow = UILabel::Overflow::ResizeFreely;
    l->pivot = Pivot::TopLeft;
    Render();
    EXPECT_GT(Letters(0, -40, 100, 0), 20);
    EXPECT_EQ(Letters(-200, -60, 0, 60), 0);
    EXPECT_EQ(Letters(0, 2, 200, 60), 0);
}

TEST_F(LabelTest, LinesBreakAtTheBoxWidth) {
    UILabel* l = Label("one two three four five six", 0, 0, 120, 200, 24);
    l->overflow = UILabel::Overflow::ResizeHeight;
    Render();
    // Several lines, all within the width.
    EXPECT_EQ(Letters(-220, -150, -62, 150), 0);
    EXPECT_EQ(Letters(62, -150, 220, 150), 0);
    EXPECT_GT(Letters(-60, 15, 60, 38), 10);
    EXPECT_GT(Letters(-60, -38, 60, -15), 10);
    // Japanese breaks between any two letters.
    l->text = "あいうえおかきくけこさしすせそ";
    Render();
    EXPECT_EQ(Letters(62, -150, 220, 150), 0);
    EXPECT_GT(Letters(-60, -40, 60, 40), 10);
}

}  // namespace

namespace {

// The lowest row of a picture that holds ink, or -1.
int LowestInk(SDL_Surface* s) {
    int low = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (render::PixelAt(s, x, y).a > 0) low = y;
    return low;
}

// Letters that reach below the font's line height (the tail of a "g" or a "y") are written
// whole, on one line or on the last of several, at every size.
TEST(TextTest, TailsBelowTheLineAreNotCut) {
    render::FontSet& fonts = rendertest::SharedFonts();
    for (int px : {14, 16, 24, 32}) {
        for (const char* text : {"Clear stage", "Not enough Jewels", "Play time"}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(px));
            render::TextStyle st;
            st.text = text;
            st.fontPx = px;
            const render::TextImage img = render::RenderText(fonts, st);
            ASSERT_TRUE(img.surface);
            render::SurfacePtr alone(
                TTF_RenderUTF8_Blended(fonts.Get(px), text, SDL_Color{255, 255, 255, 255}));
            ASSERT_TRUE(alone);
            EXPECT_EQ(LowestInk(img.surface.get()), LowestInk(alone.get()));
            EXPECT_FALSE(img.cut);
            // In a box just tall enough, shrunk to fit, nothing is lost either.
            st.overflow = render::TextStyle::Overflow::Shrink;
            st.boxW = 400;
            st.boxH = alone->h;
            const render::TextImage boxed = render::RenderText(fonts, st);
            ASSERT_TRUE(boxed.surface);
            EXPECT_EQ(boxed.fontPx, px);
            EXPECT_EQ(LowestInk(boxed.surface.get()), LowestInk(alone.get()));
        }
    }
}

// The text input taking the typed text shows a caret after the text (also while it is empty);
// the text itself stays as typed.
TEST_F(LabelTest, TheSelectedInputShowsACaretAfterItsText) {
    UILabel* l = Label("", 0, 0, 300, 50, 30);
    l->alignment = UILabel::Alignment::Left;
    l->color = Color::white();
    auto* in = l->gameObject()->AddComponent<UIInput>();
    in->label = l;
    in->textColor = Color::white();
    in->SetValue("ab");
    // "ab" at 30 px takes the left 40 or so units of the box; the caret comes after it.
    const float caretX0 = -150 + 28, caretX1 = -150 + 70;
    Render();
    const int plain = Letters(caretX0, -25, caretX1, 25);
    in->Select(true);
    Render();
    EXPECT_EQ(l->text, "ab");
    EXPECT_GT(Letters(caretX0, -25, caretX1, 25), plain + 10) << "no caret after the text";
    // Emptied, the caret stands at the start of the box.
    in->SetValue("");
    Render();
    EXPECT_GT(Letters(-150, -25, -135, 25), 10);
    // Left, the field shows no caret.
    in->Select(false);
    in->SetValue("ab");
    Render();
    EXPECT_EQ(Letters(caretX0, -25, caretX1, 25), plain);
}

}  // namespace
