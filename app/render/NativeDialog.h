#pragma once
// The phone's native dialogs inside the game's own picture. The newest open dialog of the
// device (engine/Device.h) is drawn over everything the cameras draw, as the phone's system
// dialog looks: a white card over the dimmed game with its title, its message and its
// buttons, side by side for up to three (the first of the list on the right, where the phone
// puts its positive button) and one under the other for more (a menu). The window answers it
// by mouse and keys (InputBridge) while the game goes on under it.
//
// The layout depends only on the dialog and the picture area, so the window's events and the
// renderer's pixels agree at any window size.
#include <engine/Device.h>
#include <engine/Runtime.h>

#include <vector>

#include "app/render/Canvas.h"
#include "app/render/Fonts.h"
#include "app/render/Letterbox.h"

namespace render {

// The dialog the player sees now: the newest open one of the runtime's device; null when
// none is open.
const engine::DeviceDialog* ShownDialog(const engine::Runtime& rt);

// Where the parts of a dialog shown over the picture area `box` lie, in the same pixels.
struct DialogLayout {
    PixelRect panel, title, message;
    // One rectangle per button of the dialog, in its order; a dialog without buttons has one
    // "OK" that closes it.
    std::vector<PixelRect> buttons;
    std::vector<std::string> labels;
    int titlePx = 0, messagePx = 0, buttonPx = 0;
};
DialogLayout LayOutDialog(const engine::DeviceDialog& dialog, const PixelRect& box);

// What the player is doing with the shown dialog, kept on the runtime: the button the keys
// have chosen and the one under a held mouse button. A newly shown dialog starts with its
// first drawn button chosen (the left one, or the top one of a menu).
struct DialogFocus {
    int dialog = 0;    // id of the dialog the rest belongs to
    int focused = 0;   // button index
    int pressed = -1;  // button index, -1 for none
};
// The focus of `dialog`, started afresh when it is not the one the focus belonged to.
DialogFocus& FocusOn(engine::Runtime& rt, const engine::DeviceDialog& dialog);

// The buttons in the order they are drawn (left to right, top to bottom), by index.
std::vector<int> DrawnOrder(const DialogLayout& layout);
// The button at a point of the layout's pixels; -1 for none.
int ButtonAt(const DialogLayout& layout, float x, float y);

// The dialog with its dimmed surround painted over a picture area of w x h pixels.
SurfacePtr PaintDialog(FontSet& fonts, const engine::DeviceDialog& dialog, const DialogFocus& focus,
                       int w, int h);

}  // namespace render
