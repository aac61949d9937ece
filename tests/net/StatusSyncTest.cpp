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
        ASSERT_TRUE(WaitFor("the notice of the restore", [] {
            engine::GameObject* label = engine::GameObject::Find("StorageNotice");
            for (auto* l : label ? label->GetComponentsInChildren<engine::UILabel>()
                                 : std::vector<engine::UILabel*>{})
                if (l->text.find("サーバーに保存されていた進み具合を戻しました") !=
                        std::string::npos ||
                    l->text.find("restored from the copy kept on the server") != std::string::npos)
                    return true;
            return false;
        }));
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

}  // namespace
}  // namespace nettest
