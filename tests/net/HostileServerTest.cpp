// The game against a server that answers what it likes: status answers with a broken
// identity leave the saved one alone, copies of the record with a field out of place change
// nothing (neither merged nor as a restore), nor do answers that say they are a copy without
// holding the record, also in a restore the server asked for; a server that always asks for a
// restore gets one, and the invitation code never reaches the log.
#include "NetTestSupport.h"
#include "data/SaveData.h"
#include "shell/MainManager.h"

namespace nettest {
namespace {

class HostileServerTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        server.Answer("user/checkUtil", R"({"bonus_flg":0})", 200, 1000);
        SaveData::hooks.installReferrerUserId = [] { return std::string("device-1"); };
        SaveData::hooks.countryCode = [] { return std::string("JP"); };
    }
    // Starts the game and waits until the download is applied and the upload answered.
    void StartAndSync() {
        ReachTitle();
        ASSERT_TRUE(WaitFor("the first upload to be answered", [&] {
            return !MainManager::LoadUserStatusFirst() &&
                   !server.RequestsTo("user/updateUserStatus").empty() && NothingInFlight();
        }));
    }
};

TEST_F(HostileServerTest, AStatusAnswerWithABrokenIdentityLeavesTheSavedOneAlone) {
    StartAndSync();
    const int userId = Record().user_id;
    const std::string device = Record().deviceId.value_or("");
    const std::string invitation = Record().resisteredId.value_or("");
    ASSERT_GT(userId, 0);
    ASSERT_EQ(device, "device-1");
    ASSERT_FALSE(invitation.empty());
    const char* answers[] = {
        R"({"user_id":"7","deviceId":"other","resistered_id":"111","status":true,"eof":true})",
        R"({"user_id":-3,"deviceId":"other","resistered_id":"111","status":true,"eof":true})",
        R"({"user_id":0,"deviceId":"other","resistered_id":"111","status":true,"eof":true})",
        R"({"user_id":7,"deviceId":12,"resistered_id":"111","status":true,"eof":true})",
        R"({"user_id":7,"deviceId":"","resistered_id":"111","status":true,"eof":true})",
        R"({"user_id":7,"deviceId":"a b","resistered_id":"111","status":true,"eof":true})",
        R"({"user_id":7,"deviceId":"other","resistered_id":111,"status":true,"eof":true})",
        R"({"user_id":7,"deviceId":"other","resistered_id":null,"status":true,"eof":true})",
        R"({"user_id":7,"deviceId":"other","status":true,"eof":true})",
        R"({"user_id":7,"deviceId":"o\u0001","resistered_id":"111","status":true,"eof":true})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        server.Answer("user/updateUserStatus", answer);
        ASSERT_TRUE(Main().SaveUserStatus());
        ASSERT_TRUE(AllAnswered());
        EXPECT_EQ(Record().user_id, userId);
        EXPECT_EQ(Record().deviceId.value_or(""), device);
        EXPECT_EQ(Record().resisteredId.value_or(""), invitation);
        EXPECT_EQ(Global::deviceId, device);
        EXPECT_EQ(SaveData::instance->oRMAccessDeviceId->GetDeviceId(), device);
    }
    // A well-formed identity is still taken.
    server.Answer("user/updateUserStatus",
                  R"({"user_id":8,"deviceId":"device-2","resistered_id":"222333444",)"
                  R"("status":true,"eof":true})");
    ASSERT_TRUE(Main().SaveUserStatus());
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(Record().user_id, 8);
    EXPECT_EQ(Record().deviceId.value_or(""), "device-2");
    EXPECT_EQ(Record().resisteredId.value_or(""), "222333444");
    EXPECT_EQ(SaveData::instance->oRMAccessDeviceId->GetDeviceId(), "device-2");
}

TEST_F(HostileServerTest, AServerThatAlwaysAsksForARestoreGetsOneRestore) {
    StartAndSync();
    server.StoreStatus(
        "device-1", {{"user_achieve", "12"}, {"user_items", SaveData::instance->JoinUserItems()}});
    server.Answer("user/updateUserStatus",
                  R"({"user_id":5,"deviceId":"device-1","resistered_id":"123456789",)"
                  R"("delete_flg":1,"status":true,"eof":true})",
                  200, 1000);
    server.ClearRequests();
    ASSERT_TRUE(Main().SaveUserStatus());
    // The upload, the restore's download, the cleared flag and the upload after the restore.
    ASSERT_TRUE(WaitFor("the upload after the restore", [&] {
        return server.RequestsTo("user/updateUserStatus").size() >= 3 && NothingInFlight() &&
               !Main().overwrite && !MainManager::LoadUserStatusFirst();
    }));
    Frames(120);  // whatever the game would send of itself now goes out
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(server.RequestsTo("user/loadUserStatusJewel12d").size(), 1u);
    EXPECT_EQ(server.RequestsTo("user/updateUserStatus").size(), 3u);
    EXPECT_EQ(Record().stageStars, (std::vector<int>{1, 2}));
    EXPECT_TRUE(LogHas("Restore asked again right after one; not repeated"));
    // A later upload is a new ask, answered by one more restore.
    ASSERT_TRUE(Main().SaveUserStatus());
    ASSERT_TRUE(WaitFor("the second restore", [&] {
        return server.RequestsTo("user/updateUserStatus").size() >= 6 && NothingInFlight() &&
               !Main().overwrite && !MainManager::LoadUserStatusFirst();
    }));
    EXPECT_EQ(server.RequestsTo("user/loadUserStatusJewel12d").size(), 2u);
    server.ClearScripts();
}

TEST_F(HostileServerTest, TheInvitationCodeStaysOutOfTheLog) {
    StartAndSync();
    const std::string invitation = Record().resisteredId.value_or("");
    ASSERT_FALSE(invitation.empty());
    server.Answer("user/updateUserStatus",
                  R"({"user_id":5,"deviceId":"device-1","resistered_id":987654321,)"
                  R"("status":true,"eof":true})");
    ASSERT_TRUE(Main().SaveUserStatus());
    ASSERT_TRUE(AllAnswered());
    for (const auto& e : rt->log().entries()) {
        EXPECT_EQ(e.message.find(invitation), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("987654321"), std::string::npos) << e.message;
    }
    EXPECT_TRUE(LogHas(R"("resistered_id":"***")"));
    EXPECT_TRUE(LogHas(R"("resistered_id":***)"));
    EXPECT_EQ(net::RedactAnswer(R"({"resisteredId":"5","a":1,"newDeviceChangeCode":"9"})"),
              R"({"resisteredId":"***","a":1,"newDeviceChangeCode":"***"})");
    EXPECT_EQ(net::RedactAnswer(R"({"resistered_id":null})"), R"({"resistered_id":null})");
}

TEST_F(HostileServerTest, AForcedRestoreTakesNoAnswerWithoutTheRecord) {
    StartAndSync();
    Record().stageStars = {3, 2, 1};
    Record().diamondPoint = 70;
    Frames(1);  // stored at the end of the frame
    ASSERT_TRUE(Main().SaveUserStatus());
    ASSERT_TRUE(AllAnswered());
    const char* answers[] = {
        R"({"status":true,"eof":true})",
        R"({"userAchieve":"","status":true,"eof":true})",
        R"({"userAchieve":"","userEvent":"","userDifficult":"","userItems":"",)"
        R"("status":true,"eof":true})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // The server asks for a restore, and answers its download with `answer`.
        server.ClearRequests();
        server.Answer("user/updateUserStatus",
                      R"({"user_id":5,"deviceId":"device-1","resistered_id":"123456789",)"
                      R"("delete_flg":1,"status":true,"eof":true})");
        server.Answer("user/loadUserStatusJewel12d", answer);
        ASSERT_TRUE(Main().SaveUserStatus());
        ASSERT_TRUE(WaitFor("the restore's download", [&] {
            return !server.RequestsTo("user/loadUserStatusJewel12d").empty() && NothingInFlight();
        }));
        Frames(2);
        EXPECT_TRUE(LogHas("Server copy of the record refused"));
        EXPECT_EQ(Record().stageStars, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(Record().diamondPoint, 70);
        std::vector<int> stored;
        for (const Tbl_Stage& row : SaveData::instance->oRMAccess->GetStageList(0))
            stored.push_back(row.Stage_Data);
        EXPECT_EQ(stored, (std::vector<int>{3, 2, 1}));
        // Nothing went up over the server's copy: the one upload is the one that asked.
        EXPECT_EQ(server.RequestsTo("user/updateUserStatus").size(), 1u);
        EXPECT_TRUE(MainManager::LoadUserStatusFirst());
        // The next start takes the copy the server holds, and uploads again.
        Restart();
        server.ClearRequests();
        StartAndSync();
        EXPECT_EQ(Record().stageStars, (std::vector<int>{3, 2, 1}));
    }
}

// A download answer with a field out of place, and the fault the game finds in it.
struct HostileCopy {
    const char* name;
    std::string answer;
    std::string fault;
};

// An item text of `count` parts, each 0 (or 1 where an item cannot be 0) but part `at`.
std::string ItemText(size_t count, size_t at, const std::string& value) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        const bool zero = SaveData::UserItemInRange(static_cast<int>(i), 0);
        out += (i ? "_" : "") + (i == at ? value : zero ? "0" : "1");
    }
    return out;
}
// A copy with `fields`, and the record's other texts as a sound copy holds them.
std::string Copy(const std::string& fields) {
    std::string out = "{" + fields;
    const std::pair<const char*, const char*> sound[] = {
        {"userAchieve", ""}, {"userEvent", ""}, {"userDifficult", ""}, {"userItems", "0_0_0_3"}};
    for (auto [key, text] : sound)
        if (fields.find("\"" + std::string(key) + "\"") == std::string::npos)
            out += ",\"" + std::string(key) + "\":\"" + text + "\"";
    return out + R"(,"status":true,"eof":true})";
}

class HostileCopyTest : public HostileServerTest,
                        public ::testing::WithParamInterface<HostileCopy> {};

TEST_P(HostileCopyTest, ChangesNothingMergedOrAsARestoreAndIsReported) {
    StartAndSync();
    Record().diamondPoint = 50;
    Record().chancePoint = 3;
    Record().stageStars = {2, 2};
    Frames(1);  // stored at the end of the frame
    const SaveData::Data before = Record();
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "as a restore" : "merged");
        rt->log().Clear();
        server.ClearRequests();
        server.Answer("user/loadUserStatusJewel12d", GetParam().answer);
        MainManager::SetLoadUserStatusFirst(true);
        Main().overwrite = restore;
        Main().InitUserStatus();
        ASSERT_TRUE(WaitFor("the download", [&] {
            return !server.RequestsTo("user/loadUserStatusJewel12d").empty() && NothingInFlight();
        }));
        Frames(2);
        // Whole but for the clocks, which go on meanwhile.
        SaveData::Data now = Record();
        now.playTime = before.playTime;
        now.addChanceTimer = before.addChanceTimer;
        now.logoutTime = before.logoutTime;
        EXPECT_TRUE(now == before);
        EXPECT_EQ(SaveData::instance->oRMAccess->GetDataInt(8).Data, 50);
        EXPECT_EQ(SaveData::instance->oRMAccess->GetDataInt(2).Data, 3);
        std::vector<int> stored;
        for (const Tbl_Stage& row : SaveData::instance->oRMAccess->GetStageList(0))
            stored.push_back(row.Stage_Data);
        EXPECT_EQ(stored, (std::vector<int>{2, 2}));
        EXPECT_TRUE(LogHas("Server copy of the record refused (" + GetParam().fault));
        // The download stays owed: nothing goes up over the server's copy.
        EXPECT_TRUE(MainManager::LoadUserStatusFirst());
        EXPECT_TRUE(server.RequestsTo("user/updateUserStatus").empty());
    }
    Main().overwrite = false;
}

const size_t kItems = static_cast<size_t>(SaveData::UserItemCount());

INSTANTIATE_TEST_SUITE_P(
    Answers, HostileCopyTest,
    ::testing::Values(
        HostileCopy{"LivesFarBelowZero", Copy(R"("userItems":"0_0_0_-99999999")"),
                    "userItems: part 3 (-99999999) is out of its range"},
        HostileCopy{"JewelsBelowZero", Copy(R"("userItems":"0_-5_0_3")"),
                    "userItems: part 1 (-5) is out of its range"},
        HostileCopy{"StarsAsANumber", Copy(R"("userAchieve":321)"), "userAchieve is not a text"},
        HostileCopy{"StarsAsAnObject", Copy(R"("userAchieve":{"a":"3"})"),
                    "userAchieve is not a text"},
        HostileCopy{"EventStarsAsAList", Copy(R"("userEvent":[3,3])"), "userEvent is not a text"},
        HostileCopy{"ItemsAsANumber", Copy(R"("userItems":777)"), "userItems is not a text"},
        HostileCopy{"EightStarsOnAStage", Copy(R"("userAchieve":"38")"),
                    "userAchieve: stage 2 is not 0 to 3 stars"},
        HostileCopy{"ALetterAmongTheStars", Copy(R"("userDifficult":"3x")"),
                    "userDifficult: stage 2 is not 0 to 3 stars"},
        HostileCopy{"APartThatIsNoInteger", Copy(R"("userItems":"0_1.5_0_3")"),
                    "userItems: part 1 is not an integer"},
        HostileCopy{"ASwitchOfTwo", Copy("\"userItems\":\"" + ItemText(12, 11, "2") + "\""),
                    "userItems: part 11 (2) is out of its range"},
        HostileCopy{"ATitleOfNine", Copy("\"userItems\":\"" + ItemText(kItems, 53, "9") + "\""),
                    "userItems: part 53 (9) is out of its range"},
        HostileCopy{"MorePartsThanItems",
                    Copy("\"userItems\":\"" + ItemText(kItems + 1, kItems, "0") + "\""),
                    "userItems: part " + std::to_string(kItems) + " (0) is out of its range"},
        HostileCopy{"StatusAsAText", R"({"userAchieve":"3","status":"true","eof":true})",
                    "status is not a boolean"},
        HostileCopy{"EndAsANumber", R"({"userAchieve":"3","status":true,"eof":1})",
                    "eof is not a boolean"},
        // Answers that say they are a copy without holding the record.
        HostileCopy{"StatusOnly", R"({"status":true,"eof":true})", "userAchieve is missing"},
        HostileCopy{"StarsOnly", R"({"userAchieve":"3","status":true,"eof":true})",
                    "userEvent is missing"},
        HostileCopy{"NoItemText",
                    R"({"userAchieve":"3","userEvent":"","userDifficult":"","status":true,)"
                    R"("eof":true})",
                    "userItems is missing"},
        HostileCopy{"AnEmptyItemText", Copy(R"("userItems":"")"), "userItems is empty"},
        HostileCopy{"NullStars", Copy(R"("userAchieve":null)"), "userAchieve is missing"}),
    [](const ::testing::TestParamInfo<HostileCopy>& info) { return info.param.name; });

}  // namespace
}  // namespace nettest
