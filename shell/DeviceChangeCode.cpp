#include "shell/DeviceChangeCode.h"

#include "data/SaveData.h"
#include "lib/Debug.h"
#include "lib/Global.h"
#include "net/Service.h"
#include "shell/MainManager.h"
#include "ui/ShellLink.h"

namespace Json = Vellora::Components::Web::Json;

namespace {

void SetText(engine::UILabel* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

DeviceChangeCode::DeviceChangeCode() {
    Message("OpenChangeWindow", &DeviceChangeCode::OpenChangeWindow);
    Message("OpenCodeWindow", &DeviceChangeCode::OpenCodeWindow);
    Message("DeviceLoadChangeCode", &DeviceChangeCode::DeviceLoadChangeCode);
    Message("DeviceExecuteDeviceChange", &DeviceChangeCode::DeviceExecuteDeviceChange);
}

void DeviceChangeCode::Start() {
    SetCaptions();
}

// The captions follow the text language, also when it changes while the screen is open.
void DeviceChangeCode::Update() {
    if (Language::IsJapanese(false) != captionsJapanese_) {
        SetCaptions();
        if (error_ != Error::None) ShowError(error_);
    }
    UpdateWaitWindow();
}

// The waiting notice is open exactly while a code is being issued or a transfer asked for.
void DeviceChangeCode::UpdateWaitWindow() {
    const bool waiting = load || execute;
    if (waiting == waitShown_) return;
    MessageWindow* w = waitWindow.get();
    if (!w) return;
    waitShown_ = waiting;
    if (waiting) {
        SetText(waitLabel.get(), Language::Pick("通信中…", "Connecting…"));
        w->Open();
    } else {
        w->Close();
    }
}

void DeviceChangeCode::SetCaptions() {
    const bool jp = Language::IsJapanese(false);
    captionsJapanese_ = jp;
    SetText(expirationDateDesLabel.get(), jp ? "有効期限" : "Expiration date");
    for (auto& l : changeDesLabelList) SetText(l.get(), jp ? "引き継ぎコード" : "Takeover code");
    for (auto& l : invitaionDesLabelList) SetText(l.get(), jp ? "招待コード" : "Invitation Code");
    SetText(exampleChangeLabel.get(), jp ? "例：123456789" : "e.g.：123456789");
    SetText(exampleInvitationLabel.get(), jp ? "例：987654321" : "e.g.：987654321");
}

void DeviceChangeCode::OpenChangeWindow() {
    if (MessageWindow* w = changeWindow.get()) w->Open();
}

void DeviceChangeCode::OpenCodeWindow() {
    if (MessageWindow* w = codeWindow.get()) w->Open();
}

void DeviceChangeCode::ShowError(Error error) {
    error_ = error;
    const bool jp = Language::IsJapanese(false);
    const char* text = "";
    switch (error) {
        case Error::CodeFailure:
            text = jp ? "引き継ぎコード取得に失敗しました。" : "Code acquisition failure.";
            break;
        case Error::Expired:
            text = jp ? "期限の過ぎたコードです。" : "The code expired.";
            break;
        case Error::Invalid:
            text = jp ? "無効なコードです。" : "Invalid code.";
            break;
        case Error::Network:
            text = jp ? "通信に失敗しました。\n引き継ぎコードを取得できません。"
                      : "Could not reach the server.\nNo code can be issued.";
            break;
        case Error::TransferNetwork:
            text = jp ? "通信に失敗しました。\nデータを引き継げませんでした。"
                      : "Could not reach the server.\nThe data was not moved.";
            break;
        case Error::Transferred:
            text = jp ? "データを引き継ぎました。" : "The game data was moved\nto this device.";
            break;
        case Error::None:
            break;
    }
    SetText(errorLabel.get(), text);
}

void DeviceChangeCode::OpenNotice(Error error) {
    ShowError(error);
    if (MessageWindow* w = errorWindow.get()) w->Open();
}

// ---- issuing a takeover code, on the old device ----

void DeviceChangeCode::DeviceLoadChangeCode() {
    if (load) return;
    load = true;
    MainManager* m = MainManager::instance();
    const bool sent = m && m->SaveUserStatus([this](Request& r) { SaveUserStatusSuccess(r); },
                                             [this](Request& r) { SaveUserStatusFailure(r); });
    // While the server copy has never been merged no upload is sent and neither handler
    // would run: the button works again and the player is told the code did not come.
    if (!sent) CodeFailure();
}

void DeviceChangeCode::SaveUserStatusSuccess(Request& request) {
    if (MainManager* m = MainManager::instance()) m->SaveUserStatusFinish(request);
    Json::Operation op = Json::Service::DeviceLoadChangeCode(
        [this](Request& r) { DeviceLoadChangeCodeSuccess(r); },
        [this](Request& r) { DeviceLoadChangeCodeFailure(r); }, nullptr, Global::deviceId);
    if (op)
        op->Bind(this);
    else
        CodeFailure();
}

void DeviceChangeCode::SaveUserStatusFailure(Request& request) {
    if (MainManager* m = MainManager::instance()) m->SaveUserStatusFailure(request);
    Debug::Log("セーブ失敗");
    // Without the upload no code is asked for: the player learns why nothing came.
    load = false;
    OpenNotice(Error::Network);
}

void DeviceChangeCode::DeviceLoadChangeCodeSuccess(Request& request) {
    const ChangeCode* a = request.GetJson<ChangeCode>();
    if (!a || !a->newDeviceChangeCode || a->newDeviceChangeCode->empty() ||
        !a->expirationDatetime || a->expirationDatetime->empty()) {
        CodeFailure();
        return;
    }
    Debug::Log("引き継ぎコード取得成功 = ");
    Debug::Log("引き継ぎコード = ***");  // the code itself stays out of the log
    Debug::Log("有効期限 = " + *a->expirationDatetime);
    SetText(changeCodeLabel.get(), *a->newDeviceChangeCode);
    SaveData* s = SaveData::instance.get();
    SetText(invitationCodeLabel.get(), s ? s->data.resisteredId.value_or("") : std::string());
    SetText(expirationDateLabel.get(), *a->expirationDatetime);
    OpenCodeWindow();
    load = false;
}

void DeviceChangeCode::DeviceLoadChangeCodeFailure(Request&) {
    CodeFailure();
}

void DeviceChangeCode::CodeFailure() {
    Debug::Log("引き継ぎコード取得失敗");
    load = false;
    OpenNotice(Error::CodeFailure);
}

// ---- redeeming the codes, on the new device ----

void DeviceChangeCode::DeviceExecuteDeviceChange() {
    engine::UIInput* invitation = uiInputInvitationCode.get();
    engine::UIInput* change = uiInputChangeCode.get();
    if (execute || !invitation || !change || invitation->value.empty() || change->value.empty())
        return;
    execute = true;
    Json::Operation op = Json::Service::DeviceExecuteDeviceChange(
        [this](Request& r) { DeviceExecuteDeviceChangeSuccess(r); },
        [this](Request& r) { DeviceExecuteDeviceChangeFailure(r); }, nullptr, Global::deviceId,
        invitation->value, change->value);
    if (op)
        op->Bind(this);
    else
        ExecuteFailure();
}

void DeviceChangeCode::DeviceExecuteDeviceChangeSuccess(Request& request) {
    const IsComplete* a = request.GetJson<IsComplete>();
    if (!a) {
        ExecuteFailure();
        return;
    }
    if (a->isComplete && a->errorCode < 1) {
        Debug::Log("き引継ぎ成功");
        // The panel of the codes closes: the restore replaces the record shown behind it.
        execute = false;
        if (MessageWindow* w = changeWindow.get()) w->Close();
        OpenNotice(Error::Transferred);
        if (MainManager* m = MainManager::instance()) m->LoadDataForcing();
        return;
    }
    Debug::Log("引き継ぎ失敗");
    execute = false;
    OpenNotice(a->errorCode == 2 ? Error::Expired : Error::Invalid);
}

void DeviceChangeCode::DeviceExecuteDeviceChangeFailure(Request&) {
    ExecuteFailure();
}

// The server could not be asked (or its answer not read): nothing was moved, and the player
// is told so rather than left before a button that seems dead.
void DeviceChangeCode::ExecuteFailure() {
    Debug::Log("引き継ぎ失敗");
    execute = false;
    OpenNotice(Error::TransferNetwork);
}
