/*
 * Runs the support-mail form: fills it in the player's language, checks the Gmail entry and turns
 * the form into a mail link. SetText fills the form on enable and leaves the category to
 * LateUpdate through the lateUpdate flag and chosen_. Update compares the language with the one
 * last filled in and calls SetText again after a switch. OpenMailer asks MailLink for the link and
 * either opens it or, when it comes back empty, shows the refusal through GmailError.
 */
#include "shell/ContactManager.h"

#include <engine/SystemInfo.h>
#include <engine/UrlOpener.h>

#include <algorithm>
#include <cstdlib>

#include "data/SaveData.h"
#include "lib/Debug.h"
#include "lib/Utility.h"
#include "platform/android/DeviceData.h"
#include "ui/ShellLink.h"

namespace {

// Percent-encodes every character outside RFC 3986's unreserved set, byte by byte.
std::string Encode(const std::string& text) {
    return Vell::Android::UrlScheme::EscapeUriString(text);
}

// An address for the link: both sides of its "@" encoded, the "@" kept.
std::string EncodeAddress(const std::string& address) {
    const size_t at = address.rfind('@');
    if (at == std::string::npos) return Encode(address);
    return Encode(address.substr(0, at)) + "@" + Encode(address.substr(at + 1));
}

}  // namespace

ContactManager::ContactManager() {
    Message("SetText", &ContactManager::SetText);
    Message("OpenMailer", &ContactManager::OpenMailer);
    Message("GmailError", &ContactManager::GmailError);
}

std::string ContactManager::MAIL_ADRESS() {
    const char* v = std::getenv("DAIFUGO_SUPPORT_MAIL");
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return v ? v : "";
}

bool ContactManager::IsExample(const std::string& text) const {
    // Both languages count, whichever is active, since the field may still hold the example of the
    // language before a switch.
    return text == GMAIL_EXAMPLE_JP || text == GMAIL_EXAMPLE_EN;
}

bool ContactManager::EntryAccepted() const {
    const engine::UILabel* label = gmailLabel.get();
    // The label shows the example while the field is empty, so that text has to be refused too.
    // The emptiness test must come before text[0]. "@example.com" is refused because no user name
    // would be left of it.
    return label && !label->text.empty() && !IsExample(label->text) && label->text[0] != '@';
}

void ContactManager::Show(engine::UILabel* label, bool on) {
    if (label) label->gameObject()->SetActive(on);
}

// The two language queries can differ: the first picks the category list and the example, the
// second the messages. Both answers are remembered for Update to compare against.
void ContactManager::SetText() {
    const bool buttonsJp = Language::IsJapanese(true);
    buttonsJapanese_ = buttonsJp;
    textsJapanese_ = Language::IsJapanese(false);
    if (engine::UIPopupList* list = popupList.get()) {
        list->items = buttonsJp ? PopupListJP : PopupListEN;
        lateUpdate = true;
    }
    const char* example = buttonsJp ? GMAIL_EXAMPLE_JP : GMAIL_EXAMPLE_EN;
    if (engine::UIInput* in = gmailInput.get()) {
        // The example is the empty field's placeholder.
        if (IsExample(in->defaultText)) in->defaultText = example;
        in->UpdateLabel();
    }
    // Replaces an example only; an address the player has typed survives a language switch.
    if (engine::UILabel* l = gmailLabel.get(); l && IsExample(l->text)) l->text = example;
    if (engine::UILabel* e = errorLabel.get()) {
        e->text = textsJapanese_ ? "Gmailを入力してね！" : "Please enter the Gmail.";
        e->gameObject()->SetActive(false);
    }
    if (engine::UILabel* l = sentLabel.get()) {
        l->text = textsJapanese_ ? "メールを作成しました。\nメールアプリから送信してください。"
                                 : "Your mail is ready.\nPlease send it from your mail app.";
        l->gameObject()->SetActive(false);
    }
}

void ContactManager::Update() {
    // While the list is open, a tap on one of its items must not also press the button.
    if (yesCollider && popupList) yesCollider->SetEnabled(!engine::UIPopupList::isOpen());
    // A language switch while the form is open fills it in again.
    if (Language::IsJapanese(true) != buttonsJapanese_ ||
        Language::IsJapanese(false) != textsJapanese_) {
        // Read before SetText, which hides both messages; they are shown again afterwards.
        const bool errorShown = errorLabel && errorLabel->gameObject()->activeSelf();
        const bool sentShown = sentLabel && sentLabel->gameObject()->activeSelf();
        // The chosen category stays chosen, named in the new language.
        const std::vector<std::string>& names = buttonsJapanese_ ? PopupListJP : PopupListEN;
        // Looked up in the old language's list, before SetText changes buttonsJapanese_. "その他" is
        // found at index 1 and comes back as "Other"; an unknown text or a missing label falls
        // back to index 0.
        const auto found =
            std::find(names.begin(), names.end(), popupLabel ? popupLabel->text : std::string());
        SetText();
        chosen_ = found == names.end() ? 0 : static_cast<size_t>(found - names.begin());
        if (errorShown) errorLabel->gameObject()->SetActive(true);
        if (sentShown) sentLabel->gameObject()->SetActive(true);
    }
    // The refusal stands only while the entry is still one that would be refused.
    if (errorLabel && errorLabel->gameObject()->activeSelf() && EntryAccepted())
        Show(errorLabel.get(), false);
}

void ContactManager::LateUpdate() {
    if (!lateUpdate) return;
    lateUpdate = false;
    engine::UIPopupList* list = popupList.get();
    const size_t chosen = chosen_;
    // Used once, so the next opening of the form starts at the first category again.
    chosen_ = 0;
    if (!list || list->items.empty()) return;
    const std::string& item = list->items[chosen < list->items.size() ? chosen : 0];
    list->value = item;
    // MailLink reads the category from this label, so it has to match the list's value.
    if (engine::UILabel* l = popupLabel.get()) l->text = item;
}

// Besides composing the link, this writes the completed address back into the label and the input.
// EntryAccepted also guarantees that the label is not null.
std::string ContactManager::MailLink() {
    engine::UILabel* label = gmailLabel.get();
    if (!EntryAccepted()) return {};
    std::string user = label->text;
    user.resize(std::min(user.find('@'), user.size()));
    const std::string address = user + "@" + GMAIL_DOMAIN;
    label->text = address;
    if (engine::UIInput* in = gmailInput.get()) {
        in->value = address;  // whole, whatever the limit of the typed part
        in->UpdateLabel();
    }

    const bool jp = Language::IsJapanese(false);
    std::string subject = "Brimwater";
    std::string description;
    if (engine::UILabel* p = popupLabel.get()) {
        subject += " 【" + p->text + "】";
        const std::vector<std::string>& names =
            Language::IsJapanese(true) ? PopupListJP : PopupListEN;
        const std::vector<std::string>& texts = jp ? DescriptionJP : DescriptionEN;
        // The category is matched by its position, so the popup lists and the description lists
        // must keep the same order. A category without a description leaves that part empty.
        const auto found = std::find(names.begin(), names.end(), p->text);
        const size_t i = static_cast<size_t>(found - names.begin());
        if (found != names.end() && i < texts.size()) description = texts[i];
    }
    SaveData* s = SaveData::instance.get();
    std::string body =
        description + "\n\n" + (jp ? CAUTION_STATEMENT_JP : CAUTION_STATEMENT_EN) + "\n";
    body += "Gmail    : " + address + "\n";
    body += "ID       : " + (s ? s->data.resisteredId.value_or("") : std::string()) + "\n";
    body += "Ver      : " + engine::SystemInfo::version() + "\n";
    body += "OS       : " + engine::SystemInfo::operatingSystem() + "\n";
    body += "Device   : " + Utility::DeviceModel() + "\n";
    body += "Language : " + engine::SystemInfo::systemLanguage() + "\n";
    return "mailto:" + EncodeAddress(MAIL_ADRESS()) + "?subject=" + Encode(subject) +
           "&body=" + Encode(body);
}

void ContactManager::OpenMailer() {
    const std::string link = MailLink();
    if (link.empty()) {
        GmailError();
        return;
    }
    if (MAIL_ADRESS().empty())
        Debug::LogWarning("no support address configured (DAIFUGO_SUPPORT_MAIL)");
    engine::UrlOpener::Open(link);
    Show(errorLabel.get(), false);
    Show(sentLabel.get(), true);
}

// Also reached by message. The tween is rewound first, so that a repeated refusal plays it again
// from the start.
void ContactManager::GmailError() {
    Show(sentLabel.get(), false);
    if (engine::UILabel* e = errorLabel.get()) e->gameObject()->SetActive(true);
    if (engine::TweenScale* t = errorTween.get()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}
