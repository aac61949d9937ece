/*
 * Turns drags into vertical panel movement within the content's height, shifting the clip the
 * opposite way so that the visible window stays in place.
 */
#include "engine/DragPanel.h"

#include <algorithm>

namespace engine {

UIDragPanel::UIDragPanel() {
    Message("OnDrag", &UIDragPanel::OnDrag);
    Message("OnScroll", &UIDragPanel::OnScroll);
}

float UIDragPanel::scroll() const {
    UIPanel* p = panel.get();
    return p ? p->transform()->localPosition().y : 0;
}

void UIDragPanel::OnScroll(const Value& notches) {
    Scroll(notches.AsFloat());
}

void UIDragPanel::OnDrag(const Value& delta) {
    ScrollBy(delta.AsVector().y);
}

void UIDragPanel::ScrollBy(float dy) {
    UIPanel* p = panel.get();
    if (!p) return;
    const float now = scroll();
    // Content 500 in a view of 300 scrolls from 0 to 200; content shorter than the view stays at
    // 0.
    const float next = std::clamp(now + dy, 0.0f, std::max(contentHeight - viewHeight, 0.0f));
    Vector3 pos = p->transform()->localPosition();
    pos.y = next;
    p->transform()->SetLocalPosition(pos);
    // Uses the clamped step, not dy, or the clip would drift at either end.
    p->clipOffset.y -= next - now;
}

}  // namespace engine
