#include "scenes/HardwareKeys.h"

#include <engine/Runtime.h>

#include "platform/android/AndroidLink.h"
#include "platform/android/Keys.h"
#include "ui/MessageWindow.h"
#include "ui/ShellLink.h"

namespace scenes {

namespace {

// Whether the keys of `key`'s scene answer now: a scene loaded into another (the map's page
// scene under the map screen) leaves the key to the screen it was loaded into.
bool OwnSceneShown(const engine::Component& key) {
    return key.gameObject()->scene() == engine::SceneManager::GetActiveScene();
}

// The back key of a screen without a rule of its own: back to the title.
class BackToTitleButton : public Vell::Android::AndroidBackButton {
public:
    void Execute() override {
        if (OwnSceneShown(*this) && !Vell::Android::AndroidLink::VideoGaugeRising())
            ShellLink::LoadScene("Title");
    }
};

// The in-match menu window of the scene shown, if its screen has one.
MessageWindow* MatchMenu() {
    for (engine::GameObject* go : engine::Runtime::Current().AllObjects()) {
        if (go->name() != "MenuWindow" || go->IsDestroyPending()) continue;
        if (auto* w = go->GetComponent<MessageWindow>()) return w;
    }
    return nullptr;
}

// The menu key of a match: opens the in-match menu window.
class MatchMenuKey : public Vell::Android::AndroidButton {
public:
    MatchMenuKey() { keyCode = engine::KeyCode::Menu; }
    void Execute() override {
        if (MessageWindow* w = MatchMenu()) w->Open();
    }
};

// The back key of a match: the match screen opens its menu itself; a table whose screen has
// no menu (the auto-play table, a screen still to come) goes back to the title.
class MatchBackKey : public BackToTitleButton {
public:
    void Execute() override {
        if (!MatchMenu()) BackToTitleButton::Execute();
    }
};

}  // namespace

BackKeyAction BackKeyActionFor(const std::string& sceneName) {
    if (sceneName == "Start" || sceneName == "Permission") return BackKeyAction::Leaves;
    if (sceneName == "Title") return BackKeyAction::QuitQuestion;
    if (sceneName == "Stage" || sceneName == "DailyMissionGame" || sceneName == "TestStage" ||
        sceneName == "PyramidStage")
        return BackKeyAction::MatchMenu;
    if (sceneName == "StageSelect000" || sceneName == "Cage") return BackKeyAction::OwnKey;
    return BackKeyAction::ToTitle;
}

void AddHardwareKeys(const std::string& sceneName) {
    using engine::GameObject;
    switch (BackKeyActionFor(sceneName)) {
        case BackKeyAction::Leaves:
        case BackKeyAction::OwnKey:
            break;
        case BackKeyAction::QuitQuestion:
            for (auto [name, key] : {std::pair{"AndroidBackKey", engine::KeyCode::Escape},
                                     std::pair{"AndroidMenuKey", engine::KeyCode::Menu}}) {
                auto* quit = GameObject::Create(name)
                                 ->AddComponent<Vell::Android::AndroidButtonDialogQuit>();
                quit->SetKeyCode(key);
                quit->SetDefaultDialogs();
            }
            break;
        case BackKeyAction::MatchMenu:
            GameObject::Create("AndroidMenuKey")->AddComponent<MatchMenuKey>();
            GameObject::Create("AndroidBackKey")->AddComponent<MatchBackKey>();
            break;
        case BackKeyAction::ToTitle:
            if (AndroidBackButtonCustom::LeavesForTitle(sceneName))
                GameObject::Create("AndroidBackKey")->AddComponent<AndroidBackButtonCustom>();
            else
                GameObject::Create("AndroidBackKey")->AddComponent<BackToTitleButton>();
            break;
    }
}

std::function<void(engine::Scene&)> WithHardwareKeys(const std::string& sceneName,
                                                     std::function<void(engine::Scene&)> build) {
    return [sceneName, build = std::move(build)](engine::Scene& scene) {
        if (build) build(scene);
        AddHardwareKeys(sceneName);
    };
}

}  // namespace scenes
