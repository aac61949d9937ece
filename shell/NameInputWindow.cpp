/*
 * Runs the dialogs that ask for a name and store it. Start decides whether a dialog opens by
 * itself, while Open and OpenCatName show it on demand with a name filled in. SaveUserName takes
 * the field's text, puts it in the save data and closes the window. For a player name it also
 * starts the status sync and sets the preference flag. Both forms use the same flag key, so a name
 * entered in one keeps the other from asking.
 */
#include "shell/NameInputWindow.h"

#include <engine/Prefs.h>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "lib/Global.h"
#include "shell/MainManager.h"
#include "ui/ShellLink.h"

namespace {

void SetInput(engine::UIInput* in, const std::string& text) {
    if (in) in->SetValue(text);
}

std::string InputText(const engine::Ref<engine::UIInput>& in) {
    return in ? in->value : std::string();
}

// The record's name becomes `name`, the status sync brings it to the server, and the name
// counts as entered from now on.
void StoreUserName(const std::string& name) {
    // Changes the record in memory only, so the caller has to call Save afterwards. The name goes
    // in before InitUserStatus, which takes no argument and so can't be handed the new name.
    SaveData* s = SaveData::instance.get();
    if (s) s->data.userName = name;
    if (MainManager* m = MainManager::instance()) m->InitUserStatus();
    engine::Prefs::SetInt(NameInputWindow::AlreadyNameInputFlag_SaveKey, 1);
}

}  // namespace

// ---- NameInputWindow -----------------------------------------------------------------------

NameInputWindow::NameInputWindow() {
    Message("Open", &NameInputWindow::Open);
    Message("SaveUserName", &NameInputWindow::SaveUserName);
}

// More than a getter: a record that holds a name while the flag is still 0 sets the flag to 1
// here. From then on the answer stays true even if the record's name becomes empty.
bool NameInputWindow::AlreadyNameInputFlag() {
    SaveData* s = SaveData::instance.get();
    if (s && !s->data.userName.empty() &&
        engine::Prefs::GetInt(AlreadyNameInputFlag_SaveKey, 0) == 0)
        engine::Prefs::SetInt(AlreadyNameInputFlag_SaveKey, 1);
    return engine::Prefs::GetInt(AlreadyNameInputFlag_SaveKey, 0) == 1;
}

bool NameInputWindow::CatFlag() {
    MainManager* m = MainManager::instance();
    return m ? m->catFlag : true;  // on unless the start scene turns it off
}

void NameInputWindow::Clear() {
    nameWork.clear();
    SetInput(inputName.get(), "");
}

void NameInputWindow::Start() {
    // Pet-name mode only empties the field and sets the texts here. The window stays closed until
    // OpenCatName supplies the pet.
    if (catNameFlag) {
        Clear();
        InitText();
        return;
    }
    const bool cat = CatFlag();
    if (AlreadyNameInputFlag()) return;
    // With CatFlag on, the question comes up by itself only in the scene "Cage"; with it off, the
    // scene doesn't matter.
    if (cat && ShellLink::CurrentSceneName() != "Cage") return;
    // An empty function skips this check, so a scene without a help viewer still asks. A linked
    // one that returns false keeps the dialog closed.
    if (cat && catHelpManager && !catHelpManager()) return;
    Clear();
    if (engine::UIInput* in = inputName.get())
        in->defaultText =
            Language::Pick("10文字以内で入力してください", "in 10 characters or less.");
    if (MessageWindow* w = window.get()) w->Open();
    InitText();
}

// The texts follow the text language, also when it changes while the dialog is open.
void NameInputWindow::Update() {
    if (Language::IsJapanese(false) != textsJapanese_) InitText();
}

void NameInputWindow::InitText() {
    const bool jp = Language::IsJapanese(false);
    // Remembers the language these texts were built for, so that Update rebuilds them only after a
    // change.
    textsJapanese_ = jp;
    const char* placeholder;
    const char* title;
    if (catNameFlag) {
        placeholder = jp ? "8文字以内で入力してください" : "in 8 characters or less.";
        if (babyCatNameFlag)
            title = jp ? "さっそく名前を決めましょう！" : "Please enter dog name";
        else
            title = jp ? "わんこの名前を決めましょう！" : "Please enter dog name";
    } else {
        placeholder = jp ? "10文字以内で入力してください" : "in 10 characters or less.";
        if (CatFlag())
            title = jp ? "お家の名前を決めましょう！" : "Please enter house name";
        else
            title = jp ? "名前を決めましょう！" : "Please enter name";
    }
    if (engine::UIInput* in = inputName.get()) {
        in->defaultText = placeholder;
        in->UpdateLabel();
    }
    if (engine::UILabel* t = titleText.get()) t->text = title;
}

// Starts from the stored name so the player edits it instead of retyping it; without a record the
// field starts empty.
void NameInputWindow::Open() {
    SaveData* s = SaveData::instance.get();
    nameWork = s ? s->data.userName : std::string();
    SetInput(inputName.get(), nameWork);
    InitText();
    if (MessageWindow* w = window.get()) w->Open();
}

// Keeps the two numbers that SaveUserName later passes to UpdateName to pick the pet. It doesn't
// set catNameFlag, which must already be true, or saving would change the player's name instead.
void NameInputWindow::OpenCatName(const std::string& name, int32_t cat, int32_t identity) {
    catNo = cat;
    identityNo = identity;
    nameWork = name;
    SetInput(inputName.get(), name);
    InitText();
    if (MessageWindow* w = window.get()) w->Open();
}

void NameInputWindow::SaveUserName() {
    const std::string name = InputText(inputName);
    // An empty player name leaves everything as it was, with the window still open. In pet-name
    // mode an empty text goes on to UpdateName.
    if (!catNameFlag && name.empty()) return;
    // The text has already been copied, so taking the focus off the field can't change what gets
    // stored.
    if (engine::UIInput* in = inputName.get(); in && in->selected) in->Select(false);
    if (MessageWindow* w = window.get()) w->Close();
    SaveData* s = SaveData::instance.get();
    if (catNameFlag) {
        if (s && s->oRMAccess)
            s->oRMAccess->UpdateName(ORMAccess::CategoryType::Cat, catNo, identityNo, name);
    } else {
        StoreUserName(name);
    }
    if (s) s->Save();
}

// ---- NameInputWindowOld --------------------------------------------------------------------

NameInputWindowOld::NameInputWindowOld() {
    Message("SaveUserName", &NameInputWindowOld::SaveUserName);
}

void NameInputWindowOld::Start() {
    SaveData* s = SaveData::instance.get();
    const bool named = s && !s->data.userName.empty();
    // Either sign is enough to stay silent: the flag, or a name in the record. Unlike
    // AlreadyNameInputFlag, this check doesn't write the flag.
    if (engine::Prefs::GetInt(AlreadyNameInputFlag_SaveKey, 0) == 1 || named) return;
    SetInput(inputName.get(), "");
    // This older form speaks the device's country language, not the language setting.
    if (MessageWindow* w = window.get()) {
        w->SetText(Global::country == "JP" ? "名前を入力してください" : "Please enter your name");
        w->Open();
    }
}

void NameInputWindowOld::SaveUserName() {
    const std::string name = InputText(inputName);
    // Comes before the empty check, so the ranking field receives even an empty text. The function
    // may be unset or may return null, and both are tested.
    if (ShellLink::CurrentSceneName() == "Ranking" && *rankingInput)
        if (engine::UIInput* ranking = (*rankingInput)()) ranking->SetValue(name);
    if (name.empty()) return;
    if (engine::UIInput* in = inputName.get(); in && in->selected) in->Select(false);
    if (SaveData* s = SaveData::instance.get()) {
        s->data.userName = name;
        s->Save();
    }
    // Runs after the record has its new name, the same order as in StoreUserName.
    if (MainManager* m = MainManager::instance()) m->InitUserStatus();
    engine::Prefs::SetInt(AlreadyNameInputFlag_SaveKey, 1);
    if (MessageWindow* w = window.get()) w->Close();
}

// ---- InputName -----------------------------------------------------------------------------

void InputName::Update() {
    // Copies on every Update, so the second label follows the first without a change event; if
    // either is missing, nothing is copied.
    engine::UILabel* from = uiLabel.get();
    engine::UILabel* to = textMesh.get();
    if (from && to) to->text = from->text;
}
