// The settings dialog on the title: switches saved in the record, the music stopped and
// started, the language choices relabelling the open dialog, the strength list and its fold-out,
// the row layout without the cage, the contact id; and the header bar's counters and gate.
#include <engine/Curve.h>
#include <engine/UrlOpener.h>

#include <cmath>
#include <cstdlib>

#include "ShellTestSupport.h"
#include "net/RankingManager.h"
#include "shell/Header.h"
#include "shell/Setting.h"
#include "shop/Heart.h"
#include "ui/ShellLink.h"

namespace shelltest {
namespace {

using engine::GameObject;

// Works the settings dialog and the header bar through direct calls and the messages their buttons
// send, then reads back labels, sprites, the record and the preferences. SettingTest uses the
// dialog found in the title scene, while HeaderTest builds a bar by hand with the labels it needs.
// Both act on shared state behind Record(), Main() and engine::Prefs, so tests set the values they
// depend on before acting. Where a check follows a message with no frame between, the message
// itself must have done the work; elsewhere a frame is run first so that the screen can refresh.
class SettingTest : public ShellTest {
protected:
    Setting* s = nullptr;
    void SetUp() override {
        ShellTest::SetUp();
        ReachTitle();
        s = rt->FindObjectOfType<Setting>(true);
        ASSERT_NE(s, nullptr);
    }
    void Send(const char* method, const std::string& text = {}) {
        s->gameObject()->SendMessage(method, engine::Value(text));
    }
    void OpenDialog() {
        Send("Open");
        MessageWindow* w = s->window.get();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Until(
            "the settings dialog to open", [&] { return w->openFlag() && !w->InTransition(); },
            200));
    }
};

TEST_F(SettingTest, SwitchesWriteTheRecordAndTheirMarks) {
    // Each row pairs a message with the record flag it writes and its two marks. The member
    // pointers let one loop check the three switches alike.
    struct Case {
        const char* method;
        bool SaveData::Data::*flag;
        engine::Ref<engine::UISprite> Setting::*on;
        engine::Ref<engine::UISprite> Setting::*off;
    } cases[] = {
        {"ToggleMute", &SaveData::Data::muteFlag, &Setting::SoundCheckSprite,
         &Setting::SoundOffCheckSprite},
        {"ToggleMuteSE", &SaveData::Data::muteSEFlag, &Setting::SECheckSprite,
         &Setting::SEOffCheckSprite},
        {"ToggleNotification", &SaveData::Data::notificationFlag,
         &Setting::lifeNotificationCheckSprite, &Setting::lifeNotificationOffCheckSprite},
    };
    for (const Case& c : cases) {
        Send(c.method, "true");
        // The text "true" sets the flag, and both marks must have changed before any frame runs.
        EXPECT_TRUE(Record().*c.flag) << c.method;
        EXPECT_EQ((s->*c.on)->spriteName, "bt_on_2");
        EXPECT_EQ((s->*c.off)->spriteName, "bt_off_1");
        Send(c.method, "yes");  // anything but "true" switches on
        EXPECT_FALSE(Record().*c.flag) << c.method;
        Frames(1);
        EXPECT_EQ((s->*c.on)->spriteName, "bt_on_1");
        EXPECT_EQ((s->*c.off)->spriteName, "bt_off_2");
    }
    // The record reaches the database at the next save point.
    Send("ToggleMute", "true");
    // The restart proves that the flag was stored: what is read afterwards comes from the reloaded
    // record, not from the dialog used above.
    ASSERT_TRUE(SaveData::instance->Save());
    Restart();
    ReachTitle();
    EXPECT_TRUE(Record().muteFlag);
}

TEST_F(SettingTest, MuteStopsAndRestartsTheMusicAndWorksBeforeAnyTrack) {
    // The track is kept aside so that the same source can be put back after the toggles without
    // one.
    engine::Ref<engine::AudioSource> track = Main().bgm;
    Main().bgm = nullptr;
    Send("ToggleMute", "true");  // no track yet: nothing to stop
    Send("ToggleMute", "false");
    EXPECT_FALSE(Record().muteFlag);
    Main().bgm = track;
    ASSERT_TRUE(Main().bgm);
    // Started by hand, so that the silence checked next can only come from the toggle.
    Main().bgm->Play();
    Send("ToggleMute", "true");
    EXPECT_FALSE(Main().bgm->isPlaying());
    Send("ToggleMute", "false");
    EXPECT_TRUE(Main().bgm->isPlaying());
}

TEST_F(SettingTest, LanguageSwitchRelabelsTheOpenDialogOnce) {
    OpenDialog();
    Send("SetJpLanguage");
    // Texts and button images have separate language settings, so both are switched here; below,
    // English is set for one and then the other to show that they act apart.
    Send("SetJpButtonLanguage");
    Frames(1);
    EXPECT_EQ(s->nameInputButtonLabel->text, "確認・変更");
    EXPECT_EQ(s->deviceChangeCodeTitleLabel->text, "データ引き継ぎ");
    EXPECT_TRUE(s->LanguageJpCheckSprite->gameObject()->activeSelf());
    // A copy of the fourth row's position, compared at the end to show that relabelling did not
    // lay the rows out again.
    engine::Vector3 row = s->contentsList[3].col->transform()->localPosition();

    Send("SetEnLanguage");
    EXPECT_EQ(engine::Prefs::GetInt(Language::kTextKey), Language::kEnglish);
    EXPECT_EQ(s->deviceChangeCodeTitleLabel->text, "Game data at device change");
    EXPECT_EQ(s->deviceChangeCodeDesLabel->text,
              "Game data is preserved. User can continue playing after changing device model!");
    EXPECT_EQ(s->nameInputButtonLabel->text, "確認・変更");  // follows the button images
    EXPECT_FALSE(s->LanguageJpCheckSprite->gameObject()->activeSelf());
    EXPECT_TRUE(s->LanguageEnCheckSprite->gameObject()->activeSelf());
    Send("SetEnButtonLanguage");
    EXPECT_EQ(s->nameInputButtonLabel->text, "Change");
    Frames(1);
    // The row captions follow at once.
    auto* caption = s->contentsList[0].col->transform()->Find("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->gameObject()->GetComponent<engine::UILabel>()->text, "Music");
    EXPECT_EQ(s->contentsList[3].col->transform()->localPosition(), row);  // no new layout
}

TEST_F(SettingTest, StrengthRowsChooseTheLevelAndIgnoreOtherTexts) {
    ASSERT_EQ(s->cpuLevelList.size(), 16u);
    int cpu2 = Record().cpu2Level;
    // Index i holds level i + 1, so index 15 is level 16 and lies 15 steps of 45, or 675, below
    // the first row.
    LevelBase* row16 = s->cpuLevelList[15].get();
    EXPECT_EQ(row16->label->text, "16");
    EXPECT_FLOAT_EQ(row16->transform()->localPosition().y,
                    s->cpuLevelList[0]->transform()->localPosition().y - 45 * 15);
    OpenDialog();
    s->gear->Open();
    // Rows are inactive while the list is folded in, so the click waits until it is fully out.
    ASSERT_TRUE(Until(
        "the strength list to fold out", [&] { return s->gear->alpha >= 1; }, 200));
    row16->gameObject()->SendMessage("OnClick");
    EXPECT_EQ(Record().cpu1Level, 16);
    // The click changes the first level alone; the second keeps the value read at the start.
    EXPECT_EQ(Record().cpu2Level, cpu2);
    EXPECT_EQ(s->cpuLevelLabel->text, "16");
    EXPECT_EQ(row16->sprite->spriteName, "frame_1_on");
    EXPECT_EQ(s->cpuLevelList[0]->sprite->spriteName, "frame_1");
    EXPECT_EQ(row16->label->color, s->SelectTextColor);
    // Neither text is a number, so the chosen level must stay 16 rather than fall to some default.
    Send("NumberOfCPULevel", "abc");
    Send("NumberOfCPULevel", "");
    EXPECT_EQ(Record().cpu1Level, 16);
}

TEST_F(SettingTest, FoldOutOpensInItsTimeAndReversesFromWhereItIs) {
    OpenDialog();  // the list starts with the panel, after the dialog made its rows
    GearSetting* g = s->gear.get();
    // With 0.5 s for the whole way, 32 frames unfold the list and 16 bring alpha to 0.5.
    g->gearTime = 0.5f;
    EXPECT_FLOAT_EQ(g->alpha, 0);
    EXPECT_FALSE(s->cpuLevelList[3]->gameObject()->activeSelf());
    // Open works as a switch and returns the new direction: true when unfolding, false when
    // folding back. The rows become active within the call, before the first frame.
    EXPECT_TRUE(g->Open());
    EXPECT_TRUE(s->cpuLevelList[3]->gameObject()->activeSelf());
    EXPECT_TRUE(g->fillter->activeSelf());
    Frames(16);  // a quarter second
    EXPECT_NEAR(g->alpha, 0.5f, 1e-4);
    Frames(16);
    EXPECT_FLOAT_EQ(g->alpha, 1);
    LevelBase* row = s->cpuLevelList[3].get();
    EXPECT_FLOAT_EQ(row->transform()->localPosition().y, g->gearComponentList[3].pos.y);
    EXPECT_EQ(g->frame->height, 740);
    EXPECT_FALSE(g->Open());  // folds back
    // 8 frames are 0.125 s, a quarter of the way, so alpha falls from 1 to 0.75. Opening again
    // goes on from 0.75 and needs just 8 more frames.
    Frames(8);
    EXPECT_NEAR(g->alpha, 0.75f, 1e-4);
    EXPECT_TRUE(g->Open());
    Frames(8);
    EXPECT_FLOAT_EQ(g->alpha, 1);
    g->Close();
    ASSERT_TRUE(Until(
        "the fold-out to close", [&] { return g->alpha <= 0; }, 200));
    EXPECT_FLOAT_EQ(g->alpha, 0);
    // Once folded in, a row is switched off and rests at the origin of its parent, not at its
    // unfolded place.
    EXPECT_FALSE(row->gameObject()->activeSelf());
    EXPECT_EQ(row->transform()->localPosition(), engine::Vector3{});
}

TEST_F(SettingTest, RowsCloseUpWithoutTheCage) {
    // A fresh dialog whose rows are laid out with the cage flag cleared.
    GameObject* holder = GameObject::Create("Dialog");
    auto* d = holder->AddComponent<Setting>();
    // Rows 0 and 1 drop out, and the rest move up by the space they took, 100 - 10 = 90. Row 2
    // goes from 10 to 100 and row 3 from -50 to 40, keeping the gap of 60 between them instead of
    // taking the old place at 60.
    float ys[] = {100, 60, 10, -50};
    for (int i = 0; i < 4; ++i) {
        GameObject* r = GameObject::Create("Row" + std::to_string(i), holder->transform());
        r->transform()->SetLocalPosition({0, ys[i], 0});
        Setting::Contents c;
        c.col = r;
        c.catOnly = i == 1;
        d->contentsList.push_back(c);
    }
    d->contentsList[0].deleteRow = true;
    Main().catFlag = false;
    d->InitSetting();
    EXPECT_FALSE(d->contentsList[0].col->activeSelf());
    EXPECT_FALSE(d->contentsList[1].col->activeSelf());
    EXPECT_FLOAT_EQ(d->contentsList[2].col->transform()->localPosition().y, 100);
    EXPECT_FLOAT_EQ(d->contentsList[3].col->transform()->localPosition().y, 40);
}

TEST_F(SettingTest, ContactIdNameDisplayAndPolicyPage) {
    // The id is optional: without a value the label must be empty.
    Record().resisteredId.reset();
    Frames(1);
    EXPECT_EQ(s->contactIDLabel->text, "");
    Record().resisteredId = "ABC123";
    Frames(1);
    EXPECT_EQ(s->contactIDLabel->text, "ABC123");
    EXPECT_EQ(s->desLabel->text,
              Language::IsJapanese(false) ? "・ お問い合わせID" : "・ Contact ID");

    EXPECT_TRUE(Setting::SettingNameDispFlag());
    Send("ToggleNameDisp");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt(Setting::SettingNameDispKey, -1), 0);
    Frames(1);
    EXPECT_FALSE(s->nameDispCheckSprite->gameObject()->activeSelf());

    Send("OpenPlivacyPolicy");  // no address configured: nothing opens
    EXPECT_TRUE(engine::UrlOpener::opened().empty());
    // The address is looked up when the button is pressed, so setting it now is enough, and the
    // page name is appended to it. It is unset again so that later tests in this process do not
    // see it.
    setenv("DAIFUGO_PRIVACY_URL", "http://127.0.0.1:9/site", 1);
    Send("OpenPlivacyPolicy");
    unsetenv("DAIFUGO_PRIVACY_URL");
    ASSERT_FALSE(engine::UrlOpener::opened().empty());
    EXPECT_EQ(engine::UrlOpener::opened().back(), "http://127.0.0.1:9/site/policy.html");
}

TEST(AnimationCurve, KeyFramesAndTheirSlopes) {
    engine::AnimationCurve empty;
    EXPECT_FLOAT_EQ(empty.Evaluate(0.5f), 0);
    // A key is time, value, slope coming in and slope going out. Times before the first key or
    // after the last give the value of that key.
    engine::AnimationCurve c{{0, 0, 0, 2}, {1, 1, 0, 0}};
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 1);
    // h10 * 2 + h01 at t = 0.5: 0.125 * 2 + 0.5.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.75f);
    // With slope 1 at both ends the cubic becomes the straight line between the keys, so 0.3 gives
    // 0.3.
    engine::AnimationCurve line{{0, 0, 1, 1}, {1, 1, 1, 1}};
    EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-6);
}

// ---- the header bar ---------------------------------------------------------------------

class HeaderTest : public ShellTest {
protected:
    Header* h = nullptr;
    engine::UILabel* L(const char* name, GameObject* parent) {
        return GameObject::Create(name, parent->transform())->AddComponent<engine::UILabel>();
    }
    void SetUp() override {
        ShellTest::SetUp();
        ReachTitle();
        GameObject* bar = GameObject::Create("Header");
        h = bar->AddComponent<Header>();
        h->heartLabel = L("Heart", bar);
        h->timerLabel = L("Timer", bar);
        h->diamondNum = L("Diamond", bar);
        h->diamondNumDummy = L("DiamondDummy", bar);
        h->starNum = L("Stars", bar);
        // One frame lets the bar start with its labels already assigned.
        Frames(1);
    }
};

TEST(HeaderTimer, MinutesAndSecondsWithTwoDigits) {
    struct {
        // Seconds are cut, not rounded: 599.7 is 9 minutes and 59.7 seconds, shown as 09:59. There
        // is no hours field, so 6000 seconds read 100:00.
        float seconds;
        const char* text;
    } cases[] = {{545, "09:05"}, {599.7f, "09:59"}, {59, "00:59"}, {6000, "100:00"}, {0, "00:00"}};
    for (auto& c : cases) EXPECT_EQ(Header::LifeTimerText(c.seconds), c.text) << c.seconds;
}

TEST_F(HeaderTest, LivesShowCountdownOrFull) {
    Record().chancePoint = 0;
    Frames(1);
    EXPECT_EQ(h->heartLabel->text, "0");
    Record().chancePoint = 3;
    Record().addChanceTimer = 545;
    h->UpdateLife(h->timerLabel.get());
    EXPECT_EQ(h->heartLabel->text, "3");
    EXPECT_EQ(h->timerLabel->text, "09:05");
    Record().chancePoint = 5;
    Record().addChance = 3;
    h->UpdateLife(h->timerLabel.get());
    EXPECT_EQ(h->timerLabel->text, "FULL");
    // With 2 set here, 5 lives are shown as 3. The number is static and outlives the test, so it
    // is put back to 0 at the end.
    Heart::SetHeartAnimeNum(2);
    h->UpdateLife(h->timerLabel.get());
    EXPECT_EQ(h->heartLabel->text, "3");
    Heart::SetHeartAnimeNum(0);
}

TEST_F(HeaderTest, JewelsCountDownOneStepPerFrame) {
    Record().diamondPoint = 100;
    // The shown count runs from 100 down to 100 - 10 = 90, one per call. The tenth call, index 9,
    // reaches 90, and the three after it must not go lower.
    h->diamondDummy = 10;
    std::vector<std::string> seen;
    for (int i = 0; i < 13; ++i) {
        h->UpdateDiamond();
        seen.push_back(h->diamondNumDummy->text);
    }
    EXPECT_EQ(seen.front(), "99");
    EXPECT_EQ(seen[9], "90");
    EXPECT_EQ(seen.back(), "90");
    EXPECT_FALSE(h->diamondNum->gameObject()->activeSelf());
    // The plain label is hidden while a difference is being counted down; with 0 it returns and
    // shows the full amount.
    h->diamondDummy = 0;
    h->UpdateDiamond();
    EXPECT_TRUE(h->diamondNum->gameObject()->activeSelf());
    EXPECT_EQ(h->diamondNum->text, "100");
}

TEST_F(HeaderTest, LevelGateAndRankingFlag) {
    GameObject* holder = GameObject::Create("Shortage");
    GameObject* panel = GameObject::Create("Window", holder->transform());
    panel->SetActive(false);
    auto* w = holder->AddComponent<MessageWindow>();
    w->window = panel;
    w->textMesh = L("Text", panel);
    h->levelShortageWindow = w;
    // With newUser at 0 the gate lets level 1 through although 5 is asked for; with 1 the level
    // counts, and 3 is refused with the window's text.
    Record().newUser = 0;
    Record().level = 1;
    EXPECT_TRUE(h->CheckLevel(5, true));
    Record().newUser = 1;
    Record().level = 3;
    engine::Prefs::SetInt(Language::kTextKey, Language::kEnglish);
    EXPECT_FALSE(h->CheckLevel(5, true));
    EXPECT_EQ(w->text(), "Please level 5 to unlock.");
    // A text that is no level must be tolerated by the message; nothing is expected of it beyond
    // that.
    h->gameObject()->SendMessage("CheckLevel", engine::Value(std::string("x")));
    // The flag is static, so it is cleared first to show that the message sets it.
    RankingManager::stageSelectToRankingFlag = false;
    h->gameObject()->SendMessage("SetRankingToStage");
    EXPECT_TRUE(RankingManager::stageSelectToRankingFlag);
}

TEST_F(HeaderTest, ASceneSwitchOnlyForPlayersWithStages) {
    GameObject* bar = h->gameObject();
    GameObject* move = GameObject::Create("SceneMove", bar->transform());
    h->sceneMoveButton = move;
    h->sceneMoveButtonSprite = move->AddComponent<engine::UISprite>();
    h->SceneMoveButtonMessage = move->AddComponent<TouchMessage>();
    Record().stageStars.clear();
    h->InitSceneObject();
    EXPECT_FALSE(move->activeSelf());
    Record().stageStars = {3, 2};
    engine::Prefs::SetInt(Language::kButtonKey, Language::kEnglish);
    // The call above hid the object, so it is shown again by hand; the last check then proves that
    // clearing catFlag hides it even for a player with stages.
    move->SetActive(true);
    h->InitSceneObject();
    EXPECT_EQ(h->sceneMoveButtonSprite->spriteName, "go_home");
    EXPECT_EQ(h->SceneMoveButtonMessage->nextSceneName, "Cage");
    Main().catFlag = false;
    h->InitSceneObject();
    EXPECT_FALSE(move->activeSelf());
}

TEST_F(HeaderTest, HideSwitchIsStored) {
    GameObject* part = GameObject::Create("Part", h->transform());
    h->hideHeaderObjectList.emplace_back(part);
    // An empty entry in the list must be skipped, not followed.
    h->hideHeaderObjectList.emplace_back(nullptr);
    h->gameObject()->SendMessage("SetHideHeaderObject");
    EXPECT_EQ(engine::Prefs::GetInt(Header::HideHeaderFlagKey), 1);
    EXPECT_FALSE(part->activeSelf());
    h->gameObject()->SendMessage("SetHideHeaderObject");
    EXPECT_TRUE(part->activeSelf());
}

}  // namespace
}  // namespace shelltest
