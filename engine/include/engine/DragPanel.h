#pragma once
// A list view scrolled by dragging: the panel object moves with the drag while its clip
// offset moves the other way, so the clipped window stays put and the contents slide. The
// scroll is held between the top (0) and the end of the contents. The object carrying this
// component needs a collider to receive the drags; the mouse wheel reaches it through Scroll.
#include "engine/Object.h"
#include "engine/Widgets.h"

namespace engine {

class UIDragPanel : public Component {
public:
    Ref<UIPanel> panel;
    float contentHeight = 0;  // length of the whole list
    float viewHeight = 0;     // length of the visible part
    float wheelStep = 60;     // per notch of the mouse wheel

    UIDragPanel();
    // How far the contents are scrolled (0 at the top).
    float scroll() const;
    void ScrollBy(float dy);
    // Mouse-wheel notches: positive scrolls back towards the top.
    void Scroll(float notches) { ScrollBy(-notches * wheelStep); }
    void ResetView() { ScrollBy(-scroll()); }

private:
    void OnDrag(const Value& delta);
    void OnScroll(const Value& notches);
};

}  // namespace engine
