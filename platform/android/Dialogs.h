#pragma once
// Dialogs shown by the Android side. Newer bridges: AlertDialog (up to three buttons, each
// answering by a named message with its value) and ProgressDialog. Older bridges on the game
// plugin: DialogManager (opens and closes plugin dialogs), the scene component SimpleDialog
// (one configured dialog) and AppExitDialog (the plugin's exit dialog).
#include <engine/Object.h>

#include <optional>
#include <string>
#include <vector>

#include "lib/Vellora/Components/Singleton/DontDestroyAndroidSingleton.h"
#include "platform/android/AndroidBase.h"
#include "platform/android/Drawable.h"

namespace Vell::Android {

class AlertDialog : public AndroidBase<AlertDialog> {
public:
    struct Paramater {
        struct Button {
            std::string text;
            engine::Ref<engine::GameObject> entity;
            std::string method;
            std::string value;
            Button() = default;
            Button(std::string t, engine::GameObject* e, std::string m, std::string v)
                : text(std::move(t)), entity(e), method(std::move(m)), value(std::move(v)) {}
        };
        R::drawable icon = R::drawable::ic_dialog_alert;
        std::string title;
        std::string message;
        std::optional<Button> positiveButton, neutralButton, negativeButton;
        // Extra values passed on as one joined text; an empty entry is a missing one.
        std::optional<std::vector<std::optional<std::string>>> params;
    };

    std::string ClassName() const override { return "com.vellora.utility.Dialog"; }

    static void Show(const Paramater* paramater);
    static void Show(R::drawable icon, const std::string& title, const std::string& message,
                     const std::string& positiveText, engine::GameObject* positiveEntity,
                     const std::string& positiveMethod, const std::string& positiveValue,
                     const std::string& neutralText, engine::GameObject* neutralEntity,
                     const std::string& neutralMethod, const std::string& neutralValue,
                     const std::string& negativeText, engine::GameObject* negativeEntity,
                     const std::string& negativeMethod, const std::string& negativeValue,
                     const std::optional<std::vector<std::optional<std::string>>>& params);

    // The list joined for Java: a missing entry adds "_", a present one its text, preceded
    // by "_" unless the text so far is empty.
    static std::string Join(const std::optional<std::vector<std::optional<std::string>>>& list);
};

class ProgressDialog : public AndroidBase<ProgressDialog> {
public:
    struct Paramater {
        R::drawable icon = R::drawable::ic_dialog_alert;
        std::string title;
        std::string message;
    };
    std::string ClassName() const override { return "com.vellora.utility.ProgressDialog"; }

    static void Show(const Paramater* paramater);
    static void Show(R::drawable icon, const std::string& title, const std::string& message);
    static void Close();
    static bool IsShow() { return *isShow; }

private:
    static inline RunStatic<bool> isShow;
};

}  // namespace Vell::Android

namespace Vellora::Android::Dialog {

class DialogManager : public Components::Singleton::DontDestroyAndroidSingleton<DialogManager> {
public:
    void OpenDialog(const std::string& title, const std::string& text,
                    const std::string& positiveText, const std::string& positiveEntity,
                    const std::string& positiveMethod, const std::string& neutralText,
                    const std::string& neutralEntity, const std::string& neutralMethod,
                    const std::string& negativeText, const std::string& negativeEntity,
                    const std::string& negativeMethod, const std::string& icon,
                    const std::string& parameter);
    void CloseDialog();
    void CloseAllDialog();
};

class SimpleDialog : public engine::Component {
public:
    bool open = false;
    bool autoClose = false;
    std::string title, text;
    std::string positiveText;
    engine::Ref<engine::GameObject> positiveEntity;
    std::string positiveMethod;
    std::string neutralText;
    engine::Ref<engine::GameObject> neutralEntity;
    std::string neutralMethod;
    std::string negativeText;
    engine::Ref<engine::GameObject> negativeEntity;
    std::string negativeMethod;
    // Never set: the text "0" goes to the plugin.
    std::optional<R::drawable> icon;
    std::string parameter;

    void Start() override { CheckOpen(); }
    void OnEnable() override { CheckOpen(); }
    void Update() override { CheckOpen(); }
    void OnDisable() override { CheckAutoClose(); }
    void OnDestroy() override { CheckAutoClose(); }

    void Open();
    void Close();
    void CloseAll();

protected:
    void CheckOpen();

private:
    void CheckAutoClose();
    static DialogManager* Manager();
};

}  // namespace Vellora::Android::Dialog

namespace Vellora::Android {

class AppExitDialog : public Components::Singleton::DontDestroyAndroidSingleton<AppExitDialog> {
public:
    std::string id;
    bool isCreate = false;

    void Awake() override;
    void Open(const std::string& positiveText, const std::string& positiveEntity,
              const std::string& positivelMethod, const std::string& parameter,
              const std::string& neutralText, const std::string& negativeText,
              const std::string& neutralURL);
};

}  // namespace Vellora::Android
