#pragma once
// The pop-up of every screen: one mark on the panel of a dialog, a story, a roulette, a shop.
// While the panel is up (active, its closing tween included) it alone takes taps and the back
// key (engine::UIModal): nothing under it answers. The back key does what the pop-up's own way
// out does: it taps the panel's close (or no) button, else its only OK, else closes the
// MessageWindow the panel belongs to. A pop-up whose back key does something else answers it
// in `backKey` first (true: answered; a story read to its end and a roulette still turning
// stay as they are).
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <functional>

class Popup : public engine::UIModal {
public:
    std::function<bool()> backKey;

    Popup();
    void OnBackKey();
    // The pop-up mark of `panel`, added the first time.
    static Popup* Mark(engine::GameObject* panel);
    // The panel's own way out for the back key: its close (or no, or back) button, else its
    // only OK; null when it has none of these.
    static engine::GameObject* CloseButtonOf(engine::GameObject* panel);
};
