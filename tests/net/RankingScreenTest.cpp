// The online ranking screen against the local server: lists computed from reported scores,
// the cache per kind and its age rule, row recycling while scrolling, the own rank line,
// server texts shown without colour tags, the network error, and the road from the title
// through the ranking screen to the prize collection.
#include <engine/DragPanel.h>

#include "NetTestSupport.h"
#include "net/RankingManager.h"
#include "net/Service.h"
#include "shell/SceneManager2.h"
#include "stageworld/WorldManager.h"
#include "ui/ShellLink.h"

namespace nettest {
namespace {

using Vellora::Components::Web::Json::URL;

// Tests seed scores with Report, open the screen with OpenRanking, then drive the found
// RankingManager through its own methods. Loading is asynchronous, so each load is followed by a
// wait for touchFlag to drop before results are read.
class RankingScreenTest : public NetTest {
protected:
    // Borrowed from the loaded scene and null until a wait finds it. A test that loads the scene
    // without OpenRanking has to look it up itself.
    RankingManager* m = nullptr;

    // Blocks until the server has answered, so reports arrive one at a time and are all counted
    // before the screen opens. A failed ASSERT leaves only this helper, not the calling test.
    void Report(const std::string& device, int stars, int stages, const char* category = "2") {
        Operation op = Make(URL::updateUserScore2,
                            {"device_id", device, "category_id", category, "user_score",
                             std::to_string(stars), "user_score2", std::to_string(stages)});
        ASSERT_TRUE(op);
        op->Start();
        ASSERT_TRUE(WaitDone(op));
    }
    // Texts and button images have separate language keys. The stroke test relies on this when it
    // later turns only the buttons to English.
    void Japanese() {
        engine::Prefs::SetInt(Language::kTextKey, Language::kJapanese);
        engine::Prefs::SetInt(Language::kButtonKey, Language::kJapanese);
    }
    // Opens the ranking screen; with `reports` the list is held at the server until that many
    // star reports have been answered (the screen sends its own report beside the list).
    void OpenRanking(size_t reports = 0) {
        Japanese();
        // The hold must be in place before the scene loads, or the screen's first list request
        // could be answered before the player's own report.
        if (reports > 0) server.Hold("battle/loadUserRank2");
        ASSERT_TRUE(engine::SceneManager::LoadScene("Ranking"));
        if (reports > 0) {
            // `reports` counts those already sent by the test plus the screen's own, so 30 others
            // need 31. One request in flight means only the held list is still open: the own
            // report has been answered, not merely received.
            ASSERT_TRUE(WaitFor("the own report answered beside the held list", [&] {
                return server.HeldCount() == 1 &&
                       server.RequestsTo("battle/updateUserScore2").size() >= reports &&
                       engine::HttpClient::Current().inFlight() == 1;
            }));
            server.ReleaseHeld();
        }
        // The manager may not exist on the first polls, so the lookup is repeated and its latest
        // result kept in `m` for the test.
        ASSERT_TRUE(WaitFor([this] {
            m = rt->FindObjectOfType<RankingManager>();
            return m && !m->touchFlag && m->messageWindowPanel->window->activeInHierarchy();
        }));
    }
    // The member pointer picks which label of the row to read. The row number is not checked here,
    // so assert the size of indexList first.
    std::string Text(int row, engine::Ref<engine::UILabel> RankingIndex::*label) {
        return (m->indexList[static_cast<size_t>(row)].get()->*label)->text;
    }
};

TEST_F(RankingScreenTest, StarListFromReportedScoresWithOwnRankAndCache) {
    ReachTitle();
    // Stars run from 100 down to 71, all above the player's 8, which puts the player in place 31.
    for (int i = 0; i < 30; ++i) Report("other-" + std::to_string(i), 100 - i, 10);
    Record().stageStars = {3, 3, 2};  // 8 stars of the normal world
    OpenRanking(31);
    // The screen reported the player's own stars once on its start.
    auto reports = server.RequestsTo("battle/updateUserScore2");
    // 30 reports from the loop and one from the screen. As an ASSERT it also guards the back()
    // calls below.
    ASSERT_EQ(reports.size(), 31u);
    EXPECT_EQ(reports.back().Field("device_id"), Global::deviceId);
    EXPECT_EQ(reports.back().Field("user_score"), "8");
    EXPECT_TRUE(RankingManager::NormalStarSave);

    // The list has more entries than this; only 20 row objects exist and scrolling reuses them.
    ASSERT_EQ(m->indexList.size(), 20u);
    // In the player's language (Japanese here).
    EXPECT_EQ(Text(0, &RankingIndex::rank), "1位");
    EXPECT_EQ(Text(1, &RankingIndex::rank), "2位");
    EXPECT_EQ(Text(0, &RankingIndex::point), "★100");
    EXPECT_EQ(Text(0, &RankingIndex::stage), "10 STAGE");
    EXPECT_EQ(m->selfRank, 31);
    EXPECT_EQ(m->selfRankLabel->text, "現在の順位 : [FFA600]31位");
    EXPECT_EQ(m->selfScoreLabel->text, "8");
    EXPECT_EQ(m->reloadLabel->text, "※ランキングは10分毎に更新されます。");

    // The coin list is its own kind; the star list stays cached for 600 s exactly.
    size_t asked = server.RequestsTo("battle/loadUserRank2").size();
    // Both kinds use the same path and differ in category_id, so this adds one request to the
    // count taken above.
    m->SetBattleRanking();
    ASSERT_TRUE(WaitFor([this] { return !m->touchFlag; }));
    EXPECT_EQ(server.RequestsTo("battle/loadUserRank2").back().Field("category_id"), "3");
    // At an age of exactly 600 s the star list still counts as fresh, so the only new request is
    // the coin list's: asked + 1.
    engine::Clock::Advance(std::chrono::seconds(600));
    m->SetRanking();
    ASSERT_TRUE(WaitFor([this] { return !m->touchFlag; }));
    EXPECT_EQ(server.RequestsTo("battle/loadUserRank2").size(), asked + 1);
    // 601 s is past the limit, so the same call now asks again: asked + 2.
    engine::Clock::Advance(std::chrono::seconds(1));
    m->SetRanking();
    ASSERT_TRUE(WaitFor([this] { return !m->touchFlag; }));
    EXPECT_EQ(server.RequestsTo("battle/loadUserRank2").size(), asked + 2);
    // The World tab shows the cached list of the same kind without asking.
    m->SwitchTab("World");
    EXPECT_EQ(server.RequestsTo("battle/loadRankingList").size(), 0u);
    EXPECT_FALSE(m->selfRankEntity->activeSelf());
}

TEST_F(RankingScreenTest, ScrollingRecyclesTwentyRowsOverAHundredEntries) {
    ReachTitle();
    // Place n has 501 - n stars, so the hundredth has 401.
    for (int i = 0; i < 100; ++i) Report("p" + std::to_string(100 + i), 500 - i, 5);
    OpenRanking();
    ASSERT_EQ(m->indexList.size(), 20u);
    auto* drag = m->panel->gameObject()->GetComponentInParent<engine::UIDragPanel>();
    ASSERT_NE(drag, nullptr);
    // 100 entries at 90 units a row.
    EXPECT_FLOAT_EQ(drag->contentHeight, 9000);
    std::vector<std::string> seen;
    // 400 steps of 30 make 12000, more than the whole content, so the list is sure to reach its
    // end. A step is a third of a row, and the frame after it lets the rows be moved before the
    // next one.
    for (int step = 0; step < 400; ++step) {
        drag->ScrollBy(30);
        Frames(1);
    }
    // With 20 rows on 100 entries the top row can go no further than index 80.
    EXPECT_EQ(m->topIndex, 80);
    // The lowest row now shows the last entry.
    RankingIndex* lowest = m->indexList[0].get();
    // Recycling moves rows about, so their order in indexList no longer matches the screen. The
    // lowest row is the one with the smallest y.
    for (auto& r : m->indexList)
        if (r->transform()->localPosition().y < lowest->transform()->localPosition().y)
            lowest = r.get();
    EXPECT_EQ(lowest->rank->text, "100位");
    EXPECT_EQ(lowest->point->text, "★401");
    for (int step = 0; step < 400; ++step) {
        drag->Scroll(1);  // the mouse wheel back up
        Frames(1);
    }
    EXPECT_EQ(m->topIndex, 0);
    EXPECT_EQ(drag->scroll(), 0);
}

TEST_F(RankingScreenTest, ServerTextsKeepTheirTagsAndNegativeScoresShowZero) {
    ReachTitle();
    // Star and coin lists share this path, so the scripted answer serves both the opening of the
    // screen and the switch to coins.
    server.Answer("battle/loadUserRank2",
                  R"({"rankList":[{"rankNo":1,"point":7,"point2":0,"userName":"[FF0000]Red",)"
                  R"("countryCode":"jp","insertTime":"[b]2026"}],"selfRank":0,"selfScore":-3,)"
                  R"("selfScore2":0})",
                  200, 5);
    OpenRanking();
    m->SetBattleRanking();
    ASSERT_TRUE(WaitFor([this] { return !m->touchFlag; }));
    ASSERT_EQ(m->indexList.size(), 1u);
    engine::UILabel* name = m->indexList[0]->playerName.get();
    EXPECT_EQ(name->text, "[FF0000]Red");
    // With encoding off the label prints the bracketed tag as plain characters instead of turning
    // the name red.
    EXPECT_FALSE(name->supportEncoding);
    EXPECT_FALSE(m->indexList[0]->date->supportEncoding);
    EXPECT_EQ(m->indexList[0]->point->text, "7Coin");
    EXPECT_EQ(m->indexList[0]->countrySprite->spriteName, "JP");
    // The coin list hides the stage label by making it transparent, not by deactivating it.
    EXPECT_FLOAT_EQ(m->indexList[0]->stage->alpha(), 0);
    EXPECT_EQ(m->selfScoreLabel->text, "0");
    // The -3 is raised to 0 in the cached list itself, not just in the label.
    EXPECT_EQ(RankingManager::badgeRankList->selfScore, 0);
    // A selfRank of 0 means unplaced and is written as out of range rather than as place 0.
    EXPECT_EQ(m->selfRankLabel->text, "現在の順位 : [FFA600]圏外");
}

TEST_F(RankingScreenTest, AnUnreadableAnswerShowsTheNetworkError) {
    ReachTitle();
    // The status is 200, so the error has to come from failing to parse the body.
    server.Answer("battle/loadUserRank2", "<html>busy</html>", 200, 3);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Ranking"));
    ASSERT_TRUE(WaitFor([this] {
        m = rt->FindObjectOfType<RankingManager>();
        return m && m->messageText && m->messageText->text == "Network error";
    }));
    // Checked without another wait: by the time the error text shows, the screen must already have
    // been released for input.
    EXPECT_FALSE(m->touchFlag);
    EXPECT_FALSE(m->touchFillter->activeSelf());
    EXPECT_TRUE(m->messageWindow->activeSelf());
}

TEST_F(RankingScreenTest, StrokeCellsAreCachedByDayRangeAndKind) {
    ReachTitle();
    OpenRanking();
    m->SetStrokeRanking();
    ASSERT_TRUE(WaitFor([this] { return !m->touchFlag; }));
    EXPECT_TRUE(m->strokeRankingButton->activeSelf());
    EXPECT_EQ(m->dailyButton->spriteName, "ranking_daily_on");
    // Moves the day range from 0 to 1 and keeps the kind, which makes the second request.
    m->SetRankingNext();  // Yesterday
    ASSERT_TRUE(WaitFor([this] { return !m->touchFlag; }));
    m->ChangeStrokeType();  // Eat
    ASSERT_TRUE(WaitFor([this] { return !m->touchFlag; }));
    auto asked = server.RequestsTo("battle/loadNadeEsaRank");
    // Today's strokes, yesterday's strokes and yesterday's eats, one request each.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].Field("category_id"), "2");
    EXPECT_EQ(asked[2].Field("date_type"), "1");
    // The first index is the day range, equal to date_type; the second is the kind, one less than
    // category_id. Category 2 with date type 1 therefore lands in [1][1].
    EXPECT_TRUE(RankingManager::strokeRankList[1][1].has_value());
    EXPECT_TRUE(RankingManager::strokeRankList[0][0].has_value());
    EXPECT_FALSE(RankingManager::strokeRankList[2][0].has_value());
    // The side labels name the ranges on either side of the current one, here yesterday.
    EXPECT_EQ(m->prevLabel->text, "今日");
    EXPECT_EQ(m->nextLabel->text, "過去7日");
    // The button names the kind it would switch to, so it says strokes while eats are shown.
    EXPECT_EQ(m->strokeTypeLabel->text, "なでなで");
    // Yesterday's strokes and eats are both cached now: no further request.
    m->ChangeStrokeType();
    ASSERT_TRUE(WaitFor([this] { return !m->touchFlag; }));
    m->ChangeStrokeType();
    ASSERT_TRUE(WaitFor([this] { return !m->touchFlag; }));
    EXPECT_EQ(server.RequestsTo("battle/loadNadeEsaRank").size(), 3u);
    // English button images.
    engine::Prefs::SetInt(Language::kButtonKey, Language::kEnglish);
    // Two switches have brought the kind back to eats and the day is still yesterday, so these are
    // the same labels in the other language.
    m->SetStrokeButton();
    EXPECT_EQ(m->prevLabel->text, "Today");
    EXPECT_EQ(m->strokeTypeLabel->text, "Stroke");
}

TEST_F(RankingScreenTest, RoadFromTheTitleThroughTheRankingToThePrizeCollection) {
    ReachTitle();
    engine::GameObject::Find("RankingButton")->SendMessage("OnClick");
    // Also waits for the scene change and its fade to be over, so that Back is not pressed in the
    // middle of the transition.
    ASSERT_TRUE(WaitFor([this] {
        m = rt->FindObjectOfType<RankingManager>();
        auto* l = SceneManager2::instance();
        return m && !m->touchFlag && ShellLink::CurrentSceneName() == "Ranking" && l &&
               l->nextSceneName.empty() && l->fadeTimer <= 0;
    }));
    engine::GameObject::Find("BackButton")->SendMessage("OnClick");
    ASSERT_TRUE(WaitFor([] {
        auto* l = SceneManager2::instance();
        return ShellLink::CurrentSceneName() == "ModeSelect" && l && l->nextSceneName.empty();
    }));
    engine::GameObject* button = nullptr;
    // The assignment is intended: the wait polls until the button exists and keeps it for the
    // click below.
    ASSERT_TRUE(WaitFor([&] { return (button = engine::GameObject::Find("CollectionButton")); }));
    button->SendMessage("OnClick");
    ASSERT_TRUE(WaitFor([] {
        engine::GameObject* w = engine::GameObject::Find("CollectionWindow");
        auto* mw = w ? w->GetComponent<MessageWindow>() : nullptr;
        return mw && mw->window->activeInHierarchy();
    }));
}

TEST(RankingOrdinalTest, PlacesAreWrittenAsOrdinals) {
    // Numbers ending in 11, 12 or 13 take "th" despite their last digit, also above a hundred: 111
    // gives "111th" but 101 gives "101st".
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
        {10, "10th"},   {11, "11th"},   {12, "12th"},   {13, "13th"},
        {21, "21st"},   {22, "22nd"},   {23, "23rd"},   {100, "100th"},
        {101, "101st"}, {111, "111th"}, {112, "112th"}, {1013, "1013th"}};
    for (const auto& [place, text] : cases) EXPECT_EQ(ranking_parts::Ordinal(place, false), text);
    EXPECT_EQ(ranking_parts::Ordinal(1, true), "1位");
    EXPECT_EQ(ranking_parts::Ordinal(12, true), "12位");
}

}  // namespace
}  // namespace nettest

namespace nettest {
namespace {

// The coin ranking from the coin counts of the status uploads, and the stroke rankings from the
// cat-data reports (a cat a stroke, food a meal) by the day they came.
class ReportedRankingsTest : public NetTest {
protected:
    // No scene is loaded in these tests; they put requests to the server directly and read its
    // JSON.
    void SetUp() override {
        NetTest::SetUp();
        MakeManager();
    }
    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value.
    // Parsing is set not to throw, so an unreadable answer comes back as a discarded value.
    nlohmann::json Ask(const std::string& path, const std::vector<std::string>& fields) {
        Operation op = Make(path, fields);
        op->Start();
        EXPECT_TRUE(WaitDone(op));
        return nlohmann::json::parse(op->web->text(), nullptr, false);
    }
    // Only the item category varies: 1 counts as a stroke, 7 as a meal. No date is sent, so the
    // day is whatever SetToday last gave the server.
    void CatReport(const std::string& device, int itemCategory) {
        Ask(URL::insertUserAction2,
            {"device_id", device, "action_state01", std::to_string(itemCategory), "action_state02",
             "1", "action_state03", "1", "user_state01", "1", "action_category", "6", "app_ver",
             "2"});
    }
    // Keeps the place beside the points, so a comparison checks order and numbering as well as
    // totals.
    static std::vector<std::pair<int, int>> Points(const nlohmann::json& a) {
        std::vector<std::pair<int, int>> rows;  // rank, points
        for (const auto& r : a["rankList"]) rows.emplace_back(r["rankNo"], r["point"]);
        return rows;
    }
};

TEST_F(ReportedRankingsTest, CoinsComeFromTheStatusUploads) {
    server.StoreStatus("rich", {{"app_ver", "2"}, {"user_name", "Rich"}, {"user_state11", "900"}});
    server.StoreStatus("poor", {{"app_ver", "2"}, {"user_name", "Poor"}, {"user_state11", "40"}});
    nlohmann::json a = Ask(URL::loadUserRank2, {"device_id", "poor", "category_id", "3"});
    EXPECT_EQ(Points(a), (std::vector<std::pair<int, int>>{{1, 900}, {2, 40}}));
    EXPECT_EQ(a["rankList"][0]["userName"], "Rich");
    // The asking device is "poor", whose 40 coins stand behind the 900 of "rich".
    EXPECT_EQ(a["selfRank"], 2);
    EXPECT_EQ(a["selfScore"], 40);
    // The star lists are untouched by it.
    EXPECT_TRUE(
        Ask(URL::loadUserRank2, {"device_id", "poor", "category_id", "2"})["rankList"].empty());
}

TEST_F(ReportedRankingsTest, StrokesAndMealsCountByDayRange) {
    server.SetToday({2026, 2, 10});
    CatReport("a", 1);  // a stroke eight days ago: outside the week
    server.SetToday({2026, 2, 17});
    CatReport("b", 1);  // yesterday
    CatReport("b", 7);  // a meal yesterday
    server.SetToday({2026, 2, 18});
    for (int i = 0; i < 3; ++i) CatReport("a", 1);
    CatReport("b", 1);
    CatReport("b", 3);  // a bowl is neither
    // Date type 0 is today, 1 yesterday, 2 the past week. For the week's strokes, "a" has today's
    // 3 without the one of eight days ago, and "b" has 1 yesterday plus 1 today, giving {1, 3} and
    // {2, 2}.
    struct Case {
        int kind, dateType;
        std::vector<std::pair<int, int>> rows;
    } cases[] = {{1, 0, {{1, 3}, {2, 1}}},
                 {1, 1, {{1, 1}}},
                 {1, 2, {{1, 3}, {2, 2}}},
                 {2, 0, {}},
                 {2, 2, {{1, 1}}}};
    for (const Case& c : cases) {
        // Names the kind and date type in a failure message, since all cases share the same
        // assertion.
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.dateType);
        nlohmann::json a =
            Ask(URL::loadNadeEsaRank, {"device_id", "b", "category_id", std::to_string(c.kind),
                                       "date_type", std::to_string(c.dateType)});
        EXPECT_EQ(Points(a), c.rows);
    }
}

}  // namespace
}  // namespace nettest
