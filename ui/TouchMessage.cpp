/*
 * Turns an "OnClick" message into further named messages, scene changes and the touch sound,
 * reaching the shell through ShellLink. TouchUtility also keeps a tap flag that GetClick reads and
 * clears.
 */
#include "ui/TouchMessage.h"

#include "lib/Debug.h"
#include "ui/ShellLink.h"

namespace {
constexpr int kTouchSound = 20;  // MainManager.SoundType.TouchSound
}

TouchMessage::TouchMessage() {
    Message("OnClick", &TouchMessage::OnClick);
}

void TouchMessage::OnClick() {
    if (!onClickFlag) return;
    // Walks a copy, so a receiver that edits sendObjects cannot invalidate the loop.
    for (const SendObject& entry : std::vector<SendObject>(sendObjects)) {
        engine::GameObject* target = entry.sendObject.get();
        if (!target) continue;
        // Caught per entry, so one throwing receiver does not stop the later entries, the scene
        // change or the sound.
        try {
            if (sendObjectActivate && !target->activeSelf()) target->SetActive(true);
            target->SendMessage(entry.methodName, engine::Value(entry.stringParam));
        } catch (const std::exception& e) {
            Debug::LogError(std::string("TouchMessage: ") + e.what());
        } catch (...) {
            Debug::LogError("TouchMessage: delivery failed");
        }
    }
    // Reloading wins over nextSceneName when both are set.
    if (nextSceneSame) {
        ShellLink::LoadScene(ShellLink::CurrentSceneName());
    } else if (!nextSceneName.empty()) {
        ShellLink::LoadScene(nextSceneName);
    }
    if (playSound) ShellLink::PlaySound(kTouchSound);
}

TouchUtility::TouchUtility() {
    Message("OnClick", &TouchUtility::OnClick);
}

void TouchUtility::Awake() {
    isClick = false;
    if (name.empty()) name = gameObject()->name();
}

void TouchUtility::OnClick() {
    if (limit == 0) return;
    // With limit 2, two taps pass and the third returns above; -1 is never decremented.
    if (limit > 0) --limit;
    isClick = true;
    if (scene != 0) {
        ShellLink::SceneChange(scene);
        return;
    }
    for (const SendEntity& e : sendEntity) {
        engine::GameObject* target = e.entity.get();
        if (!target || e.methodName.empty()) continue;
        target->SendMessage(e.methodName, engine::Value(gameObject()));
    }
}

bool TouchUtility::GetClick() {
    // Several taps between two reads merge into a single true.
    bool was = isClick;
    isClick = false;
    return was;
}
