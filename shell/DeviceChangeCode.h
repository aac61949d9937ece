#pragma once
// The account transfer. On the old device the player asks for a takeover code: the status is
// uploaded first (so the server holds the latest copy), then the server issues a code with
// its expiry, shown beside the account's invitation code. On the new device the player types
// both codes; once the server accepts them, the server copy replaces the local record.
//
// While either request is on its way a notice says so (the server may take up to its time-out
// to answer); a transfer that the server could not be asked, and one that it accepted, are
// told in the notice window as the refusals are.
//
// A takeover code is a secret: it is shown to the player, never written to the log.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

#include "net/AnswerRecords.h"
#include "net/JsonManager.h"
#include "ui/MessageWindow.h"

class DeviceChangeCode : public engine::Component {
public:
    using ChangeCode = answers::ChangeCode;
    using IsComplete = answers::IsComplete;
    using Request = Vellora::Components::Web::Json::JsonOperation;

    engine::Ref<engine::UIInput> uiInputChangeCode, uiInputInvitationCode;
    engine::Ref<MessageWindow> changeWindow, codeWindow, errorWindow;
    engine::Ref<engine::UILabel> changeCodeLabel, invitationCodeLabel, expirationDateLabel;
    engine::Ref<engine::UILabel> errorLabel;
    engine::Ref<MessageWindow> waitWindow;  // open while a request is on its way
    engine::Ref<engine::UILabel> waitLabel;
    std::vector<engine::Ref<engine::UILabel>> changeDesLabelList, invitaionDesLabelList;
    engine::Ref<engine::UILabel> exampleChangeLabel, exampleInvitationLabel, expirationDateDesLabel;
    bool load = false;     // a code request is in progress
    bool execute = false;  // a transfer is in progress

    DeviceChangeCode();

    void OpenChangeWindow();
    void OpenCodeWindow();
    void DeviceLoadChangeCode();
    void DeviceExecuteDeviceChange();

    void SaveUserStatusSuccess(Request& request);
    void SaveUserStatusFailure(Request& request);
    void DeviceLoadChangeCodeSuccess(Request& request);
    void DeviceLoadChangeCodeFailure(Request& request);
    void DeviceExecuteDeviceChangeSuccess(Request& request);
    void DeviceExecuteDeviceChangeFailure(Request& request);

    void Start() override;
    void Update() override;

private:
    // What the notice window says: the refusals and failures, and a completed transfer.
    enum class Error { None, CodeFailure, Expired, Invalid, Network, TransferNetwork, Transferred };
    void SetCaptions();
    void ShowError(Error error);
    void OpenNotice(Error error);
    void CodeFailure();
    void ExecuteFailure();
    void UpdateWaitWindow();
    bool captionsJapanese_ = true;
    bool waitShown_ = false;
    Error error_ = Error::None;
};
