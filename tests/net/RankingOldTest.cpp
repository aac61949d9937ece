// The older ranking screen over the online one, against the local server: the World list by
// period and the Star list, rows only for entries with points, the own rank line by the
// device's country, the medals, server texts without colour tags, the network error for a
// failed or unreadable answer (closed by the next tap), the stored scores of the Local tab,
// the name saved and sent with the status, and the way back to the title.
#include <engine/Input.h>

#include <tuple>

#include "NetTestSupport.h"
#include "net/RankingManagerOld.h"
#include "shell/SceneManager2.h"
#include "stagemap/StageSelectManager.h"
#include "ui/ShellLink.h"

namespace nettest {
namespace {

using Vellora::Components::Web::Json::URL;

class RankingOldTest : public NetTest {
protected:
    RankingManagerOld* m = nullptr;

    bool Loaded() const { return m && !m->messageWindow->activeSelf(); }
    // The title, the ranking screen, then the older screen's button.
    void OpenOlder() {
        ReachTitle();
        OpenFromTitle();
    }
    void OpenFromTitle() {
        Global::country = "JP";
        ASSERT_TRUE(engine::SceneManager::LoadScene("Ranking"));
        engine::GameObject* button = nullptr;
        ASSERT_TRUE(
            WaitFor([&] { return (button = engine::GameObject::Find("OldRankingButton")); }));
        button->SendMessage("OnClick");
        ASSERT_TRUE(WaitFor([this] {
            m = rt->FindObjectOfType<RankingManagerOld>();
            return m != nullptr;
        }));
    }
    // The start hides the first loading box at once: the own rank line marks its answer.
    bool WaitFirst() {
        return WaitFor([&] { return m->selfRankEntity->activeSelf(); });
    }
    bool WaitAnswer(size_t asked, const char* endpoint) {
        return WaitFor([&] {
            return server.RequestsTo(endpoint).size() >= asked && m->messageWindow &&
                   !m->messageWindow->activeSelf();
        });
    }
    std::string Row(size_t i, engine::Ref<engine::UILabel> RankingIndex::*label) {
        return (m->indexList[i].get()->*label)->text;
    }
};

constexpr const char* kList =
    R"({"rankList":[{"rankNo":1,"point":100,"userName":"[FF0000]Red","countryCode":"us",)"
    R"("mission":3,"insertTime":"2026-02-14"},{"rankNo":2,"point":80,"userName":"Bo",)"
    R"("countryCode":"jp","mission":1,"insertTime":"2026-02-13"},{"rankNo":3,"point":0,)"
    R"("userName":"Zero","countryCode":"jp","mission":0,"insertTime":""},{"rankNo":4,)"
    R"("point":0,"userName":"Nil","countryCode":"jp","mission":0,"insertTime":""}],)"
    R"("userRank":7,"userPoint":42})";

TEST_F(RankingOldTest, WorldListRowsForEntriesWithPointsAndTheOwnRank) {
    server.Answer("battle/loadRankingList", kList, 200, 5);
    OpenOlder();
    ASSERT_TRUE(WaitFirst());
    auto asked = server.RequestsTo("battle/loadRankingList");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Field("device_id"), Global::deviceId);
    EXPECT_EQ(asked[0].Field("country_code"), Global::country);
    EXPECT_EQ(asked[0].Field("period"), "1");  // Today
    EXPECT_EQ(asked[0].Field("battle_category"), "1");
    EXPECT_EQ(asked[0].Field("sort_type"), "2");
    // 100, 80, 0, 0: two rows, numbered 1 and 2, at the template's height and 90 below.
    ASSERT_EQ(m->indexList.size(), 2u);
    EXPECT_EQ(Row(0, &RankingIndex::rank), "1st");
    EXPECT_EQ(Row(1, &RankingIndex::rank), "2nd");
    EXPECT_EQ(Row(0, &RankingIndex::point), "100pt");
    const float top = m->indexOriginal->transform()->localPosition().y;
    EXPECT_FLOAT_EQ(m->indexList[0]->transform()->localPosition().y, top);
    EXPECT_FLOAT_EQ(m->indexList[1]->transform()->localPosition().y, top - 90);
    EXPECT_FALSE(m->indexOriginal->gameObject()->activeSelf());
    // Server texts are shown as they came.
    EXPECT_EQ(Row(0, &RankingIndex::playerName), "[FF0000]Red");
    EXPECT_FALSE(m->indexList[0]->playerName->supportEncoding);
    EXPECT_FALSE(m->indexList[0]->country->supportEncoding);
    EXPECT_EQ(m->indexList[0]->countrySprite->spriteName, "US");
    // Medals: mission 3 is medal 1, mission 1 is medal 3.
    EXPECT_EQ(m->indexList[0]->missionSprite->spriteName, "medal_1_2");
    EXPECT_EQ(m->indexList[1]->missionSprite->spriteName, "medal_3_2");
    EXPECT_EQ(m->selfRank, 7);
    EXPECT_EQ(m->selfPoint, "42");
    EXPECT_EQ(m->selfRankLabel->text, "現在の順位 : [FFC300FF]7位   [FFFFFFFF]42pt");
    EXPECT_TRUE(m->selfRankEntity->activeSelf());
    EXPECT_FALSE(m->todayFilter->activeSelf());
    EXPECT_TRUE(m->yesterdayFilter->activeSelf());

    // Another period asks again; the same period does not.
    m->SwitchTab("Today");
    m->SwitchTab("Yesterday");
    ASSERT_TRUE(WaitAnswer(2, "battle/loadRankingList"));
    asked = server.RequestsTo("battle/loadRankingList");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].Field("period"), "2");
    // The Star tab: its own list, points with a star, no periods.
    m->SwitchTab("Star");
    ASSERT_TRUE(WaitAnswer(1, "battle/loadStarRankingList"));
    EXPECT_EQ(server.RequestsTo("battle/loadStarRankingList")[0].Field("battle_category"), "1");
    EXPECT_FALSE(m->periodEntity->activeSelf());
    EXPECT_FALSE(m->starFilter->activeSelf());
}

TEST_F(RankingOldTest, TodaysListFromReportedScoresWithTheBestMedal) {
    ReachTitle();
    for (auto [device, value, medal] :
         {std::tuple{"p1", 30, "2"}, std::tuple{"p1", 20, "3"}, std::tuple{"p2", 70, "0"}}) {
        Operation op = Make(URL::insertUserScore, {"device_id", device, "user_value01",
                                                   std::to_string(value), "user_value03", medal});
        ASSERT_TRUE(op);
        op->Start();
        ASSERT_TRUE(WaitDone(op));
    }
    OpenFromTitle();
    ASSERT_TRUE(WaitFirst());
    ASSERT_EQ(m->indexList.size(), 2u);
    EXPECT_EQ(Row(0, &RankingIndex::point), "70pt");
    EXPECT_FALSE(m->indexList[0]->missionSprite->gameObject()->activeSelf());
    EXPECT_EQ(Row(1, &RankingIndex::point), "50pt");
    EXPECT_EQ(m->indexList[1]->missionSprite->spriteName, "medal_1_2");
    EXPECT_EQ(m->selfRank, 0);  // this device reported nothing
    EXPECT_EQ(m->selfRankLabel->text, "現在の順位 : [FF0005FF]圏外   [FFFFFFFF]0pt");
}

TEST_F(RankingOldTest, TheOwnRankLineFollowsTheDeviceCountryNotTheLanguage) {
    EXPECT_EQ(RankingManagerOld::SelfRankText(0, "5", true),
              "現在の順位 : [FF0005FF]圏外   [FFFFFFFF]5pt");
    EXPECT_EQ(RankingManagerOld::SelfRankText(3, "5", false),
              "Your rank : [FFC300FF]3  [FFFFFFFF]5pt");
    EXPECT_EQ(RankingManagerOld::SelfRankText(-1, "0", false),
              "Your rank : [FF0005FF]out of range   [FFFFFFFF]0pt");
    server.Answer("battle/loadRankingList", kList, 200, 5);
    engine::Prefs::SetInt(Language::kTextKey, Language::kJapanese);
    OpenOlder();
    ASSERT_TRUE(WaitFirst());
    Global::country = "US";
    m->SwitchTab("All");
    ASSERT_TRUE(WaitAnswer(2, "battle/loadRankingList"));
    EXPECT_EQ(m->selfRankLabel->text, "Your rank : [FFC300FF]7  [FFFFFFFF]42pt");
}

TEST_F(RankingOldTest, AFailedOrUnreadableAnswerShowsTheNetworkErrorUntilTheNextTap) {
    server.Answer("battle/loadRankingList", "<html>busy</html>", 200, 1);
    OpenOlder();
    ASSERT_TRUE(WaitFor([this] { return m->messageText->text == "Network error"; }));
    EXPECT_TRUE(m->messageWindow->activeSelf());
    EXPECT_FALSE(m->touchFillter->activeSelf());
    engine::Input::PointerDown({240, 100});
    engine::Input::PointerUp({240, 100});
    ASSERT_TRUE(WaitFor([this] { return !m->messageWindow->activeSelf(); }));
    EXPECT_TRUE(m->touchFillter->activeSelf());
    // A refused request does the same.
    server.Answer("battle/loadRankingList", "", 500, 1);
    m->SwitchTab("All");
    ASSERT_TRUE(WaitFor([this] {
        return m->messageWindow->activeSelf() && m->messageText->text == "Network error";
    }));
}

TEST_F(RankingOldTest, LocalTabShowsTheStoredScoresAndKeepsTheServersOwnRank) {
    server.Answer("battle/loadRankingList", kList, 200, 5);
    OpenOlder();
    ASSERT_TRUE(WaitFirst());
    m->SwitchTab("Local");
    ASSERT_TRUE(WaitAnswer(2, "battle/loadRankingList"));
    EXPECT_TRUE(m->localFlag);
    // No scores are stored on this device: no rows, and the server's own rank stays.
    EXPECT_TRUE(m->indexList.empty());
    EXPECT_EQ(m->selfRank, 7);
    // Periods are ignored in local mode (their row is hidden there), and the list says that
    // it is empty.
    EXPECT_FALSE(m->periodEntity->activeSelf());
    EXPECT_TRUE(m->emptyLabel->gameObject()->activeSelf());
    m->SwitchTab("All");
    EXPECT_EQ(server.RequestsTo("battle/loadRankingList").size(), 2u);
    // The World tab leaves the stored scores for the server's list, and its periods answer.
    m->SwitchTab("World");
    ASSERT_TRUE(WaitAnswer(3, "battle/loadRankingList"));
    EXPECT_FALSE(m->localFlag);
    EXPECT_EQ(m->indexList.size(), 2u);
    EXPECT_FALSE(m->emptyLabel->gameObject()->activeSelf());
    m->SwitchTab("Yesterday");
    ASSERT_TRUE(WaitAnswer(4, "battle/loadRankingList"));
    EXPECT_EQ(server.RequestsTo("battle/loadRankingList").back().Field("period"), "2");
    // So does the Star tab, from the stored scores too.
    m->SwitchTab("Local");
    ASSERT_TRUE(WaitAnswer(5, "battle/loadRankingList"));
    m->SwitchTab("Star");
    ASSERT_TRUE(WaitAnswer(1, "battle/loadStarRankingList"));
    EXPECT_FALSE(m->localFlag);
    EXPECT_TRUE(m->starRankingFlag);
}

TEST_F(RankingOldTest, TheNameIsSavedAndSentWithTheStatusAndBackLeadsToTheTitle) {
    OpenOlder();
    ASSERT_TRUE(WaitFirst());
    EXPECT_EQ(m->uiInput->value, Record().userName);
    m->uiInput->SetValue("Hana");
    engine::GameObject::Find("SaveButton")->SendMessage("OnClick");
    EXPECT_EQ(Record().userName, "Hana");
    ASSERT_TRUE(WaitFor([this] {
        for (const auto& r : server.RequestsTo("user/updateUserStatus"))
            if (r.Field("user_name") == "Hana") return true;
        return false;
    }));
    StageSelectManager::KlondikeWindowOpen = false;
    engine::GameObject::Find("OldBackButton")->SendMessage("OnClick");
    EXPECT_TRUE(StageSelectManager::KlondikeWindowOpen);
    ASSERT_TRUE(WaitFor([] { return ShellLink::CurrentSceneName() == "Title"; }));
}

}  // namespace
}  // namespace nettest
