#pragma once
// Hardware keys of the phone: components that poll one key once per frame (late), run their
// action at most once per second, and are active only when the game runs on Android.
//   AndroidButton            the configured-key base (a forced run possible)
//   AndroidBackButton        the back-key base (Escape); AndroidBackButtonCustom leaves the
//                            shared screens for the title
//   AndroidButtonDialogQuit  the quit question as a native dialog
//   AndroidMenuButton        the menu key's native menu
// and the older generation: Vellora::Android::AndroidManager (one shared one-second wait),
// its AndroidMenuButton (a quit question on the menu key) and AndroidCommandManager (process
// commands to the plugin).
#include <engine/Input.h>
#include <engine/Object.h>

#include <optional>
#include <string>
#include <vector>

#include "lib/Vell/Singleton.h"
#include "lib/Vellora/Components/Singleton/DontDestroyAndroidSingleton.h"
#include "platform/android/AndroidBase.h"
#include "platform/android/Dialogs.h"

namespace Vell::Android {

// Whether the game runs on Android (the device says so).
bool IsAndroid();

// The back key's press of this frame, taken by an open pop-up that closed on it: the screen's
// own back action (back to the title, the quit question) leaves that press alone.
void TakeBackKey();
bool BackKeyTaken();

// The one-second lock-out of a key component: `span` falls with scaled frame time; a run is
// allowed when it is out and the key went down this frame (or a run is forced).
struct KeyLockout {
    static constexpr float Span = 1.0f;
    float span = 0;
    // The late-frame step: true when the action is to run now.
    bool Poll(engine::KeyCode key, bool force);
    // The pause hook: resuming clears the lock-out.
    void Pause(bool paused) {
        if (!paused) span = 0;
    }
};

class AndroidButton : public engine::Component {
public:
    static constexpr float Span = KeyLockout::Span;

    engine::KeyCode KeyCode() const { return keyCode; }
    void SetKeyCode(engine::KeyCode k) { keyCode = k; }
    void ForceExecute() { execute = true; }
    float span() const { return lockout.span; }

    virtual void Execute() = 0;
    void OnApplicationPause(bool paused) override { lockout.Pause(paused); }
    void LateUpdate() override;

    engine::KeyCode keyCode = engine::KeyCode::Escape;
    bool execute = false;

protected:
    KeyLockout lockout;
};

class AndroidBackButton : public engine::Component {
public:
    static constexpr float Span = KeyLockout::Span;
    float span() const { return lockout.span; }

    virtual void Execute() = 0;
    void OnApplicationPause(bool paused) override { lockout.Pause(paused); }
    void LateUpdate() override {
        if (lockout.Poll(engine::KeyCode::Escape, false)) Execute();
    }

private:
    KeyLockout lockout;
};

class AndroidButtonDialogQuit : public AndroidButton {
public:
    AlertDialog::Paramater jp, us;

    AndroidButtonDialogQuit();
    // The records a newly set-up component carries: the quit question in both languages,
    // its buttons answering "Positive" and "Negative" on this object.
    void SetDefaultDialogs();

    void Execute() override;
    virtual void Positive();
    void Negative() {}
};

class AndroidButtonDialogQuitCustom : public AndroidButtonDialogQuit {
public:
    void Positive() override;
};

class AndroidManager : public Vell::SingletonDontDestroy<AndroidManager> {};

class AndroidMenuButton : public AndroidBase<AndroidMenuButton> {
public:
    struct Item {
        std::string text;
        R::drawable icon = R::drawable::none;
        engine::Ref<engine::GameObject> target;
        std::string method;
    };
    static constexpr float Span = KeyLockout::Span;
    static constexpr int MenuCount = 6;

    std::string ClassName() const override { return "com.vellora.utility.MenuActivity"; }

    // The entries in order; a missing entry is skipped.
    std::optional<std::vector<std::optional<Item>>> item;
    float span() const { return lockout.span; }

    // The settings check of a newly set-up component: the list padded to six entries.
    void OnValidate();
    void OnApplicationPause(bool paused) override { lockout.Pause(paused); }
    void LateUpdate() override;

    // The four texts and the separator the menu class gets for these entries.
    static std::vector<std::string> MenuTexts(const std::vector<std::optional<Item>>& items);

private:
    // The entries taken when the key went down, sent at the next frame.
    std::optional<std::vector<std::optional<Item>>> pending_;
    uint64_t pendingFrame_ = 0;
    KeyLockout lockout;
};

}  // namespace Vell::Android

// The back action of the shared screens (no namespace, as the screens name it).
class AndroidBackButtonCustom : public Vell::Android::AndroidBackButton {
public:
    static bool& NormalRankingFlag() { return *normalRanking; }
    static bool& EventRankingFlag() { return *eventRanking; }
    static bool& WeeklyEventRankingFlag() { return *weeklyEventRanking; }

    void Execute() override { ModeBack(); }
    // The shared screens ("Ranking", "Title_old", "RuleSetting", "DailyMission", "Rule") go
    // back to the title, unless the rewarded-video gauge is rising; other scenes do nothing.
    static void ModeBack();
    static bool LeavesForTitle(const std::string& sceneName);

private:
    static inline Vell::RunStatic<bool> normalRanking, eventRanking, weeklyEventRanking;
};

namespace Vellora::Android {

class AndroidManager : public Components::Singleton::DontDestroyAndroidSingleton<AndroidManager> {
public:
    static constexpr const char* PluginPackage = "com.vellora.gameplugin";
    static constexpr float WaitTime = 1.0f;

    void Start() override;
    // True when the key counts as pressed now: held down on Android, at most once a second
    // over every caller (one shared wait, advanced by each call).
    static bool AndroidButton(engine::KeyCode key);
    static float& waitTime() { return *wait; }

private:
    static inline Vell::RunStatic<float> wait;
};

class AndroidMenuButton : public Dialog::SimpleDialog {
public:
    AndroidMenuButton();
    void Update() override;
    void Positive();
    void Neutral() {}
    void Negative() {}
};

class AndroidCommandManager
    : public Components::Singleton::DontDestroyAndroidSingleton<AndroidCommandManager> {
public:
    static void OnDestroyCommand() { Command("OnDestroy"); }
    static void Exit() { Command("Exit"); }
    static void KillProcess() { Command("KillProcess"); }
    static void OnPause() { Command("OnPause"); }

private:
    static void Command(const char* method);
};

}  // namespace Vellora::Android
