// The account screens against the local server, reached as a player does through the title's
// settings dialog: the account transfer in both directions with its panels and refusals, the
// player-name dialogs, and the support mail's link.
#include <engine/Input.h>
#include <engine/Prefs.h>
#include <engine/SystemInfo.h>
#include <engine/UrlOpener.h>

#include <cstdlib>

#include "NetTestSupport.h"
#include "RawHttp.h"
#include "data/ORMAccess.h"
#include "lib/Utility.h"
#include "net/RankingManager.h"
#include "platform/android/DeviceData.h"
#include "shell/ContactManager.h"
#include "shell/DeviceChangeCode.h"
#include "shell/NameInputWindow.h"
#include "ui/ShellLink.h"

namespace nettest {
namespace {

using engine::GameObject;

class AccountScreensTest : public NetTest {
protected:
    testsupport::TempDir secondDevice;

    void SetUp() override {
        NetTest::SetUp();
        // No login bonus: its jewels would blur the transferred counts.
        server.Answer("user/checkUtil", R"({"bonus_flg":0})", 200, 1000);
        UseDevice("device-1");
        SaveData::hooks.countryCode = [] { return std::string("JP"); };
    }
    void UseDevice(const std::string& id) {
        Global::deviceId = id;
        SaveData::hooks.installReferrerUserId = [id] { return id; };
    }

    // Starts the game and waits until the download is applied and the upload answered.
    void StartAndSync() {
        ReachTitle();
        ASSERT_TRUE(WaitFor([&] {
            return !MainManager::LoadUserStatusFirst() &&
                   !Record().resisteredId.value_or("").empty();
        }));
        // What the start sent besides has been answered too: nothing lands later.
        ASSERT_TRUE(AllAnswered());
    }
    // The same player on another phone: its own files, its own device id.
    void StartOnTheSecondDevice() {
        rt->SendApplicationPause(true);
        Restart();
        engine::SetDataDirectory(secondDevice.path() / "share");
        engine::Prefs::Reset();
        UseDevice("device-2");
        server.ClearRequests();
        StartAndSync();
    }

    static MessageWindow* Window(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<MessageWindow>() : nullptr;
    }
    static bool Shown(const char* name) {
        MessageWindow* w = Window(name);
        return w && w->window && w->window->activeInHierarchy() && !w->InTransition();
    }
    void Tap(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->SendMessage("OnClick");
    }
    void OpenSettings() {
        Tap("AndroidMoreButton");
        ASSERT_TRUE(RunUntil([] { return Shown("SettingWindow"); }, 200));
    }
    // Types into a text input as the window does: a tap selects it, then the text arrives.
    void Type(engine::UIInput* in, const std::string& text) {
        in->gameObject()->SendMessage("OnClick");
        engine::Input::TypeText(text);
        Frames(1);
        engine::Input::KeyDown(engine::KeyCode::Return);
        Frames(1);
        engine::Input::KeyUp(engine::KeyCode::Return);
    }
    DeviceChangeCode& Transfer() { return *rt->FindObjectOfType<DeviceChangeCode>(); }
    std::string ErrorText() { return Transfer().errorLabel->text; }

    // Issues a takeover code on this device; answers {code, invitation code}.
    std::pair<std::string, std::string> IssueCode() {
        OpenSettings();
        Tap("IssueCodeButton");
        EXPECT_TRUE(WaitFor([] { return Shown("CodeWindow"); }));
        DeviceChangeCode& d = Transfer();
        EXPECT_FALSE(d.load);
        return {d.changeCodeLabel->text, d.invitationCodeLabel->text};
    }
    // Redeems the two codes on this device through the code-entry panel.
    void Redeem(const std::string& invitation, const std::string& code) {
        OpenSettings();
        Tap("InputCodeButton");
        ASSERT_TRUE(RunUntil([] { return Shown("ChangeWindow"); }, 200));
        Type(Transfer().uiInputInvitationCode.get(), invitation);
        Type(Transfer().uiInputChangeCode.get(), code);
        Tap("DecisionButton");
    }
    // A closed dialog panel of a scene of the test's own.
    static MessageWindow* SmallDialog(GameObject* root) {
        GameObject* w = GameObject::Create("Window", root->transform());
        GameObject* panel = GameObject::Create("Panel", w->transform());
        panel->SetActive(false);
        auto* mw = w->AddComponent<MessageWindow>();
        mw->window = panel;
        return mw;
    }
    // A status upload carried this name.
    bool UploadedName(const std::string& name) {
        for (const auto& r : server.RequestsTo("user/updateUserStatus"))
            if (r.Field("user_name") == name) return true;
        return false;
    }
};

TEST_F(AccountScreensTest, TheAccountMovesToANewPhoneAndBack) {
    StartAndSync();
    Record().stageStars = {3, 2, 1};
    Record().diamondPoint = 42;
    Record().userName = "Hanako";
    auto [code, invitation] = IssueCode();
    // The status went up first, then the code was asked for.
    const auto requests = server.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_NE(requests[requests.size() - 2].path.find("user/updateUserStatus"), std::string::npos);
    EXPECT_EQ(requests[requests.size() - 2].Field("user_achieve"), "321");
    EXPECT_NE(requests.back().path.find("device/loadChangeCode"), std::string::npos);
    EXPECT_EQ(code.size(), 9u);
    EXPECT_EQ(invitation, Record().resisteredId.value_or("?"));
    EXPECT_FALSE(Transfer().expirationDateLabel->text.empty());
    EXPECT_EQ(Transfer().changeDesLabelList[1]->text, "引き継ぎコード");
    EXPECT_EQ(Transfer().expirationDateDesLabel->text, "有効期限");
    // The code is shown, never logged.
    EXPECT_FALSE(LogHas(code));
    EXPECT_TRUE(LogHas("引き継ぎコード = ***"));

    StartOnTheSecondDevice();
    EXPECT_TRUE(Record().stageStars.empty());
    const std::string ownInvitation = Record().resisteredId.value_or("");
    EXPECT_NE(ownInvitation, invitation);
    Redeem(invitation, code);
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("device/executeDeviceChange").empty(); }));
    EXPECT_EQ(server.RequestsTo("device/executeDeviceChange")[0].Field("change_code"), code);
    EXPECT_EQ(server.RequestsTo("device/executeDeviceChange")[0].Field("invitation_code"),
              invitation);
    // The server copy replaces the local record: stars, jewels, name and identity.
    ASSERT_TRUE(WaitFor([&] {
        return Record().stageStars == std::vector<int>{3, 2, 1} &&
               !MainManager::LoadUserStatusFirst();
    }));
    EXPECT_FALSE(Shown("ChangeWindow"));
    EXPECT_EQ(Record().diamondPoint, 42);
    ASSERT_TRUE(WaitFor([&] { return Record().resisteredId.value_or("") == invitation; }));
    EXPECT_EQ(Record().userName, "Hanako");
    EXPECT_FALSE(LogHas(code));

    // And back: the new phone issues a code that the first one redeems.
    ASSERT_TRUE(AllAnswered());  // the restore's own uploads too
    Record().diamondPoint = 50;
    auto [back, sameInvitation] = IssueCode();
    EXPECT_EQ(sameInvitation, invitation);
    rt->SendApplicationPause(true);
    Restart();
    engine::SetDataDirectory(tmp.path() / "share");
    engine::Prefs::Reset();
    UseDevice("device-1");
    ReachTitle();
    ASSERT_TRUE(AllAnswered());
    Redeem(invitation, back);
    ASSERT_TRUE(WaitFor([&] { return Record().diamondPoint == 50; }));
}

// The star ranking as the server lists it: the stars of each row.
std::vector<int> StarRows(localserver::LocalServer& server) {
    const rawhttp::Reply r = rawhttp::Post(server.port(), "/BrimwaterWeb/rest/battle/loadUserRank2",
                                           {{"device_id", "anyone"}, {"category_id", "2"}}, 30);
    std::vector<int> stars;
    const nlohmann::json a = nlohmann::json::parse(r.body, nullptr, false);
    if (a.is_object() && a.contains("rankList"))
        for (const nlohmann::json& row : a["rankList"]) stars.push_back(row.value("point", -1));
    return stars;
}

TEST_F(AccountScreensTest, AfterAMoveTheStarRankingListsThePlayerOnce) {
    // Each phone opens the ranking once (its stars go up), the old one before it issues the
    // code, the new one before it redeems it and again after.
    auto openRanking = [&] {
        ASSERT_TRUE(engine::SceneManager::LoadScene("Ranking"));
        ASSERT_TRUE(WaitFor([&] {
            auto* m = rt->FindObjectOfType<RankingManager>();
            return m && !m->touchFlag && RankingManager::NormalStarSave;
        }));
        ASSERT_TRUE(AllAnswered());
        ASSERT_TRUE(engine::SceneManager::LoadScene("Title"));
        ASSERT_TRUE(WaitFor([] { return GameObject::Find("AndroidMoreButton") != nullptr; }));
    };
    StartAndSync();
    Record().stageStars = {3, 2, 1};
    openRanking();
    EXPECT_EQ(StarRows(server), std::vector<int>{6});
    auto [code, invitation] = IssueCode();

    StartOnTheSecondDevice();
    openRanking();
    EXPECT_EQ(StarRows(server), (std::vector<int>{6, 0}));
    Redeem(invitation, code);
    ASSERT_TRUE(WaitFor([&] {
        return Record().stageStars == std::vector<int>{3, 2, 1} &&
               !MainManager::LoadUserStatusFirst();
    }));
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(StarRows(server), std::vector<int>{6});
    openRanking();
    EXPECT_EQ(StarRows(server), std::vector<int>{6});
    // The new phone started again: its stars stand for the player.
    rt->SendApplicationPause(true);
    Restart();
    engine::SetDataDirectory(secondDevice.path() / "share");
    engine::Prefs::Reset();
    UseDevice("device-2");
    StartAndSync();
    openRanking();
    EXPECT_EQ(StarRows(server), std::vector<int>{6});
    // The old phone started again: it still holds its copy of the record and reports its
    // stars, but the player it held lives on the new phone now.
    ASSERT_EQ(StarRows(server), std::vector<int>{6});
    rt->SendApplicationPause(true);
    Restart();
    engine::SetDataDirectory(tmp.path() / "share");
    engine::Prefs::Reset();
    UseDevice("device-1");
    StartAndSync();
    openRanking();
    EXPECT_EQ(StarRows(server), std::vector<int>{6});
}

// The same over the server's requests alone, there and back: the phone that holds the
// account is the one listed, whichever reports last.
TEST_F(AccountScreensTest, AMoveThereAndBackListsThePhoneThatHoldsTheAccount) {
    const int port = server.port();
    const std::string main = "/BrimwaterWeb/rest/";
    auto stars = [&](const std::string& device, int n) {
        rawhttp::Post(port, main + "battle/updateUserScore2",
                      {{"device_id", device},
                       {"category_id", "2"},
                       {"user_score", std::to_string(n)},
                       {"user_score2", "3"}});
    };
    auto move = [&](const std::string& from, const std::string& to) {
        const nlohmann::json status =
            nlohmann::json::parse(rawhttp::Post(port, main + "user/updateUserStatus",
                                                {{"app_ver", "2"}, {"device_id", from}})
                                      .body,
                                  nullptr, false);
        const nlohmann::json code = nlohmann::json::parse(
            rawhttp::Post(port, main + "device/loadChangeCode", {{"device_id", from}}).body,
            nullptr, false);
        const nlohmann::json done = nlohmann::json::parse(
            rawhttp::Post(port, main + "device/executeDeviceChange",
                          {{"device_id", to},
                           {"invitation_code", status.value("resistered_id", "")},
                           {"change_code", code.value("newDeviceChangeCode", "")}})
                .body,
            nullptr, false);
        return done.value("isComplete", false);
    };
    stars("phone-a", 6);
    stars("someone", 4);
    ASSERT_TRUE(move("phone-a", "phone-b"));
    stars("phone-a", 6);  // the old phone's copy reports again
    EXPECT_EQ(StarRows(server), (std::vector<int>{6, 4}));
    stars("phone-b", 7);
    EXPECT_EQ(StarRows(server), (std::vector<int>{7, 4}));
    ASSERT_TRUE(move("phone-b", "phone-a"));
    stars("phone-b", 7);
    EXPECT_EQ(StarRows(server), (std::vector<int>{7, 4}));
    stars("phone-a", 8);
    EXPECT_EQ(StarRows(server), (std::vector<int>{8, 4}));
}

TEST_F(AccountScreensTest, TwoQuickTapsSendOneUploadAndOneCodeRequest) {
    StartAndSync();
    server.ClearRequests();
    OpenSettings();
    Tap("IssueCodeButton");
    Tap("IssueCodeButton");
    ASSERT_TRUE(WaitFor([] { return Shown("CodeWindow"); }));
    Frames(8);
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(server.RequestsTo("user/updateUserStatus").size(), 1u);
    EXPECT_EQ(server.RequestsTo("device/loadChangeCode").size(), 1u);
}

// While the server copy was never merged no upload is sent: the button must not stay dead.
TEST_F(AccountScreensTest, ARefusedUploadShowsTheCodeFailureAndTheButtonWorksAgain) {
    server.Hold("user/loadUserStatusJewel12d");
    ReachTitle();
    ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 1; }));
    ASSERT_TRUE(MainManager::LoadUserStatusFirst());
    server.ClearRequests();
    OpenSettings();
    Tap("IssueCodeButton");
    ASSERT_TRUE(RunUntil([] { return Shown("ErrorWindow"); }, 200));
    EXPECT_EQ(ErrorText(), "引き継ぎコード取得に失敗しました。");
    EXPECT_FALSE(Transfer().load);
    EXPECT_TRUE(server.RequestsTo("device/loadChangeCode").empty());
    // Once the download arrives, the same button issues a code.
    Window("ErrorWindow")->Close();
    server.ReleaseHeld();
    ASSERT_TRUE(WaitFor([] { return !MainManager::LoadUserStatusFirst(); }));
    ASSERT_TRUE(AllAnswered());
    Frames(8);
    Tap("IssueCodeButton");
    EXPECT_TRUE(WaitFor([] { return Shown("CodeWindow"); }));
}

// An upload that does not reach the server asks for no code, and says so.
TEST_F(AccountScreensTest, AnUploadThatFailsSaysTheServerCouldNotBeReached) {
    StartAndSync();
    OpenSettings();
    server.Answer("user/updateUserStatus", "", 503, 1);
    Tap("IssueCodeButton");
    ASSERT_TRUE(WaitFor([] { return Shown("ErrorWindow"); }));
    EXPECT_EQ(ErrorText(), "通信に失敗しました。\n引き継ぎコードを取得できません。");
    EXPECT_FALSE(Transfer().load);
    EXPECT_TRUE(server.RequestsTo("device/loadChangeCode").empty());
}

TEST_F(AccountScreensTest, CodeAnswersWithoutCodeOrExpiryAreFailures) {
    StartAndSync();
    OpenSettings();
    struct Case {
        const char* name;
        std::string answer;
        int status;
    } cases[] = {
        {"no expiry", R"({"newDeviceChangeCode":"123456789","expirationDatetime":"","eof":true})",
         200},
        {"no code", R"({"expirationDatetime":"2026-02-21 00:00:00","eof":true})", 200},
        {"not a record", "<html>busy</html>", 200},
        {"server error", "{}", 500},
    };
    for (const Case& c : cases) {
        server.Answer("device/loadChangeCode", c.answer, c.status);
        Tap("IssueCodeButton");
        ASSERT_TRUE(WaitFor([] { return Shown("ErrorWindow"); })) << c.name;
        EXPECT_EQ(ErrorText(), "引き継ぎコード取得に失敗しました。") << c.name;
        EXPECT_FALSE(Transfer().load) << c.name;
        EXPECT_FALSE(Shown("CodeWindow")) << c.name;
        Window("ErrorWindow")->Close();
        Frames(40);
    }
    // The texts follow the text language.
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    Frames(1);
    EXPECT_EQ(ErrorText(), "Code acquisition failure.");
    EXPECT_EQ(Transfer().exampleChangeLabel->text, "e.g.：123456789");
    EXPECT_EQ(Transfer().invitaionDesLabelList[0]->text, "Invitation Code");
}

TEST_F(AccountScreensTest, TransferAnswersAndTheirPanels) {
    StartAndSync();
    struct Case {
        const char* name;
        std::string answer;
        int status;
        const char* notice;  // the notice panel's text
        bool restores;
    } cases[] = {
        {"expired", R"({"isComplete":false,"errorCode":2,"eof":true})", 200,
         "期限の過ぎたコードです。", false},
        {"refused", R"({"isComplete":false,"errorCode":0,"eof":true})", 200, "無効なコードです。",
         false},
        {"complete with an error", R"({"isComplete":true,"errorCode":1,"eof":true})", 200,
         "無効なコードです。", false},
        // Nothing moved, and the player is told (not a button that seems dead).
        {"unreadable", "not json", 200, "通信に失敗しました。\nデータを引き継げませんでした。",
         false},
        {"failed request", "{}", 503, "通信に失敗しました。\nデータを引き継げませんでした。",
         false},
        {"complete", R"({"isComplete":true,"errorCode":0,"eof":true})", 200,
         "データを引き継ぎました。", true},
        {"complete, code -1", R"({"isComplete":true,"errorCode":-1,"eof":true})", 200,
         "データを引き継ぎました。", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        server.Answer("device/executeDeviceChange", c.answer, c.status);
        Redeem("987654321", "123456789");
        ASSERT_TRUE(
            WaitFor([&] { return !server.RequestsTo("device/executeDeviceChange").empty(); }));
        ASSERT_TRUE(WaitFor([&] { return !Transfer().execute; }));
        Frames(40);
        EXPECT_TRUE(Shown("ErrorWindow"));
        EXPECT_EQ(ErrorText(), c.notice);
        EXPECT_EQ(Shown("ChangeWindow"), !c.restores);
        // A redeemed code starts the full restore: the download is asked for again.
        if (c.restores) {
            ASSERT_TRUE(
                WaitFor([&] { return !server.RequestsTo("user/loadUserStatusJewel12d").empty(); }));
            ASSERT_TRUE(WaitFor([] { return !MainManager::LoadUserStatusFirst(); }));
            ASSERT_TRUE(AllAnswered());
        } else {
            EXPECT_TRUE(server.RequestsTo("user/loadUserStatusJewel12d").empty());
        }
        if (MessageWindow* e = Window("ErrorWindow")) e->Close();
        if (MessageWindow* w = Window("ChangeWindow")) w->Close();
        Frames(40);
    }
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    server.Answer("device/executeDeviceChange", R"({"isComplete":false,"errorCode":2})");
    Redeem("987654321", "123456789");
    ASSERT_TRUE(WaitFor([] { return Shown("ErrorWindow"); }));
    EXPECT_EQ(ErrorText(), "The code expired.");
}

// A server that holds the requests: each button shows that it waits, until the answer comes.
TEST_F(AccountScreensTest, WhileTheServerTakesItsTimeTheScreenSaysItIsWaiting) {
    StartAndSync();
    OpenSettings();
    server.Hold("device/loadChangeCode");
    Tap("IssueCodeButton");
    ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 1; }));
    ASSERT_TRUE(RunUntil([] { return Shown("WaitWindow"); }, 200));
    EXPECT_EQ(Transfer().waitLabel->text, "通信中…");
    server.ReleaseHeld();
    ASSERT_TRUE(WaitFor([] { return Shown("CodeWindow"); }));
    ASSERT_TRUE(RunUntil([] { return !Window("WaitWindow")->window->activeInHierarchy(); }, 200));
    Window("CodeWindow")->Close();
    Frames(40);

    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    server.Hold("device/executeDeviceChange");
    Redeem("987654321", "123456789");
    ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 1; }));
    ASSERT_TRUE(RunUntil([] { return Shown("WaitWindow"); }, 200));
    EXPECT_EQ(Transfer().waitLabel->text, "Connecting…");
    server.ReleaseHeld();
    ASSERT_TRUE(WaitFor([] { return Shown("ErrorWindow"); }));
    EXPECT_EQ(ErrorText(), "Invalid code.");
    EXPECT_FALSE(Window("WaitWindow")->window->activeInHierarchy());
}

// With the server gone, ENTER CODE → OK says that nothing was moved.
TEST_F(AccountScreensTest, ATransferWithTheServerDownSaysSo) {
    StartAndSync();
    server.Stop();
    Redeem("987654321", "123456789");
    ASSERT_TRUE(WaitFor([] { return Shown("ErrorWindow"); }));
    EXPECT_EQ(ErrorText(), "通信に失敗しました。\nデータを引き継げませんでした。");
    EXPECT_FALSE(Transfer().execute);
    EXPECT_TRUE(Shown("ChangeWindow"));  // the typed codes stay for another try
}

TEST_F(AccountScreensTest, AnEmptyCodeSendsNothing) {
    StartAndSync();
    server.ClearRequests();
    OpenSettings();
    Tap("InputCodeButton");
    ASSERT_TRUE(RunUntil([] { return Shown("ChangeWindow"); }, 200));
    Type(Transfer().uiInputInvitationCode.get(), "987654321");
    Tap("DecisionButton");
    Transfer().uiInputInvitationCode->SetValue("");
    Type(Transfer().uiInputChangeCode.get(), "123456789");
    Tap("DecisionButton");
    Frames(30);
    EXPECT_TRUE(server.RequestsTo("device/executeDeviceChange").empty());
    EXPECT_FALSE(Transfer().execute);
}

// ---- the player name ----

TEST_F(AccountScreensTest, ANameTypedInTheDialogReachesTheServer) {
    StartAndSync();
    EXPECT_FALSE(NameInputWindow::AlreadyNameInputFlag());
    OpenSettings();
    Tap("NameButton");
    ASSERT_TRUE(RunUntil([] { return Shown("NameInputWindow"); }, 200));
    auto* dialog = rt->FindObjectOfType<NameInputWindow>();
    // The house title while the start scene keeps the room features on.
    EXPECT_EQ(dialog->titleText->text, "お家の名前を決めましょう！");
    EXPECT_EQ(dialog->inputName->defaultText, "10文字以内で入力してください");
    // An empty name is refused silently: the dialog stays, nothing is written.
    server.ClearRequests();
    Tap("OkButton");
    Frames(40);
    EXPECT_TRUE(Shown("NameInputWindow"));
    EXPECT_EQ(engine::Prefs::GetInt(NameInputWindow::AlreadyNameInputFlag_SaveKey, 0), 0);
    EXPECT_TRUE(server.RequestsTo("user/updateUserStatus").empty());

    Type(dialog->inputName.get(), "たろう[FF00]ABCDEFG");  // ten characters are kept
    Tap("OkButton");
    ASSERT_TRUE(WaitFor([&] { return UploadedName("たろう[FF00]A"); }));
    EXPECT_EQ(Record().userName, "たろう[FF00]A");
    EXPECT_TRUE(NameInputWindow::AlreadyNameInputFlag());
    Frames(40);
    EXPECT_FALSE(Shown("NameInputWindow"));
    // Saved: the next process reads it back.
    rt->SendApplicationPause(true);
    Restart();
    LoadStart();
    EXPECT_EQ(Record().userName, "たろう[FF00]A");
    // Opened again, the dialog shows the name to change.
    ReachTitle();
    OpenSettings();
    Tap("NameButton");
    ASSERT_TRUE(RunUntil([] { return Shown("NameInputWindow"); }, 200));
    EXPECT_EQ(rt->FindObjectOfType<NameInputWindow>()->inputName->value, "たろう[FF00]A");
}

TEST_F(AccountScreensTest, TheNameDialogOpensByItselfOnlyUntilANameIsEntered) {
    StartAndSync();
    auto make = [](bool cat) {
        Main().catFlag = cat;
        GameObject* root = GameObject::Create("Root");
        auto* n = root->AddComponent<NameInputWindow>();
        n->window = SmallDialog(root);
        n->inputName =
            GameObject::Create("Input", root->transform())->AddComponent<engine::UIInput>();
        n->titleText =
            GameObject::Create("Title", root->transform())->AddComponent<engine::UILabel>();
        return n;
    };
    // Room features on: only in "Cage" (this scene is the title).
    NameInputWindow* house = make(true);
    Frames(2);
    EXPECT_FALSE(house->window->openFlag());
    // Player mode: it asks.
    NameInputWindow* player = make(false);
    Frames(2);
    EXPECT_TRUE(player->window->openFlag());
    EXPECT_EQ(player->titleText->text, "名前を決めましょう！");
    EXPECT_EQ(player->inputName->defaultText, "10文字以内で入力してください");
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    Frames(1);
    EXPECT_EQ(player->titleText->text, "Please enter name");
    EXPECT_EQ(player->inputName->defaultText, "in 10 characters or less.");
    // A record that already holds a name: the flag is set and no dialog opens.
    Record().userName = "Ken";
    NameInputWindow* named = make(false);
    Frames(2);
    EXPECT_FALSE(named->window->openFlag());
    EXPECT_EQ(engine::Prefs::GetInt(NameInputWindow::AlreadyNameInputFlag_SaveKey, 0), 1);
}

TEST_F(AccountScreensTest, PetNamesRenameTheOwnedRowAndTakeEvenAnEmptyName) {
    StartAndSync();
    ORMAccess& db = *SaveData::instance->oRMAccess;
    db.InsertDataItem(ORMAccess::CategoryType::Cat, 7, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0,
                      ORMAccess::UseFlagType::Cage1);
    db.UpdateName(ORMAccess::CategoryType::Cat, 7, 3, "Pochi");
    GameObject* root = GameObject::Create("Root");
    auto* n = root->AddComponent<NameInputWindow>();
    n->catNameFlag = true;
    n->babyCatNameFlag = true;
    n->inputName = GameObject::Create("Input", root->transform())->AddComponent<engine::UIInput>();
    n->titleText = GameObject::Create("Title", root->transform())->AddComponent<engine::UILabel>();
    Frames(2);
    EXPECT_EQ(n->titleText->text, "さっそく名前を決めましょう！");
    EXPECT_EQ(n->inputName->defaultText, "8文字以内で入力してください");
    n->OpenCatName("Pochi", 7, 3);
    EXPECT_EQ(n->inputName->value, "Pochi");
    n->inputName->SetValue("");
    n->SaveUserName();
    auto row = db.GetDataItemOne(ORMAccess::CategoryType::Cat, 7, 3);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->name.value_or("?"), "");
    EXPECT_EQ(engine::Prefs::GetInt(NameInputWindow::AlreadyNameInputFlag_SaveKey, 0), 0);
}

TEST_F(AccountScreensTest, TheOlderNameDialogAsksInTheCountryLanguageAndFillsTheRanking) {
    StartAndSync();
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    Global::country = "JP";
    GameObject* root = GameObject::Create("Root");
    MessageWindow* mw = SmallDialog(root);
    mw->textMesh =
        GameObject::Create("Text", mw->window->transform())->AddComponent<engine::UILabel>();
    auto* old = root->AddComponent<NameInputWindowOld>();
    old->window = mw;
    old->inputName =
        GameObject::Create("Input", root->transform())->AddComponent<engine::UIInput>();
    auto* ranking = GameObject::Create("RankingInput")->AddComponent<engine::UIInput>();
    *NameInputWindowOld::rankingInput = [ranking] { return ranking; };
    Frames(2);
    EXPECT_TRUE(mw->openFlag());
    EXPECT_EQ(mw->text(), "名前を入力してください");
    // Outside the ranking scene the ranking's input is left alone; an empty name stops there.
    old->SaveUserName();
    EXPECT_TRUE(mw->openFlag());
    old->inputName->SetValue("Mia");
    server.ClearRequests();
    old->SaveUserName();
    EXPECT_EQ(ranking->value, "");
    EXPECT_EQ(Record().userName, "Mia");
    EXPECT_FALSE(mw->openFlag());
    EXPECT_EQ(engine::Prefs::GetInt(NameInputWindowOld::AlreadyNameInputFlag_SaveKey, 0), 1);
    ASSERT_TRUE(WaitFor([&] { return UploadedName("Mia"); }));
}

TEST_F(AccountScreensTest, InputNameMirrorsItsLabel) {
    GameObject* go = GameObject::Create("Mirror");
    auto* m = go->AddComponent<InputNameOld>();
    m->uiLabel = GameObject::Create("A")->AddComponent<engine::UILabel>();
    m->textMesh = GameObject::Create("B")->AddComponent<engine::UILabel>();
    m->uiLabel->text = "Yuki";
    Frames(1);
    EXPECT_EQ(m->textMesh->text, "Yuki");
}

// ---- the support mail ----

class SupportMailTest : public AccountScreensTest {
protected:
    void SetUp() override {
        AccountScreensTest::SetUp();
        ::setenv("DAIFUGO_SUPPORT_MAIL", "help+cards@example.com", 1);
    }
    void TearDown() override {
        ::unsetenv("DAIFUGO_SUPPORT_MAIL");
        AccountScreensTest::TearDown();
    }
    ContactManager& Form() { return *rt->FindObjectOfType<ContactManager>(); }
    void OpenForm() {
        OpenSettings();
        Tap("ContactButton");
        ASSERT_TRUE(RunUntil([] { return Shown("ContactWindow"); }, 200));
    }
    static std::string Decode(const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }
};

TEST_F(SupportMailTest, TheLinkIsExactAndEveryPartEncoded) {
    StartAndSync();
    engine::SystemInfo::SetSystemLanguage("Japanese");
    engine::SystemInfo::SetOperatingSystem("Linux 6.1.0");
    OpenForm();
    ContactManager& f = Form();
    EXPECT_EQ(f.popupLabel->text, "バグ報告");
    ASSERT_EQ(f.popupList->items, (std::vector<std::string>{"バグ報告", "その他"}));
    // The category chooser unfolds; while it is open the send button takes no touch.
    Tap("Category");
    Frames(1);
    EXPECT_TRUE(engine::UIPopupList::isOpen());
    EXPECT_FALSE(f.yesCollider->enabled());
    Tap("Row2");
    Frames(1);
    EXPECT_FALSE(engine::UIPopupList::isOpen());
    EXPECT_TRUE(f.yesCollider->enabled());
    EXPECT_EQ(f.popupLabel->text, "その他");
    Type(f.gmailInput.get(), "taro&bcc=x@evil.example");
    Tap("SendButton");
    ASSERT_EQ(engine::UrlOpener::opened().size(), 1u);
    const std::string link = engine::UrlOpener::opened()[0];
    const std::string id = Record().resisteredId.value_or("");
    const std::string subject = "Brimwater 【その他】";
    const std::string body =
        "ご自由に入力してください。\n・\n\n---------以下の内容はそのままで---------\n\n"
        "Gmail    : taro&bcc=x@gmail.com\n"
        "ID       : " +
        id +
        "\n"
        "Ver      : " +
        engine::SystemInfo::version() +
        "\n"
        "OS       : Linux 6.1.0\n"
        "Device   : " +
        Utility::DeviceModel() +
        "\n"
        "Language : Japanese\n";
    EXPECT_EQ(link, "mailto:help%2Bcards@example.com?subject=" +
                        Vell::Android::UrlScheme::EscapeUriString(subject) +
                        "&body=" + Vell::Android::UrlScheme::EscapeUriString(body));
    // Nothing in the link is left unencoded but the scheme, the address's "@" and the two
    // field separators.
    const std::string fields = link.substr(link.find('?') + 1);
    EXPECT_EQ(fields.find_first_of(" \n&?#=@", fields.find("subject=") + 8), fields.find("&body="));
    EXPECT_EQ(Decode(fields.substr(fields.find("&body=") + 6)), body);
    EXPECT_EQ(Form().gmailInput->value, "taro&bcc=x@gmail.com");
}

// The send button answers in words: a refused entry says so in red until the entry is one the
// form takes; a mail handed to the mail program says where to send it from.
TEST_F(SupportMailTest, SendSaysWhatBecameOfTheMailAndATakenEntryClearsTheRefusal) {
    StartAndSync();
    OpenForm();
    ContactManager& f = Form();
    ASSERT_NE(f.sentLabel.get(), nullptr);
    auto shown = [](const engine::Ref<engine::UILabel>& l) {
        return l && l->gameObject()->activeInHierarchy();
    };
    EXPECT_FALSE(shown(f.errorLabel));
    EXPECT_FALSE(shown(f.sentLabel));
    // The untouched example is refused.
    Tap("SendButton");
    Frames(1);
    EXPECT_TRUE(shown(f.errorLabel));
    EXPECT_FALSE(shown(f.sentLabel));
    // An entry beginning with "@" is still refused; a user name is taken, and the red word
    // goes as soon as it is typed.
    Type(f.gmailInput.get(), "@x");
    EXPECT_TRUE(shown(f.errorLabel));
    f.gmailInput->SetValue("");
    Type(f.gmailInput.get(), "hanako");
    EXPECT_FALSE(shown(f.errorLabel)) << "the refusal stays after a valid entry";
    const size_t before = engine::UrlOpener::opened().size();
    Tap("SendButton");
    Frames(1);
    ASSERT_EQ(engine::UrlOpener::opened().size(), before + 1);
    EXPECT_FALSE(shown(f.errorLabel));
    ASSERT_TRUE(shown(f.sentLabel)) << "the send button says nothing";
    EXPECT_EQ(f.sentLabel->text, "メールを作成しました。\nメールアプリから送信してください。");
    // A language switch says it again in the other language.
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    Frames(2);
    EXPECT_TRUE(shown(f.sentLabel));
    EXPECT_EQ(f.sentLabel->text, "Your mail is ready.\nPlease send it from your mail app.");
    // A refused send takes the word back.
    f.gmailInput->SetValue("");
    Tap("SendButton");
    Frames(1);
    EXPECT_TRUE(shown(f.errorLabel));
    EXPECT_FALSE(shown(f.sentLabel));
}

TEST_F(SupportMailTest, GmailEntries) {
    StartAndSync();
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    engine::Prefs::SetInt(Language::kButtonKey, Language::kEnglish);
    OpenForm();
    ContactManager& f = Form();
    EXPECT_EQ(f.popupLabel->text, "Bug report");
    EXPECT_EQ(f.gmailLabel->text, ContactManager::GMAIL_EXAMPLE_EN);
    EXPECT_EQ(f.errorLabel->text, "Please enter the Gmail.");
    EXPECT_FALSE(f.errorLabel->gameObject()->activeSelf());
    struct Case {
        const char* typed;
        const char* address;  // null: refused
    } cases[] = {
        {"", nullptr},
        {"@gmail.com", nullptr},
        {"hanako", "hanako@gmail.com"},
        {"hanako@yahoo.co.jp", "hanako@gmail.com"},
        {"a@b@c", "a@gmail.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        f.gmailInput->SetValue("");
        f.gmailInput->UpdateLabel();
        f.errorLabel->gameObject()->SetActive(false);
        if (*c.typed) Type(f.gmailInput.get(), c.typed);
        const size_t before = engine::UrlOpener::opened().size();
        Tap("SendButton");
        if (!c.address) {
            EXPECT_EQ(engine::UrlOpener::opened().size(), before);
            EXPECT_TRUE(f.errorLabel->gameObject()->activeSelf());
            continue;
        }
        ASSERT_EQ(engine::UrlOpener::opened().size(), before + 1);
        const std::string link = engine::UrlOpener::opened().back();
        EXPECT_NE(link.find(Vell::Android::UrlScheme::EscapeUriString(std::string("Gmail    : ") +
                                                                      c.address + "\n")),
                  std::string::npos);
        EXPECT_NE(link.find("?subject=Brimwater%20%E3%80%90Bug%20report%E3%80%91&body=Please%20"
                            "enter%20bug%20info."),
                  std::string::npos);
        EXPECT_NE(link.find(Vell::Android::UrlScheme::EscapeUriString(
                      "---------Please do not change---------\n")),
                  std::string::npos);
        EXPECT_FALSE(f.errorLabel->gameObject()->activeSelf());
    }
    // A language switch renames the categories at once and keeps the one chosen.
    Tap("Category");
    Frames(1);
    Tap("Row2");
    engine::Prefs::SetInt(Language::kButtonKey, Language::kJapanese);
    Frames(2);
    EXPECT_EQ(f.popupList->items, (std::vector<std::string>{"バグ報告", "その他"}));
    EXPECT_EQ(f.popupLabel->text, "その他");
    EXPECT_EQ(f.gmailInput->defaultText, ContactManager::GMAIL_EXAMPLE_JP);
    // Without a configured address the link names no recipient.
    ::unsetenv("DAIFUGO_SUPPORT_MAIL");
    f.gmailInput->SetValue("ken");
    Tap("SendButton");
    EXPECT_EQ(engine::UrlOpener::opened().back().rfind("mailto:?subject=", 0), 0u);
}

}  // namespace
}  // namespace nettest
