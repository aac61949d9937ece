#pragma once
// The runtime-permission step: a component asks for a set of permissions through the plugin
// class com.vellora.runtimepermissions.RuntimePermissions, optionally after an explanation
// dialog in the player's language; the plugin answers by named messages to a hidden receiver
// that lives for the whole run. All granted: success (the start-scene variant loads the next
// scene); something refused: ask again with the dialog, or quit.
#include <engine/Object.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/Vell/RunStatic.h"

namespace VL {

enum class Permission {
    ACCESS_COARSE_LOCATION,
    ACCESS_FINE_LOCATION,
    ADD_VOICEMAIL,
    BODY_SENSORS,
    CALL_PHONE,
    CAMERA,
    GET_ACCOUNTS,
    PROCESS_OUTGOING_CALLS,
    READ_CALENDAR,
    READ_CALL_LOG,
    READ_CONTACTS,
    READ_EXTERNAL_STORAGE,
    READ_PHONE_STATE,
    READ_SMS,
    RECEIVE_MMS,
    RECEIVE_SMS,
    RECEIVE_WAP_PUSH,
    RECORD_AUDIO,
    SEND_SMS,
    USE_SIP,
    WRITE_CALENDAR,
    WRITE_CALL_LOG,
    WRITE_CONTACTS,
    WRITE_EXTERNAL_STORAGE
};
using PermissionList = std::optional<std::vector<Permission>>;

struct PermissionExtentions {
    static const std::vector<std::string>& Permissions();
    static std::string GetName(Permission p);
    static std::optional<std::vector<std::string>> ToStringArray(const PermissionList& list);
    static Permission ToPermission(const std::string& name);
    static std::vector<Permission> ToPermissionList(const std::vector<std::string>& names);
};

class RuntimePermissionsDialog {
public:
    RuntimePermissionsDialog() = default;
    RuntimePermissionsDialog(std::string language, std::string title, std::string messsge,
                             std::string button)
        : _language(std::move(language)),
          _title(std::move(title)),
          _messsge(std::move(messsge)),
          _button(std::move(button)) {}
    const std::string& SystemLanguage() const { return _language; }
    const std::string& Title() const { return _title; }
    const std::string& Messsge() const { return _messsge; }
    const std::string& Button() const { return _button; }

private:
    std::string _language, _title, _messsge, _button;
};

class IRequestPermissionsEvent {
public:
    virtual ~IRequestPermissionsEvent() = default;
    virtual void Success(const PermissionList& granted) = 0;
    virtual void Failure(const PermissionList& refused) = 0;
};

// The receiver of the plugin's answers.
class RuntimePermissions : public engine::Component {
public:
    static constexpr const char* ClassName = "com.vellora.runtimepermissions.RuntimePermissions";

    RuntimePermissions();
    static void RequestPermissions(engine::Component* target, bool useDialog,
                                   const std::string& title, const std::string& message,
                                   const std::string& button,
                                   const std::vector<Permission>& permissions);
    static RuntimePermissions* Instance() { return instance->get(); }
    // Splits a plugin result ("name,result;name,result"): result 0 grants, anything else (or
    // none) refuses.
    static void ParseResult(const std::string& text, std::vector<Permission>& granted,
                            std::vector<Permission>& refused);

    void OnNoPermissionsRoot();
    void OnAlreadyPermissionsRoot();
    void OnRequestPermissionsResultRoot(const std::string& permissionResult);
    void OnRequestPermissionsErrorRoot(const std::string& error);
    void OnRequestPermissionsResultErrorRoot(const std::string& error);

private:
    IRequestPermissionsEvent* Target() const;
    engine::Ref<engine::Component> target_;
    static inline Vell::RunStatic<engine::Ref<RuntimePermissions>> instance;
};

class PermissionControllerBase : public engine::Component, public IRequestPermissionsEvent {
public:
    std::vector<Permission> _permissions;
    std::vector<std::function<void()>> _successEvent, _failureEvent;

    bool IsRuntime() const { return isRuntime_; }
    void Success(const PermissionList& granted) override;
    void Failure(const PermissionList& refused) override;
    virtual void RequestPermissions(engine::Component* target, bool useDialog,
                                    const std::string& title, const std::string& message,
                                    const std::string& button,
                                    const std::vector<Permission>& permissions);
    void RequestPermissions(engine::Component* target, bool useDialog, const std::string& title,
                            const std::string& message, const std::string& button) {
        RequestPermissions(target, useDialog, title, message, button, _permissions);
    }

protected:
    bool isRuntime_ = false;
    static void Invoke(const std::vector<std::function<void()>>& list);
};

class PermissionController : public PermissionControllerBase {
public:
    bool _awake = true;
    bool _onEnable = false;
    bool _use = true;
    bool _roop = true;
    bool _useDefaultDialog = true;
    std::string _defaultDialogLanguage = "English";
    std::optional<std::vector<std::optional<RuntimePermissionsDialog>>> _dialog;
    std::optional<RuntimePermissionsDialog> _useDialog;

    PermissionController();
    void Awake() override;
    void OnEnable() override;
    void Failure(const PermissionList& refused) override;
    // Chooses the dialog for the system language and sends the request.
    virtual void RequestPermissions();
    using PermissionControllerBase::RequestPermissions;
    static std::optional<RuntimePermissionsDialog> GetDialogFromLanguage(
        const std::string& language,
        const std::optional<std::vector<std::optional<RuntimePermissionsDialog>>>& dialogs);

    static std::vector<std::optional<RuntimePermissionsDialog>> DefaultDialogs();
};

// The start-scene variant: the first requests go without the dialog; success loads the scene
// at `_nextScene` of the program's scene list.
class PermissionControllerExtentions : public PermissionController {
public:
    int _invalidDialogCount = 1;
    int _nextScene = 1;
    int _invalidDialogCounter = 0;

    void Awake() override;
    void RequestPermissions(engine::Component* target, bool useDialog, const std::string& title,
                            const std::string& message, const std::string& button,
                            const std::vector<Permission>& permissions) override;
    using PermissionController::RequestPermissions;
    void Success(const PermissionList& granted) override;

    // The program's scenes in build order (index 0 is the permission step).
    static std::vector<std::string>& SceneList();
};

}  // namespace VL
