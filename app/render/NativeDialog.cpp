/*
 * Lays out, paints and hit-tests the newest open device dialog. LayOutDialog turns a dialog and a
 * picture area into rectangles, and the other steps work from its result: PaintDialog draws them,
 * ButtonAt finds the one under a point and DrawnOrder sorts them by position. Button indexes
 * follow the dialog's own list throughout, not the order on screen. The chosen and pressed button
 * live in a DialogFocus on the runtime, which FocusOn resets when another dialog id appears and
 * PaintDialog reads.
 */
#include "app/render/NativeDialog.h"

#include <algorithm>
#include <cmath>

#include "app/render/Text.h"

namespace render {

namespace {

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

// The width of a text in letters of its size: a Japanese letter is one, a Latin one about half.
float EmWidth(const std::string& line) {
    // Works on UTF-8 bytes: an ASCII byte adds 0.55, the lead byte of a longer sequence adds 1,
    // and continuation bytes add nothing. Two Latin letters and one kana make 2.1.
    float em = 0;
    for (unsigned char c : line) {
        if (c < 0x80)
            em += 0.55f;
        else if ((c & 0xC0) != 0x80)
            em += 1.0f;
    }
    return em;
}

// Lines the message takes in a box `width` pixels wide at `px`, wrapped as the phone wraps.
int EstimatedLines(const std::string& text, float width, int px) {
    if (text.empty()) return 0;
    // Letters per line: 343 pixels at 17 pixels a letter hold about 20.2. The floor of 1 keeps a
    // very narrow box from giving a huge line count.
    const float perLine = std::max(1.0f, width / static_cast<float>(px));
    int lines = 0;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find('\n', from);
        const std::string line = text.substr(from, at == std::string::npos ? at : at - from);
        // An empty line still takes one line of height, so a text ending in a line break counts
        // one more.
        lines += std::max(1, static_cast<int>(std::ceil(EmWidth(line) / perLine)));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return lines;
}

// Colours of the phone's light dialog theme.
constexpr Rgba kScrim{0, 0, 0, 120};
constexpr Rgba kCard{255, 255, 255};
constexpr Rgba kShadow{0, 0, 0, 70};
constexpr Rgba kTitle{0x21, 0x21, 0x21};
constexpr Rgba kMessage{0x55, 0x55, 0x55};
constexpr Rgba kAccent{0x00, 0x79, 0x6B};
constexpr Rgba kButton{0xF1, 0xF1, 0xF1};
constexpr Rgba kFocused{0xDD, 0xEF, 0xEC};
constexpr Rgba kPressed{0xB2, 0xDF, 0xDB};

// Writes `text` in `r`: one line (shrunk to fit) in the middle of its height, or several
// lines from its top.
void Write(Canvas& canvas, FontSet& fonts, const PixelRect& r, const std::string& text, int px,
           Rgba color, TextStyle::Align align, bool oneLine) {
    if (text.empty() || r.w <= 0 || r.h <= 0) return;
    TextStyle st;
    st.text = text;
    st.colorTags = false;
    st.fontPx = std::max(1, px);
    st.color = color;
    st.align = align;
    st.overflow = TextStyle::Overflow::Shrink;
    st.boxW = r.w;
    st.boxH = r.h;
    if (oneLine) st.maxLines = 1;
    TextImage img = RenderText(fonts, st);
    if (!img.surface) return;
    // The image has a margin of pad pixels around the text. It is taken off for centring and again
    // in the blit position, so that the letters, not the margin, line up with r.
    const int textH = img.surface->h - 2 * img.pad;
    const int y = oneLine ? r.y + (r.h - textH) / 2 : r.y;
    canvas.Blit(img.surface.get(), r.x - img.pad, y - img.pad);
}

}  // namespace

const engine::DeviceDialog* ShownDialog(const engine::Runtime& rt) {
    const engine::Device* device = rt.FindService<engine::Device>();
    if (!device || device->openDialogs().empty()) return nullptr;
    return &device->openDialogs().back();
}

DialogLayout LayOutDialog(const engine::DeviceDialog& dialog, const PixelRect& box) {
    DialogLayout l;
    // Sizes are given for a picture 450 pixels wide and scaled by u. At that width the panel is
    // 387 wide, pad 22, gap 10 and innerW 343.
    const float u = static_cast<float>(box.w) / 450.0f;
    for (const auto& b : dialog.buttons) l.labels.push_back(b.label);
    // This label has no entry in dialog.buttons, so index 0 must not be looked up there when that
    // list is empty.
    if (l.labels.empty()) l.labels.push_back("OK");
    const int n = static_cast<int>(l.labels.size());
    const bool row = n <= 3;

    const int panelW = Round(static_cast<float>(box.w) * 0.86f);
    const int pad = Round(22 * u), gap = Round(10 * u);
    const int innerW = panelW - 2 * pad;
    l.titlePx = Round(22 * u);
    l.messagePx = Round(17 * u);
    l.buttonPx = Round(17 * u);
    const int titleH = dialog.title.empty() ? 0 : Round(static_cast<float>(l.titlePx) * 1.6f);
    const int lines = EstimatedLines(dialog.message, static_cast<float>(innerW), l.messagePx);
    // The line count is an estimate and the height stops at 45% of the box, 360 of 800 pixels;
    // Write shrinks text that does not fit.
    const int messageH =
        std::min(Round(static_cast<float>(lines * l.messagePx) * 1.45f), box.h * 45 / 100);
    int buttonH = Round(46 * u);
    int buttonsH = buttonH;
    if (!row) {
        // A long menu shrinks its entries to stay on the screen.
        buttonH = std::min(buttonH, (box.h * 65 / 100 - (n - 1) * gap) / n);
        buttonsH = n * buttonH + (n - 1) * gap;
    }
    // Gaps are added just for parts that exist. This sum must match the steps of y below, or the
    // buttons would leave the panel.
    const int panelH = pad + titleH + (titleH && messageH ? gap : 0) + messageH +
                       (titleH || messageH ? 2 * gap : 0) + buttonsH + pad;
    l.panel = {box.x + (box.w - panelW) / 2, box.y + (box.h - panelH) / 2, panelW, panelH};

    int y = l.panel.y + pad;
    const int x = l.panel.x + pad;
    l.title = {x, y, innerW, titleH};
    y += titleH + (titleH && messageH ? gap : 0);
    l.message = {x, y, innerW, messageH};
    y += messageH + (titleH || messageH ? 2 * gap : 0);
    l.buttons.resize(static_cast<size_t>(n));
    if (row) {
        // Two buttons in an innerW of 343 get (343 - 10) / 2 = 166 each: button 0 starts at x +
        // 176, button 1 at x.
        const int w = (innerW - (n - 1) * gap) / n;
        // The first button (the positive one) on the right, the last on the left.
        for (int i = 0; i < n; ++i)
            l.buttons[static_cast<size_t>(i)] = {x + (n - 1 - i) * (w + gap), y, w, buttonH};
    } else {
        for (int i = 0; i < n; ++i)
            l.buttons[static_cast<size_t>(i)] = {x, y + i * (buttonH + gap), innerW, buttonH};
    }
    return l;
}

std::vector<int> DrawnOrder(const DialogLayout& layout) {
    std::vector<int> order(layout.buttons.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Top to bottom, then left to right: a row of two gives 1, 0, while a menu keeps its list
    // order.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const PixelRect &p = layout.buttons[static_cast<size_t>(a)],
                        &q = layout.buttons[static_cast<size_t>(b)];
        return p.y != q.y ? p.y < q.y : p.x < q.x;
    });
    return order;
}

int ButtonAt(const DialogLayout& layout, float x, float y) {
    // The point must be in the pixels of the box the layout was made for. Gaps between buttons hit
    // nothing.
    for (size_t i = 0; i < layout.buttons.size(); ++i)
        if (layout.buttons[i].Contains(x, y)) return static_cast<int>(i);
    return -1;
}

DialogFocus& FocusOn(engine::Runtime& rt, const engine::DeviceDialog& dialog) {
    DialogFocus& f = rt.Service<DialogFocus>();
    if (f.dialog != dialog.id) {
        // The drawing order depends on the number of buttons, not on the window, so a nominal box
        // will do. A layout has at least the "OK" button, so front() is valid.
        const DialogLayout l = LayOutDialog(dialog, {0, 0, 450, 800});
        f = {dialog.id, DrawnOrder(l).front(), -1};
    }
    return f;
}

SurfacePtr PaintDialog(FontSet& fonts, const engine::DeviceDialog& dialog, const DialogFocus& focus,
                       int w, int h) {
    SurfacePtr s = NewSurface(w, h);
    if (!s) return s;
    Canvas canvas(s.get());
    canvas.Clear(kScrim);
    // The surface is the picture area itself, so the box starts at 0, 0; a layout for the same
    // area within a window differs just by the offset.
    const DialogLayout l = LayOutDialog(dialog, {0, 0, w, h});
    const float u = static_cast<float>(w) / 450.0f;
    const PixelRect& p = l.panel;
    const auto fx = [](int v) { return static_cast<float>(v); };
    // Painted before the card, which covers all but the edge shifted right and down.
    canvas.FillRoundRect(fx(p.x) + 2 * u, fx(p.y) + 4 * u, fx(p.w), fx(p.h), 8 * u, kShadow);
    canvas.FillRoundRect(fx(p.x), fx(p.y), fx(p.w), fx(p.h), 8 * u, kCard);
    Write(canvas, fonts, l.title, dialog.title, l.titlePx, kTitle, TextStyle::Align::Left, true);
    Write(canvas, fonts, l.message, dialog.message, l.messagePx, kMessage, TextStyle::Align::Left,
          false);
    for (size_t i = 0; i < l.buttons.size(); ++i) {
        const PixelRect& b = l.buttons[i];
        const bool focused = focus.focused == static_cast<int>(i);
        const bool pressed = focus.pressed == static_cast<int>(i);
        // Pressed wins over focused for the fill, but a button that is both keeps the accent
        // outline.
        canvas.FillRoundRect(fx(b.x), fx(b.y), fx(b.w), fx(b.h), 5 * u,
                             pressed   ? kPressed
                             : focused ? kFocused
                                       : kButton);
        if (focused)
            canvas.StrokeRoundRect(fx(b.x), fx(b.y), fx(b.w), fx(b.h), 5 * u, 2 * u, kAccent);
        const int inset = Round(6 * u);
        Write(canvas, fonts, {b.x + inset, b.y, b.w - 2 * inset, b.h}, l.labels[i], l.buttonPx,
              kAccent, TextStyle::Align::Center, true);
    }
    return s;
}

}  // namespace render
