/*
 * Derives collider boxes, sprite sizes, label texts and a camera viewport from other objects and
 * writes them to their targets. Most of the work is repeated every frame in Update or LateUpdate,
 * and several components first compare with the last or current values to avoid needless writes.
 * WidgetUtility supplies the drawn size and centre that the collider and sprite components build
 * on. A missing reference ends the step without changes, so it can be filled in later.
 */
#include "ui/Layout.h"

#include <engine/Input.h>

#include "ui/ShellLink.h"

using engine::Pivot;
using engine::Vector2;
using engine::Vector3;

namespace {

// -1 for the left (or bottom) pivots, 0 centred, +1 right (or top).
int Column(Pivot p) {
    switch (p) {
        case Pivot::TopLeft:
        case Pivot::Left:
        case Pivot::BottomLeft:
            return -1;
        case Pivot::TopRight:
        case Pivot::Right:
        case Pivot::BottomRight:
            return 1;
        default:
            return 0;
    }
}

int Row(Pivot p) {
    switch (p) {
        case Pivot::TopLeft:
        case Pivot::Top:
        case Pivot::TopRight:
            return 1;
        case Pivot::BottomLeft:
        case Pivot::Bottom:
        case Pivot::BottomRight:
            return -1;
        default:
            return 0;
    }
}

// Turns a typed backslash followed by n into one real line break, so the four characters of a\nb
// become three. A backslash at the very end or before another character is copied unchanged.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

namespace Vell {

Vector2 WidgetUtility::DrawingSize(const engine::UIWidget* widget) {
    if (!widget) return {};
    return {static_cast<float>(widget->width), static_cast<float>(widget->height)};
}

Vector2 WidgetUtility::DrawingCenter(const engine::UIWidget* widget) {
    if (!widget) return {};
    // The pivot offset serves as the lower left corner in local space. With a corner at (0, -20)
    // and a size of 100 x 40 the centre is (50, 0).
    Vector2 lowerLeft = widget->pivotOffset();
    Vector2 size = DrawingSize(widget);
    return {lowerLeft.x + size.x * 0.5f, lowerLeft.y + size.y * 0.5f};
}

void WidgetLabelCollider::Update() {
    engine::UILabel* l = targetLabel.get();
    if (!l) return;
    // Without fitted_, a label that starts empty with a centred pivot would equal the stored
    // defaults and never get its first fit.
    if (!fitted_ || l->text != oldText || l->pivot != oldPivot) Set();
}

void WidgetLabelCollider::Set() {
    engine::UILabel* l = targetLabel.get();
    engine::BoxCollider* c = targetCollider.get();
    if (!l || !c) return;
    // Set only once both references exist, so Update keeps trying until the collider is there.
    fitted_ = true;
    oldText = l->text;
    oldPivot = l->pivot;
    Vector2 size = WidgetUtility::DrawingSize(l);
    c->size = {size.x, size.y, c->size.z};
    // The box centre lies on the opposite side of the pivot. A top left pivot gives column -1 and
    // row 1, so a 200 x 40 label has its centre at (100, -20). The depth values stay as they were.
    temp = {-0.5f * size.x * static_cast<float>(Column(l->pivot)),
            -0.5f * size.y * static_cast<float>(Row(l->pivot)), c->center.z};
    c->center = temp;
}

void WidgetSpriteCollider::Set() {
    engine::UISprite* s = sprite.get();
    engine::BoxCollider* c = collider.get();
    if (!s || !c) return;
    Vector2 drawn = WidgetUtility::DrawingSize(s);
    if (s->pivot == oldPivot && c->size.x == drawn.x && c->size.y == drawn.y && rate == oldRate)
        return;
    Vector2 centre = WidgetUtility::DrawingCenter(s);
    c->center = {centre.x, centre.y, 0};
    // Only the size is scaled, not the centre, so the box grows evenly on both sides: a rate of
    // 1.5 on a 100 wide sprite adds 25 at each edge.
    c->size = {rate.x * drawn.x, rate.y * drawn.y, c->size.z};
    oldRate = rate;
    oldPivot = s->pivot;
}

void WidgetSpriteLinkScale::LateUpdate() {
    if (editor) return;  // a tool of the scene editor unless told to follow while running
    engine::UISprite* o = origin.get();
    engine::UISprite* t = target.get();
    if (!o || !t) return;
    Vector2 os = WidgetUtility::DrawingSize(o);
    Vector2 ts = WidgetUtility::DrawingSize(t);
    // Works back from the target to the origin size it would match: a target 50 wide at rate 0.5
    // gives 100, and an origin of 100 then needs no change. A zero rate gives 0 instead of a
    // division by zero.
    Vector2 back{rate.x != 0 ? ts.x / rate.x : 0, rate.y != 0 ? ts.y / rate.y : 0};
    if (os == back) return;
    t->width = static_cast<int>(rate.x * os.x);
    t->height = static_cast<int>(rate.y * os.y);
    size = {static_cast<int>(os.x), static_cast<int>(os.y)};
    originOldScale = size;
    targetOldScale = size;
}

void WidgetLabelLocalization::Set() {
    engine::UILabel* l = label.get();
    if (!l) return;
    // The language is asked for only while a main manager is present; otherwise the component's
    // own default decides.
    bool japanese = ShellLink::Get().mainManagerPresent ? Language::IsJapanese(button) : defaultJp;
    l->text = WithLineBreaks(japanese ? jp : us);
}

}  // namespace Vell

void LabelCopy::Update() {
    engine::UILabel* base = labelBase.get();
    engine::UILabel* copy = labelCopy.get();
    if (base && copy) copy->text = base->text;
}

void UIViewportCustom::Start() {
    mCam = gameObject()->GetComponent<engine::Camera>();
    // The main camera is only a fallback; an assigned source is kept.
    if (!sourceCamera) sourceCamera = engine::Camera::main();
}

void UIViewportCustom::LateUpdate() {
    engine::GameObject* tlObj = topLeft.get();
    engine::GameObject* brObj = bottomRight.get();
    engine::Camera* src = sourceCamera.get();
    engine::Camera* cam = mCam.get();
    if (!tlObj || !brObj || !src || !cam) return;
    Vector3 tl = src->WorldToScreenPoint(tlObj->transform()->position());
    Vector3 br = src->WorldToScreenPoint(brObj->transform()->position());
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    // The rectangle starts at its lower left corner, hence x from one object and y from the other.
    // On a 1000 x 500 screen, corners at (100, 400) and (600, 150) give {0.1, 0.3, 0.5, 0.5}.
    engine::Rect r{tl.x / w, br.y / h, (br.x - tl.x) / w, (tl.y - br.y) / h};
    // The source's own viewport, in screen fractions: taller than wide means not letterboxed.
    const engine::Rect& own = src->rect;
    float divisor = own.height > own.width ? h : own.height * h;
    if (!(cam->rect == r)) cam->rect = r;
    // The size shrinks with the share of the source's height that the corners span: 250 of 500
    // pixels with fullSize 1 gives 0.5. A zero divisor keeps the present size.
    float ortho = divisor != 0 ? fullSize * (tl.y - br.y) / divisor : cam->orthographicSize;
    if (cam->orthographicSize != ortho) cam->orthographicSize = ortho;
}
