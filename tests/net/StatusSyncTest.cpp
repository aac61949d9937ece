// The player-status sync against the local server: the merge on first start, the upload
// afterwards, the full restore the server asks for, the restore texts applied field by field,
// a merge that fails half-way, and the information dialogs with their display, OK and NG
// rules; the settings answer of the server applied at start; and a damaged record restored
// from the server's copy before anything is uploaded over it.
#include <engine/Prefs.h>
#include <engine/UrlOpener.h>

#include <fstream>

#include "NetTestSupport.h"
#include "RawHttp.h"
#include "data/StorageNotices.h"
#include "net/JsonRecord.h"
#include "net/RankingManager.h"
#include "platform/android/DeviceData.h"
#include "shop/BuyDiamondButton.h"
#include "shop/DiamondShop.h"

namespace nettest {
namespace {

class StatusSyncTest : public NetTest {
protected:
    std::vector<std::string> pushEvents;

    void SetUp() override {
        NetTest::SetUp();
        // No login bonus today: its jewels would blur the merged counts.
        server.Answer("user/checkUtil", R"({"bonus_flg":0})", 200, 1000);
        // The device's id and country as the record holder finds them when it wakes.
        SaveData::hooks.installReferrerUserId = [] { return std::string("device-1"); };
        SaveData::hooks.countryCode = [] { return std::string("JP"); };
        Vell::Android::PushServiceComponent::service().trackEvent = [this](const std::string& e) {
            pushEvents.push_back(e);
        };
    }
    void TearDown() override {
        Vell::Android::PushServiceComponent::service().trackEvent = nullptr;
        NetTest::TearDown();
    }

    // Starts the game and waits until the download is applied and the upload answered.
    void StartAndSync() {
        ReachTitle();
        ASSERT_TRUE(WaitFor([&] {
            return !MainManager::LoadUserStatusFirst() &&
                   !server.RequestsTo("user/updateUserStatus").empty() && NothingInFlight();
        }));
    }
    // Closes the information dialog and runs until it has gone.
    void CloseDialog() {
        Main().informationDialog->SetOpenFlag(false);
        ASSERT_TRUE(Until(
            "the information dialog to close",
            [&] { return !DialogOpen() && !Main().informationDialog->InTransition(); }, 200));
    }
    // A cloud-save item text of items 0 to 3 (life bonus, jewels, dialog rewards, lives): the
    // local record's values, or a fresh record's, with some replaced.
    static std::string Items(const std::vector<std::pair<int, std::string>>& set) {
        std::vector<std::string> parts{"0", "0", "0", "5"};
        if (SaveData* s = SaveData::instance.get()) {
            const SaveData::Data& d = s->data;
            parts = {std::to_string(d.addChance), std::to_string(d.diamondPoint),
                     std::to_string(d.incentiveParam), std::to_string(d.chancePoint)};
        }
        for (auto& [i, v] : set) parts[static_cast<size_t>(i)] = v;
        return parts[0] + "_" + parts[1] + "_" + parts[2] + "_" + parts[3];
    }
    // A first "process" that sets up the local record before the server answers anything,
    // then ends.
    template <class F>
    void LocalRecord(F&& setUp) {
        server.Hold("user/loadUserStatusJewel12d");
        LoadStart();
        ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 1; }));
        SaveData& s = *SaveData::instance;
        setUp(s);
        for (size_t i = 0; i < s.data.stageStars.size(); ++i)
            s.StageSave(0, static_cast<int>(i) + 1, s.data.stageStars[i]);
        s.Save();
    }
    void NextProcess() {
        Restart();
        server.ReleaseHeld();
        server.ClearRequests();
    }
    // The sync row `id` of the user database on disk (-1 when it is missing).
    static int64_t StoredRow(int id) {
        auto db = Inspect(UserFile());
        int64_t v = -1;
        db->Each("select Data from Tbl_Data_Int where Id = ?", {id},
                 [&](const orm::Row& row) { v = row.Int(0); });
        return v;
    }
    // The record's device-id row as the user database holds it.
    static std::string StoredDeviceId() {
        for (const Tbl_Data_Str& row : SaveData::instance->oRMAccess->GetDataStr())
            if (row.Id == static_cast<int>(SaveData::tbl_data_str_index::deviceId))
                return row.Data.value_or("<null>");
        return "<none>";
    }
    std::vector<int> StoredStars(int mode) {
        std::vector<int> out;
        for (const Tbl_Stage& row : SaveData::instance->oRMAccess->GetStageList(mode))
            out.push_back(row.Stage_Data);
        return out;
    }
    static answers::IncentiveFlag Dialogs(const std::string& json) {
        auto f = jsonrecord::Parse<answers::IncentiveFlag>(json);
        EXPECT_TRUE(f.has_value());
        return f.value_or(answers::IncentiveFlag{});
    }
    bool DialogOpen() { return Main().informationDialog->openFlag(); }
    // The start scene's storage notice shows a text holding `jp` or `en`.
    static bool NoticeShows(const std::string& jp, const std::string& en) {
        engine::GameObject* notice = engine::GameObject::Find("StorageNotice");
        for (auto* l : notice ? notice->GetComponentsInChildren<engine::UILabel>()
                              : std::vector<engine::UILabel*>{})
            if (l->text.find(jp) != std::string::npos || l->text.find(en) != std::string::npos)
                return true;
        return false;
    }
    static bool RestoreNoticeShown() {
        return NoticeShows("サーバーに保存されていた進み具合を戻しました",
                           "restored from the copy kept on the server");
    }
    // The title, once the welcome offer the start asked for is shown; then closed again.
    void ReachTitleAndCloseTheWelcome() {
        ReachTitle();
        ASSERT_TRUE(WaitFor([&] { return DialogOpen(); }));
        CloseDialog();
    }
};

TEST_F(StatusSyncTest, FirstStartMergesNothingThenUploadsAndAdoptsTheServerIdentity) {
    StartAndSync();
    ASSERT_EQ(server.RequestsTo("user/loadUserStatusJewel12d").size(), 1u);
    EXPECT_EQ(server.RequestsTo("user/loadUserStatusJewel12d")[0].Field("device_id"), "device-1");
    const auto uploads = server.RequestsTo("user/updateUserStatus");
    ASSERT_GE(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Field("app_ver"), "2");
    EXPECT_EQ(uploads[0].Field("user_items"), SaveData::instance->JoinUserItems());
    EXPECT_TRUE(WaitFor([&] { return !pushEvents.empty(); }));
    EXPECT_EQ(pushEvents, std::vector<std::string>{"Register"});
    EXPECT_EQ(Record().newUser, 1);
    EXPECT_EQ(Record().deviceId.value_or(""), "device-1");
    EXPECT_GT(Record().user_id, 0);
    EXPECT_FALSE(Record().resisteredId.value_or("").empty());
    EXPECT_EQ(SaveData::instance->oRMAccessDeviceId->GetDeviceId(), "device-1");
    // The next start uploads without downloading again.
    rt->SendApplicationPause(true);  // the phone leaves the game: the preferences are kept
    Restart();
    server.ClearRequests();
    ReachTitle();
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("user/updateUserStatus").empty(); }));
    EXPECT_TRUE(server.RequestsTo("user/loadUserStatusJewel12d").empty());
}

TEST_F(StatusSyncTest, MergeKeepsHigherLocalStarsAndAddsNewStages) {
    // The record the device holds before it first talks to the server.
    LocalRecord([](SaveData& s) {
        s.data.stageStars = {3, 1};
        s.data.diamondPoint = 4;
    });
    server.StoreStatus("device-1", {{"user_achieve", "230"},
                                    {"user_event", "12"},
                                    {"user_difficult", ""},
                                    {"user_items", Items({{1, "40"}})}});
    NextProcess();
    StartAndSync();
    EXPECT_EQ(Record().stageStars, (std::vector<int>{3, 3, 0}));
    EXPECT_EQ(StoredStars(0), (std::vector<int>{3, 3, 0}));
    EXPECT_EQ(SaveData::instance->stageStarsData.eventStage1, (std::vector<int>{1, 2}));
    EXPECT_EQ(StoredStars(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(Record().diamondPoint, 40);  // the item text's values are taken
    EXPECT_EQ(SaveData::instance->oRMAccess->GetDataInt(8).Data, 40);
}

TEST_F(StatusSyncTest, ACopyWithFieldsThatDoNotReadChangesNothingAndStaysOwed) {
    LocalRecord([](SaveData& s) {
        s.data.stageStars = {1, 1, 1};
        s.data.chancePoint = 2;
        s.data.addChance = 6;
    });
    // A letter for stage 2, an 8 for stage 3 (more than a stage holds), and item parts that
    // are not integers: lives "x", life bonus "3.5"; only the jewels 120 would read.
    server.StoreStatus("device-1", {{"user_achieve", "2a8"},
                                    {"user_items", Items({{0, "3.5"}, {1, "120"}, {3, "x"}})}});
    NextProcess();
    ReachTitle();
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("user/loadUserStatusJewel12d").empty(); }));
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(Record().stageStars, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Record().diamondPoint, 0);
    EXPECT_EQ(Record().chancePoint, 2);
    EXPECT_EQ(Record().addChance, 6);
    EXPECT_TRUE(LogHas("Server copy of the record refused (userAchieve: stage 2"));
    // Nothing is uploaded over the server's copy while its download is owed.
    EXPECT_TRUE(MainManager::LoadUserStatusFirst());
    EXPECT_TRUE(server.RequestsTo("user/updateUserStatus").empty());
}

TEST_F(StatusSyncTest, ServerAskedRestoreReplacesTheLocalProgress) {
    StartAndSync();
    Record().stageStars = {3, 3, 3};
    SaveData::instance->StageSave(0, 1, 3);
    SaveData::instance->StageSave(0, 2, 3);
    SaveData::instance->StageSave(0, 3, 3);
    Record().diamondPoint = 500;
    SaveData::instance->Save();
    // The server's copy has lower stars, which a restore takes as they are.
    server.StoreStatus("device-1", {{"user_achieve", "12"}, {"user_items", Items({{1, "7"}})}},
                       true);
    server.ClearRequests();
    Main().SaveUserStatus();
    ASSERT_TRUE(WaitFor([&] { return Main().overwrite; }));
    EXPECT_TRUE(MainManager::LoadUserStatusFirst());
    // Restored, and the server's ask not cleared yet (what a kill now would leave): the
    // record keeps its device id, on disk too.
    server.Hold("user/updateUserStatus");
    ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 1; }));
    EXPECT_EQ(Record().stageStars, (std::vector<int>{1, 2}));
    EXPECT_EQ(StoredDeviceId(), "device-1");
    server.ReleaseHeld();
    ASSERT_TRUE(WaitFor([&] { return !Main().overwrite && !MainManager::LoadUserStatusFirst(); }));
    EXPECT_EQ(Record().stageStars, (std::vector<int>{1, 2}));
    EXPECT_EQ(StoredStars(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(Record().diamondPoint, 7);
    // The delete flag was cleared on the server and the device id adopted again.
    auto flags = server.RequestsTo("user/updateUserStatus");
    bool cleared = false;
    for (auto& r : flags) cleared |= r.Field("delete_flg") == "0";
    EXPECT_TRUE(cleared);
    ASSERT_TRUE(WaitFor([&] { return Record().deviceId.value_or("") == "device-1"; }));
    EXPECT_EQ(StoredDeviceId(), "device-1");
}

TEST_F(StatusSyncTest, MergeFailingHalfWayLeavesTheRecordWhole) {
    LocalRecord([](SaveData& s) {
        s.data.stageStars = {1};
        s.data.diamondPoint = 9;
        // The stage table refuses stage 3, the last row the merge writes.
        ASSERT_TRUE(s.oRMAccess->RunTransaction("trigger", [](orm::Connection& c) {
            c.Execute(
                "CREATE TRIGGER refuse_stage BEFORE INSERT ON Tbl_Stage WHEN NEW.Stage_Id = 3 "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }));
    });
    server.StoreStatus("device-1", {{"user_achieve", "333"}, {"user_items", Items({{1, "80"}})}});
    NextProcess();
    ReachTitle();
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("user/loadUserStatusJewel12d").empty(); }));
    ASSERT_TRUE(AllAnswered());  // the download's answer too: its merge has run
    EXPECT_EQ(Record().stageStars, (std::vector<int>{1}));
    EXPECT_EQ(Record().diamondPoint, 9);
    EXPECT_EQ(StoredStars(0), (std::vector<int>{1}));
    EXPECT_EQ(SaveData::instance->oRMAccess->GetDataInt(8).Data, 9);
    // The download stays owed, so no upload overwrites the server's copy.
    EXPECT_TRUE(MainManager::LoadUserStatusFirst());
    EXPECT_TRUE(server.RequestsTo("user/updateUserStatus").empty());
    // Once the table takes the rows again, the owed download merges in full.
    ASSERT_TRUE(SaveData::instance->oRMAccess->RunTransaction(
        "trigger", [](orm::Connection& c) { c.Execute("DROP TRIGGER refuse_stage"); }));
    Main().InitUserStatus();
    ASSERT_TRUE(WaitFor([&] { return !MainManager::LoadUserStatusFirst(); }));
    EXPECT_EQ(Record().stageStars, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(StoredStars(0), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(Record().diamondPoint, 80);
}

TEST_F(StatusSyncTest, PauseWhileTheDownloadIsOwedSendsNoStatus) {
    server.Hold("user/loadUserStatusJewel12d");
    ReachTitle();
    rt->SendApplicationPause(true);
    Frames(5);  // nothing is sent meanwhile
    ASSERT_TRUE(WaitFor("every request but the held download to be answered",
                        [] { return engine::HttpClient::Current().inFlight() <= 1; }));
    EXPECT_TRUE(server.RequestsTo("user/updateUserStatus").empty());
    server.ReleaseHeld();
}

TEST_F(StatusSyncTest, TheSettingsOfTheServerReachThePreferencesAtStart) {
    ReachTitle();
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("user/loadProductInfo").empty(); }));
    ASSERT_TRUE(WaitFor([&] { return engine::Prefs::HasKey("ContinueDiamondNumKey"); }));
    EXPECT_EQ(server.RequestsTo("user/loadProductInfo")[0].Field("device_id"), "device-1");
    EXPECT_EQ(DiamondShop::HeartRecoverNum(), 600);
    EXPECT_EQ(DiamondShop::AdDispStage(), 5);
    EXPECT_EQ(DiamondShop::videoAdsType, DiamondShop::VideoAdsType::Daily);
    EXPECT_EQ(DiamondShop::VideoAdsParcent, 100);
    EXPECT_TRUE(DiamondShop::BannerDisp());
    EXPECT_EQ(DiamondShop::CoinList().size(), 3u);
}

// ---- information dialogs ----

TEST_F(StatusSyncTest, StartShowsTheWelcomeOfferOnceAndItsOkGrantsJewels) {
    ReachTitle();
    // The version notice names this version, so the title's dialog is asked for instead.
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(); }));
    auto asked = server.RequestsTo("user/loadIncentiveFlgResource");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Field("disp_type"), "3");
    EXPECT_EQ(asked[1].Field("disp_type"), "0");
    EXPECT_EQ(asked[1].Field("country_code"), "jp");
    EXPECT_EQ(Main().informationDialogTitle->text, "お知らせ");
    EXPECT_EQ(Main().informationDialogPositiveLabel->text, "OK");
    EXPECT_EQ(Main().informationDialogNegativeLabel->text, "とじる");
    const int jewels = Record().diamondPoint;
    Main().gameObject()->SendMessage("InformationDialogPositive", engine::Value(""));
    EXPECT_EQ(Record().diamondPoint, jewels + 3);
    EXPECT_EQ(Record().incentiveParam, 1);
    // Asked again in this run: no second request of the same kind.
    Main().OpenInformationDialog(0);
    Frames(5);  // nothing is sent meanwhile
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(server.RequestsTo("user/loadIncentiveFlgResource").size(), 2u);
    // Next start: answered once, so it is not shown again.
    rt->SendApplicationPause(true);
    Restart();
    ReachTitle();
    ASSERT_TRUE(
        WaitFor([&] { return server.RequestsTo("user/loadIncentiveFlgResource").size() >= 4; }));
    ASSERT_TRUE(AllAnswered());
    EXPECT_FALSE(DialogOpen());
}

TEST_F(StatusSyncTest, DisplayRulesOfTheDialogs) {
    ReachTitleAndCloseTheWelcome();
    struct Case {
        const char* what;
        std::string entry;
        int login;
        bool shown;
    };
    const std::string base = R"("id":5,"activeFlg":1,"dispType":0,"intervalType":-1,)"
                             R"("title":"T","message":"M","textOk":"OK","textNg":"NG")";
    const Case cases[] = {
        {"every third login, on 3", base + R"(,"intervalVolume":3)", 3, true},
        {"every third login, on 6", base + R"(,"intervalVolume":3)", 6, true},
        {"every third login, not on 4", base + R"(,"intervalVolume":3)", 4, false},
        {"no interval", base + R"(,"intervalVolume":0)", 4, true},
        {"both captions empty", R"("id":5,"activeFlg":1,"intervalType":-1,"textOk":"","textNg":"")",
         1, false},
        {"more owned items wanted", base + R"(,"intervalType":0)", 1, false},
        {"inactive", R"("id":5,"activeFlg":0,"intervalType":-1,"textOk":"OK")", 1, false},
    };
    for (const Case& c : cases) {
        Record().loginTotal = c.login;
        auto flag = Dialogs(R"({"incentive_list":[{)" + c.entry + "}]}");
        Main().ApplyIncentiveFlag(&flag);
        EXPECT_EQ(DialogOpen(), c.shown) << c.what;
        CloseDialog();
    }
    // textCode 2 hides OK and centres NG.
    auto flag = Dialogs(R"({"incentive_list":[{)" + base + R"(,"textCode":2}]})");
    Main().ApplyIncentiveFlag(&flag);
    EXPECT_TRUE(DialogOpen());
    EXPECT_FALSE(Main().informationDialogPositiveObject->activeSelf());
    EXPECT_TRUE(Main().informationDialogNegativeObject->activeSelf());
    EXPECT_EQ(Main().informationDialogNegativeObject->transform()->localPosition().x, 0);
    CloseDialog();
    // The next dialog with both buttons shows both again, at their places.
    flag = Dialogs(R"({"incentive_list":[{)" + base + "}]}");
    Main().ApplyIncentiveFlag(&flag);
    EXPECT_TRUE(Main().informationDialogPositiveObject->activeSelf());
    EXPECT_EQ(Main().informationDialogPositiveObject->transform()->localPosition(),
              Main().positivePos);
    EXPECT_EQ(Main().informationDialogNegativeObject->transform()->localPosition(),
              Main().negativePos);
}

TEST_F(StatusSyncTest, OneTimeDialogsAndTheRewardDigits) {
    ReachTitleAndCloseTheWelcome();
    auto shownAfter = [&](const std::string& json) {
        CloseDialog();
        auto flag = Dialogs(json);
        Main().ApplyIncentiveFlag(&flag);
        return DialogOpen();
    };
    const std::string once =
        R"({"incentive_list":[{"id":3,"activeFlg":1,"intervalType":-1,"isOneTimeOnly":-1,)"
        R"("incentiveType":21,"incentiveVolume":50,"textOk":"OK","textNg":"NG"}]})";
    Record().incentiveParam = 0;
    Record().diamondPoint = 0;
    ASSERT_TRUE(shownAfter(once));
    Main().InformationDialogPositive();
    EXPECT_EQ(Record().diamondPoint, 50);
    EXPECT_EQ(Record().incentiveParam, 100);
    EXPECT_FALSE(shownAfter(once));
    // Refused five times: not shown again.
    const std::string refused =
        R"({"incentive_list":[{"id":4,"activeFlg":1,"intervalType":-1,"isOneTimeOnly":-1,)"
        R"("textOk":"OK","textNg":"NG"}]})";
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(shownAfter(refused)) << i;
        Main().InformationDialogNegative();
    }
    EXPECT_FALSE(shownAfter(refused));
    // Lives; an id above 10 has no digit; a negative reward takes nothing.
    Record().chancePoint = 1;
    ASSERT_TRUE(shownAfter(
        R"({"incentive_list":[{"id":12,"activeFlg":1,"intervalType":-1,"incentiveType":3,)"
        R"("incentiveVolume":2,"textOk":"OK"}]})"));
    Main().InformationDialogPositive();
    EXPECT_EQ(Record().chancePoint, 3);
    EXPECT_EQ(Record().incentiveParam, 100);
    ASSERT_TRUE(shownAfter(
        R"({"incentive_list":[{"id":1,"activeFlg":1,"intervalType":-1,"incentiveType":21,)"
        R"("incentiveVolume":-40,"textOk":"OK"}]})"));
    Main().InformationDialogPositive();
    EXPECT_EQ(Record().diamondPoint, 50);
    EXPECT_EQ(Record().incentiveParam, 101);
}

TEST_F(StatusSyncTest, OnlyWebAndStoreLinksAreOpened) {
    ReachTitleAndCloseTheWelcome();
    const std::pair<const char*, bool> links[] = {
        {"https://example.com/review", true},  {"http://example.com/", true},
        {"market://details?id=example", true}, {"HTTPS://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},      {"mailto:a@example.com", false},
    };
    for (auto [url, opened] : links) {
        const size_t before = engine::UrlOpener::opened().size();
        auto flag = Dialogs(std::string(R"({"incentive_list":[{"id":20,"activeFlg":1,)") +
                            R"("intervalType":-1,"textOk":"OK","url":")" + url + R"("}]})");
        Main().ApplyIncentiveFlag(&flag);
        Main().InformationDialogPositive();
        EXPECT_EQ(engine::UrlOpener::opened().size(), before + (opened ? 1 : 0)) << url;
    }
}

TEST_F(StatusSyncTest, VersionNoticeShowsOnlyForANewerVersion) {
    ReachTitleAndCloseTheWelcome();
    auto notice = [](int version) {
        return Dialogs(R"({"incentive_list":[{"id":2,"activeFlg":1,"dispType":3,"intervalType":)" +
                       std::to_string(version) + R"(,"textOk":"OK","textCode":1}]})");
    };
    auto flag = notice(41);
    Main().ApplyIncentiveFlag(&flag);
    EXPECT_FALSE(DialogOpen());  // TitleRate instead, already asked for in this run
    flag = notice(42);
    Main().ApplyIncentiveFlag(&flag);
    EXPECT_TRUE(DialogOpen());
    EXPECT_FALSE(Main().positiveMessage->onClickFlag);
    EXPECT_TRUE(Main().positiveMessageVerCheck->onClickFlag);
    EXPECT_FALSE(Main().informationDialogNegativeObject->activeSelf());
}

// ---- a player's road ----

TEST_F(StatusSyncTest, JewelsFromTheServersCopyBuyALifeLimitThatStaysAfterARestart) {
    // The server keeps a copy of this device with 200 jewels (a player moving to a new phone).
    server.StoreStatus("device-1", {{"user_items", Items({{1, "200"}})}});
    ReachTitle();
    ASSERT_TRUE(WaitFor([&] { return Record().diamondPoint == 200; }));
    Record().chancePoint = 5;
    auto* window = engine::FindObjectOfType<BuyDiamondWindow>(true);
    ASSERT_NE(window, nullptr);
    auto* button = engine::GameObject::Create("LimitButton")->AddComponent<BuyDiamondButton>();
    button->itemType = shop::ItemType::LifeLimitPlus;
    button->buyDiamondWindow = window;
    button->OpenBuyWindow();
    EXPECT_EQ(window->diamondText->text, "x150");
    window->OnClick();
    EXPECT_EQ(Record().diamondPoint, 50);
    EXPECT_EQ(BuyDiamondButton::GetItemPossession(shop::ItemType::LifeLimitPlus), 8);
    rt->SendApplicationPause(true);
    Restart();
    ReachTitle();
    EXPECT_EQ(Record().diamondPoint, 50);
    EXPECT_EQ(Record().addChance, 3);
    EXPECT_EQ(Record().chancePoint, 8);
    EXPECT_EQ(BuyDiamondButton::GetItemPossession(shop::ItemType::LifeLimitPlus), 8);
}

// ---- a damaged record ----

// The server's copy of a device as the game downloads it.
answers::UserStatusItems ServerCopy(int port, const std::string& device) {
    const rawhttp::Reply r = rawhttp::Post(port, "/BrimwaterWeb/rest/user/loadUserStatusJewel12d",
                                           {{"device_id", device}});
    EXPECT_EQ(r.status, 200);
    return jsonrecord::Parse<answers::UserStatusItems>(r.body).value_or(answers::UserStatusItems{});
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

TEST_F(StatusSyncTest, ADamagedRecordIsRestoredFromTheServersCopyBeforeAnythingIsUploaded) {
    namespace fs = std::filesystem;
    // The player's progress: 777 jewels, 4 lives and the stars 3, 2, 1, on the server too.
    StartAndSync();
    Record().diamondPoint = 777;
    Record().chancePoint = 4;
    Record().stageStars = {3, 2, 1};
    Frames(1);  // stored at the end of the frame
    server.ClearRequests();
    ASSERT_TRUE(Main().SaveUserStatus());
    ASSERT_TRUE(AllAnswered());
    rt->SendApplicationPause(true);
    const answers::UserStatusItems held = ServerCopy(server.port(), "device-1");
    ASSERT_EQ(held.userAchieve.value_or(""), "321");
    ASSERT_EQ(held.userItems.value_or("").substr(0, 10), "0_777_0_4_");

    const Damage damages[] = {
        {"zeroed", [](const fs::path& f) { WriteFile(f, std::string(fs::file_size(f), '\0')); }},
        {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 3); }},
        {"random bytes",
         [](const fs::path& f) {
             std::string bytes(fs::file_size(f), '\0');
             uint32_t x = 12345;
             for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
             WriteFile(f, bytes);
         }},
        {"first page zeroed",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.write(std::string(4096, '\0').data(), 4096);
         }},
        {"a folder in its place",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directories(f / "inside");
         }},
        {"a link to nowhere",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_symlink(f.parent_path() / "gone.bytes", f);
         }},
    };
    const fs::path file = UserFile();
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        Restart();
        server.ClearRequests();
        d.make(file);
        ReachTitle();
        ASSERT_TRUE(WaitFor("the copy to be applied and uploaded", [&] {
            return !MainManager::LoadUserStatusFirst() &&
                   !server.RequestsTo("user/updateUserStatus").empty() && NothingInFlight();
        }));
        // The download came first; the first upload already carried the restored record.
        const auto requests = server.Requests();
        size_t download = requests.size(), upload = requests.size();
        for (size_t i = requests.size(); i-- > 0;) {
            if (requests[i].path.ends_with("user/loadUserStatusJewel12d")) download = i;
            if (requests[i].path.ends_with("user/updateUserStatus")) upload = i;
        }
        ASSERT_LT(download, upload);
        EXPECT_EQ(requests[upload].Field("user_items").substr(0, 10), "0_777_0_4_");
        EXPECT_EQ(Record().diamondPoint, 777);
        EXPECT_EQ(Record().chancePoint, 4);
        EXPECT_EQ(Record().stageStars, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(StoredStars(0), (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(SaveData::instance->oRMAccess->GetDataInt(8).Data, 777);
        EXPECT_EQ(SaveData::instance->oRMAccess->GetDataInt(2).Data, 4);
        const answers::UserStatusItems now = ServerCopy(server.port(), "device-1");
        EXPECT_EQ(now.userAchieve, held.userAchieve);
        EXPECT_EQ(now.userItems.value_or("").substr(0, 10), "0_777_0_4_");
        // The player is told, in the notice dialog that follows the damaged file's.
        ASSERT_TRUE(WaitFor("the notice of the restore", [] { return RestoreNoticeShown(); }));
        rt->SendApplicationPause(true);
    }
}

TEST_F(StatusSyncTest, ARecordSetAsideIsStillRestoredFirstAfterAKillBeforeTheServerAnswered) {
    server.StoreStatus("device-1", {{"user_achieve", "33"}, {"user_items", Items({{1, "640"}})}});
    StartAndSync();
    rt->SendApplicationPause(true);
    Restart();
    WriteFile(UserFile(), "not a database");
    server.ClearRequests();
    server.Hold("user/loadUserStatusJewel12d");
    LoadStart();
    ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 1; }));
    // Killed: nothing of this run's memory reaches the files.
    engine::Prefs::Reset();
    Restart();
    server.ReleaseHeld();
    server.ClearRequests();
    StartAndSync();
    EXPECT_EQ(Record().diamondPoint, 640);
    EXPECT_EQ(Record().stageStars, (std::vector<int>{3, 3}));
    const auto uploads = server.RequestsTo("user/updateUserStatus");
    ASSERT_FALSE(uploads.empty());
    EXPECT_EQ(uploads[0].Field("user_achieve"), "33");
}

// The jewels of the server's copy of device-1 (item 1 of its item text).
std::string ServerJewels(int port) {
    const std::string items = ServerCopy(port, "device-1").userItems.value_or("");
    const size_t a = items.find('_');
    const size_t b = a == std::string::npos ? a : items.find('_', a + 1);
    return b == std::string::npos ? "<no items>" : items.substr(a + 1, b - a - 1);
}

// What happens to the preferences file (or, for an older build, also to the record).
struct PrefsLoss {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    bool olderBuild;  // the record comes without its sync rows, as older builds kept it
    bool owed;        // the preferences still say the copy is owed: it is downloaded
};

TEST_F(StatusSyncTest, ALostOrDamagedPreferencesFileLeavesNewerLocalProgressToBeUploaded) {
    namespace fs = std::filesystem;
    StartAndSync();
    auto withoutSyncLine = [](const fs::path& f) {
        std::ifstream in(f);
        std::string line, kept;
        while (std::getline(in, line))
            if (line.find(SaveData::loadUserStatusJewel12Key) == std::string::npos)
                kept += line + "\n";
        in.close();
        WriteFile(f, kept);
    };
    auto empty = [](const fs::path& f) { WriteFile(f, ""); };
    const PrefsLoss cases[] = {
        {"emptied", empty, false, false},
        {"random bytes",
         [](const fs::path& f) {
             std::string bytes(4096, '\0');
             uint32_t x = 777;
             for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
             WriteFile(f, bytes);
         },
         false, false},
        {"its sync line removed", withoutSyncLine, false, false},
        {"removed", [](const fs::path& f) { fs::remove(f); }, false, false},
        {"an older build's record, preferences intact", [](const fs::path&) {}, true, false},
        {"an older build's record, preferences emptied", empty, true, false},
        {"an older build's record, its sync line removed", withoutSyncLine, true, false},
        {"an older build's record that still owed the copy",
         [](const fs::path&) {
             engine::Prefs::SetInt(SaveData::loadUserStatusJewel12Key, 0);
             ASSERT_TRUE(engine::Prefs::Save());
             engine::Prefs::Reset();
         },
         true, true},
    };
    const fs::path prefs = engine::Prefs::FilePath();
    for (const PrefsLoss& c : cases) {
        SCOPED_TRACE(c.name);
        // The server holds 777 jewels; the device 900, earned since its last backup, then
        // the game was ended before it uploaded them.
        server.StoreStatus("device-1",
                           {{"user_achieve", "3"}, {"user_items", Items({{1, "777"}})}});
        Record().diamondPoint = 900;
        Frames(1);  // stored at the end of the frame
        ASSERT_TRUE(engine::Prefs::Save());
        ASSERT_TRUE(fs::exists(prefs));
        Restart();
        engine::Prefs::Reset();
        if (c.olderBuild) {
            auto db = Inspect(UserFile());
            db->Execute("delete from Tbl_Data_Int where Id >= 1000");
        }
        c.make(prefs);
        server.ClearRequests();
        ReachTitle();
        ASSERT_TRUE(WaitFor("the upload", [&] {
            return !MainManager::LoadUserStatusFirst() &&
                   !server.RequestsTo("user/updateUserStatus").empty() && NothingInFlight();
        }));
        EXPECT_EQ(server.RequestsTo("user/loadUserStatusJewel12d").size(), c.owed ? 1u : 0u);
        const int jewels = c.owed ? 777 : 900;
        EXPECT_EQ(Record().diamondPoint, jewels);
        EXPECT_EQ(SaveData::instance->oRMAccess->GetDataInt(8).Data, jewels);
        EXPECT_EQ(ServerJewels(server.port()), std::to_string(jewels));
        // The state of the sync is kept with the record from now on.
        EXPECT_EQ(StoredRow(SaveData::serverCopyMergedRow), 1);
    }
}

TEST_F(StatusSyncTest, AnAnswerWithoutTheRecordRestoresNothingAndTheRestoreStaysOwed) {
    // The player's progress on the server: 777 jewels, 4 lives, the stars 3, 2, 1.
    StartAndSync();
    Record().diamondPoint = 777;
    Record().chancePoint = 4;
    Record().stageStars = {3, 2, 1};
    Frames(1);
    ASSERT_TRUE(Main().SaveUserStatus());
    ASSERT_TRUE(AllAnswered());
    rt->SendApplicationPause(true);
    const std::string none = "<none>";
    const char* answers[] = {
        R"({"status":true,"eof":true})",
        R"({"userAchieve":"321","status":true,"eof":true})",
        R"({"userAchieve":"321","userEvent":"","userDifficult":"","status":true,"eof":true})",
        R"({"userAchieve":"","userEvent":"","userDifficult":"","userItems":"",)"
        R"("status":true,"eof":true})",
        R"({"userAchieve":null,"userEvent":"","userDifficult":"","userItems":"0_9_0_3",)"
        R"("status":true,"eof":true})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // The record is damaged; the server answers its download with `answer`.
        Restart();
        WriteFile(UserFile(), "not a database");
        server.ClearRequests();
        server.Answer("user/loadUserStatusJewel12d", answer);
        ReachTitle();
        ASSERT_TRUE(WaitFor("the download", [&] {
            return !server.RequestsTo("user/loadUserStatusJewel12d").empty() && NothingInFlight();
        }));
        Frames(2);
        EXPECT_TRUE(LogHas("Server copy of the record refused"));
        EXPECT_TRUE(MainManager::LoadUserStatusFirst());
        EXPECT_TRUE(server.RequestsTo("user/updateUserStatus").empty());
        EXPECT_EQ(Record().diamondPoint, 0);
        EXPECT_FALSE(RestoreNoticeShown());
        // The player hears that the copy could not be used this time.
        EXPECT_TRUE(WaitFor([] {
            return NoticeShows("次の起動でもう一度試します", "tries again at the next start");
        }));
        EXPECT_EQ(ServerJewels(server.port()), "777");
        EXPECT_EQ(ServerCopy(server.port(), "device-1").userAchieve.value_or(none), "321");
        rt->SendApplicationPause(true);
    }
    // The copy as the server holds it is restored at the next start.
    Restart();
    server.ClearRequests();
    StartAndSync();
    EXPECT_EQ(Record().diamondPoint, 777);
    EXPECT_EQ(Record().stageStars, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(WaitFor([] { return RestoreNoticeShown(); }));
}

TEST_F(StatusSyncTest, NothingGoesToTheStarRankingWhileTheRestoreIsOwed) {
    auto starReports = [&] { return server.RequestsTo("battle/updateUserScore2"); };
    auto openRanking = [&] {
        ASSERT_TRUE(engine::SceneManager::LoadScene("Ranking"));
        ASSERT_TRUE(WaitFor("the ranking list to be asked for", [&] {
            return rt->FindObjectOfType<RankingManager>() &&
                   !server.RequestsTo("battle/loadUserRank2").empty() &&
                   engine::HttpClient::Current().inFlight() <= server.HeldCount();
        }));
    };
    // Six stars, on the server and in its star ranking.
    StartAndSync();
    Record().stageStars = {3, 2, 1};
    Frames(1);
    ASSERT_TRUE(Main().SaveUserStatus());
    ASSERT_TRUE(AllAnswered());
    server.ClearRequests();
    openRanking();
    ASSERT_EQ(starReports().size(), 1u);
    EXPECT_EQ(starReports()[0].Field("user_score"), "6");
    rt->SendApplicationPause(true);
    // The record is damaged and the answer of its restore has not come yet.
    Restart();
    WriteFile(UserFile(), "not a database");
    server.ClearRequests();
    server.Hold("user/loadUserStatusJewel12d");
    ReachTitle();
    ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 1; }));
    openRanking();
    EXPECT_TRUE(starReports().empty());
    // Once the restore is in, the screen reports the player's stars.
    server.ReleaseHeld();
    ASSERT_TRUE(WaitFor("the report after the restore",
                        [&] { return !starReports().empty() && NothingInFlight(); }));
    EXPECT_FALSE(MainManager::LoadUserStatusFirst());
    ASSERT_EQ(starReports().size(), 1u);
    EXPECT_EQ(starReports()[0].Field("user_score"), "6");
}

TEST_F(StatusSyncTest, ACopyRefusedOnEveryStartIsToldThenBackedUpOver) {
    StartAndSync();
    // The server's own row is one the game cannot use (its jewels are -5), and the device
    // owes the download of it.
    server.StoreStatus("device-1", {{"user_achieve", "3"}, {"user_items", Items({{1, "-5"}})}});
    Record().diamondPoint = 30;
    Frames(1);
    MainManager::SetLoadUserStatusFirst(true);
    rt->SendApplicationPause(true);
    for (int start = 1; start <= MainManager::kRefusedCopiesBeforeBackup; ++start) {
        SCOPED_TRACE(start);
        Restart();
        server.ClearRequests();
        ReachTitle();
        ASSERT_TRUE(WaitFor("the download", [&] {
            return !server.RequestsTo("user/loadUserStatusJewel12d").empty() && NothingInFlight();
        }));
        EXPECT_TRUE(LogHas("Server copy of the record refused"));
        if (start < MainManager::kRefusedCopiesBeforeBackup) {
            EXPECT_TRUE(WaitFor([] {
                return NoticeShows("次の起動でもう一度試します", "tries again at the next start");
            }));
            EXPECT_TRUE(MainManager::LoadUserStatusFirst());
            EXPECT_TRUE(server.RequestsTo("user/updateUserStatus").empty());
            EXPECT_EQ(ServerJewels(server.port()), "-5");
            Record().diamondPoint += 10;  // earned meanwhile
            Frames(1);
            rt->SendApplicationPause(true);
        } else {
            // The record on this device goes up in place of the copy, and the player is told.
            ASSERT_TRUE(WaitFor("the backup", [&] {
                return !MainManager::LoadUserStatusFirst() && NothingInFlight() &&
                       !server.RequestsTo("user/updateUserStatus").empty();
            }));
            EXPECT_TRUE(WaitFor([] {
                return NoticeShows("代わりにサーバーに保存しました",
                                   "saved to the server in its place");
            }));
            EXPECT_EQ(Record().diamondPoint, 50);
            EXPECT_EQ(ServerJewels(server.port()), "50");
        }
    }
    // From then on the starts upload, without a download.
    rt->SendApplicationPause(true);
    Restart();
    server.ClearRequests();
    ReachTitle();
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("user/updateUserStatus").empty(); }));
    EXPECT_TRUE(server.RequestsTo("user/loadUserStatusJewel12d").empty());
    EXPECT_EQ(StoredRow(SaveData::refusedCopiesRow), 0);
}

TEST_F(StatusSyncTest, ACopyThatCannotBeUsedIsNeverBackedUpOverByAFreshRecord) {
    // A damaged record and a server copy the game cannot use: the player is told at every
    // start, and the copy, perhaps the only one of the progress, is left alone.
    server.StoreStatus("device-1", {{"user_achieve", "33"}, {"user_items", Items({{1, "-5"}})}});
    for (int start = 1; start <= MainManager::kRefusedCopiesBeforeBackup + 1; ++start) {
        SCOPED_TRACE(start);
        Restart();
        // A new record at first, one in place of a damaged file at the second start.
        if (start == 2) WriteFile(UserFile(), "not a database");
        server.ClearRequests();
        ReachTitle();
        ASSERT_TRUE(WaitFor("the download", [&] {
            return !server.RequestsTo("user/loadUserStatusJewel12d").empty() && NothingInFlight();
        }));
        EXPECT_TRUE(WaitFor([] {
            return NoticeShows("次の起動でもう一度試します", "tries again at the next start");
        }));
        EXPECT_TRUE(MainManager::LoadUserStatusFirst());
        EXPECT_TRUE(server.RequestsTo("user/updateUserStatus").empty());
        rt->SendApplicationPause(true);
    }
    EXPECT_EQ(ServerJewels(server.port()), "-5");
    EXPECT_EQ(ServerCopy(server.port(), "device-1").userAchieve.value_or(""), "33");
}

}  // namespace
}  // namespace nettest
