#pragma once
// Lays out and draws text: colour tags ("[ff0000]red[-]", "[b]", "[i]"), line breaks, wrapping
// at the width of a box (between words, and between any two Japanese letters), shrinking to
// fit, clamping, an outline or a shadow in its own colour.
#include <string>

#include "app/render/Canvas.h"
#include "app/render/Fonts.h"

namespace render {

struct TextStyle {
    enum class Effect { None, Shadow, Outline };
    enum class Align { Left, Center, Right };
    enum class Overflow { Shrink, Clamp, ResizeFreely, ResizeHeight };

    std::string text;
    bool colorTags = true;
    int fontPx = 20;
    Rgba color{255, 255, 255, 255};
    Effect effect = Effect::None;
    Rgba effectColor{0, 0, 0, 255};
    int effectPx = 1;
    Align align = Align::Center;
    Overflow overflow = Overflow::ResizeFreely;
    // The box the text must stay in, pixels (0: no limit that way).
    int boxW = 0, boxH = 0;
    int spacingY = 0;
    int maxLines = 0;  // 0: any number
};

struct TextImage {
    SurfacePtr surface;  // null when there is nothing to draw
    int fontPx = 0;      // the size used, after shrinking
    int lines = 0;
    int pad = 0;       // pixels of outline or shadow around the letters on each side
    bool cut = false;  // lines were left out: the text does not fit its box or line count
};

// Draws the text as laid out by the style. With a box width (and an overflow other than
// ResizeFreely) the picture is that wide plus the padding, and every line is aligned in it.
TextImage RenderText(FontSet& fonts, const TextStyle& style);

// Width and height in pixels of one line of plain text at `px`.
bool MeasureLine(FontSet& fonts, const std::string& text, int px, int* w, int* h);

}  // namespace render
