/*
 * Turns a back key message into a tap on one of the panel's own buttons, so leaving runs whatever
 * that button is wired to do.
 */
#include "ui/Popup.h"

#include <string>

#include "ui/MessageWindow.h"
#include "ui/TouchMessage.h"

Popup::Popup() {
    Message("OnBackKey", &Popup::OnBackKey);
}

Popup* Popup::Mark(engine::GameObject* panel) {
    if (auto* p = panel->GetComponent<Popup>()) return p;
    return panel->AddComponent<Popup>();
}

engine::GameObject* Popup::CloseButtonOf(engine::GameObject* panel) {
    engine::GameObject* ok = nullptr;
    int buttons = 0;
    for (TouchMessage* t : panel->GetComponentsInChildren<TouchMessage>()) {
        engine::GameObject* go = t->gameObject();
        if (!t->onClickFlag) continue;
        const std::string& n = go->name();
        if (n == "CloseButton" || n == "No" || n == "NoButton" || n == "BackButton") return go;
        ++buttons;
        if (n == "OK" || n == "OkButton") ok = go;
    }
    // OK counts only as the sole clickable button: beside a "Retry", buttons reaches 2 and null is
    // returned, so no choice is made for the player.
    return buttons == 1 ? ok : nullptr;
}

void Popup::OnBackKey() {
    if (backKey && backKey()) return;
    engine::GameObject* panel = gameObject();
    engine::GameObject* button = CloseButtonOf(panel);
    // A hidden button is passed over and the parent MessageWindow, if found, closes instead.
    if (button && button->activeInHierarchy()) {
        button->SendMessage("OnClick");
        return;
    }
    if (auto* w = panel->GetComponentInParent<MessageWindow>()) w->Close();
}
