// The advert table against the local server, its cache, the weighted choice and the slots
// with their wrappers on a scripted advert simulator.
#include <engine/Camera.h>
#include <engine/Device.h>
#include <engine/Input.h>
#include <engine/Prefs.h>
#include <engine/SimulatedPhone.h>
#include <engine/UrlOpener.h>

#include <deque>

#include "ads/AdController.h"
#include "net/VellJsonManager.h"
#include "tests/net/NetTestSupport.h"

namespace {

using Vell::AdSetting;
using Vell::AdTable;
using Vell::Android::Ad::AdController;
using Vell::Android::Ad::AdManager;
using Row = AdTable::Status;

// The tests below get a table in one order: MakeAds builds the two managers, LoadTable waits until
// AdManager reports a table, and the test then reads it or judges from it. The draw hook is
// installed before that, so a test can fill draws at a later point and still steer the next
// choice.
class AdvertTest : public nettest::NetTest {
protected:
    std::deque<int> draws;  // scripted draws; empty: the engine's source
    void SetUp() override {
        NetTest::SetUp();
        // The hook reads the fixture's queue at call time. A scripted value is handed back as it
        // is, without a check against budget, so a test must script draws that fit the budget left
        // at that step.
        AdManager::Draw() = [this](int budget) {
            if (draws.empty()) return engine::Random::Range(0, budget);
            int r = draws.front();
            draws.pop_front();
            return r;
        };
    }
    AdManager* MakeAds() {
        engine::GameObject::Create("VellJsonManager")->AddComponent<Vell::JsonManager>();
        return engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    }
    void LoadTable() {
        MakeAds();
        // A failed ASSERT returns from this helper and not from the test that called it, which is
        // also why the helper must return void. Tests go on to read the table, so look here first
        // when a later lookup finds nothing.
        ASSERT_TRUE(WaitFor([] { return AdManager::IsLoaded(); }));
    }
};

TEST_F(AdvertTest, TableFromTheServerIsCachedAndReadBackOffline) {
    int raised = 0;
    // Registered before the managers exist, so that a start raised during loading is counted too.
    AdManager::AddStartExecute(this, [&](const AdTable*) { ++raised; });
    LoadTable();
    EXPECT_TRUE(AdManager::IsConnect());
    ASSERT_NE(AdManager::Table()->Find(5), nullptr);
    EXPECT_EQ(AdManager::Table()->Find(5)->state01, 40);
    EXPECT_TRUE(AdManager::AdEnabled(AdSetting::ResultInterstitical));
    EXPECT_FALSE(engine::Prefs::GetString(AdManager::OldAdTableKey).empty());
    // IsLoaded can turn true before the start hooks have run, so the count is waited for and then
    // checked to be exactly one.
    ASSERT_TRUE(Until(
        "the start hooks to run", [&] { return raised > 0; }, 60));
    EXPECT_EQ(raised, 1);

    // A run without the server: the cached table, not connected.
    Restart();
    // The server must be down before LoadTable creates the managers; otherwise the second run
    // could get a fresh answer and the cache would go untested.
    server.Stop();
    LoadTable();
    EXPECT_FALSE(AdManager::IsConnect());
    ASSERT_NE(AdManager::Table()->Find(1005), nullptr);
    // string01 is optional: value_or turns an absent text into a plain mismatch instead of an
    // exception.
    EXPECT_EQ(AdManager::Table()->Find(1005)->string01.value_or(""),
              "https://example.com/daifugo/");
}

TEST_F(AdvertTest, NoAnswerNoCacheRaisesTwiceWithoutTable) {
    server.Stop();
    std::vector<bool> raised;
    AdManager::AddStartExecute(this, [&](const AdTable* t) { raised.push_back(t != nullptr); });
    // MakeAds and not LoadTable, because LoadTable waits for IsLoaded, which stays false here.
    // Both raises pass a null table, so a start hook has to cope with null.
    MakeAds();
    ASSERT_TRUE(WaitFor([&] { return raised.size() >= 2; }));
    EXPECT_EQ(raised, (std::vector<bool>{false, false}));
    EXPECT_FALSE(AdManager::IsLoaded());
}

TEST(AdTableCache, WritesEscapedFieldsAndReadsCompleteGroups) {
    AdTable t({Row(3, 1, 60, 40, 0, 0, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                   std::nullopt)});
    // A row is twelve fields: seven numbers, then five texts. Absent texts are written as empty
    // fields, so the seven numbers are followed by five commas.
    EXPECT_EQ(Vell::AdTableCacheText(&t).value(), "3,1,60,40,0,0,0,,,,,");
    // The text holds a comma, the separator itself, and a backslash. Both must come back unchanged
    // and must not shift string02 out of its place; the negative number has to survive as well.
    AdTable commas({Row(5, 1, -2, 0, 0, 0, 0, "a,b\\c", "x", "", "", "")});
    auto back = Vell::ReadAdTableCache(*Vell::AdTableCacheText(&commas));
    ASSERT_TRUE(back && back->list && back->list->size() == 1u);
    EXPECT_EQ((*back->list)[0]->string01.value(), "a,b\\c");
    EXPECT_EQ((*back->list)[0]->string02.value(), "x");
    EXPECT_EQ((*back->list)[0]->state01, -2);
    // Only absent rows: nothing to write.
    AdTable holes({std::nullopt});
    EXPECT_FALSE(Vell::AdTableCacheText(&holes).has_value());
    // A null table gives an empty text, while a table of absent rows gives no value at all.
    // Callers can tell the two apart.
    EXPECT_EQ(Vell::AdTableCacheText(nullptr).value(), "");

    // Rows are cut from the text in groups of twelve and an incomplete group is dropped: 25 fields
    // give two rows with one field left over, 11 give an empty list, which is still a result and
    // not a missing one.
    struct Case {
        int fields;
        size_t rows;
    } cases[] = {{25, 2}, {11, 0}, {12, 1}, {24, 2}};
    for (const Case& c : cases) {
        std::string text;
        // Builds "x,x,x" for three fields. The letter also stands where numbers belong, and the
        // group still counts as a row.
        for (int i = 0; i < c.fields; ++i) text += (i ? "," : "") + std::string("x");
        auto r = Vell::ReadAdTableCache(text);
        ASSERT_TRUE(r && r->list) << c.fields;
        EXPECT_EQ(r->list->size(), c.rows) << c.fields;
    }
    // Empty text is no cache, as opposed to a cache with zero rows.
    EXPECT_FALSE(Vell::ReadAdTableCache("").has_value());
}

TEST_F(AdvertTest, UnreadableJsonKeepsTheGoodCache) {
    AdTable t({Row(5, 1, 100, 0, 0, 0, 0, "", "", "", "", "")});
    // Puts a good table in the cache first, so that there is something an unreadable answer could
    // overwrite.
    AdManager::SetOldAdTable(&t);
    const std::string before = engine::Prefs::GetString(AdManager::OldAdTableKey);
    server.Answer("ad/loadAdTable", R"({"list": [})");
    // This wait succeeds although the server's answer is cut off inside its list, so a broken
    // answer does not keep the manager from becoming loaded.
    LoadTable();
    EXPECT_EQ(engine::Prefs::GetString(AdManager::OldAdTableKey), before);
}

// The screen rectangle an icon or banner covers is measured with the slot's camera (the one
// that draws its target), else with the main camera.
TEST_F(AdvertTest, SlotRectangleIsMeasuredWithItsCamera) {
    auto* mainCam = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
    mainCam->gameObject()->SetTag("MainCamera");
    mainCam->orthographicSize = 400;
    auto* near = engine::GameObject::Create("Near")->AddComponent<engine::Camera>();
    near->orthographicSize = 200;  // shows the target twice as large
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetLocalScale({100, 50, 1});
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<AdController>();
    EXPECT_EQ(slot->AdSquare().right, 0) << "no target: no rectangle";
    slot->target = target;
    // The slot has no camera yet, so this measures through the one tagged MainCamera. The second
    // measurement changes nothing but the camera, which makes the two sizes comparable.
    const AdController::Square byMain = slot->AdSquare();
    slot->camera = near;
    const AdController::Square byNear = slot->AdSquare();
    EXPECT_GT(byMain.right, byMain.left);
    // Bottom is the larger number: the rectangle's vertical axis runs downwards.
    EXPECT_GT(byMain.bottom, byMain.top);
    EXPECT_NEAR(byNear.right - byNear.left, 2 * (byMain.right - byMain.left), 2);
    EXPECT_NEAR(byNear.bottom - byNear.top, 2 * (byMain.bottom - byMain.top), 2);
}

// ---- the weighted choice -----------------------------------------------------------------

class JudgeTest : public AdvertTest {
protected:
    // Writes the rows to the cache, then stops the server so that loading has to fall back on
    // them. The server stays stopped for the rest of the test, so a test that needs its answers
    // cannot use this helper.
    void Table(std::vector<std::optional<Row>> rows) {
        // The table as a server answer would give it.
        AdTable t(std::move(rows));
        AdManager::SetOldAdTable(&t);
        server.Stop();
        LoadTable();
    }
    // Relies on Judge calling back before it returns; -1 would mean that it did not. The result is
    // the position of the chosen weight counted from 1, or 0 for no advert, and the row may be
    // null.
    int JudgeOnce(int setting, const Row** row = nullptr) {
        int k = -1;
        AdManager::Judge(setting, [&](int c, const Row* r) {
            k = c;
            if (row) *row = r;
        });
        return k;
    }
};

TEST_F(JudgeTest, WeightsOverManyDraws) {
    Table({Row(1, 1, 30, 30, 0, 0, 0, "", "", "", "", ""),
           Row(2, 1, 80, 80, 0, 0, 0, "", "", "", "", ""),
           Row(3, 1, 100, 50, 0, 0, 0, "", "", "", "", ""),
           Row(4, 1, 0, 0, 0, 0, 0, "", "", "", "", "")});
    engine::Random::InitState(7);
    // Removes the fixture's hook so that the choice runs on its own source of numbers.
    AdManager::Draw() = nullptr;
    int counts[3] = {0, 0, 0};
    const int n = 20000;
    for (int i = 0; i < n; ++i) ++counts[JudgeOnce(1)];
    // The standard deviation of such a share over 20000 draws is about 0.003, so 0.02 leaves
    // roughly six of them as room.
    EXPECT_NEAR(counts[1] / double(n), 0.3, 0.02);
    EXPECT_NEAR(counts[2] / double(n), 0.3, 0.02);
    EXPECT_NEAR(counts[0] / double(n), 0.4, 0.02);
    int two[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) ++two[JudgeOnce(2)];
    // Weights of 80 and 80 exceed the budget: after the first misses, 20 are left and the second
    // covers them fully, so no draw can end without an advert.
    EXPECT_EQ(two[0], 0);
    EXPECT_NEAR(two[1] / double(n), 0.8, 0.02);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(JudgeOnce(3), 1);
    EXPECT_EQ(JudgeOnce(4), 0);
}

TEST_F(JudgeTest, InjectedDrawsAndRowsForDevicesAbroad) {
    Table({Row(5, 1, 50, 50, 0, 0, 0, "", "", "", "", ""),
           Row(1005, 1, 0, 100, 0, 0, 0, "", "", "", "", ""),
           Row(6, 0, 100, 0, 0, 0, 0, "", "", "", "", ""),
           Row(1007, 2, 100, 0, 0, 0, 0, "", "", "", "", "")});
    draws = {60, 10};  // 60 of 100 misses the first weight, 10 of 50 hits the second
    engine::Device::Current()
        .Define("com.vellora.utility.UserData")
        .Answer("getCountryCode", std::string("JP"));
    EXPECT_EQ(JudgeOnce(5), 2);
    // Replaces the earlier answer in the same run. The next choice must follow it, so the country
    // may not be remembered from the first choice.
    engine::Device::Current()
        .Define("com.vellora.utility.UserData")
        .Answer("getCountryCode", std::string("US"));
    const Row* row = nullptr;
    // Abroad, setting 5 is looked up as row 1005 (5 + 1000). The scripted draws are used up, but
    // weights 0 and 100 leave a random draw no other outcome than 2.
    EXPECT_EQ(JudgeOnce(5, &row), 2);
    EXPECT_EQ(row->id, 1005);
    // There is no row 1006, so the home row 6 is used. Its active value 0 beats its weight of 100:
    // the result is 0, yet the row is still handed to the callback.
    EXPECT_EQ(JudgeOnce(6, &row), 0);
    EXPECT_EQ(row->id, 6);
    EXPECT_EQ(JudgeOnce(7, &row), 1);  // only the row abroad, active 2
    EXPECT_EQ(row->id, 1007);
    // Judge picks from row 1007, whose active value is 2, while AdEnabled answers false for it, so
    // the two cannot stand in for one another.
    EXPECT_FALSE(AdManager::AdEnabled(static_cast<AdSetting>(1007)));
    // Neither 8 nor 1008 exists. The callback still runs, with 0 and a null row.
    EXPECT_EQ(JudgeOnce(8, &row), 0);
    EXPECT_EQ(row, nullptr);
}

// ---- slots and wrappers on the simulated networks -------------------------------------

class SlotTest : public JudgeTest {
protected:
    // The object is kept inactive while the component is added and its fields are set, so the slot
    // wakes up with its final setting and type and not with defaults. Playing is left to the test.
    AdController* Slot(AdSetting setting, AdController::AdType type) {
        auto* go = engine::GameObject::Create("Slot");
        go->SetActive(false);
        auto* s = go->AddComponent<AdController>();
        s->adSetting = setting;
        s->adType = type;
        s->onEnable = false;
        go->SetActive(true);
        return s;
    }
    std::vector<engine::DeviceCall> Calls(const std::string& cls, const std::string& m) {
        return engine::Device::Current().CallsTo("com.vellora.ad." + cls, m);
    }
};

TEST_F(SlotTest, InterstitialWithNothingToShowEndsFalseOnce) {
    engine::InstallSimulatedPhone(engine::PhoneProfile{});
    Table({Row(5, 1, 100, 0, 0, 0, 0, "", "", "", "", "")});
    AdController* s = Slot(AdSetting::ResultInterstitical, AdController::AdType::Interstitial);
    std::vector<bool> finals, loads;
    s->Play({}, [&](bool r) { loads.push_back(r); }, {}, {});
    s->Play([&](bool r) { finals.push_back(r); });
    ASSERT_TRUE(WaitFor([&] { return !finals.empty(); }));
    // The extra frames give a repeated final answer time to arrive; without them a second call
    // could slip past the check.
    Frames(3);
    EXPECT_EQ(finals, (std::vector<bool>{false}));
    auto load = Calls("AdMobInterstitial", "load");
    ASSERT_FALSE(load.empty());
    EXPECT_EQ(engine::DeviceArg<std::string>(load.back().args, 0), "AdManager");
    EXPECT_EQ(engine::DeviceArg<std::string>(load.back().args, 1).size(), 36u);
    EXPECT_EQ(s->SelectedCompany(), AdController::Company::AdMob);
}

TEST_F(SlotTest, StandInInterstitialShowsOnceAndFinishesTrue) {
    engine::PhoneProfile p;
    p.standInAdverts = true;
    engine::InstallSimulatedPhone(p);
    // The fourth weight picks Vellora's own advert. string01 is absent and not empty, which is the
    // case the link argument is checked for below.
    Table({Row(12, 1, 0, 0, 0, 100, 0, std::optional<std::string>(), "", "", "", "")});
    AdController* s = Slot(AdSetting::ResultStageInterstitical, AdController::AdType::Interstitial);
    std::vector<bool> finals;
    s->Play([&](bool r) { finals.push_back(r); });
    ASSERT_TRUE(WaitFor([&] { return !finals.empty(); }));
    EXPECT_EQ(finals, (std::vector<bool>{true}));
    // The house advert without a link passes "_".
    auto load = Calls("VelloraInterstitial", "load");
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(engine::DeviceArg<std::string>(load[0].args, 6), "_");
    // Closing after the advert has finished must not report the end a second time.
    s->Close();
    Frames(3);
    EXPECT_EQ(finals.size(), 1u);
}

TEST_F(SlotTest, BannerAndIconWrappersPassTheirSettings) {
    engine::InstallSimulatedPhone(engine::PhoneProfile{});
    Table({Row(1, 1, 0, 100, 0, 0, 0, "", "", "", "", ""),
           Row(6, 1, 0, 0, 100, 0, 0, "", "", "", "", "")});
    AdManager* m = AdManager::Instance();
    // The settings are filled in before Play, because the wrappers hand them to the Java side with
    // the load call.
    m->adInfomation.nend.banner = {std::string("key"), 42};
    m->adInfomation.gameFeat.icon.span = 30;
    Slot(AdSetting::Mediation, AdController::AdType::Banner)->Play();
    Slot(AdSetting::ResultFooterIcon, AdController::AdType::Icon)->Play();
    auto banner = Calls("NendBanner", "load");
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0].args.size(), 7u);
    // The number goes before the key, joined by an underscore, and the result is the last of the
    // seven arguments.
    EXPECT_EQ(engine::DeviceArg<std::string>(banner[0].args, 6), "42_key");
    auto icon = Calls("GameFeatIcon", "load");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_EQ(engine::DeviceArg<std::string>(icon[0].args, 6), "30");
    // An absent part is written as "_", so the result is that mark, the "_" separator and then
    // "t".
    EXPECT_EQ(AdController::AdJavaObject::Join({std::nullopt, "t"}), "__t");
}

TEST_F(SlotTest, FailureOfAnEarlierWrapperStaysWithItsPlay) {
    engine::InstallSimulatedPhone(engine::PhoneProfile{});
    Table({Row(5, 1, 0, 0, 0, 0, 100, "", "", "", "", "")});  // the promotion wall
    AdController* s = Slot(AdSetting::ResultInterstitical, AdController::AdType::Interstitial);
    std::vector<bool> first, second;
    s->Play([&](bool r) { first.push_back(r); });
    // Checked without running a frame: the wall ends its play inside Play itself.
    EXPECT_EQ(first, (std::vector<bool>{true}));
    // The next play closes the wall's wrapper, which has no Java object and fails: that
    // failure belongs to the first play and does not end the second.
    s->Play([&](bool r) { second.push_back(r); });
    EXPECT_EQ(second, (std::vector<bool>{true}));
}

TEST_F(SlotTest, DialogQuitsThroughTheApplicationAndOpensOnlyWebLinks) {
    engine::InstallSimulatedPhone(engine::PhoneProfile{});
    // With weights of zero throughout, a dialog slot still settles on Vellora, since its dialog is
    // not bought from a network. The link uses a scheme that must not reach the opener.
    Table({Row(3, 1, 0, 0, 0, 0, 0, "javascript:alert(1)", "More", "", "", "")});
    AdController* s = Slot(AdSetting::TitleExitDialog, AdController::AdType::Dialog);
    s->applicationQuit = true;
    s->openUrl = true;
    int quits = 0;
    Vell::Android::Ad::AdLink::Get().applicationQuit = [&] { ++quits; };
    s->Play();
    EXPECT_EQ(s->SelectedCompany(), AdController::Company::Vellora);
    s->Positive();
    EXPECT_EQ(quits, 1);
    // The list of opened links may already hold entries, so the check compares its length and not
    // its content.
    const size_t opened = engine::UrlOpener::opened().size();
    s->Neutral();
    EXPECT_EQ(engine::UrlOpener::opened().size(), opened);
    EXPECT_TRUE(Vell::Android::Ad::OpenAdvertLink("market://details?id=x"));
    EXPECT_FALSE(Vell::Android::Ad::OpenAdvertLink("file:///etc/passwd"));
}

TEST_F(SlotTest, ADialogSlotShowsItsDialogOnItsKeyOncePerSecond) {
    engine::InstallSimulatedPhone(engine::PhoneProfile{});
    Table({Row(3, 1, 0, 0, 0, 0, 0, "", "More", "", "", "")});
    AdController* s = Slot(AdSetting::TitleExitDialog, AdController::AdType::Dialog);
    AdController::AlertDialog dialog;
    dialog.title = "Quit?";
    // Both languages get the same dialog, so the test does not depend on the language of the
    // phone.
    s->alertDialogJapanese = s->alertDialogEnglish = dialog;
    s->Play();
    // Counts show calls on classes whose name starts with the advert package; rfind from position
    // 0 is a prefix test.
    auto shows = [] {
        size_t n = 0;
        for (const auto& c : engine::Device::Current().calls())
            n += c.method == "show" && c.className.rfind("com.vellora.ad.", 0) == 0;
        return n;
    };
    // The key is held for one frame and released for another, so that the next press counts as a
    // new one.
    auto press = [&](engine::KeyCode k) {
        engine::Input::KeyDown(k);
        Frames(1);
        engine::Input::KeyUp(k);
        Frames(1);
    };
    // Without a key of its own a slot answers none.
    press(engine::KeyCode::Escape);
    // Play alone has not shown the dialog either; it waits for its key.
    EXPECT_EQ(shows(), 0u);
    s->SetKeyCode(engine::KeyCode::Menu);
    press(engine::KeyCode::Menu);
    EXPECT_EQ(shows(), 1u);
    press(engine::KeyCode::Menu);  // within the second's lock-out
    EXPECT_EQ(shows(), 1u);
    // Enough frames to carry the slot past its one-second lock-out.
    Frames(64);
    press(engine::KeyCode::Menu);
    EXPECT_EQ(shows(), 2u);
    // Other slot types have no key action.
    AdController* banner = Slot(AdSetting::Mediation, AdController::AdType::Banner);
    banner->SetKeyCode(engine::KeyCode::F1);
    // Compares the total number of device calls, so a key action of whatever sort on the banner
    // slot would be noticed.
    const size_t calls = engine::Device::Current().calls().size();
    press(engine::KeyCode::F1);
    EXPECT_EQ(engine::Device::Current().calls().size(), calls);
}

}  // namespace

// ---- the game with the local server ------------------------------------------------------

#include "modes/StageModeManager.h"
#include "ui/ShellLink.h"

namespace {

// Starts the real game up to its title on a simulated phone and waits for the server's table. The
// phone is installed before the game starts, and its country JP keeps the choices on the home rows
// instead of those numbered from 1000.
class GameAdvertTest : public AdvertTest {
protected:
    void SetUp() override {
        AdvertTest::SetUp();
        engine::PhoneProfile p;
        p.countryCode = "JP";
        engine::InstallSimulatedPhone(p);
        ReachTitle();
        ASSERT_TRUE(WaitFor([] { return AdManager::IsLoaded(); }));
    }
    // Adds up the calls over the five interstitial classes, because the draw decides which network
    // a slot gets and the tests must hold for each outcome.
    size_t InterstitialCalls(const std::string& method) {
        size_t n = 0;
        for (const char* c : {"AdMobInterstitial", "GameFeatInterstitial", "NendInterstitial",
                              "VelloraInterstitial", "MediationInterstitialManager"})
            n += engine::Device::Current()
                     .CallsTo(std::string("com.vellora.ad.") + c, method)
                     .size();
        return n;
    }
};

TEST_F(GameAdvertTest, FreeMatchLoadsBothInterstitialsAtItsStartAndShowsOneOnLeaving) {
    EXPECT_TRUE(AdManager::IsConnect());
    // Clears the record of the title screen, so that the counts below belong to the stage alone.
    engine::Device::Current().ClearCalls();
    ShellLink::LoadScene("Stage");
    StageModeManager* s = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        // Looked up again on each poll, since the manager does not exist until the scene has
        // loaded.
        s = engine::Runtime::Current().FindObjectOfType<StageModeManager>();
        return s && InterstitialCalls("load") >= 2;
    }));
    // Network numbers 5 (the promotion wall) and above are not in the table, so both loaded.
    EXPECT_EQ(InterstitialCalls("load"), 2u);
    EXPECT_EQ(InterstitialCalls("show"), 0u);
    AdController* end = s->adEndInterstitial.get();
    ASSERT_NE(end, nullptr);
    // Nothing to show: the loads answer failure and nothing covers the game.
    ASSERT_TRUE(WaitFor([&] {
        // Starts from zero on each poll because delivered() is the whole record so far. A failure
        // counts if the game received it and it carries the id of one of the two slots.
        int failures = 0;
        for (const auto& d : engine::Device::Current().delivered())
            failures +=
                d.message.method == "OnLoadFailure" && d.received &&
                (d.message.text == end->Id() || d.message.text == s->adResultInterstitial->Id());
        return failures == 2;
    }));
    EXPECT_FALSE(end->IsLoaded);
    s->Title();
    s->SetEnabled(false);
    // Leaving asks for a show even though the load failed, and exactly one of the two slots does
    // so.
    EXPECT_EQ(end->showCount, 1);
    EXPECT_EQ(InterstitialCalls("show"), 1u);
}

// The gauge stands at 4 of 5, so one video fills it: it goes back to 0, chancePoint rises from 0
// to 1, and the report carries "5" and "0".
TEST_F(GameAdvertTest, RewardedVideoRefillsALifeAndReportsIt) {
    Record().chancePoint = 0;
    Record().videoAdsHeartNum = 4;
    DiamondShop::VideoAdsHeartMaxNum = 5;
    DiamondShop::VideoAdsParcent = 100;
    auto* player = engine::GameObject::Create("VideoAdsManager");
    player->SetActive(false);
    player->AddComponent<VideoAdsManager>();
    player->SetActive(true);
    auto* button = engine::GameObject::Create("VideoButton")->AddComponent<VideoAdsButton>();
    Frames(1);
    // Drops what the start sent, so that the single report counted below comes from this click.
    server.ClearRequests();
    button->OnClick();
    ASSERT_TRUE(WaitFor([&] { return Record().chancePoint == 1; }));
    EXPECT_EQ(Record().videoAdsHeartNum, 0);
    ASSERT_TRUE(WaitFor([&] { return !server.RequestsTo("history/insertUserAction").empty(); }));
    auto reports = server.RequestsTo("history/insertUserAction");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Field("action_category"), "106");
    EXPECT_EQ(reports[0].Field("action_state02"), "5");
    EXPECT_EQ(reports[0].Field("action_state03"), "0");
}

// The limit is shared static state, so it is put back at the end. The checks are EXPECT and not
// ASSERT, which lets a failing one still reach that line.
TEST(VideoGauge, SizeBelowOneCountsAsFive) {
    const int kept = DiamondShop::VideoAdsHeartMaxNum;
    for (int size : {0, -3}) {
        DiamondShop::VideoAdsHeartMaxNum = size;
        EXPECT_EQ(VideoAdsButton::HeartMax(), 5);
    }
    DiamondShop::VideoAdsHeartMaxNum = 7;
    EXPECT_EQ(VideoAdsButton::HeartMax(), 7);
    DiamondShop::VideoAdsHeartMaxNum = kept;
}

}  // namespace

// ---- banners, the title opener and the cat ------------------------------------------------

#include "ads/BannerAds.h"

namespace {

TEST_F(SlotTest, BannersFollowTheShopSetting) {
    engine::InstallSimulatedPhone(engine::PhoneProfile{});
    Table({Row(1, 1, 0, 100, 0, 0, 0, "", "", "", "", "")});
    struct Case {
        bool shown;
        int plays;
    } cases[] = {{true, 1}, {false, 0}};
    for (const Case& c : cases) {
        // The stored value is inverted: 0 shows banners and 1 hides them.
        engine::Prefs::SetInt("BannerDispKey", c.shown ? 0 : 1);
        AdController* slot = Slot(AdSetting::Mediation, AdController::AdType::Banner);
        // The counter is static and keeps its value between the two cases, hence the comparison
        // with the count before.
        const int before = BannerObject::bannerviewCount();
        slot->gameObject()->AddComponent<BannerObject>();
        Frames(1);
        EXPECT_EQ(BannerObject::bannerviewCount(), before + 1);
        EXPECT_EQ(BannerObject::controller().get(), slot);
        EXPECT_EQ(slot->playCount, c.plays) << c.shown;

        auto* banner = engine::GameObject::Create("Banner");
        int checks = 0;
        Vell::Android::Ad::AdLink::Get().setBannerAdCheck = [&] { ++checks; };
        auto* balance = engine::GameObject::Create("Balance")->AddComponent<BannerAdBalance>();
        balance->newPosition = {0, -40, 0};
        Frames(1);
        // The layout moves to newPosition when banners are hidden and stays put when they are
        // shown. The banner check hook runs once in both cases.
        EXPECT_EQ(balance->success, !c.shown);
        EXPECT_EQ(balance->transform()->localPosition().y, c.shown ? 0.0f : -40.0f);
        EXPECT_EQ(checks, 1);
        BannerAdCheck check;
        check.banner = banner;
        check.Set();
        EXPECT_EQ(banner->activeSelf(), c.shown);
    }
}

// The stage is reached when the cleared one plus one is at least the goal: 4 + 1 reaches 5, 3 + 1
// does not. The smallest int as goal rules out computing goal - 1, which would overflow.
TEST(TitleAdOpner, ReachesTheAdvertStageWithoutOverflow) {
    EXPECT_TRUE(TitleAdOpner::Reached(4, 5));
    EXPECT_FALSE(TitleAdOpner::Reached(3, 5));
    EXPECT_FALSE(TitleAdOpner::Reached(0, 99999));
    EXPECT_TRUE(TitleAdOpner::Reached(0, std::numeric_limits<int>::min()));
    EXPECT_TRUE(TitleAdOpner::Reached(std::numeric_limits<int>::max() - 1,
                                      std::numeric_limits<int>::max()));
    EXPECT_FALSE(TitleAdOpner::Reached(std::numeric_limits<int>::max() - 2,
                                       std::numeric_limits<int>::max()));
}

TEST_F(AdvertTest, CatFramesChangeEveryThreeQuartersOfASecond) {
    auto* go = engine::GameObject::Create("Cat");
    auto* cat = go->AddComponent<ChangeCat>();
    cat->cat = go->AddComponent<engine::UISprite>();
    Frames(1);
    ASSERT_GE(cat->catnum, 1);
    ASSERT_LE(cat->catnum, 5);
    // Replaces the cat picked at start with a known one, so the sprite names can be predicted.
    // They are built from the cat's number and the frame.
    cat->catnum = 2;
    // One frame on top of 0.5 s stays below 0.75 s and shows picture 4; from 0.8 s the limit is
    // passed and picture 5 follows.
    cat->timer = 0.5f;
    Frames(1);
    EXPECT_EQ(cat->cat->spriteName, "ad_cat2_4");
    cat->timer = 0.8f;
    Frames(1);
    EXPECT_EQ(cat->cat->spriteName, "ad_cat2_5");
}

}  // namespace

// ---- the more-apps icon -------------------------------------------------------------------

#include "ads/MoreIcons.h"
#include "lib/Vell/Texture2D.h"

namespace {

using Vellora::Components::More::IconManager;

class MoreIconTest : public AdvertTest {
protected:
    // isInit is the switch that starts the downloads, so it and the sprite are set while the
    // object is inactive; activating it then starts the work.
    IconManager* Make() {
        auto* go = engine::GameObject::Create("More");
        go->SetActive(false);
        auto* m = go->AddComponent<IconManager>();
        m->sprite = go->AddComponent<engine::UISprite>();
        m->isInit = true;
        go->SetActive(true);
        return m;
    }
    static std::string Png() {
        Vell::Texture2D t(4, 4);
        Vell::Bytes b = t.EncodeToPNG();
        // Built from a range, because PNG data contains zero bytes that would end a C string
        // early.
        return std::string(b.begin(), b.end());
    }
};

TEST_F(MoreIconTest, DownloadedIconAndLinkReplaceTheDefault) {
    server.Answer("url.txt", "https://example.com/app", 200, 2);
    server.Answer("icon.png", Png(), 200, 2);
    IconManager* m = Make();
    EXPECT_NE(m->Url.find("/Icon/Icon_"), std::string::npos);
    // Until both downloads are in, the sprite keeps the built-in picture.
    EXPECT_EQ(m->sprite->spriteName, "icon_more");
    ASSERT_TRUE(WaitFor([&] { return m->mode == IconManager::Mode::Complete; }));
    EXPECT_EQ(m->sprite->spriteName, "download:" + m->Icon);  // drawn from its picture
    m->OnClick();
    EXPECT_EQ(engine::UrlOpener::opened().back(), "https://example.com/app");
}

TEST_F(MoreIconTest, AnIconThatDoesNotDecodeFailsAndATapOpensTheDefault) {
    server.Answer("url.txt", "javascript:alert(1)", 200, 2);
    server.Answer("icon.png", "not an image", 200, 2);
    IconManager* m = Make();
    // The icon can fail before the link has arrived, so the wait asks for both; otherwise the tap
    // would be tested without a downloaded link.
    ASSERT_TRUE(WaitFor([&] { return m->mode == IconManager::Mode::Failure && !m->url.empty(); }));
    Frames(2);
    EXPECT_EQ(m->sprite->spriteName, "icon_more");
    m->OnClick();
    // Without an icon the tap ignores the downloaded link and opens the default.
    EXPECT_EQ(engine::UrlOpener::opened().back(), IconManager::Default);
    // A downloaded link of another scheme is refused even with an icon.
    m->icon = std::make_shared<Vell::Texture2D>(1, 1);
    const size_t n = engine::UrlOpener::opened().size();
    m->OnClick();
    EXPECT_EQ(engine::UrlOpener::opened().size(), n);
}

TEST_F(MoreIconTest, TheShortDownloadFormsFetchTheirFilesAndAnswerTheirCallbacks) {
    server.Answer("url.txt", "https://example.com/app", 200, 8);
    server.Answer("icon.png", Png(), 200, 8);
    // Without the download switch nothing starts by itself.
    auto* go = engine::GameObject::Create("More");
    auto* m = go->AddComponent<IconManager>();
    // The component fills in its two addresses when it starts, so one frame must pass before they
    // are read.
    Frames(1);
    ASSERT_EQ(m->mode, IconManager::Mode::Init);
    const std::string urlAddress = m->Url, iconAddress = m->Icon;

    // The link alone: the icon is still missing, so no success.
    std::string link;
    m->GetUrl(urlAddress, [&](const std::string& text) { link = text; });
    ASSERT_TRUE(WaitFor([&] { return !link.empty(); }));
    EXPECT_EQ(link, "https://example.com/app");
    EXPECT_EQ(m->mode, IconManager::Mode::Init);
    // The icon alone completes the pair.
    Vell::TexturePtr picture;
    m->GetIcon(iconAddress, [&](Vell::TexturePtr t) { picture = t; });
    ASSERT_TRUE(WaitFor([&] { return picture != nullptr; }));
    EXPECT_EQ(picture->width(), 4);
    // The direct calls end at Success; Complete belongs to the automatic run, which also puts the
    // picture on the sprite.
    EXPECT_EQ(m->mode, IconManager::Mode::Success);

    // Both from the component's own addresses, with and without callbacks.
    int answers = 0;
    m->GetMore([&](const std::string&) { ++answers; }, [&](Vell::TexturePtr) { ++answers; });
    ASSERT_TRUE(WaitFor([&] { return answers == 2; }));
    m->GetMore();
    m->GetMore(urlAddress, iconAddress);
    ASSERT_TRUE(AllAnswered());
    Frames(2);
    // Four requests for each file: one from its single call and three from the GetMore forms.
    EXPECT_EQ(server.RequestsTo("url.txt").size(), 4u);
    EXPECT_EQ(server.RequestsTo("icon.png").size(), 4u);
    // An empty address fails at once and asks for nothing.
    m->GetUrl("", nullptr);
    EXPECT_EQ(m->mode, IconManager::Mode::Failure);
    m->GetIcon("", nullptr);
    Frames(2);
    EXPECT_EQ(server.RequestsTo("icon.png").size(), 4u);
}

}  // namespace
