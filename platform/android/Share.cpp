/*
 * Sends share texts to Twitter or LINE by URL scheme and pays a life for a share that the server
 * has counted. A click checks that the app is installed and opens it with the text, a game object
 * and the name of the message for the reply. On the reply, the reward buttons send a report to the
 * server, and the server's answer decides in ShareReward between a life, a notice and an error
 * text. NormalTweetButton skips the report: it shows the thanks window and can notify another
 * object.
 */
#include "platform/android/Share.h"

#include "data/SaveData.h"
#include "lib/Global.h"
#include "net/VellWebService.h"
#include "platform/android/AndroidLink.h"
#include "platform/android/DeviceData.h"
#include "ui/MessageWindow.h"
#include "ui/ShellLink.h"

namespace Vell::Android {

void TwitterManager::Tweet(const std::string& text, engine::GameObject* entity,
                           const std::string& methodName) {
    if (UrlScheme::Instance()) UrlScheme::Open(TweetUrl, text, entity, methodName);
}

bool TwitterManager::IsExistApplication() {
    // The package name is tried first; the lookup by application name runs only when that finds
    // nothing.
    return UserData::IsExistApplicationFromPackageName("com.twitter.android") ||
           UserData::IsExistApplicationFromApplicationName("twitter");
}

std::string TwitterManager::DeviceId() {
    std::string id = UserData::DeviceId();
    // The MAC address stands in when the device id is empty, so the result can be either kind of
    // identifier.
    return id.empty() ? UserData::MacAddress() : id;
}

void LineManager::SendMessage(const std::string& text, engine::GameObject* entity,
                              const std::string& methodName) {
    if (UrlScheme::Instance()) UrlScheme::Open(SendMessageUrl, text, entity, methodName);
}

bool LineManager::IsExistApplication() {
    return UserData::IsExistApplicationFromPackageName("jp.naver.line.android") ||
           UserData::IsExistApplicationFromApplicationName("line");
}

TweetButton::TweetButton() {
    Message("OnClick", &TweetButton::OnClick);
}

void TweetButton::Awake() {
    // A target set beforehand is kept. Otherwise the reply goes to the button's own object, where
    // a derived button can handle it under the name held in `method`.
    if (!target) target = gameObject();
}

void TweetButton::OnClick() {
    TwitterManager::Tweet(text, target.get(), method);
}

LineSendMessageButton::LineSendMessageButton() {
    Message("OnClick", &LineSendMessageButton::OnClick);
}

void LineSendMessageButton::Awake() {
    if (!target) target = gameObject();
}

void LineSendMessageButton::OnClick() {
    LineManager::SendMessage(text, target.get(), method);
}

}  // namespace Vell::Android

// ---- rewards ------------------------------------------------------------------------------

namespace {

// The share's message window: an app that is not installed, a share that went out, a life.
void Tell(engine::UILabel* label, MessageWindow* window, const std::string& text) {
    // Label and window are each optional. The text is set first, so the window opens with the new
    // message already in place.
    if (label) label->text = text;
    if (window) window->SetOpenFlag(true);
}

void ShowNotInstalled(engine::UILabel* label, MessageWindow* window) {
    Tell(label, window, Language::Pick("インストールしてないよ！", "Not installed!"));
}

using Callback = Vell::JsonOperation::Callback;
using Send = Vell::Operation (*)(const std::string&, int, Callback, Callback, Callback);

// The share's report to the second server by `send`, its answer handled by the button while it
// lives; without a request layer the report cannot go out at all.
template <class Button>
void Report(Button* button, Send send) {
    // The answer may come after the button has been destroyed, so the callbacks hold a Ref and
    // look the button up again; a captured raw pointer could dangle by then.
    engine::Ref<Button> self(button);
    const Vell::Operation op = send(
        Global::deviceId, button->type,
        [self](Vell::JsonOperation& r) {
            if (Button* b = self.get()) b->Success(r);
        },
        [self](Vell::JsonOperation&) {
            if (Button* b = self.get()) b->Failure();
        },
        nullptr);
    // An empty operation means that no request was started, so the failure is shown directly here
    // instead of through a callback.
    if (!op) button->Failure();
}

}  // namespace

// The leading :: selects the free function above, since the plain name would find this member
// itself.
void ShareReward::ShowNotInstalled() const {
    ::ShowNotInstalled(errorLabel.get(), errorWindow.get());
}

void ShareReward::Success(Vell::JsonOperation& report) const {
    const auto* answer = report.GetJson<Vell::UtilityJsonObject>();
    if (!answer) {
        Failure();
        return;
    }
    // Only type 0 with a positive limit can earn a life; other shares end in the plain "Shared!"
    // text.
    const bool pays = type == 0 && limit > 0;
    // With limit 3, counts 1, 2 and 3 each pay a life and 4 brings the notice that today's lives
    // are used up. A count of 0 or less pays nothing and falls through to "Shared!".
    if (pays && answer->count > 0 && answer->count <= limit) {
        PresentIncentive();
    } else if (pays && answer->count > limit) {
        Tell(errorLabel.get(), errorWindow.get(),
             Language::Pick("今日のシェアのライフは\nもうゲットしたよ！",
                            "You already got a life\nfor sharing today."));
    } else {
        Tell(errorLabel.get(), errorWindow.get(), Language::Pick("シェアしました！", "Shared!"));
    }
}

void ShareReward::Failure() const {
    Tell(errorLabel.get(), errorWindow.get(),
         Language::Pick("通信に失敗しました。\nライフをゲットできません。",
                        "Could not reach the server.\nNo life for this share."));
}

void ShareReward::PresentIncentive() const {
    // Repeats the type test so that the method pays nothing for other types, whoever calls it.
    if (type != 0) return;
    SaveData* save = SaveData::instance.get();
    if (!save) return;
    save->data.chancePoint += 1;  // also beyond the life maximum
    // Saved before the message appears, so the life is handed to storage by the time the player
    // reads about it.
    save->Save();
    Tell(errorLabel.get(), errorWindow.get(),
         Language::Pick("シェアありがとう！\nライフを1つゲット！",
                        "Thanks for sharing!\nYou got a life!"));
}

TweetButtonCustom::TweetButtonCustom() {
    // Has to match the message name registered below, because the reply is sent to the target
    // under this name.
    method = "TweetResult";
    Message("OnClick", &TweetButtonCustom::OnClick);
    Message("TweetResult", &TweetButtonCustom::TweetResult);
}

void TweetButtonCustom::Update() {
    // Runs on each Update, so text set on this label from elsewhere is soon replaced.
    if (engine::UILabel* l = buttonLabel.get()) l->text = Language::Pick("つぶやく", "Tweet");
}

void TweetButtonCustom::OnClick() {
    if (!Vell::Android::TwitterManager::IsExistApplication()) {
        ShowNotInstalled();
        return;
    }
    // The English text has to be in place before the base OnClick, which sends whatever `text`
    // holds.
    if (!Language::IsJapanese(false)) text = textEn;
    TweetButton::OnClick();
}

void TweetButtonCustom::TweetResult(const std::string& result) {
    // Only the exact reply "-1" is reported to the server. Any other result ends here, with
    // neither a message nor a life.
    if (result == "-1") Report(this, &Vell::TwitterService::Tweet);
}

LineSendMessageButtonCustom::LineSendMessageButtonCustom() {
    method = "LineResult";
    Message("OnClick", &LineSendMessageButtonCustom::OnClick);
    Message("LineResult", &LineSendMessageButtonCustom::LineResult);
}

void LineSendMessageButtonCustom::Start() {
    // The LINE button is for Japanese players only.
    if (!Language::IsJapanese(false)) gameObject()->SetActive(false);
}

void LineSendMessageButtonCustom::Update() {
    if (engine::UILabel* l = buttonLabel.get()) l->text = Language::Pick("トーク", "Talk");
}

void LineSendMessageButtonCustom::OnClick() {
    if (!Vell::Android::LineManager::IsExistApplication()) {
        ShowNotInstalled();
        return;
    }
    LineSendMessageButton::OnClick();
}

void LineSendMessageButtonCustom::LineResult(const std::string&) {
    // Every answer of the LINE app counts as a share.
    Report(this, &Vell::LineService::SendMessage);
}

NormalTweetButton::NormalTweetButton() {
    Message("OnClick", &NormalTweetButton::OnClick);
    Message("TweetSuccses", &NormalTweetButton::TweetSuccses);
}

void NormalTweetButton::Start() {
    // With InputFlag on, the text goes into both the input field and the label, because OnClick
    // later reads the label to pick up what the player typed. With it off, `text` is sent as it
    // stands.
    if (!InputFlag) return;
    if (engine::UIInput* in = input.get()) in->SetValue(text);
    if (engine::UILabel* l = textLabel.get()) l->text = text;
}

void NormalTweetButton::OnClick() {
    const std::string shared = InputFlag && textLabel ? textLabel->text : text;
    // LINE is used only when ResultSocialLine() is true and twitterOnly is off; every other
    // combination goes to Twitter. The install check below then asks for the chosen app alone,
    // with no switch to the other one.
    const bool twitter = !Vell::Android::AndroidLink::ResultSocialLine() || twitterOnly;
    if (twitter ? Vell::Android::TwitterManager::IsExistApplication()
                : Vell::Android::LineManager::IsExistApplication()) {
        if (twitter)
            Vell::Android::TwitterManager::Tweet(shared, gameObject(), "TweetSuccses");
        else
            Vell::Android::LineManager::SendMessage(shared, gameObject(), "TweetSuccses");
        return;
    }
    ShowNotInstalled(errorLabel.get(), errorWindow.get());
}

void NormalTweetButton::TweetSuccses() {
    // The other app has answered: the player sees that the share went out.
    Tell(errorLabel.get(), errorWindow.get(), Language::Pick("シェアしました！", "Shared!"));
    // Passing the news on is optional: it needs a target that still exists and a method name. It
    // comes after the window has been opened.
    if (engine::GameObject* t = target.get(); t && !methodName.empty()) t->SendMessage(methodName);
}
