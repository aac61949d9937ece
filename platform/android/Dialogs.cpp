/*
 * Turns dialog requests from game code into positional argument lists for the Java side, in two
 * generations of bridge. The newer static calls accept either a record or loose values. The record
 * form unpacks itself into the loose form, which checks that the bridge may be used and then sends
 * a single "show". The older path goes from a scene component's fields through a manager singleton
 * to the plugin, with the icon as decimal text. Game objects cross over by name only, an absent
 * one as an empty string. Requests that fail a guard are dropped without a result for the caller.
 */
#include "platform/android/Dialogs.h"

#include "lib/Debug.h"

namespace Vell::Android {

namespace {

// Buttons without a receiving object are normal, so null becomes an empty name here and the
// callers need no check of their own.
std::string NameOf(engine::GameObject* go) {
    return go ? go->name() : std::string();
}

}  // namespace

// A missing entry adds its separator even at the start, while a present one adds it only after
// earlier text. So {"a", missing, "b"} grows as "a", "a_", "a__b", and {missing, "a"} gives "__a".
// A missing list and an empty list both give an empty string.
std::string AlertDialog::Join(const std::optional<std::vector<std::optional<std::string>>>& list) {
    std::string out;
    if (!list) return out;
    for (const auto& e : *list) {
        if (!e) {
            out += Split;
        } else {
            if (!out.empty()) out += Split;
            out += *e;
        }
    }
    return out;
}

void AlertDialog::Show(const Paramater* p) {
    if (!p) return;
    // An absent button becomes a default one: empty text, method and value, and a null entity that
    // NameOf later turns into an empty name. The argument count therefore stays the same however
    // many buttons are set.
    auto part = [](const std::optional<Paramater::Button>& b) {
        return b ? *b : Paramater::Button();
    };
    // These are copies, and their entity references live until the end of the function, so the raw
    // pointers taken with get() below come from objects that outlast the call.
    const Paramater::Button pos = part(p->positiveButton), neu = part(p->neutralButton),
                            neg = part(p->negativeButton);
    Show(p->icon, p->title, p->message, pos.text, pos.entity.get(), pos.method, pos.value, neu.text,
         neu.entity.get(), neu.method, neu.value, neg.text, neg.entity.get(), neg.method, neg.value,
         p->params);
}

void AlertDialog::Show(R::drawable icon, const std::string& title, const std::string& message,
                       const std::string& positiveText, engine::GameObject* positiveEntity,
                       const std::string& positiveMethod, const std::string& positiveValue,
                       const std::string& neutralText, engine::GameObject* neutralEntity,
                       const std::string& neutralMethod, const std::string& neutralValue,
                       const std::string& negativeText, engine::GameObject* negativeEntity,
                       const std::string& negativeMethod, const std::string& negativeValue,
                       const std::optional<std::vector<std::optional<std::string>>>& params) {
    if (Skip() || !ExistJavaObject()) return;
    // The order is the contract with the Java method: icon, title and message, then text, entity
    // name, method and value for the positive, neutral and negative button, then the joined
    // extras. That makes 16 values; adding or moving one needs the same change on the Java side.
    Call("show", {static_cast<int>(icon), title, message, positiveText, NameOf(positiveEntity),
                  positiveMethod, positiveValue, neutralText, NameOf(neutralEntity), neutralMethod,
                  neutralValue, negativeText, NameOf(negativeEntity), negativeMethod, negativeValue,
                  Join(params)});
}

void ProgressDialog::Show(const Paramater* p) {
    if (p) Show(p->icon, p->title, p->message);
}

void ProgressDialog::Show(R::drawable icon, const std::string& title, const std::string& message) {
    // Leaving here keeps isShow as it was, so IsShow() tells whether a request got past the
    // guards, not whether a dialog is visible on the screen.
    if (Skip() || !ExistJavaObject()) return;
    Call("show", {static_cast<int>(icon), title, message});
    *isShow = true;
}

void ProgressDialog::Close() {
    // isShow is not consulted, so "close" is sent even when no earlier Show was recorded. The flag
    // drops only after the call has been made.
    if (Skip() || !ExistJavaObject()) return;
    Call("close", {});
    *isShow = false;
}

}  // namespace Vell::Android

namespace Vellora::Android::Dialog {

void DialogManager::OpenDialog(const std::string& title, const std::string& text,
                               const std::string& positiveText, const std::string& positiveEntity,
                               const std::string& positiveMethod, const std::string& neutralText,
                               const std::string& neutralEntity, const std::string& neutralMethod,
                               const std::string& negativeText, const std::string& negativeEntity,
                               const std::string& negativeMethod, const std::string& icon,
                               const std::string& parameter) {
    // Unlike the newer alert, a button here has no value of its own: three strings per button
    // (text, entity, method), and one parameter at the end for the whole dialog. Thirteen strings
    // in all, matched by position.
    CallStaticAction("openDialog", {title, text, positiveText, positiveEntity, positiveMethod,
                                    neutralText, neutralEntity, neutralMethod, negativeText,
                                    negativeEntity, negativeMethod, icon, parameter});
}

void DialogManager::CloseDialog() {
    CallStaticAction("closeDialog", {});
}

void DialogManager::CloseAllDialog() {
    CallStaticAction("closeAllDialog", {});
}

// Shared lookup for Open, Close and CloseAll. Null means that no manager instance exists; this is
// logged here, so the callers just do nothing.
DialogManager* SimpleDialog::Manager() {
    DialogManager* m = DialogManager::Instance();
    if (!m) Debug::Log("Vellora.Android.Dialog.DialogManager.Instanceが生成されていません。");
    return m;
}

void SimpleDialog::Open() {
    DialogManager* m = Manager();
    if (!m) return;
    auto name = [](const engine::Ref<engine::GameObject>& go) {
        return go ? go->name() : std::string();
    };
    // The plugin takes the icon as decimal text, so ic_dialog_alert would go out as "17301543".
    // The entity names are read at this moment, so a later rename of an object does not reach a
    // dialog that is already open.
    m->OpenDialog(title, text, positiveText, name(positiveEntity), positiveMethod, neutralText,
                  name(neutralEntity), neutralMethod, negativeText, name(negativeEntity),
                  negativeMethod, std::to_string(icon ? static_cast<int>(*icon) : 0), parameter);
}

void SimpleDialog::Close() {
    if (DialogManager* m = Manager()) m->CloseDialog();
}

void SimpleDialog::CloseAll() {
    if (DialogManager* m = Manager()) m->CloseAllDialog();
}

void SimpleDialog::CheckOpen() {
    if (!open) return;
    // Start, OnEnable and Update all come through here, so the flag is cleared before opening to
    // get one dialog per request. The request is used up even when Open finds no manager.
    open = false;
    Open();
}

void SimpleDialog::CheckAutoClose() {
    if (!autoClose) return;
    // OnDisable and OnDestroy can both follow each other on teardown; clearing the flag first
    // makes the second call do nothing. It works once per setting, and it closes every plugin
    // dialog, not just the one this component opened.
    autoClose = false;
    CloseAll();
}

}  // namespace Vellora::Android::Dialog

namespace Vellora::Android {

void AppExitDialog::Awake() {
    // A component that fails the instance check stops before it is kept across scenes and before
    // it sends anything to the plugin.
    if (!CheckExistInstance()) return;
    engine::DontDestroyOnLoad(gameObject());
    // isCreate belongs to this component and lets "Create" go out once for it, even if Awake is
    // run again.
    if (isCreate) return;
    isCreate = true;
    CallStaticAction("Create", {id});
}

void AppExitDialog::Open(const std::string& positiveText, const std::string& positiveEntity,
                         const std::string& positivelMethod, const std::string& parameter,
                         const std::string& neutralText, const std::string& negativeText,
                         const std::string& neutralURL) {
    if (!GetPlugin()) return;
    // The id is the same one that Awake passed to "Create", so it must not change between the two
    // calls. The neutral button's URL comes last, apart from its text.
    CallStaticAction("Open", {id, positiveText, positiveEntity, positivelMethod, parameter,
                              neutralText, negativeText, neutralURL});
}

}  // namespace Vellora::Android
