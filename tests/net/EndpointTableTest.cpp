// The endpoint table: the main server's wrappers send their fields in order, and the local
// server answers every endpoint with what its record reads; its data follows the reports.
#include "NetTestSupport.h"
#include "data/Records.h"
#include "net/AnswerRecords.h"
#include "net/JsonRecord.h"

namespace nettest {
namespace {

using Vellora::Components::Web::Json::Service;
using Vellora::Components::Web::Json::URL;

// Checks the game's request wrappers and answer records against the local server, from sending a
// request to reading its answer. A test sends through Call, which puts the device_id in front of
// the fields, waits for the operation to end and expects success; Read builds on it and hands back
// the parsed record. The server keeps what it was sent during a test, so presents, scores,
// transfer codes and the daily bonus depend on the order of the calls. Different device names act
// as different players, and SetToday moves the date that the answers go by. The login bonus
// defaults are checked on a plain text, without the server.
class EndpointTableTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        MakeManager();
        Frames(1);
    }
    // Sends one request and waits for its end.
    Operation Call(const std::string& path, const std::vector<std::string>& fields,
                   const std::string& device = "device-1") {
        std::vector<std::string> all{"device_id", device};
        all.insert(all.end(), fields.begin(), fields.end());
        // The checks after this are EXPECT and not ASSERT, because a fatal assertion can only be
        // used in a function that returns void, and this one returns the operation.
        Operation op = Service::Send(path, all);
        EXPECT_TRUE(WaitDone(op)) << path;
        EXPECT_EQ(op->mode, Mode::Success) << path;
        return op;
    }
    // An answer that does not read as T is recorded as a failure and gives a default T, so the
    // test goes on without a null pointer. The record is returned by value and does not depend on
    // the operation, which is local to this method.
    template <class T>
    T Read(const std::string& path, const std::vector<std::string>& fields = {},
           const std::string& device = "device-1") {
        Operation op = Call(path, fields, device);
        T* r = op->GetJson<T>();
        EXPECT_NE(r, nullptr) << path;
        return r ? *r : T{};
    }
    // Keeps the order in which the fields arrived, so comparing the result with a list checks the
    // order as well as the presence of the fields.
    static std::vector<std::string> Keys(const localserver::Recorded& r) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : r.fields) keys.push_back(k);
        return keys;
    }
};

// The two uploads mirror each other. The first passes an empty user name, -1 for icon and level,
// and 0 as the seventh number, and none of user_name, icon_id, user_level or user_state08 is sent.
// The second gives them values and they arrive. A false push flag is not counted as empty: it is
// sent as "0".
TEST_F(EndpointTableTest, FullUploadLeavesOutWhatIsEmpty) {
    Operation op =
        Service::UpdateUserStatus(nullptr, nullptr, nullptr, "2", "device-1", "JP", "", 12, 99.9, 3,
                                  40, 2, 7, 0, 15, 0, "a", "e", "d", "i", false, "jp", -1, -1);
    ASSERT_TRUE(WaitDone(op));
    auto sent = server.Requests().at(0);
    EXPECT_EQ(Keys(sent),
              (std::vector<std::string>{
                  "app_ver", "device_id", "country_code", "user_state01", "user_state02",
                  "user_state03", "user_state04", "user_state05", "user_state06", "user_state07",
                  "user_state10", "user_state11", "user_achieve", "user_event", "user_difficult",
                  "user_items", "push_flag", "comment"}));
    // The fraction is cut off, not rounded: 99.9 is sent as 99, not 100.
    EXPECT_EQ(sent.Field("user_state02"), "99");
    EXPECT_EQ(sent.Field("push_flag"), "0");
    auto* status = op->GetJson<answers::UserStatus>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->user_state01, "12");
    // This is the first upload the server gets from device-1 in this test.
    EXPECT_EQ(status->isFirst, 1);

    Operation named =
        Service::UpdateUserStatus(nullptr, nullptr, nullptr, "2", "device-1", "JP", "Hana", 1, 0, 0,
                                  0, 1, 0, 4, 0, 0, "", "", "", "", true, "", 2, 3);
    ASSERT_TRUE(WaitDone(named));
    // Requests are numbered in order of arrival, so index 1 is this upload only because the first
    // one was waited for and nothing else was sent in between.
    auto second = server.Requests().at(1);
    EXPECT_EQ(second.Field("user_name"), "Hana");
    EXPECT_EQ(second.Field("user_state08"), "4");
    EXPECT_EQ(second.Field("icon_id"), "2");
    EXPECT_EQ(second.Field("user_level"), "3");
    EXPECT_EQ(second.Field("push_flag"), "1");
}

TEST_F(EndpointTableTest, EveryEndpointIsAnswered) {
    const std::vector<std::string> paths = {
        "user/updateUserStatus",       "user/loadUserStatusJewel12d",
        "device/loadChangeCode",       "device/executeDeviceChange",
        "user/GetSaverDate",           "user/GetMst_Mission",
        "user/GetDailyGameNum",        "user/checkUtil",
        "user/loadProductInfo",        "user/loadIncentiveFlgResource",
        "referrer/loadAdReferrerType", "user/requestPresentList",
        "user/requestPresentHistory",  "user/requestPresentItem",
        "history/insertUserLogin",     "history/insertUserItems",
        "history/insertUserAction",    "history/insertUserAction2",
        "history/insertUserAction2_2", "battle/insertUserScore",
        "battle/loadRankingList",      "battle/loadStarRankingList",
        "battle/loadUserRank2",        "battle/loadNadeEsaRank",
        "battle/updateUserScore2",     "user/updateCatStatus3",
        "friend/updateUserOuchiInfo",  "facebook/insertFacebook"};
    // Only the device_id is sent, so an endpoint must also answer with success when its other
    // fields are missing.
    for (const std::string& p : paths) Call(p, {});
    for (const char* p :
         {URL::get_appli_list, URL::check_new_status, URL::submit_reward_all, URL::submit_reward}) {
        // The reward endpoints have a base path of their own, which RewardOf adds, so the whole
        // address is compared as well as the result.
        Operation op = Service::Send(URL::RewardOf(p), {"device_id", "d", "package_name", "x"});
        ASSERT_TRUE(WaitDone(op));
        EXPECT_EQ(op->mode, Mode::Success) << p;
        EXPECT_EQ(op->url, server.origin() + "/REZivera/rest/user/" + p);
    }
}

TEST(LoginBonusAnswer, MissingFieldsTakeTheirDefaults) {
    // An answer that leaves the roulette's width type out shows equal segments.
    auto bonus = jsonrecord::Parse<answers::LoginBonusFlag>(R"({"bonus_flg":1})");
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->bonus_flg, 1);
    EXPECT_EQ(bonus->is_renzoku, 0);
    EXPECT_EQ(bonus->roulette_haba_type, 1);
    // The default of 1 is for a missing field only; a 0 that is present in the answer must stay 0.
    EXPECT_EQ(jsonrecord::Parse<answers::LoginBonusFlag>(R"({"roulette_haba_type":0})")
                  ->roulette_haba_type,
              0);
}

TEST_F(EndpointTableTest, AnswersReadAsTheirRecords) {
    auto products = Read<answers::ProductInfo>("user/loadProductInfo");
    ASSERT_TRUE(products.othersList);
    EXPECT_EQ(products.othersList->size(), 19u);
    EXPECT_EQ(products.othersList->front().id, 101);
    // This must be the first bonus request of the day for device-1: it takes the bonus, and the
    // same request further down then gets 0.
    auto bonus = Read<answers::LoginBonusFlag>(URL::checkUtil, {"app_ver", "41"});
    EXPECT_EQ(bonus.bonus_flg, 1);
    ASSERT_TRUE(bonus.roulette_list);
    EXPECT_FALSE(bonus.roulette_list->empty());
    EXPECT_EQ(Read<answers::LoginBonusFlag>(URL::checkUtil).bonus_flg, 0);  // once a day
    auto presents = Read<answers::PresentData>(URL::requestPresentList);
    ASSERT_TRUE(presents.present_list);
    ASSERT_EQ(presents.present_list->size(), 4u);
    // Taking one present moves it from the list to the history: four listed before, then three
    // listed and one in the history.
    int id = presents.present_list->at(0).id;
    Call(URL::requestPresentItem, {"present_id", std::to_string(id)});
    EXPECT_EQ(Read<answers::PresentData>(URL::requestPresentList).present_list->size(), 3u);
    EXPECT_EQ(Read<answers::PresentData>(URL::requestPresentHistory).present_list->size(), 1u);
    auto dialogs = Read<answers::IncentiveFlag>(URL::loadIncentiveFlgResource,
                                                {"country_code", "jp", "disp_type", "0"});
    ASSERT_TRUE(dialogs.incentive_list);
    EXPECT_EQ(dialogs.incentive_list->size(), 1u);
    auto apps = Read<answers::RewardList>(URL::RewardOf(URL::get_appli_list));
    ASSERT_TRUE(apps.app_list);
    EXPECT_EQ(apps.app_list->size(), 3u);
}

TEST_F(EndpointTableTest, RankingsFollowTheReportedScores) {
    // Sorted from the highest, the points give player-2 (9), player-0 (5), player-1 (3). That is
    // why P2 leads the list and player-0 finds itself at rank 2 with 5.
    const int points[] = {5, 3, 9};
    for (int i = 0; i < 3; ++i) {
        std::string device = "player-" + std::to_string(i);
        // The name uploaded here is the one the ranking later shows as userName.
        Call(URL::updateUserStatus,
             {"app_ver", "2", "country_code", "JP", "user_name", "P" + std::to_string(i)}, device);
        Call(URL::insertUserScore,
             {"battle_category", "1", "user_value01", std::to_string(points[i]), "user_value03",
              "0"},
             device);
        // The second score goes by its own category: 0, 10 and 20 for the three players, so
        // player-1 is second there and the top entry has 20, although player-1 is last by points.
        Call(URL::updateUserScore2,
             {"category_id", "2", "user_score", std::to_string(10 * i), "user_score2", "4"},
             device);
    }
    auto today = Read<answers::RankList>(
        URL::loadRankingList, {"country_code", "JP", "period", "1", "sort_type", "2"}, "player-0");
    ASSERT_TRUE(today.rankList);
    ASSERT_EQ(today.rankList->size(), 3u);
    EXPECT_EQ(today.rankList->at(0).userName, "P2");
    EXPECT_EQ(today.rankList->at(0).point, 9);
    EXPECT_EQ(today.selfRank, 2);
    EXPECT_EQ(today.selfScore, 5);
    // The scores were all reported today, so this period has none. The list must still be there
    // and be empty, not be missing.
    auto yesterday = Read<answers::RankList>(URL::loadRankingList, {"period", "2"});
    EXPECT_TRUE(yesterday.rankList && yesterday.rankList->empty());
    // With period 0 the same endpoint answers in another form, which is read through a record with
    // its own field names.
    auto old = Read<answers::RankListOld>(URL::loadRankingList, {"period", "0"}, "player-2");
    EXPECT_EQ(old.userRank, 1);
    EXPECT_EQ(old.userPoint, 9);
    auto stars = Read<answers::RankList>(URL::loadUserRank2, {"category_id", "2"}, "player-1");
    EXPECT_EQ(stars.selfRank, 2);
    EXPECT_EQ(stars.rankList->at(0).point, 20);
    EXPECT_EQ(stars.rankList->at(0).point2, 4);
}

TEST_F(EndpointTableTest, TransferCodeMovesTheStatusToTheNewDevice) {
    auto status = Read<answers::UserStatus>(
        URL::updateUserStatus, {"app_ver", "2", "country_code", "JP", "user_items", "items!"},
        "old-phone");
    ASSERT_TRUE(status.resistered_id);
    auto code = Read<answers::ChangeCode>(URL::loadChangeCode, {}, "old-phone");
    ASSERT_TRUE(code.newDeviceChangeCode);
    EXPECT_EQ(code.newDeviceChangeCode->size(), 9u);
    EXPECT_EQ(code.expirationDatetime, "2026-02-21 00:00:00");

    // The order of the rows matters. The two wrong attempts come first and must not use the code
    // up, or the right one would fail; the right one does use it up, so the same pair then gets
    // error 1.
    struct Case {
        const char* name;
        std::string invitation, change;
        bool complete;
        int error;
    } cases[] = {
        {"wrong invitation", "000000000", *code.newDeviceChangeCode, false, 1},
        {"wrong code", *status.resistered_id, "1", false, 1},
        {"right", *status.resistered_id, *code.newDeviceChangeCode, true, 0},
        {"used twice", *status.resistered_id, *code.newDeviceChangeCode, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto done = Read<answers::IsComplete>(
            URL::executeDeviceChange, {"invitation_code", c.invitation, "change_code", c.change},
            "new-phone");
        EXPECT_EQ(done.isComplete, c.complete);
        EXPECT_EQ(done.errorCode, c.error);
    }
    auto items = Read<answers::UserStatusItems>(URL::loadUserStatusJewel12, {}, "new-phone");
    EXPECT_TRUE(items.status);
    EXPECT_EQ(items.userItems, "items!");

    // The first code is already used, so the expiry check needs a fresh one. It is fetched before
    // the date moves to the 22nd, which lies past the 21st that the first code gave as its end.
    auto late = Read<answers::ChangeCode>(URL::loadChangeCode, {}, "new-phone");
    server.SetToday({2026, 2, 22});
    auto expired = Read<answers::IsComplete>(
        URL::executeDeviceChange,
        {"invitation_code", *status.resistered_id, "change_code", *late.newDeviceChangeCode},
        "third-phone");
    EXPECT_FALSE(expired.isComplete);
    // An expired code has an error of its own, 2, apart from the 1 for a wrong or used code.
    EXPECT_EQ(expired.errorCode, 2);
}

TEST_F(EndpointTableTest, DailyMissionsOfAnyMonthComeFromTheDate) {
    auto definitions = Read<MstMissionJson>(URL::getMst_Mission);
    ASSERT_EQ(definitions.mstMissionList.size(), 90u);
    for (const Mst_Mission& m : definitions.mstMissionList) {
        // The player's rank and the three opponents' must be the places 1 to 4, each once. Sorting
        // tests range and duplicates together: 2, 4, 1, 3 passes, while 1, 1, 3, 4 does not.
        std::vector<int> titles{m.rank, m.cpu_1_rank, m.cpu_2_rank, m.cpu_3_rank};
        std::sort(titles.begin(), titles.end());
        EXPECT_EQ(titles, (std::vector<int>{1, 2, 3, 4})) << m.id;
        EXPECT_GE(m.mission, 1);
        EXPECT_LE(m.mission, 13);
        EXPECT_GE(m.game, 1);
    }
    std::string first;
    // The dates take in a leap day and the last day of a year. 14 February must come before 1
    // February, because its text is stored in `first` and compared with when the loop reaches the
    // 1st.
    for (localserver::Date d : {localserver::Date{2026, 2, 14}, localserver::Date{2028, 2, 29},
                                localserver::Date{2099, 12, 31}, localserver::Date{2026, 2, 1}}) {
        server.SetToday(d);
        auto month = Read<DailyMissionJson>(URL::getDailyGameNum);
        EXPECT_EQ(month.year, d.year);
        EXPECT_EQ(month.month, d.month);
        ASSERT_TRUE(month.mission);
        std::vector<std::string> days;
        std::string text = *month.mission;
        // Splits the text at "&". For "1_2_3&4_5_6" the first pass finds the mark at 5 and goes on
        // from 6; the second finds none, and substr then takes the rest up to the end. The piece
        // is stored before the loop ends, so the last day is not lost.
        for (size_t start = 0;;) {
            size_t amp = text.find('&', start);
            days.push_back(text.substr(start, amp - start));
            if (amp == std::string::npos) break;
            start = amp + 1;
        }
        // There are 31 entries whatever the length of the month, so February has them too.
        EXPECT_EQ(days.size(), 31u);
        for (const std::string& day : days) {
            int a = 0, b = 0, c = 0;
            // Fewer than three numbers ends the test here, before ids that were never read are
            // judged.
            ASSERT_EQ(std::sscanf(day.c_str(), "%d_%d_%d", &a, &b, &c), 3) << day;
            // The ids point into the 90 mission definitions, and the three of one day must differ
            // from each other.
            for (int id : {a, b, c}) EXPECT_TRUE(id >= 1 && id <= 90) << day;
            EXPECT_TRUE(a != b && b != c && a != c) << day;
        }
        if (d.year == 2026 && d.day == 14) first = text;
        if (d.year == 2026 && d.day == 1) {
            EXPECT_EQ(text, first);  // the month, not the day
        }
    }
}

}  // namespace
}  // namespace nettest
