// The player record's item reports and the room's two reporters, against the local server:
// the fields they send, what an answer changes on the device, the callback of the report
// and what the server keeps of each.
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "NetTestSupport.h"
#include "RawHttp.h"
#include "shell/MainManager.h"
#include "ui/ShellLink.h"

namespace nettest {
namespace {

using Category = ORMAccess::CategoryType;
using UseFlag = ORMAccess::UseFlagType;
using localserver::Fields;

class ItemReportsTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ReachTitle();
        ASSERT_TRUE(AllAnswered());
        Global::deviceId = "device-1";
        Items().DeleteUserItem();
        server.ClearRequests();
    }
    static SaveData& Save() { return *SaveData::instance; }
    static ORMAccess& Items() { return *SaveData::instance->oRMAccess; }
    // An owned item: its number, identity (state03), size (state04), use flag, and whether it
    // was placed (state05) at x, y (state01, state02).
    static void Own(Category category, int itemNo, int identity, int scale, UseFlag flag,
                    int placed = 1, int x = 0, int y = 0) {
        Items().InsertDataItem(category, itemNo, x, y, identity, scale, placed, 0, 0, 0, 0, 0,
                               flag);
    }
    static std::optional<Tbl_User_Item> Item(Category category, int itemNo, int identity) {
        return Items().GetDataItemOne(category, itemNo, identity);
    }
    std::vector<localserver::Recorded> Reports() {
        return server.RequestsTo("history/insertUserAction2");
    }
    static Fields ReportFields(int category, int itemNo, int identity, int scale) {
        return {{"device_id", "device-1"},
                {"action_state01", std::to_string(category)},
                {"action_state02", std::to_string(itemNo)},
                {"action_state03", std::to_string(identity)},
                {"user_state01", std::to_string(scale)},
                {"action_category", "6"},
                {"app_ver", "2"}};
    }
    void ShowRoom() {
        ShellLink::LoadScene("Cage");
        ASSERT_TRUE(RunUntil([] { return SceneSettled("Cage"); }));
    }
};

// Every waiting item of categories 1 to 10 is reported with its number, identity and size;
// the answer marks it as got (state05 back to not in use), items in other states are left
// alone.
TEST_F(ItemReportsTest, WaitingItemsAreReportedAndMarkedGot) {
    Own(Category::Toy, 4, 2, 3, UseFlag::Waiting, 1);
    Own(Category::Hurdle, 7, 1, 5, UseFlag::Waiting, 2);
    Own(Category::Cat, 12, 9, 1, UseFlag::Waiting);
    Own(Category::Bowl, 3, 1, 1, UseFlag::Cage1, 1);
    Save().CheckSendGetCatData();
    ASSERT_TRUE(WaitFor([&] { return Reports().size() == 3; }));
    ASSERT_TRUE(AllAnswered());
    // The three go out together; they may arrive in any order.
    std::vector<Fields> sent;
    for (const auto& r : Reports()) sent.push_back(r.fields);
    std::sort(sent.begin(), sent.end());
    std::vector<Fields> expected{ReportFields(1, 12, 9, 1), ReportFields(6, 4, 2, 3),
                                 ReportFields(10, 7, 1, 5)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sent, expected);

    ASSERT_TRUE(Item(Category::Toy, 4, 2));
    EXPECT_EQ(Item(Category::Toy, 4, 2)->use_flag, static_cast<int>(UseFlag::Get));
    EXPECT_EQ(Item(Category::Toy, 4, 2)->state05, 0);
    EXPECT_EQ(Item(Category::Hurdle, 7, 1)->use_flag, static_cast<int>(UseFlag::Get));
    EXPECT_EQ(Item(Category::Hurdle, 7, 1)->state05, 0);
    // A cat keeps its state05.
    EXPECT_EQ(Item(Category::Cat, 12, 9)->use_flag, static_cast<int>(UseFlag::Get));
    EXPECT_EQ(Item(Category::Cat, 12, 9)->state05, 1);
    EXPECT_EQ(Item(Category::Bowl, 3, 1)->use_flag, static_cast<int>(UseFlag::Cage1));
    EXPECT_EQ(Item(Category::Bowl, 3, 1)->state05, 1);

    // Reported once: nothing waits any more.
    server.ClearRequests();
    Save().CheckSendGetCatData();
    Frames(2);
    EXPECT_TRUE(Reports().empty());
}

// The form with a callback: refused while its report is pending; the callback gets the item
// number once the answer came while the room is shown, -1 when the report failed, and is
// dropped without a call on any other screen. Either way the next report may go.
TEST_F(ItemReportsTest, CallbackFormWaitsForItsReport) {
    ShowRoom();
    Own(Category::Food, 8, 1, 2, UseFlag::Waiting);
    std::vector<int> called;
    auto note = [&](int catNo) { called.push_back(catNo); };
    server.Hold("history/insertUserAction2");
    EXPECT_TRUE(Save().SendGetCatData(8, 1, 2, Category::Food, note));
    ASSERT_TRUE(WaitFor([&] { return server.HeldCount() == 1; }));
    EXPECT_FALSE(Save().SendGetCatData(9, 1, 2, Category::Food, note));
    EXPECT_TRUE(Save().successAction);
    server.ReleaseHeld();
    ASSERT_TRUE(WaitFor([&] { return !called.empty(); }));
    EXPECT_EQ(called, std::vector<int>{8});
    EXPECT_FALSE(Save().successAction);
    EXPECT_EQ(Item(Category::Food, 8, 1)->use_flag, static_cast<int>(UseFlag::Get));
    EXPECT_EQ(Reports().size(), 1u);

    // A failed report: -1, and the item still waits.
    Own(Category::Food, 5, 1, 2, UseFlag::Waiting);
    server.Drop("history/insertUserAction2");
    called.clear();
    EXPECT_TRUE(Save().SendGetCatData(5, 1, 2, Category::Food, note));
    ASSERT_TRUE(WaitFor([&] { return !called.empty(); }));
    EXPECT_EQ(called, std::vector<int>{-1});
    EXPECT_EQ(Item(Category::Food, 5, 1)->use_flag, static_cast<int>(UseFlag::Waiting));

    // An answer that does not read as JSON: taken as a failure, the item still waits.
    server.Answer("history/insertUserAction2", "{action_state01: 6}");
    called.clear();
    EXPECT_TRUE(Save().SendGetCatData(5, 1, 2, Category::Food, note));
    ASSERT_TRUE(WaitFor([&] { return !called.empty(); }));
    EXPECT_EQ(called, std::vector<int>{-1});
    EXPECT_EQ(Item(Category::Food, 5, 1)->use_flag, static_cast<int>(UseFlag::Waiting));

    // Off the room the callback is dropped, and the item is still marked.
    ShellLink::LoadScene("Title");
    ASSERT_TRUE(RunUntil([] { return SceneSettled("Title"); }));
    called.clear();
    EXPECT_TRUE(Save().SendGetCatData(5, 1, 2, Category::Food, note));
    ASSERT_TRUE(WaitFor([&] { return !Save().successAction; }));
    ASSERT_TRUE(AllAnswered());
    EXPECT_TRUE(called.empty());
    EXPECT_EQ(Item(Category::Food, 5, 1)->use_flag, static_cast<int>(UseFlag::Get));
}

// With the server gone the report fails and the callback is not kept waiting.
TEST_F(ItemReportsTest, WithoutTheServerTheCallbackEnds) {
    ShowRoom();
    server.Stop();
    std::vector<int> called;
    EXPECT_TRUE(Save().SendGetCatData(3, 1, 1, Category::Toy, [&](int n) { called.push_back(n); }));
    ASSERT_TRUE(WaitFor([&] { return !called.empty(); }));
    EXPECT_EQ(called, std::vector<int>{-1});
    EXPECT_TRUE(Save().SendGetCatData(3, 1, 1, Category::Toy, [](int) {}));
}

// The owned cats, one row each in item order: the name without "&" and "_", state01 to
// state07, the number and the use flag.
TEST_F(ItemReportsTest, CatStatusRows) {
    Main().UpdateCatStatus();
    Frames(2);
    EXPECT_TRUE(server.RequestsTo("user/updateCatStatus3").empty()) << "no cats, no report";

    Items().InsertDataItem(Category::Cat, 2, 11, 12, 1, 14, 15, 16, 17, 0, 0, 0, UseFlag::Cage1);
    Items().InsertDataItem(Category::Cat, 1, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, UseFlag::Coupling);
    Items().UpdateName(Category::Cat, 2, 1, "Ta_ma&chan");
    Own(Category::Bed, 1, 1, 1, UseFlag::Cage1);
    Main().UpdateCatStatus();
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("user/updateCatStatus3").empty(); }));
    EXPECT_EQ(server.RequestsTo("user/updateCatStatus3")[0].fields,
              (Fields{{"device_id", "device-1"},
                      {"cat_state", "_1_2_3_4_5_6_7_1_-3&Tamachan_11_12_1_14_15_16_17_2_0"}}));
}

// The room: only while the switch is on (and it goes off); the cats in the room with their
// sizes, filled up to fifteen, and the furniture standing there, with its place where it
// has one.
TEST_F(ItemReportsTest, RoomReportCarriesCatsAndFurniture) {
    Main().updateUserOuchiInfo = false;
    Main().UpdateUserOuchiInfo();
    Frames(2);
    EXPECT_TRUE(server.RequestsTo("friend/updateUserOuchiInfo").empty());

    Save().tbl_user_catList.clear();
    for (auto [no, flag, scale] : {std::tuple{5, 0, 2}, {6, -3, 1}, {7, 0, 3}}) {
        Tbl_User_Item cat;
        cat.category_id = 1;
        cat.item_id = no;
        cat.use_flag = flag;
        cat.state04 = scale;
        Save().tbl_user_catList.push_back(cat);
    }
    Own(Category::Bowl, 3, 1, 1, UseFlag::Cage1, 1, 120, -40);
    Own(Category::Bowl, 4, 1, 1, UseFlag::Cage1, 1, 9, 9);   // a second bowl is not the one
    Own(Category::Toy, 6, 1, 1, UseFlag::Cage1, 0, 50, 50);  // never placed
    Own(Category::Ground, 2, 1, 1, UseFlag::Cage1);
    Own(Category::BackGround, 8, 1, 1, UseFlag::Cage1);
    Own(Category::Bed, 9, 1, 1, UseFlag::Get, 1, 1, 1);  // owned, not in the room
    Own(Category::Fence, 1, 1, 1, UseFlag::Cage1);
    Main().updateUserOuchiInfo = true;
    Main().UpdateUserOuchiInfo();
    EXPECT_FALSE(Main().updateUserOuchiInfo);
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("friend/updateUserOuchiInfo").empty(); }));
    std::string cats = "5_2_7_3";
    for (int i = 0; i < 13; ++i) cats += "_-1_-1";
    EXPECT_EQ(server.RequestsTo("friend/updateUserOuchiInfo")[0].fields,
              (Fields{{"device_id", "device-1"},
                      {"cats", cats},
                      {"bowl", "3_120_-40"},
                      {"curtain", "8"},
                      {"dangle", "6_-9999_-9999"},
                      {"floor", "2"},
                      {"food", "-1"},
                      {"house", "-1_-9999_-9999"},
                      {"mat", "-1_-9999_-9999"},
                      {"toy", "8"},
                      {"trimmer", "-1_-9999_-9999"},
                      {"wall", "8"},
                      {"window", "1"}}));

    // Once per switch.
    Main().UpdateUserOuchiInfo();
    Frames(2);
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(server.RequestsTo("friend/updateUserOuchiInfo").size(), 1u);
}

// ---- what the server keeps ----

std::vector<std::string> Rows(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string line;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* v = sqlite3_column_text(st, i);
                line +=
                    (i ? "|" : "") + (v ? std::string(reinterpret_cast<const char*>(v)) : "NULL");
            }
            out.push_back(line);
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

class RoomStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::string file = (dir.path() / "server.db").string();
    std::unique_ptr<localserver::LocalServer> server;
    void SetUp() override {
        localserver::LocalServer::Options options;
        options.database = file;
        server = std::make_unique<localserver::LocalServer>(options);
        ASSERT_GT(server->Start(0), 0);
    }
    rawhttp::Reply Post(const std::string& path, const Fields& fields) {
        return rawhttp::Post(server->port(), "/BrimwaterWeb/rest/" + path, fields);
    }
};

// A device's latest cat rows replace its earlier ones; a report with a row out of shape
// keeps nothing of itself and loses nothing stored.
TEST_F(RoomStoreTest, CatRowsAreKeptByDevice) {
    const std::string kCats =
        "SELECT device_id, row, name, state01, state07, item_id, use_flag "
        "FROM cat_states ORDER BY device_id, row";
    EXPECT_EQ(Post("user/updateCatStatus3", {{"device_id", "a"},
                                             {"cat_state",
                                              "Mike_1_2_3_4_5_6_7_8_0&_9_9_9_9_9_9_"
                                              "9_10_-3"}})
                  .status,
              200);
    EXPECT_EQ(
        Post("user/updateCatStatus3", {{"device_id", "b"}, {"cat_state", "X_0_0_0_0_0_0_0_1_0"}})
            .status,
        200);
    EXPECT_EQ(Rows(file, kCats),
              (std::vector<std::string>{"a|0|Mike|1|7|8|0", "a|1||9|9|10|-3", "b|0|X|0|0|1|0"}));
    Post("user/updateCatStatus3", {{"device_id", "a"}, {"cat_state", "Tama_1_1_1_1_1_1_1_3_0"}});
    EXPECT_EQ(Rows(file, kCats), (std::vector<std::string>{"a|0|Tama|1|1|3|0", "b|0|X|0|0|1|0"}));

    for (const char* bad : {"Tama_1_1", "Tama_1_1_1_1_1_1_1_3_x", "Tama_1_1_1_1_1_1_1_3_0&",
                            "Tama_1_1_1_1_1_1_1_3_99999999999"}) {
        const rawhttp::Reply r =
            Post("user/updateCatStatus3", {{"device_id", "a"}, {"cat_state", bad}});
        EXPECT_EQ(r.status, 200) << bad;
        EXPECT_NE(r.body.find("\"status\":false"), std::string::npos) << bad;
    }
    EXPECT_EQ(Rows(file, kCats), (std::vector<std::string>{"a|0|Tama|1|1|3|0", "b|0|X|0|0|1|0"}));
}

TEST_F(RoomStoreTest, RoomIsKeptByDevice) {
    Fields room{{"device_id", "a"}, {"cats", "5_2_-1_-1"},        {"bowl", "3_120_-40"},
                {"curtain", "8"},   {"dangle", "-1_-9999_-9999"}, {"floor", "2"},
                {"food", "-1"},     {"house", "4_1_2"},           {"mat", "-1_-9999_-9999"},
                {"toy", "8"},       {"trimmer", "1_-9999_-9999"}, {"wall", "8"},
                {"window", "1"}};
    EXPECT_EQ(Post("friend/updateUserOuchiInfo", room).status, 200);
    const std::string kRoom =
        "SELECT device_id, cats, bowl, curtain, dangle, floor, food, house, "
        "mat, toy, trimmer, wall, window FROM rooms";
    EXPECT_EQ(Rows(file, kRoom),
              std::vector<std::string>{
                  "a|5_2_-1_-1|3_120_-40|8|-1_-9999_-9999|2|-1|4_1_2|-1_-9999_-9999|8|1_-9999_-"
                  "9999|8|1"});
    room[2].second = "-1_-9999_-9999";
    Post("friend/updateUserOuchiInfo", room);
    EXPECT_EQ(Rows(file, "SELECT bowl FROM rooms"), std::vector<std::string>{"-1_-9999_-9999"});
}

}  // namespace
}  // namespace nettest
