#pragma once
// The support-mail form: the player picks a category and types a Gmail user name; the form
// composes a "mailto:" link (subject with the category, a description template, the Gmail
// address, the contact id and the device's details) and hands it to the URL opener. Every part
// of the link is percent-encoded, so no typed or configured text can add header fields.
//
// The support address is configuration: DAIFUGO_SUPPORT_MAIL. Without it the link names no
// recipient and the mail program asks for one.
#include <engine/Object.h>
#include <engine/UITweener.h>
#include <engine/Widgets.h>

#include <string>
#include <vector>

class ContactManager : public engine::Component {
public:
    static constexpr const char* CAUTION_STATEMENT_JP =
        "---------以下の内容はそのままで---------\n";
    static constexpr const char* CAUTION_STATEMENT_EN = "---------Please do not change---------\n";
    static constexpr const char* GMAIL_DOMAIN = "gmail.com";
    // The example entries shown in the Gmail field while it is empty.
    static constexpr const char* GMAIL_EXAMPLE_JP = "例：taro.brimwater";
    static constexpr const char* GMAIL_EXAMPLE_EN = "e.g.：taro.brimwater";
    // The support address from the configuration (empty when none is set).
    static std::string MAIL_ADRESS();

    engine::Ref<engine::UIPopupList> popupList;
    engine::Ref<engine::UILabel> popupLabel;
    engine::Ref<engine::UIInput> gmailInput;
    engine::Ref<engine::UILabel> gmailLabel;
    engine::Ref<engine::UILabel> errorLabel;
    // Shown once a mail has been composed and handed to the mail program (optional).
    engine::Ref<engine::UILabel> sentLabel;
    engine::Ref<engine::TweenScale> errorTween;
    engine::Ref<engine::BoxCollider> yesCollider;
    std::vector<std::string> PopupListJP{"バグ報告", "その他"};
    std::vector<std::string> PopupListEN{"Bug report", "Other"};
    std::vector<std::string> DescriptionJP{
        "どのようなバグですか？\n・\n\nどのタイミングで発生しましたか？\n・\n\nその他ご自由に入力し"
        "て"
        "ください。\n・",
        "ご自由に入力してください。\n・"};
    std::vector<std::string> DescriptionEN{
        "Please enter bug info.\n・\n\nWhat kind occurred in the situation?\n・\n\nPlease enter "
        "free "
        "text.\n・",
        "Please enter free text.\n・"};
    bool lateUpdate = false;

    ContactManager();

    void SetText();
    void OpenMailer();
    void GmailError();
    // The link OpenMailer opens, or empty when the Gmail entry is refused.
    std::string MailLink();

    void OnEnable() override { SetText(); }
    void Update() override;
    void LateUpdate() override;

private:
    bool IsExample(const std::string& text) const;
    // Whether the Gmail entry would be taken: not empty, not the example, not starting with "@".
    bool EntryAccepted() const;
    static void Show(engine::UILabel* label, bool on);
    bool buttonsJapanese_ = true;
    bool textsJapanese_ = true;
    size_t chosen_ = 0;  // the category shown after the next fill-in (0 the first)
};
