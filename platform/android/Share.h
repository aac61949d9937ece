#pragma once
// Share buttons: a prepared text posted to Twitter or sent as a LINE message through the
// URL-scheme bridge, which opens the other app and later answers the button's object by a
// named message. The reward buttons report a completed share to the second server
// application (Vell::TwitterService, Vell::LineService) and pay one life when the server's
// share count is inside their limit. Each button's message window (`errorWindow`) tells of an
// app that is not installed, of a paid life and, for the result's share, of a share that went
// out.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <string>

class MessageWindow;

namespace Vell {
class JsonOperation;
}  // namespace Vell

namespace Vell::Android {

struct TwitterManager {
    static constexpr const char* TweetUrl = "twitter://post?message=";
    static void Tweet(const std::string& text, engine::GameObject* entity,
                      const std::string& methodName);
    static bool IsExistApplication();
    static std::string DeviceId();
};

struct LineManager {
    static constexpr const char* SendMessageUrl = "line://msg/text/";
    static void SendMessage(const std::string& text, engine::GameObject* entity,
                            const std::string& methodName);
    static bool IsExistApplication();
    static std::string DeviceId() { return TwitterManager::DeviceId(); }
};

class TweetButton : public engine::Component {
public:
    std::string text;
    engine::Ref<engine::GameObject> target;  // this object when the scene leaves it empty
    std::string method;

    TweetButton();
    void Awake() override;
    virtual void OnClick();
};

class LineSendMessageButton : public engine::Component {
public:
    std::string text;
    engine::Ref<engine::GameObject> target;
    std::string method;

    LineSendMessageButton();
    void Awake() override;
    virtual void OnClick();
};

}  // namespace Vell::Android

// The reward parts shared by both reward buttons.
struct ShareReward {
    int limit = 0;  // the largest server share count that still pays a life
    int type = 0;   // the share type reported; only type 0 pays
    engine::Ref<engine::UILabel> buttonLabel;
    engine::Ref<MessageWindow> errorWindow;
    engine::Ref<engine::UILabel> errorLabel;

    void ShowNotInstalled() const;
    // The report's answer: one life when 0 < count <= limit (and the type pays); a count past
    // the limit is told as the day's life already taken, any other count as the share alone.
    // An answer that cannot be read is told as the failed report.
    void Success(Vell::JsonOperation& report) const;
    // The report did not reach the server: the share went out, but no life can come of it.
    void Failure() const;
    void PresentIncentive() const;
};

class TweetButtonCustom : public Vell::Android::TweetButton, public ShareReward {
public:
    std::string textEn = "Let's play Daifugo!";

    TweetButtonCustom();
    void Update() override;
    void OnClick() override;
    void TweetResult(const std::string& result);
    void TweetSuccess(Vell::JsonOperation& report) { Success(report); }
};

class LineSendMessageButtonCustom : public Vell::Android::LineSendMessageButton,
                                    public ShareReward {
public:
    LineSendMessageButtonCustom();
    void Start() override;
    void Update() override;
    void OnClick() override;
    void LineResult(const std::string& result);
    void LineSuccess(Vell::JsonOperation& report) { Success(report); }
};

class NormalTweetButton : public engine::Component {
public:
    engine::Ref<engine::UILabel> textLabel;
    engine::Ref<engine::UIInput> input;
    std::string text;
    engine::Ref<MessageWindow> errorWindow;
    engine::Ref<engine::UILabel> errorLabel;
    bool InputFlag = true;
    engine::Ref<engine::GameObject> target;
    std::string methodName;
    bool twitterOnly = false;

    NormalTweetButton();
    void Start() override;
    void OnClick();
    void TweetSuccses();
};
