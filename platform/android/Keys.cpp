/*
 * Turns hardware key presses into actions at a limited rate: native quit dialogs, a native menu,
 * or a return to the title scene. In the newer components, the late update asks a lock-out held by
 * that component whether to run, and a frame stamp lets a pop-up claim the back key first. The
 * older ones share a single wait that counts up across callers. Dialog answers come back as named
 * messages, so the names registered in the constructors must match the method names sent with the
 * dialog.
 */
#include "platform/android/Keys.h"

#include <engine/Device.h>
#include <engine/Runtime.h>
#include <engine/Time.h>

#include "lib/Vell/RunStatic.h"
#include "platform/android/AndroidLink.h"
#include "platform/android/DeviceData.h"
#include "ui/ShellLink.h"

namespace Vell::Android {

bool IsAndroid() {
    return engine::Device::Current().isAndroid;
}

namespace {
// The frame (counted from 1) whose back-key press a pop-up took; 0: none.
RunStatic<uint64_t> backKeyTakenFrame;
}  // namespace

// Must run before the key components' late update of the same frame, or the press has already been
// acted on. No reset is needed: once the frame number moves on, the stored one no longer matches.
void TakeBackKey() {
    *backKeyTakenFrame = engine::Runtime::Current().frame();
}

bool BackKeyTaken() {
    return *backKeyTakenFrame != 0 && *backKeyTakenFrame == engine::Runtime::Current().frame();
}

bool KeyLockout::Poll(engine::KeyCode key, bool force) {
    if (!IsAndroid()) return false;
    // Only the back key can be claimed, and a forced run ignores the claim. This return comes
    // before the countdown, so the span does not fall in a claimed frame.
    if (!force && key == engine::KeyCode::Escape && BackKeyTaken()) return false;
    if (span > 0) span -= engine::Time::deltaTime();
    // Holds back forced runs too. With frames of 0.25 s, a span of 1.0 goes to 0.75, 0.5, 0.25 and
    // 0, so the fourth frame after a run may act again. A key press that arrives earlier is lost,
    // not queued.
    if (span > 0) return false;
    if (!force && !engine::Input::GetKeyDown(key)) return false;
    span = Span;
    return true;
}

void AndroidButton::LateUpdate() {
    // When Poll refuses, execute stays set, so a forced run waits for the lock-out to end instead
    // of being dropped.
    if (!lockout.Poll(keyCode, execute)) return;
    // Cleared before the action, so that an Execute which asks for another forced run keeps that
    // request.
    execute = false;
    Execute();
}

// ---- the quit question -------------------------------------------------------------------

AndroidButtonDialogQuit::AndroidButtonDialogQuit() {
    // A pointer to a virtual method calls the override, so a derived class that replaces Positive
    // gets the answer without registering again.
    Message("Positive", &AndroidButtonDialogQuit::Positive);
    Message("Negative", &AndroidButtonDialogQuit::Negative);
}

void AndroidButtonDialogQuit::SetDefaultDialogs() {
    engine::GameObject* self = gameObject();
    auto fill = [self](AlertDialog::Paramater& p, const char* title, const char* message,
                       const char* yes, const char* no) {
        // Resets the whole record first, so an earlier neutral button or extra value does not
        // survive a second call.
        p = {};
        p.icon = R::drawable::ic_dialog_alert;
        p.title = title;
        p.message = message;
        p.positiveButton = AlertDialog::Paramater::Button(yes, self, "Positive", "");
        p.negativeButton = AlertDialog::Paramater::Button(no, self, "Negative", "");
        p.params.emplace();
    };
    fill(jp, "確認", "アプリを終了しますか？", "はい", "いいえ");
    fill(us, "Check", "App Exit?", "Yes", "No");
}

void AndroidButtonDialogQuit::Execute() {
    std::string country = UserData::CountryCode();
    // Lower-casing makes "JP" and "jp" equal. The cast to unsigned char is required because
    // tolower is undefined for negative char values. Any other code, an empty one included,
    // selects the English record.
    for (char& c : country) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    AlertDialog::Show(country == "jp" ? &jp : &us);
}

void AndroidButtonDialogQuit::Positive() {
    AndroidLink::ApplicationQuit();
}

void AndroidButtonDialogQuitCustom::Positive() {
    AndroidLink::ApplicationQuit();
}

// ---- the menu ----------------------------------------------------------------------------

void AndroidMenuButton::OnValidate() {
    // Padding entries are present but blank, so they keep their places in the texts built by
    // MenuTexts: a list of two gets four more. A list longer than six is left alone.
    if (!item) item.emplace();
    while (item->size() < static_cast<size_t>(MenuCount)) item->push_back(Item{});
}

void AndroidMenuButton::LateUpdate() {
    const uint64_t frame = engine::Runtime::Current().frame();
    // Sends the snapshot of an earlier frame before polling again, so a new press cannot overwrite
    // one still waiting. The target names are read now, when the texts are built, not when the key
    // went down.
    if (pending_ && frame > pendingFrame_) {
        const auto t = MenuTexts(*pending_);
        pending_.reset();
        CallStatic("Show", {t[0], t[1], t[2], t[3], t[4]});
    }
    if (!lockout.Poll(engine::KeyCode::Menu, false)) return;
    // A snapshot of the entries; a missing or empty list sends nothing.
    if (item && !item->empty()) {
        pending_ = *item;
        pendingFrame_ = frame;
    }
}

std::vector<std::string> AndroidMenuButton::MenuTexts(
    const std::vector<std::optional<Item>>& items) {
    std::string texts[4];
    // A flag is used instead of testing for empty text, because the four texts must stay aligned
    // by position. If the first entry has no icon and the second has ic_menu_help, the icon text
    // is the separator followed by "17301568", which keeps the first place blank.
    bool first = true;
    for (const auto& e : items) {
        // A missing entry is left out of all four texts at once, so the remaining entries still
        // line up.
        if (!e) continue;
        const std::string parts[4] = {
            e->text, e->icon != R::drawable::none ? std::to_string(static_cast<int>(e->icon)) : "",
            e->target && !e->target->name().empty() ? e->target->name() : "", e->method};
        for (int i = 0; i < 4; ++i) texts[i] += first ? parts[i] : Split + parts[i];
        first = false;
    }
    return {texts[0], texts[1], texts[2], texts[3], Split};
}

}  // namespace Vell::Android

// ---- the back action of the shared screens -----------------------------------------------

bool AndroidBackButtonCustom::LeavesForTitle(const std::string& sceneName) {
    for (const char* name : {"Ranking", "Title_old", "RuleSetting", "DailyMission", "Rule"})
        if (sceneName == name) return true;
    return false;
}

void AndroidBackButtonCustom::ModeBack() {
    if (Vell::Android::AndroidLink::VideoGaugeRising()) return;
    std::string current = ShellLink::CurrentSceneName();
    // Falls back to the engine's active scene when the shell has no name to give. If there is none
    // either, the name stays empty and matches no shared screen.
    if (current.empty())
        if (engine::Scene* s = engine::Runtime::Current().activeScene()) current = s->name;
    if (LeavesForTitle(current)) ShellLink::LoadScene("Title");
}

namespace Vellora::Android {

void AndroidManager::Start() {
    engine::Screen::SetSleepTimeout(-1);
}

bool AndroidManager::AndroidButton(engine::KeyCode key) {
    // Counts up, unlike the newer lock-out. With one caller per frame and frames of 0.25 s, four
    // calls refill the wait and the fifth looks at the key. Two callers per frame refill it twice
    // as fast.
    if (*wait < WaitTime) {
        *wait += engine::Time::deltaTime();
        return false;
    }
    // Tests for a held key, so keeping it down gives true again after each refill. While the key
    // is up, the wait stays full and the next press counts at once.
    if (Vell::Android::IsAndroid() && engine::Input::GetKey(key)) {
        *wait = 0;
        return true;
    }
    return false;
}

AndroidMenuButton::AndroidMenuButton() {
    Message("Positive", &AndroidMenuButton::Positive);
    Message("Neutral", &AndroidMenuButton::Neutral);
    Message("Negative", &AndroidMenuButton::Negative);
}

void AndroidMenuButton::Update() {
    // This override replaces the base Update, so it has to call CheckOpen itself for the open flag
    // to keep working.
    CheckOpen();
    if (!AndroidManager::AndroidButton(engine::KeyCode::Menu)) return;
    // The texts are chosen at each press and overwrite the configured ones. The receiving objects
    // and method names are not set here; they must already be configured for an answer to reach
    // Positive.
    const bool jp = Vell::Android::UserData::IsJapanese();
    title = jp ? "終了しますか？" : "Exit the app?";
    positiveText = jp ? "はい" : "Yes";
    negativeText = jp ? "いいえ" : "No";
    Open();
}

void AndroidMenuButton::Positive() {
    Vell::Android::AndroidLink::ApplicationQuit();
}

void AndroidCommandManager::Command(const char* method) {
    // Without an instance the command is dropped silently. Otherwise the name goes to the plugin
    // unchanged and without arguments.
    AndroidCommandManager* self = Instance();
    if (!self) return;
    self->CallStaticAction(method, {});
}

}  // namespace Vellora::Android
