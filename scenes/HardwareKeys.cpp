#include "scenes/HardwareKeys.h"

#include <engine/Camera.h>
#include <engine/Runtime.h>
#include <engine/Widgets.h>

#include "platform/android/AndroidLink.h"
#include "platform/android/Keys.h"
#include "shop/RouletteManager.h"
#include "ui/MessageWindow.h"
#include "ui/ShellLink.h"
#include "ui/TouchMessage.h"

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

// The back key of the title's pop-ups: it closes the topmost one that is open (as its own
// close button does, with everything that button does), and only with none open does the
// title ask whether to quit. It looks late in the frame, after the screens and windows that
// answer the key themselves (they take it), and before the quit question.
class PopupBackKey : public engine::Component {
public:
    void LateUpdate() override {
        if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || Vell::Android::BackKeyTaken())
            return;
        engine::GameObject* panel = nullptr;
        long best = 0;
        auto consider = [&](engine::GameObject* p) {
            if (!p || !p->activeInHierarchy()) return;
            const long rank = RankOf(p);
            if (!panel || rank > best) panel = p, best = rank;
        };
        engine::Runtime& rt = engine::Runtime::Current();
        for (MessageWindow* w : rt.FindObjectsOfType<MessageWindow>())
            if (w->openFlag() && !w->InTransition()) consider(w->window.get());
        RouletteManager* spinning = nullptr;
        for (RouletteManager* r : rt.FindObjectsOfType<RouletteManager>()) {
            consider(r->activeFalseObject.get());
            if (r->rouletteFlag() && panel == r->activeFalseObject.get()) spinning = r;
        }
        if (!panel) return;
        Vell::Android::TakeBackKey();
        // A turning roulette is not thrown away with its prize: the key waits for the stop.
        if (spinning && panel == spinning->activeFalseObject.get()) return;
        if (engine::GameObject* button = CloseButtonOf(panel)) {
            button->SendMessage("OnClick");
        } else {
            for (engine::Transform* t = panel->transform(); t; t = t->parent())
                if (auto* w = t->gameObject()->GetComponent<MessageWindow>()) {
                    w->Close();
                    break;
                }
        }
    }

private:
    // Above by the camera that draws it, then by the depth of its panel.
    static long RankOf(engine::GameObject* panel) {
        long cameraDepth = 0;
        if (auto* cam = engine::Camera::DrawerOf(*panel))
            cameraDepth = static_cast<long>(cam->depth);
        auto* p = panel->GetComponentInParent<engine::UIPanel>();
        return cameraDepth * 1000000L + (p ? p->depth : 0);
    }
    // The pop-up's own way out: its close (or no) button, else its only OK.
    static engine::GameObject* CloseButtonOf(engine::GameObject* panel) {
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
        return buttons == 1 ? ok : nullptr;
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
            GameObject::Create("PopupBackKey")->AddComponent<PopupBackKey>();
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
