// Analytics hits (the exact URLs of the three kinds, the install's client id, nothing sent
// without settings or address) and the share buttons (the share links, the reports and their
// rewards).
#include <engine/Resources.h>
#include <engine/SystemInfo.h>

#include "PlatformTestSupport.h"
#include "data/SaveData.h"
#include "platform/android/Analytics.h"
#include "platform/android/Share.h"
#include "ui/MessageWindow.h"

namespace platformtest {
namespace {

using VL::GoogleAnalytics::GoogleAnalyticsManager;

class AnalyticsTest : public PhoneTest {
protected:
    std::vector<std::string> sent;
    std::vector<std::shared_ptr<VL::GoogleAnalytics::HitExchange>> exchanges;

    void SetUp() override {
        PhoneTest::SetUp();
        engine::SystemInfo::SetSystemLanguage("Japanese");
        engine::Screen::SetSize(480, 800);
        engine::Prefs::SetString(GoogleAnalyticsManager::ClientIdKey, "cid 1");
        GoogleAnalyticsManager::sender() = [this](const std::string& url) {
            sent.push_back(url);
            exchanges.push_back(std::make_shared<VL::GoogleAnalytics::HitExchange>());
            return exchanges.back();
        };
        Settings("android=UA-1-2\niOS=UA-9\ncollect=http://127.0.0.1:9/collect\n");
    }
    void TearDown() override {
        GoogleAnalyticsManager::sender() = nullptr;
        engine::Resources::Unregister(GoogleAnalyticsManager::ResourceName);
        PhoneTest::TearDown();
    }
    static void Settings(const std::string& text) {
        engine::Resources::RegisterText(GoogleAnalyticsManager::ResourceName, text);
    }
    static std::string Base(const char* kind) {
        return std::string("http://127.0.0.1:9/collect?v=1&ul=Japanese&t=") + kind +
               "&an=Daifugo&a=448166238&tid=UA-1-2&aid=daifugo&cid=cid+1&_u=.sB&av=1.0"
               "&_v=ma1b3&qt=2500&z=185&sr=480x800";
    }
};

TEST_F(AnalyticsTest, TheThreeHitKindsAsExactUrls) {
    AnalyticsManager::SendScreenView("Stage Map");
    Vell::Android::Analytics::AnalyticsButton button;
    button.OnClick();  // the defaults: category Title, action Click, no label
    GoogleAnalyticsManager::LogTransaction("T-1", "shop&co", 120, 0.5, 0, "JPY");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], Base("appview") + "&cd=Stage+Map");
    EXPECT_EQ(sent[1], Base("event") + "&ec=Title&ea=Click");
    EXPECT_EQ(sent[2],
              "http://127.0.0.1:9/collect?v=1&ul=Japanese&an=Daifugo&a=448166238&tid=UA-1-2"
              "&aid=daifugo&cid=cid+1&av=1.0&t=transaction&sr=480x800&ti=T-1&ta=shop&co"
              "&tr=120&tt=0.5&ts=0&cu=JPY");
    EXPECT_EQ(GoogleAnalyticsManager::Escape("a b/ä(*)~"), "a+b%2f%c3%a4(*)~");

    // The first hit of a kind fixes its prefix for the run.
    engine::SystemInfo::SetSystemLanguage("English");
    engine::Screen::SetSize(720, 1280);
    AnalyticsManager::SendScreenView("Title");
    EXPECT_EQ(sent.back().find("ul=Japanese"), sent[0].find("ul=Japanese"));
    EXPECT_NE(sent.back().find("&sr=720x1280&cd=Title"), std::string::npos);

    // The kept host holds each request until it is done.
    GameObject* host = GameObject::Find("GoogleAnalyticsManagerThread");
    ASSERT_NE(host, nullptr);
    auto* thread = host->GetComponent<VL::GoogleAnalytics::GoogleAnalyticsThread>();
    EXPECT_EQ(thread->inFlight(), 4u);
    exchanges[0]->isDone = true;
    Frames(1);
    EXPECT_EQ(thread->inFlight(), 3u);
    for (auto& e : exchanges) e->isDone = true;
    Frames(1);
    EXPECT_EQ(thread->inFlight(), 0u);
}

TEST_F(AnalyticsTest, NothingIsSentWithoutSettingsOrAddress) {
    engine::Resources::Unregister(GoogleAnalyticsManager::ResourceName);
    AnalyticsManager::SendScreenView("Title");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(GameObject::Find("GoogleAnalyticsManagerThread"), nullptr);
    Settings("android=UA-1-2\n");  // tried again on the next use; no address
    AnalyticsManager::SendScreenView("Title");
    EXPECT_TRUE(sent.empty());
}

TEST_F(AnalyticsTest, TheClientIdIsMadeOncePerInstall) {
    engine::Prefs::DeleteKey(GoogleAnalyticsManager::ClientIdKey);
    const std::string id = GoogleAnalyticsManager::ClientId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(GoogleAnalyticsManager::ClientId(), id);
    EXPECT_EQ(engine::Prefs::GetString(GoogleAnalyticsManager::ClientIdKey), id);
    // Not the device's identifier.
    EXPECT_EQ(id.find(profile.deviceId), std::string::npos);
}

// ---- share buttons -----------------------------------------------------------------------

class ShareTest : public PhoneTest {
protected:
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> reports;
    int count = 0;
    SaveData* save = nullptr;

    void SetUp() override {
        PhoneTest::SetUp();
        profile.installedPackages = {"com.twitter.android", "jp.naver.line.android"};
        InstallPhone();
        Bridges();
        Vell::ShareServiceLink::sender() = [this](const std::string& path, const auto& fields,
                                                  Vell::ShareServiceLink::Done done) {
            reports.emplace_back(path, fields);
            done("{\"status\":true,\"count\":" + std::to_string(count) + "}", "");
        };
        save = GameObject::Create("SaveData")->AddComponent<SaveData>();
        save->data.chancePoint = 5;
        Global::deviceId = "dev-7";
    }
    void TearDown() override {
        Vell::ShareServiceLink::sender() = nullptr;
        Global::deviceId.clear();
        PhoneTest::TearDown();
    }
    // The other app's answer to the last share link.
    void AppAnswers(const std::string& text) {
        auto open = Calls("com.vellora.utility.UrlScheme", "open");
        ASSERT_FALSE(open.empty());
        Device().SendMessage(std::get<std::string>(open.back().args[1]),
                             std::get<std::string>(open.back().args[2]), text);
        Frames(1);
    }
};

TEST_F(ShareTest, ATweetPaysALifeWhileTheServerCountIsWithinTheLimit) {
    auto* b = GameObject::Create("Tweet")->AddComponent<TweetButtonCustom>();
    b->text = "大富豪 #daz";
    b->limit = 3;
    Frames(1);
    const struct {
        int count;
        const char* answer;
        int lives;
    } cases[] = {{1, "-1", 6}, {2, "-1", 7}, {3, "-1", 8}, {4, "-1", 8}, {0, "-1", 8},
                 {1, "0", 8}};
    for (const auto& c : cases) {
        count = c.count;
        b->OnClick();
        AppAnswers(c.answer);
        EXPECT_EQ(save->data.chancePoint, c.lives) << c.count << " " << c.answer;
    }
    auto open = Calls("com.vellora.utility.UrlScheme", "open");
    EXPECT_EQ(open[0].args,
              (DeviceArgs{T("twitter://post?message=%E5%A4%A7%E5%AF%8C%E8%B1%AA%20%23daz"),
                          T("Tweet"), T("TweetResult")}));
    ASSERT_EQ(reports.size(), 5u);  // the answer "0" is no completed tweet: no report
    EXPECT_EQ(reports[0].first, "/BrimwaterCustomWeb/rest/twitter/tweet");
    EXPECT_EQ(reports[0].second,
              (std::vector<std::pair<std::string, std::string>>{{"generate_id", "dev-7"},
                                                                {"type", "0"}}));
}

TEST_F(ShareTest, LimitZeroAndOtherTypesNeverPay) {
    auto* b = GameObject::Create("Tweet")->AddComponent<TweetButtonCustom>();
    count = 1;
    b->OnClick();
    AppAnswers("-1");
    EXPECT_EQ(save->data.chancePoint, 5);  // limit 0
    b->limit = 5;
    b->type = 1;
    b->OnClick();
    AppAnswers("-1");
    EXPECT_EQ(save->data.chancePoint, 5);
    EXPECT_EQ(reports.back().second[1], (std::pair<std::string, std::string>{"type", "1"}));
    // A report that fails or answers no record pays nothing.
    b->type = 0;
    Vell::ShareServiceLink::sender() = [](const std::string&, const auto&,
                                          Vell::ShareServiceLink::Done done) { done("oops", ""); };
    b->OnClick();
    AppAnswers("-1");
    EXPECT_EQ(save->data.chancePoint, 5);
}

TEST_F(ShareTest, LineCountsEveryAnswerAndIsForJapanesePlayersOnly) {
    auto* b = GameObject::Create("Line")->AddComponent<LineSendMessageButtonCustom>();
    b->text = "hi";
    b->limit = 1;
    count = 1;
    Frames(1);
    b->OnClick();
    AppAnswers("cancelled");
    EXPECT_EQ(save->data.chancePoint, 6);
    EXPECT_EQ(reports.back().first, "/BrimwaterCustomWeb/rest/line/sendMessage");
    EXPECT_EQ(Calls("com.vellora.utility.UrlScheme", "open").back().args[0],
              T("line://msg/text/hi"));

    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    GameObject* english = GameObject::Create("Line2");
    english->AddComponent<LineSendMessageButtonCustom>();
    Frames(1);
    EXPECT_FALSE(english->activeSelf());
}

TEST_F(ShareTest, AMissingAppOpensTheErrorWindowAndEnglishUsesItsText) {
    Device().Find("com.vellora.utility.UserData")->Answer("isExistApplicationFromPackageName", false);
    GameObject* go = GameObject::Create("Tweet");
    auto* b = go->AddComponent<TweetButtonCustom>();
    GameObject* windowObject = GameObject::Create("Error");
    auto* window = windowObject->AddComponent<MessageWindow>();
    auto* label = GameObject::Create("ErrorLabel")->AddComponent<engine::UILabel>();
    b->errorWindow = window;
    b->errorLabel = label;
    b->OnClick();
    EXPECT_EQ(label->text, "インストールしてないよ！");
    EXPECT_TRUE(window->openFlag());
    EXPECT_TRUE(Calls("com.vellora.utility.UrlScheme", "open").empty());

    Device().Find("com.vellora.utility.UserData")->Answer("isExistApplicationFromPackageName", true);
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    b->textEn = "Let's play!";
    b->OnClick();
    EXPECT_EQ(Calls("com.vellora.utility.UrlScheme", "open").back().args[0],
              T("twitter://post?message=Let%27s%20play%21"));
}

TEST_F(ShareTest, TheResultShareSendsTheEditedTextAndCallsBack) {
    class Target : public engine::Component {
    public:
        int called = 0;
        Target() { Message("Shared", &Target::Shared); }
        void Shared() { ++called; }
    };
    auto* target = GameObject::Create("Target")->AddComponent<Target>();
    GameObject* go = GameObject::Create("Share");
    auto* b = go->AddComponent<NormalTweetButton>();
    auto* label = GameObject::Create("Text")->AddComponent<engine::UILabel>();
    b->textLabel = label;
    b->text = "prepared";
    b->target = target->gameObject();
    b->methodName = "Shared";
    Frames(1);
    EXPECT_EQ(label->text, "prepared");
    label->text = "edited";
    b->OnClick();
    EXPECT_EQ(Calls("com.vellora.utility.UrlScheme", "open").back().args,
              (DeviceArgs{T("twitter://post?message=edited"), T("Share"), T("TweetSuccses")}));
    AppAnswers("anything");
    EXPECT_EQ(target->called, 1);
    EXPECT_TRUE(reports.empty());  // nothing reported or paid
    EXPECT_EQ(save->data.chancePoint, 5);

    bool line = true;
    Vell::Android::AndroidLink::Get().resultSocialLine = [&] { return line; };
    b->OnClick();
    EXPECT_EQ(std::get<std::string>(Calls("com.vellora.utility.UrlScheme", "open").back().args[0]),
              "line://msg/text/edited");
    b->twitterOnly = true;
    b->OnClick();
    EXPECT_EQ(std::get<std::string>(Calls("com.vellora.utility.UrlScheme", "open").back().args[0]),
              "twitter://post?message=edited");
}

}  // namespace
}  // namespace platformtest
