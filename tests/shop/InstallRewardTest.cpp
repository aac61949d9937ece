// The install rewards against the local server: the start-up check and claim-all, the list
// with its rows and icons, a single claim, the store link, the guards on the reward kind and
// on what is logged and opened.
#include <engine/Log.h>
#include <engine/Prefs.h>
#include <engine/Resources.h>
#include <engine/SimulatedPhone.h>
#include <engine/UrlOpener.h>

#include "lib/Vell/DownloadedPictures.h"
#include "lib/Vell/Singleton.h"
#include "platform/android/DeviceData.h"
#include "shop/RewardWindow.h"
#include "tests/shop/RewardTestSupport.h"
#include "ui/ShellLink.h"

namespace {

using Vell::Android::UserData;

// Fixture for the reward tests. SetUp fills the phone profile and turns the offer on, Install
// reports another app's first start, and Window builds the window under test. The usual order is
// Window, WaitStartUp, then OpenList; an Install that the start-up check should find has to come
// before Window.
class InstallRewardTest : public rewardtest::RewardsTest {
protected:
    engine::PhoneProfile profile;
    answers::AdList::Ad offer;
    // The window built last by Window(). Building another one overwrites this pointer but does not
    // destroy the earlier object, so a test that wants a clean restart destroys it first.
    RewardWindow* window = nullptr;

    void SetUp() override {
        RewardsTest::SetUp();
        profile.deviceId = "phone-1";
        profile.macAddress = "02:00:00:aa:bb:cc";
        profile.packageName = "example.daifugo";
        profile.countryCode = "JP";
        Phone();
        Global::country = "JP";
        // The lambda below answers only for id 19 and returns a pointer to this member, so a test
        // can change the offer afterwards without registering the function again.
        offer.id = 19;
        // At 100 the start-up check is sent; the test with 99 shows that a value just below it
        // keeps the window off.
        offer.percentage = 100;
        *RewardWindow::adFlag = [this](int id) { return id == 19 ? &offer : nullptr; };
    }
    // Applies the profile as it stands now, so a test that edits a field calls this again. The
    // UserData component is created only if there is no instance yet, which keeps a repeated call
    // from adding a second one.
    void Phone() {
        engine::InstallSimulatedPhone(profile);
        if (!Vell::Singleton<UserData>::Instance())
            engine::GameObject::Create("AndroidBridges")->AddComponent<UserData>();
    }
    // The promoted app's own first start on this device.
    void Install(const char* package, const std::string& device = "phone-1") {
        // The default device equals the profile's deviceId, which is what ties the reported
        // install to the phone whose window later asks for rewards.
        auto op = nettest::JsonManager::Create(
            Vellora::Components::Web::Json::URL::RewardOf("insert_install_info"),
            {"device_id", device, "package_name", package});
        op->Start();
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and fails at its own checks.
        ASSERT_TRUE(WaitDone(op));
    }
    // Builds the object tree by hand. The root stays inactive until every reference is set, so the
    // window is never activated half wired.
    RewardWindow* Window() {
        auto* root = engine::GameObject::Create("RewardWindow");
        root->SetActive(false);
        auto* w = root->AddComponent<RewardWindow>();
        auto* list = engine::GameObject::Create("List", root->transform());
        w->rewardWindow = list->AddComponent<MessageWindow>();
        list->SetActive(false);
        auto* rowGo = engine::GameObject::Create("Row", list->transform());
        // The template's place decides where the rows go: x is dropped to 0 and y is the first
        // row's height. From {20, 150} the rows stand at y 150, then 50, a step of 100.
        rowGo->transform()->SetLocalPosition({20, 150, 0});
        auto* row = rowGo->AddComponent<RewardBox>();
        // Each label hangs under the row object, even those handed to the thanks dialog and the
        // window title; the tests read only their text, so the parent does not matter there.
        auto label = [&](const char* n) {
            return engine::GameObject::Create(n, rowGo->transform())
                ->AddComponent<engine::UILabel>();
        };
        row->name = label("name");
        row->description = label("description");
        row->install_Data = label("install");
        row->buttonTitle = label("buttonTitle");
        row->rewardNumLabel = label("num");
        row->rewardTitleLabel = label("title");
        row->touchMessage =
            engine::GameObject::Create("button", rowGo->transform())->AddComponent<TouchMessage>();
        row->renderer = engine::GameObject::Create("icon", rowGo->transform())
                            ->AddComponent<engine::UITexture>();
        auto* thanks = engine::GameObject::Create("Thanks", root->transform());
        row->massageWindow = thanks->AddComponent<MessageWindow>();
        thanks->SetActive(false);
        row->massageWindowTitle = label("thanksTitle");
        row->massageWindowLabel = label("thanksLabel");
        row->massageWindowSprite = thanks->AddComponent<engine::UISprite>();
        w->rewardBox = row;
        w->rewardBoxZero = engine::GameObject::Create("Zero", root->transform());
        w->rewardBoxZero->SetActive(false);
        w->uiCamera = engine::GameObject::Create("Camera", root->transform());
        auto* button = engine::GameObject::Create("RewardButton");
        w->rewardButtonList = {button};
        auto* logo = engine::GameObject::Create("New");
        logo->SetActive(false);
        w->newLogoList = {logo};
        w->title = label("windowTitle");
        root->SetActive(true);
        window = w;
        return w;
    }
    // Returns false when no check was sent, so it cannot be used where the offer is off. The first
    // frame lets the window begin its check and the last one lets it act on the finished answer.
    bool WaitStartUp() {
        Frames(1);
        if (!window->newoperation || !WaitDone(window->newoperation)) return false;
        // The check's answer either claims every waiting reward or turns the window off.
        if (!WaitFor([&] { return window->submitreward || !window->gameObject()->activeSelf(); }))
            return false;
        // With no claim under way, because the window turned itself off, there is nothing to wait
        // for and the start-up still counts as finished.
        if (window->submitreward && !WaitDone(window->submitreward)) return false;
        Frames(1);
        return true;
    }
    bool OpenList() {
        window->InitReward();
        if (!window->operation || !WaitDone(window->operation)) return false;
        Frames(1);
        return true;
    }
    // Counts what the server has received so far. Reports arrive in the background, so callers
    // poll this inside WaitFor instead of reading it once.
    int Reports(const char* category) {
        int n = 0;
        for (auto& r : server.RequestsTo("history/insertUserAction"))
            if (r.Field("action_category") == category) ++n;
        return n;
    }
};

TEST_F(InstallRewardTest, StartUpClaimsEveryWaitingRewardOnce) {
    Install("example.solitaire");
    Install("example.puzzle");
    Install("example.words");
    // Read before the window exists, because the start-up claim changes the balance without any
    // tap.
    const int jewels = Record().diamondPoint;
    Window();
    ASSERT_TRUE(WaitStartUp());
    EXPECT_TRUE(window->rewardButtonList[0]->activeSelf());
    EXPECT_TRUE(window->newLogoList[0]->activeSelf());
    // Three installed apps worth 3, 5 and 3 jewels: 11 in all, the same total the second start
    // must leave untouched.
    EXPECT_EQ(Record().diamondPoint, jewels + 3 + 5 + 3);
    EXPECT_EQ(engine::Prefs::GetInt("RewardCount"), 3);
    ASSERT_TRUE(WaitFor([&] { return Reports("10001") == 3; }));
    auto countReports = [&] {
        int n = 0;
        // The bool adds 1 for a request without app_ver and 0 for a full upload, so only the count
        // reports are tallied.
        for (auto& r : server.RequestsTo("user/updateUserStatus")) n += !r.Has("app_ver");
        return n;
    };
    ASSERT_TRUE(WaitFor([&] { return countReports() >= 3; }));
    std::set<std::string> counts;  // the reports may reach the server in either order
    for (auto& r : server.RequestsTo("user/updateUserStatus"))
        if (!r.Has("app_ver")) counts.insert(r.Field("user_state06"));  // not the full upload
    // One report follows each grant and carries the running count, so three grants send 1, 2 and 3
    // rather than a single final 3.
    EXPECT_EQ(counts, (std::set<std::string>{"1", "2", "3"}));
    // The dialog shows the last reward's texts, by the device country.
    EXPECT_EQ(window->rewardBox->massageWindowLabel->text, "ジュエルを3つプレゼント");
    EXPECT_EQ(window->rewardBox->massageWindowSprite->spriteName, "diamond");
    auto sent = server.RequestsTo("check_new_status").at(0);
    EXPECT_EQ(sent.Field("device_id"), "phone-1");
    EXPECT_EQ(sent.Field("package_name"), "example.daifugo");
    // Handed out once: the next start grants nothing and the window turns itself off.
    engine::Object::Destroy(window->gameObject());
    Frames(1);
    Window();
    ASSERT_TRUE(WaitStartUp());
    EXPECT_EQ(Record().diamondPoint, jewels + 11);
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

TEST_F(InstallRewardTest, NotOfferedWithoutTheAdvertFlag) {
    // 99 tests an offer that is present but below the limit; -1 is a marker that removes the flag
    // function altogether. It comes last because the function is not put back.
    for (int percentage : {99, -1}) {
        offer.percentage = percentage;
        if (percentage < 0) *RewardWindow::adFlag = nullptr;
        Window();
        // WaitStartUp would return false here as no check is made, so plain frames give the window
        // time to turn itself off.
        Frames(2);
        EXPECT_FALSE(window->gameObject()->activeSelf());
        EXPECT_FALSE(window->rewardButtonList[0]->activeSelf());
        EXPECT_FALSE(window->newoperation);
    }
    // Checked after the loop, so it covers both ways of switching the offer off.
    EXPECT_TRUE(server.RequestsTo("check_new_status").empty());
}

TEST_F(InstallRewardTest, ListShowsRowsWithIconsThenAClaimIsMadeOnce) {
    Window();
    ASSERT_TRUE(WaitStartUp());
    ASSERT_TRUE(OpenList());
    ASSERT_EQ(window->rewardBoxList.size(), 3u);
    EXPECT_TRUE(window->rewardWindow->openFlag());
    EXPECT_TRUE(window->uiCamera->activeSelf());
    RewardBox* first = window->rewardBoxList[0].get();
    RewardBox* second = window->rewardBoxList[1].get();
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 0);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().y, 150);
    EXPECT_FLOAT_EQ(second->transform()->localPosition().y, 50);
    EXPECT_EQ(first->name->text, "ソリティア");
    EXPECT_EQ(first->touchMessage->sendObjects[0].methodName, "GoMarket");
    EXPECT_EQ(first->rewardTitleLabel->text, "ジュエル");
    EXPECT_EQ(first->rewardNumLabel->text, "3");
    EXPECT_EQ(second->rewardNumLabel->text, "5");
    EXPECT_TRUE(first->buttonTitle->text.empty());
    // The row shows the icon's name at once (the generic badge until the picture is kept).
    EXPECT_EQ(second->renderer->textureName.rfind("download:http://", 0), 0u);
    ASSERT_TRUE(WaitFor(
        [&] { return Vell::DownloadedPictures::Find(second->renderer->textureName) != nullptr; }));
    EXPECT_GT(Vell::DownloadedPictures::Find(second->renderer->textureName)->width(), 0);

    // The store page: opened and reported.
    first->GoMarket();
    EXPECT_EQ(engine::UrlOpener::opened().back(), "market://details?id=example.solitaire");
    ASSERT_TRUE(WaitFor([&] { return Reports("10000") == 1; }));

    // Installed: the row offers "Get"; a claim grants 5 and the rebuilt row offers no more.
    Install("example.puzzle");
    // Fetches the list again so that the row reflects the install. The rows are built anew, so
    // pointers taken from the earlier list are not used past this point.
    ASSERT_TRUE(OpenList());
    RewardBox* puzzle = window->rewardBoxList[1].get();
    EXPECT_EQ(puzzle->touchMessage->sendObjects[0].methodName, "GetReword");
    EXPECT_EQ(puzzle->buttonTitle->text, "Get");
    EXPECT_TRUE(puzzle->touchMessage->gameObject()->activeSelf());
    EXPECT_FALSE(puzzle->install_Data->text.empty());
    const int jewels = Record().diamondPoint;
    puzzle->GetReword();
    // Keeps its own handle on the claim, because the answer rebuilds the rows and the row behind
    // puzzle may be gone by the time the wait ends.
    auto claim = puzzle->operation;
    ASSERT_TRUE(claim && WaitDone(claim));
    Frames(1);
    EXPECT_EQ(Record().diamondPoint, jewels + 5);
    EXPECT_EQ(server.RequestsTo("submit_reward").back().Field("package_name"), "example.puzzle");
    ASSERT_EQ(window->rewardBoxList.size(), 3u);  // rebuilt from the answer held
    RewardBox* rebuilt = window->rewardBoxList[1].get();
    EXPECT_NE(rebuilt->touchMessage->sendObjects[0].methodName, "GetReword");
    EXPECT_TRUE(rebuilt->buttonTitle->text.empty());
    // Granted: the row has no button at all (an empty box said nothing).
    EXPECT_FALSE(rebuilt->touchMessage->gameObject()->activeSelf());
    // Calling the claim directly bypasses the hidden button: the row itself must refuse, and the
    // balance stays at 5 above the start after a few frames.
    rebuilt->GetReword();
    Frames(3);
    EXPECT_EQ(Record().diamondPoint, jewels + 5);
    // The grant was stored at once.
    EXPECT_EQ(RewardWindow::Claimed(), std::set<int>{2});
    // The server handed it out: it is no longer listed.
    ASSERT_TRUE(OpenList());
    EXPECT_EQ(window->rewardBoxList.size(), 2u);
}

TEST_F(InstallRewardTest, EmptyListShowsTheNoApplicationObject) {
    // Only the list is replaced; the start-up check uses another request and still gets the
    // server's own answer.
    server.Answer("get_appli_list", R"({"app_list":[]})");
    Window();
    ASSERT_TRUE(WaitStartUp());
    ASSERT_TRUE(OpenList());
    EXPECT_TRUE(window->rewardBoxList.empty());
    EXPECT_TRUE(window->rewardBoxZero->activeSelf());
    // The template row has to be hidden too, or it would appear as an app in an empty list.
    EXPECT_FALSE(window->rewardBox->gameObject()->activeSelf());
    EXPECT_TRUE(window->rewardWindow->openFlag());
}

TEST_F(InstallRewardTest, RewardKindIsClampedAboveAndGrantsNothingBelow) {
    server.Answer("submit_reward_all",
                  R"({"reward_list":[{"app_id":1,"push_type":7},{"app_id":2,"push_type":0},)"
                  R"({"app_id":3,"push_type":-4}]})");
    server.Answer("check_new_status", R"({"status":true,"list_size":3})");
    const int jewels = Record().diamondPoint;
    Window();
    ASSERT_TRUE(WaitStartUp());
    // Kind 7 is treated as 2 and gives 5 jewels; kinds 0 and -4 give nothing. The sum is 5, and
    // the count below is 1 although three rewards were answered.
    EXPECT_EQ(Record().diamondPoint, jewels + 5);
    EXPECT_EQ(engine::Prefs::GetInt("RewardCount"), 1);
    EXPECT_EQ(window->rewardBox->massageWindowLabel->text, "ジュエルを5つプレゼント");
    // The list's rows: above 2 shows as 2; below 1 offers no claim.
    server.Answer(
        "get_appli_list",
        R"({"app_list":[{"app_id":5,"push_type":9,"install_date":"","market_url":"https://example.com/a"},)"
        R"({"app_id":6,"push_type":0,"install_date":"2026-01-01","pckg_name":"x"}]})");
    ASSERT_TRUE(OpenList());
    ASSERT_EQ(window->rewardBoxList.size(), 2u);
    EXPECT_EQ(window->rewardBoxList[0]->push_type, 2);
    EXPECT_EQ(window->rewardBoxList[0]->rewardNumLabel->text, "5");
    // This row has an install date, which would otherwise offer the claim; its kind of 0 alone
    // rules it out.
    EXPECT_NE(window->rewardBoxList[1]->touchMessage->sendObjects[0].methodName, "GetReword");
}

TEST_F(InstallRewardTest, StoreLinksOnlyForStoreOrHttpsAndTheDeviceIdIsNotLogged) {
    for (auto [url, opens] :
         std::vector<std::pair<std::string, bool>>{{"market://details?id=a", true},
                                                   {"https://example.com/app", true},
                                                   {"http://example.com/app", false},
                                                   {"javascript:alert(1)", false},
                                                   {"file:///etc/passwd", false}}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(RewardBox::SafeMarketUrl(url), opens);
    }
    const size_t before = engine::UrlOpener::opened().size();
    Window();
    // The template row is enough here, since GoMarket needs only the link set on the next line,
    // not a fetched list.
    RewardBox* box = window->rewardBox.get();
    box->market_URL = "http://example.com/app";
    box->GoMarket();
    EXPECT_EQ(engine::UrlOpener::opened().size(), before);

    profile.deviceId = "";  // no id: the MAC address is sent for the check
    Phone();
    engine::Application::SetDevelopmentBuild(true);
    Window();
    ASSERT_TRUE(WaitStartUp());
    // The last request is read, as it belongs to the phone without an id.
    EXPECT_EQ(server.RequestsTo("check_new_status").back().Field("device_id"), "02:00:00:aa:bb:cc");
    // Proves that logging is on; without it the two checks below would also pass on an empty log.
    EXPECT_TRUE(rt->log().Contains("check_new_status"));    // the request is logged...
    EXPECT_FALSE(rt->log().Contains("02:00:00:aa:bb:cc"));  // ...without the device's ids
    EXPECT_FALSE(rt->log().Contains("phone-1"));
}

}  // namespace
