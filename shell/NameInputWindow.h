#pragma once
// The player-name dialog. It asks for a name once, by itself, until a name has been entered
// (the preference "AlreadyNameInputFlag" remembers that), and opens again from the settings
// dialog to change the name. A saved name starts the status sync, which brings it to the
// server. In pet-name mode it renames one owned prize instead. The older form asks in the
// device's country language and hands the name to the older ranking screen as well.
//
// `InputName` mirrors a text input's label into a second label.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <cstdint>
#include <functional>
#include <string>

#include "lib/Vell/RunStatic.h"
#include "ui/MessageWindow.h"

class NameInputWindow : public engine::Component {
public:
    static constexpr const char* AlreadyNameInputFlag_SaveKey = "AlreadyNameInputFlag";

    engine::Ref<engine::UIInput> inputName;
    engine::Ref<MessageWindow> window;
    engine::Ref<engine::UILabel> titleText;
    bool catNameFlag = false;      // pet-name mode
    bool babyCatNameFlag = false;  // first naming of a new pet
    // The linked help viewer's "pages read" flag (the viewer sits above this layer); empty
    // when the scene links none.
    std::function<bool()> catHelpManager;
    int32_t catNo = -1, identityNo = -1;
    std::string nameWork;

    NameInputWindow();

    // Whether a player name was ever entered; a record that already holds a name counts.
    static bool AlreadyNameInputFlag();

    void Open();
    void OpenCatName(const std::string& name, int32_t catNo, int32_t identityNo);
    void SaveUserName();
    void InitText();

    void Start() override;
    void Update() override;

private:
    static bool CatFlag();
    void Clear();
    bool textsJapanese_ = true;
};

class NameInputWindowOld : public engine::Component {
public:
    static constexpr const char* AlreadyNameInputFlag_SaveKey = "AlreadyNameInputFlag";
    // The name input of the older ranking screen while that screen is in the scene (the
    // screen fills this in for the run); empty or null otherwise.
    static inline Vell::RunStatic<std::function<engine::UIInput*()>> rankingInput;

    engine::Ref<engine::UIInput> inputName;
    engine::Ref<MessageWindow> window;

    NameInputWindowOld();
    void SaveUserName();
    void Start() override;
};

class InputName : public engine::Component {
public:
    engine::Ref<engine::UILabel> uiLabel, textMesh;
    void Update() override;
};

class InputNameOld : public InputName {};
