/*
 * Turns a list of permissions into a plugin request, and the plugin's answer into a Success or
 * Failure call on the asking component. A controller picks the dialog text, marks itself busy and
 * calls the static RuntimePermissions::RequestPermissions, which creates the receiver object when
 * there is none and passes its name to the plugin. The answer arrives in one of the receiver's
 * message handlers, which look up the target and call it. The controller then clears its busy flag
 * and runs the registered callbacks; depending on its class it goes on to ask again, quit or load
 * a scene.
 */
#include "platform/android/RuntimePermissions.h"

#include <engine/Log.h>
#include <engine/Runtime.h>
#include <engine/Scene.h>
#include <engine/SystemInfo.h>

#include <algorithm>
#include <charconv>

#include "lib/Debug.h"
#include "lib/Vell/JavaBridge.h"

namespace VL {

namespace {

// The position in this array is the numeric value of the Permission enumerator, and both
// directions of the mapping rely on it. A new permission has to go in at the same place here and
// in the enum; otherwise each later entry would be requested under its neighbour's name.
const char* const kNames[] = {"ACCESS_COARSE_LOCATION",
                              "ACCESS_FINE_LOCATION",
                              "ADD_VOICEMAIL",
                              "BODY_SENSORS",
                              "CALL_PHONE",
                              "CAMERA",
                              "GET_ACCOUNTS",
                              "PROCESS_OUTGOING_CALLS",
                              "READ_CALENDAR",
                              "READ_CALL_LOG",
                              "READ_CONTACTS",
                              "READ_EXTERNAL_STORAGE",
                              "READ_PHONE_STATE",
                              "READ_SMS",
                              "RECEIVE_MMS",
                              "RECEIVE_SMS",
                              "RECEIVE_WAP_PUSH",
                              "RECORD_AUDIO",
                              "SEND_SMS",
                              "USE_SIP",
                              "WRITE_CALENDAR",
                              "WRITE_CALL_LOG",
                              "WRITE_CONTACTS",
                              "WRITE_EXTERNAL_STORAGE"};

// Returns at least one element, since text without the separator comes back whole and an empty
// string gives one empty piece. ParseResult depends on this when it reads parts[0] without a size
// check. Empty pieces are kept: "a,,b" gives "a", "" and "b".
std::vector<std::string> SplitAt(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

}  // namespace

// ---- names -------------------------------------------------------------------------------

const std::vector<std::string>& PermissionExtentions::Permissions() {
    // Built on the first call and then shared, in the order of kNames. CAMERA, at index 5, becomes
    // "android.permission.CAMERA"; ADD_VOICEMAIL is the exception because Android defines it under
    // the voicemail prefix.
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t;
        for (const char* n : kNames)
            t.push_back(std::string(n) == "ADD_VOICEMAIL"
                            ? "com.android.voicemail.permission.ADD_VOICEMAIL"
                            : std::string("android.permission.") + n);
        return t;
    }();
    return table;
}

std::string PermissionExtentions::GetName(Permission p) {
    // Indexes without a range check, so p has to be a declared enumerator and not an arbitrary
    // integer cast to Permission.
    return Permissions()[static_cast<size_t>(p)];
}

std::optional<std::vector<std::string>> PermissionExtentions::ToStringArray(
    const PermissionList& list) {
    // A missing list and an empty one both give nullopt, which the request code turns into an
    // empty Java value instead of an array of length zero.
    if (!list || list->empty()) return std::nullopt;
    std::vector<std::string> out;
    for (Permission p : *list) out.push_back(GetName(p));
    return out;
}

Permission PermissionExtentions::ToPermission(const std::string& name) {
    // The member's name, or its Android name as the plugin reports it back.
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i] || name == Permissions()[i]) return static_cast<Permission>(i);
    // A name that matches neither form ends up here, so the return value alone does not tell a
    // real coarse-location entry from an unknown name.
    return Permission::ACCESS_COARSE_LOCATION;
}

std::vector<Permission> PermissionExtentions::ToPermissionList(
    const std::vector<std::string>& names) {
    std::vector<Permission> out;
    for (const auto& n : names)
        if (!n.empty()) out.push_back(ToPermission(n));
    return out;
}

// ---- the receiver ------------------------------------------------------------------------

RuntimePermissions::RuntimePermissions() {
    Message("OnNoPermissionsRoot", &RuntimePermissions::OnNoPermissionsRoot);
    Message("OnAlreadyPermissionsRoot", &RuntimePermissions::OnAlreadyPermissionsRoot);
    Message("OnRequestPermissionsResultRoot", &RuntimePermissions::OnRequestPermissionsResultRoot);
    Message("OnRequestPermissionsErrorRoot", &RuntimePermissions::OnRequestPermissionsErrorRoot);
    Message("OnRequestPermissionsResultErrorRoot",
            &RuntimePermissions::OnRequestPermissionsResultErrorRoot);
}

void RuntimePermissions::RequestPermissions(engine::Component* target, bool useDialog,
                                            const std::string& title, const std::string& message,
                                            const std::string& button,
                                            const std::vector<Permission>& permissions) {
    // The receiver is created once and reused by later requests. DontDestroyOnLoad keeps it
    // through scene changes, so an answer that comes after a scene load still finds it.
    if (!instance->get()) {
        engine::GameObject* go = engine::GameObject::Create("RequestPermissions_");
        // The instance id exists only once the object has been created, hence the second naming
        // step. It sets this object's name apart from others with the same prefix, which matters
        // because the plugin is given the name as the address for its answers.
        go->SetName("RequestPermissions_" + std::to_string(go->instanceId()));
        engine::DontDestroyOnLoad(go);
        *instance = go->AddComponent<RuntimePermissions>();
    }
    RuntimePermissions* self = instance->get();
    // There is a single slot for the target: a request from another component replaces it, and
    // answers still on their way then go to the new one.
    self->target_ = target;
    std::vector<Permission> list;
    // Drops repeats but keeps the order of first appearance: CAMERA, READ_SMS, CAMERA is sent as
    // CAMERA, READ_SMS.
    for (Permission p : permissions)
        if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
    Vell::JavaValue names = std::monostate{};
    if (auto a = PermissionExtentions::ToStringArray(list)) names = *a;
    auto cls = Vell::JavaBridge::Current().FindClass(ClassName);
    if (!cls) return;
    cls->CallStatic("requestPermissions",
                    {useDialog, self->gameObject()->name(), title, message, button, names});
}

void RuntimePermissions::ParseResult(const std::string& text, std::vector<Permission>& granted,
                                     std::vector<Permission>& refused) {
    // "android.permission.CAMERA,0;android.permission.READ_SMS,-1" puts CAMERA in granted and
    // READ_SMS in refused. Both vectors are appended to, not cleared, so the caller passes them in
    // empty. An empty text still makes one piece without a result and therefore counts as a
    // refusal.
    for (const std::string& piece : SplitAt(text, ';')) {
        auto parts = SplitAt(piece, ',');
        const Permission p = PermissionExtentions::ToPermission(parts[0]);
        bool ok = false;
        if (parts.size() > 1) {
            int v = 0;
            const std::string& r = parts[1];
            auto [end, ec] = std::from_chars(r.data(), r.data() + r.size(), v);
            // v starts at 0, the value that grants, so v alone proves nothing: the other tests
            // make sure that a number was read and that it fills the whole field. "0x" or an empty
            // field refuses.
            ok = ec == std::errc() && end == r.data() + r.size() && !r.empty() && v == 0;
        }
        (ok ? granted : refused).push_back(p);
    }
}

IRequestPermissionsEvent* RuntimePermissions::Target() const {
    // The interface is not a base of engine::Component, so the cast has to be a dynamic one across
    // the object's bases. It gives null when there is no target or when the target does not
    // implement the interface; the handlers test for that and drop the answer.
    return dynamic_cast<IRequestPermissionsEvent*>(target_.get());
}

void RuntimePermissions::OnNoPermissionsRoot() {
    Debug::Log("RuntimePermissions.OnNoPermissionsRoot()");
    // nullopt tells the target that this answer carries no list of permissions, unlike a result
    // message, which passes the parsed names.
    if (auto* t = Target()) t->Failure(std::nullopt);
}

void RuntimePermissions::OnAlreadyPermissionsRoot() {
    Debug::Log("RuntimePermissions.OnAlreadyPermissionsRoot()");
    if (auto* t = Target()) t->Success(std::nullopt);
}

void RuntimePermissions::OnRequestPermissionsResultRoot(const std::string& permissionResult) {
    Debug::Log("RuntimePermissions.OnRequestPermissionsResultRoot(string permissionResult) : " +
               permissionResult);
    std::vector<Permission> granted, refused;
    ParseResult(permissionResult, granted, refused);
    IRequestPermissionsEvent* t = Target();
    if (!t) return;
    // A single refusal makes the whole request a failure. The target then receives just the
    // refused permissions, and the granted ones are not passed on.
    if (!refused.empty())
        t->Failure(refused);
    else
        t->Success(granted);
}

void RuntimePermissions::OnRequestPermissionsErrorRoot(const std::string& error) {
    Debug::Log("RuntimePermissions.OnRequestPermissionsErrorRoot : " + error);
    if (auto* t = Target()) t->Failure(std::nullopt);
}

void RuntimePermissions::OnRequestPermissionsResultErrorRoot(const std::string& error) {
    Debug::Log("RuntimePermissions.OnRequestPermissionsResultErrorRoot : " + error);
    if (auto* t = Target()) t->Failure(std::nullopt);
}

// ---- controllers -------------------------------------------------------------------------

void PermissionControllerBase::Invoke(const std::vector<std::function<void()>>& list) {
    // The list is walked in place, so a callback must not add or remove entries of the list that
    // is being run. Empty function objects are skipped, as calling one would throw.
    for (const auto& fn : list)
        if (fn) fn();
}

void PermissionControllerBase::RequestPermissions(engine::Component* target, bool useDialog,
                                                  const std::string& title,
                                                  const std::string& message,
                                                  const std::string& button,
                                                  const std::vector<Permission>& permissions) {
    // While a request is unanswered, further ones are dropped, not queued. Success and Failure
    // reopen the gate, so an override of either has to clear isRuntime_ too.
    if (isRuntime_) return;
    // Set before the request goes out: if the answer came during the call, setting the flag
    // afterwards would undo its reset and block later requests.
    isRuntime_ = true;
    RuntimePermissions::RequestPermissions(target, useDialog, title, message, button, permissions);
}

void PermissionControllerBase::Success(const PermissionList&) {
    // Cleared before the callbacks run, so that a callback can start a new request straight away.
    isRuntime_ = false;
    Invoke(_successEvent);
}

void PermissionControllerBase::Failure(const PermissionList&) {
    isRuntime_ = false;
    Invoke(_failureEvent);
}

std::vector<std::optional<RuntimePermissionsDialog>> PermissionController::DefaultDialogs() {
    return {
        RuntimePermissionsDialog(
            "Japanese", "当アプリのご利用について",
            "Android6.0以上のバージョンで当アプリをご利用の場合、アクセス権限の許可が必要です。\r\n"
            "アクセス権限の許可がない場合、当アプリをご利用できませんのであらかじめご了承ください。"
            "\r\n"
            "アクセス権限の変更は端末の設定画面よりいつでも変更できます。",
            "次へ"),
        RuntimePermissionsDialog(
            "English", "Regarding the use of this app",
            "When using this app with Android 6.0 or later versions, access permission is "
            "required.\r\n"
            "Please note that this app cannot be used without access permission.\r\n"
            "Access permission can be changed in the device settings screen at any time.",
            "OK"),
    };
}

PermissionController::PermissionController() : _dialog(DefaultDialogs()) {}

void PermissionController::Awake() {
    if (_awake) RequestPermissions();
}

void PermissionController::OnEnable() {
    // With both flags on, this request is dropped while the one sent from Awake is still waiting
    // for its answer.
    if (_onEnable) RequestPermissions();
}

std::optional<RuntimePermissionsDialog> PermissionController::GetDialogFromLanguage(
    const std::string& language,
    const std::optional<std::vector<std::optional<RuntimePermissionsDialog>>>& dialogs) {
    // The match is exact and case-sensitive, and the first fitting entry wins. Empty slots in the
    // list are passed over, and the result is a copy, so later edits to the list do not change a
    // dialog already chosen.
    if (!dialogs) return std::nullopt;
    for (const auto& d : *dialogs)
        if (d && d->SystemLanguage() == language) return d;
    return std::nullopt;
}

void PermissionController::RequestPermissions() {
    const std::string language = engine::SystemInfo::systemLanguage();
    _useDialog = GetDialogFromLanguage(language, _dialog);
    // With the default texts, a device set to "French" finds no entry and falls back to "English".
    // When the system language already is the fallback language, a second search could find
    // nothing new and is left out.
    if (!_useDialog && _useDefaultDialog && language != _defaultDialogLanguage)
        _useDialog = GetDialogFromLanguage(_defaultDialogLanguage, _dialog);
    // The six-argument call is virtual, so a derived controller can still hold the dialog back.
    // Passing `this` makes the answer return to this controller's own Success or Failure.
    if (_useDialog)
        RequestPermissions(this, _use, _useDialog->Title(), _useDialog->Messsge(),
                           _useDialog->Button(), _permissions);
    else
        RequestPermissions(this, false, "", "", "", _permissions);
}

void PermissionController::Failure(const PermissionList&) {
    // Has to come before the retry below, which would otherwise be dropped as a request still
    // under way.
    isRuntime_ = false;
    Invoke(_failureEvent);
    // Asking again needs both _roop and a dialog found by the last request; without either one a
    // refusal ends the application. _useDialog counts here even if _use kept it from being shown.
    if (_roop && _useDialog)
        RequestPermissions();
    else
        engine::Application::Quit();
}

void PermissionControllerExtentions::Awake() {
    if (_awake) RequestPermissions();
}

void PermissionControllerExtentions::RequestPermissions(
    engine::Component* target, bool useDialog, const std::string& title, const std::string& message,
    const std::string& button, const std::vector<Permission>& permissions) {
    // Tested here as well as in the base class, so that a dropped request does not advance the
    // counter.
    if (isRuntime_) return;
    // With _invalidDialogCount at 1, the first request compares 0 >= 1 and goes without the
    // dialog; the second compares 1 >= 1 and may show it. The counter rises only after this test.
    const bool show = useDialog && _invalidDialogCounter >= _invalidDialogCount;
    PermissionController::RequestPermissions(target, show, title, message, button, permissions);
    ++_invalidDialogCounter;
}

void PermissionControllerExtentions::Success(const PermissionList&) {
    isRuntime_ = false;
    Invoke(_successEvent);
    const auto& scenes = SceneList();
    // The sign is tested before the cast, because a negative index would turn into a huge size_t.
    // The default index 1 picks "Start" from the list below.
    if (_nextScene >= 0 && static_cast<size_t>(_nextScene) < scenes.size())
        engine::SceneManager::LoadSceneAsync(scenes[static_cast<size_t>(_nextScene)]);
    else
        Debug::LogError("no scene at index " + std::to_string(_nextScene));
}

std::vector<std::string>& PermissionControllerExtentions::SceneList() {
    // Handed out by reference, so a caller can replace or extend the scenes; the index check in
    // Success uses the size at that moment.
    static std::vector<std::string> list{"Permission", "Start"};
    return list;
}

}  // namespace VL
