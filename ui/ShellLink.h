#pragma once
// What the UI kit needs of the application shell, which sits above it: the touch blocker,
// the touch sound, scene changes and whether a main manager exists. The main manager and the
// scene loader fill the hooks in when they wake and clear them when they go; an empty hook
// does nothing. The language choice is read from the preferences directly (Language below),
// so it works with or without a main manager.
#include <functional>
#include <string>

struct ShellLink {
    std::function<void(bool)> displayFillter;           // raise or lower the touch blocker
    std::function<void(int)> playSound;                 // a MainManager.SoundType value
    std::function<void(const std::string&)> loadScene;  // the one way to change scenes
    std::function<std::string()> currentSceneName;      // name of the scene shown now
    std::function<void(int)> sceneChange;  // the older in-scene switcher (SceneManager.Scene)
    bool mainManagerPresent = false;

    static ShellLink& Get();

    static void DisplayFillter(bool on);
    static void PlaySound(int soundType);
    static void LoadScene(const std::string& name);
    static std::string CurrentSceneName();
    static void SceneChange(int scene);
};

// The two language choices kept in the preferences: one for texts, one for button images.
// 0 is Japanese, 1 English; a missing key reads as Japanese.
struct Language {
    static constexpr const char* kTextKey = "Setting_Language_Key";
    static constexpr const char* kButtonKey = "Setting_Language_Button_Key";
    static constexpr int kJapanese = 0;
    static constexpr int kEnglish = 1;

    static const char* Key(bool button) { return button ? kButtonKey : kTextKey; }
    static bool IsJapanese(bool button);
    // Japanese or English text by the text language.
    static const std::string& Pick(const std::string& jp, const std::string& en) {
        return IsJapanese(false) ? jp : en;
    }
};
