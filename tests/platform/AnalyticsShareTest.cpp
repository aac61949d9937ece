// Analytics hits (the exact URLs of the three kinds at the local server, the install's client
// id, nothing sent without settings or address) and the share buttons (the share links, the
// reports to the local server and their rewards).
#include <engine/Http.h>
#include <engine/Resources.h>
#include <engine/SystemInfo.h>

#include <cstdlib>

#include "PlatformTestSupport.h"
#include "app/server/LocalServer.h"
#include "data/SaveData.h"
#include "net/Transport.h"
#include "net/VellJsonManager.h"
#include "platform/android/Analytics.h"
#include "platform/android/Share.h"
#include "ui/MessageWindow.h"

namespace platformtest {
namespace {

using VL::GoogleAnalytics::GoogleAnalyticsManager;

// The phone with the local server on a free port as the second server application and as the
// analytics collection address.
class ServerTest : public PhoneTest {
protected:
    // googletest builds a new fixture for each test, so every test has its own server and counts
    // its requests from zero.
    localserver::LocalServer server;

    // The order matters: origin() can only name the real port once Start(0) has picked a free one,
    // and the variable has no effect on the net code until ServerHosts::Reload() reads it again.
    void SetUp() override {
        PhoneTest::SetUp();
        // A failed start leaves this function before the address is published. googletest then
        // skips the test body but still runs TearDown.
        ASSERT_GT(server.Start(0), 0);
        ::setenv("DAIFUGO_SERVER", server.origin().c_str(), 1);
        net::ServerHosts::Reload();
    }
    // The address is withdrawn and the hosts reloaded first, because both outlive the fixture and
    // the next test in this process would otherwise find the address of a stopped server. The
    // server itself goes last, after the scene that may still talk to it.
    void TearDown() override {
        ::unsetenv("DAIFUGO_SERVER");
        net::ServerHosts::Reload();
        PhoneTest::TearDown();
        server.Stop();
    }
    // Waits until the server has had `n` requests and every answer has been read (the
    // requests' callbacks run in the frame that reads the answer).
    bool Settled(size_t n) {
        // Both halves are needed: the count alone is reached while an answer is still on its way,
        // and an empty in-flight list alone also holds before the request has arrived. `n` is the
        // total since the server started, not an increase, and more requests than `n` also pass,
        // so tests that forbid extras compare the exact count themselves.
        return WaitFor([&] {
            return server.RequestCount() >= n && engine::HttpClient::Current().inFlight() == 0;
        });
    }
};

class AnalyticsTest : public ServerTest {
protected:
    // The base must run first, since the settings text contains the server's origin. Two platform
    // ids are given on purpose: the expected URLs carry UA-1-2, which shows that the android line
    // is the one chosen. The stored client id has a space so that its escaping shows up as
    // cid=cid+1.
    void SetUp() override {
        ServerTest::SetUp();
        engine::SystemInfo::SetSystemLanguage("Japanese");
        engine::Screen::SetSize(480, 800);
        engine::Prefs::SetString(GoogleAnalyticsManager::ClientIdKey, "cid 1");
        Settings("android=UA-1-2\niOS=UA-9\ncollect=" + server.origin() + "/collect\n");
    }
    // The resource registry is static and would carry these settings into later tests.
    void TearDown() override {
        engine::Resources::Unregister(GoogleAnalyticsManager::ResourceName);
        ServerTest::TearDown();
    }
    static void Settings(const std::string& text) {
        engine::Resources::RegisterText(GoogleAnalyticsManager::ResourceName, text);
    }
    // Builds the part that screen views and events have in common, up to the screen size; the
    // caller appends the fields of its kind, such as "&cd=Stage+Map". The transaction orders its
    // fields differently and leaves some out, so its test spells out the whole URL.
    static std::string Base(const char* kind) {
        return std::string("/collect?v=1&ul=Japanese&t=") + kind +
               "&an=Daifugo&a=448166238&tid=UA-1-2&aid=daifugo&cid=cid+1&_u=.sB&av=1.0"
               "&_v=ma1b3&qt=2500&z=185&sr=480x800";
    }
    // Sends one hit and answers the request target that reached the server.
    template <class F>
    std::string Hit(F send) {
        const size_t before = server.RequestCount();
        send();
        if (!Settled(before + 1)) return "<none>";
        auto got = server.RequestsTo("/collect");
        return got.empty() ? "<none>" : got.back().method + " " + got.back().target;
    }
};

TEST_F(AnalyticsTest, TheThreeHitKindsArriveAsExactUrls) {
    EXPECT_EQ(Hit([] { AnalyticsManager::SendScreenView("Stage Map"); }),
              "GET " + Base("appview") + "&cd=Stage+Map");
    Vell::Android::Analytics::AnalyticsButton button;
    // The defaults: category Title, action Click, no label.
    EXPECT_EQ(Hit([&] { button.OnClick(); }), "GET " + Base("event") + "&ec=Title&ea=Click");
    EXPECT_EQ(
        Hit([] { GoogleAnalyticsManager::LogTransaction("T-1", "shop&co", 120, 0.5, 0, "JPY"); }),
        "GET /collect?v=1&ul=Japanese&an=Daifugo&a=448166238&tid=UA-1-2"
        "&aid=daifugo&cid=cid+1&av=1.0&t=transaction&sr=480x800&ti=T-1&ta=shop&co"
        "&tr=120&tt=0.5&ts=0&cu=JPY");
    // A space becomes "+", other escaped bytes become lower-case hex, and ä gives two escapes
    // because it is two bytes in UTF-8. Parentheses, star and tilde stay as they are.
    EXPECT_EQ(GoogleAnalyticsManager::Escape("a b/ä(*)~"), "a+b%2f%c3%a4(*)~");

    // The first hit of a kind fixes its prefix for the run.
    engine::SystemInfo::SetSystemLanguage("English");
    engine::Screen::SetSize(720, 1280);
    // Language and screen size have both changed, but only the size follows: the language sits in
    // the prefix made by the first screen view, while the size is added for each hit.
    const std::string later = Hit([] { AnalyticsManager::SendScreenView("Title"); });
    EXPECT_NE(later.find("ul=Japanese"), std::string::npos);
    EXPECT_NE(later.find("&sr=720x1280&cd=Title"), std::string::npos);
}

TEST_F(AnalyticsTest, TheHostHoldsEachRequestUntilItIsDone) {
    // The server takes the three requests but keeps back their answers, so they stay open for as
    // long as the test needs.
    server.Hold("/collect", 3);
    for (const char* page : {"A", "B", "C"}) AnalyticsManager::SendScreenView(page);
    GameObject* host = GameObject::Find("GoogleAnalyticsManagerThread");
    ASSERT_NE(host, nullptr);
    auto* thread = host->GetComponent<VL::GoogleAnalytics::GoogleAnalyticsThread>();
    // No frame has run yet, so a request must count as in flight from the moment it is sent, not
    // from its arrival.
    EXPECT_EQ(thread->inFlight(), 3u);
    // All three have to be at the server before the next frame is run; otherwise that frame would
    // only show that slow requests are kept, not unanswered ones.
    ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 3; }));
    Frames(1);
    EXPECT_EQ(thread->inFlight(), 3u);
    server.ReleaseHeld();
    EXPECT_TRUE(WaitFor([&] { return thread->inFlight() == 0; }));
}

TEST_F(AnalyticsTest, NothingIsSentWithoutSettingsOrAddress) {
    // Takes away what SetUp registered. Without settings not even the host object may be created,
    // which is a stricter check than counting requests.
    engine::Resources::Unregister(GoogleAnalyticsManager::ResourceName);
    AnalyticsManager::SendScreenView("Title");
    EXPECT_EQ(GameObject::Find("GoogleAnalyticsManagerThread"), nullptr);
    Settings("android=UA-1-2\n");  // tried again on the next use; no address
    AnalyticsManager::SendScreenView("Title");
    EXPECT_EQ(GameObject::Find("GoogleAnalyticsManagerThread"), nullptr);
    // Gives a request queued by mistake the chance to go out before the count is compared with
    // zero.
    Frames(2);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(AnalyticsTest, TheClientIdIsMadeOncePerInstall) {
    // SetUp stored a fixed id, which would be returned as it is; deleting it forces a new one to
    // be made.
    engine::Prefs::DeleteKey(GoogleAnalyticsManager::ClientIdKey);
    const std::string id = GoogleAnalyticsManager::ClientId();
    // 36 characters are the text form of a UUID: 32 hex digits and four hyphens. Index 14 opens
    // the third group (8 + 1 + 4 + 1 = 14) and holds the version digit, 4 for a random UUID.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(GoogleAnalyticsManager::ClientId(), id);
    EXPECT_EQ(engine::Prefs::GetString(GoogleAnalyticsManager::ClientIdKey), id);
    // Not the device's identifier.
    EXPECT_EQ(id.find(profile.deviceId), std::string::npos);
}

// ---- share buttons -----------------------------------------------------------------------

class ShareTest : public ServerTest {
protected:
    // Belongs to its GameObject; the fixture only borrows the pointer to read the lives.
    SaveData* save = nullptr;

    // The profile is filled before InstallPhone() so that the phone is set up with both apps
    // present. Five lives are the baseline of every test here, so 6 means one life paid. The id
    // "dev-7" differs from the phone's own "dev-1", which shows that reports take theirs from
    // Global::deviceId.
    void SetUp() override {
        ServerTest::SetUp();
        profile.installedPackages = {"com.twitter.android", "jp.naver.line.android"};
        InstallPhone();
        Bridges();
        GameObject::Create("Second")->AddComponent<Vell::JsonManager>();
        save = GameObject::Create("SaveData")->AddComponent<SaveData>();
        save->data.chancePoint = 5;
        Global::deviceId = "dev-7";
    }
    // Global::deviceId is a global and would leak into the next test.
    void TearDown() override {
        Global::deviceId.clear();
        ServerTest::TearDown();
    }
    // The server's next share answer.
    void Counts(const char* path, int count) {
        server.Answer(path, "{\"status\":true,\"count\":" + std::to_string(count) + "}");
    }
    // The other app's answer to the last share link.
    void AppAnswers(const std::string& text) {
        // Object and method names are read from the recorded link call instead of being written
        // out here, so the answer goes exactly where the button asked for it, for example to
        // "TweetResult" on "Tweet". The message is delivered by the frame that follows.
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
    // The button's message window: a paid life is told there.
    auto* window = GameObject::Create("Message")->AddComponent<MessageWindow>();
    auto* label = GameObject::Create("MessageLabel")->AddComponent<engine::UILabel>();
    window->SetOpenFlag(false);
    b->errorWindow = window;
    b->errorLabel = label;
    Frames(1);
    // Each answer is told in the window: the life, the day's life already taken, the share
    // alone; a share the other app did not complete is not reported and tells nothing.
    const char* thanks = "シェアありがとう！\nライフを1つゲット！";
    // `lives` is a running total from 5, not the gain of a case. With limit 3 the counts 1, 2 and
    // 3 pay (6, 7, 8), 4 is over the limit, and 0 pays nothing and is told as a plain share. In
    // the last case the count would pay, but the app's answer "0" stops it before any report.
    const struct {
        int count;
        const char* answer;
        int lives;
        const char* told;  // none: the window stays closed
    } cases[] = {{1, "-1", 6, thanks},
                 {2, "-1", 7, thanks},
                 {3, "-1", 8, thanks},
                 {4, "-1", 8, "今日のシェアのライフは\nもうゲットしたよ！"},
                 {0, "-1", 8, "シェアしました！"},
                 {1, "0", 8, nullptr}};
    size_t reports = 0;
    for (const auto& c : cases) {
        // Leaves only this case's answer scripted, so nothing from an earlier case can be served.
        server.ClearScripts();
        Counts("twitter/tweet", c.count);
        b->OnClick();
        AppAnswers(c.answer);
        if (std::string(c.answer) == "-1") ++reports;
        // `reports` is the total so far. For the answer "0" it stays at 5, so this returns without
        // waiting for a new request.
        ASSERT_TRUE(Settled(reports));
        EXPECT_EQ(save->data.chancePoint, c.lives) << c.count << " " << c.answer;
        EXPECT_EQ(window->openFlag(), c.told != nullptr) << c.count << " " << c.answer;
        if (c.told) {
            EXPECT_EQ(label->text, c.told) << c.count;
        }
        // Closed again for the next case; otherwise the case that expects a closed window would
        // find it open from the one before.
        window->SetOpenFlag(false);
    }
    auto open = Calls("com.vellora.utility.UrlScheme", "open");
    // The text is percent-encoded as UTF-8, with a space as %20 and not as the "+" of the
    // analytics URLs. 大 alone gives %E5%A4%A7.
    EXPECT_EQ(open[0].args,
              (DeviceArgs{T("twitter://post?message=%E5%A4%A7%E5%AF%8C%E8%B1%AA%20%23daz"),
                          T("Tweet"), T("TweetResult")}));
    auto sent = server.Requests();
    ASSERT_EQ(sent.size(), 5u);  // the answer "0" is no completed tweet: no report
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].path, "/BrimwaterCustomWeb/rest/twitter/tweet");
    EXPECT_EQ(sent[0].fields, (localserver::Fields{{"generate_id", "dev-7"}, {"type", "0"}}));
}

TEST_F(ShareTest, LimitZeroOtherTypesAndBadAnswersNeverPay) {
    auto* b = GameObject::Create("Tweet")->AddComponent<TweetButtonCustom>();
    auto* window = GameObject::Create("Message")->AddComponent<MessageWindow>();
    auto* label = GameObject::Create("MessageLabel")->AddComponent<engine::UILabel>();
    window->SetOpenFlag(false);
    b->errorWindow = window;
    b->errorLabel = label;
    const char* unreached = "通信に失敗しました。\nライフをゲットできません。";
    b->OnClick();  // the server's own answer: count 1
    AppAnswers("-1");
    ASSERT_TRUE(Settled(1));
    EXPECT_EQ(save->data.chancePoint, 5);  // limit 0
    // The count would now be within the limit, so the type alone must keep the life from being
    // paid.
    b->limit = 5;
    b->type = 1;
    b->OnClick();
    AppAnswers("-1");
    ASSERT_TRUE(Settled(2));
    EXPECT_EQ(save->data.chancePoint, 5);
    EXPECT_EQ(server.Requests().back().Field("type"), "1");
    // A share that cannot pay is told as a share.
    EXPECT_EQ(label->text, "シェアしました！");
    // A report that fails or answers no record pays nothing, and says why.
    b->type = 0;
    // Three different failures for three reports: a body that is no JSON, a good record under
    // status 500, and a connection dropped without an answer. The second shows that a count of 1
    // does not pay when the status is an error.
    server.Answer("twitter/tweet", "oops");
    server.Answer("twitter/tweet", "{\"count\":1}", 500);
    server.Drop("twitter/tweet");
    // `n` continues the server's total after the two reports above. The label is cleared in each
    // pass, so the failure text has to be written anew and cannot be left over from the previous
    // one.
    for (size_t n = 3; n <= 5; ++n) {
        label->text.clear();
        b->OnClick();
        AppAnswers("-1");
        ASSERT_TRUE(Settled(n));
        EXPECT_EQ(save->data.chancePoint, 5) << n;
        EXPECT_TRUE(RunUntil([&] { return label->text == unreached; }, 60)) << n;
    }
    // Without the second server's address nothing is reported or paid, and the window says
    // so.
    ::unsetenv("DAIFUGO_SERVER");
    net::ServerHosts::Reload();
    label->text.clear();
    b->OnClick();
    AppAnswers("-1");
    EXPECT_TRUE(RunUntil([&] { return label->text == unreached; }, 60));
    // Still the five earlier requests: the last click opened the app but reported nothing.
    EXPECT_EQ(server.RequestCount(), 5u);
    EXPECT_EQ(save->data.chancePoint, 5);
}

TEST_F(ShareTest, LineCountsEveryAnswerAndIsForJapanesePlayersOnly) {
    auto* b = GameObject::Create("Line")->AddComponent<LineSendMessageButtonCustom>();
    b->text = "hi";
    b->limit = 1;
    Frames(1);
    b->OnClick();
    // Unlike the tweet, which needs "-1", the LINE button reports whatever text the app sends
    // back, so even "cancelled" earns the life (5 to 6).
    AppAnswers("cancelled");
    ASSERT_TRUE(Settled(1));
    EXPECT_EQ(save->data.chancePoint, 6);
    EXPECT_EQ(server.Requests().back().path, "/BrimwaterCustomWeb/rest/line/sendMessage");
    EXPECT_EQ(server.Requests().back().fields,
              (localserver::Fields{{"generate_id", "dev-7"}, {"type", "0"}}));
    EXPECT_EQ(Calls("com.vellora.utility.UrlScheme", "open").back().args[0],
              T("line://msg/text/hi"));

    // The language is set before the second button exists; its first frame then switches the whole
    // object off.
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    GameObject* english = GameObject::Create("Line2");
    english->AddComponent<LineSendMessageButtonCustom>();
    Frames(1);
    EXPECT_FALSE(english->activeSelf());
}

TEST_F(ShareTest, AMissingAppOpensTheErrorWindowAndEnglishUsesItsText) {
    // The profile lists the app as installed, so the Java method's answer is overridden to make it
    // look missing.
    Device()
        .Find("com.vellora.utility.UserData")
        ->Answer("isExistApplicationFromPackageName", false);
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

    Device()
        .Find("com.vellora.utility.UserData")
        ->Answer("isExistApplicationFromPackageName", true);
    // The button already exists, so the language must be looked up at the click for textEn to
    // replace the text. The apostrophe and exclamation mark are encoded as well.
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
        // Registers the method under a name, which is how the button reaches it through
        // `methodName`.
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
    auto* window = GameObject::Create("Message")->AddComponent<MessageWindow>();
    auto* told = GameObject::Create("MessageLabel")->AddComponent<engine::UILabel>();
    window->SetOpenFlag(false);
    b->errorWindow = window;
    b->errorLabel = told;
    // This frame copies the prepared text into the label. From then on the label counts: the link
    // below carries "edited", not the button's own text.
    Frames(1);
    EXPECT_EQ(label->text, "prepared");
    label->text = "edited";
    b->OnClick();
    EXPECT_EQ(Calls("com.vellora.utility.UrlScheme", "open").back().args,
              (DeviceArgs{T("twitter://post?message=edited"), T("Share"), T("TweetSuccses")}));
    EXPECT_FALSE(window->openFlag());
    // Any answer counts as done here; the callback runs without a look at the text.
    AppAnswers("anything");
    EXPECT_EQ(target->called, 1);
    // The player sees that the share went out.
    EXPECT_TRUE(window->openFlag());
    EXPECT_EQ(told->text, "シェアしました！");
    Frames(2);
    EXPECT_EQ(server.RequestCount(), 0u);  // nothing reported or paid
    EXPECT_EQ(save->data.chancePoint, 5);

    bool line = true;
    // The hook decides which app the result share goes to: true turns the next click into a LINE
    // link.
    Vell::Android::AndroidLink::Get().resultSocialLine = [&] { return line; };
    b->OnClick();
    EXPECT_EQ(std::get<std::string>(Calls("com.vellora.utility.UrlScheme", "open").back().args[0]),
              "line://msg/text/edited");
    // Overrides the hook, which still answers true.
    b->twitterOnly = true;
    b->OnClick();
    EXPECT_EQ(std::get<std::string>(Calls("com.vellora.utility.UrlScheme", "open").back().args[0]),
              "twitter://post?message=edited");
}

}  // namespace
}  // namespace platformtest
