// The present box against the local server: its tabs, rows, receipt and history, a failed
// receipt report that must not grant twice, late answers of a tab no longer shown; and the
// scratch card.
#include <engine/Http.h>
#include <engine/Prefs.h>
#include <engine/Random.h>

#include "shop/GiftWindow.h"
#include "tests/shop/RewardTestSupport.h"
#include "ui/ShellLink.h"

namespace {

class PresentBoxTest : public rewardtest::RewardsTest {
protected:
    GiftWinodw* box = nullptr;

    void SetUp() override {
        RewardsTest::SetUp();
        engine::Prefs::SetInt(Language::kButtonKey, Language::kEnglish);
    }
    GiftWinodw* Box() {
        auto* root = engine::GameObject::Create("GiftWindow");
        root->SetActive(false);
        auto* panel = engine::GameObject::Create("Scroll", root->transform());
        auto* rowGo = engine::GameObject::Create("Row", panel->transform());
        rowGo->transform()->SetLocalPosition({0, 200, 0});
        auto* row = rowGo->AddComponent<GiftIndex>();
        auto label = [&](const char* n) {
            return engine::GameObject::Create(n, rowGo->transform())
                ->AddComponent<engine::UILabel>();
        };
        row->textLabel = label("text");
        row->insertTimeLabel = label("insert");
        row->getTimeLabel = label("get");
        row->getCountLabel = label("count");
        row->icon = engine::GameObject::Create("icon", rowGo->transform())
                        ->AddComponent<engine::UISprite>();
        row->background = rowGo->AddComponent<engine::UISprite>();
        auto* button = engine::GameObject::Create("button", rowGo->transform());
        row->getButton = button;
        row->getButtonLabel = engine::GameObject::Create("label", button->transform())
                                  ->AddComponent<engine::UILabel>();
        auto* w = root->AddComponent<GiftWinodw>();
        w->indexOriginal = row;
        w->draggablePanel = panel;
        w->newLabel =
            engine::GameObject::Create("new", root->transform())->AddComponent<engine::UISprite>();
        w->giftTabLabel = label("giftTab");
        w->recordTabLabel = label("recordTab");
        w->errorLabel =
            engine::GameObject::Create("error", root->transform())->AddComponent<engine::UILabel>();
        w->errorLabel->gameObject()->SetActive(false);
        root->SetActive(true);
        box = w;
        return w;
    }
    bool WaitList() {
        Frames(1);
        return box->listOperation && WaitDone(box->listOperation) && (Frames(1), true);
    }
    bool WaitHistory() {
        Frames(1);
        return box->historyOperation && WaitDone(box->historyOperation) && (Frames(1), true);
    }
    GiftIndex* Row(std::vector<engine::Ref<GiftIndex>>& list, int presentType) {
        for (auto& r : list)
            if (r.get() && r->presentType == presentType) return r.get();
        return nullptr;
    }
};

TEST_F(PresentBoxTest, ListsThePresentsReceivesOneAndShowsItInTheHistory) {
    Box();
    ASSERT_TRUE(WaitList());
    ASSERT_EQ(box->indexList.size(), 4u);
    for (size_t k = 0; k < box->indexList.size(); ++k)
        EXPECT_FLOAT_EQ(box->indexList[k]->transform()->localPosition().y, 200 - 105.0f * k);
    EXPECT_TRUE(box->newLabel->gameObject()->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt(GiftWinodw::plesentIconActiveKey), 1);
    GiftIndex* jewels = Row(box->indexList, 21);
    ASSERT_TRUE(jewels);
    EXPECT_EQ(jewels->icon->spriteName, "diamond");
    EXPECT_EQ(jewels->getCountLabel->text, "5");
    // The server does not know the device's country yet: its texts come in English.
    EXPECT_EQ(jewels->textLabel->text, "Welcome!");
    EXPECT_EQ(jewels->getButtonLabel->text, "Get");
    // Coins are not granted by this version: listed as not supported, with no button.
    GiftIndex* coins = Row(box->indexList, 1);
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->textLabel->text, "バージョン未対応");
    EXPECT_EQ(coins->icon->spriteName, "block_24_1");
    Frames(1);
    EXPECT_FALSE(coins->getButton.get());

    const int before = Record().diamondPoint;
    jewels->OnClick();
    jewels->OnClick();  // a second tap on a received row does nothing
    EXPECT_EQ(Record().diamondPoint, before + 5);
    EXPECT_TRUE(jewels->getFlag);
    EXPECT_EQ(jewels->icon->color.r, 0.5f);
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("requestPresentItem").empty(); }));
    EXPECT_EQ(server.RequestsTo("requestPresentItem")[0].Field("present_id"),
              std::to_string(jewels->id));

    // Lives and the life limit; the coin row keeps the new marker on.
    Row(box->indexList, 5)->OnClick();
    Row(box->indexList, 13)->OnClick();
    Frames(1);
    EXPECT_TRUE(box->newLabel->gameObject()->activeSelf());
    // The history lists what the server has marked received: wait for both receipts to have
    // been answered first (a request is on the server's record before it is handled).
    ASSERT_TRUE(WaitFor([&] { return server.RequestsTo("requestPresentItem").size() >= 3; }));
    ASSERT_TRUE(AllAnswered());

    box->GetHistory();
    ASSERT_TRUE(WaitHistory());
    EXPECT_EQ(box->indexHistoryList.size(), 3u);
    for (auto& r : box->indexHistoryList) {
        EXPECT_TRUE(r->getFlag);
        EXPECT_TRUE(r->insertTimeLabel->text.empty());
        EXPECT_FALSE(r->getTimeLabel->text.empty());
    }
    for (auto& r : box->indexList) EXPECT_FALSE(r->gameObject()->activeSelf());
    // Back to the presents: fetched again, the received rows gone.
    box->GetList();
    ASSERT_TRUE(WaitList());
    ASSERT_EQ(box->indexList.size(), 1u);
    EXPECT_EQ(box->indexList[0]->presentType, 1);
    EXPECT_TRUE(GiftWinodw::ReceivedIds().empty());  // the server noted every receipt
}

TEST_F(PresentBoxTest, FailedReceiptReportDoesNotGrantTheSamePresentTwice) {
    Box();
    ASSERT_TRUE(WaitList());
    server.Answer("requestPresentItem", "server down", 500);
    const int before = Record().diamondPoint;
    GiftIndex* jewels = Row(box->indexList, 21);
    const int id = jewels->id;
    jewels->OnClick();
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("requestPresentItem").empty(); }));
    ASSERT_TRUE(WaitFor("the failed receipt report to come back",
                        [] { return engine::HttpClient::Current().inFlight() == 0; }));
    Frames(3);  // and its failure handled: it changes nothing
    EXPECT_EQ(GiftWinodw::ReceivedIds(), std::set<int>{id});
    // The next "process" lists the present again: shown as received, reported again.
    // (The title's own present box reports it first, and fails again.)
    server.Answer("requestPresentItem", "server down", 500);
    Restart();
    ReachTitle();
    SettleTitle();
    Box();
    ASSERT_TRUE(WaitList());
    GiftIndex* again = Row(box->indexList, 21);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->getFlag);
    again->OnClick();
    box->Receive(*again);
    EXPECT_EQ(Record().diamondPoint, before + 5);
    ASSERT_TRUE(WaitFor([&] { return server.RequestsTo("requestPresentItem").size() >= 1; }));
    // Once the server no longer lists it, its id is let go.
    box->GetHistory();
    ASSERT_TRUE(WaitHistory());
    box->GetList();
    ASSERT_TRUE(WaitList());
    EXPECT_FALSE(Row(box->indexList, 21));
    EXPECT_TRUE(GiftWinodw::ReceivedIds().empty());
}

TEST_F(PresentBoxTest, LateAnswerOfATabNoLongerShownIsDropped) {
    server.Delay("requestPresentList", 300);
    Box();
    Frames(1);
    auto late = box->listOperation;
    ASSERT_TRUE(late);
    box->GetHistory();
    ASSERT_TRUE(WaitDone(late));
    ASSERT_TRUE(WaitHistory());
    Frames(2);
    EXPECT_TRUE(box->indexList.empty());
    EXPECT_TRUE(box->indexHistoryList.empty());  // nothing received yet
    // And the other way round: a late history answer builds nothing into the present tab.
    server.Delay("requestPresentHistory", 300);
    box->GetList();
    box->GetHistory();
    auto lateHistory = box->historyOperation;
    box->GetList();
    ASSERT_TRUE(WaitDone(lateHistory));
    ASSERT_TRUE(WaitList());
    EXPECT_EQ(box->indexList.size(), 4u);
    EXPECT_TRUE(box->indexHistoryList.empty());
}

TEST_F(PresentBoxTest, TabsAreColouredAndLabelledInTheButtonLanguage) {
    Box();
    ASSERT_TRUE(WaitList());
    box->ClickOpenButton();
    EXPECT_EQ(box->giftTabLabel->text, "GIFT");
    EXPECT_EQ(box->recordTabLabel->text, "RECORD");
    EXPECT_EQ(box->recordTabLabel->color.r, 0.5f);
    box->GetHistory();
    EXPECT_EQ(box->giftTabLabel->color.r, 0.5f);
    EXPECT_EQ(box->recordTabLabel->color.r, 1.0f);
}

TEST_F(PresentBoxTest, EmptyListHidesTheMarkerAndWritesNoFlag) {
    server.Answer("requestPresentList", R"({"page_max":1,"present_list":[]})");
    engine::Prefs::DeleteKey(GiftWinodw::plesentIconActiveKey);  // the title's list set it
    Box();
    box->newLabel->gameObject()->SetActive(true);
    ASSERT_TRUE(WaitList());
    EXPECT_FALSE(box->newLabel->gameObject()->activeSelf());
    EXPECT_FALSE(engine::Prefs::HasKey(GiftWinodw::plesentIconActiveKey));
}

// A list or history that does not come says that the server could not be reached; the next
// opening of the box asks again and the words go once the list has come.
TEST_F(PresentBoxTest, AListThatDoesNotComeSaysTheServerCouldNotBeReached) {
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    server.Answer("requestPresentList", "", 503, 1);
    Box();
    ASSERT_TRUE(WaitList());
    EXPECT_TRUE(box->indexList.empty());
    ASSERT_TRUE(box->errorLabel->gameObject()->activeSelf());
    EXPECT_EQ(box->errorLabel->text, "Could not reach the server.");
    box->ClickOpenButton();
    ASSERT_TRUE(WaitList());
    EXPECT_EQ(box->indexList.size(), 4u);
    EXPECT_FALSE(box->errorLabel->gameObject()->activeSelf());
    server.Answer("requestPresentHistory", "", 503, 1);
    box->GetHistory();
    ASSERT_TRUE(WaitHistory());
    EXPECT_TRUE(box->errorLabel->gameObject()->activeSelf());
}

// ---- scratch card ----

class ScratchTest : public shelltest::ShellTest {
protected:
    ScratchManager* card = nullptr;
    void SetUp() override {
        ShellTest::SetUp();
        ReachTitle();
        auto* root = engine::GameObject::Create("Scratch");
        root->SetActive(false);
        auto* cellGo = engine::GameObject::Create("Cell", root->transform());
        auto* cell = cellGo->AddComponent<ScratchObject>();
        cell->silver = engine::GameObject::Create("silver", cellGo->transform())
                           ->AddComponent<engine::UISprite>();
        cell->item = cellGo->AddComponent<engine::UISprite>();
        card = root->AddComponent<ScratchManager>();
        card->scratchBase = cell;
        card->getItem = root->AddComponent<engine::UISprite>();
        card->newLabel = engine::GameObject::Create("new", root->transform());
        card->newLabel->SetActive(false);
        engine::Random::InitState(3);
        root->SetActive(true);
        Frames(1);
    }
    int Collected() {
        return static_cast<int>(SaveData::instance->oRMAccess->GetCollection().size());
    }
};

TEST_F(ScratchTest, GridOfNineCellsScratchesAwayAndRecordsEachItemOnce) {
    ASSERT_EQ(card->scratchList.size(), 9u);
    ScratchObject* c = card->scratchList[4].get();
    EXPECT_FLOAT_EQ(c->transform()->localPosition().x, 128);
    EXPECT_FLOAT_EQ(c->transform()->localPosition().y, -130);
    EXPECT_GE(c->itemNo, 1);
    EXPECT_LE(c->itemNo, 120);
    EXPECT_EQ(c->item->spriteName, "collection_" + std::to_string(c->itemNo));
    EXPECT_EQ(c->silver->spriteName, "s_seal_1");
    const int before = Collected();
    c->OnClick();
    std::vector<std::string> seen;
    ASSERT_TRUE(RunUntil([&] {
        if (seen.empty() || seen.back() != c->silver->spriteName)
            seen.push_back(c->silver->spriteName);
        return c->granted;
    }));
    ASSERT_GE(seen.size(), 7u);
    EXPECT_EQ(seen[0], "s_seal_1");
    EXPECT_EQ(seen[1], "s_seal_2");
    EXPECT_EQ(seen.back(), "s_seal_7");
    EXPECT_EQ(c->silver->color.a, 0.0f);
    EXPECT_EQ(Collected(), before + 1);
    EXPECT_TRUE(card->newLabel->activeSelf());
    EXPECT_EQ(card->getItem->spriteName, "collection_" + std::to_string(c->itemNo));
    // A revealed cell tapped again grants nothing more, also after the card is shown again.
    const auto rows = SaveData::instance->oRMAccess->GetCollection();
    c->OnClick();
    card->gameObject()->SetActive(false);
    card->gameObject()->SetActive(true);
    c->OnClick();
    Frames(30);
    EXPECT_EQ(card->scratchList.size(), 9u);
    auto after = SaveData::instance->oRMAccess->GetCollection();
    ASSERT_EQ(after.size(), rows.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].state01, rows[i].state01);
}

}  // namespace
