// Screens a player found hard to read or untidy, one named case a fault, drawn in Japanese and
// in English against the local server. Each case drives the game to the screen, keeps its
// picture and checks it as every screen is checked (looktest::ExpectTidyPicture: no labels on
// each other, no button over a card or an icon, no window without words or past its frame,
// readable inputs), and then what the case itself is about.
#include <engine/Headless.h>
#include <engine/Prefs.h>
#include <engine/Widgets.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "LookChecks.h"
#include "RankingFixture.h"
#include "app/render/Art.h"
#include "app/render/SceneRenderer.h"
#include "data/SaveData.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/GamePlayer.h"
#include "net/RankingManager.h"
#include "net/RankingManagerOld.h"
#include "render/TestEnv.h"
#include "stagemap/MapParts.h"
#include "stagemap/StageMapManager.h"
#include "stagemap/StageSelectManager.h"
#include "stageworld/WorldManager.h"
#include "support/HumanSeatDriver.h"
#include "tests/net/NetTestSupport.h"
#include "ui/MessageWindow.h"
#include "ui/ShellLink.h"

namespace {

using namespace engine;
using looktest::Box;
using looktest::OnPicture;

class TidyScreensTest;
struct Case {
    const char* name;
    std::function<void(TidyScreensTest&)> run;
};

class TidyScreensTest : public nettest::NetTest,
                        public ::testing::WithParamInterface<std::tuple<Case, bool>> {
public:
    std::unique_ptr<render::OffscreenCanvas> canvas;

    bool Japanese() const { return std::get<1>(GetParam()); }

    void SetUp() override {
        NetTest::SetUp();
        rt->developmentBuild = false;  // what a player runs
        const int lang = Japanese() ? Language::kJapanese : Language::kEnglish;
        canvas = std::make_unique<render::OffscreenCanvas>(rendertest::SharedFonts());
        ASSERT_TRUE(canvas->ok()) << canvas->error();
        Prefs::SetInt(Language::kTextKey, lang);
        Prefs::SetInt(Language::kButtonKey, lang);
    }
    void Look(const std::string& moment) {
        render::FitScreenTo(*rt, render::kPictureWidth, render::kPictureHeight);
        looktest::ExpectFinishedPicture(*rt, *canvas,
                                        "tidy_" + moment + (Japanese() ? "_jp" : "_en"));
    }
    // The title with the server's news and the day's bonus answered and put away.
    void QuietTitle() {
        ReachTitle();
        ASSERT_TRUE(AllAnswered());
        Frames(4);
        for (MessageWindow* w : FindObjectsOfType<MessageWindow>(true)) {
            const std::string& n = w->gameObject()->name();
            if (n.find("Information") != std::string::npos ||
                n.find("Incentive") != std::string::npos ||
                n.find("LoginBonus") != std::string::npos)
                w->SetOpenFlag(false);
        }
        Frames(64);
    }
    bool Tap(const std::string& name) { return looktest::Tap(*rt, name); }
    static bool Shown(const char* name) {
        GameObject* go = GameObject::Find(name);
        auto* m = go ? go->GetComponent<MessageWindow>() : nullptr;
        return m && m->window && m->window->activeInHierarchy() && !m->InTransition();
    }
    // Every input under `top` (all of them when null) shows `what` readably: the contrast of
    // its letters on its field, read on the picture just drawn, is 4.5 : 1 at least.
    int ExpectReadableInputs(GameObject* top, const std::string& what) {
        int checked = 0;
        for (UIInput* in : rt->FindObjectsOfType<UIInput>()) {
            if (top && !in->transform()->IsChildOf(top->transform())) continue;
            if (!in->gameObject()->activeInHierarchy()) continue;
            const UILabel* l = in->label.get();
            if (!l) {
                ADD_FAILURE() << in->gameObject()->name() << " has no label";
                continue;
            }
            bool drawn = false;
            for (const auto& d : canvas->sceneRenderer()->drawnLabels())
                if (d.label == l) {
                    drawn = true;
                    const double c =
                        looktest::TextContrast(*canvas, {d.x0, d.y0, d.x1, d.y1},
                                               OnPicture(*in->GetComponent<UISprite>()));
                    EXPECT_GE(c, 4.5)
                        << what << " \"" << l->text << "\" in " << in->gameObject()->name();
                }
            EXPECT_TRUE(drawn) << what << " of " << in->gameObject()->name() << " is not drawn";
            ++checked;
        }
        return checked;
    }
    // The placeholder, then typed text, of every input in the window `name`.
    void TypeIntoEveryInput(const char* name, const std::string& moment) {
        GameObject* window = GameObject::Find(name);
        ASSERT_NE(window, nullptr) << name;
        Look(moment + "_placeholder");
        int withPlaceholder = 0;
        for (UIInput* in : rt->FindObjectsOfType<UIInput>())
            if (in->transform()->IsChildOf(window->transform()) && !in->defaultText.empty())
                ++withPlaceholder;
        if (withPlaceholder > 0) {
            EXPECT_GT(ExpectReadableInputs(window, "the placeholder"), 0);
        }
        for (UIInput* in : rt->FindObjectsOfType<UIInput>())
            if (in->transform()->IsChildOf(window->transform()))
                in->SetValue("123456789");  // what every field takes, codes included
        Look(moment + "_typed");
        EXPECT_GT(ExpectReadableInputs(window, "typed text"), 0) << name;
    }

    // For the cases, which are plain functions.
    using NetTest::AllAnswered;
    using NetTest::Frames;
    using NetTest::NothingInFlight;
    using NetTest::ReachTitle;
    using NetTest::rt;
    using NetTest::RunUntil;
    using NetTest::server;
    using NetTest::WaitFor;
};

// ---- the cases ----------------------------------------------------------------------------

void TextFields(TidyScreensTest& t) {
    t.QuietTitle();
    SaveData::instance->data.resisteredId = "482913570";
    ASSERT_TRUE(t.Tap("AndroidMoreButton"));
    ASSERT_TRUE(t.RunUntil([] { return TidyScreensTest::Shown("SettingWindow"); }, 200));
    for (auto [button, window] : {std::pair{"NameButton", "NameInputWindow"},
                                  {"InputCodeButton", "ChangeWindow"},
                                  {"ContactButton", "ContactWindow"}}) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(t.Tap(button));
        ASSERT_TRUE(t.RunUntil([&] { return TidyScreensTest::Shown(window); }, 200));
        t.Frames(64);  // a still picture: the window has come to its size
        t.TypeIntoEveryInput(window, window);
        GameObject::Find(window)->GetComponent<MessageWindow>()->Close();
        ASSERT_TRUE(t.RunUntil([&] { return !TidyScreensTest::Shown(window); }, 200));
    }
    // The older ranking's name: asked first in its own dialog, then shown in the screen's field.
    ASSERT_TRUE(t.rt->LoadScene("Ranking", LoadSceneMode::Single));
    t.Frames(100);
    ASSERT_TRUE(t.Tap("OldRankingButton"));
    t.Frames(64);
    ASSERT_TRUE(TidyScreensTest::Shown("NameInputWindowOld"));
    t.TypeIntoEveryInput("NameInputWindowOld", "older_name_dialog");
    GameObject::Find("NameInputWindowOld")->GetComponent<MessageWindow>()->Close();
    t.Frames(64);
    t.TypeIntoEveryInput("RankingOld", "older_ranking_name");
}

// The coins, then a stroke list, then the World tab: each kind's row of sub-tabs has a row of
// its own, and the own rank stays clear of the back button.
void RankingSubTabs(TidyScreensTest& t) {
    t.QuietTitle();
    ASSERT_TRUE(t.rt->LoadScene("Ranking", LoadSceneMode::Single));
    t.Frames(2);
    auto* m = t.rt->FindObjectOfType<RankingManager>();
    ASSERT_NE(m, nullptr);
    t.Frames(4);
    ASSERT_TRUE(t.AllAnswered());
    t.Frames(4);
    for (const char* kind : {"SetBattleRanking", "SetStrokeRanking"}) {
        m->gameObject()->SendMessage(kind);
        ASSERT_TRUE(t.WaitFor([&] { return !m->touchFlag && t.NothingInFlight(); }));
        t.Frames(8);
    }
    auto crossing = [](Box a, Box b) {
        return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 1 &&
               std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 1;
    };
    GameObject* self = GameObject::Find("SelfRankEntity");
    GameObject* back = GameObject::Find("BackButton");
    ASSERT_TRUE(self && back) << "the Star tab shows the own rank";
    EXPECT_FALSE(crossing(OnPicture(*self->GetComponentInChildren<UISprite>()),
                          OnPicture(*back->GetComponent<UISprite>())))
        << "the own rank runs under the back button";
    m->SwitchTab("World");
    ASSERT_TRUE(t.WaitFor([&] { return t.NothingInFlight(); }));
    t.Frames(64);
    t.Look("ranking_sub_tabs");
    // The widgets of the sub-tab rows that are shown, row by row: no two rows cross.
    std::vector<std::pair<std::string, Box>> rows;
    auto add = [&](const char* name) {
        GameObject* go = GameObject::Find(name);
        if (!go || !go->activeInHierarchy()) return;
        for (UISprite* s : go->GetComponentsInChildren<UISprite>(false))
            if (s->finalAlpha() > 0.01f) rows.emplace_back(name, OnPicture(*s));
    };
    for (const char* name :
         {"PeriodEntity", "DailyButton", "OverallButton", "StrokeRankingButtons"})
        add(name);
    EXPECT_GE(rows.size(), 10u) << "the World tab's periods, daily / overall and the strokes";
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].first != rows[j].first) {
                EXPECT_FALSE(crossing(rows[i].second, rows[j].second))
                    << rows[i].first << " lies on " << rows[j].first;
            }
}

// A weekday world has no ranking: both tabs say so, none says that the network failed.
void WeekdayWorldRanking(TidyScreensTest& t) {
    t.QuietTitle();
    WorldManager::worldMode = WorldManager::Mode::Tuesday;
    ASSERT_TRUE(t.rt->LoadScene("Ranking", LoadSceneMode::Single));
    t.Frames(2);
    auto* m = t.rt->FindObjectOfType<RankingManager>();
    ASSERT_NE(m, nullptr);
    t.Frames(8);
    const std::string none = ranking_parts::NoRankingText();
    EXPECT_EQ(none, t.Japanese() ? "このワールドには\nランキングがありません"
                                 : "This world has no ranking.");
    ASSERT_TRUE(m->messageWindow->activeInHierarchy()) << "the Star tab says nothing";
    EXPECT_EQ(m->messageText->text, none);
    t.Frames(56);
    t.Look("ranking_weekday_star");
    m->SwitchTab("World");
    ASSERT_TRUE(t.WaitFor([&] { return !t.server.RequestsTo("battle/loadRankingList").empty(); }));
    ASSERT_TRUE(t.AllAnswered());
    t.Frames(8);
    EXPECT_EQ(m->messageText->text, none) << "the server answered: no network error";
    t.Frames(56);
    t.Look("ranking_weekday_world");
    WorldManager::worldMode = WorldManager::Mode::Normal;
}

// Back from the older ranking the map opens no notice without words.
void NoticeAfterTheOlderRanking(TidyScreensTest& t) {
    t.QuietTitle();
    SaveData::instance->data.userName = "Taro";
    ASSERT_TRUE(t.rt->LoadScene("Ranking", LoadSceneMode::Single));
    t.Frames(100);
    ASSERT_TRUE(t.Tap("OldRankingButton"));
    t.Frames(64);
    ASSERT_TRUE(t.Tap("OldBackButton"));
    ASSERT_TRUE(StageSelectManager::KlondikeWindowOpen);
    ASSERT_TRUE(t.rt->LoadScene("StageSelect000", LoadSceneMode::Single));
    t.Frames(120);
    EXPECT_FALSE(StageSelectManager::KlondikeWindowOpen);
    auto* map = t.rt->FindObjectOfType<StageSelectManager>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->klondikeWindow->openFlag()) << "a notice without its text";
    t.Look("map_after_older_ranking");
}

// The map's sky and the server's coin packs are pictures, not named boxes nor blank boards.
void MapPictures(TidyScreensTest& t) {
    using K = render::ArtKind;
    for (const char* name : {"object_1", "object_2", "map_cloud"})
        EXPECT_EQ(render::DescribeSprite(name).kind, K::Cloud) << name;
    EXPECT_EQ(render::DescribeSprite("coin_pack").kind, K::Icon);
    t.QuietTitle();
    SaveData::instance->data.stageStars = {3, 2, 1};
    ASSERT_TRUE(t.rt->LoadScene("StageSelect000", LoadSceneMode::Single));
    t.Frames(100);
    t.Look("map_sky");
    ASSERT_TRUE(t.Tap("CoinButton"));
    ASSERT_TRUE(t.WaitFor([] { return GameObject::Find("CoinShopItem_1") != nullptr; }));
    ASSERT_TRUE(t.AllAnswered());
    t.Frames(64);
    t.Look("map_coin_packs");
}

// The Tuesday world's map dragged as far up as it goes still shows its picture: no black.
void WeekdayMapKeepsToItsPicture(TidyScreensTest& t) {
    t.QuietTitle();
    WorldManager::SetWorld(WorldManager::Mode::Tuesday);
    *WorldManager::GetStageStars() = {1, 1, 1};
    ASSERT_TRUE(t.rt->LoadScene("StageSelect000", LoadSceneMode::Single));
    t.Frames(100);
    auto* map = t.rt->FindObjectOfType<StageMapManager>();
    ASSERT_NE(map, nullptr);
    MapDragCamera* cam = map->draggableCamera.get();
    ASSERT_NE(cam, nullptr);
    for (float dy : {5000.0f, -5000.0f}) {
        cam->ScrollBy(dy);
        t.Frames(4);
        t.Look(dy > 0 ? "map_tuesday_top" : "map_tuesday_bottom");
        int black = 0;
        for (int y = 120; y < 700; y += 4)
            for (int x = 20; x < 460; x += 4) {
                const render::Rgba c = t.canvas->Pixel(x, y);
                if (c.r < 12 && c.g < 12 && c.b < 12) ++black;
            }
        EXPECT_LT(black, 20) << "the map shows black past its picture";
    }
    WorldManager::SetWorld(WorldManager::Mode::Normal);
}

// On the player's turn the card at the right end of the hand, raised, stays clear of the pass
// button (which stood over it).
void ARaisedCardStaysClearOfThePassButton(TidyScreensTest& t) {
    t.QuietTitle();
    ASSERT_TRUE(t.rt->LoadScene("Stage", LoadSceneMode::Single));
    // The card exchange answered as a player would; then the computer seats play until the
    // player is on turn, the hand at rest.
    testsupport::HumanSeatDriver exchange{.prompts = true};
    GameManager* gm = nullptr;
    int waited = 0;
    ASSERT_TRUE(t.RunUntil(
        [&] {
            gm = t.rt->FindObjectOfType<GameManager>();
            if (!gm || !gm->player) return false;
            if (gm->phase() != GameMode::Game) {
                exchange.Step();
                return false;
            }
            if (!gm->player->IsOnTurn() || gm->player->hand.empty()) {
                waited = 0;
                return false;
            }
            bool any = false;
            for (const auto& c : gm->player->hand) {
                if (c->moveToFlag || c->rotateToFlag) return false;
                any = any || c->activeFlag;
            }
            // Nothing that beats the table: the player passes, and waits for a turn to lead.
            if (any) return ++waited > 10;  // marked a few frames since
            if (++waited > 30) {
                gm->player->LeftButton();
                waited = 0;
            }
            return false;
        },
        64 * 120));
    t.Frames(30);
    Card* right = nullptr;
    for (const auto& c : gm->player->hand)
        if (c->activeFlag && (!right || OnPicture(*c->sprite).x1 > OnPicture(*right->sprite).x1))
            right = c.get();
    ASSERT_NE(right, nullptr) << "a card to play";
    right->OnPress(true);
    right->OnPress(false);
    t.Frames(40);  // lifted
    t.Look("stage_raised_card");
    EXPECT_FALSE(looktest::Overlap(*right->sprite, *gm->player->leftButton))
        << "the raised card lies under the pass button";
}

// The row of the table's state (revolution, locks) and the seats' pass badges, all shown at
// once: no badge of the row lies under a pass badge or a card of a side seat's hand.
void LockBadgesClearOfThePassBadges(TidyScreensTest& t) {
    t.QuietTitle();
    ASSERT_TRUE(t.rt->LoadScene("Stage", LoadSceneMode::Single));
    t.Frames(2);
    auto* gm = t.rt->FindObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
    t.Frames(200);
    // The table's state that lights every badge of the row.
    gm->revolution = gm->numberLock = true;
    gm->backOfJacksCount = 1;
    gm->spadeHold = gm->heartHold = gm->diamondHold = gm->clubHold = true;
    std::vector<const UISprite*> row, passes;
    for (const auto* ref :
         {&gm->revolutionLogo, &gm->numberLockRuleLogo, &gm->backOfJacksLogo, &gm->suitLockRuleLogo,
          &gm->lockSpadeLogo, &gm->lockHeartLogo, &gm->lockCloverLogo, &gm->lockDiamondLogo})
        if (GameObject* go = ref->get()) {
            row.push_back(go->GetComponent<UISprite>());
        }
    for (GamePlayer* seat : {gm->player.get(), gm->cpu1.get(), gm->cpu2.get(), gm->cpu3.get()})
        if (UISprite* badge = seat->passSprite.get()) {  // the skip badge stands in its place
            badge->SetEnabled(true);
            badge->SetAlpha(1);
            passes.push_back(badge);
        }
    ASSERT_EQ(row.size(), 8u);
    for (const UISprite* b : passes) b->gameObject()->SetActive(true);
    t.Frames(2);
    for (const UISprite* r : row)
        EXPECT_TRUE(r->gameObject()->activeInHierarchy()) << r->spriteName;
    t.Look("stage_all_badges");
    // Nor over the cards of the side seats' hands.
    for (GamePlayer* seat : {gm->cpu1.get(), gm->cpu3.get()})
        for (const auto& c : seat->hand) passes.push_back(c->sprite.get());
    for (const UISprite* r : row)
        for (const UISprite* p : passes) {
            EXPECT_FALSE(looktest::Overlap(*r, *p))
                << r->spriteName << " lies under " << p->spriteName << " of "
                << p->transform()->parent()->gameObject()->name();
        }
}

const Case kCases[] = {
    {"TextFieldsCanBeRead", TextFields},
    {"RankingSubTabsInRowsOfTheirOwn", RankingSubTabs},
    {"AWeekdayWorldSaysItHasNoRanking", WeekdayWorldRanking},
    {"NoEmptyNoticeAfterTheOlderRanking", NoticeAfterTheOlderRanking},
    {"MapSkyAndCoinPacksArePictures", MapPictures},
    {"WeekdayMapKeepsToItsPicture", WeekdayMapKeepsToItsPicture},
    {"ARaisedCardStaysClearOfThePassButton", ARaisedCardStaysClearOfThePassButton},
    {"LockBadgesClearOfThePassBadges", LockBadgesClearOfThePassBadges},
};

TEST_P(TidyScreensTest, Looks) {
    std::get<0>(GetParam()).run(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, TidyScreensTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Japanese" : "_English");
                         });

}  // namespace
