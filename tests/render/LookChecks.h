#pragma once
// What a player must see on every screen, checked on a drawn picture: no picture is a box with
// its sprite name, every widget lies inside the 9:16 picture, the letters of a label stay in the
// label's own box and those of a button on the button. The picture is kept as a PNG for a person
// to look at.
#include <engine/Runtime.h>
#include <engine/Widgets.h>

#include <string>

#include "app/render/Offscreen.h"

namespace looktest {

// A rectangle on the 480 x 800 picture, pixels.
struct Box {
    float x0, y0, x1, y1;
};

// A widget's rectangle on the picture, through the main camera.
Box OnPicture(const engine::UIWidget& w);
// Whether the picture point lies on the widget's rectangle, turned as it is drawn.
bool Covers(const engine::UIWidget& w, float x, float y);
// Whether two widgets' rectangles, turned as they are drawn, share pixels.
bool Overlap(const engine::UIWidget& a, const engine::UIWidget& b);
// Cuts the box to the clip regions of the widget's panels; false when nothing is left.
bool Clip(const engine::UIWidget& w, Box* b);
// Drawn at all: enabled, with an area and not transparent.
bool Shown(const engine::UIWidget& w);
// "name (parent)" for messages.
std::string Name(const engine::UIWidget& w);

// Taps the first active object of that name with a touch handler (its OnClick, as a finger
// lifted on it sends); false when there is none.
bool Tap(engine::Runtime& rt, const std::string& name);

// The folder the pictures go to: $DAIFUGO_SHOTS when set, else the test's temporary folder.
std::string ShotsDir();

// Draws the runtime's picture, writes it to ShotsDir()/<moment>.png and checks it, the tidy
// checks below included.
void ExpectFinishedPicture(engine::Runtime& rt, render::OffscreenCanvas& canvas,
                           const std::string& moment);

// The checks of a tidy screen on the picture last drawn: no two labels of one panel on each
// other, no button over a card or an icon, no open notice without words of its own, no letters
// of a window past its frame, no row of a scrolled list over the frame of its window, no
// button of a window sticking out over its rim, the words of a window readable (contrast
// 2.5 : 1 at least) and covered by nothing from outside its pop-ups, no bar or button on a
// name plate, no label half off the picture of its own object (a count on its tile), no
// letters touching a button beside them, and the text of every input readable on its field
// (contrast 4.5 : 1 at least).
void ExpectTidyPicture(engine::Runtime& rt, const render::OffscreenCanvas& canvas);

// The contrast of two colours, 1 (none) to 21 (black on white).
double Contrast(render::Rgba a, render::Rgba b);
// The contrast of the letters in `letters` against the ground of `field` (its most frequent
// colour), on the picture.
double TextContrast(const render::OffscreenCanvas& canvas, Box letters, Box field);

}  // namespace looktest
