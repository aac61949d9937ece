/*
 * Builds the account dialogs as object trees and hands each one's widgets to the component that
 * runs it. Every dialog comes from TopDialog, which adds a shade behind it, and is then filled by
 * the small input, caption and value helpers. A button carries a target object and a method name,
 * so at a touch control passes by name either to the component (SaveUserName,
 * DeviceExecuteDeviceChange, OpenMailer) or to the window's own Close. The name and transfer
 * builders return their component, the contact builder its window.
 */
#include "scenes/AccountScreens.h"

#include <engine/UITweener.h>
#include <engine/Widgets.h>

#include <string>

#include "modes/ScreenParts.h"
#include "shell/ContactManager.h"
#include "shell/DeviceChangeCode.h"
#include "shell/NameInputWindow.h"
#include "ui/MessageWindow.h"

using engine::GameObject;
using engine::Vector3;
using namespace screen_parts;

namespace {

// The transfer's wait window adds 3 to this and its error window 5. A shade sits one below its own
// dialog, so the steps must be at least 2: the wait window at 93 has its shade at 92, still over
// the panels at 90.
constexpr int kDepth = 90;  // above the settings dialog

// A dialog over everything beneath it: a shade that takes the touches while it is open.
MessageWindow* TopDialog(GameObject* root, const std::string& name, int width, int height,
                         const std::string& titleJp = {}, const std::string& titleEn = {},
                         int depth = kDepth) {
    MessageWindow* w = Dialog(root, name, width, height, titleJp, titleEn, depth);
    // The shade hangs on the dialog's outer object with a panel of its own at depth - 1. That puts
    // it behind the dialog's content but in front of whatever has a lower depth.
    GameObject* shade = Object(w->gameObject(), "Fillter");
    shade->AddComponent<engine::UIPanel>()->depth = depth - 1;
    Sprite(shade, "Shade", "fillter", {}, 480, 800, 0)->color = engine::Color{0, 0, 0, 0.45f};
    // The collider spans the full 480 by 800 picture rather than the dialog's box, because touches
    // beside the dialog have to land here instead of on the buttons beneath.
    shade->AddComponent<engine::BoxCollider>()->size = {480, 800, 0};
    // If it were left active, the collider would swallow every touch on the screen while the
    // dialog is still closed.
    shade->SetActive(false);
    w->fillter = shade;
    return w;
}

// A text input in a light frame; its label shows the typed text (or the placeholder).
engine::UIInput* TextInput(GameObject* parent, const std::string& name, Vector3 pos, int width,
                           int limit) {
    // Frame, collider and input share one object, so a touch anywhere on the frame reaches the
    // input.
    GameObject* go = Sprite(parent, name, "input_frame", pos, width, 48, 3)->gameObject();
    go->AddComponent<engine::BoxCollider>()->size = {static_cast<float>(width), 48, 0};
    auto* in = go->AddComponent<engine::UIInput>();
    // The label is 20 narrower than the frame, which leaves 10 free on each side: a 340 wide input
    // gets a 320 wide label.
    in->label = FittedLabel(go, "Label", {}, width - 20, 40, 22, 4);
    in->characterLimit = limit;
    in->UpdateLabel();  // the input's own colours from the start
    return in;
}

// A caption in ink, shrunk to its box.
engine::UILabel* Caption(GameObject* parent, const std::string& name, Vector3 pos, int width,
                         int fontSize = 20) {
    return FittedLabel(parent, name, pos, width, 32, fontSize, 3);
}

// A text from the server or the record, shown as it is (no colour tags).
engine::UILabel* Value(GameObject* parent, const std::string& name, Vector3 pos, int width,
                       int fontSize = 26) {
    engine::UILabel* l = FittedLabel(parent, name, pos, width, 38, fontSize, 3);
    l->supportEncoding = false;
    return l;
}

}  // namespace

namespace scenes {

// The component and its MessageWindow sit on the same object, so both buttons have the same target
// and differ only in the method they name.
NameInputWindow* BuildNameInputWindow(GameObject* root) {
    MessageWindow* w = TopDialog(root, "NameInputWindow", 420, 300);
    GameObject* panel = w->window.get();
    auto* n = w->gameObject()->AddComponent<NameInputWindow>();
    n->window = w;
    n->titleText = Caption(panel, "Title", {0, 95, 0}, 360, 26);
    n->inputName = TextInput(panel, "InputName", {0, 10, 0}, 340, 10);
    Button(panel, "OkButton", "bt_decision", {-95, -90, 0}, {{n->gameObject(), "SaveUserName"}}, {},
           160, 60);
    Button(panel, "CloseButton", "bt_close", {95, -90, 0}, {{w->gameObject(), "Close"}}, {}, 160,
           60);
    return n;
}

// No close button is added here: SaveUserName behind the OK button is the one way out this builder
// provides.
NameInputWindowOld* BuildNameInputWindowOld(GameObject* root) {
    MessageWindow* w = TopDialog(root, "NameInputWindowOld", 420, 280);
    GameObject* panel = w->window.get();
    auto* n = w->gameObject()->AddComponent<NameInputWindowOld>();
    n->window = w;
    // The caption becomes the window's own `textMesh`, not a title field of the component as in
    // the dialog above.
    w->textMesh = Caption(panel, "Text", {0, 85, 0}, 360, 24);
    n->inputName = TextInput(panel, "InputName", {0, 5, 0}, 340, 10);
    Button(panel, "OkButton", "bt_ok", {0, -85, 0}, {{n->gameObject(), "SaveUserName"}}, {}, 160,
           60);
    return n;
}

DeviceChangeCode* BuildDeviceChangeCode(GameObject* root) {
    // One component on this holder runs four windows, which are all children of it. The decision
    // button therefore targets the holder, while each close button targets its own window.
    GameObject* holder = Object(root, "DeviceChangeCode");
    auto* d = holder->AddComponent<DeviceChangeCode>();
    const char* titleJp = "データ引き継ぎ";
    const char* titleEn = "Game data at device change";

    // The new device: the two codes typed in.
    MessageWindow* change = TopDialog(holder, "ChangeWindow", 440, 480, titleJp, titleEn);
    GameObject* cp = change->window.get();
    d->changeWindow = change;
    // Both caption lists gather one label from each code window, in the order of these calls:
    // index 0 is the entry window's, index 1 the issued-code window's.
    d->invitaionDesLabelList.emplace_back(Caption(cp, "InvitationCaption", {0, 150, 0}, 360));
    d->uiInputInvitationCode = TextInput(cp, "InvitationInput", {0, 105, 0}, 320, 12);
    d->exampleInvitationLabel = Caption(cp, "InvitationExample", {0, 65, 0}, 320, 18);
    d->changeDesLabelList.emplace_back(Caption(cp, "ChangeCaption", {0, 20, 0}, 360));
    d->uiInputChangeCode = TextInput(cp, "ChangeInput", {0, -25, 0}, 320, 12);
    d->exampleChangeLabel = Caption(cp, "ChangeExample", {0, -65, 0}, 320, 18);
    Button(cp, "DecisionButton", "bt_decision", {-95, -170, 0},
           {{holder, "DeviceExecuteDeviceChange"}}, {}, 160, 60);
    Button(cp, "CloseButton", "bt_close", {95, -170, 0}, {{change->gameObject(), "Close"}}, {}, 160,
           60);

    // The old device: the issued takeover code, the invitation code and the expiry.
    MessageWindow* code = TopDialog(holder, "CodeWindow", 440, 460, titleJp, titleEn);
    GameObject* kp = code->window.get();
    d->codeWindow = code;
    d->changeDesLabelList.emplace_back(Caption(kp, "ChangeCaption", {0, 140, 0}, 360));
    d->changeCodeLabel = Value(kp, "ChangeCode", {0, 100, 0}, 360, 30);
    d->invitaionDesLabelList.emplace_back(Caption(kp, "InvitationCaption", {0, 50, 0}, 360));
    d->invitationCodeLabel = Value(kp, "InvitationCode", {0, 10, 0}, 360, 30);
    d->expirationDateDesLabel = Caption(kp, "ExpirationCaption", {0, -40, 0}, 360);
    d->expirationDateLabel = Value(kp, "ExpirationDate", {0, -80, 0}, 360, 22);
    Button(kp, "CloseButton", "bt_close", {0, -165, 0}, {{code->gameObject(), "Close"}}, {}, 160,
           60);

    // Refusals and failures.
    MessageWindow* error = TopDialog(holder, "ErrorWindow", 400, 240, {}, {}, kDepth + 5);
    GameObject* ep = error->window.get();
    d->errorWindow = error;
    d->errorLabel = FittedLabel(ep, "ErrorText", {0, 35, 0}, 340, 80, 24, 3);
    d->errorLabel->maxLineCount = 2;
    Button(ep, "OkButton", "bt_ok", {0, -65, 0}, {{error->gameObject(), "Close"}}, {}, 160, 60);

    // While a request is on its way: a notice without buttons, over the panels.
    MessageWindow* wait = TopDialog(holder, "WaitWindow", 360, 160, {}, {}, kDepth + 3);
    d->waitWindow = wait;
    d->waitLabel = FittedLabel(wait->window.get(), "WaitText", {}, 300, 60, 26, 3);
    return d;
}

MessageWindow* BuildContactForm(GameObject* root) {
    MessageWindow* w = TopDialog(root, "ContactWindow", 440, 500, "お問い合わせ", "Contact");
    GameObject* panel = w->window.get();
    // The component belongs on the panel, not on the dialog's outer object: the form is filled in
    // when the panel opens, and the send button below names the panel as its target.
    auto* c = panel->AddComponent<ContactManager>();

    // The category chooser: a box that unfolds its choices below it.
    GameObject* box = Sprite(panel, "Category", "popup_box", {0, 130, 0}, 320, 48, 3)->gameObject();
    box->AddComponent<engine::BoxCollider>()->size = {320, 48, 0};
    auto* list = box->AddComponent<engine::UIPopupList>();
    list->rowSprite = "popup_row";
    list->rowTextColor = kInk;
    // The unfolded choices hang down over the mail field and the labels of this form, so the list
    // draws at 100, above the dialog's own 90.
    list->depth = kDepth + 10;
    c->popupList = list;
    c->popupLabel = FittedLabel(box, "Label", {}, 280, 40, 22, 4);
    c->popupLabel->color = engine::Color::white();
    list->textLabel = c->popupLabel;

    // The field takes only the part before the @, since the domain stands beside it as a fixed
    // caption. Code that needs the full address has to join the two.
    GameObject* gmail = Object(panel, "Gmail", {0, 40, 0});
    engine::UIInput* in = TextInput(gmail, "GmailInput", {-40, 0, 0}, 240, 30);
    in->defaultText = ContactManager::GMAIL_EXAMPLE_JP;
    // TextInput refreshed the label before this example text was set, so a second refresh is
    // needed for it to appear.
    in->UpdateLabel();
    c->gmailInput = in;
    c->gmailLabel = in->label;
    engine::UILabel* domain = Caption(gmail, "Domain", {125, 0, 0}, 110, 20);
    domain->text = std::string("@") + ContactManager::GMAIL_DOMAIN;

    engine::UILabel* error = FittedLabel(panel, "ErrorLabel", {0, -20, 0}, 340, 36, 22, 3);
    error->color = engine::Color{0.85f, 0.1f, 0.1f, 1};
    auto* tween = error->gameObject()->AddComponent<engine::TweenScale>();
    tween->from = {1.3f, 1.3f, 1};
    tween->to = {1, 1, 1};
    tween->duration = 0.25f;
    // Kept off so that it does not play on an empty label while the form is being built. When
    // started, it shrinks the refusal from 1.3 times its size to normal in a quarter of a second.
    tween->SetEnabled(false);
    c->errorLabel = error;
    c->errorTween = tween;
    // Where the refusal shows, the word that the mail went to the mail program.
    engine::UILabel* sent = FittedLabel(panel, "SentLabel", {0, -50, 0}, 360, 64, 20, 3);
    sent->color = engine::Color{0.1f, 0.45f, 0.2f, 1};
    // The two message boxes overlap, the error reaching from y -38 to -2 and this one from -82 to
    // -18, so only one of them can be shown at a time.
    sent->gameObject()->SetActive(false);
    c->sentLabel = sent;

    TouchMessage* yes = Button(panel, "SendButton", "bt_send", {-95, -170, 0},
                               {{panel, "OpenMailer"}}, {}, 160, 60);
    // With this collider off, the send button takes no touches although it stays visible.
    c->yesCollider = yes->gameObject()->GetComponent<engine::BoxCollider>();
    Button(panel, "CloseButton", "bt_close", {95, -170, 0}, {{w->gameObject(), "Close"}}, {}, 160,
           60);
    return w;
}

}  // namespace scenes
